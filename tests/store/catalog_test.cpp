/*
 * Checks how LocalSet turns logical names into paths and how it opens files that are missing,
 * held, misplaced or contended. GetFileName builds its answers on DataFolder or on the folder
 * above it. OpenFile returns 0 or a FileCause, and a bad path or a denied access also adds a line
 * to the error log, which the tests read back as text. Tests about holds fork real processes that
 * signal each other through marker files and a pipe. The sharing retry bound and the wait observer
 * stay set after a call, so a test that changes one puts it back before it ends.
 */
#include <chrono>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>

#include "platform/locale.h"
#include "platform/program.h"
#include "platform/text.h"
#include "store/invoices.h"
#include "store/secrets.h"
#include "store/localset.h"
#include "support/test_support.h"

using CatalogTest = DataFolderTest;

// A name missing from the catalog is not an error: it is appended to the data folder as it stands,
// which is why "customers" and "Prod.tlr" still give a path. Root is the folder above the data
// folder, where the map, the pictures and the slides are looked for.
TEST_F(CatalogTest, LogicalNamesGiveTheirPaths) {
    struct Case { const char* name; std::string path; };
    const Case cases[] = {
        {"Customers", Data + "Cust.tlr"},
        {"customers", Data + "customers"},  // names are case-sensitive
        {"Customer Index", Data + "CustIdx.tlr"},
        {"COptSales", Data + "OptSales.tlr"},
        {"TCDB", Data + "TCDB.kvt"},
        {"Error Log", Data + "Error Log.txt"},
        {"Head", Data + "Retail.pos"},
        {"Mod 1", Data + "mod1.tlr"},
        {"Mod 7", Data + "mod7.tlr"},
        {"Mod 16", Data + "mod16.tlr"},
        {"Product Dept", Data + "PDept.tlr"},
        {"UPC Format", Data + "UPC Format.tlr"},
        {"Map", Root + "Map.html"},
        {"Picture", Root + "Pics/"},
        {"Slide", Root + "Slides/*.*"},
        {"Shortage Folder", Data + "shortage/"},
        {"GlobalSettings", Data + "Defaults.tlr"},
        {"Amazon Flag", Root + "awsFlag.txt"},
        {"Prod.tlr", Data + "Prod.tlr"},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalSet.GetFileName(c.name), c.path) << c.name;
}

TEST_F(CatalogTest, EveryNameOfTheCatalogIsKnown) {
    const char* names[] = {
        "Customers", "Customer Index", "COptSales", "COptPay", "TCDB", "TCLog", "Recipe", "Ingredients",
        "Add-On", "Error Log", "Product Location", "User", "Invoices", "Sold", "Products", "Desc2",
        "Message", "Rent Items", "Notes", "Serial", "Product Index", "PPC", "Head", "Log", "Vendor",
        "Cashiers", "Sales People", "ShipBy", "Payment Type", "Trmlgy", "Product Cat", "Product Cat2",
        "CustType", "Table", "Club", "RSV", "Product Dept", "Rentals", "Quotes", "Matrix", "Terms",
        "Job Desc", "Payments", "QB Headers", "Exchange Rates", "Accounts", "UPC Format", "MultiStore",
        "Map", "Picture", "Slide", "New Shortage", "Shortage Folder", "Remote Folder", "Help Doc", "Help",
        "Update", "Gift Cards", "Bad Checks", "Z Out", "WS", "temp", "WebGen readme", "GlobalSettings",
        "Track", "TodaysTrack", "Amazon Response", "Amazon Flag", "Stock Journal"};
    // The 69 names listed above and these 16 make 85. The loop counts each name whether or not its
    // check passes, so a name added to the list needs the total below raised too.
    int known = 16;  // the sixteen "Mod n" names, checked above
    for (const char* name : names) {
        std::string path = LocalSet.GetFileName(name);
        // An unknown name would come back as the data folder plus the name itself, so any other
        // path shows that the catalog has an entry for it.
        EXPECT_NE(path, Data + name) << name << " fell through to the data folder";
        ++known;
    }
    EXPECT_EQ(known, 85);
}

// The parent is found by cutting a final folder named exactly "tlr" off the data folder. Where the
// last folder has another name nothing is cut, and the "parent" files land inside the data folder.
TEST_F(CatalogTest, ParentOfTheDataFolder) {
    SetFieldText(LocalSet.DataFolder, "/mnt/S/tlr/");
    EXPECT_EQ(LocalSet.GetFileName("Remote Folder"), "/mnt/S/Remote/");
    EXPECT_EQ(LocalSet.GetFileName("Update"), "/mnt/S/update.txt");
    SetFieldText(LocalSet.DataFolder, "/mnt/S/data/");  // no "tlr/" to delete
    EXPECT_EQ(LocalSet.GetFileName("Remote Folder"), "/mnt/S/data/Remote/");
    SetFieldText(LocalSet.DataFolder, "/a/tlr/b/tlr/");  // only the data folder's own goes
    EXPECT_EQ(LocalSet.GetFileName("Remote Folder"), "/a/tlr/b/Remote/");
    EXPECT_EQ(LocalSet.GetFileName("Help Doc"), "/a/tlr/b/help/help.doc");
    EXPECT_EQ(LocalSet.GetFileName("Help"), "/a/tlr/b/help/help.txt");
    EXPECT_EQ(LocalSet.GetFileName("WebGen readme"), "/a/tlr/b/help/readme.html");
    EXPECT_EQ(LocalSet.GetFileName("Update"), "/a/tlr/b/update.txt");
    // Names that belong in the data folder keep the full path, the last "tlr/" included.
    EXPECT_EQ(LocalSet.GetFileName("Customers"), "/a/tlr/b/tlr/Cust.tlr");
    SetFieldText(LocalSet.DataFolder, "/mnt/xtlr/");  // a name that merely ends so
    EXPECT_EQ(LocalSet.GetFileName("Remote Folder"), "/mnt/xtlr/Remote/");
}

TEST_F(CatalogTest, NewShortageNamesNeverCollide) {
    std::string first = LocalSet.GetFileName("New Shortage");
    ASSERT_EQ(first.rfind(Data + "shortage/", 0), 0u);
    // "2009-11-03 PM 02-15-30.txt": 26 characters after the folder.
    std::string name = first.substr(Data.size() + 9);
    // With 11 characters of date and space, the AM or PM mark sits at 11, the time at 14 to 21 and
    // the extension at 22, which makes 26.
    ASSERT_EQ(name.size(), 26u) << name;
    EXPECT_TRUE(name.substr(11, 2) == "AM" || name.substr(11, 2) == "PM") << name;
    EXPECT_EQ(name.substr(22), ".txt");
    // The first name must exist on disk before the second is asked for: both calls can fall within
    // the same second, and the existing file is what makes that name taken.
    WriteText(first, "list");
    std::string second = LocalSet.GetFileName("New Shortage");
    EXPECT_NE(second, first);
}

TEST_F(CatalogTest, FailedOpensAreLogged) {
    SetUserLocale("en_US");
    CFile file;
    EXPECT_EQ(LocalSet.OpenFile(file, Data + "none.tlr", 0x20), FileCause::NotFound);
    EXPECT_EQ(FileSize(Data + "Error Log.txt"), -1) << "not found writes nothing";

    std::string bad = Data + "nofolder/x.tlr";
    EXPECT_EQ(LocalSet.OpenFile(file, bad, 0x20), FileCause::BadPath);
    std::string log = ReadText(Data + "Error Log.txt");
    std::string tail = ",  bad Path,  " + bad + "\r\n";
    // Guards the subtraction below: with a log shorter than the tail the unsigned difference would
    // wrap and substr would throw instead of failing the check.
    ASSERT_GT(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
    // The date and time of form 1: "12/25/2026, 11:39 PM".
    EXPECT_NE(log.find(", "), std::string::npos);
    EXPECT_EQ(log.find("??"), std::string::npos);

    EXPECT_EQ(LocalSet.OpenFile(file, bad, 0x02), FileCause::BadPath);
    log = ReadText(Data + "Error Log.txt");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << "lines are appended";
    SetUserLocale("");
}

TEST_F(CatalogTest, AnUnwritableLogStillGivesTheCallerItsCause) {
    // The open below fails with a cause that is normally logged. The failure to log it must not
    // replace the cause the caller gets.
    CreateFolder(Data + "Error Log.txt");  // the log cannot be opened as a file
    CFile file;
    EXPECT_EQ(LocalSet.OpenFile(file, Data + "nofolder/x.tlr", 0x20), FileCause::BadPath);
}

TEST_F(CatalogTest, OpenWaitsForAnotherHolder) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    WriteText(Data + "held.tlr", "x");
    // A holder in another process lets go after a moment: the open then succeeds.
    int code = RunInChild([&] {
        CFile held;
        if (!held.Open(Data + "held.tlr", 0x02)) return 9;
        WriteText(Data + "ready", "1");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return 0;
    });
    ASSERT_EQ(code, 0);

    // Same again with the child still holding while we open: it lets go once our open waits.
    // Forked from this thread, so that the child copies no lock another thread holds.
    RemoveFile(Data + "ready");
    // The child blocks reading this pipe while it holds the file, and the parent sends one byte
    // from the wait observer. The hold thus ends only after the open has met it, with no reliance
    // on timing.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(WhyForkingIsUnsafe(), "");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Without this the child would itself keep the write end open, and its read could not see
        // end of file if the parent closed the pipe without sending a byte.
        close(go[1]);
        CFile held;
        if (!held.Open(Data + "held.tlr", 0x02)) _exit(9);
        WriteText(Data + "ready", "1");
        char byte = 0;
        if (read(go[0], &byte, 1) != 1) _exit(8);
        WriteText(Data + "letting go", "1");  // before held closes
        // Ends the child without running destructors or the test framework's exit work; the system
        // closes the held file as the process goes.
        _exit(0);
    }
    close(go[0]);
    while (!FileExists(Data + "ready")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    bool told = false;
    SetSharingWaitObserver([&](const std::string&, bool) {
        // The observer may be called on each retry, but the child needs a single byte.
        if (told) return;
        told = true;
        const char byte = 1;
        EXPECT_EQ(write(go[1], &byte, 1), 1);
    });
    CFile file;
    EXPECT_EQ(LocalSet.OpenFile(file, Data + "held.tlr", 0x20), 0);
    // The observer refers to this test's local variables, so it must not outlive them.
    SetSharingWaitObserver(nullptr);
    // Had the open not waited, no byte would have been sent; closing the last write end makes the
    // child's read return 0, so it exits with 8 and waitpid does not hang.
    close(go[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(told) << "the open waited for the holder";
    EXPECT_TRUE(FileExists(Data + "letting go")) << "opened only once the holder let go";
}

TEST_F(CatalogTest, AHolderThatNeverLetsGoGivesSharingViolation) {
    WriteText(Data + "held.tlr", "x");
    CFile held;
    // Both files are opened by this same process, so the hold has to work between two open files
    // and not just between processes.
    ASSERT_TRUE(held.Open(Data + "held.tlr", 0x02));
    SetSharingRetryBound(200);
    CFile file;
    EXPECT_EQ(LocalSet.OpenFile(file, Data + "held.tlr", 0x20), FileCause::SharingViolation);
    // Puts the longer bound back for the tests that follow in this process.
    SetSharingRetryBound(30000);
    EXPECT_EQ(FileSize(Data + "Error Log.txt"), -1);
}

TEST_F(CatalogTest, CreatingAMissingFileNeverEmptiesOneAnotherRegisterMade) {
    CFile file;
    ASSERT_EQ(LocalSet.OpenFile(file, Data + "new.tlr", OpenFlags::CreateReadWrite), 0);
    EXPECT_TRUE(file.Write("header", 6));
    file.Close();
    // A second register that also found it missing comes too late: the file stays as it is.
    EXPECT_NE(LocalSet.OpenFile(file, Data + "new.tlr", OpenFlags::CreateReadWrite), 0);
    // The object was used for the first open, so a refused one must leave it closed and not on the
    // old file.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadText(Data + "new.tlr"), "header");
    // Writing a file anew still empties it.
    ASSERT_EQ(LocalSet.OpenFile(file, Data + "new.tlr", OpenFlags::CreateWrite), 0);
    file.Close();
    EXPECT_EQ(FileSize(Data + "new.tlr"), 0);
}

// Eight processes race to create one file. Each adds 1 to a 4-byte count and appends one byte, all
// under its own hold, so the end result is a count of 8 in 12 bytes. A second init or a lost
// update would leave either figure short.
TEST_F(CatalogTest, OpenOrCreateMakesAFileOnceWhenRegistersStartTogether) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    const std::string path = Data + "together.tlr";
    constexpr int kRegisters = 8;
    ASSERT_EQ(WhyForkingIsUnsafe(), "");
    std::vector<pid_t> children;
    for (int r = 0; r < kRegisters; ++r) {
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            CFile file;
            bool created = false;
            int cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadWrite, [](CFile& made) {
                int32_t zero = 0;
                return made.Write(&zero, sizeof zero);
            }, &created);
            if (cause != 0) _exit(1);
            int32_t count = 0;
            // The process that created the file may stand just past the zero its init wrote, so
            // the position is set before reading.
            file.SeekToBegin();
            if (file.Read(&count, sizeof count) != sizeof count) _exit(2);
            ++count;
            // Reading moved the position to 4; writing there would leave the count unchanged.
            file.SeekToBegin();
            if (!file.Write(&count, sizeof count)) _exit(3);
            file.SeekToEnd();
            if (!file.Write("r", 1)) _exit(3);
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto bytes = ReadBytes(path);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 0), kRegisters) << "no register emptied another's file";
    EXPECT_EQ(bytes.size(), 4u + kRegisters);

    // An existing file is opened as found: no init, nothing emptied.
    CFile file;
    // Starts as true so that the check below proves the call cleared it. The init returns false,
    // so running it would not pass unnoticed either.
    bool created = true;
    EXPECT_EQ(LocalSet.OpenOrCreate(file, path, OpenFlags::ReadShared, [](CFile&) { return false; }, &created), 0);
    EXPECT_FALSE(created);
    EXPECT_EQ(file.GetLength(), 4 + kRegisters);
}

TEST_F(CatalogTest, ALinkOrPipeInPlaceOfARecordFileIsRefusedAndLogged) {
    SetProgramFolder(Root);
    WriteText(Root + "outside.txt", "keep");
    // Writing through the link would change a file outside the data folder, so the password must
    // fail to store and the target keep its text.
    ASSERT_EQ(symlink((Root + "outside.txt").c_str(), (Data + "Secrets.tlr").c_str()), 0);
    EXPECT_EQ(SetPassword("Manager", "pw"), SecretResult::Failed);
    EXPECT_EQ(ReadText(Root + "outside.txt"), "keep");

    ASSERT_EQ(mkfifo((Data + "Invs.tlr").c_str(), 0666), 0);
    // A value other than 0 shows that a refused read leaves the caller's count alone.
    int32_t count = 5;
    ReadInvoiceCount(count);  // returns at once instead of waiting for a writer to the pipe
    EXPECT_EQ(count, 5);
    SetProgramFolder("");

    const std::string log = ReadText(Data + "Error Log.txt");
    EXPECT_NE(log.find(",  access Denied,  " + Data + "Secrets.tlr\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(",  access Denied,  " + Data + "Invs.tlr\r\n"), std::string::npos) << log;
}
