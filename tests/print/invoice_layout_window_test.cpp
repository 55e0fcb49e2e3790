// "Invoice Layout" on the screen: the page drawn, the mouse held inside the page while it
// drags, the keys and fields, OK, Default and Cancel, as stored in Defaults.tlr.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cursor.h"
#include "platform/cursor_clip.h"
#include "platform/dc.h"
#include "platform/sound.h"
#include "print/invoice_layout_dlg.h"
#include "resources/invoice_layout.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// Makes the path absolute against the folder the test runs in, so the pictures do not depend on a
// later change of folder.
std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

// Field ids of the rows: the points first, then the boxes in the record's order.
constexpr int kCompanyTop = IDC_IL_FIELD0 + 8, kCompanyLeft = kCompanyTop + 1, kCompanyBottom = kCompanyTop + 2,
              kCompanyRight = kCompanyTop + 3;
// The first field is the horizontal margin, stored as PrintOffset.
constexpr int kMarginX = IDC_IL_FIELD0;

// Builds the bytes of 32-bit values as the file holds them, lowest byte first: 992 becomes E0 03
// 00 00. The cast to unsigned makes the shift well defined for negative values.
std::vector<uint8_t> Int32s(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> bytes;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return bytes;
}

// Writes a plain coloured picture into the picture folder. It returns nothing because ASSERT_TRUE
// may be used only in a function returning void.
void WritePicture(const std::string& name, int cx, int cy, COLORREF colour) {
    std::filesystem::create_directories(LocalSet.GetFileName("Picture"));
    CDC screen, memory;
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, cx, cy);
    memory.CreateCompatibleDC(&screen);
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, cx, cy, colour);
    // The bitmap is taken out of the memory context before it is saved, since GDI does not
    // reliably read the bits of a bitmap that is still selected.
    memory.SelectObject(old);
    ASSERT_TRUE(bitmap.SaveFile(LocalSet.GetFileName("Picture") + name, "PNG"));
}

// Runs the real dialog on a fresh data folder. A test first gives the driver its steps for the
// dialog and then calls DoModal, which blocks until those steps close the window; what was stored
// is read from the file afterwards.
class InvLayoutWindowTest : public DataFolderTest {
protected:
    void SetUp() override {
        // The base class comes first, because the saves below need its data folder.
        DataFolderTest::SetUp();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        Head = CHead();
        ASSERT_EQ(Head.CheckVersion(), 0);
        GlobalSettings = CGlobalSettings();
        // Puts a file with the defaults on disk, so a test can tell an untouched file from a
        // missing one.
        GlobalSettings.Save();
        SetSoundService(&Sound);
    }
    void TearDown() override {
        // Sound is a member of this fixture, so the service must be detached before it is
        // destroyed.
        SetSoundService(nullptr);
        DataFolderTest::TearDown();
    }
    std::vector<uint8_t> Stored(size_t offset, size_t count) const {
        const auto bytes = ReadBytes(DataPath("Defaults.tlr"));
        // A file that is too short gives an empty result, which fails the comparison instead of
        // reading past the end.
        if (bytes.size() < offset + count) return {};
        return {bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + count)};
    }
    // Measures the outer window, with frame and caption, and keeps 40 pixels of the height free.
    static void ExpectFitsTheScreens(CWindowProbe& d) {
        CRect window;
        d.Window()->GetWindowRect(&window);
        for (CSize screen : {CSize(1024, 768), CSize(1280, 1024)}) {
            EXPECT_LE(window.Width(), screen.cx);
            EXPECT_LE(window.Height(), screen.cy - 40) << "room for the task bar";
        }
    }
    CUiDriver Driver;
    CRecordingSoundService Sound;
};

TEST_F(InvLayoutWindowTest, DraggingTheCompanyBoxStoresItAtOk) {
    // Both files hold PNG data under other extensions, so loading them must go by the content.
    WritePicture("logo.jpg", 150, 90, RGB(40, 90, 200));  // the window says "logo.jpg"
    WritePicture("paid.gif", 120, 60, RGB(200, 40, 40));
    Driver.OnDialog(IDD_INVOICE_LAYOUT, [&](CWindowProbe& d) {
        Driver.Pump();
        auto& window = *d.As<CInvLayoutDlg>();
        EXPECT_EQ(d.Caption(), "Invoice Layout");
        EXPECT_EQ(d.Text(kCompanyTop), "100");
        EXPECT_EQ(d.Text(kCompanyRight), "250");
        EXPECT_TRUE(window.Work.LogoLoaded);
        EXPECT_TRUE(window.Work.PaidLoaded);
        // The page is 992 / 3 = 330 pixels wide, and the fields must not cover it.
        EXPECT_TRUE(d.ControlRect(kMarginX).left >= 330) << "the fields stand right of the page";
        ExpectFitsTheScreens(d);
        ExpectTidyWindow(d, IDD_INVOICE_LAYOUT, "invoice layout");
        EXPECT_TRUE(d.SavePng(Png("invoice_layout.png")));

        ASSERT_TRUE(d.PressAt({50, 80}));
        RECT clip;
        GetClipCursor(&clip);
        RECT confine{35, 28, 324, 427};
        // GetClipCursor answers in screen coordinates, so the page's area is converted before
        // comparing.
        window.ClientToScreen(&confine);
        EXPECT_EQ(CRect(clip), CRect(confine)) << "the pointer is held inside the page";
        d.MoveTo({60, 95});
        d.ReleaseAt({60, 95});
        Driver.Pump();
        GetClipCursor(&clip);
        EXPECT_NE(CRect(clip), CRect(confine)) << "the release lets go";
        // The drag of 10 by 15 pixels is 30 by 45 units, and the fields must show it without a
        // further key or click.
        EXPECT_EQ(d.Text(kCompanyTop), "145");
        EXPECT_EQ(d.Text(kCompanyLeft), "30");
        EXPECT_EQ(d.Text(kCompanyBottom), "265");
        EXPECT_EQ(d.Text(kCompanyRight), "280");
        EXPECT_TRUE(window.Work.SelectionShown);
        // After the move the box's corner is at 43,75 in pixels, so handle 0 covers 37,69 to
        // 43,75.
        d.MoveTo({40, 72});  // over handle 0
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
        EXPECT_TRUE(d.SavePng(Png("invoice_layout_selected.png")));
        // Another register stores another setting of the record meanwhile.
        CGlobalSettings other = GlobalSettings;
        // Goes through a copy, so the file gets the new tip while this window's GlobalSettings
        // still has the old one. OK must not write that old value back.
        other.StoreAutoTip(15.0f, 6);
        d.Click(IDOK);
    });
    EXPECT_EQ(CInvLayoutDlg().DoModal(), IDOK);
    // The record keeps left, top, right, bottom: 30, 145, 280, 265. The fields on the screen run
    // top, left, bottom, right.
    EXPECT_EQ(Stored(1308, 16), (std::vector<uint8_t>{0x1E, 0, 0, 0, 0x91, 0, 0, 0, 0x18, 0x01, 0, 0, 0x09, 0x01, 0, 0}));
    // The page rectangle stands just before the Company box, and OK leaves it as it was.
    EXPECT_EQ(Stored(1232 + 60, 16), Int32s({0, 0, 992, 1300}));
    EXPECT_EQ(Stored(1196, 4), Int32s({0x41700000})) << "the other register's tip is kept";
    EXPECT_EQ(GlobalSettings.PageLayout.StoreHeader.Top, 145);
}

TEST_F(InvLayoutWindowTest, ThePointerIsHeldInsideThePageWhileDragging) {
    Driver.OnDialog(IDD_INVOICE_LAYOUT, [&](CWindowProbe& d) {
        Driver.Pump();
        auto& window = *d.As<CInvLayoutDlg>();
        ASSERT_TRUE(d.PressAt({50, 80}));
        d.MoveTo({-40, 600});
        // The right and bottom of a clip rectangle are outside it, so the lowest row the pointer
        // reaches is 426, not 427; the left side, 35, is inside.
        EXPECT_EQ(window.Work.Last, CPoint(35, 426)) << "the position the window got";
        d.ReleaseAt({-40, 600});
        d.PressAt({320, 20});  // nothing there: no drag, no hold
        d.MoveTo({-40, 600});
        EXPECT_EQ(window.Work.Drag, CLayoutDrag::None);
        d.ReleaseAt({-40, 600});
        d.Click(IDCANCEL);
    });
    CInvLayoutDlg().DoModal();
}

TEST_F(InvLayoutWindowTest, ArrowsTabAndEnterApplyWithoutLeavingTheField) {
    Driver.OnDialog(IDD_INVOICE_LAYOUT, [&](CWindowProbe& d) {
        Driver.Pump();
        d.Focus(kCompanyRight);
        d.Key(VK_RIGHT);
        EXPECT_EQ(d.Text(kCompanyLeft), "0") << "no selection: the arrow is the field's";
        d.PressAt({50, 80});
        d.ReleaseAt({50, 80});
        // The focus is put back in a field to show that, with a box selected, the arrows go to the
        // box even from there.
        d.Focus(kCompanyRight);
        d.Key(VK_LEFT);
        d.Key(VK_LEFT);
        EXPECT_EQ(d.Text(kCompanyLeft), "-2") << "no bound for the keys";
        EXPECT_EQ(d.Text(kCompanyRight), "248");
        d.SetText(kCompanyRight, "99999999999");
        d.Key(VK_TAB);
        // Tab applies the typed value but does not move on to the next field.
        EXPECT_EQ(d.FocusedId(), kCompanyRight);
        EXPECT_EQ(d.As<CInvLayoutDlg>()->Work.Boxes[kBoxCompany].Right, 0) << "beyond 32 bits reads as 0";
        // The two ends of the range together: mapping and painting must cope with the sum of a
        // margin and a side this large.
        d.SetText(kCompanyRight, "2147483647");
        d.SetText(kMarginX, "-2147483648");
        d.Key(VK_TAB);
        Driver.Pump();  // the page is painted with them
        d.SetText(kMarginX, "100");
        d.SetText(kCompanyRight, "260");
        d.Key(VK_RETURN);
        EXPECT_TRUE(d.Window()->IsWindowVisible()) << "Enter does not close the window";
        EXPECT_EQ(d.As<CInvLayoutDlg>()->Work.Boxes[kBoxCompany].Right, 260);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(CInvLayoutDlg().DoModal(), IDCANCEL);
    // The left side was moved to -2 in the window, and Cancel must leave the stored 0.
    EXPECT_EQ(Stored(1308, 4), Int32s({0}));
}

TEST_F(InvLayoutWindowTest, OkMendsTheCompanyBoxOneValueAPressThenSaves) {
    // Must be announced before the click, because the message box holds up the steps until it is
    // answered.
    Driver.ExpectMessageBox("The Address is to small.", IDOK);
    Driver.OnDialog(IDD_INVOICE_LAYOUT, [&](CWindowProbe& d) {
        Driver.Pump();
        d.Focus(kCompanyBottom);
        // From 100 to 150 the box is 50 high, which is refused. The top is mended to 150 - 125 =
        // 25.
        d.SetText(kCompanyBottom, "150");
        d.Focus(kMarginX);  // leaving the field applies it
        d.Click(IDOK);
        EXPECT_EQ(d.Text(kCompanyTop), "25");
        // One refusal gives one tone, recorded instead of played.
        ASSERT_EQ(Sound.Calls().size(), 1u);
        EXPECT_EQ(Sound.Calls()[0].Frequency, 100);
        EXPECT_EQ(Sound.Calls()[0].Milliseconds, 200);
        EXPECT_EQ(Stored(1308, 16), Int32s({0, 100, 250, 220})) << "nothing stored yet";
        // The mended box passes now, so this second press saves and closes.
        d.Click(IDOK);
    });
    EXPECT_EQ(CInvLayoutDlg().DoModal(), IDOK);
    EXPECT_EQ(Stored(1308, 16), Int32s({0, 25, 250, 150}));
}

TEST_F(InvLayoutWindowTest, DefaultThenCancelLeavesTheDefaultsForPrintingButNotInTheFile) {
    // Saves values that differ from the defaults, so a Default that reached the file would show.
    GlobalSettings.PageLayout.PrintOffset = 40;
    GlobalSettings.PageLayout.StoreHeader = {10, 110, 260, 230};
    GlobalSettings.Save();
    const auto stored = ReadBytes(DataPath("Defaults.tlr"));
    Driver.OnDialog(IDD_INVOICE_LAYOUT, [&](CWindowProbe& d) {
        Driver.Pump();
        EXPECT_EQ(d.Text(kMarginX), "40");
        // Default changes GlobalSettings in memory at once, and Cancel does not take that back;
        // after the dialog closes, memory and file differ.
        d.Click(IDC_IL_DEFAULT);
        EXPECT_EQ(d.Text(kMarginX), "100");
        EXPECT_EQ(d.Text(kCompanyLeft), "0");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(CInvLayoutDlg().DoModal(), IDCANCEL);
    EXPECT_EQ(GlobalSettings.PageLayout.PrintOffset, 100);
    EXPECT_EQ(GlobalSettings.PageLayout.StoreHeader.Left, 0);
    // The whole file is compared, so a write to any other setting would be noticed too.
    EXPECT_EQ(ReadBytes(DataPath("Defaults.tlr")), stored);
}

}  // namespace
