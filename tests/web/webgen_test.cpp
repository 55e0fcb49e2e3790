/*
 * Checks the web settings file and the FTP login made from it: default creation, sealing of the
 * password, and what happens once the store key is gone. The tests go through the global
 * WebGenSettings and then read the raw bytes of the file, so they fix its size and field offsets
 * as well as its behaviour. Most start with Load on an empty data folder, which creates the file
 * that the later steps change.
 */
#include "web/webgen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/text.h"
#include "store/access_check.h"
#include "store/secrets.h"
#include "support/test_support.h"

namespace {

class WebGenTest : public DataFolderTest {
protected:
    std::string File() const { return DataPath("Default.wgd"); }
    // Searches the whole file and not one field, so a plain password left anywhere in it is found.
    static bool Holds(const std::vector<uint8_t>& bytes, const std::string& text) {
        return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
    }
};

TEST_F(WebGenTest, AMissingFileIsMadeWithTheDefaults) {
    // False reports that there was no file to read, yet the call writes one, which the second Load
    // then finds.
    EXPECT_FALSE(WebGenSettings.Load());
    const auto bytes = ReadBytes(File());
    ASSERT_EQ(bytes.size(), 1812u);
    // The first four bytes are 0x15 with the low byte first, which is 21, the default port read
    // back below.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.begin() + 16),
              (std::vector<uint8_t>{0x15, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_TRUE(WebGenSettings.Load());
    EXPECT_EQ(WebGenSettings.FtpPort, 21);
}

TEST_F(WebGenTest, ThePasswordIsSealedNeverInTheFile) {
    WebGenSettings.Load();
    SetFieldText(WebGenSettings.FtpServer, "ftp.example.com");
    SetFieldText(WebGenSettings.FtpUser, "shop");
    // 0x10000 + 2121 is 67657; the login must cut it to 2121.
    WebGenSettings.FtpPort = 0x10000 + 2121;
    ASSERT_TRUE(WebGenSettings.SetFtpPassword("s3cret-Pass"));
    // No separate save comes before this, so SetFtpPassword also wrote the server name checked at
    // 1428.
    auto bytes = ReadBytes(File());
    EXPECT_EQ(TextAt(bytes, 1684), std::string(kSecretMarker));
    EXPECT_EQ(TextAt(bytes, 1428), "ftp.example.com");
    EXPECT_FALSE(Holds(bytes, "s3cret-Pass"));
    EXPECT_FALSE(Holds(ReadBytes(DataPath("Secrets.tlr")), "s3cret-Pass"));

    CFtpLogin login;
    ASSERT_EQ(LoadFtpLogin(false, login), FtpLoginResult::Ok);
    EXPECT_EQ(login.Server, "ftp.example.com");
    EXPECT_EQ(login.Port, 2121) << "the low 16 bits";
    EXPECT_EQ(login.Password, "s3cret-Pass");
}

TEST_F(WebGenTest, AnOlderFilesPlainPasswordIsSealedOnLoad) {
    WebGenSettings.Load();
    std::vector<uint8_t> bytes = ReadBytes(File());
    const std::string plain = "old-plain";
    // Puts a plain password where the sealed marker would stand, as the file of an older
    // installation has it.
    std::copy(plain.begin(), plain.end(), bytes.begin() + 1684);
    WriteBytes(File(), bytes);
    // This Load also rewrites the file: the plain text goes to the sealed store and the marker
    // takes its place.
    ASSERT_TRUE(WebGenSettings.Load());
    EXPECT_EQ(TextAt(ReadBytes(File()), 1684), std::string(kSecretMarker));
    CFtpLogin login;
    ASSERT_EQ(LoadFtpLogin(false, login), FtpLoginResult::Ok);
    EXPECT_EQ(login.Password, "old-plain");
}

// Stands in for the password pad: someone types a password and confirms it.
bool AnswerTyped(const std::string&, std::string& entered) {
    entered = "typed";
    return true;
}

TEST_F(WebGenTest, WithoutTheStoreKeyOnlyACommandAsksAndNothingIsKept) {
    WebGenSettings.Load();
    ASSERT_TRUE(WebGenSettings.SetFtpPassword("s3cret"));
    // Without the key file the sealed password is still stored but can no longer be opened.
    std::filesystem::remove(StoreKeyPath());
    CFtpLogin login;
    EXPECT_EQ(LoadFtpLogin(false, login), FtpLoginResult::NoPassword);
    EXPECT_TRUE(login.Password.empty());
    EXPECT_EQ(LoadFtpLogin(true, login), FtpLoginResult::NoPassword) << "no one to ask";
    SetPasswordPad(AnswerTyped);
    ASSERT_EQ(LoadFtpLogin(true, login), FtpLoginResult::Ok);
    EXPECT_EQ(login.Password, "typed");
    EXPECT_FALSE(Holds(ReadBytes(File()), "typed"));
    EXPECT_EQ(LoadFtpLogin(false, login), FtpLoginResult::NoPassword) << "the typed one is not kept";
}

}  // namespace
