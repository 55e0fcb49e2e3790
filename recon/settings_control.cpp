/*
 * Runs the manager's dashboard window: it sets up lists, dials, panels and buttons, then on
 * register 1 keeps them current from a timer. OnInitDialog brings the track files up to date,
 * opens Board on the graph area and posts a message; PreTranslateMessage turns that message into a
 * first short timer, and OnTimer restarts the timer after its work. Refresh passes the live
 * figures to Board, and the dials, panels and graph are then drawn from Board, so painting
 * computes nothing. Tracking guards the whole cycle and stays false on other registers. The report
 * and monitor buttons check access before opening their modal windows.
 */
#include "recon/settings_control.h"

#include "platform/menu.h"
#include "resources/icons.h"
#include "resources/manager.h"
#include "restaurant/sales_monitor.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "staff/payroll.h"
#include "products/low_stock.h"
#include "recon/report_center.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/menuwords.h"
#include "terms/termtable.h"

namespace {

constexpr UINT kRefreshMessage = 0x8000;
constexpr UINT_PTR kRefreshTimer = 1;
// Both times are in milliseconds: the first refresh comes a tenth of a second after the posted
// message is handled, and later ones 300000 ms, or five minutes, after the previous refresh has
// ended.
constexpr UINT kFirstRefreshMs = 100;
constexpr UINT kRefreshMs = 300000;
constexpr int kRightReports = 34;
constexpr int kRightMonitor = 95;
constexpr uint8_t kTrackingRegister = 1;
constexpr int kTermHours = 466, kTermName = 144, kTermItem = 70, kTermDescription = 22, kTermStock = 20,
              kTermPrice = 26, kTermReports = 347, kTermMonitor = 443;
constexpr COLORREF kPayrollColour = RGB(245, 255, 255);
constexpr COLORREF kStockColour = RGB(255, 245, 255);

// The text follows the list of registers, hence the blank lines it begins with. The escape \x92
// ends at the t because t is no hexadecimal digit; a letter from a to f in its place would be read
// as part of the escape.
const char kWarningText[] =
    "\r\n\r\nThe listed registers are reporting that the server is not responding to them.  Open the menu 'Tools / "
    "Network Server' and then restart the POS software on those registers.  The Server status must be on.  The "
    "registers should be listed in the Server window as they start.  If you don\x92t see them listed then the register "
    "are not pointing to the correct Server folder.\r\n\r\nPress to hide warning";

// Gives a control's rectangle in the dialog's client coordinates, the system in which Board places
// needles and bars. A control that is not there leaves r as constructed, and DrawDial draws
// nothing for an empty rectangle.
CRect ChildRect(CWnd* dialog, int id) {
    CRect r;
    if (CWnd* child = dialog->GetDlgItem(id)) {
        child->GetWindowRect(&r);
        dialog->ScreenToClient(&r);
    }
    return r;
}

// A needle in the window's coordinates, drawn on a picture whose corner is at origin.
void Line(CDC& dc, const CPoint& origin, const CNeedle& needle, int width, COLORREF colour) {
    CPen pen(PS_SOLID, width, colour);
    CPen* old = dc.SelectObject(&pen);
    // Subtracting the picture's corner moves the needle into the picture: a point at x 150 on a
    // dial whose left edge is at 120 is drawn at x 30.
    dc.MoveTo(needle.From.x - origin.x, needle.From.y - origin.y);
    dc.LineTo(needle.To.x - origin.x, needle.To.y - origin.y);
    // The old pen must be back in the DC before pen goes out of scope, because GDI does not delete
    // an object that is still selected.
    dc.SelectObject(old);
}

// Null means that no menu items are greyed. OnInitDialog reads it once while opening, so setting
// it later does not change a window that is already up.
void (*ManagerMenuGreying)(CMenu&) = nullptr;

}  // namespace

void SetManagerMenuGreying(void (*grey)(CMenu& menu)) { ManagerMenuGreying = grey; }

BEGIN_MESSAGE_MAP(CSettingsControl, CDialog)
    ON_BN_CLICKED(IDC_MC_REPORTS, OnReports)
    ON_BN_CLICKED(IDC_MC_MONITOR, OnMonitor)
    ON_BN_CLICKED(IDC_MC_WARNING, OnHideWarning)
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CWarningButton::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC& dc = *item->pDC;
    CRect face = item->rcItem;
    dc.DrawFrameControl(&face, DFC_BUTTON, DFCS_BUTTONPUSH | (item->itemState & ODS_SELECTED ? DFCS_PUSHED : 0));
    CRect text = face;
    text.DeflateRect(6, 6);
    const std::string caption = GetWindowText();
    // DT_VCENTER works on single lines only, so wrapped text is centred by hand: DT_CALCRECT
    // measures without drawing, and half the spare height goes above. A caption 60 high in a box
    // of 100 starts 20 lower; one taller than the box starts at its top and is cut off at the
    // bottom.
    CRect measured = text;
    const int height = dc.DrawText(caption, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    if (height < text.Height()) text.top += (text.Height() - height) / 2;
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(caption, &text, DT_CENTER | DT_WORDBREAK);
}

CSettingsControl::CSettingsControl(CWnd* parent) : CDialog(IDD_MANAGER, parent) {}
CSettingsControl::~CSettingsControl() = default;

// The setup down to the hidden warning runs on all registers; what follows the register check runs
// on register 1 only. Controls are subclassed before their members are used, since until then the
// members have no window behind them.
BOOL CSettingsControl::OnInitDialog() {
    CDialog::OnInitDialog();
    Payroll.SubclassDlgItem(IDC_MC_PAYROLL, this);
    Stock.SubclassDlgItem(IDC_MC_STOCK, this);
    Payroll.InsertColumn(0, TermTable.Term(kTermHours), LVCFMT_LEFT, 70);
    Payroll.InsertColumn(1, "Pay", LVCFMT_RIGHT, 70);
    Payroll.InsertColumn(2, TermTable.Term(kTermName), LVCFMT_LEFT, 80);
    Stock.InsertColumn(0, TermTable.Term(kTermItem), LVCFMT_LEFT, 59);
    Stock.InsertColumn(1, TermTable.Term(kTermDescription), LVCFMT_LEFT, 120);
    Stock.InsertColumn(2, TermTable.Term(kTermStock), LVCFMT_RIGHT, 40);
    // Width 0 keeps the price column out of sight while column index 3 still exists in the list.
    Stock.InsertColumn(3, TermTable.Term(kTermPrice), LVCFMT_LEFT, 0);
    const std::pair<CListCtrl*, COLORREF> lists[] = {{&Payroll, kPayrollColour}, {&Stock, kStockColour}};
    for (const auto& [list, colour] : lists) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
        list->SetBkColor(colour);
        // The text background is set as well, because a list view paints it separately and the
        // rows would otherwise show another colour than the list around them.
        list->SetTextBkColor(colour);
    }
    const std::pair<CButtonST*, std::pair<int, UINT>> pictures[] = {{&ReportsButton, {IDC_MC_REPORTS, IDI_MC_REPORTS}},
                                                                    {&MonitorButton, {IDC_MC_MONITOR, IDI_MC_MONITOR}},
                                                                    {&OkButton, {static_cast<int>(IDOK), IDI_OK}}};
    for (const auto& [button, which] : pictures) {
        button->SubclassDlgItem(which.first, this);
        button->SetIcon(which.second, 24, 24);
        button->SetAlign(CButtonST::ST_ALIGN_HORIZ, FALSE);
    }
    SetDlgItemText(IDC_MC_REPORTS_LABEL, TermTable.Term(kTermReports));
    SetDlgItemText(IDC_MC_MONITOR_LABEL, TermTable.Term(kTermMonitor));
    if (CMenu* menu = GetMenu()) {
        ApplyTermsToManagerMenu(menu);
        if (ManagerMenuGreying) ManagerMenuGreying(*menu);
    }
    // A menu bar changed after its window was created is not redrawn by itself.
    DrawMenuBar();

    WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    BlackBrush.CreateSolidBrush(RGB(0, 0, 0));
    RedBrush.CreateSolidBrush(RGB(255, 0, 0));
    // CreatePointFont counts in tenths of a point, so 80 is 8 points. The panels use the font
    // without owning it, which is why it is a member that lasts as long as the dialog; DrawDial
    // uses it for the percentage too.
    TextFont.CreatePointFont(80, "Courier New");
    for (int id : {IDC_MC_SALES_TEXT, IDC_MC_LABOR_TEXT, IDC_MC_CUSTOMER_TEXT})
        if (CWnd* panel = GetDlgItem(id)) panel->SetFont(&TextFont);
    SalesDial.SubclassDlgItem(IDC_MC_SALES_DIAL, this);
    LaborDial.SubclassDlgItem(IDC_MC_LABOR_DIAL, this);
    CustomerDial.SubclassDlgItem(IDC_MC_CUSTOMER_DIAL, this);
    Warning.SubclassDlgItem(IDC_MC_WARNING, this);
    Warning.ShowWindow(SW_HIDE);

    // Elsewhere the window is left with these controls disabled or hidden. Returning here leaves
    // Tracking false, no refresh message is posted, and OnPaint draws no graph.
    if (LocalSet.RegisterNumber != kTrackingRegister) {
        for (int id : {IDC_MC_GRAPH, IDC_MC_PAYROLL, IDC_MC_STOCK, IDC_MC_MONITOR, IDC_MC_SALES_TEXT, IDC_MC_LABOR_TEXT,
                       IDC_MC_CUSTOMER_TEXT, IDC_MC_PAYROLL_FRAME, IDC_MC_STOCK_FRAME})
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
        for (int id : {IDC_MC_SALES_DIAL, IDC_MC_LABOR_DIAL, IDC_MC_CUSTOMER_DIAL, IDC_MC_LEGEND})
            if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
        return TRUE;
    }
    // Must be set before the message posted below is handled, since PreTranslateMessage starts the
    // timer only while Tracking is true.
    Tracking = true;
    UpdateTrack();
    CRect graph = ChildRect(this, IDC_MC_GRAPH);
    // The graph lies inside its frame with a strip left free at the top: a frame of 0, 0, 300, 150
    // gives a graph of 2, 16, 298, 148.
    graph.DeflateRect(2, 2);
    graph.top += 14;
    Board.Open(graph, CDateTime::Now());
    // Posting lets the dialog finish opening before the first refresh, which would otherwise hold
    // up its appearance.
    PostMessage(kRefreshMessage);
    return TRUE;
}

// Catches the posted start message before it is dispatched; TRUE marks it as handled. The message
// does no refreshing itself, it just arms the first timer.
BOOL CSettingsControl::PreTranslateMessage(MSG* msg) {
    if (msg->message == kRefreshMessage) {
        if (Tracking) SetTimer(kRefreshTimer, kFirstRefreshMs);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CSettingsControl::OnTimer(UINT_PTR id) {
    if (id != kRefreshTimer) return;
    // The timer is stopped during the work and started again at the end, so a slow refresh does
    // not have further ticks queuing behind it.
    KillTimer(kRefreshTimer);
    // Past midnight TodaysTrack still holds yesterday: it goes to Track before today's is written.
    const CDateTime now = CDateTime::Now();
    // The answer is kept until after Refresh. When it is false, TodaysTrack still holds a day that
    // could not be appended, so it is left alone and the next tick tries again. The same now
    // serves both steps: a tick begun at 23:59:58 that ends after midnight still writes its block
    // under the old date.
    const bool mayWrite = RollTrackOver(now);
    Refresh(now);
    if (mayWrite) (void)WriteTodaysTrack(Board.TrackFigures(), now);
    SetTimer(kRefreshTimer, kRefreshMs);
}

// Board.Refresh must come before the dials and panels, which ask Board for their contents. The
// dial rectangles are read from the controls again on each refresh, so the needles fit where the
// dials are now.
void CSettingsControl::Refresh(const CDateTime& now) {
    CLiveFigures live = TodaysLiveFigures(now);
    FillPayrollStatus(Payroll);
    FillLowStockList(Stock);
    Board.Refresh(live, now);
    DrawDial(SalesDial, IDC_MC_SALES_DIAL, Board.SalesDial(ChildRect(this, IDC_MC_SALES_DIAL)));
    DrawDial(LaborDial, IDC_MC_LABOR_DIAL, Board.LaborDial(ChildRect(this, IDC_MC_LABOR_DIAL)));
    DrawDial(CustomerDial, IDC_MC_CUSTOMER_DIAL, Board.CustomerDial(ChildRect(this, IDC_MC_CUSTOMER_DIAL)));
    SetDlgItemText(IDC_MC_SALES_TEXT, Board.SalesPanel());
    SetDlgItemText(IDC_MC_LABOR_TEXT, Board.LaborPanel());
    SetDlgItemText(IDC_MC_CUSTOMER_TEXT, Board.CustomerPanel());
    ListConnectionErrors();
    // The background is not erased because OnPaint fills the whole graph rectangle itself; erasing
    // first would only add flicker.
    InvalidateRect(&Board.Graph(), FALSE);
}

// The dial's picture: the face, the percentage and the needles, drawn in the dial's own
// coordinates (the figures are in the window's).
void CSettingsControl::DrawDial(CStatic& dial, int id, const CDial& figures) {
    const CRect at = ChildRect(this, id);
    if (at.IsRectEmpty()) return;
    CClientDC screen(this);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap picture;
    // The bitmap is made compatible with the screen and not with dc, since a new memory DC holds a
    // one-pixel monochrome bitmap and would yield a monochrome picture.
    picture.CreateCompatibleBitmap(&screen, at.Width(), at.Height());
    CBitmap* old = dc.SelectObject(&picture);
    dc.FillSolidRect(0, 0, at.Width(), at.Height(), GetSysColor(COLOR_BTNFACE));
    CBitmap face;
    // Without the face bitmap the dial keeps the plain button colour filled in above, and the
    // figures are still drawn.
    if (face.LoadBitmap(IDB_MC_DIAL)) dc.DrawBitmap(face, 0, 0, at.Width(), at.Height());
    if (figures.Percent) {
        CRect r = figures.PercentRect;
        r.OffsetRect(-at.left, -at.top);
        CFont* oldFont = dc.SelectObject(&TextFont);
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(*figures.Percent, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
        dc.SelectObject(oldFont);
    }
    if (figures.Today) {
        // The wide grey line is drawn first and the narrower blue one over it, which leaves a grey
        // edge along today's needle. The low and average needles follow and lie on top where they
        // cross it.
        Line(dc, at.TopLeft(), *figures.Today, 7, RGB(150, 150, 150));
        Line(dc, at.TopLeft(), *figures.Today, 4, RGB(20, 20, 180));
    }
    if (figures.Low) Line(dc, at.TopLeft(), *figures.Low, 3, RGB(255, 20, 20));
    if (figures.Average) Line(dc, at.TopLeft(), *figures.Average, 3, RGB(20, 20, 20));
    // The picture is taken out of the memory DC before it goes to the control, because a bitmap
    // can be selected into just one DC at a time.
    dc.SelectObject(old);
    dial.SetBitmap(picture);
}

// Painting only draws what the last refresh found.
void CSettingsControl::OnPaint() {
    // The paint DC is made even when nothing is tracked: it validates the update region, and
    // without that Windows would keep sending paint messages.
    CPaintDC dc(this);
    if (!Tracking) return;
    CRect graph = Board.Graph();
    dc.FillRect(&graph, &WhiteBrush);
    dc.DrawEdge(&graph, EDGE_SUNKEN, BF_RECT);
    for (const CBar& bar : Board.Bars()) {
        CRect sales = bar.Sales, labor = bar.Labor;
        dc.FillRect(&sales, &BlackBrush);
        dc.DrawEdge(&sales, EDGE_SUNKEN, BF_RECT);
        dc.FillRect(&labor, &RedBrush);
        dc.DrawEdge(&labor, EDGE_SUNKEN, BF_RECT);
    }
}

void CSettingsControl::ListConnectionErrors() {
    std::string lines;
    // Read and cleared in one change, and only when a register has reported.
    (void)ChangeStoredHead([&](CHead& head) {
        bool any = false;
        for (int i = 0; i < 8; ++i) {
            // A flag counts as a report only when it is exactly 1, and its index is the register
            // number shown. Flags 3 and 5 give two lines; once one has been found, all flags are
            // cleared together.
            if (head.ConnectionErrors[i] != 1) continue;
            lines += "Connection error on register " + std::to_string(i) + "\r\n";
            any = true;
        }
        if (any)
            for (auto& flag : head.ConnectionErrors) flag = 0;
        return any;
    });
    // With no new reports the controls stay as they are, so a warning already on view remains
    // until it is pressed. New reports replace its text.
    if (lines.empty()) return;
    SetDlgItemText(IDC_MC_WARNING, lines + kWarningText);
    Payroll.ShowWindow(SW_HIDE);
    Stock.ShowWindow(SW_HIDE);
    Warning.ShowWindow(SW_SHOW);
}

// Undoes the swap made by ListConnectionErrors. The lists were still being filled while hidden, so
// they come back with the figures of the last refresh.
void CSettingsControl::OnHideWarning() {
    Warning.ShowWindow(SW_HIDE);
    Payroll.ShowWindow(SW_SHOW);
    Stock.ShowWindow(SW_SHOW);
}

void CSettingsControl::OnReports() {
    // Declared before the access check, so that its scope covers the refused return as well as the
    // whole modal run.
    CKeepSecurity keep;
    if (AccessRefused(kRightReports)) return;
    CReportCenter center(this);
    (void)center.DoModal();
}

void CSettingsControl::OnMonitor() {
    CKeepSecurity keep;
    if (AccessRefused(kRightMonitor)) return;
    if (CurrentSale.IsOpen()) (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    COrderView monitor;
    monitor.DoModal();
    LocalSet.Save();
}
