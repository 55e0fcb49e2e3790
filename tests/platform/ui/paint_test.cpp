// Painting, fonts, menus, common dialogs and the clipboard.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "test_form.h"

namespace {

// The test that saves to this path removes the file itself when it is done.
std::string TempPng(const std::string& name) {
    return ProcessTempPath(name + ".png");
}

TEST(Paint, FacesMapToTheFreeFontsOfTheSameMetrics) {
    struct Case { const char* Face; BYTE Pitch; const char* Font; };
    // The face name decides first. The last two rows share an unknown name, so only the pitch
    // argument can tell them apart: fixed pitch gives the mono font, the roman family bit gives
    // the serif one.
    const Case kCases[] = {
        {"Arial", DEFAULT_PITCH, "Liberation Sans"},
        {"MS Sans Serif", DEFAULT_PITCH, "Liberation Sans"},
        {"Courier New", DEFAULT_PITCH, "Liberation Mono"},
        {"Times New Roman", DEFAULT_PITCH, "Liberation Serif"},
        {"No Such Face", FIXED_PITCH, "Liberation Mono"},
        {"No Such Face", VARIABLE_PITCH | FF_ROMAN, "Liberation Serif"},
    };
    for (const auto& c : kCases) EXPECT_EQ(MapFontFace(c.Face, c.Pitch), c.Font) << c.Face;
    // A mapping is of use only when the font it names can be had, so the family must also turn up
    // in the enumeration.
    std::vector<std::string> families = EnumFontFamilies();
    EXPECT_NE(std::find(families.begin(), families.end(), "Liberation Sans"), families.end());
}

TEST(Paint, FontsByPointSizeAndTextMeasures) {
    CBitmap bitmap;
    CDC screen;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 200, 100));
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    dc.SelectObject(&bitmap);
    CFont font;
    // The size is given in tenths of a point, so 120 asks for 12 points.
    ASSERT_TRUE(font.CreatePointFont(120, "Arial", &dc));
    LOGFONT log;
    font.GetLogFont(&log);
    // A negative height asks for a character height in pixels rather than a cell height. On a
    // context of 96 dots per inch this is -MulDiv(12, 96, 72) = -16.
    EXPECT_EQ(log.lfHeight, -MulDiv(12, dc.GetDeviceCaps(LOGPIXELSY), 72));
    dc.SelectObject(&font);
    CSize one = dc.GetTextExtent("W"), two = dc.GetTextExtent("WW");
    EXPECT_GT(one.cx, 0);
    // Two equal letters must measure exactly twice one, which fails if the extent adds spacing at
    // the ends or rounds each string differently.
    EXPECT_EQ(two.cx, 2 * one.cx);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, one.cy);
    // DrawText gives the height it drew; a long text wraps to more lines in a narrow box.
    CRect wide(0, 0, 190, 100), narrow(0, 0, 40, 100);
    int line = dc.DrawText("One two three", &wide, DT_LEFT | DT_WORDBREAK);
    // DT_CALCRECT draws nothing: it moves the bottom of the rectangle to fit the wrapped text,
    // which is why the height of narrow must match the returned value below.
    int lines = dc.DrawText("One two three", &narrow, DT_LEFT | DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(line, tm.tmHeight);
    EXPECT_GE(lines, 2 * tm.tmHeight);
    EXPECT_EQ(narrow.Height(), lines);
    // The bitmap leaves the context before either of them is destroyed.
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
}

TEST(Paint, TextIsCutAtItsBoxUnlessNoClipIsAsked) {
    CDC screen;
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 120, 30);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    dc.SelectObject(&bitmap);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Arial", &dc));
    dc.SelectObject(&font);
    // Looks through every column from x to the right edge for a pixel that is not white. The
    // limits 120 and 30 are the size of the bitmap above and must change with it.
    const auto inkRightOf = [&](int x) {
        for (int px = x; px < 120; ++px)
            for (int py = 0; py < 30; ++py)
                if (dc.GetPixel(px, py) != RGB(255, 255, 255)) return true;
        return false;
    };
    for (const bool noClip : {false, true}) {
        CRect all(0, 0, 120, 30);
        // Both rounds draw on the same bitmap. Without this fill the second would start with the
        // text of the first, and the probe would count any leftover colour as ink.
        dc.FillSolidRect(&all, RGB(255, 255, 255));
        CRect box(0, 0, 20, 30);
        // The text is chosen to be far wider than the 20 pixel box, so something is there to cut;
        // DT_SINGLELINE keeps it from wrapping.
        dc.DrawText("WWWWWW", &box, DT_LEFT | DT_SINGLELINE | (noClip ? DT_NOCLIP : 0));
        // The search starts at column 22, two pixels past the right edge of the box at 20, so a
        // slight overhang at the edge does not count.
        EXPECT_EQ(inkRightOf(22), noClip) << noClip;
    }
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
}

TEST(Paint, ShapesAndFillsLandOnTheBitmap) {
    CDC screen;
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 60, 40);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    dc.SelectObject(&bitmap);
    CRect all(0, 0, 60, 40);
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    CBrush red(RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    dc.SelectObject(&red);
    dc.SelectObject(&blue);
    // The right and bottom edges are exclusive: the outline runs through columns and rows 10 to
    // 19, so pixel (20, 15) stays white.
    dc.Rectangle(10, 10, 20, 20);
    dc.MoveTo(30, 5);
    dc.LineTo(50, 5);
    // Between BeginPath and EndPath the polygon is only collected. FillPath then fills it with the
    // selected red brush and draws no outline. At row 30 the triangle spans about x = 30 to 50, so
    // (40, 30) is well inside.
    dc.BeginPath();
    POINT tri[3] = {{40, 20}, {55, 35}, {25, 35}};
    dc.Polygon(tri, 3);
    dc.EndPath();
    dc.FillPath();
    // The pixels are read through the bitmap itself from here on, so it is first taken out of the
    // context.
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
    EXPECT_EQ(bitmap.GetPixel(10, 10), RGB(0, 0, 255));   // the outline
    EXPECT_EQ(bitmap.GetPixel(15, 15), RGB(255, 0, 0));   // the fill
    EXPECT_EQ(bitmap.GetPixel(20, 15), RGB(255, 255, 255));  // right edge is outside
    EXPECT_EQ(bitmap.GetPixel(40, 5), RGB(0, 0, 255));
    EXPECT_EQ(bitmap.GetPixel(50, 5), RGB(255, 255, 255));  // a line stops short of its end
    EXPECT_EQ(bitmap.GetPixel(40, 30), RGB(255, 0, 0));
    CRgn region;
    // White is passed as the colour to leave out: the region covers the painted pixels, so the red
    // point (15, 15) is in it and the untouched corner is not.
    region.CreateFromBitmap(bitmap, RGB(255, 255, 255));
    EXPECT_TRUE(region.PtInRegion(15, 15));
    EXPECT_FALSE(region.PtInRegion(2, 2));
}

// A wedge as the pie charts draw it: from the apex a line to the arc's start, the arc, and back.
TEST(Paint, AngleArcDrawsALineToItsStartThenTheArc) {
    CDC screen;
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 100, 100);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    dc.SelectObject(&bitmap);
    CRect all(0, 0, 100, 100);
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    CBrush green(RGB(0, 255, 0));
    dc.SelectObject(&green);
    dc.BeginPath();
    dc.MoveTo(50, 50);
    // With y growing downwards, angle 0 is at (90, 50) and the sweep of 90 degrees ends at (50,
    // 10). The path so gets a line from the centre to (90, 50), then the arc, and the next call
    // closes the wedge.
    dc.AngleArc(50, 50, 40, 0, 90);  // the upper right quarter: angles grow counter-clockwise
    dc.LineTo(50, 50);
    dc.EndPath();
    dc.StrokeAndFillPath();
    // This point lies 15 right and 15 up of the centre, about 21 pixels away and so inside the
    // radius of 40. The next two mirror it into the upper left and lower right quarters, which
    // must stay empty.
    EXPECT_EQ(bitmap.GetPixel(65, 35), RGB(0, 255, 0));
    EXPECT_EQ(bitmap.GetPixel(35, 35), RGB(255, 255, 255));
    EXPECT_EQ(bitmap.GetPixel(65, 65), RGB(255, 255, 255));
    // Outside a path the line and the arc are drawn at once, and the arc's end is the new position.
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    dc.MoveTo(50, 95);
    dc.AngleArc(50, 50, 40, 180, 90);  // from (10, 50) down to (50, 90)
    // MoveTo returns the position it replaces, which is the only reason for this call.
    const CPoint end = dc.MoveTo(0, 0);
    EXPECT_EQ(end.x, 50);
    EXPECT_EQ(end.y, 90);
    // The line runs from (50, 95) to (10, 50). Halfway, at x = 30, y is 72.5, so rounding may put
    // the pixel in row 72 or 73 and either is accepted.
    EXPECT_TRUE(bitmap.GetPixel(30, 72) != RGB(255, 255, 255) || bitmap.GetPixel(30, 73) != RGB(255, 255, 255))
        << "the line to the arc's start";
    EXPECT_NE(bitmap.GetPixel(10, 50), RGB(255, 255, 255));
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
}

TEST(Paint, SavedWindowShowsColoursOwnerDrawingAndKitButtons) {
    CUiDriver driver;
    CTestForm form;
    // Must be set before Create, since OnInitDialog reads it; this test has no use for the posted
    // messages.
    form.PostOnOpen = false;
    ASSERT_TRUE(form.Create());
    form.ShowWindow(SW_SHOW);
    form.SetDlgItemText(IDC_TOTAL, "12.50");
    HICON star = LoadIcon(IDI_TEST_STAR);
    ASSERT_NE(star, nullptr);
    form.Kit.SetIcon(star, 16, 16);
    DestroyIcon(star);
    auto* kind = static_cast<CComboBox*>(form.GetDlgItem(IDC_KIND));
    kind->AddString("Retail");
    kind->SetCurSel(0);
    form.List.InsertColumn(0, "Item", LVCFMT_LEFT, 70);
    form.List.InsertColumn(1, "Price", LVCFMT_RIGHT, 50);
    form.List.InsertItem(0, "Soap");
    form.List.SetItemText(0, 1, "1.99");
    std::string path = TempPng("form");
    CWindowProbe probe(&form);
    ASSERT_TRUE(probe.SavePng(path));
    // OnDrawItem raises this counter, so a value above zero shows that the owner-drawn button was
    // really asked to paint.
    EXPECT_GT(form.DrawnPaints, 0);
    // The checks read the file back rather than the window, so they cover the saving as well as
    // the painting.
    CBitmap shot;
    ASSERT_TRUE(shot.LoadFile(path));
    // The probed points sit near the corners of each control, away from the centred text, so that
    // they hit the background colour.
    CRect total = probe.ControlRect(IDC_TOTAL), drawn = probe.ControlRect(IDC_DRAWN);
    EXPECT_EQ(shot.GetPixel(total.left + 1, total.bottom - 2), RGB(0, 0, 0));  // OnCtlColor's black
    EXPECT_EQ(shot.GetPixel(drawn.left + 2, drawn.top + 2), RGB(200, 0, 0));  // OnDrawItem's red
    CRect kit = probe.ControlRect(IDC_KIT);
    EXPECT_EQ(shot.GetPixel(kit.left + 4, kit.top + 4), RGB(0, 0, 160));      // the kit's colour
    std::remove(path.c_str());
}

// Keeps the ids of the commands that reach it, in order, so that tests can compare the whole
// sequence and notice a missing or repeated one.
class CMenuWindow : public CDialog {
public:
    CMenuWindow() : CDialog(IDD_TEST_MENU_WINDOW) {}
    std::vector<UINT> Commands;
    void OnCommandRange(UINT id) { Commands.push_back(id); }
    void OnContext() {
        CMenu popup;
        popup.LoadMenu(IDR_TEST_POPUP);
        // The loaded menu is only a shell around the real popup, hence the first submenu. Passing
        // this window as the owner brings the chosen command back to OnCommandRange.
        popup.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN, 10, 10, this);
    }
    DECLARE_MESSAGE_MAP()
};
// The range 301 to 311 takes in the entries of the menu bar and of the popup, so a single handler
// sees them all.
BEGIN_MESSAGE_MAP(CMenuWindow, CDialog)
    ON_COMMAND_RANGE(ID_FILE_OPEN, ID_POPUP_DELETE, OnCommandRange)
END_MESSAGE_MAP()

TEST(Menu, MenuBarsFollowTheirMenu) {
    CUiDriver driver;
    CMenuWindow w;
    ASSERT_TRUE(w.Create());
    w.ShowWindow(SW_SHOW);
    CMenu* menu = w.GetMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetMenuItemCount(), 2);
    std::string text;
    menu->GetMenuString(ID_FILE_OPEN, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&Open...\tCtrl+O");
    menu->CheckMenuItem(ID_VIEW_GRID, MF_CHECKED | MF_BYCOMMAND);
    menu->EnableMenuItem(ID_FILE_SAVE, MF_GRAYED | MF_BYCOMMAND);
    EXPECT_EQ(menu->GetMenuState(ID_VIEW_GRID, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    // Renames the whole first popup. It is addressed by position, here and in the lookup that
    // follows, because a popup in the bar has no command id of its own.
    menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, 0, "&Register");
    menu->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&Register");
    menu->ModifyMenu(ID_VIEW_ZOOM, MF_BYCOMMAND | MF_STRING, ID_VIEW_ZOOM, "&Zoom In\tF5");
    menu->DeleteMenu(ID_FILE_EXIT, MF_BYCOMMAND);
    EXPECT_EQ(menu->GetMenuState(ID_FILE_EXIT, MF_BYCOMMAND), kMenuNotFound);
    EXPECT_EQ(menu->GetSubMenu(0)->GetMenuItemCount(), 3);  // Open, Save, separator

    std::vector<std::string> failures;
    {
        // This driver collects its complaints in the list instead of failing the test, since one
        // refusal is expected. The block ends it before the results are compared.
        CTestDriver strict([&](const std::string& m) { failures.push_back(m); });
        CWindowProbe probe(&w);
        probe.Command(ID_FILE_OPEN);
        probe.Command(ID_FILE_SAVE);   // greyed: refused
        probe.Command(ID_VIEW_ZOOM);
    }
    // Save was greyed above, so it must be missing here and account for the single failure below.
    EXPECT_EQ(w.Commands, (std::vector<UINT>{ID_FILE_OPEN, ID_VIEW_ZOOM}));
    EXPECT_EQ(failures.size(), 1u);

    // Without its menu bar the window keeps its size and the client area grows.
    CRect before, after, window1, window2;
    w.GetClientRect(&before);
    w.GetWindowRect(&window1);
    w.SetMenu(nullptr);
    w.GetClientRect(&after);
    w.GetWindowRect(&window2);
    EXPECT_EQ(window1.Size(), window2.Size());
    EXPECT_GT(after.Height(), before.Height());
    EXPECT_EQ(w.GetMenu(), nullptr);
}

TEST(Menu, PopupMenusAreAnsweredByTheDriver) {
    CUiDriver driver;
    CMenuWindow w;
    ASSERT_TRUE(w.Create());
    // Stands in for the user: the id it returns is the entry picked, and it must arrive at the
    // window as a command. The greyed state it checks comes from the popup template.
    driver.OnPopupMenu([](const CMenu& m) {
        EXPECT_EQ(m.GetMenuState(ID_POPUP_DELETE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
        return ID_POPUP_EDIT;
    });
    w.OnContext();
    EXPECT_EQ(w.Commands, (std::vector<UINT>{ID_POPUP_EDIT}));
}

TEST(CommonDialogs, FileDialogsAndFolderBrowserAnswerThroughTheDriver) {
    CUiDriver driver;
    // The answer has no extension on purpose, so that the dialog must add "txt":
    // "/tmp/export/Products" becomes "/tmp/export/Products.txt", and the name, extension and title
    // are all cut from that.
    driver.OnFileDialog([](const CFileDialog& d) {
        EXPECT_FALSE(d.OpenFile);
        EXPECT_EQ(d.Filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
        return std::string("/tmp/export/Products");
    });
    CFileDialog save(FALSE, "txt", "Products.txt", OFN_OVERWRITEPROMPT, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "/tmp/export/Products.txt");  // the default extension added
    EXPECT_EQ(save.GetFileName(), "Products.txt");
    EXPECT_EQ(save.GetFileExt(), "txt");
    EXPECT_EQ(save.GetFileTitle(), "Products");

    // An answer without a path counts as cancelling the dialog.
    driver.OnFileDialog([](const CFileDialog&) { return std::string(); });
    CFileDialog open(TRUE);
    EXPECT_EQ(open.DoModal(), IDCANCEL);

    driver.OnFolderBrowser([](const std::string& title) {
        EXPECT_EQ(title, "Choose the data folder");
        return std::string("/srv/shop/tlr");
    });
    // The folder comes back with a slash added at its end, so a file name can be appended
    // directly.
    EXPECT_EQ(BrowseForFolder("Choose the data folder"), "/srv/shop/tlr/");
}

TEST(CommonDialogs, ClipboardKeepsText) {
    // The escape is one byte that is not valid UTF-8 in this place, so the test fails if the text
    // is not given back byte for byte.
    ASSERT_TRUE(SetClipboardText("Caf\xE9 4.50"));
    EXPECT_EQ(GetClipboardText(), "Caf\xE9 4.50");
}

}  // namespace
