// The About window, its Product Information editor and the Help Center.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/about_dlg.h"
#include "app/about_ws.h"
#include "app/help_center.h"
#include "app/main_window.h"
#include "platform/program.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "resources/help.h"
#include "store/localset.h"
#include "store/webtexts.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

namespace {

// Opens the About window, the Product Information editor and the Help Center through the test
// driver and checks what they show, store and pass to the shell. WsTexts is the shared state: the
// editor's texts belong to it, and the Help Center takes its mail address and link from it. It is
// put back to the built-in texts before and after each test, so edits in one test can't reach the
// next.
class HelpWindowsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        WsTexts = CWsTexts();
    }
    void TearDown() override {
        // The handler set by the Help Center test captures a local list by reference, so it must
        // not outlive that test.
        SetShellOpenHandler({});
        WsTexts = CWsTexts();
        DataFolderTest::TearDown();
    }
};

TEST_F(HelpWindowsTest, AboutShowsTheDescriptionAndTheNoticeOnlyWithTheBuiltInContact) {
    const std::string description = AboutDescription("Tillora POS");
    // Searching backwards from position 0 can match only at the start, so this checks the opening
    // lines and leaves the value after the last label free.
    EXPECT_EQ(description.rfind("Tillora POS\r\nVersion#\t1.000\r\nVersion:\t\t", 0), 0u) << description;
    EXPECT_TRUE(ShowsMakersNotice(FieldText(CWsTexts().ContactInfo)));
    EXPECT_FALSE(ShowsMakersNotice("Call 555-0100"));

    CUiDriver driver;
    driver.OnDialog(IDD_ABOUTBOX, [&](CWindowProbe& about) {
        EXPECT_EQ(about.Caption(), "About ");
        EXPECT_FALSE(about.Text(IDC_ABOUT_NOTICE).empty());
        EXPECT_TRUE(about.SavePng(std::filesystem::absolute("about.png").string()));
        about.Click(IDOK);
    });
    CAboutDlg about;
    about.DoModal();
}

TEST_F(HelpWindowsTest, ProductInformationOkWritesTheFileAndCancelWritesNothing) {
    CUiDriver driver;
    driver.OnDialog(IDD_ABOUTWS, [&](CWindowProbe& editor) { editor.Click(IDCANCEL); });
    {
        CAboutWS editor;
        editor.DoModal();
    }
    // Cancel runs first, while no file exists yet; after the OK below this check could no longer
    // tell the two apart.
    EXPECT_FALSE(FileExists(Data + "WS.tlr"));
    driver.OnDialog(IDD_ABOUTWS, [&](CWindowProbe& editor) {
        editor.SetText(IDC_WS_NAME, "Corner Shop");
        editor.SetText(IDC_WS_CONTACT, "Call 555-0100");
        editor.SetText(IDC_WS_EMAIL, "help@example.org");
        editor.SetText(IDC_WS_FORUM, "https://forum.example.org");
        EXPECT_TRUE(editor.SavePng(std::filesystem::absolute("product_information.png").string()));
        editor.Click(IDOK);
    });
    {
        CAboutWS editor;
        editor.DoModal();
    }
    const auto bytes = ReadBytes(Data + "WS.tlr");
    ASSERT_EQ(bytes.size(), 2400u);
    // Reads up to the first zero byte, so a text that was not ended inside its field would show up
    // as a longer string. The last field starts at 2320, which leaves it 80 of the 2400 bytes.
    auto textAt = [&](size_t offset) { return std::string(reinterpret_cast<const char*>(bytes.data() + offset)); };
    EXPECT_EQ(textAt(0), "Corner Shop");
    EXPECT_EQ(textAt(80), "Call 555-0100");
    EXPECT_EQ(textAt(2080), "help@example.org");
    EXPECT_EQ(textAt(2320), "https://forum.example.org");
}

TEST_F(HelpWindowsTest, HelpCenterMailsTheMessageAndIsMadeOnce) {
    std::vector<std::string> opened;
    SetShellOpenHandler([&](const std::string& target) {
        opened.push_back(target);
        // Shell results above 32 mean success, so 33 lets every open request pass.
        return 33;
    });
    SetFieldText(WsTexts.Email, "help@example.org");
    SetFieldText(WsTexts.Aim, "/usr/bin/xterm");
    CUiDriver driver;
    CMain main;
    main.OnHelp();
    CHelpCenter* first = HelpCenterWindow;
    ASSERT_NE(first, nullptr);
    main.OnHelp();
    EXPECT_EQ(HelpCenterWindow, first) << "Help again raises the same window";

    // The Help Center stays open after OnHelp returns, so it is looked up by its dialog number
    // instead of being handled in a driver callback.
    CWindowProbe help(CTestDriver::FindWindow(IDD_HELPCENTER));
    EXPECT_EQ(help.Caption(), "Help Center");
    EXPECT_EQ(help.Text(IDC_HELP_DATABASE), "Database: " + LocalSet.GetDataFolder());
    help.SetText(IDC_HELP_MESSAGE, "Hi\r\n");
    EXPECT_TRUE(help.SavePng(std::filesystem::absolute("help_center.png").string()));
    help.Click(IDC_HELP_EMAIL);
    EXPECT_EQ(help.Text(IDC_HELP_MESSAGE), "");
    help.Click(IDC_HELP_AIM);  // not a web link: nothing opens
    help.Click(IDC_HELP_DOC);
    // The exact list also shows that the middle click opened nothing: the mail comes first and the
    // help document directly after it.
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:help@example.org?subject=Support&body=%48%69%0d%0a",
                                                LocalSet.GetFileName("Help Doc")}));
    help.Click(IDCANCEL);
    // Closing must reset the global pointer, because a later Help request uses it to decide
    // whether a window is already there.
    EXPECT_EQ(HelpCenterWindow, nullptr);
}

}  // namespace
