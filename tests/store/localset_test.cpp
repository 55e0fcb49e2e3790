/*
 * Checks how the register's local settings are created, loaded, repaired and saved across program
 * starts. A test imitates a restart by assigning a fresh CLocalSet to the shared LocalSet and
 * calling Load, which answers true when the program has to end. Most tests load once to create the
 * settings file, change the stored record or the data folder, then load again. Message boxes are
 * captured, so a test can tell a silent recovery from a question or an error.
 */
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/text.h"
#include "store/localset.h"
#include "support/test_support.h"

class LocalSetTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Load finds its settings file through the program folder, so this has to come before any
        // Load.
        SetProgramFolder(Root);
        LocalSet = CLocalSet();  // as at program start: no paths yet
    }
    void TearDown() override {
        // The program folder outlives the fixture; clearing it keeps a later test from using this
        // one's.
        SetProgramFolder("");
        DataFolderTest::TearDown();
    }
    std::string Plf() const { return Root + "LocalFileNames.plf"; }
};

TEST_F(LocalSetTest, FirstStartCreatesTheFileAndFolders) {
    // With the data folder gone, finding it afterwards proves that Load made it.
    std::filesystem::remove_all(Data);
    EXPECT_FALSE(LocalSet.Load());
    auto bytes = ReadBytes(Plf());
    ASSERT_EQ(bytes.size(), 4040u);
    EXPECT_EQ(bytes[0], 15);
    const uint8_t buttons[] = {3, 4, 2, 16, 12, 9, 20, 15, 26, 23, 37, 38, 39, 40};
    EXPECT_TRUE(std::equal(std::begin(buttons), std::end(buttons), bytes.begin() + 118));
    EXPECT_EQ(TextAt(bytes, 140), "User1");
    EXPECT_EQ(TextAt(bytes, 150), Plf());
    EXPECT_EQ(TextAt(bytes, 410), Data);
    EXPECT_EQ(TextAt(bytes, 670), " *** NOT SELECTED ***");
    // Eight font names of 32 bytes each, from byte 1710 to the last one at 1934.
    for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(TextAt(bytes, 1710 + 32 * slot), "Courier New");
    EXPECT_EQ(TextAt(bytes, 3886), "Arial");
    EXPECT_EQ(bytes[46 + 1], 1);  // slot 1 prints "Roll List"
    EXPECT_EQ(bytes[54 + 1], 2);  // "Print New items"
    for (const char* folder : {"tlr", "WebGen", "Pics", "Slides", "tlr/shortage", "tlr/PO"})
        EXPECT_TRUE(FolderExists(Root + folder)) << folder;
    EXPECT_EQ(LocalSet.GetFileName("Head"), Data + "Retail.pos");
}

TEST_F(LocalSetTest, LaterStartsLoadTheStoredRecord) {
    ASSERT_FALSE(LocalSet.Load());
    // A later Load looks for Retail.pos in the data folder; without it the user would be asked
    // about a new database.
    WriteText(Data + "Retail.pos", "head");
    LocalSet.RegisterNumber = 3;
    LocalSet.SecurityLevel = 7;
    LocalSet.Save();

    // Clears the memory, so the 3 checked below can only come from the file.
    LocalSet = CLocalSet();
    MessageBoxRecorder boxes;
    EXPECT_FALSE(LocalSet.Load());
    EXPECT_TRUE(boxes.Texts.empty());
    EXPECT_EQ(LocalSet.RegisterNumber, 3);
    EXPECT_EQ(LocalSet.SecurityLevel, 0) << "a level never outlives its run";
    EXPECT_EQ(FileSize(Plf()), 4040);
}

TEST_F(LocalSetTest, UnreachableDataFolderFallsBackToTheLocalOne) {
    ASSERT_FALSE(LocalSet.Load());
    WriteText(Data + "Retail.pos", "head");
    // This folder does not exist while the local one holds Retail.pos, so Load can switch without
    // asking.
    SetFieldText(LocalSet.DataFolder, "/nonexistent/server/tlr/");
    LocalSet.Save();

    LocalSet = CLocalSet();
    MessageBoxRecorder boxes;
    EXPECT_FALSE(LocalSet.Load());
    EXPECT_TRUE(boxes.Texts.empty());
    EXPECT_EQ(FieldText(LocalSet.DataFolder), Data);
    EXPECT_EQ(TextAt(ReadBytes(Plf()), 410), Data) << "the fall-back is saved";
}

TEST_F(LocalSetTest, NoDatabaseAsksAndNoEndsTheProgram) {
    ASSERT_FALSE(LocalSet.Load());
    SetFieldText(LocalSet.DataFolder, "C:\\Tillora\\tlr\\");  // written by another system
    LocalSet.Save();

    // The No pass must leave the database missing, because the Yes pass expects the same question
    // again.
    for (int answer : {IDNO, IDYES}) {
        LocalSet = CLocalSet();
        MessageBoxRecorder boxes(answer);
        EXPECT_EQ(LocalSet.Load(), answer == IDNO);
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_EQ(boxes.Texts[0].rfind("Unable to locate database.", 0), 0u);
        EXPECT_EQ(FieldText(LocalSet.DataFolder), Data);
    }
}

TEST_F(LocalSetTest, AFileThatWillNotOpenIsNeverReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "root opens any file";
    ASSERT_FALSE(LocalSet.Load());
    LocalSet.RegisterNumber = 4;
    LocalSet.Save();
    // Mode 0400 still allows reading but refuses an open for writing.
    chmod(Plf().c_str(), 0400);
    LocalSet = CLocalSet();
    MessageBoxRecorder boxes;
    EXPECT_TRUE(LocalSet.Load());
    chmod(Plf().c_str(), 0600);
    // Byte 10 is the register number; the 4 shows that no default record was written over the
    // stored one.
    EXPECT_EQ(ReadBytes(Plf())[10], 4);
}

TEST_F(LocalSetTest, AShortFileKeepsTheDefaultsForTheRest) {
    ASSERT_FALSE(LocalSet.Load());
    WriteText(Data + "Retail.pos", "head");
    auto bytes = ReadBytes(Plf());
    bytes[10] = 2;
    // The cut keeps the register number at byte 10 but drops the card user at 140, which therefore
    // falls back to its default. Load then writes the file at full length again.
    bytes.resize(100);
    WriteBytes(Plf(), bytes);
    LocalSet = CLocalSet();
    EXPECT_FALSE(LocalSet.Load());
    EXPECT_EQ(LocalSet.RegisterNumber, 2);
    EXPECT_EQ(FieldText(LocalSet.CardUserId), "User1");
    EXPECT_EQ(FileSize(Plf()), 4040);
}

TEST_F(LocalSetTest, AFailedWriteIsReported) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no device that is always full";
    // The open succeeds, every write fails with a full disk.
    SetFieldText(LocalSet.LocalFilePath, "/dev/full");
    MessageBoxRecorder boxes;
    LocalSet.Save();
    LocalSet.SetDataFolder(Data);
    ASSERT_EQ(boxes.Texts.size(), 2u);
    EXPECT_EQ(boxes.Texts[0].rfind("Unable to save or create file:'/dev/full'", 0), 0u) << boxes.Texts[0];
    EXPECT_EQ(boxes.Texts[1], "Unable to save file:LocalFileNames.plf");
    // A failed write does not undo the change in memory.
    EXPECT_EQ(LocalSet.GetDataFolder(), Data) << "kept for this run";
}

namespace {

// Runs body in a child process as a user that folder permissions bind: root gives the test
// folder to "nobody" and becomes it there.
int RunUnprivileged(const std::string& root, const std::function<int()>& body) {
    // A process that gives up root this way cannot take it back, so only a child may do it; the
    // remaining tests keep their rights.
    return RunInChild([&] {
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            chown(root.c_str(), kNobody, kNobody);
            // The iterator does not visit root itself, hence the separate chown above.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
                chown(entry.path().c_str(), kNobody, kNobody);
            // The group goes first, since after setuid the process may no longer change it. 99
            // differs from the 0 and 1 of the body below, so a failed switch is not taken for a
            // result.
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) return 99;
        }
        return body();
    });
}

}  // namespace

TEST_F(LocalSetTest, AReadOnlyDataFolderIsNamedInsteadOfOfferingANewDatabase) {
    ASSERT_FALSE(LocalSet.Load());
    WriteText(Data + "Retail.pos", "head");
    const auto record = ReadBytes(Plf());
    struct Case {
        const char* What;
        mode_t Folder;
        mode_t Head;
    };
    // Either restriction alone must be enough to stop the program, so each is tried separately and
    // then both.
    const Case cases[] = {
        {"read-only folder", 0555, 0644},
        {"read-only Retail.pos", 0755, 0444},
        {"both", 0555, 0444},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The child's memory is lost to the parent, so messages travel through a file. It lies
        // outside the data folder, which is read-only in two of the cases.
        const std::string told = Root + "told.txt";
        std::filesystem::remove(told);
        const int code = RunUnprivileged(Root, [&] {
            chmod((Data + "Retail.pos").c_str(), c.Head);
            chmod(Data.c_str(), c.Folder);
            // Answers Yes to everything, so an offer of a new database would be accepted and not
            // just shown.
            SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
                std::ofstream(told, std::ios::app) << text << "\n--\n";
                return IDYES;
            });
            LocalSet = CLocalSet();
            return LocalSet.Load() ? 0 : 1;
        });
        EXPECT_EQ(code, 0) << "the program ends";
        const std::string text = ReadText(told);
        EXPECT_EQ(text.rfind("The data folder cannot be written:\n\n" + Data + "\n\n", 0), 0u) << text;
        EXPECT_EQ(text.find("Create a new database"), std::string::npos);
        // The first separator must also end the text; a second message would put more after it.
        EXPECT_EQ(text.find("--\n"), text.size() - 3) << "one message";
        // Restores write access for the next case, whose child sets its own modes.
        chmod(Data.c_str(), 0755);
        chmod((Data + "Retail.pos").c_str(), 0644);
        EXPECT_EQ(ReadBytes(Plf()), record) << "the data folder stays the one chosen";
    }
}
