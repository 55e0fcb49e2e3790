// The main window's pay-out, link opening, launchers and backups, without their windows where
// the logic allows.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_window.h"
#include "sale/payout.h"
#include "input/launchers.h"
#include "platform/open_url.h"
#include "platform/program.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/testdriver.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "tender/payments.h"

namespace {

namespace fs = std::filesystem;

// Checks the rules behind the main window's commands, first as plain functions and then on a store
// folder. The OpenUrl and Launchers tests turn stored texts and shell results into arguments,
// links and messages without opening anything. MainCommandsTest then runs the launchers, the
// pay-out and the backups, and checks the shell requests, the message boxes, the bytes written and
// the fields of Head.
TEST(OpenUrl, TheBrowsersCommandBecomesAnArgumentVector) {
    const struct {
        const char* command;
        std::vector<std::string> argv;
    } cases[] = {
        {"\"/opt/br/browser\" \"%1\"", {"/opt/br/browser", "http://x.org/a b"}},
        {"/opt/br/browser %1", {"/opt/br/browser", "http://x.org/a b"}},
        {"\"/opt/my br/browser\" -new", {"/opt/my br/browser", "-new", "http://x.org/a b"}},  // no %1
        {"/opt/br/browser; rm -rf ~ \"%1\"", {"/opt/br/browser;", "rm", "-rf", "~", "http://x.org/a b"}},
    };
    // The address takes the place of %1 as one argument even with a space in it, and is added at
    // the end when there is no %1. Quotes only group words, and a semicolon stays an ordinary
    // character because no shell reads the command.
    for (const auto& c : cases) EXPECT_EQ(OpenCommandArguments(c.command, "http://x.org/a b"), c.argv) << c.command;
    // Starts as x so that the check below can tell a cleared value from one left untouched: a
    // failed read returns non-zero and empties it.
    std::string value = "x";
    EXPECT_NE(ReadRegistryValue(0, ".htm", value), 0);
    EXPECT_EQ(value, "");
}

TEST(OpenUrl, StoredTextsOpenOnlyAsWebOrMailLinks) {
    const struct {
        const char* text;
        bool mail;
        const char* link;
    } cases[] = {
        {"http://forum.example.org", false, "http://forum.example.org"},
        {"HTTPS://example.org", false, "HTTPS://example.org"},
        {"mailto:a@b.org", true, "mailto:a@b.org"},
        {"a@b.org", true, "mailto:a@b.org"},
        {"a@b.org", false, ""},
        {"file:///etc/passwd", false, ""},
        {"javascript:alert(1)", true, ""},
        {"/usr/bin/xterm", false, ""},
        {"a@b.org/x", true, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StoredLink(c.text, c.mail), c.link) << c.text;
}

TEST(OpenUrl, SupportMailEncodesEveryByteOfTheUtf8Message) {
    EXPECT_EQ(SupportMailLink("help@example.org", "Hi\r\n"), "mailto:help@example.org?subject=Support&body=%48%69%0d%0a");
    EXPECT_EQ(SupportMailLink("help@example.org", ""), "mailto:help@example.org?subject=Support&body=");
    // The single byte E9 is an accented e, which takes two bytes in UTF-8, C3 A9, so two escapes
    // come out. An address that already starts with mailto: does not get it twice.
    EXPECT_EQ(SupportMailLink("mailto:help@example.org", "\xE9"), "mailto:help@example.org?subject=Support&body=%c3%a9");
    EXPECT_EQ(SupportMailLink("http://evil.example", "x"), "");
}

TEST(Launchers, ShellResultsGiveTheirMessages) {
    EXPECT_EQ(ApplicationFailureText(2), "Application not found");
    // 32 is the highest result that still counts as a failure and 33 the lowest success, so these
    // two values pin the border. 5 and 12 have texts of their own.
    EXPECT_EQ(ApplicationFailureText(32), "Application not found");
    EXPECT_EQ(ApplicationFailureText(5), "Application Access denied");
    EXPECT_EQ(ApplicationFailureText(12), "Application - Unknown error");
    EXPECT_EQ(ApplicationFailureText(33), "");
    EXPECT_EQ(ProgramWindowTitle("/opt/tools/Stock Count.bin"), "Stock Count");
    EXPECT_EQ(ProgramWindowTitle("inventory"), "inventory");
}

class MainCommandsTest : public SaleStoreTest {
protected:
    void TearDown() override {
        // The handler captures a list local to its test. The data folder is set back as well,
        // before the base class clears up.
        SetShellOpenHandler({});
        LocalSet.SetDataFolder(Data);
        SaleStoreTest::TearDown();
    }
};

TEST_F(MainCommandsTest, LaunchersOpenWebAddressesAndReportMissingPrograms) {
    std::vector<std::string> opened;
    SetShellOpenHandler([&](const std::string& target) {
        opened.push_back(target);
        // Web addresses succeed with 33 and everything else fails with 2, so only the second
        // launcher may raise a message box.
        return target.rfind("http://", 0) == 0 ? 33 : 2;
    });
    SetFieldText(LocalSet.Application1, "http://shop.example.org/stock");
    SetFieldText(LocalSet.Application2, "/opt/none/Missing.bin");
    CUiDriver driver;
    driver.ExpectMessageBox("Application not found", IDOK);
    LaunchApplication1();
    LaunchApplication2();
    EXPECT_EQ(opened, (std::vector<std::string>{"http://shop.example.org/stock", "/opt/none/Missing.bin"}));
    EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
}

TEST_F(MainCommandsTest, PayOutIsOneNegativePaymentBoundToNoInvoice) {
    // Without an old file the size is exact: 8 bytes of header and one record of 132 make 140.
    fs::remove(Data + "Pymnt.tlr");
    CurrentSale.Cashier = 1;
    CurrentSale.Staff = 0;
    LocalSet.RegisterNumber = 1;
    ASSERT_TRUE(StorePayOut(20.0f, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"));
    const auto bytes = ReadBytes(Data + "Pymnt.tlr");
    ASSERT_EQ(bytes.size(), 140u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), (std::vector<uint8_t>{8, 0, 0, 0, 1, 0, 0, 0}));
    const size_t r = 8;
    EXPECT_EQ(bytes[r + 1], 0x0F);
    EXPECT_EQ(bytes[r + 5], 0x01);
    // The record keeps -1 as its invoice, which binds it to none.
    EXPECT_EQ(ValueAt<int32_t>(bytes, r + 12), -1);
    // These are the bits of -20 as a 32-bit float: sign set, exponent 4, fraction 1.25, and 1.25
    // times 16 is 20. The amount goes in as plus 20 and is stored negated.
    EXPECT_EQ(ValueAt<uint32_t>(bytes, r + 20), 0xC1A00000u);
    // The 40 characters given are cut to 29, followed by the zero that ends the text.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + r + 60)), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
}

TEST_F(MainCommandsTest, DailyBackupGoesBesideTheDataFolderOncePerDay) {
    ASSERT_EQ(ChangeHead([](CHead& head) {
                  head.BackupFolder[0] = 0;
                  head.BackupWeekday = 0;
              }),
              0);
    CMain main;
    {
        CUiDriver driver;
        driver.ExpectMessageBox("Would you like to do a daily backup?", IDYES);
        main.DailyBackup();
        EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
    }
    const std::string folder = Root + "tlr Backup";
    // With no folder stored, the backup picks one next to the data folder and remembers it in
    // Head.
    EXPECT_EQ(FieldText(Head.BackupFolder), folder);
    EXPECT_TRUE(FileExists(folder + "/Retail.pos"));
    CDateTime::Parts today;
    CDateTime::Now().GetParts(today);
    // The weekday is stored one higher than DayOfWeek. It repeats after seven days, so it can't
    // tell today's backup from last week's; the last part of this test makes the copied file a
    // week old and expects the question again.
    EXPECT_EQ(Head.BackupWeekday, today.DayOfWeek + 1);
    {
        CUiDriver driver;  // the same day: nothing is asked
        main.DailyBackup();
        EXPECT_TRUE(driver.MessageBoxTexts().empty());
    }
    // A backup of the same weekday a week ago is offered again.
    fs::last_write_time(folder + "/Retail.pos", fs::file_time_type::clock::now() - std::chrono::hours(24 * 7));
    CUiDriver driver;
    driver.ExpectMessageBox("Would you like to do a daily backup?", IDNO);
    main.DailyBackup();
    EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
}

TEST_F(MainCommandsTest, BackupFilesKeepsTheChosenFolderAndRefusesTheDataFolder) {
    CMain main;
    {
        CUiDriver driver;
        // An empty path stands for a cancelled browser.
        driver.OnFolderBrowser([](const std::string&) { return std::string(); });
        main.BackupFiles();
        EXPECT_TRUE(driver.MessageBoxTexts().empty()) << "a cancelled choice ends quietly";
    }
    {
        CUiDriver driver;
        driver.OnFolderBrowser([&](const std::string&) { return Data; });
        driver.ExpectMessageBox("is the data folder itself", IDOK);
        main.BackupFiles();
        EXPECT_EQ(FieldText(Head.BackupFolder), Data) << "kept even when the copy fails";
        // The folder is remembered before the copy is tried, but the weekday only changes once a
        // copy succeeds, so a failed backup does not count as done.
        EXPECT_EQ(Head.BackupWeekday, 0);
    }
    CUiDriver driver;
    driver.OnFolderBrowser([&](const std::string&) { return Root + "usb/"; });
    main.BackupFiles();
    EXPECT_TRUE(driver.MessageBoxTexts().empty());
    EXPECT_TRUE(FileExists(Root + "usb/Invs.tlr"));
    // The same command with a separate folder copies the files and marks the day.
    EXPECT_NE(Head.BackupWeekday, 0);
}

}  // namespace
