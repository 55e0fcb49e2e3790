/*
 * Exercises the file layer on real files in a temporary data folder: opening with flags and
 * failure causes, sharing between holders, renaming, hidden creation and lookup by name. The
 * sharing and renaming rules are also tried from forked child processes, which report back through
 * their exit codes. Most tests check the file's contents after a refused call as well, since a
 * refusal must leave the data as it was.
 */
#include <chrono>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file.h"
#include "platform/filefind.h"
#include "platform/program.h"
#include "support/test_support.h"

using FileTest = DataFolderTest;

TEST_F(FileTest, OpenFailuresGiveTheirCauses) {
    struct Case { const char* what; std::string path; unsigned flags; int cause; };
    // The causes tell a missing file from a missing folder: the same flags give NotFound for the
    // first and BadPath for the second.
    const Case cases[] = {
        {"missing file", Data + "none.tlr", 0x20, FileCause::NotFound},
        {"missing folder", Data + "nofolder/none.tlr", 0x20, FileCause::BadPath},
        {"create in missing folder", Data + "nofolder/x.tlr", 0x1001, FileCause::BadPath},
        {"name too long", Data + std::string(300, 'x'), 0x20, FileCause::BadPath},
        {"a folder as a file", Data + "shortage", 0x02, FileCause::AccessDenied},
        {"a folder read as a file", Data + "shortage", 0x20, FileCause::AccessDenied},
        {"empty path", "", 0x20, FileCause::BadPath},
    };
    for (const auto& c : cases) {
        CFile file;
        int cause = -1;
        EXPECT_FALSE(file.Open(c.path, c.flags, &cause)) << c.what;
        EXPECT_EQ(cause, c.cause) << c.what;
        EXPECT_FALSE(file.IsOpen()) << c.what;
    }
}

TEST_F(FileTest, ReadOnlyFolderDeniesCreate) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    // Without write permission on the folder no new name can be made in it, whatever the flags
    // ask.
    chmod(Data.c_str(), 0555);
    CFile file;
    int cause = 0;
    EXPECT_FALSE(file.Open(Data + "x.tlr", 0x1001, &cause));
    EXPECT_EQ(cause, FileCause::AccessDenied);
}

TEST_F(FileTest, ReadWriteSeekAndLength) {
    CFile file;
    ASSERT_TRUE(file.Open(Data + "a.tlr", 0x1002));
    ASSERT_TRUE(file.Write("abcdef", 6));
    EXPECT_EQ(file.GetLength(), 6);
    EXPECT_EQ(file.Seek(2, CFile::begin), 2);
    char buffer[10] = {};
    // From offset 2 of 6 bytes only 4 are left. The buffer starts zeroed, so the text read is
    // terminated for the comparison below.
    EXPECT_EQ(file.Read(buffer, 10), 4u);  // a short read at the end
    EXPECT_STREQ(buffer, "cdef");
    EXPECT_EQ(file.SeekToEnd(), 6);
    file.Close();

    // 0x01 writes without emptying; 0x1001 empties.
    ASSERT_TRUE(file.Open(Data + "a.tlr", 0x01));
    // One byte written at the start replaces the "a" and leaves the other five, which shows that
    // this mode does not empty the file.
    EXPECT_TRUE(file.Write("X", 1));
    file.Close();
    EXPECT_EQ(ReadText(Data + "a.tlr"), "Xbcdef");
    ASSERT_TRUE(file.Open(Data + "a.tlr", 0x1001));
    file.Close();
    EXPECT_EQ(FileSize(Data + "a.tlr"), 0);
}

TEST_F(FileTest, SharingBetweenOpeners) {
    WriteText(Data + "s.tlr", "data");
    struct Case { unsigned first, second; bool shares; };
    const Case cases[] = {
        {0x20, 0x20, true},    // two readers that let others read
        {0x20, 0x02, false},   // a reader denies writers
        {0x02, 0x20, false},   // a writer holds the file alone
        {0x00, 0x20, false},   // an exclusive reader too
        {0x22, 0x20, false},
        {0x01, 0x01, false},
        {0x20, 0x1001, false}, // and create waits rather than emptying a held file
    };
    for (const auto& c : cases) {
        // Both are made anew for each case, so a hold from one case does not decide the next.
        CFile a, b;
        ASSERT_TRUE(a.Open(Data + "s.tlr", c.first));
        int cause = 0;
        EXPECT_EQ(b.Open(Data + "s.tlr", c.second, &cause), c.shares) << std::hex << c.first << " " << c.second;
        if (!c.shares) {
            EXPECT_EQ(cause, FileCause::SharingViolation);
        }
    }
    // The last case asks to empty the file while it is held. The text survives only if the hold is
    // checked before anything is cut.
    EXPECT_EQ(ReadText(Data + "s.tlr"), "data");
}

TEST_F(FileTest, SharingHoldsAcrossProcesses) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    WriteText(Data + "p.tlr", "data");
    CFile held;
    ASSERT_TRUE(held.Open(Data + "p.tlr", 0x02));
    int code = RunInChild([&] {
        CFile other;
        int cause = 0;
        // The child's result is its exit code: 0 for an open that worked, otherwise the cause.
        return other.Open(Data + "p.tlr", 0x20, &cause) ? 0 : cause;
    });
    EXPECT_EQ(code, FileCause::SharingViolation);
    // Closing must end the hold at once, so the second child opens the same file with the same
    // flags and returns 0.
    held.Close();
    code = RunInChild([&] {
        CFile other;
        int cause = 0;
        return other.Open(Data + "p.tlr", 0x20, &cause) ? 0 : cause;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(FileTest, AReplacedFileHoldsTheNewTextAndTheNewNameIsGone) {
    WriteText(Data + "t.txt", "old");
    WriteText(Data + "t.new", "new");
    EXPECT_TRUE(ReplaceFile(Data + "t.new", Data + "t.txt"));
    EXPECT_FALSE(FileExists(Data + "t.new"));
    CFile file;
    ASSERT_TRUE(file.Open(Data + "t.txt", CFile::modeRead));
    char text[8] = {};
    EXPECT_EQ(file.Read(text, sizeof text), 3u);
    EXPECT_STREQ(text, "new");
    // A missing source fails without touching the target, which keeps its 3 bytes.
    EXPECT_FALSE(ReplaceFile(Data + "missing", Data + "t.txt"));
    EXPECT_EQ(FileSize(Data + "t.txt"), 3);
    EXPECT_EQ(FileSize(Data + "t.new"), -1);
    EXPECT_EQ(FileSize(Data), -1) << "a folder is no file";
}

TEST_F(FileTest, OnlyOneOfManyRenamesClaimsAFile) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    for (int round = 0; round < 20; ++round) {
        const std::string from = Data + "claim.txt";
        WriteText(from, "x");
        std::vector<pid_t> children;
        ASSERT_EQ(WhyForkingIsUnsafe(), "");
        for (int r = 0; r < 6; ++r) {
            std::fflush(nullptr);
            pid_t pid = fork();
            if (pid == 0) {
                // The children spin here until "go" appears, so that the six renames start close
                // together and not in the order of the forks.
                while (!FileExists(Data + "go")) {
                }
                // Exit code 1 marks a successful claim, so the parent can add the codes up. _exit
                // leaves without running the parent's exit handlers a second time in the child.
                _exit(RenameFile(from, Data + "claim." + std::to_string(r)) ? 1 : 0);
            }
            children.push_back(pid);
        }
        WriteText(Data + "go", "");
        int claimed = 0;
        for (pid_t pid : children) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A child that ended by a signal counts as no claim.
            claimed += WIFEXITED(status) ? WEXITSTATUS(status) : 0;
        }
        EXPECT_EQ(claimed, 1) << "round " << round;
        // "go" has to be gone before the next round, or its children would not wait for each
        // other.
        RemoveFile(Data + "go");
        for (int r = 0; r < 6; ++r) RemoveFile(Data + "claim." + std::to_string(r));
    }
}

TEST_F(FileTest, OnlyRegularFilesOpenAndNeverThroughALink) {
    // The data folder is writable by every register: a link must not lead a write outside it,
    // and a pipe must not hang the register.
    WriteText(Root + "outside.txt", "keep");
    ASSERT_EQ(symlink((Root + "outside.txt").c_str(), (Data + "link.tlr").c_str()), 0);
    ASSERT_EQ(mkfifo((Data + "pipe.tlr").c_str(), 0666), 0);
    for (const char* name : {"link.tlr", "pipe.tlr"}) {
        // The flags cover reading, writing and creating: a create that followed the link would
        // empty the outside file, and a plain open of a pipe can block until the other end is
        // opened.
        for (unsigned flags : {0x20u, 0x00u, 0x01u, 0x02u, 0x22u, 0x1001u, 0x1002u}) {
            CFile file;
            int cause = 0;
            EXPECT_FALSE(file.Open(Data + name, flags, &cause)) << name << " " << std::hex << flags;
            EXPECT_EQ(cause, FileCause::AccessDenied) << name << " " << std::hex << flags;
        }
    }
    EXPECT_EQ(ReadText(Root + "outside.txt"), "keep");
}

TEST_F(FileTest, AHiddenCreateAppearsOnlyWhenPublishedAndNeverReplacesAFile) {
    const std::string path = Data + "new.tlr";
    const unsigned hidden = 0x1002 | CFile::modeCreateNew | CFile::modeCreateHidden;
    CFile made;
    ASSERT_TRUE(made.Open(path, hidden));
    ASSERT_TRUE(made.Write("head", 4));
    EXPECT_FALSE(FileExists(path)) << "nobody sees the file before its header is in";
    // Publish gives 0 when the name was free and a cause otherwise. It does not end the maker's
    // hold, as the open below shows.
    EXPECT_EQ(made.Publish(), 0);
    EXPECT_EQ(ReadText(path), "head");
    CFile other;
    int cause = 0;
    EXPECT_FALSE(other.Open(path, 0x20, &cause)) << "still held by its maker";
    EXPECT_EQ(cause, FileCause::SharingViolation);
    made.Close();

    CFile late;
    // The open succeeds although the name is taken, because the clash is found only on publishing.
    // The maker then loses its file and the first one stays.
    ASSERT_TRUE(late.Open(path, hidden));
    EXPECT_TRUE(late.Write("late", 4));
    EXPECT_EQ(late.Publish(), FileCause::AlreadyExists);
    EXPECT_FALSE(late.IsOpen());
    EXPECT_EQ(ReadText(path), "head");
}

TEST_F(FileTest, FindFileNoCaseFindsANameWhateverItsCase) {
    WriteText(Data + "logo.jpg", "a");
    WriteText(Data + "Paid.GIF", "b");
    WriteText(Data + "Both.txt", "c");
    WriteText(Data + "both.txt", "d");
    EXPECT_EQ(FindFileNoCase(Data, "Logo.jpg"), Data + "logo.jpg");
    EXPECT_EQ(FindFileNoCase(Data, "paid.gif"), Data + "Paid.GIF");
    EXPECT_EQ(FindFileNoCase(Data, "both.txt"), Data + "both.txt") << "the exact name first";
    // The result is a path even when nothing matches, so a caller can't take it as proof that the
    // file exists.
    EXPECT_EQ(FindFileNoCase(Data, "Logo.gif"), Data + "Logo.gif") << "none: the name as asked";
    EXPECT_EQ(FindFileNoCase(Data + "none/", "Logo.jpg"), Data + "none/Logo.jpg");
}
