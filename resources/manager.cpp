/*
 * Describes the manager's dashboard and the sales monitor, and draws the two button pictures and
 * the dial face. Controls lays out the dashboard in three bands, with dials and text panels above,
 * graph and lists in the middle and buttons below, and its result goes into the template while the
 * program starts. The pictures are separate resources with their own numbers; the template itself
 * does not name them.
 */
#include "resources/manager.h"

#include <cmath>

#include "platform/dc.h"
#include "platform/resource.h"
#include "resources/icons.h"
#include "resources/menus.h"

namespace {

constexpr DWORD kPicture = BS_OWNERDRAW | WS_TABSTOP;
// The headers do not react to clicks, so the rows stay in the order they are given, and the
// selected row stays marked when the focus moves elsewhere.
constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP;
constexpr int kDial = 62, kPanelTop = 7, kPanel = 88;

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> c;
    const int dials[] = {IDC_MC_SALES_DIAL, IDC_MC_LABOR_DIAL, IDC_MC_CUSTOMER_DIAL};
    // The dials start at x 7, 73 and 139 and end at 201, which leaves a gap before the first text
    // panel at 208.
    for (int i = 0; i < 3; ++i)
        c.push_back(Control("", dials[i], CtlKind::Static, SS_BITMAP, 7 + i * (kDial + 4), kPanelTop, kDial, kDial));
    c.push_back(LText("Blue: Today.  Red: Lowest.  Black: Avg", IDC_MC_LEGEND, 7, kPanelTop + kDial + 3, 200, 9));
    const int panels[] = {IDC_MC_SALES_TEXT, IDC_MC_LABOR_TEXT, IDC_MC_CUSTOMER_TEXT};
    const char* texts[] = {"Sales Data", "Payroll Data", "Customer Data"};
    // Panels start at 208, 300 and 392; the last ends at 480, 7 units from the window's right
    // edge. A wider kPanel needs a wider window.
    for (int i = 0; i < 3; ++i)
        c.push_back(LText(texts[i], panels[i], 208 + i * (kPanel + 4), kPanelTop, kPanel, 78, SS_SUNKEN));
    // A single ampersand would underline the next character, so it is doubled to show one.
    c.push_back(GroupBox("Daily Sales && Labor  (data updates every 5 minutes)", IDC_MC_GRAPH, 7, 90, 250, 150));
    c.push_back(GroupBox("Payroll Weekly Status", IDC_MC_PAYROLL_FRAME, 262, 90, 218, 74));
    c.push_back(Control("", IDC_MC_PAYROLL, CtlKind::ListView, kList, 267, 100, 208, 59));
    c.push_back(GroupBox("Inventory Priority Warning", IDC_MC_STOCK_FRAME, 262, 166, 218, 74));
    c.push_back(Control("", IDC_MC_STOCK, CtlKind::ListView, kList, 267, 176, 208, 59));
    // Covers exactly the area of both lists, from the top of the first at 100 to the bottom of the
    // second at 176 + 59 = 235. Moving or resizing a list means adjusting this button as well.
    c.push_back(Control("Button1", IDC_MC_WARNING, CtlKind::Button, BS_OWNERDRAW | BS_MULTILINE | WS_TABSTOP, 267, 100, 208, 135));
    constexpr int kButtonTop = 246, kButtonHeight = 28;
    c.push_back(Control("Reports", IDC_MC_REPORTS, CtlKind::Button, kPicture, 7, kButtonTop, 56, kButtonHeight));
    c.push_back(CText("Report Center", IDC_MC_REPORTS_LABEL, 7, kButtonTop + kButtonHeight + 2, 56, 9));
    c.push_back(Control("Monitor", IDC_MC_MONITOR, CtlKind::Button, kPicture, 70, kButtonTop, 56, kButtonHeight));
    c.push_back(CText("Sales Monitor", IDC_MC_MONITOR_LABEL, 70, kButtonTop + kButtonHeight + 2, 56, 9));
    c.push_back(Control("OK", IDOK, CtlKind::Button, kPicture, 424, kButtonTop, 56, kButtonHeight));
    return c;
}

// The labels under the buttons end at 246 + 28 + 2 + 9 = 285, which leaves 5 units of the height
// of 290.
const CDialogResource Manager({IDD_MANAGER, 0, 0, 487, 290, "Manager Control",
                               DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                               IDR_MANAGER_MENU, Controls()});

// The template holds only the Close button, which sends IDOK; the area above it is left free.
const CDialogResource SalesMonitor({IDD_SALES_MONITOR, 0, 0, 300, 180, "Monitor Today's Sales",
                                    DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                                    {DefPushButton("Close", IDOK, 243, 159, 50, 14, WS_TABSTOP)}});

// Reports: three bars of a chart.
const CImageResource Reports(IDI_MC_REPORTS, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    dc.FillSolidRect(cx / 8, cy * 7 / 8, cx * 3 / 4, 2, RGB(60, 60, 60));
    const COLORREF colours[] = {RGB(40, 100, 190), RGB(200, 60, 40), RGB(40, 160, 60)};
    const int heights[] = {40, 70, 55};
    for (int i = 0; i < 3; ++i) {
        // Each bar's top is the base line minus its height, so all three stand on the line drawn
        // first. In a 32-pixel picture the base is at 28, the heights are 12, 22 and 17, and the
        // bars start at x 6, 14 and 22.
        const int h = cy * heights[i] / 100;
        dc.FillSolidRect(cx / 8 + 2 + i * cx / 4, cy * 7 / 8 - h, cx / 5, h, colours[i]);
    }
});

// Monitor: a screen on its stand.
const CImageResource Monitor(IDI_MC_MONITOR, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    dc.FillSolidRect(cx / 10, cy / 6, cx * 8 / 10, cy * 55 / 100, RGB(50, 50, 60));
    // Painted over the dark rectangle and 2 pixels smaller on each side, so the dark part that
    // remains forms the frame; the order matters.
    dc.FillSolidRect(cx / 10 + 2, cy / 6 + 2, cx * 8 / 10 - 4, cy * 55 / 100 - 4, RGB(120, 190, 240));
    dc.FillSolidRect(cx * 45 / 100, cy * 72 / 100, cx / 10, cy / 10, RGB(50, 50, 60));
    dc.FillSolidRect(cx * 3 / 10, cy * 82 / 100, cx * 4 / 10, cy / 14, RGB(50, 50, 60));
});

// The dial: a pale face with a scale of ticks over 270 degrees, from down-left to down-right.
const CImageResource Dial(IDB_MC_DIAL, 96, 96, [](CDC& dc, int cx, int cy) {
    // Fills the corners outside the circle with the system's dialog colour, as a bitmap has no
    // transparent parts here.
    dc.FillSolidRect(0, 0, cx, cy, GetSysColor(COLOR_BTNFACE));
    CBrush face(RGB(250, 250, 240));
    CPen rim(PS_SOLID, 3, RGB(90, 90, 100));
    dc.SelectObject(&face);
    dc.SelectObject(&rim);
    dc.Ellipse(3, 3, cx - 3, cy - 3);
    CPen tick(PS_SOLID, 1, RGB(60, 60, 60));
    dc.SelectObject(&tick);
    // The scale's outer radius stays 8 pixels inside the picture's edge: 48 - 8 = 40 at 96 pixels.
    const double mx = cx / 2.0, my = cy / 2.0, r = cx / 2.0 - 8;
    for (int i = 0; i <= 10; ++i) {
        // Eleven ticks 27 degrees apart go clockwise from 225 to -45 degrees, so a fraction f of
        // the scale lies at 225 - 270 * f. Screen y grows downwards, hence the minus before the
        // sine. At 96 pixels the first tick ends at (19, 76) and the middle one, at 90 degrees, at
        // (48, 8).
        const double a = (225.0 - i * 27.0) * 3.14159265358979 / 180.0;
        // The first, middle and last ticks start further in, at 31.2 pixels from the centre
        // instead of 34.4 at this size.
        const double inner = i % 5 == 0 ? 0.78 : 0.86;
        dc.MoveTo(static_cast<int>(mx + std::cos(a) * r * inner), static_cast<int>(my - std::sin(a) * r * inner));
        dc.LineTo(static_cast<int>(mx + std::cos(a) * r), static_cast<int>(my - std::sin(a) * r));
    }
});

}  // namespace
