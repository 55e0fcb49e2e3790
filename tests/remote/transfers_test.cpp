/*
 * Runs the exchange jobs against an FTP server on this machine: sales and inventory downloads, the
 * store register, and product updates from sending to applying. Results are read from the fetched
 * files, from Head, from the rows or message boxes shown, and from the server's command log, which
 * tells what was asked for and what was not. One register plays both the main and the remote
 * store, so the send test clears the published fields of Head between the two roles. Failures come
 * from missing files, a wrong password or servers started with a fault option.
 */
#include "remote/transfers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ftp.h"
#include "remote/activity.h"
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
    // Store 7 has a name but no file on the server. Its earlier report must survive the failed
    // download, neither emptied nor removed.
    WriteText(RemoteFile("QReport7.txt"), "earlier\r\n");
    // True reports a failed connection, as at the end of this test; a missing file still gives
    // false. The word ALL is matched in either case, and stores 0 and 255 are the two ends of the
    // range.
    EXPECT_FALSE(GetTodaysSales("aLl"));
    EXPECT_EQ(ReadText(RemoteFile("QReport0.txt")), "count 0\r\n");
    EXPECT_EQ(ReadText(RemoteFile("QReport255.txt")), "count 255\r\n") << "past the missing 7";
    EXPECT_EQ(ReadText(RemoteFile("QReport7.txt")), "earlier\r\n");
    const std::string commands = Server->Commands();
    const size_t at0 = commands.find(" /public_html/QReport0.txt\n"),
                 at7 = commands.find(" /public_html/QReport7.txt\n"),
                 at255 = commands.find(" /public_html/QReport255.txt\n");
    EXPECT_TRUE(at0 < at7 && at7 < at255) << commands;

    // Now 7 is on the server and 3 is not, so a missing DReport7.txt can only mean that the list
    // ended at 3.
    WriteText(OnServer("DReport7.txt"), "start 12/24/26\r\n");
    EXPECT_FALSE(GetDetailedSales(",3,7,"));
    EXPECT_FALSE(fs::exists(RemoteFile("DReport7.txt"))) << "the list stops at the missing 3";
    EXPECT_EQ(Server->Commands().find("DReport7.txt"), std::string::npos);
    EXPECT_FALSE(GetDetailedSales(",300,7,")) << "300 is store 44, also missing";
    EXPECT_FALSE(GetInventoryData(""));
    // An empty entry does not end the list: store 7 behind it is still fetched.
    EXPECT_FALSE(GetDetailedSales(",,7,"));
    EXPECT_TRUE(fs::exists(RemoteFile("DReport7.txt")));

    UseAccount("wrong");
    EXPECT_TRUE(GetInventoryData("ALL")) << "a failed connection";
}

TEST_F(TransfersTest, NewStoresComeFromTheStoreRegister) {
    MessageBoxRecorder boxes;
    SetFieldText(Head.StoreNames[3], "Here");
    ASSERT_EQ(Head.Save(), 0);
    // The server has no Register.txt yet. That must leave the names alone, so the old ones may be
    // emptied only once a register has been fetched.
    LookForNewStores();
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Failed to load store information"});
    EXPECT_EQ(FieldText(Head.StoreNames[3]), "Here") << "unchanged";

    // Numbers and names pair up by position: 2 is North and 5 is South. The name "Here" at 3 is
    // not listed and has to go.
    WriteText(OnServer("Register.txt"), "numbers ,2,5,\r\nnames ,North,South,\r\n");
    boxes.Texts.clear();
    LookForNewStores();
    EXPECT_TRUE(boxes.Texts.empty());
    ASSERT_EQ(Head.Load(), 0);  // as stored
    for (int n = 0; n < 256; ++n) {
        const std::string expected = n == 2 ? "North" : n == 5 ? "South" : "";
        EXPECT_EQ(FieldText(Head.StoreNames[n]), expected) << n;
    }

    // Only 9 and 12 are taken over. 300 is out of range, x is no number, and the name for 4 holds
    // a control character. The name for 12 is cut to 23 characters, which leaves room for the
    // closing zero in its 24 bytes.
    WriteText(OnServer("Register.txt"),
              "numbers ,9,300,x,4,12,\r\nnames ,Nine,Too big,Not a number,Bad\x01name,A name of thirty characters..,\r\n");
    LookForNewStores();
    EXPECT_EQ(boxes.Texts.size(), 1u) << "the skipped entries are told once";
    EXPECT_EQ(FieldText(Head.StoreNames[9]), "Nine");
    // 300 - 256 = 44: unlike in a store list, a number that is too big is skipped here and not
    // reduced to a byte.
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
    // The status file has to exist before the send, which uploads it together with the update. It
    // lists number 1 as the next one; the send then moves the update number on to 2.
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
    // Set by hand to show that the run clears it when it ends.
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
    // The status file on the server still lists 1, so it is the applied number kept in Head that
    // prevents a second fetch. The log keeps growing, hence the search from just behind the first
    // RETR.
    EXPECT_EQ(CheckProductUpdates(nullptr), 0u);
    EXPECT_EQ(Server->Commands().find("RETR /public_html/tlrProductUpdate1.txt", fetched + 1), std::string::npos)
        << "applied once";
}

TEST_F(TransfersTest, AFailedUploadKeepsTheNumberAndAMissingUpdateIsGivenUpAfterThree) {
    // Without the local file the upload of the update fails. The status file must then stay at
    // home, or remote stores would look for a number that is not there.
    fs::remove(UpdateFileLocal(1));
    ASSERT_TRUE(WriteCommandStatus());
    EXPECT_FALSE(SendProductUpdate(nullptr));
    EXPECT_FALSE(fs::exists(OnServer("tlrCommandStatus.txt"))) << "never announces a file not there";
    EXPECT_EQ(GetUpdateNumber(), 1);

    // Number 4 is announced but its file is missing. One call tries it three times, then records
    // it as applied and sets the failure count back to 0, so that it cannot hold up later numbers
    // for ever.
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

namespace {

// An update whose download fails for a cause that passes (a line dropped halfway, a server that
// does not answer, a busy one) is not given up: it counts nothing, the numbers after it wait,
// and the next run applies each of them once.
TEST_F(TransfersTest, AnUpdateThatFailedForAPassingCauseIsTriedAgainAtTheNextRun) {
    // Two seconds in place of the fixture's ten keep the silent case short.
    SetFtpTimeouts(5, 2);  // the server that never answers
    std::string update = "version 1\r\nstores ALL\r\n";
    // The many products make the file long enough to be broken off partway. B0 at its start and
    // B299 at its end later tell a part of the file from the whole.
    for (int n = 0; n < 300; ++n) update += "PS B" + std::to_string(n) + "\r\nD Bowl\r\nC 3.000000\r\nPE 0\r\n";
    const std::string status = "version 1\r\nPUID ,1,2,\r\n";
    // The certificate file and the account port must change together, since both belong to the one
    // server the next run has to reach.
    auto serve = [&](CFtpTestServer& server) {
        SetFtpCaFile(server.CaFile());
        UseAccount("secret", server.Port());
        fs::create_directories(server.Home() + "public_html");
        WriteText(server.Home() + "public_html/tlrCommandStatus.txt", status);
        WriteText(server.Home() + "public_html/tlrProductUpdate1.txt", update);
        WriteText(server.Home() + "public_html/tlrProductUpdate2.txt", "version 1\r\nstores ALL\r\nPS A1\r\nD Mug\r\nPE 0\r\n");
    };
    struct Case {
        const char* name;
        CFtpTestServer::Options options;
    } const cases[] = {
        {"dropped", {.Tls = true, .DropDownload = "tlrProductUpdate1.txt"}},
        {"silent", {.Tls = true, .StallDownload = "tlrProductUpdate1.txt"}},
        {"busy", {.Tls = true, .RefuseDownload = "tlrProductUpdate1.txt"}},
    };
    for (const Case& c : cases) {
        // A remote store that has applied nothing and once failed to find number 1.
        ASSERT_EQ(ChangeHead([](CHead& head) {
                      head = CHead();
                      head.StoreNumber = 3;
                      SetFieldText(head.RemoteBaseDirectory, "/public_html/");
                      head.ProductCapacity = 400;
                      // Starting from 1 shows both mistakes: a run that counted the passing
                      // failure would leave 2, and one that cleared the count would leave 0.
                      head.UpdateFailures[0] = 1;
                  }),
                  0);
        // Products applied in the previous case would make the checks on B0 and B299 meaningless,
        // so the files go before LoadProducts runs.
        for (const char* file : {"Prod.tlr", "ProdIdx.tlr"}) fs::remove(DataPath(file));
        ASSERT_EQ(LoadProducts(), "");
        CFtpTestServer bad(Root + c.name, "secret", c.options);
        ASSERT_NE(bad.Port(), 0u);
        serve(bad);
        ASSERT_NE(ShowExchangeActivity(nullptr), nullptr);
        EXPECT_EQ(CheckProductUpdates(nullptr), 0u) << c.name;
        ASSERT_EQ(RemoteStatusWindow->RowCount(), 1) << c.name;
        EXPECT_EQ(RemoteStatusWindow->Row(0).Outcome, "Failed to download #1") << c.name;
        CloseExchangeActivity();
        // Loaded again so that the checks see what the run stored, not just what it held in
        // memory.
        ASSERT_EQ(Head.Load(), 0);
        EXPECT_EQ(Head.AppliedPosition, 0) << c.name;
        EXPECT_EQ(Head.AppliedUpdates[0], 0) << c.name << ": not given up";
        EXPECT_EQ(Head.UpdateFailures[0], 1) << c.name << ": the stored count as it was";
        EXPECT_EQ(bad.Commands().find("tlrProductUpdate2.txt"), std::string::npos) << c.name << ": 2 waits behind 1";
        CProduct p;
        EXPECT_LT(p.ReadByItemNumber("B0"), 0) << c.name << ": nothing of half a file";

        // Same store, new server: only the account and certificate change, so this run goes on
        // from what the failed one left in Head.
        CFtpTestServer good(Root + c.name + std::string("-later"), "secret", {.Tls = true});
        serve(good);
        EXPECT_EQ(CheckProductUpdates(nullptr), 0u);
        // The second run must find nothing to do; a repeated fetch would show as a second RETR in
        // the log below.
        EXPECT_EQ(CheckProductUpdates(nullptr), 0u);
        ASSERT_EQ(Head.Load(), 0);
        EXPECT_EQ(Head.AppliedUpdates[0], 1) << c.name;
        EXPECT_EQ(Head.AppliedUpdates[1], 2) << c.name;
        EXPECT_EQ(Head.AppliedPosition, 2) << c.name;
        EXPECT_GE(p.ReadByItemNumber("B299"), 0) << c.name;
        EXPECT_GE(p.ReadByItemNumber("A1"), 0) << c.name;
        const std::string commands = good.Commands();
        for (const char* file : {"RETR /public_html/tlrProductUpdate1.txt", "RETR /public_html/tlrProductUpdate2.txt"}) {
            const size_t first = commands.find(file);
            EXPECT_NE(first, std::string::npos) << c.name << commands;
            EXPECT_EQ(commands.find(file, first + 1), std::string::npos) << c.name << ": applied once";
        }
    }
}

}  // namespace

namespace {

// A server that offers TLS and then refuses it gets no password from any job; the row and the
// message say why.
TEST_F(TransfersTest, AServerThatOffersTlsAndRefusesItIsToldInTheRowAndTheMessage) {
    const std::string why = "The server offers TLS and then refuses it; nothing was sent.";
    CFtpTestServer refusing(Root + "refusing", "secret", {.TlsRefused = true});
    ASSERT_NE(refusing.Port(), 0u);
    UseAccount("secret", refusing.Port());
    ASSERT_NE(ShowExchangeActivity(nullptr), nullptr);
    // A connection that cannot be made returns 1, whereas the failed downloads in the tests above
    // returned 0.
    EXPECT_EQ(CheckProductUpdates(nullptr), 1u);
    ASSERT_EQ(RemoteStatusWindow->RowCount(), 1);
    EXPECT_EQ(RemoteStatusWindow->Row(0).Job, "Product Update");
    EXPECT_EQ(RemoteStatusWindow->Row(0).Outcome, why);
    CloseExchangeActivity();
    MessageBoxRecorder boxes;
    EXPECT_FALSE(SendProductUpdate(nullptr));
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{why});
    // USER opens an FTP login and comes before the password. The log covers both jobs, so its
    // absence shows that neither got that far.
    EXPECT_EQ(refusing.Commands().find("USER"), std::string::npos) << refusing.Commands();
}

}  // namespace
