// "Setup Credit Card Processing" and the local terminal test window "DIBS".
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/card_windows.h"
#include "store/head.h"
#include "store/localset.h"
#include "tender/card_setup.h"
#include "tender/dibs_dlg.h"
#include "tender/pccharge.h"
#include "tender/pccharge_setup.h"
#include "tender_fixture.h"

namespace fs = std::filesystem;

namespace {

// Works the card setup window and the DIBS window as a user would, then checks what they show,
// store and send. A test first queues its answers with Driver, for windows, message boxes and the
// folder browser, and then opens the window; the queued action runs while the window is modal and
// has to close it. Setup results are read from PPC.tlr and Retail.pos and from the globals
// PCChargeSettings and LocalSet, which TearDown resets. The DIBS tests meet a small server, or a
// held port, on the terminal's fixed port, under a lock that reaches across processes.
class CardWindowTest : public TenderWindowTest {
protected:
    void SetUp() override {
        TenderWindowTest::SetUp();
        SetMessageBoxHandler(nullptr);  // the driver answers them
        // Starting from an empty object and loading again keeps settings that an earlier test left
        // in the global out of this one.
        PCChargeSettings = CPCChargeSet();
        ASSERT_EQ(PCChargeSettings.Load(), 0);
        Folder = Root + "pcc/";
        fs::create_directories(Folder);
    }
    void TearDown() override {
        PCChargeSettings = CPCChargeSet();
        LocalSet.SetDefaults();
        TenderWindowTest::TearDown();
    }
    std::vector<uint8_t> Ppc() const { return ReadBytes(DataPath("PPC.tlr")); }
    static void ExpectFitsTheSmallestScreen(CWindowProbe& d) {
        EXPECT_LT(d.ClientSize().cx, 1024);
        EXPECT_LT(d.ClientSize().cy, 768);
    }
    // Runs the setup window, which the action ends.
    void RunSetup(CTestDriver::DialogAction action, int mode = kCardSetupPCCharge) {
        // The action has to be queued first: the call below returns only when the action has
        // closed the window.
        Driver.OnDialog(IDD_PCCHARGE_SETUP, std::move(action));
        RunCardProcessingSetup(nullptr, mode);
    }

    std::string Folder;
    CUiDriver Driver;
};

TEST_F(CardWindowTest, SetupShowsTheStoredSettings) {
    RunSetup([&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Setup Credit Card Processing");
        EXPECT_EQ(d.Text(IDC_PCS_USER), "User1");
        EXPECT_EQ(d.Text(IDC_PCS_FOLDER), " *** NOT SELECTED ***");
        EXPECT_EQ(d.Text(IDC_PCS_TIMEOUT), "90");
        EXPECT_EQ(d.Text(IDC_PCS_COPIES), "0");
        EXPECT_EQ(d.Text(IDC_PCS_GRATUITY), "0.00");
        EXPECT_EQ(d.Checked(IDC_PCS_RETAIL), 1);
        EXPECT_EQ(d.Checked(IDC_PCS_POS_PRINTS), 1);
        EXPECT_TRUE(d.IsVisible(IDC_PCS_PROCESSOR));
        ExpectFitsTheSmallestScreen(d);
        ExpectTidyWindow(d, IDD_PCCHARGE_SETUP, "setup", {2700});
        d.SavePng(Png("card_setup.png"));
        d.Click(IDCANCEL);
    });
    // The same window serves the terminal: the two entry boxes are hidden and their labels carry
    // the terminal's texts instead.
    RunSetup([&](CWindowProbe& d) {
        EXPECT_FALSE(d.IsVisible(IDC_PCS_PROCESSOR));
        EXPECT_FALSE(d.IsVisible(IDC_PCS_MERCHANT));
        EXPECT_EQ(d.Text(IDC_PCS_PROCESSOR_LABEL), "Hypercom");
        EXPECT_EQ(d.Text(IDC_PCS_MERCHANT_LABEL), "--- Setup ---");
        d.SavePng(Png("card_setup_terminal.png"));
        d.Click(IDCANCEL);
    }, kCardSetupHypercom);
}

TEST_F(CardWindowTest, SetupOkStoresTheBoxesInTheirRecords) {
    const std::vector<uint8_t> before = Ppc();
    Driver.OnFolderBrowser([&](const std::string& title) {
        EXPECT_EQ(title, "Select payment processor folder");
        return Folder;
    });
    RunSetup([&](CWindowProbe& d) {
        d.SetText(IDC_PCS_PROCESSOR, "abcdef");
        d.SetText(IDC_PCS_MERCHANT, "998877");
        d.SetText(IDC_PCS_TIMEOUT, "45 s");
        d.SetText(IDC_PCS_GRATUITY, "15");
        d.Check(IDC_PCS_PROCESSOR_PRINTS);
        d.Check(IDC_PCS_PROCESS_CARDS);
        d.Check(IDC_PCS_PAUSE_PRINT);
        d.Click(IDC_PCS_LOCATION);
        EXPECT_EQ(d.Text(IDC_PCS_FOLDER), Folder);
        d.Click(IDOK);
    });
    const std::vector<uint8_t> ppc = Ppc();
    ASSERT_EQ(ppc.size(), 76u);
    // "abcdef" is stored in capitals and cut to five characters, which leaves the sixth byte for
    // the closing zero.
    EXPECT_EQ(std::vector<uint8_t>(ppc.begin() + 12, ppc.begin() + 18),
              (std::vector<uint8_t>{0x41, 0x42, 0x43, 0x44, 0x45, 0x00}));
    // "45 s" is read as 45, or 0x2D, and stored low byte first.
    EXPECT_EQ(ppc[2], 0x2D);
    EXPECT_EQ(ppc[3], 0x00);
    // 15 as a float is 0x41700000, stored low byte first.
    EXPECT_EQ(std::vector<uint8_t>(ppc.begin() + 8, ppc.begin() + 12), (std::vector<uint8_t>{0x00, 0x00, 0x70, 0x41}));
    // Only bit 0 of the first byte may change; the other flags in it have to survive the save.
    EXPECT_EQ(ppc[0], before[0] | 1);
    EXPECT_EQ(PCChargeSettings.TimeoutSeconds, 45);
    // One OK writes to three places: PPC.tlr, the store record read here, and the card folder in
    // LocalSet.
    const std::vector<uint8_t> store = ReadBytes(DataPath("Retail.pos"));
    EXPECT_EQ(store.at(11), 0x81);
    EXPECT_EQ(store.at(6), 0xA7);
    EXPECT_EQ(FieldText(LocalSet.CardFolder), Folder);
}

TEST_F(CardWindowTest, SetupRefusalsKeepTheWindowAndLeaveTheSettingsAsTheyWere) {
    struct Case {
        const char* name;
        int box;
        const char* text;
        const char* message;
    };
    // Each row fills one box and leaves the processor and merchant boxes otherwise empty. The last
    // three rows still get their own message, so the copies, the time-out and the user ID are
    // tested before the missing IDs are. 256 is one more than a byte holds, and 40000 is past a
    // signed 16-bit number.
    const Case cases[] = {
        {"no processor", IDC_PCS_MERCHANT, "998877", kNoProcessorId},
        {"no merchant", IDC_PCS_PROCESSOR, "abc", kNoMerchantNumber},
        {"copies", IDC_PCS_COPIES, "256", "Print Authorize Copies must be"},
        {"time-out", IDC_PCS_TIMEOUT, "40000", "Time Out Seconds must be"},
        {"user ID", IDC_PCS_USER, "..", "The User ID names the exchange files"},
    };
    const std::vector<uint8_t> before = Ppc();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driver.ExpectMessageBox(c.message, IDOK);
        RunSetup([&](CWindowProbe& d) {
            d.Check(IDC_PCS_PROCESS_CARDS);
            d.SetText(c.box, c.text);
            // The other rows get a valid new time-out of 30, so that finding 90 afterwards proves
            // a refused OK stored nothing, not even the boxes that were right.
            d.SetText(IDC_PCS_TIMEOUT, c.box == IDC_PCS_TIMEOUT ? c.text : "30");
            d.Click(IDOK);
            EXPECT_TRUE(d.IsVisible(IDOK));  // still open
            d.Click(IDCANCEL);
        });
        EXPECT_EQ(Ppc(), before);
        EXPECT_EQ(PCChargeSettings.TimeoutSeconds, 90);
        EXPECT_EQ(FieldText(PCChargeSettings.ProcessorId), "");
    }
    // The terminal has no processor ID to ask for.
    RunSetup([&](CWindowProbe& d) {
        d.Check(IDC_PCS_PROCESS_CARDS);
        d.Click(IDOK);
    }, kCardSetupHypercom);
    EXPECT_EQ(ReadBytes(DataPath("Retail.pos")).at(11) & 1, 1);
}

TEST_F(CardWindowTest, SetupReportsASettingsFileItCannotWrite) {
    // A folder where the file should be: no register, not even root's, writes the record there.
    fs::remove(DataPath("PPC.tlr"));
    fs::create_directory(DataPath("PPC.tlr"));
    Driver.ExpectMessageBox("The card processing settings could not be saved", IDOK);
    RunSetup([&](CWindowProbe& d) {
        d.SetText(IDC_PCS_TIMEOUT, "30");
        d.Click(IDOK);
        // The failed save leaves the window open, so the action still has to close it.
        d.Click(IDCANCEL);
    });
    // The typed 30 must not stay in memory when it did not reach the file, or the register would
    // run on settings that are gone after a restart.
    EXPECT_EQ(PCChargeSettings.TimeoutSeconds, 90);
}

// The queued answers are used up in order. The first test meets the unset folder, the first browse
// picks Folder, the second test succeeds there, and the second browse is the cancelled one that
// brings the error box.
TEST_F(CardWindowTest, SetupTestTriesTheFolderTheBoxShows) {
    Driver.OnFolderBrowser([&](const std::string&) { return Folder; });
    Driver.OnFolderBrowser([&](const std::string&) { return std::string(); });
    Driver.ExpectMessageBox("bad Path", IDOK);           // the unset folder
    Driver.ExpectMessageBox(kAccessSuccess, IDOK);
    Driver.ExpectMessageBox("Error:Cannot obtain the selected folder.", IDOK);
    RunSetup([&](CWindowProbe& d) {
        d.Click(IDC_PCS_TEST);
        d.Click(IDC_PCS_LOCATION);
        d.Click(IDC_PCS_TEST);
        d.Click(IDC_PCS_LOCATION);  // cancelled: the box keeps its folder
        EXPECT_EQ(d.Text(IDC_PCS_FOLDER), Folder);
        d.Click(IDCANCEL);
    });
    // The test proves access by writing Test.tlr and leaves that file in the folder. The unset
    // folder must not make it land in the working directory instead.
    EXPECT_TRUE(fs::exists(Folder + "Test.tlr"));
    EXPECT_FALSE(fs::exists("Test.tlr"));
    EXPECT_EQ(FieldText(LocalSet.CardFolder), " *** NOT SELECTED ***");  // Cancel saved nothing
}

TEST_F(CardWindowTest, SetupTestOnAReadOnlyFolderIsDenied) {
    if (geteuid() == 0) GTEST_SKIP() << "a read-only folder stops no root";
    // Reading and entering stay allowed and writing does not, so it is the creation of the test
    // file that fails.
    fs::permissions(Folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(TestCardFolder(Folder), "access Denied");
    EXPECT_FALSE(fs::exists(Folder + "Test.tlr"));
}

// Reading stops at the first character that cannot belong to the number, and text without a
// leading number gives 0. The decimal reader takes a comma as well as a point, so "2,25" is 2.25.
TEST(CardSetupNumbers, LeadingNumbersAreReadAsTyped) {
    const std::pair<const char*, long long> whole[] = {{"45 s", 45}, {"abc", 0}, {"", 0}, {" 7", 7}, {"-3", -3}};
    for (const auto& [text, n] : whole) EXPECT_EQ(LeadingWholeNumber(text), n) << text;
    const std::pair<const char*, double> decimal[] = {{"15", 15}, {"2.5%", 2.5}, {"2,25", 2.25}, {"x", 0}};
    for (const auto& [text, n] : decimal) EXPECT_DOUBLE_EQ(LeadingDecimal(text), n) << text;
}

// ---- "DIBS" against a loopback HTTP/1.0 service ----

// The terminal's port is fixed, and CTest runs this program in several processes at once: each
// test that uses the port holds this lock, so one test's server never answers another's request.
class CDibsPortLock {
public:
    // Closing the descriptor on exec keeps a child process from inheriting the lock and holding it
    // after the test. If the file cannot be opened, the test goes on without a lock.
    CDibsPortLock() : File(open("/tmp/tillora-test-dibs-port.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666)) {
        // This waits until the test that holds the lock lets go. The lock belongs to the open
        // file, so closing it in the destructor releases it, and so does the end of the process.
        if (File >= 0) flock(File, LOCK_EX);
    }
    ~CDibsPortLock() {
        if (File >= 0) close(File);
    }
    // A copy would close the same descriptor a second time and could drop the lock while the test
    // still needs it.
    CDibsPortLock(const CDibsPortLock&) = delete;
    CDibsPortLock& operator=(const CDibsPortLock&) = delete;

private:
    int File;
};

// A server for exactly one request, on a thread of its own because the window's request blocks the
// thread of the test. Once Listen has returned true a client has to connect: the destructor joins
// the worker, which sits in accept until then.
class CTerminalStub {
public:
    // False when the port is taken.
    bool Listen() {
        Socket = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        // Without this, connections of an earlier test that still linger on the port could make
        // bind fail, and the test would be skipped.
        setsockopt(Socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(kDibsPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(Socket, 1) != 0) return false;
        // The thread starts only after listen has succeeded, so after a false return there is
        // nothing to join. A client that connects before accept runs waits in the queue.
        Worker = std::thread([this] { Serve(); });
        return true;
    }
    ~CTerminalStub() {
        if (Worker.joinable()) Worker.join();
        if (Socket >= 0) close(Socket);
    }
    std::string Received;

private:
    void Serve() {
        const int peer = accept(Socket, nullptr, nullptr);
        if (peer < 0) return;
        char buffer[4096];
        // One recv may bring just a part of the request, so the pieces are collected until the
        // blank line that ends the headers.
        while (Received.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(peer, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            Received.append(buffer, static_cast<size_t>(got));
        }
        const std::string reply = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nAccepted 100 DKK";
        (void)send(peer, reply.data(), reply.size(), 0);
        // The reply states no length, so closing the connection is what tells the client that the
        // text is complete.
        close(peer);
    }
    int Socket = -1;
    std::thread Worker;
};

// Holds the terminal's port without listening on it: a request to it is refused, and no other
// test takes the port meanwhile.
class CPortHold {
public:
    CPortHold() : Socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(kDibsPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int on = 1;  // a closed test server's connections may linger on the port
        setsockopt(Socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // When another program has the port, Held stays false and the test skips, since that
        // program might answer the request.
        Held = bind(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~CPortHold() { close(Socket); }
    int Socket;
    bool Held = false;
};

TEST_F(CardWindowTest, DibsChargeSendsOneFormPostAndShowsTheReply) {
    // The lock is declared before the server and so is destroyed after it: the port is closed
    // again before another process may go on.
    CDibsPortLock lock;
    CTerminalStub terminal;
    if (!terminal.Listen()) GTEST_SKIP() << "port 25000 is taken";
    Driver.OnDialog(IDD_DIBS, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "DIBS");
        EXPECT_EQ(d.Text(IDC_DIBS_AMOUNT), "100");
        EXPECT_EQ(d.Text(IDC_DIBS_CURRENCY), "DKK");
        EXPECT_EQ(d.Text(IDC_DIBS_ORDER), "1");
        EXPECT_EQ(d.Text(IDC_DIBS_HEADER), "Header Reply");
        EXPECT_EQ(d.Text(IDC_DIBS_MESSAGE), "Message");
        ExpectFitsTheSmallestScreen(d);
        ExpectTidyWindow(d, IDD_DIBS, "DIBS");
        d.SavePng(Png("dibs.png"));
        // The click returns when the exchange is over, so the reply can be checked on the next
        // line.
        d.Click(IDC_DIBS_CHARGE);
        EXPECT_NE(d.Text(IDC_DIBS_HEADER).find("HTTP/1.0 200 OK"), std::string::npos);
        EXPECT_EQ(d.Text(IDC_DIBS_MESSAGE), "Accepted 100 DKK");
        EXPECT_NE(d.Text(IDC_DIBS_ADDRESS).find("/purchase?amount=100&currency=DKK&orderid=1"), std::string::npos);
        EXPECT_EQ(d.Text(IDC_DIBS_ORDER), "2");
        d.SavePng(Png("dibs_reply.png"));
        d.Click(IDCANCEL);
    });
    CDIBSDlg window;
    window.DoModal();
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // request begins with the line.
    EXPECT_EQ(terminal.Received.rfind("POST /purchase?amount=100&currency=DKK&orderid=1 HTTP/1.0\r\n", 0), 0u)
        << terminal.Received;
    EXPECT_NE(terminal.Received.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // The values travel in the address although the method is POST, so the body is empty and its
    // stated length is 0.
    EXPECT_NE(terminal.Received.find("Content-Length: 0\r\n"), std::string::npos);
    EXPECT_EQ(terminal.Received.substr(terminal.Received.find("\r\n\r\n") + 4), "");
}

TEST_F(CardWindowTest, DibsWithoutTheServiceSaysRetrieveFailedAndCountsOn) {
    CDibsPortLock lock;
    CPortHold port;
    if (!port.Held) GTEST_SKIP() << "port 25000 is taken";
    Driver.ExpectMessageBox("Retrieve Failed", IDOK);
    Driver.OnDialog(IDD_DIBS, [&](CWindowProbe& d) {
        d.Click(IDC_DIBS_CHARGE);
        EXPECT_EQ(d.Text(IDC_DIBS_HEADER), "");
        EXPECT_EQ(d.Text(IDC_DIBS_MESSAGE), "");
        // The order number counts on after a failed request too, and the two reply boxes lose the
        // texts they opened with.
        EXPECT_EQ(d.Text(IDC_DIBS_ORDER), "2");
        d.Click(IDCANCEL);
    });
    CDIBSDlg window;
    window.DoModal();
}

// Reserved characters are encoded so that a typed value cannot break up the address: unencoded,
// "1&x=2" would add a parameter named x. An order number without digits counts as 0, so the next
// is 1, and 32767 goes on to 32768 without wrapping.
TEST(DibsRequest, ValuesAreEncodedAndOrderNumbersCountOn) {
    EXPECT_EQ(DibsAddress("12,50", "EUR", "7"), "http://127.0.0.1:25000/purchase?amount=12%2C50&currency=EUR&orderid=7");
    EXPECT_EQ(DibsAddress("1&x=2", "DKK", "1 2"), "http://127.0.0.1:25000/purchase?amount=1%26x%3D2&currency=DKK&orderid=1%202");
    const std::pair<const char*, const char*> orders[] = {{"1", "2"}, {"32767", "32768"}, {"abc", "1"}, {"", "1"}};
    for (const auto& [order, next] : orders) EXPECT_EQ(NextDibsOrder(order), next) << order;
}

}  // namespace
