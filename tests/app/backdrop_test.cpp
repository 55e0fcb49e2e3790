// The password pad, the backdrop and its steps, window outlines from pictures, and the
// keyboard and calculator launchers.
#include <gtest/gtest.h>

#include <filesystem>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/main_window.h"
#include "customers/customer_windows.h"
#include "input/hide.h"
#include "input/launchers.h"
#include "input/pad.h"
#include "platform/dc.h"
#include "platform/launch.h"
#include "platform/program.h"
#include "resources/hide.h"
#include "resources/pad.h"
#include "resources/whozz.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

namespace {

namespace fs = std::filesystem;

// Keys pressed on the pad, then OK or Cancel: what the caller gets.
struct PadCase {
    // Printed when a check fails, to tell which row of the table it was.
    const char* Name;
    std::vector<int> Keys;   // digits, or -1 for Clear
    int Close;               // IDOK or IDCANCEL
    // What DoModal returns, which here is the same button id as Close.
    intptr_t Result;
    const char* Text;
};
// The second row shows that Clear drops both sevens, not just the last one. In the third, digits
// typed before Cancel must not reach the caller.
const PadCase kPadCases[] = {
    {"digits", {1, 2, 3}, IDOK, IDOK, "123"},
    {"clear then 4", {7, 7, -1, 4}, IDOK, IDOK, "4"},
    {"cancel after typing", {5, 6}, IDCANCEL, IDCANCEL, ""},
};

void PressKeys(CWindowProbe& d, const std::vector<int>& keys) {
    // The digit buttons have consecutive ids, so digit k is found by adding k to the id of the 0
    // button.
    for (int k : keys) d.Click(k < 0 ? IDC_PAD_CLEAR : IDC_PAD_DIGIT0 + k);
}

TEST(Pad, DigitsClearOkAndCancel) {
    for (const auto& c : kPadCases) {
        CUiDriver driver;
        std::string shown;
        // The handler is handed over before DoModal, because DoModal blocks until something inside
        // it closes the pad.
        driver.OnDialog(IDD_PAD, [&](CWindowProbe& d) {
            PressKeys(d, c.Keys);
            shown = d.Text(IDC_PAD_ENTRY);
            d.Click(c.Close);
        });
        CPad pad;
        EXPECT_EQ(pad.DoModal(), c.Result) << c.Name;
        EXPECT_EQ(pad.Text, c.Text) << c.Name;
    }
}

TEST(Pad, ShowsItsPromptMasksTheEntryAndTakesTypingAndEnter) {
    CUiDriver driver;
    driver.OnDialog(IDD_PAD, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Password");
        EXPECT_EQ(d.Text(IDC_PAD_PROMPT), "Password");
        EXPECT_EQ(d.FocusedId(), IDC_PAD_ENTRY);
        EXPECT_TRUE(d.Window()->GetDlgItem(IDC_PAD_ENTRY)->GetStyle() & ES_PASSWORD);
        d.SetText(IDC_PAD_ENTRY, "98");
        // The button adds to what was typed: "98" and then 7 gives "987". The focus goes back to
        // the entry afterwards so that Enter is pressed there, where it has to act as OK.
        d.Click(IDC_PAD_DIGIT0 + 7);
        d.Focus(IDC_PAD_ENTRY);
        d.Key(VK_RETURN);
    });
    CPad pad;
    EXPECT_EQ(pad.DoModal(), IDOK);
    EXPECT_EQ(pad.Text, "987");

    // A prompt set by the caller replaces the default in both the caption and the line above the
    // entry. Escape has to act as Cancel and leave the text empty.
    driver.OnDialog(IDD_PAD, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter Day of Birth");
        EXPECT_EQ(d.Text(IDC_PAD_PROMPT), "Enter Day of Birth");
        d.Key(VK_ESCAPE);
    });
    CPad day;
    day.Prompt = "Enter Day of Birth";
    EXPECT_EQ(day.DoModal(), IDCANCEL);
    EXPECT_EQ(day.Text, "");
}

class BackdropTest : public DataFolderTest {
protected:
    // The base class comes first, since the picture folder is made under the data folder it
    // prepares.
    void SetUp() override {
        DataFolderTest::SetUp();
        fs::create_directories(Root + "Pics");
    }
    // Resolved against the working directory, not the data folder, so the screenshots stay apart
    // from the test's data.
    std::string Png(const std::string& name) const { return fs::absolute(name).string(); }
    // A background picture in the picture folder: red above, blue below.
    void MakeBackground(const std::string& name, const std::string& format) {
        CDC screen;
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, 64, 48);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 64, 24, RGB(200, 30, 30));
        dc.FillSolidRect(0, 24, 64, 24, RGB(30, 30, 200));
        // The bitmap is taken out of the drawing context before it is saved, so that nothing is
        // still drawing on it.
        dc.SelectObject(static_cast<CBitmap*>(nullptr));
        // A failed ASSERT leaves just this helper; the calling test goes on and then fails on its
        // own checks.
        ASSERT_TRUE(bitmap.SaveFile(Root + "Pics/" + name, format));
    }
};

TEST_F(BackdropTest, ModesWithoutAStepCloseAtOnceWithOk) {
    // Modes without a step and numbers that stand for no mode, such as 42, are treated alike: OK
    // comes back and no dialog opens.
    for (int32_t mode : {2, 3, 4, 5, 8, 0, 42}) {
        CUiDriver driver;
        CHide hide;
        hide.Mode = mode;
        EXPECT_EQ(hide.DoModal(), IDOK) << mode;
        EXPECT_TRUE(driver.DialogsShown().empty()) << mode;
    }
}

TEST_F(BackdropTest, TheStepsHandedInRunThenCloseWithOk) {
    LocalSet.CallerIdPort = 0;  // com0 stands for no device
    CUiDriver driver;
    driver.OnDialog(IDD_WHOZZ, [](CWindowProbe& w) { w.Click(IDOK); });
    CHide hide;
    hide.Mode = kHidePhoneOrders;
    // The backdrop calls the function it was given for its mode, so the caller decides what runs.
    // Here that opens a window, which the driver must close before DoModal can return.
    hide.PhoneOrders = [] { RunPhoneOrders(); };
    EXPECT_EQ(hide.DoModal(), IDOK);
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{IDD_WHOZZ});

    CHide select;
    select.Mode = kHideSelectSale;
    // The step's return value ends up in ChosenInvoice, where the caller reads it after DoModal.
    select.SelectSale = [] { return int32_t{41}; };
    EXPECT_EQ(select.DoModal(), IDOK);
    EXPECT_EQ(select.ChosenInvoice, 41);
}

TEST_F(BackdropTest, PasswordModeRunsThePadWithTheTextAsPrompt) {
#if defined(__SANITIZE_ADDRESS__)
    // After Qt's threaded image scaling below, the leak checker's own stop of the process at its
    // exit crashes ("Tracer caught signal 11", a fault of the sanitizer runtime): check now.
    __lsan_do_leak_check();
#endif
    MakeBackground("BG.jpg", "JPG");
    CUiDriver driver;
    // All checks on the backdrop happen inside the pad's handler, because the backdrop exists just
    // as long as its DoModal runs, with the pad open in front of it.
    driver.OnDialog(IDD_PAD, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_PAD_PROMPT), "Manager Password");
        CWnd* backdrop = CTestDriver::FindWindow(IDD_HIDE);
        ASSERT_NE(backdrop, nullptr);
        EXPECT_TRUE(backdrop->IsZoomed());
        // WS_CAPTION is made of two style bits, so this requires both the border and the dialog
        // frame bit to be off.
        EXPECT_FALSE(backdrop->GetStyle() & WS_CAPTION);
        // The picture is stretched over the whole window, at the touch screens' sizes.
        for (CSize size : {CSize(1024, 768), CSize(1280, 1024)}) {
            backdrop->MoveWindow(0, 0, size.cx, size.cy);
            const std::string png = Png("backdrop_" + std::to_string(size.cx) + ".png");
            ASSERT_TRUE(CWindowProbe(backdrop).SavePng(png));
            CBitmap shot;
            ASSERT_TRUE(shot.LoadFile(png));
            EXPECT_EQ(shot.GetSize().cx, size.cx);
            // Opposite corners are sampled, so a picture left at its own 64 x 48 size would miss
            // them. Red and blue were drawn at 200; the limit of 150 leaves room for the loss of
            // JPEG and of scaling.
            const COLORREF top = shot.GetPixel(size.cx - 5, 5), bottom = shot.GetPixel(5, size.cy - 5);
            EXPECT_GT(GetRValue(top), 150);
            EXPECT_GT(GetBValue(bottom), 150);
        }
        EXPECT_TRUE(d.SavePng(Png("password_pad.png")));
        PressKeys(d, {1, 2, 3});
        d.Click(IDOK);
    });
    CHide hide;
    hide.Mode = kHidePassword;
    hide.Text = "Manager Password";
    EXPECT_EQ(hide.DoModal(), IDOK);
    // Text works in both directions: it goes in as the prompt and comes back as the entry, but
    // just after OK.
    EXPECT_EQ(hide.Text, "123");
}

TEST_F(BackdropTest, ACancelledPadLeavesThePromptAndRunsWithoutAnyPicture) {
    // A 2 x 1 GIF (the image writer makes no GIFs).
    WriteBytes(Root + "Pics/BG.gif", {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF,
                                      ',', 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, ';'});
    // The order counts: the picture is there in the first round and removed for the second. Cancel
    // must leave the prompt in Text both times, although a digit had been pressed.
    for (bool withPicture : {true, false}) {
        if (!withPicture) fs::remove(Root + "Pics/BG.gif");
        CUiDriver driver;
        driver.OnDialog(IDD_PAD, [](CWindowProbe& d) {
            PressKeys(d, {4});
            d.Click(IDCANCEL);
        });
        CHide hide;
        hide.Mode = kHidePassword;
        hide.Text = "Password";
        EXPECT_EQ(hide.DoModal(), IDCANCEL);
        EXPECT_EQ(hide.Text, "Password");
    }
}

TEST_F(BackdropTest, RunBackdropGivesTheBytesBackAndNoTableChosen) {
    CUiDriver driver;
    // Values other than 0, so that a call which cleared them would be noticed.
    uint8_t table = 7, next = 1;
    EXPECT_FALSE(RunBackdrop(table, next, 1));
    EXPECT_EQ(table, 7);
    EXPECT_EQ(next, 1);
}

// The outline covers the picture with its width cut down to a multiple of 4, less every pixel
// of the key colour; a picture narrower than 4 pixels gives none.
TEST(BitmapToRegion, CutsOutEveryKeyPixelOfTheWidthCutToAMultipleOfFour) {
    struct Case {
        int Width;
        int Kept;
    };
    // One width leaves 1 pixel over, one leaves 2 and one divides evenly: 101 gives 100, 402 gives
    // 400, and 400 stays.
    for (const Case c : {Case{101, 100}, Case{402, 400}, Case{400, 400}}) {
        CDC screen;
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, c.Width, 20);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, c.Width, 20, RGB(10, 120, 10));
        CBitmap plain;
        // The copy is made before the key pixels are painted, so it still has none when it is used
        // further down.
        plain.Attach(CopyBitmap(bitmap));
        // Covers pixels 0 to 4 both ways, so (2, 2) is cut out and (6, 6) is kept.
        dc.FillSolidRect(0, 0, 5, 5, RGB(255, 255, 255));
        // A single key pixel in the last column kept, column 99 for width 101. The row below it
        // must stay in, and column 100 must be out although the picture has it.
        dc.SetPixel(c.Kept - 1, 10, RGB(255, 255, 255));
        dc.SelectObject(static_cast<CBitmap*>(nullptr));

        auto region = BitmapToRegion(bitmap, 255, 255, 255, nullptr);
        ASSERT_NE(region, nullptr) << c.Width;
        EXPECT_FALSE(region->PtInRegion(2, 2)) << c.Width;
        EXPECT_TRUE(region->PtInRegion(6, 6)) << c.Width;
        EXPECT_FALSE(region->PtInRegion(c.Kept - 1, 10)) << c.Width;
        EXPECT_TRUE(region->PtInRegion(c.Kept - 1, 11)) << c.Width;
        EXPECT_FALSE(region->PtInRegion(c.Kept, 11)) << c.Width;

        // A picture without key pixels gives the whole rectangle of the width kept.
        auto full = BitmapToRegion(plain, 255, 255, 255, nullptr);
        ASSERT_NE(full, nullptr) << c.Width;
        CRect box;
        full->GetRgnBox(&box);
        // Right and bottom are exclusive, as usual for a rectangle, so the box ends at the kept
        // width itself.
        EXPECT_EQ(box, CRect(0, 0, c.Kept, 20)) << c.Width;
    }
    CDC screen;
    CBitmap narrow;
    narrow.CreateCompatibleBitmap(&screen, 3, 20);
    // 3 cut down to a multiple of 4 is 0, so there is nothing to outline. A null bitmap gives the
    // same null answer.
    EXPECT_EQ(BitmapToRegion(narrow, 255, 255, 255, nullptr), nullptr);
    EXPECT_EQ(BitmapToRegion(nullptr, 255, 255, 255, nullptr), nullptr);
}

// Launchers: programs are looked up in a folder of the test's own.
class LauncherTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // With the search limited to this folder, programs installed on the machine cannot change
        // the result.
        SetProgramSearchPath(Root + "bin");
        fs::create_directories(Root + "bin");
    }
    void TearDown() override {
        // The search path is global, so it is reset for the tests that follow.
        SetProgramSearchPath("");
        DataFolderTest::TearDown();
    }
    void Program(const std::string& name, const std::string& text, fs::perms perms) {
        WriteText(Root + "bin/" + name, text);
        fs::permissions(Root + "bin/" + name, perms);
    }
};

// The test's program folder is empty, so the search fails. The pad has to survive that with the
// focus back in the entry, and is closed by its own Cancel.
TEST_F(LauncherTest, TheKeyboardPictureSaysWhenThereIsNoKeyboard) {
    CUiDriver driver;
    driver.ExpectMessageBox("On Screen Keyboard File not found", IDOK);
    driver.OnDialog(IDD_PAD, [](CWindowProbe& d) {
        d.Click(IDC_PAD_KEYBOARD);
        EXPECT_EQ(d.FocusedId(), IDC_PAD_ENTRY);
        d.Click(IDCANCEL);
    });
    CPad pad;
    pad.DoModal();
    EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
}

// The files stay in place from one step to the next, so the steps depend on their order. The last
// calculator starts without a message even though the two broken ones are still there.
TEST_F(LauncherTest, StartFailuresKeepTheirNumbersAndTexts) {
    const auto exec = fs::perms::owner_all;
    const auto noExec = fs::perms::owner_read | fs::perms::owner_write;
    // Without the execute bit the start is refused, which must read as access denied and not as a
    // missing file.
    Program("xcalc", "#!/bin/sh\nexit 0\n", noExec);
    {
        CUiDriver driver;
        driver.ExpectMessageBox("Access denied to Calculator", IDOK);
        LaunchCalculator();
    }
    // Executable, but with neither a program header nor a "#!" line, so the system cannot run it.
    Program("galculator", "not a program", exec);
    {
        CUiDriver driver;
        driver.ExpectMessageBox("Invalid EXE file or error in EXE image with Calculator", IDOK);
        LaunchCalculator();
    }
    Program("gnome-calculator", "#!/bin/sh\nexit 0\n", exec);
    {
        CUiDriver driver;  // the first calculator on the path starts; nothing is shown
        LaunchCalculator();
        EXPECT_TRUE(driver.MessageBoxTexts().empty());
    }
    Program("onboard", "#!/bin/sh\nexit 0\n", exec);
    {
        CUiDriver driver;
        LaunchOnScreenKeyboard();
        EXPECT_TRUE(driver.MessageBoxTexts().empty());
    }
}

// Follows the Windows rule that a result above 32 means the program started: 33 gives no text,
// while 32 is still a failure. 17 has no text of its own and gets the general one, as 0 does.
TEST(Launchers, EveryShellResultHasItsText) {
    struct Case { int Result; const char* Text; };
    const Case kCases[] = {
        {2, "Calculator File not found"},
        {3, "Calculator File not found"},
        {32, "Calculator File not found"},
        {5, "Access denied to Calculator"},
        {8, "Can't open Calculator, Out of memory"},
        {11, "Invalid EXE file or error in EXE image with Calculator"},
        {26, "A sharing violation occurred with Calculator"},
        {31, "No association for file extension with Calculator"},
        {0, "Unknown error with Calculator"},
        {17, "Unknown error with Calculator"},
        {33, ""},
    };
    for (const auto& c : kCases) EXPECT_EQ(LaunchFailureText(c.Result, "Calculator"), c.Text) << c.Result;
}

}  // namespace
