/*
 * Drives the window for the remote report settings and checks what it leaves in the stored files
 * and on a test FTP server. InWindow queues an action and opens the window; the action types,
 * clicks and closes it. The stored head is then read as raw bytes, so the checks do not depend on
 * the Head in memory. Tests that register a store call StartServer first and compare the register
 * file on the server. Two counters show whether closing the window set the timed jobs up again.
 */
#include "remote/settings_multi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/ftp.h"
#include "platform/locale.h"
#include "remote/paths.h"
#include "remote_fixture.h"
#include "resources/mail_config.h"
#include "resources/store_select.h"
#include "store/localset.h"
#include "store/secrets.h"
#include "support/ftp_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"
#include "web/webgen.h"

namespace fs = std::filesystem;

namespace {

// With TILLORA_SCREEN set, its value is added to the name, so pictures taken on different screens
// do not overwrite each other.
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return fs::absolute(screen ? name + "_" + screen + ".png" : name + ".png").string();
}

class SettingsMultiTest : public RemoteStoreTest {
protected:
    void SetUp() override {
        RemoteStoreTest::SetUp();
        SetUserLocale("en_US");
        // Drops the store number that the base fixture saved, so that the window opens on the
        // defaults of a new store.
        Head = CHead();
        ASSERT_EQ(Head.Save(), 0);
        fs::create_directories(Root + "Remote");
        // The report names are put together from single words: terms 59, 10 and 357 give "Solgt
        // Varer Detaljeret", and 25 with 358 gives "Salg Opsummering".
        const std::pair<int, const char*> words[] = {{350, "Daglig kasserapport"}, {354, "Lagerstatus"},
                                                     {59, "Solgt"}, {10, "Varer"}, {357, "Detaljeret"},
                                                     {358, "Opsummering"}, {25, "Salg"}};
        for (const auto& [term, word] : words) TermTable.SetTerm(term, word);
        // The real timers are replaced by counters, so a test can tell a window that was accepted
        // from one that was cancelled.
        SetScheduleRearm({.EmailReports = [this] { ++MailRearmed; }, .ExchangeJobs = [this] { ++JobsRearmed; }});
    }
    // A file named in refuseDownload exists on the server but cannot be fetched from it.
    void StartServer(const std::string& refuseDownload = "") {
        SetFtpTlsHostsFile(Root + "FtpTlsHosts.txt");
        SetFtpTimeouts(5, 10);
        Server = std::make_unique<CFtpTestServer>(
            Root + "server", "secret", CFtpTestServer::Options{.Tls = true, .RefuseDownload = refuseDownload});
        ASSERT_NE(Server->Port(), 0u);
        // The client has to accept the test server's own certificate. The file is known only once
        // the server exists, so this follows its start.
        SetFtpCaFile(Server->CaFile());
        fs::create_directories(Server->Home() + "public_html");
    }
    void TearDown() override {
        // The server's folder lies under the test's root, so the server stops before the base
        // fixture cleans up.
        Server.reset();
        RemoteStoreTest::TearDown();
    }
    std::vector<uint8_t> Stored() const { return ReadBytes(DataPath("Retail.pos")); }
    // Reads up to the first zero byte, so the offset must be the start of a text field in the
    // file.
    std::string StoredText(size_t offset) const {
        const std::vector<uint8_t> b = Stored();
        return std::string(reinterpret_cast<const char*>(b.data() + offset));
    }
    // Opens the window, lets act work in it, and gives how it ended.
    void InWindow(const std::function<void(CWindowProbe&)>& act) {
        Driver.OnDialog(IDD_SETTINGS_MULTI, act);
        CSettingsMultiDlg window;
        window.DoModal();
    }
    // An account for the test server, typed into the window.
    static void TypeAccount(CWindowProbe& d, unsigned port, const char* password) {
        d.SetText(IDC_SM_SERVER, "127.0.0.1");
        d.SetText(IDC_SM_USER, "shop");
        d.SetText(IDC_SM_PASSWORD, password);
        d.SetText(IDC_SM_PORT, std::to_string(port));
    }
    std::string OnServer() const { return Server->Home() + "public_html/Register.txt"; }

    CUiDriver Driver;
    std::unique_ptr<CFtpTestServer> Server;
    int MailRearmed = 0, JobsRearmed = 0;
};

TEST_F(SettingsMultiTest, ANewStoreOpensWithTheDefaults) {
    InWindow([](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Remote Report Settings");
        const std::pair<int, const char*> texts[] = {
            {IDC_SM_PORT, "21"}, {IDC_SM_STORE, "0"}, {IDC_SM_UPDATES_EVERY, "240"}, {IDC_SM_INVENTORY_EVERY, "150"},
            {IDC_SM_SALES_EVERY, "150"}, {IDC_SM_BASE, "/public_html/"}, {IDC_SM_FROM, "08:00"}, {IDC_SM_TO, "17:00"},
            {IDC_SM_REPORT1, "Daglig kasserapport"}, {IDC_SM_REPORT1 + 1, "Lagerstatus"},
            {IDC_SM_REPORT1 + 2, "Solgt Varer Detaljeret"}, {IDC_SM_REPORT1 + 3, "Solgt Varer Opsummering"},
            {IDC_SM_REPORT1 + 4, "Salg Opsummering"}, {IDC_SM_PASSWORD, ""}};
        for (const auto& [id, text] : texts) EXPECT_EQ(d.Text(id), text) << id;
        EXPECT_EQ(d.Checked(IDC_SM_PASSIVE), 1);
        EXPECT_FALSE(d.IsEnabled(IDC_SM_SEND_SETTINGS));
        EXPECT_FALSE(d.IsEnabled(IDC_SM_RESET_STORES));
        ExpectTidyWindow(d, IDD_SETTINGS_MULTI, "remote settings", {});
        EXPECT_TRUE(d.SavePng(Png("settings_multi")));

        // The presets over the window 08:00-17:00, then over 17:00-08:00.
        const std::pair<int, const char*> presets[] = {{2, "270"}, {3, "135"}, {0, "10080"}, {1, "1440"}};
        // The window of 08:00 to 17:00 is 540 minutes: entry 2 is half of it, 270, and entry 3 a
        // quarter, 135. Entries 0 and 1 are a week, 10080 minutes, and a day, 1440.
        for (const auto& [entry, minutes] : presets) {
            d.PickRow(IDC_SM_UPDATES_PRESET, entry);
            EXPECT_EQ(d.Text(IDC_SM_UPDATES_EVERY), minutes) << entry;
        }
        d.SetDate(IDC_SM_FROM, CDateTime::FromParts(2026, 12, 26, 17, 0, 0));
        d.SetDate(IDC_SM_TO, CDateTime::FromParts(2026, 12, 26, 8, 0, 0));
        // With the end before the start there is no length to divide, and both entries give the
        // least interval, 15.
        for (int entry : {2, 3}) {
            d.PickRow(IDC_SM_SALES_PRESET, entry);
            EXPECT_EQ(d.Text(IDC_SM_SALES_EVERY), "15") << entry;
        }
        d.Click(IDCANCEL);
    });
    // Cancelling leaves the timed jobs as they were.
    EXPECT_EQ(MailRearmed + JobsRearmed, 0);
}

TEST_F(SettingsMultiTest, OkStoresTheValuesOverOtherRegistersChanges) {
    InWindow([this](CWindowProbe& d) {
        // 5, 0 and a text without digits all end up as 15, the shortest interval stored.
        d.SetText(IDC_SM_UPDATES_EVERY, "5");
        d.SetText(IDC_SM_INVENTORY_EVERY, "0");
        d.SetText(IDC_SM_SALES_EVERY, "abc");
        // The times are entered the wrong way round and on another day. They are stored swapped,
        // 07:00 to 18:00, and on the day of the test clock, the 26th.
        d.SetDate(IDC_SM_FROM, CDateTime::FromParts(2026, 12, 20, 18, 0, 0));
        d.SetDate(IDC_SM_TO, CDateTime::FromParts(2026, 12, 20, 7, 0, 0));
        d.SetText(IDC_SM_STORE, "4");
        d.SetText(IDC_SM_NAME, "Harbour");
        d.Check(IDC_SM_REPORT1 + 1);
        d.Check(IDC_SM_ATTACH);
        // Another register names store 9 meanwhile.
        CHead other = Head;
        SetFieldText(other.StoreNames[9], "East");
        ASSERT_EQ(other.Save(), 0);
        d.Click(IDOK);
    });
    const std::vector<uint8_t> b = Stored();
    // Each interval is two bytes, low byte first. The shift binds tighter than the OR, so this
    // reads the 16-bit value.
    for (size_t offset : {1412u, 1414u, 1416u}) EXPECT_EQ(b[offset] | b[offset + 1] << 8, 15) << offset;
    EXPECT_EQ(b[52], 4);
    // 0x82 is 0x80 and 0x02 together, one bit for each of the two boxes ticked.
    EXPECT_EQ(b[54], 0x82);
    // Each store has 24 bytes for its name, starting at 2040: store 4 lies at 2136 and store 9 at
    // 2256.
    EXPECT_EQ(StoredText(2040 + 4 * 24), "Harbour");
    EXPECT_EQ(StoredText(2040 + 9 * 24), "East");
    EXPECT_EQ(StoredText(2040), "") << "store 0 keeps no name";
    CDateTime from, to;
    // Copying the bytes avoids reading a CDateTime at an address that may not be aligned for it.
    std::memcpy(&from, b.data() + 12504, 12);
    std::memcpy(&to, b.data() + 12516, 12);
    EXPECT_DOUBLE_EQ(from.Value, CDateTime::FromParts(2026, 12, 26, 7, 0, 0).Value);
    EXPECT_DOUBLE_EQ(to.Value, CDateTime::FromParts(2026, 12, 26, 18, 0, 0).Value);
    EXPECT_EQ(MailRearmed, 1);
    EXPECT_EQ(JobsRearmed, 1);
}

TEST_F(SettingsMultiTest, ValuesOutOfRangeAreRefusedBeforeAnythingIsStored) {
    // 300 cut to a byte is 44. Giving that store a name makes sure a wrapped number would meet a
    // store that looks valid.
    SetFieldText(Head.StoreNames[44], "Mill");
    ASSERT_EQ(Head.Save(), 0);
    const std::vector<uint8_t> before = Stored();
    struct Case {
        int id;
        const char* text;
        const char* message;
    } const cases[] = {
        {IDC_SM_STORE, "300", kStoreNumberRange}, {IDC_SM_STORE, "-1", kStoreNumberRange},
        {IDC_SM_PORT, "0", kPortRange},           {IDC_SM_PORT, "70000", kPortRange},
        {IDC_SM_PORT, "", kPortRange},            {IDC_SM_SALES_EVERY, "65536", kIntervalRange},
    };
    for (const Case& c : cases) {
        InWindow([&](CWindowProbe& d) {
            // The name and base directory are valid changes. They must not be stored either when
            // another box is refused.
            d.SetText(IDC_SM_NAME, "Harbour");
            d.SetText(IDC_SM_BASE, "/changed/");
            d.SetText(c.id, c.text);
            Driver.ExpectMessageBox(c.message, IDOK);
            d.Click(IDOK);
            EXPECT_TRUE(d.Exists(IDOK)) << c.text << ": the window stays open";
            d.Click(IDCANCEL);
        });
        // The whole file is compared, so a change to any field shows.
        EXPECT_EQ(Stored(), before) << c.text;
    }
    EXPECT_EQ(JobsRearmed + MailRearmed, 0);
}

TEST_F(SettingsMultiTest, AStoreWithoutANameKeepsTheWindowOpenWithTheRestSaved) {
    // With a report address set, OK also gives the warning about automatic emails, which is why
    // both tries below expect it.
    SetFieldText(Head.ReportEmailAddress, "boss@example.dk");
    ASSERT_EQ(Head.Save(), 0);
    InWindow([this](CWindowProbe& d) {
        d.SetText(IDC_SM_BASE, "/shop/");
        Driver.ExpectMessageBox("Before before automatic emails can be used", IDOK);
        Driver.ExpectMessageBox(kStoreNeedsName, IDOK);
        d.Click(IDOK);
        // Read while the window is still open: the missing name holds up the closing, not the
        // saving of the rest.
        EXPECT_EQ(StoredText(1912), "/shop/");
        d.SetText(IDC_SM_NAME, "North");
        Driver.ExpectMessageBox("Before before automatic emails can be used", IDOK);
        d.Click(IDOK);
    });
    EXPECT_EQ(JobsRearmed, 1) << "armed only by the OK that closed the window";
}

TEST_F(SettingsMultiTest, TheFtpPasswordIsSealedAndNeverShown) {
    InWindow([](CWindowProbe& d) {
        d.SetText(IDC_SM_PASSWORD, "s3cret");
        d.SetText(IDC_SM_NAME, "North");
        d.Click(IDOK);
    });
    const std::vector<uint8_t> wgd = ReadBytes(DataPath(kWebGenFileName));
    // Makes sure the read at 1684 stays inside the file.
    ASSERT_GE(wgd.size(), 1812u);
    // The settings file holds only a marker in place of the password. The secrets file has it, but
    // not as readable text.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(wgd.data() + 1684)), std::string(kSecretMarker));
    const std::string secrets = ReadText(DataPath("Secrets.tlr"));
    EXPECT_EQ(secrets.find("s3cret"), std::string::npos);
    CFtpLogin login;
    ASSERT_EQ(LoadFtpLogin(false, login), FtpLoginResult::Ok);
    EXPECT_EQ(login.Password, "s3cret");

    InWindow([](CWindowProbe& d) {
        // The box stays empty although a password is stored, so an empty box on OK has to mean
        // "unchanged".
        EXPECT_EQ(d.Text(IDC_SM_PASSWORD), "");
        d.SetText(IDC_SM_USER, "shop2");
        d.Click(IDOK);
    });
    ASSERT_EQ(LoadFtpLogin(false, login), FtpLoginResult::Ok);
    EXPECT_EQ(login.Password, "s3cret") << "an empty box keeps the password";
    EXPECT_EQ(login.User, "shop2");
}

TEST_F(SettingsMultiTest, RegisteringAddsThisStoreToTheServersRegister) {
    StartServer();
    // One row is one press of the register button. A message means the store is turned away and
    // the server's file must stay as it was.
    struct Case {
        const char* before;  // nullptr: no register on the server
        const char* number;
        const char* name;
        const char* after;
        const char* message;
    } const cases[] = {
        {nullptr, "7", "Harbour", "numbers ,7,\r\nnames ,Harbour,\r\n", nullptr},
        {"numbers ,15,25,\r\nnames ,A,B,\r\n", "5", "South", "numbers ,15,25,5,\r\nnames ,A,B,South,\r\n", nullptr},
        {"numbers ,2,5,\r\nnames ,A,B,\r\n", "5", "South", "numbers ,2,5,\r\nnames ,A,B,\r\n", kAlreadyRegistered},
        {"numbers ,1,22,333,4444,\r\nnames ,Aaaaaaaaaaaaaaaaaaaaaaa,B,C,D,\r\n", "0", "Mill, Pier",
         "numbers ,1,22,333,4444,0,\r\nnames ,Aaaaaaaaaaaaaaaaaaaaaaa,B,C,D,Mill  Pier,\r\n", nullptr},
    };
    // 5 is new to ",15,25," because numbers are compared between their commas, but it is already
    // in ",2,5,". The comma in "Mill, Pier" would split the name in two, so it becomes a blank,
    // which leaves two blanks in a row.
    for (const Case& c : cases) {
        fs::remove(OnServer());
        if (c.before) WriteText(OnServer(), c.before);
        InWindow([&](CWindowProbe& d) {
            TypeAccount(d, Server->Port(), "secret");
            d.SetText(IDC_SM_STORE, c.number);
            d.SetText(IDC_SM_NAME, c.name);
            if (c.message) Driver.ExpectMessageBox(c.message, IDOK);
            d.Click(IDC_SM_REGISTER);
            // Registering does not close the window, so each round cancels it.
            d.Click(IDCANCEL);
        });
        EXPECT_EQ(ReadText(OnServer()), c.after) << c.name;
        // The local copy is checked only after a success, when it has to equal the server's file.
        if (!c.message) {
            EXPECT_EQ(ReadText(RegisterFileLocal()), c.after) << c.name;
        }
    }
    // With a wrong password the log-in fails, which has a message of its own, apart from the one
    // for a register that cannot be read.
    InWindow([&](CWindowProbe& d) {
        TypeAccount(d, Server->Port(), "wrong");
        d.SetText(IDC_SM_NAME, "North");
        Driver.ExpectMessageBox(kRegisterConnectionFailed, IDOK);
        d.Click(IDC_SM_REGISTER);
        d.Click(IDCANCEL);
    });
}

// A register the server holds but cannot hand over just now is not replaced by this store alone.
TEST_F(SettingsMultiTest, ARegisterThatCannotBeReadIsLeftAsItIs) {
    StartServer("Register.txt");
    const std::string before = "numbers ,15,25,\r\nnames ,A,B,\r\n";
    WriteText(OnServer(), before);
    InWindow([&](CWindowProbe& d) {
        TypeAccount(d, Server->Port(), "secret");
        d.SetText(IDC_SM_STORE, "5");
        d.SetText(IDC_SM_NAME, "South");
        Driver.ExpectMessageBox(kRegisterFailed, IDOK);
        d.Click(IDC_SM_REGISTER);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(ReadText(OnServer()), before);
    // No upload was even started. A register that cannot be fetched must not be taken for one that
    // does not exist, or stores 15 and 25 would be lost.
    EXPECT_EQ(Server->Commands().find("STOR"), std::string::npos) << Server->Commands();
}

// The folder by which stores take turns, left by a store that stopped halfway, holds no one up
// for good.
TEST_F(SettingsMultiTest, ATurnLeftOnTheServerIsTakenAwayAfterAWhile) {
    StartServer();
    // The folder is there before anyone registers, and no running store will ever remove it.
    fs::create_directories(Server->Home() + "public_html/Register.turn");
    InWindow([&](CWindowProbe& d) {
        TypeAccount(d, Server->Port(), "secret");
        d.SetText(IDC_SM_STORE, "7");
        d.SetText(IDC_SM_NAME, "Harbour");
        d.Click(IDC_SM_REGISTER);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(ReadText(OnServer()), "numbers ,7,\r\nnames ,Harbour,\r\n");
    // The new store has waited, taken the turn over and removed the folder after its own
    // registration.
    EXPECT_FALSE(fs::exists(Server->Home() + "public_html/Register.turn"));
}

TEST(SettingsMultiValues, TheIntervalPresetsFollowTheTimeWindow) {
    const CDateTime eight = CDateTime::FromParts(2026, 12, 26, 8, 0, 0);
    const CDateTime five = CDateTime::FromParts(2026, 12, 26, 17, 0, 0);
    const CDateTime tenPast = CDateTime::FromParts(2026, 12, 26, 8, 10, 0);
    EXPECT_EQ(IntervalPreset(2, eight, five), 270);
    EXPECT_EQ(IntervalPreset(3, eight, five), 135);
    // A quarter of ten minutes is below the least interval, so the result is raised to 15.
    EXPECT_EQ(IntervalPreset(3, eight, tenPast), 15);
    EXPECT_EQ(IntervalPreset(2, five, eight), 15);
    // Leading blanks are skipped and reading stops at the first character that is no digit.
    EXPECT_EQ(LeadingInteger(" 12abc"), 12);
    EXPECT_EQ(LeadingInteger("abc"), 0);
    // Twenty nines do not fit in 64 bits. The result must stay above the range, so that the range
    // check refuses it and does not see a small wrapped number.
    EXPECT_GT(LeadingInteger("99999999999999999999"), 65535);
}

}  // namespace

namespace {

// Two stores registering at the same moment against one server folder, each from a process
// and a data folder of its own: both end in the register, once each.
TEST_F(SettingsMultiTest, TwoStoresRegisteringAtOnceBothEndInTheRegister) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    StartServer();
    const unsigned port = Server->Port();
    // Gives back the work of one store, to be run in a process of its own. What it does to
    // LocalSet and Head stays in that process. It returns 0 when registered, 1 when registering
    // failed, 2 when the head and 3 when the account could not be saved.
    auto store = [&](uint8_t number, const std::string& name) {
        return [=, this] {
            // This store's own data folder, account and base directory.
            const std::string folder = Root + name + "/tlr/";
            fs::create_directories(folder);
            fs::create_directories(Root + name + "/Remote");
            // The data folder is switched before the first save, so that neither store writes into
            // the other's files.
            SetFieldText(LocalSet.DataFolder, folder);
            Head = CHead();
            SetFieldText(Head.RemoteBaseDirectory, "/public_html/");
            if (Head.Save() != 0) return 2;
            CWebGenSettings settings;
            SetFieldText(settings.FtpServer, "127.0.0.1");
            SetFieldText(settings.FtpUser, "shop");
            settings.FtpPort = static_cast<int32_t>(port);
            if (!settings.Save() || !settings.SetFtpPassword("secret")) return 3;
            return RegisterStoreOnServer(number, name) == RegisterResult::Registered ? 0 : 1;
        };
    };
    for (const char* before : {"", "numbers ,1,\r\nnames ,Main,\r\n"}) {
        // Which store comes first depends on timing, so each start is tried several times.
        for (int round = 0; round < 3; ++round) {
            fs::remove(OnServer());
            if (*before) WriteText(OnServer(), before);
            const auto [north, south] = RunTogether(store(7, "North"), store(9, "South"));
            EXPECT_EQ(north, 0) << round;
            EXPECT_EQ(south, 0) << round;
            const std::string text = ReadText(OnServer());
            // Either order is right, but numbers and names must follow the same one. Starting from
            // store 1 with South first, the lines are ",1,9,7," and ",Main,South,North,".
            const bool northFirst = text.find("7,9") != std::string::npos;
            const std::string numbers = std::string(*before ? ",1," : ",") + (northFirst ? "7,9," : "9,7,");
            const std::string names = std::string(*before ? ",Main," : ",") + (northFirst ? "North,South," : "South,North,");
            EXPECT_EQ(text, "numbers " + numbers + "\r\nnames " + names + "\r\n") << round;
            // Folders are listed too, so the folder for taking turns must be gone as well.
            for (const auto& entry : fs::directory_iterator(Server->Home() + "public_html"))
                EXPECT_EQ(entry.path().filename(), "Register.txt") << "no temporary file stays";
        }
    }
}

}  // namespace
