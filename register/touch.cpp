/*
 * Runs the register's main dialog: it builds the controls, scales them to the window, shows the
 * current sale as rows and turns clicks and keys into sale operations. CurrentSale, SelectedLine
 * and the panel tables are shared state. Handlers change them and then call RefreshSale, which
 * recalculates an open sale, rebuilds the rows and sets captions and enabling from it. Work that
 * must wait for the present message to finish is posted to the window and picked up in
 * PreTranslateMessage. CloseRegister must run before the dialog ends, as it still reads its
 * controls.
 */
#include "register/touch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "input/number_pad.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "print/card_receipt.h"
#include "print/pole.h"
#include "recon/run_recon.h"
#include "register/current_sale.h"
#include "register/entry.h"
#include "register/function_popups.h"
#include "register/panel.h"
#include "register/register_state.h"
#include "resources/touch.h"
#include "restaurant/table_layout.h"
#include "sale/email_invoice.h"
#include "sale/item_functions.h"
#include "sale/sale.h"
#include "register/sale_info.h"
#include "sale/sales_io.h"
#include "store/access_check.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "store/sounds.h"
#include "tender/payments.h"
#include "terms/menuwords.h"
#include "terms/termtable.h"


namespace {

// The main window greys the entries it cannot run yet; without one nothing is greyed.
void GreyMissingCommands(CMenu& menu) {
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_GREY_MISSING_COMMANDS, 0, reinterpret_cast<LPARAM>(&menu));
}

// LocalSet.ListFlags and ScreenFlags.
constexpr uint8_t kListOnlySalespersonSales = 0x02;
// These bits must agree with the ones sales_list.cpp sets and tests in the same LocalSet byte.
constexpr uint8_t kListOnlyOpenSales = 0x04;
constexpr uint8_t kListOnlyCashierSales = 0x10;
constexpr uint8_t kShowNavigateWindow = 0x20;
constexpr uint8_t kHideMenuBar = 0x40;
// This bit and the next belong to ScreenFlags. They have the same values as two ListFlags bits
// above, so testing them against the wrong byte would compile and misbehave.
constexpr uint8_t kHideFinishButton = 0x10;
constexpr uint8_t kDontMaximizeOrderWindow = 0x20;

bool ShowNavigate() { return LocalSet.ListFlags & kShowNavigateWindow; }
bool HideMenuBar() { return LocalSet.ListFlags & kHideMenuBar; }
bool HideFinish() { return LocalSet.ScreenFlags & kHideFinishButton; }

constexpr COLORREF kSaleLinesBack = RGB(245, 255, 255);
constexpr COLORREF kNavigationBack = RGB(235, 255, 245);
constexpr COLORREF kTotalText = RGB(0, 220, 20);
constexpr COLORREF kTotalBack = RGB(0, 0, 0);

constexpr int kTermSalesWindow = 436;
constexpr int kTermRegister = 126;
constexpr int kTermInvoice = 123;
constexpr int kTermEdit = 51;
constexpr int kTermDuplicate = 502;
constexpr int kTermQty = 21;
constexpr int kTermItemTools = 541;
constexpr int kTermUp = 47;
constexpr int kTermDown = 46;
constexpr int kTermFinish = 14;
constexpr int kTermDescription = 22;
constexpr int kTermPrice = 26;
constexpr int kTermExtend = 27;
constexpr int kTermPaid = 38;
constexpr int kTermTotal = 37;
constexpr int kTermCustomer = 9;
constexpr int kTermDate = 50;
constexpr int kTermCashier = 8;
constexpr int kTermStaff = 12;
constexpr int kTermTable = 56;
constexpr int kTermShipping = 121;
constexpr int kTermNameTag = 523;
constexpr int kTermHandling = 36;

// Command ids that must match the menu resource. EnableControls greys the first two while a sale
// is open and the next two while it is finished.
constexpr UINT kMenuVoidSale = 33226;
constexpr UINT kMenuEditSale = 33221;
constexpr UINT kMenuClearSale = 32872;
constexpr UINT kMenuSplitSale = 33161;
constexpr UINT kMenuFileClose = 32773;

constexpr const char* kPaymentLocked =
    "This payment cannot be deleted\n\nThe sale appears to be open in another computer.";

// The pay types whose card receipt prints the card slip.
bool IsCardPayType(uint8_t payType) {
    return payType == 4 || payType == 6 || payType == 7 || payType == 8 || payType == 9 || payType == 12;
}

// Reads at most width characters, so a field filled to its last byte without a closing zero is not
// read past its end.
std::string Field(const char* text, size_t width) { return std::string(text, strnlen(text, width)); }

}  // namespace

// Right and double clicks on the sale lines share one handler, and the sales list treats a double
// click like a click. The register's private messages are absent here because HandlePrivate takes
// them.
BEGIN_MESSAGE_MAP(CTouch, CDialog)
    ON_COMMAND_RANGE(IDC_TOUCH_PANEL, IDC_TOUCH_PANEL + kTouchPanelButtons + 1, OnPanelButton)
    ON_COMMAND_RANGE(IDC_TOUCH_FUNCTION, IDC_TOUCH_FUNCTION + kFunctionPositions - 1, OnFunctionButton)
    ON_BN_CLICKED(IDC_TOUCH_ITEM_TOOLS, OnItemTools)
    ON_BN_CLICKED(IDC_TOUCH_FINISH, OnFinish)
    ON_BN_CLICKED(IDC_TOUCH_EDIT, OnEdit)
    ON_BN_CLICKED(IDC_TOUCH_QTY, OnQty)
    ON_COMMAND(kMenuGeneralSettings, OnGeneralSettings)
    ON_BN_CLICKED(IDC_TOUCH_UP, OnUp)
    ON_BN_CLICKED(IDC_TOUCH_DOWN, OnDown)
    ON_EN_KILLFOCUS(IDC_TOUCH_ENTRY, OnEntryKillFocus)
    ON_EN_SETFOCUS(IDC_TOUCH_ENTRY2, OnSecondEntryFocus)
    ON_BN_CLICKED(IDC_TOUCH_PREV, OnPrevCategories)
    ON_BN_CLICKED(IDC_TOUCH_NEXT, OnNextCategories)
    ON_BN_CLICKED(IDC_TOUCH_MAGNIFIED, OnEnlargedButton)
    ON_COMMAND_RANGE(IDC_TOUCH_DEPARTMENT, IDC_TOUCH_DEPARTMENT + kTouchDepartmentTabs - 1, OnDepartmentTab)
    ON_WM_DRAWITEM()
    ON_WM_SETCURSOR()
    ON_NOTIFY(NM_CLICK, IDC_TOUCH_SALE_LINES, OnSaleLinesClick)
    ON_NOTIFY(NM_RCLICK, IDC_TOUCH_SALE_LINES, OnSaleLinesEdit)
    ON_NOTIFY(NM_DBLCLK, IDC_TOUCH_SALE_LINES, OnSaleLinesEdit)
    ON_NOTIFY(NM_CLICK, IDC_TOUCH_NAV_LIST, OnSalesListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_TOUCH_NAV_LIST, OnSalesListClick)
    ON_BN_CLICKED(IDC_TOUCH_NAV_OPEN, OnOpenFilter)
    ON_BN_CLICKED(IDC_TOUCH_NAV_CASHIER, OnCashierFilter)
    ON_BN_CLICKED(IDC_TOUCH_NAV_STAFF, OnStaffFilter)
    ON_STN_CLICKED(IDC_TOUCH_NAV_HIDE, OnToggleNavigation)
    ON_WM_CTLCOLOR()
    ON_WM_SYSCOMMAND()
    ON_WM_SIZING()
    ON_COMMAND(kMenuFileClose, OnFileClose)
END_MESSAGE_MAP()

CTouch::CTouch(CMain* parent) : CDialog(IDD_TOUCH, nullptr), OwnerWindow(parent), TotalBrush(kTotalBack) {}

CTouch::~CTouch() = default;

void CTouch::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_TOUCH_NAV_LIST, NavigationList);
    DDX_Control(dx, IDC_TOUCH_SALE_LINES, SaleLinesList);
}

void CTouch::SetSaleCaption() {
    char caption[256];
    std::snprintf(caption, sizeof caption, "%s,  %s #%i,  %s #%i", TermTable.Term(kTermSalesWindow).c_str(),
                  TermTable.Term(kTermRegister).c_str(), LocalSet.RegisterNumber, TermTable.Term(kTermInvoice).c_str(),
                  static_cast<int>(CurrentSale.InvoiceNumber));
    SetWindowText(caption);
}

// The order matters: the template's size and font size are noted before the window is shown, the
// controls and columns exist before they are filled, and what needs a finished dialog is posted.
BOOL CTouch::OnInitDialog() {
    CWaitCursor wait;
    CDialog::OnInitDialog();
    SetSaleCaption();

    // The tips name this opening's controls: a new tooltip control for each.
    ToolTips = std::make_unique<CToolTipCtrl>();
    ToolTips->Create(this);
    ToolTips->Activate(TRUE);
    const struct { int id; const char* text; } tips[] = {
        {IDC_TOUCH_ENTRY, "Enter Item# or Barcode"},
        {IDC_TOUCH_TOTAL, "Sale total"},
        {IDC_TOUCH_SALE_LINES, "List of items in sale"},
        {IDC_TOUCH_NAV_CASHIER, "Show only sales by selected Cashier"},
        {IDC_TOUCH_NAV_OPEN, "Show only open sales (not Finished)"},
        {IDC_TOUCH_NAV_HIDE, "Close Navigation window"},
        {IDC_TOUCH_NAV_LIST, "Navigation window, list of sales"},
    };
    for (const auto& tip : tips) ToolTips->AddTool(GetDlgItem(tip.id), tip.text);
    // This control is optional: without it in the template the picture is simply left out.
    if (auto* hide = static_cast<CStatic*>(GetDlgItem(IDC_TOUCH_NAV_HIDE))) {
        HBITMAP bitmap = LoadBitmap(IDB_TOUCH_NAV_HIDE);
        hide->SetBitmap(bitmap);
        DeleteBitmap(bitmap);
    }

    MagnifiedButton = 0;
    ShownInvoiceNumber = 0;
    BaseFontSize = Head.FontSize;
    // Makes the LayoutControls call below read the control positions from the template again,
    // instead of scaling from the last opening.
    FirstLayout = 1;
    Layout = CTouchLayout();

    MakeFixedButtons();
    MakeFunctionButtons();
    SetPanelColors();

    // Column 0 holds the row's tag and has no width: the user never sees it, but the click
    // handlers and RowTags read it. Column 5 is hidden likewise, and OpenPayment takes the
    // payment's record number from it.
    SaleLinesList.InsertColumn(0, "#", LVCFMT_LEFT, 0);
    SaleLinesList.InsertColumn(1, TermTable.Term(kTermQty), LVCFMT_RIGHT, 50);
    SaleLinesList.InsertColumn(2, TermTable.Term(kTermDescription), LVCFMT_LEFT, 210);
    SaleLinesList.InsertColumn(3, TermTable.Term(kTermPrice), LVCFMT_RIGHT, 55);
    SaleLinesList.InsertColumn(4, TermTable.Term(kTermExtend), LVCFMT_RIGHT, 62);
    SaleLinesList.InsertColumn(5, "with", LVCFMT_RIGHT, 0);
    SaleLinesList.SetExtendedStyle(SaleLinesList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    SaleLinesList.SetBkColor(kSaleLinesBack);
    SaleLinesList.SetTextBkColor(kSaleLinesBack);

    uint8_t* widths = GlobalSettings.RegisterSaleListWidths;
    // A stored width of 0 would hide the column with nothing left to see, so it becomes 10.
    for (int i = 0; i < 6; ++i)
        if (widths[i] < 1) widths[i] = 10;
    const struct { const std::string text; int format; } navColumns[] = {
        {"#", LVCFMT_LEFT},
        {TermTable.Term(kTermPaid), LVCFMT_LEFT},
        {TermTable.Term(kTermTotal), LVCFMT_RIGHT},
        {TermTable.Term(kTermCustomer), LVCFMT_LEFT},
        {TermTable.Term(kTermDate), LVCFMT_LEFT},
        {TermTable.Term(kTermCashier), LVCFMT_LEFT},
    };
    for (int i = 0; i < 6; ++i) NavigationList.InsertColumn(i, navColumns[i].text, navColumns[i].format, widths[i]);
    // The last two columns have no width and no stored setting, but RebuildSalesList still fills
    // them.
    NavigationList.InsertColumn(6, "Reg", LVCFMT_LEFT, 0);
    NavigationList.InsertColumn(7, "Edit", LVCFMT_LEFT, 0);
    NavigationList.SetExtendedStyle(NavigationList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    NavigationList.SetBkColor(kNavigationBack);
    NavigationList.SetTextBkColor(kNavigationBack);

    MakeFonts();

    CheckDlgButton(IDC_TOUCH_NAV_CASHIER, LocalSet.ListFlags & kListOnlyCashierSales ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TOUCH_NAV_STAFF, LocalSet.ListFlags & kListOnlySalespersonSales ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TOUCH_NAV_OPEN, LocalSet.ListFlags & kListOnlyOpenSales ? BST_CHECKED : BST_UNCHECKED);

    CurrentDepartment = DeptList.IDs[0];
    if (DeptList.InUse() > 0) CheckDlgButton(IDC_TOUCH_DEPARTMENT, BST_CHECKED);
    // The category button may be left from an earlier opening, so it is checked against the table
    // before it is used as an index.
    if (CurrentCategoryButton >= 0 && CurrentCategoryButton < kPanelButtons)
        CurrentCategory = CategoryButtonIds[CurrentCategoryButton];

    RegisterOpen = 1;
    // Taken before the window is shown or maximized: this is the size that belongs to the template
    // positions, and LayoutControls scales from it.
    GetClientRect(&LayoutRect);

    SetFilterCaptions();
    RefreshSalesList();
    if (CMenu* menu = GetMenu()) {
        // The terms are written first, then entries are greyed and the bar redrawn, so that the
        // bar shows both changes.
        ApplyTermsToRegisterMenu(menu);
        GreyMissingCommands(*menu);
        DrawMenuBar();
    }
    if (HideMenuBar()) PostMessage(kMenuBar);
    if (LocalSet.ScreenFlags & kDontMaximizeOrderWindow) {
        ModifyStyle(0, WS_OVERLAPPEDWINDOW);
        ShowWindow(SW_SHOWNORMAL);
    } else {
        ShowWindow(SW_MAXIMIZE);
    }
    // Posted messages wait until this method has returned and are then handled in the order
    // posted: the menu bar if hidden, the order, the cashier.
    PostMessage(kSendOrder);
    PoleDisplay(Field(Head.PoleLine1, sizeof Head.PoleLine1), Field(Head.PoleLine2, sizeof Head.PoleLine2));
    PostMessage(kCashierAndRefresh);
    FillCategoryButtons();
    FillProductButtons();
    // Cleared before the posted kCashierAndRefresh runs, so that each opening starts without a
    // cashier. The sales list filled above is rebuilt there, once a log-in may have set the
    // cashier filter's value.
    LocalSet.Cashier = 0;
    LayoutControls();
    FocusEntryBox();
    return FALSE;  // the entry box has the focus
}

// Each entry holds a reference to the dialog's member, so the loop below creates the buttons in
// their final place. With one item per line, the quantity button becomes a duplicate button with
// its own icon and caption.
void CTouch::MakeFixedButtons() {
    struct Fixed {
        std::unique_ptr<CButtonST>& button;
        int id;
        UINT icon;
        std::string caption;
    };
    const bool duplicate = Head.OneItemPerLine;
    Fixed fixed[] = {
        {EditButton, IDC_TOUCH_EDIT, IDI_TOUCH_EDIT, TermTable.Term(kTermEdit)},
        {QtyButton, IDC_TOUCH_QTY, duplicate ? IDI_TOUCH_DUPLICATE : IDI_TOUCH_QTY,
         TermTable.Term(duplicate ? kTermDuplicate : kTermQty)},
        {ItemToolsButton, IDC_TOUCH_ITEM_TOOLS, IDI_TOUCH_ITEM_TOOLS, TermTable.Term(kTermItemTools)},
        {UpButton, IDC_TOUCH_UP, IDI_TOUCH_UP, TermTable.Term(kTermUp)},
        {DownButton, IDC_TOUCH_DOWN, IDI_TOUCH_DOWN, TermTable.Term(kTermDown)},
        {FinishButton, IDC_TOUCH_FINISH, IDI_TOUCH_FINISH, "F12 " + TermTable.Term(kTermFinish)},
        {PrevButton, IDC_TOUCH_PREV, IDI_TOUCH_UP, ""},
        {NextButton, IDC_TOUCH_NEXT, IDI_TOUCH_DOWN, ""},
    };
    for (Fixed& f : fixed) {
        f.button = std::make_unique<CButtonST>();
        f.button->SubclassDlgItem(f.id, this);
        f.button->SetIcon(f.icon, 48, 48);
        f.button->SetWindowText(f.caption);
    }
}

// A position that is not shown leaves a null entry, and the other methods take null to mean that
// there is no button. Resetting first lets go of a button left from an earlier run.
void CTouch::MakeFunctionButtons() {
    for (int p = 0; p < kFunctionPositions; ++p) {
        const uint8_t code = LocalSet.FunctionButtons[p];
        CWnd* control = GetDlgItem(IDC_TOUCH_FUNCTION + p);
        FunctionButtons[p].reset();
        if (!PositionShown(code)) {
            if (control) control->ShowWindow(SW_HIDE);
            continue;
        }
        FunctionButtons[p] = std::make_unique<CButtonST>();
        FunctionButtons[p]->SubclassDlgItem(IDC_TOUCH_FUNCTION + p, this);
        FunctionButtons[p]->SetIcon(FindFunction(code)->Icon, 48, 48);
        FunctionButtons[p]->SetWindowText(PositionText(p, code));
        // Positions 13 and 14 start hidden in the template: a position with a function shows.
        FunctionButtons[p]->ShowWindow(SW_SHOW);
    }
}

void CTouch::SetPanelColors() { PanelStyle(CategoryButtonCount, ProductButtonCount, ButtonColors); }

// Uses BaseFontSize, which must be set first. A negative height asks for character height: 12
// points at 96 dpi give -16.
void CTouch::MakeFonts() {
    CClientDC dc(this);
    const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    // The old font is deleted first because the same object is created again below.
    TextFont.DeleteObject();
    TextFont.CreateFont(-MulDiv(static_cast<int>(BaseFontSize), dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                        5, 5, 2, 2, Field(LocalSet.ScreenFont, sizeof LocalSet.ScreenFont));
    NavigationList.SetFont(&TextFont, FALSE);
    SaleLinesList.SetFont(&TextFont, FALSE);
    SetFont(&TextFont, TRUE);
    for (int i = 0; i < CategoryButtonCount + ProductButtonCount; ++i)
        if (CWnd* b = GetDlgItem(IDC_TOUCH_PANEL + i)) b->SetFont(&TextFont);
    for (int i = 0; i < kTouchDepartmentTabs; ++i)
        if (CWnd* t = GetDlgItem(IDC_TOUCH_DEPARTMENT + i)) t->SetFont(&TextFont);
    for (int id : {IDC_TOUCH_MAGNIFIED, IDC_TOUCH_ENTRY_LABEL})
        if (CWnd* c = GetDlgItem(id)) c->SetFont(&TextFont);
}

// ---- Layout ----

CTouchLayoutSettings CTouch::LayoutSettings() const {
    // A snapshot of the settings for the layout arithmetic. Only positions whose button was made
    // by MakeFunctionButtons are listed.
    CTouchLayoutSettings s;
    s.ShowDepartments = Head.ShowDepartmentButtons;
    s.ShowNavigate = ShowNavigate();
    s.Departments = DeptList.InUse();
    s.CategoryButtons = CategoryButtonCount;
    s.ProductButtons = ProductButtonCount;
    for (int p = 0; p < kFunctionPositions; ++p)
        if (FunctionButtons[p]) s.FunctionIds.push_back(IDC_TOUCH_FUNCTION + p);
    return s;
}

// Scales from the last laid out size to the present client size. The positions are kept as
// fractional numbers in Layout.Rects, so rounding to pixels does not add up over many resizes. The
// first run takes them from the template.
void CTouch::LayoutControls() {
    const CTouchLayoutSettings s = LayoutSettings();
    CRect client;
    GetClientRect(&client);
    if (FirstLayout) {
        Layout = CTouchLayout();
        for (int id : CTouchLayout::Ids(s)) {
            WINDOWPLACEMENT place{};
            if (CWnd* c = GetDlgItem(id); c && c->GetWindowPlacement(&place)) {
                const RECT& r = place.rcNormalPosition;
                Layout.Rects[id] = CRectD{double(r.left), double(r.top), double(r.right), double(r.bottom)};
            }
        }
    }
    Layout.FirstLayout = FirstLayout;
    Layout.LayoutSize = SIZE{LayoutRect.right - LayoutRect.left, LayoutRect.bottom - LayoutRect.top};
    Layout.BaseFontSize = BaseFontSize;
    // When the layout declines, nothing below runs. FirstLayout and LayoutRect keep their values,
    // so the next call starts from the same base.
    if (!Layout.Layout(SIZE{client.Width(), client.Height()}, s)) return;
    BaseFontSize = static_cast<float>(Layout.BaseFontSize);

    CClientDC dc(this);
    TotalFont.DeleteObject();
    // Eight points larger than the base font and heavy: a base of 12 gives 20 points, a height of
    // -27 at 96 dpi.
    TotalFont.CreateFont(-MulDiv(static_cast<int>(BaseFontSize + 8.0), dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0,
                         800, 0, 0, 0, ANSI_CHARSET, 5, 5, 2, 2, Field(LocalSet.ScreenFont, sizeof LocalSet.ScreenFont));
    if (CWnd* total = GetDlgItem(IDC_TOUCH_TOTAL)) total->SetFont(&TotalFont, FALSE);

    // Must come before the showing and hiding below, since setting a window placement also applies
    // a show state.
    PlaceControls();
    if (!s.ShowDepartments)
        if (CWnd* strip = GetDlgItem(IDC_TOUCH_STRIP)) strip->ShowWindow(SW_HIDE);
    if (s.ShowDepartments)
        if (CWnd* strip = GetDlgItem(IDC_TOUCH_STRIP)) strip->ShowWindow(SW_SHOW);
    // At most as many tabs as the dialog has controls for, and none when department buttons are
    // off.
    const int shownTabs = s.ShowDepartments ? std::min(s.Departments, kTouchDepartmentTabs) : 0;
    for (int i = 0; i < kTouchDepartmentTabs; ++i)
        if (CWnd* tab = GetDlgItem(IDC_TOUCH_DEPARTMENT + i)) tab->ShowWindow(i < shownTabs ? SW_SHOW : SW_HIDE);
    SaleLinesList.SetColumnWidth(2, Layout.DescriptionWidth());
    // Moved on only after the controls are placed: the next scaling starts from this size.
    LayoutRect = client;

    if (CWnd* finish = GetDlgItem(IDC_TOUCH_FINISH)) finish->ShowWindow(HideFinish() ? SW_HIDE : SW_SHOW);
    const int nav = s.ShowNavigate ? SW_SHOW : SW_HIDE;
    for (int id : {IDC_TOUCH_NAV_LIST, IDC_TOUCH_NAV_CASHIER, IDC_TOUCH_NAV_OPEN, IDC_TOUCH_NAV_STAFF,
                   IDC_TOUCH_NAV_FRAME})
        if (CWnd* c = GetDlgItem(id)) c->ShowWindow(nav);
    FirstLayout = 0;
    // Enabling is set again last, for the buttons as they now stand.
    EnableControls();
}

// The present placement is read first so that only the rectangle changes. Ids without a control
// are skipped.
void CTouch::PlaceControls() {
    for (const auto& [id, rect] : Layout.Rects) {
        CWnd* c = GetDlgItem(id);
        if (!c) continue;
        WINDOWPLACEMENT place{};
        c->GetWindowPlacement(&place);
        place.rcNormalPosition = PlacedRect(rect);
        c->SetWindowPlacement(&place);
    }
}

// ---- Enabling and the function positions ----

void CTouch::EnableControls() {
    const bool open = CurrentSale.IsOpen();
    // Function buttons each follow their own rule in PositionEnabled, whereas the fixed and panel
    // buttons below simply need an open sale.
    for (int p = 0; p < kFunctionPositions; ++p) {
        if (!FunctionButtons[p]) continue;
        const uint8_t code = LocalSet.FunctionButtons[p];
        if (code == 0) FunctionButtons[p]->ShowWindow(SW_HIDE);
        else FunctionButtons[p]->EnableWindow(PositionEnabled(code, open));
    }
    for (int id : {IDC_TOUCH_FINISH, IDC_TOUCH_QTY, IDC_TOUCH_EDIT, IDC_TOUCH_ITEM_TOOLS})
        if (CWnd* c = GetDlgItem(id)) c->EnableWindow(open);
    for (int i = 0; i < CategoryButtonCount + ProductButtonCount; ++i)
        if (CWnd* b = GetDlgItem(IDC_TOUCH_PANEL + i)) b->EnableWindow(open);
    if (CMenu* menu = GetMenu()) {
        // Voiding and editing are for finished sales, clearing and splitting for open ones, so
        // exactly one pair is enabled.
        const UINT whenFinished = open ? MF_GRAYED : MF_ENABLED;
        const UINT whenOpen = open ? MF_ENABLED : MF_GRAYED;
        menu->EnableMenuItem(kMenuVoidSale, MF_BYCOMMAND | whenFinished);
        menu->EnableMenuItem(kMenuEditSale, MF_BYCOMMAND | whenFinished);
        menu->EnableMenuItem(kMenuClearSale, MF_BYCOMMAND | whenOpen);
        menu->EnableMenuItem(kMenuSplitSale, MF_BYCOMMAND | whenOpen);
        // Must follow the calls above, which could otherwise enable an entry that the main window
        // cannot run.
        GreyMissingCommands(*menu);
    }
}

void CTouch::OnFunctionButton(UINT id) { RunFunction(static_cast<int>(id) - IDC_TOUCH_FUNCTION); }

// A position out of range or without a function runs nothing, but the entry box still gets the
// focus back.
void CTouch::RunFunction(int position) {
    if (position >= 0 && position < kFunctionPositions) {
        uint8_t code = LocalSet.FunctionButtons[position];
        // The loop exists for toolbars: the code one returns is run in its place, and may itself
        // be a toolbar. Any other function ends the loop after one run, and a returned 0 ends it
        // too.
        while (code >= 1 && code <= kLastFunction) {
            if (code == kFunctionNone) break;
            const uint8_t next = RunOperation(code);
            // Only a toolbar hands on the code of the button pressed on it.
            if (code != kFunctionEmployeeToolbar && code != kFunctionManagerToolbar) break;
            code = next;
        }
    }
    FocusEntryBox();
}

// Buttons for a customer, employee, table or name tag show the present choice, or the plain term
// when nothing is chosen.
void CTouch::SetFunctionCaptions() {
    for (int p = 0; p < kFunctionPositions; ++p) {
        if (!FunctionButtons[p]) continue;
        std::string value;
        int term = 0;
        bool keyed = true;
        switch (LocalSet.FunctionButtons[p]) {
        case kFunctionSelectCustomer:
            if (CurrentSale.Customer) value = CustomerNameById(CurrentSale.Customer);
            term = kTermCustomer;
            break;
        case kFunctionSelectCashier:
            if (LocalSet.Cashier) value = TCDB.GetName(LocalSet.Cashier);
            term = kTermCashier;
            break;
        case kFunctionSelectStaff:
            if (CurrentSale.Staff) value = TCDB.GetName(CurrentSale.Staff);
            term = kTermStaff;
            break;
        case kFunctionTable:
            if (CurrentSale.TableNumber) {
                value = GetTableName(CurrentSale.TableNumber);
                // A table name is shown without the key's name in front, even on a position that
                // has a key.
                keyed = false;
            }
            term = kTermTable;
            break;
        case kFunctionShipping:
            if (CurrentSale.ShipTo) value = CustomerNameById(CurrentSale.ShipTo);
            term = kTermShipping;
            break;
        case kFunctionNameTag:
            value = Field(CurrentSale.Name, sizeof CurrentSale.Name);
            term = kTermNameTag;
            break;
        // Goes on to the next position: other functions keep the caption given by
        // MakeFunctionButtons.
        default: continue;
        }
        const std::string text = value.empty() ? TermTable.Term(term) : value;
        // Positions 11-14 have no key: their captions carry none.
        FunctionButtons[p]->SetWindowText(keyed && p < kKeyedPositions ? KeyedText(p, text) : text);
    }
}

// ---- The sale lines list ----

void CTouch::RefreshSale() {
    // Only an open sale is recalculated; a finished one is shown with its stored figures. The
    // rates come first because the totals use them, and the balance last because it depends on the
    // totals.
    if (CurrentSale.IsOpen()) {
        CurrentSale.SetTaxRates();
        CurrentSale.CalcTotals();
        CurrentSale.UpdateBalance();
    }
    RefreshSideWindows();

    CSaleRowOptions options;
    options.ShowDesc2 = Head.ShowDesc2;
    options.CompactModifiers = Head.CompactModifiers;
    options.LoadPayment = [](int32_t n, CPayment& payment) { return payment.Load(n); };
    // Not a pure read: building the rows can clear a modifier choice in CurrentSale that no longer
    // names an entry.
    const std::vector<CSaleRow> rows = BuildSaleRows(CurrentSale, options);

    // Redrawing is off while the rows are replaced, to avoid flicker, and must be turned on again
    // below.
    SaleLinesList.SetRedraw(FALSE);
    SaleLinesList.DeleteAllItems();
    SaleLinesList.SetItemCount(static_cast<int>(rows.size()));
    for (const CSaleRow& row : rows) {
        // The cells are set at the index InsertItem returns, not at an assumed one, so they reach
        // the right row wherever the list placed it.
        const int at = SaleLinesList.InsertItem(0, row.Tag());
        for (int c = 1; c < kSaleRowColumns; ++c)
            if (!row.Cells[c].empty()) SaleLinesList.SetItemText(at, c, row.Cells[c]);
    }
    SaleLinesList.SetRedraw(TRUE);
    SetDlgItemText(IDC_TOUCH_TOTAL, TotalDisplayText(CurrentSale));
    // Whatever made another sale current, the caption names it.
    SetSaleCaption();
    SetFunctionCaptions();
    EnableControls();
    // Comes after the filling, because it finds the line from the tags now in the list.
    SelectCurrentLine();
}

// The selection logic works on these plain texts, so it needs no list control. Index i here is row
// i of the list.
std::vector<std::string> CTouch::RowTags() const {
    std::vector<std::string> tags;
    const int n = SaleLinesList.GetItemCount();
    tags.reserve(n);
    for (int i = 0; i < n; ++i) tags.push_back(SaleLinesList.GetItemText(i, 0));
    return tags;
}

void CTouch::Choose(const CRowChoice& choice) {
    SaleLinesList.SetItemState(choice.Row, LVIS_SELECTED, LVIS_SELECTED);
    const int last = SaleLinesList.GetItemCount() - 1;
    // A choice may name rows past the end to show some context below the line. With last row 9, a
    // request for row 11 shows row 9.
    for (int row : choice.Visible) SaleLinesList.EnsureVisible(std::min(row, last), FALSE);
}

// SelectedLine is passed by reference and is corrected to the line that was really found.
void CTouch::SelectCurrentLine() { Choose(SelectCurrentLineRow(RowTags(), SelectedLine)); }

// UpRow does its own search upwards and leaves the list alone when there is no row to choose. The
// sound and the focus follow either way.
void CTouch::OnUp() {
    CRowChoice choice;
    if (UpRow(RowTags(), SelectedLine, choice)) Choose(choice);
    PlayDing();
    FocusEntryBox();
}

void CTouch::OnDown() {
    ++SelectedLine;
    SelectCurrentLine();
    PlayDing();
    FocusEntryBox();
}

// The row under the click; a click off the rows plays the chord.
int CTouch::HitRow(const NMHDR* header) const {
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (item && item->iItem >= 0 && item->iItem < SaleLinesList.GetItemCount()) return item->iItem;
    PlayChord();
    return -1;
}

// Access is checked before anything else. Only the row tagged "d2" opens the number pad; a click
// on another discount row ends here without a change.
void CTouch::AskSaleDiscount(bool secondRow) {
    CKeepSecurity keep;
    if (AccessRefused(kRightSaleDiscount)) return;
    if (!secondRow) return;
    CNumberPad pad(this);
    if (pad.DoModal() != IDOK) return;
    CurrentSale.SaleDiscountPercent = pad.Amount;
    // Refreshes itself, unlike AskHandling, whose callers refresh. A cancelled pad has returned
    // before this.
    RefreshSale();
}

// Leaves the handling charge alone when the pad is cancelled. The totals are stale until the
// caller runs RefreshSale.
void CTouch::AskHandling(const std::string& caption) {
    CNumberPad pad(this);
    pad.Caption = caption;
    if (pad.DoModal() == IDOK) CurrentSale.Handling = pad.Amount;
}

void CTouch::OnSaleLinesClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int row = HitRow(header);
    if (row < 0) return;
    const std::string tag = SaleLinesList.GetItemText(row, 0);
    const bool open = CurrentSale.IsOpen();
    // Lines, discounts and handling react only while the sale is open, but a payment row opens for
    // a finished sale too. The remaining rows cannot be clicked and play the chord.
    switch (RowKind(tag)) {
    case CSaleRowKind::Line:
        if (open) {
            SelectedLine = RowLine(tag);
            SelectCurrentLine();
        }
        break;
    case CSaleRowKind::Discount:
        if (open) AskSaleDiscount(tag.compare(0, 2, "d2") == 0);
        break;
    case CSaleRowKind::Handling:
        if (open) AskHandling(TermTable.Term(kTermHandling));
        RefreshSale();
        break;
    case CSaleRowKind::Payment: OpenPayment(row); break;
    default: PlayChord(); break;
    }
    FocusEntryBox();
}

// Serves both the right and the double click. A finished sale is only refreshed, nothing in it is
// edited.
void CTouch::OnSaleLinesEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int row = HitRow(header);
    if (row < 0) return;
    const std::string tag = SaleLinesList.GetItemText(row, 0);
    if (CurrentSale.IsOpen()) {
        switch (RowKind(tag)) {
        case CSaleRowKind::Discount: AskSaleDiscount(tag.compare(0, 2, "d2") == 0); break;
        case CSaleRowKind::Handling: AskHandling(""); break;
        case CSaleRowKind::Subtotal:
        case CSaleRowKind::Tax:
        case CSaleRowKind::Total:
        case CSaleRowKind::Payment:
        case CSaleRowKind::Balance: PlayChord(); break;
        // Takes a line's own row and its sub-rows alike. OnEdit has no parameter, so the line is
        // handed over in SelectedLine, which must be set first.
        default:
            SelectedLine = RowLine(tag);
            OnEdit();
            break;
        }
    }
    RefreshSale();
    FocusEntryBox();
}

// The sale's lock is needed even to look, since the details window can lead to deletion. Without
// the lock, or when the record cannot be read, nothing opens.
void CTouch::OpenPayment(int row) {
    if (!CurrentSale.TryLock()) return;
    // The record number comes from the hidden last column that BuildSaleRows filled, not from the
    // row's position.
    const int32_t number = std::atoi(SaleLinesList.GetItemText(row, 5).c_str());
    CPayment payment;
    if (!payment.Load(number)) return;
    switch (RunPaymentDetails(*this, payment)) {
    case CPaymentChoice::Print:
        PrintCardReceipt(payment, IsCardPayType(payment.PayType));
        break;
    case CPaymentChoice::Delete: DeletePayment(payment, number); break;
    case CPaymentChoice::None: break;
    }
}

// Access first, then the current sale is stored, then the payment is deleted. Any of these failing
// stops the rest, so the sale is refreshed only after a real deletion.
void CTouch::DeletePayment(const CPayment& payment, int32_t number) {
    CKeepSecurity keep;
    if (AccessRefused(kRightDeletePayment)) return;
    // Unsaved lines of the current sale would be lost when it is read back below.
    const bool current = payment.InvoiceNumber == CurrentSale.InvoiceNumber;
    if (current && CurrentSale.IsOpen() && CurrentSale.Save() < 0) return;
    // Credited only once it is gone; the sale's links and balance are rebuilt from the payments
    // that remain.
    CPayment shown = payment;
    // The payment passed in is constant, so a copy carries the record number that was read from
    // the row.
    shown.PaymentNumber = number;
    if (DeletePaymentAndRelink(shown, kPaymentLocked) != CPaymentDelete::Deleted) return;
    RefreshSale();
}

// ---- Keys, messages, buttons ----

BOOL CTouch::PreTranslateMessage(MSG* msg) {
    // The tooltip control sees each message first, including those consumed below.
    if (ToolTips) ToolTips->RelayEvent(msg);
    // System key messages are included because Windows sends F10 that way, and F10 belongs to a
    // function position.
    if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && KeyDown(static_cast<UINT>(msg->wParam)))
        return TRUE;
    // Only messages addressed to the dialog itself count, since the same number sent to a control
    // may mean something else.
    if (msg->hwnd == m_hWnd && HandlePrivate(msg->message)) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

// Returning true consumes the key, and false lets the focused control have it as normal input.
bool CTouch::KeyDown(UINT vk) {
    const bool entryEmpty = EntryText().empty();
    if (vk == VK_RETURN) {
        // Enter becomes a Tab, which moves the focus out of the entry box. The loss of focus then
        // runs OnEntryKillFocus, and that is where the typed text is taken.
        SendKeyPress(VK_TAB);
        return true;
    }
    if (vk >= VK_F2 && vk < VK_F2 + kKeyedPositions) {
        // A key runs its position only while the position's button can be pressed.
        const int position = static_cast<int>(vk - VK_F2);
        // F2 is position 0, so F5 runs position 3. A position without a button or with a greyed
        // one only returns the focus.
        if (FunctionButtons[position] && FunctionButtons[position]->IsWindowEnabled()) OnFunctionButton(IDC_TOUCH_FUNCTION + position);
        else FocusEntryBox();
        return true;
    }
    switch (vk) {
    case VK_F12:
        // With the finish button hidden the key does nothing, but it is still consumed.
        if (!HideFinish()) OnFinish();
        return true;
    // The keypad signs are commands only while the entry box is empty. Once something has been
    // typed they go into the text as characters. Delete and the arrows below act in either case.
    case VK_DIVIDE:
        if (!entryEmpty) return false;
        OnEdit();
        return true;
    case VK_ADD:
        if (!entryEmpty) return false;
        AddOne();
        return true;
    case VK_SUBTRACT:
        if (!entryEmpty) return false;
        RemoveOne();
        return true;
    case VK_MULTIPLY:
        if (!entryEmpty) return false;
        OnUp();
        return true;
    case VK_DELETE: DeleteLine(); return true;
    case VK_UP: OnUp(); return true;
    case VK_DOWN: OnDown(); return true;
    default: break;
    }
    // A negative key state means that Ctrl is held down. The letter alone falls through as normal
    // typing.
    if (GetKeyState(VK_CONTROL) < 0 && (vk == 'E' || vk == 'R')) {
        if (vk == 'E')
            EmailThisInvoice();
        else
            RunReconciliation(Reconciliation::ZOut);
        return true;
    }
    return false;
}

// These messages must be posted: a sent message goes straight to the window procedure and does not
// pass through PreTranslateMessage.
bool CTouch::HandlePrivate(UINT message) {
    switch (message) {
    case kRefillProducts: FillProductButtons(); return true;
    case kLayOutAgain: {
        LayoutControls();
        // Simply larger than the window, so the whole client area is redrawn.
        const RECT all{0, 0, 9999, 9999};
        InvalidateRect(&all, TRUE);
        return true;
    }
    case kSendOrder: SendOrder(); return true;
    case kMenuBar: ChangeMenuBar(); return true;
    case kCashierAndRefresh: CashierAndRefresh(); return true;
    default: return false;
    }
}

void CTouch::ChangeMenuBar() {
    if (HideMenuBar()) {
        if (CMenu* menu = GetMenu()) {
            // Taking the menu off the window does not destroy it. The pointer is kept here because
            // GetMenu no longer finds it, and the branch below needs it to put the menu back.
            SavedMenu = menu;
            SetMenu(nullptr);
        }
    } else if (!GetMenu() && SavedMenu) {
        SetMenu(SavedMenu);
    }
    // Adding or removing the bar changes the height of the client area, so the controls must be
    // laid out afresh.
    PostMessage(kLayOutAgain);
}

void CTouch::CashierAndRefresh() {
    // Without a cashier on file no log-in can succeed: asking again and again would hold the
    // register for good.
    const bool mustLogIn = Head.CashierMustLogIn && AnyCashierOnFile();
    // Repeats until a log-in succeeds; the empty body is intended, as the call itself does the
    // asking.
    if (mustLogIn)
        while (!LocalSet.CashierLogInOut()) {
        }
    // The open sale takes over the cashier who has just logged in. Without compulsory log-in its
    // cashier is left alone.
    if (CurrentSale.IsOpen() && mustLogIn) {
        CurrentSale.Cashier = LocalSet.Cashier;
        (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    }
    // Comes after the log-in because the cashier filter compares with LocalSet.Cashier.
    RefreshSalesList();
    RefreshSale();
}

void CTouch::OnSysCommand(UINT command, LPARAM lparam) {
    // Windows uses the low four bits of the command itself, so they are masked off: 0xF032 is
    // still SC_MAXIMIZE, 0xF030.
    switch (command & 0xFFF0) {
    case SC_SIZE:
    case SC_MOVE:
    case SC_MAXIMIZE:
    case SC_ARRANGE:
    case SC_RESTORE: {
        // Posted, because the size changes only in the base class call at the end; a layout made
        // now would use the old size.
        PostMessage(kLayOutAgain);
        const RECT all{0, 0, 9999, 9999};
        InvalidateRect(&all, TRUE);
        break;
    }
    default: break;
    }
    CDialog::OnSysCommand(command, lparam);
}

void CTouch::OnSizing(UINT side, LPRECT rect) {
    CDialog::OnSizing(side, rect);
    PostMessage(kLayOutAgain);
}

HBRUSH CTouch::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    if (control && control->GetDlgCtrlID() == IDC_TOUCH_TOTAL) {
        dc->SetTextColor(kTotalText);
        dc->SetBkColor(kTotalBack);
        // The brush is a member because the control goes on using it after this method has
        // returned.
        return TotalBrush;
    }
    return CDialog::OnCtlColor(dc, control, kind);
}

// Panel buttons are numbered in one row, categories first and products after them. The product or
// category is handled only for an open sale with no enlarged button showing, but the entry box is
// always cleared.
void CTouch::OnPanelButton(UINT id) {
    Head.CheckClient();
    (void)CurrentSale.StampStartTime();  // a sale without a start time still sells
    // A touch need not move the focus: the button is the command's own id.
    const int index = static_cast<int>(id) - IDC_TOUCH_PANEL;
    if (CurrentSale.IsOpen() && MagnifiedButton == 0) {
        // With 6 category buttons, index 8 is product 2, while index 4 gives -2 and is taken as a
        // category below.
        const int product = index - CategoryButtonCount;
        if (product >= 0 && product < ProductButtonCount) {
            AddButtonProduct(*this, product);
        } else if (index >= 0 && index < CategoryButtonCount) {
            // Emptied at once, so that a quick second touch cannot add a product of the previous
            // category before the posted refill has run.
            for (int k = 0; k < ProductButtonCount; ++k) {
                ProductButtonItems[k][0] = 0;
                ProductButtonCaptions[k].clear();
                ProductButtonPictures[k].clear();
            }
            CurrentCategoryButton = static_cast<int16_t>(index);
            // A touch on the current category shows its next page, and another category starts at
            // its first.
            if (CurrentCategory == CategoryButtonIds[index]) {
                ++ProductPage;
            } else {
                CurrentCategory = CategoryButtonIds[index];
                ProductPage = 0;
            }
            PostMessage(kRefillProducts);
        }
    }
    SetDlgItemText(IDC_TOUCH_ENTRY, "");
    FocusEntryBox();
}

// The tools work on the selected line, and the sale is refreshed only when their window ends with
// OK.
void CTouch::OnItemTools() {
    CItemFunctions functions(this);
    functions.LineSlot = SelectedLine;
    functions.PrintCorrection = PrintCorrection;
    if (functions.DoModal() == IDOK) RefreshSale();
    FocusEntryBox();
}

void CTouch::OnFinish() {
    // Checked here too, so that the hidden button's command cannot start a payment by another way.
    if (HideFinish()) return;
    Tender(0);
}

// Any way of leaving the entry box ends here, whether by Enter, Tab or a touch elsewhere, so the
// text is taken in one place.
void CTouch::OnEntryKillFocus() { TakeEntry(*this); }

void CTouch::SetFilterCaptions() { WriteFilterCaptions(); }

void CTouch::RefreshSalesList() { RebuildSalesList(); }

std::string CTouch::EntryText() const { return GetDlgItemText(IDC_TOUCH_ENTRY); }

void CTouch::FocusEntryBox() {
    if (CWnd* entry = GetDlgItem(IDC_TOUCH_ENTRY)) entry->SetFocus();
}

// ---- Closing ----

void CTouch::OnOK() {
    CKeepSecurity keep;
    if (AccessRefused(kRightCloseRegister)) return;
    CloseRegister();
    CDialog::OnOK();
}

// Closing by cancel needs the same right and does the same clean-up as closing by OK. A refusal
// leaves the register open and untouched.
void CTouch::OnCancel() {
    CKeepSecurity keep;
    if (AccessRefused(kRightCloseRegister)) return;
    CloseRegister();
    CDialog::OnCancel();
}

void CTouch::OnFileClose() { OnOK(); }

// Must run while the dialog's windows still exist, since the column widths are read from the list.
// Both ways of closing call it before the base class.
void CTouch::CloseRegister() {
    // Sale Information shows the register's current sale; it goes with the register.
    CloseSaleInfo();
    // Closing goes on: the sale as last stored stays open in the file.
    if (CurrentSale.IsOpen()) (void)CurrentSale.Save();
    TotalFont.DeleteObject();
    TextFont.DeleteObject();
    // The widths are kept in a byte each.
    for (int i = 0; i < 6; ++i)
        GlobalSettings.RegisterSaleListWidths[i] =
            static_cast<uint8_t>(std::clamp(NavigationList.GetColumnWidth(i), 0, 255));
    // Saved only after all six widths are in place. A column wider than a byte allows is kept as
    // 255, so 300 comes back as 255 at the next opening.
    GlobalSettings.Save();
    // The button objects are released with the dialog; the next OnInitDialog makes new ones bound
    // to its new controls.
    QtyButton.reset();
    EditButton.reset();
    ItemToolsButton.reset();
    UpButton.reset();
    DownButton.reset();
    FinishButton.reset();
    PrevButton.reset();
    NextButton.reset();
    for (auto& b : FunctionButtons) b.reset();
    // PreTranslateMessage tests this pointer, so messages that still arrive while the dialog ends
    // pass it by.
    ToolTips.reset();
}
