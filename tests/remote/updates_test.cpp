/*
 * Checks the bookkeeping behind product updates: where the exchange files lie, which numbers count
 * as published or applied, and the activity window. The sender records a number with
 * AddPublishedUpdate and lists it through WriteCommandStatus. The remote store asks GetNextUpdate
 * for a number that is due and must confirm it with AddAppliedUpdate before asking again. Numbers
 * run from 1 to 15, then 0, then 1 again, and both lists hold 16 of them, so many cases sit at the
 * point where they come round. Several checks read Retail.pos byte by byte and so fix its layout
 * too.
 */
#include "remote/updates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/testdriver.h"
#include "remote/activity.h"
#include "remote/jobs.h"
#include "remote/paths.h"
#include "remote/product_send.h"
#include "remote_fixture.h"
#include "resources/exchange_activity.h"
#include "store/localset.h"
#include "support/ui_driver.h"

namespace fs = std::filesystem;

namespace {

std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return fs::absolute(screen ? name + "_" + screen + ".png" : name + ".png").string();
}

class UpdatesTest : public RemoteStoreTest {
protected:
    void SetUp() override {
        RemoteStoreTest::SetUp();
        fs::create_directories(Root + "Remote");
    }
    std::string Status() const { return ReadText(StatusFileLocal()); }
    static std::string ReadText(const std::string& path) {
        const auto bytes = ReadBytes(path);
        return {bytes.begin(), bytes.end()};
    }
    void WriteStatus(const std::string& puid) const {
        // The closing line end matters: a list without one is taken as cut short and gives no
        // number.
        WriteText(StatusFileLocal(), "version 1\r\nPUID " + puid + "\r\n");
    }
    // Every number GetNextUpdate hands out in one run, each marked applied.
    static std::vector<int> FetchAll() {
        std::vector<int> fetched;
        uint8_t n = 0;
        // Without the mark below, GetNextUpdate would offer the same number again; the limit of 40
        // ends the loop if that happens.
        while (GetNextUpdate(n) && fetched.size() < 40) {
            fetched.push_back(n);
            EXPECT_TRUE(AddAppliedUpdate(n));
        }
        return fetched;
    }
    static void ApplyInOrder(std::initializer_list<int> numbers) {
        for (int n : numbers) ASSERT_TRUE(AddAppliedUpdate(static_cast<uint8_t>(n)));
    }
};

TEST_F(UpdatesTest, ExchangePathsStandBesideTheDataFolder) {
    EXPECT_EQ(StatusFileLocal(), Root + "Remote/tlrCommandStatus.txt");
    EXPECT_EQ(StatusFileRemote(), "/public_html/tlrCommandStatus.txt");
    EXPECT_EQ(UpdateFileRemote(7), "/public_html/tlrProductUpdate7.txt");
    // Kept to be put back at the end, because the cases below overwrite the data folder in
    // LocalSet.
    const std::string data = LocalSet.GetDataFolder();
    struct Case {
        const char* Data;
        const char* Status;
        const char* Sales;
    };
    // A last folder named tlr is replaced by Remote, while any other name gets Remote inside it.
    // The third path has tlr twice, and only the last one is replaced.
    for (const Case& c : {Case{"/srv/shop/tlr/", "/srv/shop/Remote/tlrCommandStatus.txt", "/srv/shop/Remote/QReport3.txt"},
                          Case{"/srv/shop/data/", "/srv/shop/data/Remote/tlrCommandStatus.txt",
                               "/srv/shop/data/Remote/QReport3.txt"},
                          Case{"/srv/tlr/shop/tlr/", "/srv/tlr/shop/Remote/tlrCommandStatus.txt",
                               "/srv/tlr/shop/Remote/QReport3.txt"}}) {
        SetFieldText(LocalSet.DataFolder, c.Data);
        EXPECT_EQ(StatusFileLocal(), c.Status) << c.Data;
        EXPECT_EQ(TodaySalesFileLocal(3), c.Sales) << c.Data;
        EXPECT_EQ(RegisterFileLocal(), fs::path(c.Status).parent_path().string() + "/Register.txt") << c.Data;
    }
    SetFieldText(LocalSet.DataFolder, data);
}

TEST_F(UpdatesTest, StatusFileListsThePublishedNumbersAndTheNextOne) {
    ASSERT_TRUE(WriteCommandStatus());
    EXPECT_EQ(Status(), "version 1\r\nPUID ,1,\r\n");
    // 11 bytes for the version line and 10 for the PUID line, each with its two-byte line end, and
    // nothing after them.
    EXPECT_EQ(Status().size(), 21u);

    ASSERT_EQ(ChangeHead([](CHead& head) {
                  head.PublishedCount = 3;
                  head.PublishedUpdates[0] = 3;
                  head.PublishedUpdates[1] = 4;
                  head.PublishedUpdates[2] = 5;
                  head.UpdateNumber = 6;
              }),
              0);
    ASSERT_TRUE(WriteCommandStatus());
    EXPECT_EQ(Status(), "version 1\r\nPUID ,3,4,5,6,\r\n");
}

TEST_F(UpdatesTest, SixteenSendsFillTheListAndTheSeventeenthDropsTheOldest) {
    // GetUpdateNumber is asked anew each time, since each send moves it on. The sixteenth send has
    // number 0, because 15 + 1 comes round.
    for (int send = 0; send < 16; ++send) ASSERT_TRUE(AddPublishedUpdate(GetUpdateNumber()));
    auto head = ReadBytes(DataPath("Retail.pos"));
    ASSERT_GT(head.size(), 1326u);
    // The published list starts at byte 1310 with one byte per slot. Byte 50 holds its count and
    // byte 53 the next number.
    for (int slot = 0; slot < 15; ++slot) EXPECT_EQ(head[1310 + slot], slot + 1) << slot;
    EXPECT_EQ(head[1325], 0);
    EXPECT_EQ(head[50], 16);
    EXPECT_EQ(head[53], 1);

    ASSERT_TRUE(WriteCommandStatus());
    // The stored 0 is left out of the text; the 1 at the end is the next number, not a repeat of
    // the first slot.
    EXPECT_EQ(Status(), "version 1\r\nPUID ,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,1,\r\n");

    ASSERT_TRUE(AddPublishedUpdate(GetUpdateNumber()));
    Head = CHead();
    ASSERT_EQ(Head.Load(), 0);
    EXPECT_EQ(Head.PublishedCount, 16) << "a full list survives a load";
    // Each number moves down one slot: 2 is now first, 15 is in slot 13, then come 0 and the new
    // 1.
    for (int slot = 0; slot < 14; ++slot) EXPECT_EQ(Head.PublishedUpdates[slot], slot + 2) << slot;
    EXPECT_EQ(Head.PublishedUpdates[14], 0);
    EXPECT_EQ(Head.PublishedUpdates[15], 1);
    EXPECT_EQ(Head.UpdateNumber, 2);
}

TEST_F(UpdatesTest, EachPublishedNumberIsFetchedOnceInOrder) {
    struct Case {
        std::vector<int> Applied;
        std::string Puid;
        std::vector<int> Fetched;
    };
    std::vector<int> oneToFifteen;
    for (int n = 1; n <= 15; ++n) oneToFifteen.push_back(n);
    std::vector<int> twoOn;
    for (int n = 2; n <= 15; ++n) twoOn.push_back(n);
    twoOn.push_back(0);
    twoOn.push_back(1);
    const std::string all = ",1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,";
    // What follows the last applied number is due: a ring ending in 5 takes nothing from
    // ",3,4,5,", and one whose 9 is not listed takes the whole list. A 1 at both ends means the
    // numbers came round, so the last 1 is a new update and the unwritten 0 is due before it: a
    // store with 1 to 15 gets 0 and 1, a fresh one 2 to 15, 0 and 1. An entry such as x or 300
    // spoils the list.
    const std::vector<Case> cases = {
        {{}, ",1,2,3,", {1, 2, 3}},
        {{3, 4}, ",3,4,5,", {5}},
        {oneToFifteen, all + "0,", {0}},
        {oneToFifteen, all + "1,", {0, 1}},
        {{}, all + "1,", twoOn},
        {{5}, ",3,4,5,", {}},
        {{9}, ",1,2,3,", {1, 2, 3}},
        {{}, ",,", {}},
        {{2}, ",7,x,", {}},
        {{}, ",300,", {}},
    };
    for (const Case& c : cases) {
        const std::string& puid = c.Puid;
        Head = CHead();
        ASSERT_EQ(Head.Save(), 0);
        for (int n : c.Applied) ASSERT_TRUE(AddAppliedUpdate(static_cast<uint8_t>(n)));
        WriteStatus(puid);
        EXPECT_EQ(FetchAll(), c.Fetched) << puid;
    }

    // A fresh store: the ring holds what it fetched, its position after it.
    Head = CHead();
    ASSERT_EQ(Head.Save(), 0);
    WriteStatus(",1,2,3,");
    (void)FetchAll();
    const auto head = ReadBytes(DataPath("Retail.pos"));
    // The applied ring follows the 16 published bytes: 1310 + 16 = 1326. Byte 51 is the slot the
    // next number goes into.
    EXPECT_EQ(head[1326], 1);
    EXPECT_EQ(head[1327], 2);
    EXPECT_EQ(head[1328], 3);
    EXPECT_EQ(head[51], 3);
}

TEST_F(UpdatesTest, NoStatusFileOrNoListGivesNothing) {
    // A value no call could hand out, to show that a failed call leaves the argument alone.
    uint8_t n = 99;
    EXPECT_FALSE(GetNextUpdate(n));
    WriteText(StatusFileLocal(), "version 1\r\n");
    EXPECT_FALSE(GetNextUpdate(n));
    WriteText(StatusFileLocal(), "version 1\r\nPUID ,4,");  // cut short: no line end
    EXPECT_FALSE(GetNextUpdate(n));
    EXPECT_EQ(n, 99);
}

TEST_F(UpdatesTest, AppliedRingComesRoundAndClearsItsFailures) {
    ASSERT_EQ(ChangeHead([](CHead& head) {
                  // Slot 15 is the last of the ring. A failure counts against the slot at the
                  // current position, 2 + 1 = 3; applying number 4 fills that slot, clears its
                  // count at byte 1342 + 15 and takes the position back to 0.
                  head.AppliedPosition = 15;
                  head.UpdateFailures[15] = 2;
              }),
              0);
    EXPECT_EQ(AddUpdateFailure(), 3);
    ASSERT_TRUE(AddAppliedUpdate(4));
    const auto head = ReadBytes(DataPath("Retail.pos"));
    EXPECT_EQ(head[1326 + 15], 4);
    EXPECT_EQ(head[1342 + 15], 0);
    EXPECT_EQ(head[51], 0);
}

TEST_F(UpdatesTest, AStatusFileThatCannotBeWrittenStopsTheSend) {
    ASSERT_TRUE(WriteCommandStatus());
    fs::remove_all(Root + "Remote");
    // A plain file under the folder's name keeps the status file from being written even if the
    // folder were to be created again.
    WriteText(Root + "Remote", "a file where the folder should be");
    EXPECT_FALSE(WriteCommandStatus());
}

TEST_F(UpdatesTest, ActivityRowsShowNewestOnTopWhileTheWindowIsOpen) {
    AddRemoteLog("", "14:15:00", "Dropped", "no window");
    CUiDriver driver;
    driver.Pump();  // rows other tests' workers posted
    CExchangeActivity* window = ShowExchangeActivity(nullptr);
    ASSERT_NE(window, nullptr);
    driver.Pump();
    CWindowProbe d(window);
    EXPECT_EQ(d.Caption(), "Exchange Activity");
    EXPECT_EQ(window->RowCount(), 0);
    // Line breaks are taken out of the texts without a space in their place, so the job reads
    // "ProductUpdate".
    AddRemoteLog("", "14:15:30", "Product\r\nUpdate", "Sent\n");
    // The worker's row is posted to the window and appears only when messages are pumped, so the
    // thread is joined first and the count is checked after the pump.
    std::thread worker([] { AddRemoteLog("", "14:15:31", "QReport", "Failed"); });
    worker.join();
    driver.Pump();
    ASSERT_EQ(window->RowCount(), 2);
    const CExchangeRow top = window->Row(0);
    EXPECT_EQ(top.Job, "QReport") << "the newest on top, the worker's row posted";
    const CExchangeRow sent = window->Row(1);
    EXPECT_EQ(sent.First, "");
    EXPECT_EQ(sent.Time, "14:15:30");
    EXPECT_EQ(sent.Job, "ProductUpdate");
    EXPECT_EQ(sent.Outcome, "Sent");

    // A bad status file says so in the list.
    WriteStatus(",7,x,");
    uint8_t n = 0;
    EXPECT_FALSE(GetNextUpdate(n));
    // No pump comes before this check: a row logged on the window's own thread is in the list at
    // once.
    ASSERT_EQ(window->RowCount(), 3);
    EXPECT_EQ(window->Row(0).Job, "Product Update");
    EXPECT_EQ(window->Row(0).Outcome, "Bad status file");

    EXPECT_EQ(ShowExchangeActivity(nullptr), window) << "one window, raised again";
    driver.Pump();
    EXPECT_TRUE(d.SavePng(Png("exchange_activity")));
    CloseExchangeActivity();
    driver.Pump();
    EXPECT_EQ(RemoteStatusWindow, nullptr);
}

}  // namespace
