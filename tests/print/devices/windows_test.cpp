/*
 * Drives the ESC/POS, Custom COM and customer display windows as a user would, and checks what
 * they store or show. For the two modal dialogs a handler is registered with CUiDriver first; it
 * runs while DoModal waits, fills the fields and ends the dialog. The customer display is opened
 * by PoleDisplay and found through CustomerDisplayWindow, and the tests fire its slide timer by
 * hand instead of waiting. Stored bytes are read back from files in the test's folders, and
 * refusals are read from the fixture's Boxes.
 */
#include <filesystem>

#include "print/devices/device_fixture.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/byteentry.h"
#include "print/customcom_dlg.h"
#include "print/display.h"
#include "print/escpos.h"
#include "print/pole.h"
#include "resources/customcom.h"
#include "resources/display.h"
#include "resources/escpos.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/ui_driver.h"

namespace {

std::string PngPath(const std::string& name) { return std::filesystem::absolute(name).string(); }

struct ByteCase {
    const char* Text;
    bool Taken;
    uint8_t Value;
};

// Empty text and text without digits are taken as 0, a leading space is skipped, and values
// outside 0 to 255 are refused. 300 must not be cut to its low byte, 300 - 256 = 44, and the
// 20-digit number must not overflow into something that fits.
TEST(ByteEntry, ValuesAboveAByteAreRefusedNotCut) {
    const ByteCase cases[] = {
        {"27", true, 27}, {"255", true, 255}, {"0", true, 0}, {"", true, 0}, {"abc", true, 0},
        {" 12", true, 12}, {"300", false, 0}, {"256", false, 0}, {"-1", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        uint8_t value = 99;
        EXPECT_EQ(ParseByteEntry(c.Text, value), c.Taken) << c.Text;
        if (c.Taken) {
            EXPECT_EQ(value, c.Value) << c.Text;
        }
    }
}

using EscPosWindowTest = DeviceTest;

TEST_F(EscPosWindowTest, TheHeaderRowIsStoredWithItsZeros) {
    LocalSet.EscPosFooter[0] = 29;
    LocalSet.EscPosFooter[1] = 86;
    CUiDriver driver;
    driver.OnDialog(IDD_ESCPOS, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "ESC/POS Commands");
        EXPECT_EQ(d.Text(IDC_ESCPOS_FOOTER), "29");
        EXPECT_EQ(d.Text(IDC_ESCPOS_FOOTER + 1), "86");
        EXPECT_EQ(d.Text(IDC_ESCPOS_DRAWER + 10), "0");
        const char* header[] = {"27", "112", "0", "25", "250"};
        for (int k = 0; k < 5; ++k) d.SetText(IDC_ESCPOS_HEADER + k, header[k]);
        // One bad field holds back the window: focus goes to it, and the header bytes typed before
        // stay in their fields for the second OK.
        d.SetText(IDC_ESCPOS_BODY + 3, "300");
        d.Click(IDOK);  // refused: the window stays
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kByteOutOfRange});
        EXPECT_EQ(d.FocusedId(), IDC_ESCPOS_BODY + 3);
        d.SetText(IDC_ESCPOS_BODY + 3, "44");
        EXPECT_TRUE(d.SavePng(PngPath("escpos_window.png")));
        d.Click(IDOK);
    });
    CESCPOS window;
    EXPECT_EQ(window.DoModal(), IDOK);
    const auto plf = ReadBytes(Root + "LocalFileNames.plf");
    ASSERT_GE(plf.size(), 118u);
    // The twelve header bytes lie at 70 to 81, the body starts at 82 and the footer at 94. The
    // zero typed in the third field is kept between 0x70 and 0x19, so a zero does not end the row.
    EXPECT_EQ(std::vector<uint8_t>(plf.begin() + 70, plf.begin() + 82),
              (std::vector<uint8_t>{0x1B, 0x70, 0x00, 0x19, 0xFA, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(plf[82 + 3], 44);
    EXPECT_EQ(plf[94], 29);
    EXPECT_EQ(plf[95], 86);
}

TEST_F(EscPosWindowTest, CancelChangesNothing) {
    CUiDriver driver;
    driver.OnDialog(IDD_ESCPOS, [](CWindowProbe& d) {
        d.SetText(IDC_ESCPOS_HEADER, "27");
        d.Click(IDCANCEL);
    });
    CESCPOS window;
    EXPECT_EQ(window.DoModal(), IDCANCEL);
    EXPECT_EQ(LocalSet.EscPosHeader[0], 0);
    EXPECT_FALSE(FileSize(Root + "LocalFileNames.plf") > 0);
}

class CustomComWindowTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        Head = CHead();
        Head.CustomComPort = 4;
        // Puts port 4 in the file, so byte 49 of Retail.pos shows later whether the window rewrote
        // it.
        EXPECT_EQ(Head.Save(), 0);
    }
};

TEST_F(CustomComWindowTest, OkStoresTheByteAndThePort) {
    CUiDriver driver;
    driver.OnDialog(IDD_CUSTOMCOM, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Custom COM");
        EXPECT_EQ(d.Text(IDC_CUSTOMCOM_BYTE), "9");
        EXPECT_EQ(d.Text(IDC_CUSTOMCOM_PORT), "4");
        d.SetText(IDC_CUSTOMCOM_BYTE, "300");
        d.SetText(IDC_CUSTOMCOM_PORT, "3");
        d.Click(IDOK);  // refused: nothing stored, the window stays
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kByteOutOfRange});
        // The port typed was valid, yet the file still has 4, because the bad byte holds back both
        // values.
        EXPECT_EQ(ReadBytes(Data + "Retail.pos")[49], 4);
        d.SetText(IDC_CUSTOMCOM_BYTE, "7");
        EXPECT_TRUE(d.SavePng(PngPath("customcom_window.png")));
        d.Click(IDOK);
    });
    CCustomCOM window;
    window.CommandByte = 9;
    EXPECT_EQ(window.DoModal(), IDOK);
    // The byte goes back to the caller in CommandByte, while the port is stored in Head and its
    // file.
    EXPECT_EQ(window.CommandByte, 7);
    EXPECT_EQ(ReadBytes(Data + "Retail.pos")[49], 3);
    EXPECT_EQ(Head.CustomComPort, 3);
}

TEST_F(CustomComWindowTest, EscapeStoresNothing) {
    CUiDriver driver;
    driver.OnDialog(IDD_CUSTOMCOM, [](CWindowProbe& d) {
        d.SetText(IDC_CUSTOMCOM_BYTE, "7");
        d.SetText(IDC_CUSTOMCOM_PORT, "3");
        d.Focus(IDC_CUSTOMCOM_PORT);
        d.Key(VK_ESCAPE);
    });
    CCustomCOM window;
    window.CommandByte = 9;
    EXPECT_EQ(window.DoModal(), IDCANCEL);
    EXPECT_EQ(window.CommandByte, 9);
    EXPECT_EQ(ReadBytes(Data + "Retail.pos")[49], 4);
}

// A 2 x 1 GIF.
const std::vector<uint8_t> kGif = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0,
                                   ',', 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, ';'};

class CustomerDisplayTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // With this kind PoleDisplay writes to a window instead of a serial port, so these tests
        // map no device.
        LocalSet.PoleKind = kPoleWindow;
        SetFieldText(LocalSet.ScreenFont, "Arial");
    }
    void TearDown() override {
        CloseCustomerDisplay();
        DeviceTest::TearDown();
    }
    // Two pictures with a text file between them, so the show has something to skip. The ending of
    // c.JPG is upper case to show that case doesn't matter.
    void MakeSlides() {
        const std::string slides = Root + "Slides/";
        std::filesystem::create_directories(slides);
        WriteBytes(slides + "a.gif", kGif);
        WriteText(slides + "b.txt", "not a picture");
        CDC screen;
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, 60, 40);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 60, 40, RGB(200, 120, 0));
        dc.FillSolidRect(20, 10, 20, 20, RGB(255, 255, 255));
        dc.SelectObject(static_cast<CBitmap*>(nullptr));
        ASSERT_TRUE(bitmap.SaveFile(slides + "c.JPG", "JPG"));
    }
    // Gives 0 when no window is open or its slide timer isn't running, which matches none of the
    // expected delays.
    static UINT SlideDelay(CUiDriver& driver) {
        for (const auto& t : driver.Timers())
            if (CustomerDisplayWindow && t.Window == CustomerDisplayWindow->m_hWnd && t.Id == CDisplay::kSlideTimer)
                return t.Elapse;
        return 0;
    }
};

TEST_F(CustomerDisplayTest, TheFirstLineOpensTheWindowAndEnterClosesIt) {
    CUiDriver driver;
    PoleDisplay("TOTAL", "12.50");
    CDisplay* window = CustomerDisplayWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(window->IsWindowVisible());
    CWindowProbe d(window);
    EXPECT_EQ(d.Text(IDC_DISPLAY_LINE1), "TOTAL" + std::string(69, ' '));
    EXPECT_EQ(d.Text(IDC_DISPLAY_LINE2), "12.50" + std::string(69, ' '));
    PoleDisplay("Apples                1.00", "");
    EXPECT_EQ(CustomerDisplayWindow, window);  // the same window, new lines
    // The line is cut to 20 characters, which end before the price; the 69 spaces are added after
    // the cut.
    EXPECT_EQ(d.Text(IDC_DISPLAY_LINE1), "Apples              " + std::string(69, ' '));
    d.Key(VK_RETURN);
    // Lets the waiting messages run, so the window has closed and the global pointer is null
    // before it is checked.
    driver.Pump();
    EXPECT_EQ(CustomerDisplayWindow, nullptr);
    PoleDisplay("TOTAL", "12.50");
    ASSERT_NE(CustomerDisplayWindow, nullptr);
    CWindowProbe again(CustomerDisplayWindow);
    again.Key(VK_ESCAPE);
    driver.Pump();
    EXPECT_EQ(CustomerDisplayWindow, nullptr);
}

TEST_F(CustomerDisplayTest, TheSlideShowStepsThroughThePicturesInNameOrder) {
    MakeSlides();
    CUiDriver driver;
    PoleDisplay("TOTAL               ", "               12.50");
    ASSERT_NE(CustomerDisplayWindow, nullptr);
    CDisplay* window = CustomerDisplayWindow;
    const std::string slides = Root + "Slides/";
    struct StepCase {
        UINT Delay;       // the timer's delay before the step (1 s, then 15 s each)
        std::string Shown;
    };
    const StepCase steps[] = {
        {1000, slides + "a.gif"},
        {15000, slides + "c.JPG"},
        {15000, ""},                // the search starts again
        {15000, slides + "a.gif"},
    };
    // b.txt is passed over, and an empty step follows the last picture before a.gif comes round
    // again. The delay is read before the timer is fired, because it belongs to the step about to
    // happen.
    for (const auto& step : steps) {
        EXPECT_EQ(SlideDelay(driver), step.Delay);
        ASSERT_TRUE(driver.FireTimer(window, CDisplay::kSlideTimer));
        EXPECT_EQ(window->ShownPicture(), step.Shown);
        if (step.Shown == slides + "c.JPG") {
            EXPECT_TRUE(CWindowProbe(window).SavePng(PngPath("customer_display.png")));
        }
    }
    // Larger: the lines grow with the width.
    const CRect before = CWindowProbe(window).ControlRect(IDC_DISPLAY_LINE1);
    window->MoveWindow(0, 0, 800, 600);
    driver.Pump();
    const CRect after = CWindowProbe(window).ControlRect(IDC_DISPLAY_LINE1);
    EXPECT_GT(after.Height(), before.Height());
    EXPECT_EQ(after.Width(), CWindowProbe(window).ClientSize().cx);
    // The loop ended on a.gif, so c.JPG here means that resizing did not restart the show.
    ASSERT_TRUE(driver.FireTimer(window, CDisplay::kSlideTimer));
    EXPECT_EQ(window->ShownPicture(), slides + "c.JPG");
    EXPECT_TRUE(CWindowProbe(window).SavePng(PngPath("customer_display_large.png")));
}

TEST_F(CustomerDisplayTest, SlidesGoInNameOrderWhateverTheirCase) {
    const std::string slides = Root + "Slides/";
    std::filesystem::create_directories(slides);
    for (const char* name : {"c.JPG", "b.txt", "B.GIF", "a.gif", "d.png"}) WriteText(slides + name, "");
    CSlideShow show;
    show.Start(slides + "*.*");
    // Plain byte order would put B.GIF before a.gif. b.txt and d.png do not come up, and since the
    // files are empty, Step must choose by name and not by content.
    const std::string expected[] = {"a.gif", "B.GIF", "c.JPG", "", "a.gif"};
    for (const auto& name : expected) EXPECT_EQ(show.Step(), name.empty() ? "" : slides + name);
}

TEST_F(CustomerDisplayTest, NoSlidesFolderLeavesThePictureAreaEmpty) {
    CUiDriver driver;
    PoleDisplay("TOTAL", "12.50");
    ASSERT_NE(CustomerDisplayWindow, nullptr);
    // The timer can still be fired with nothing to show, and the area stays empty at each step.
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(driver.FireTimer(CustomerDisplayWindow, CDisplay::kSlideTimer));
        EXPECT_EQ(CustomerDisplayWindow->ShownPicture(), "");
    }
}

}  // namespace
