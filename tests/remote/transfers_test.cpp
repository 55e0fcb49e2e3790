#include "remote/transfers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ftp.h"
#include "remote/jobs.h"
#include "remote/paths.h"
#include "remote/product_send.h"
#include "remote/updates.h"
#include "store/products.h"
#include "support/ftp_support.h"
#include "transfers_fixture.h"
#include "web/webgen.h"

namespace fs = std::filesystem;

namespace {

TEST_F(TransfersTest, StoreDownloadsTakeAllNamedStoresOrAListUpToItsFirstFailure) {
    for (int n : {0, 255}) WriteText(OnServer(TodaySalesFile(n)), "count " + std::to_string(n) + "\r\n");
    for (int n : {0, 7, 255}) SetFieldText(Head.StoreNames[n], "Store " + std::to_string(n));
    WriteText(RemoteFile("QReport7.txt"), "earlier\r\n");
    EXPECT_FALSE(GetTodaysSales("aLl"));
    EXPECT_EQ(ReadText(RemoteFile("QReport0.txt")), "count 0\r\n");
    EXPECT_EQ(ReadText(RemoteFile("QReport255.txt")), "count 255\r\n") << "past the missing 7";
    EXPECT_EQ(ReadText(RemoteFile("QReport7.txt")), "earlier\r\n");
    const std::string commands = Server->Commands();
    const size_t at0 = commands.find(" /public_html/QReport0.txt\n"),
                 at7 = commands.find(" /public_html/QReport7.txt\n"),
                 at255 = commands.find(" /public_html/QReport255.txt\n");
    EXPECT_TRUE(at0 < at7 && at7 < at255) << commands;

    WriteText(OnServer("DReport7.txt"), "start 12/24/26\r\n");
    EXPECT_FALSE(GetDetailedSales(",3,7,"));
    EXPECT_FALSE(fs::exists(RemoteFile("DReport7.txt"))) << "the list stops at the missing 3";
    EXPECT_EQ(Server->Commands().find("DReport7.txt"), std::string::npos);
    EXPECT_FALSE(GetDetailedSales(",300,7,")) << "300 is store 44, also missing";
    EXPECT_FALSE(GetInventoryData(""));
    EXPECT_FALSE(GetDetailedSales(",,7,"));
    EXPECT_TRUE(fs::exists(RemoteFile("DReport7.txt")));

    UseAccount("wrong");
    EXPECT_TRUE(GetInventoryData("ALL")) << "a failed connection";
}

TEST_F(TransfersTest, NewStoresComeFromTheStoreRegister) {
    MessageBoxRecorder boxes;
    SetFieldText(Head.StoreNames[3], "Here");
    ASSERT_EQ(Head.Save(), 0);
    LookForNewStores();
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Failed to load store information"});
    EXPECT_EQ(FieldText(Head.StoreNames[3]), "Here") << "unchanged";

    WriteText(OnServer("Register.txt"), "numbers ,2,5,\r\nnames ,North,South,\r\n");
    boxes.Texts.clear();
    LookForNewStores();
    EXPECT_TRUE(boxes.Texts.empty());
    ASSERT_EQ(Head.Load(), 0);  // as stored
    for (int n = 0; n < 256; ++n) {
        const std::string expected = n == 2 ? "North" : n == 5 ? "South" : "";
        EXPECT_EQ(FieldText(Head.StoreNames[n]), expected) << n;
    }

    WriteText(OnServer("Register.txt"),
              "numbers ,9,300,x,4,12,\r\nnames ,Nine,Too big,Not a number,Bad\x01name,A name of thirty characters..,\r\n");
    LookForNewStores();
    EXPECT_EQ(boxes.Texts.size(), 1u) << "the skipped entries are told once";
    EXPECT_EQ(FieldText(Head.StoreNames[9]), "Nine");
    EXPECT_EQ(FieldText(Head.StoreNames[44]), "");
    EXPECT_EQ(FieldText(Head.StoreNames[4]), "");
    EXPECT_EQ(FieldText(Head.StoreNames[12]), "A name of thirty charac");
    EXPECT_EQ(FieldText(Head.StoreNames[2]), "") << "emptied first";

    boxes.Texts.clear();
    UseAccount("wrong");
    LookForNewStores();
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Register connection failed"});
}

}  // namespace

namespace {

TEST_F(TransfersTest, ASentUpdateIsFetchedAndAppliedOnceByTheRemoteStore) {
    // The main store's side: the update file of the current number and the status file.
    WriteText(UpdateFileLocal(1), "version 1\r\nstores ALL\r\nPS A1\r\nD Mug\r\nC 2.000000\r\nPE 0\r\n");
    ASSERT_TRUE(WriteCommandStatus());
    EXPECT_TRUE(SendProductUpdate(nullptr));
    EXPECT_EQ(ReadText(OnServer("tlrProductUpdate1.txt")), ReadText(UpdateFileLocal(1)));
    EXPECT_EQ(ReadText(OnServer("tlrCommandStatus.txt")), "version 1\r\nPUID ,1,\r\n");
    EXPECT_EQ(GetUpdateNumber(), 2);
    EXPECT_EQ(Head.PublishedCount, 1);

    // The same register as a remote store that has applied nothing.
    ASSERT_EQ(ChangeHead([](CHead& head) {
                  head.PublishedCount = 0;
                  head.PublishedUpdates[0] = 0;
                  head.ProductCapacity = 100;
              }),
              0);
    ASSERT_EQ(LoadProducts(), "");
    ProductUpdateBusy = 1;
    EXPECT_EQ(CheckProductUpdates(nullptr), 0u);
    EXPECT_EQ(ProductUpdateBusy, 0);
    CProduct p;
    ASSERT_GE(p.ReadByItemNumber("A1"), 0);
    EXPECT_EQ(p.Cost, 2.0f);
    EXPECT_EQ(Head.AppliedUpdates[0], 1);
    EXPECT_EQ(Head.AppliedPosition, 1);
    const size_t fetched = Server->Commands().find("RETR /public_html/tlrProductUpdate1.txt");
    EXPECT_NE(fetched, std::string::npos);
    EXPECT_EQ(CheckProductUpdates(nullptr), 0u);
    EXPECT_EQ(Server->Commands().find("RETR /public_html/tlrProductUpdate1.txt", fetched + 1), std::string::npos)
        << "applied once";
}

TEST_F(TransfersTest, AFailedUploadKeepsTheNumberAndAMissingUpdateIsGivenUpAfterThree) {
    fs::remove(UpdateFileLocal(1));
    ASSERT_TRUE(WriteCommandStatus());
    EXPECT_FALSE(SendProductUpdate(nullptr));
    EXPECT_FALSE(fs::exists(OnServer("tlrCommandStatus.txt"))) << "never announces a file not there";
    EXPECT_EQ(GetUpdateNumber(), 1);

    WriteText(OnServer("tlrCommandStatus.txt"), "version 1\r\nPUID ,4,\r\n");
    EXPECT_EQ(CheckProductUpdates(nullptr), 0u);
    EXPECT_EQ(Head.AppliedUpdates[0], 4) << "given up";
    EXPECT_EQ(Head.UpdateFailures[0], 0);
    const std::string commands = Server->Commands();
    size_t tries = 0;
    for (size_t at = commands.find("tlrProductUpdate4.txt"); at != std::string::npos;
         at = commands.find("tlrProductUpdate4.txt", at + 1))
        ++tries;
    EXPECT_EQ(tries, 3u) << commands;
}

}  // namespace
