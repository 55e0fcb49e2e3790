/*
 * Drives the mail configuration window as a user would and then checks what reached the disk. Each
 * test hands a script to InWindow, which opens the window and returns once the script has closed
 * it. The results are read back as raw bytes of Retail.pos at fixed offsets, so a shifted field
 * fails here even if the program still agrees with itself. The password is looked for separately,
 * through the secrets store.
 */
#include "web/mail_config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/text.h"
#include "resources/mail_config.h"
#include "store/head.h"
#include "store/secrets.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

namespace {

// TILLORA_SCREEN, when set, goes into the file name, so pictures from runs on different screens do
// not overwrite each other.
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(screen ? name + "_" + screen + ".png" : name + ".png").string();
}

class MailConfigTest : public SaleStoreTest {
protected:
    // Reads from the offset up to the first zero byte, so bytes left behind that zero go
    // unnoticed.
    std::string StoredText(size_t offset) const {
        const std::vector<uint8_t> b = ReadBytes(DataPath("Retail.pos"));
        return std::string(reinterpret_cast<const char*>(b.data() + offset));
    }
    void InWindow(const CTestDriver::DialogAction& act) {
        // The script is registered before DoModal, which does not return until the window closes;
        // act must therefore end with a click that closes it.
        Driver.OnDialog(IDD_MAIL_CONFIG, act);
        CMailConfig config;
        config.DoModal();
    }
    CUiDriver Driver;
};

TEST_F(MailConfigTest, OkStoresTheMailFieldsAndSealsThePassword) {
    InWindow([](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Configuration");
        d.SetText(IDC_MC_SERVER, "mail.example.dk");
        d.SetText(IDC_MC_PORT, "587");
        d.SetText(IDC_MC_USER, "shop");
        d.SetText(IDC_MC_PASSWORD, "s3cret");
        d.PickRow(IDC_MC_LOGIN, 2);
        d.Check(IDC_MC_HTML);
        ExpectTidyWindow(d, IDD_MAIL_CONFIG, "mail configuration");
        EXPECT_TRUE(d.SavePng(Png("mail_config")));
        // Another register changes the sender's address meanwhile.
        CHead other = Head;
        SetFieldText(other.MailSenderAddress, "shop@example.dk");
        ASSERT_EQ(other.Save(), 0);
        d.Click(IDOK);
    });
    const std::vector<uint8_t> b = ReadBytes(DataPath("Retail.pos"));
    EXPECT_EQ(StoredText(11832), "mail.example.dk");
    // The first two bytes are the port, low byte first: 0x4B + 2 * 256 = 587. The second number is
    // the log-in row picked above, 2.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 1752, b.begin() + 1760),
              (std::vector<uint8_t>{0x4B, 0x02, 0, 0, 0x02, 0, 0, 0}));
    EXPECT_EQ(StoredText(11896), "shop");
    EXPECT_EQ(StoredText(11928), std::string(kSecretMarker));
    // The other register's change survives: OK must not write back the whole header as it was when
    // the window opened.
    EXPECT_EQ(StoredText(11782), "shop@example.dk");
    EXPECT_EQ(ReadText(DataPath("Secrets.tlr")).find("s3cret"), std::string::npos);
    std::string password;
    ASSERT_EQ(RecoverSmtpPassword(password), SecretResult::Ok);
    EXPECT_EQ(password, "s3cret");
    EXPECT_TRUE(Head.MailHtmlBody);

    InWindow([](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_MC_PASSWORD), "");
        EXPECT_EQ(d.Text(IDC_MC_SERVER), "mail.example.dk");
        d.SetText(IDC_MC_USER, "till");
        d.Click(IDOK);
    });
    ASSERT_EQ(RecoverSmtpPassword(password), SecretResult::Ok);
    EXPECT_EQ(password, "s3cret") << "an empty box keeps the password";
    EXPECT_EQ(StoredText(11896), "till");
}

TEST_F(MailConfigTest, APortOutOfRangeIsRefused) {
    const std::vector<uint8_t> before = ReadBytes(DataPath("Retail.pos"));
    // 0 and 65536 lie just outside 1 to 65535; the empty text stands for no number.
    for (const char* port : {"0", "65536", ""}) {
        InWindow([&](CWindowProbe& d) {
            d.SetText(IDC_MC_SERVER, "mail.example.dk");
            d.SetText(IDC_MC_PORT, port);
            Driver.ExpectMessageBox(kMailPortRange, IDOK);
            d.Click(IDOK);
            // The refusal leaves the window open, so the script has to cancel it or DoModal would
            // not return.
            d.Click(IDCANCEL);
        });
        EXPECT_EQ(ReadBytes(DataPath("Retail.pos")), before) << port;
    }
}

}  // namespace
