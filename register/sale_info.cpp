/*
 * Shows the current sale's customer, shipping, tax, notes and totals in a modeless window and
 * writes changes straight into CurrentSale. FillTotals is the common refresh, run when the window
 * is made and again after a customer, ship address or totals click. Message and notes are stored
 * when their boxes lose focus, while the PO number waits for Close. The window is made with new,
 * is reached through SaleInfoWindow and deletes itself in PostNcDestroy.
 */
#include "register/sale_info.h"

#include <cstdio>

#include "customers/customer_windows.h"
#include "input/number_pad.h"
#include "input/prompts.h"
#include "platform/text.h"
#include "print/card_receipt.h"
#include "register/current_sale.h"
#include "resources/icons.h"
#include "resources/sale_info.h"
#include "sale/sale.h"
#include "sale/sale_info_rows.h"
#include "store/access_check.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "tender/delete_print.h"
#include "tender/payments.h"
#include "terms/termtable.h"
#include "web/map_page.h"

CSaleInfo* SaleInfoWindow = nullptr;

namespace {

constexpr int kRightTaxExemptChange = 67;
// The order must match the three exemption buttons, since FillTotals and OnExempt use one number
// for both the flag and the control id.
constexpr uint8_t kExemptFlags[3] = {kSaleExemptTax1, kSaleExemptTax2, kSaleExemptTax3};
constexpr COLORREF kListColour = RGB(245, 255, 255);
// The buttons are a box high; Close is a little higher.
constexpr int kButtonPicture = 20;
constexpr int kClosePicture = 24;
// Pay types whose receipt is a card slip.
bool PrintsCardSlip(uint8_t payType) {
    return payType == 4 || (payType >= 6 && payType <= 9) || payType == 12;
}

// A result longer than 255 characters is cut, not written past the buffer. A format with a single
// %s ignores b.
std::string Formatted(const char* format, const std::string& a, const std::string& b = "") {
    char text[256];
    std::snprintf(text, sizeof text, format, a.c_str(), b.c_str());
    return text;
}

std::string NoneText(int term) { return Formatted(" No %s", TermTable.Term(term)); }

// Employee 0 means nobody, so no name is looked up and the text is the term with "No" before it.
std::string EmployeeLine(int term, uint8_t employee) {
    if (employee == 0) return NoneText(term);
    return Formatted(" %s: %s", TermTable.Term(term), TCDB.GetName(employee));
}

}  // namespace

// The Close button and Escape need no entries, because CDialog passes them to the virtual OnOK and
// OnCancel. The PO number box has none either: Close reads it.
BEGIN_MESSAGE_MAP(CSaleInfo, CDialog)
    ON_BN_CLICKED(IDC_SI_CUSTOMER_BUTTON, OnCustomer)
    ON_BN_CLICKED(IDC_SI_SHIP_BUTTON, OnShipAddress)
    ON_BN_CLICKED(IDC_SI_CUSTOMER_MAP, OnCustomerMap)
    ON_BN_CLICKED(IDC_SI_SHIP_MAP, OnShipMap)
    ON_BN_CLICKED(IDC_SI_EXEMPT1, OnExempt1)
    ON_BN_CLICKED(IDC_SI_EXEMPT2, OnExempt2)
    ON_BN_CLICKED(IDC_SI_EXEMPT3, OnExempt3)
    ON_BN_CLICKED(IDC_SI_CLUB, OnClub)
    ON_EN_KILLFOCUS(IDC_SI_MESSAGE, OnMessageLeft)
    ON_EN_KILLFOCUS(IDC_SI_NOTES, OnNotesLeft)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_SI_SHIP_DATE, OnShipDateChanged)
    ON_NOTIFY(NM_CLICK, IDC_SI_TOTALS, OnTotalsClick)
END_MESSAGE_MAP()

CSaleInfo::CSaleInfo(CWnd* parent) : CDialog(IDD_SALE_INFO, parent) {
    // Create runs OnInitDialog before it returns, so the fields are filled while the constructor
    // is still running and SaleInfoWindow is not yet set. Code called from there must not rely on
    // that pointer.
    Create(IDD_SALE_INFO, parent);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL CSaleInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(TermTable.Term(390));
    SetButtonPictures();
    // The list and the date box must be attached before FillTotals below, which writes to both
    // through these members.
    Totals.SubclassDlgItem(IDC_SI_TOTALS, this);
    ShipDateBox.SubclassDlgItem(IDC_SI_SHIP_DATE, this);
    std::string face;
    int points = 8;
    {
        // The lock is held just long enough to copy the font size, not during the window calls
        // that follow.
        std::lock_guard lock(HeadMutex);
        points = Head.FontSize + 2;
    }
    face = FieldText(LocalSet.ScreenFont);
    // CreatePointFont counts in tenths of a point: a FontSize of 8 gives 10 points, passed as 100.
    // ListFont is a member because the list goes on using the font after this method ends.
    if (ListFont.CreatePointFont(points * 10, face)) Totals.SetFont(&ListFont);
    Totals.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    Totals.SetBkColor(kListColour);
    Totals.SetTextBkColor(kListColour);
    // Columns 0 and 3 have no width. They carry the row's key and code out of sight, for ClickRow
    // to read back.
    Totals.InsertColumn(0, "ID", LVCFMT_LEFT, 0);
    Totals.InsertColumn(1, TermTable.Term(22), LVCFMT_LEFT, 170);
    Totals.InsertColumn(2, TermTable.Term(27), LVCFMT_RIGHT, 100);
    Totals.InsertColumn(3, "Code", LVCFMT_LEFT, 0);
    FillTotals();
    return TRUE;
}

void CSaleInfo::SetButtonPictures() {
    struct CPictureButton {
        CButtonST& Button;
        int Id;
        UINT Icon;
        int Size;
    };
    const CPictureButton buttons[] = {
        {CustomerButton, IDC_SI_CUSTOMER_BUTTON, IDI_CUSTOMER, kButtonPicture},
        {CustomerMap, IDC_SI_CUSTOMER_MAP, IDI_MAP, kButtonPicture},
        {ShipButton, IDC_SI_SHIP_BUTTON, IDI_SHIPPING, kButtonPicture},
        {ShipMap, IDC_SI_SHIP_MAP, IDI_MAP, kButtonPicture},
        {CloseButton, IDOK, IDI_OK, kClosePicture},
    };
    // Each button object takes over its dialog control first, so the icon and layout calls have a
    // window to work on.
    for (const CPictureButton& b : buttons) {
        b.Button.SubclassDlgItem(b.Id, this);
        b.Button.SetIcon(b.Icon, b.Size, b.Size);
        b.Button.SetAlign(CButtonST::ST_ALIGN_HORIZ);
        b.Button.SetFlat(FALSE);
    }
}

// Safe to call at any time after OnInitDialog has attached the controls: it sets the state of each
// control again from CurrentSale and builds the list anew, so callers need not say what changed.
void CSaleInfo::FillTotals() {
    const BOOL open = CurrentSale.IsOpen();
    for (int id : {IDC_SI_SHIP_BUTTON, IDC_SI_CUSTOMER_BUTTON, IDC_SI_EXEMPT1, IDC_SI_EXEMPT2, IDC_SI_EXEMPT3,
                   IDC_SI_CLUB})
        GetDlgItem(id)->EnableWindow(open);
    // The buttons above depend on the sale being open, but the two text boxes depend on getting
    // its lock. Without the lock the sale is read again by its own invoice number before the
    // fields are filled from it.
    const BOOL lock = CurrentSale.TryLock();
    GetDlgItem(IDC_SI_MESSAGE)->EnableWindow(lock);
    GetDlgItem(IDC_SI_NOTES)->EnableWindow(lock);
    if (!lock) CurrentSale.ReadInvoice(CurrentSale.InvoiceNumber);

    // Adding k to the first id works only while the three exemption ids are consecutive.
    for (int k = 0; k < 3; ++k)
        CheckDlgButton(IDC_SI_EXEMPT1 + k, (CurrentSale.Flags & kExemptFlags[k]) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SI_CLUB, (CurrentSale.Flags & kSaleClubDiscount) ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_SI_CLUB, TermTable.Term(61));
    bool showClub = false;
    {
        std::lock_guard headLock(HeadMutex);
        showClub = Head.ShowClubOption;
    }
    GetDlgItem(IDC_SI_CLUB)->ShowWindow(showClub ? SW_SHOW : SW_HIDE);

    SetDlgItemText(IDC_SI_NOTES_LABEL, TermTable.Term(29));
    SetDlgItemText(IDC_SI_NOTES, FieldText(CurrentSale.Notes));
    SetDlgItemText(IDC_SI_MESSAGE_LABEL, TermTable.Term(54));
    SetDlgItemText(IDC_SI_MESSAGE, FieldText(CurrentSale.Message));
    SetDlgItemText(IDC_SI_SHIP_BUTTON, TermTable.Term(121));
    SetDlgItemText(IDC_SI_SHIP_DATE_LABEL, TermTable.Term(211));
    SetDlgItemText(IDC_SI_RECORD,
                   Formatted(" %s: ", TermTable.Term(52)) + std::to_string(static_cast<uint32_t>(CurrentSale.InvoiceNumber)));
    SetDlgItemText(IDC_SI_PO, FieldText(CurrentSale.PONumber));
    // Without a valid ship date the box keeps the date it already shows.
    if (CurrentSale.ShipDate.Status == CDateTime::valid) ShipDateBox.SetTime(CurrentSale.ShipDate);
    FillCustomerBlock();
    SetDlgItemText(IDC_SI_CASHIER, EmployeeLine(8, CurrentSale.Cashier));
    SetDlgItemText(IDC_SI_STAFF, EmployeeLine(12, CurrentSale.Staff));

    // Emptying the list also drops its selection, so a handler that needs the selected row must
    // read it before calling this method.
    Totals.DeleteAllItems();
    for (const CSaleInfoRow& row : SaleInfoRows(CurrentSale)) {
        const int at = Totals.InsertItem(Totals.GetItemCount(), row.Key);
        Totals.SetItemText(at, 1, row.Description);
        Totals.SetItemText(at, 2, row.Extend);
        Totals.SetItemText(at, 3, row.Code);
    }
}

void CSaleInfo::FillCustomerBlock() {
    CCustomer customer;
    // Customer 0 and a failed read take the same branch, which blanks the fields so that nothing
    // of an earlier customer stays on view. The ship-to part below follows the same rule.
    if (CurrentSale.Customer != 0 && customer.ReadById(CurrentSale.Customer)) {
        SetDlgItemText(IDC_SI_POINTS, Formatted("%s: ", TermTable.Term(157)) + std::to_string(customer.Points));
        SetDlgItemText(IDC_SI_CUSTOMER_TEXT, SaleInfoAddressBlock(customer));
        SetDlgItemText(IDC_SI_BILLING, FieldText(customer.BillingAddress));
        SetDlgItemText(IDC_SI_CUSTOMER_NOTES, FieldText(customer.Notes));
    } else {
        SetDlgItemText(IDC_SI_CUSTOMER_TEXT, NoneText(9));
        SetDlgItemText(IDC_SI_POINTS, "");
        SetDlgItemText(IDC_SI_BILLING, "");
        SetDlgItemText(IDC_SI_CUSTOMER_NOTES, "");
    }
    CCustomer shipTo;
    if (CurrentSale.ShipTo != 0 && shipTo.ReadById(CurrentSale.ShipTo))
        SetDlgItemText(IDC_SI_SHIP_TEXT, SaleInfoAddressBlock(shipTo));
    else
        SetDlgItemText(IDC_SI_SHIP_TEXT, NoneText(121));
}

void CSaleInfo::OnCustomer() {
    CurrentSale.SetCustomer("");
    FillTotals();
}

// The address goes into the sale as soon as it is picked. Cancelling the date question therefore
// keeps the new address with the old date, while cancelling the pick changes neither.
void CSaleInfo::OnShipAddress() {
    uint16_t chosen = CurrentSale.ShipTo;
    if (PickCustomer(chosen) && chosen != 0) {
        CurrentSale.ShipTo = chosen;
        CGetDate ask;
        ask.Caption = TermTable.Term(148) + " " + TermTable.Term(211);
        ask.Date = CurrentSale.ShipDate;
        if (ask.DoModal() == IDOK) {
            CurrentSale.ShipDate = ask.Date;
            ShipDateBox.SetTime(ask.Date);
        }
    }
    FillTotals();
}

void CSaleInfo::OnCustomerMap() { WriteMapPage(CustomerPostalLine(CurrentSale.Customer)); }
void CSaleInfo::OnShipMap() { WriteMapPage(CustomerPostalLine(CurrentSale.ShipTo)); }

// The flag follows the box only when the access check passes and the sale is open. The box is then
// set from the flag, so a refused click jumps back to the sale's real state.
void CSaleInfo::OnExempt(int which) {
    const int id = IDC_SI_EXEMPT1 + which;
    const uint8_t flag = kExemptFlags[which];
    if (!AccessRefused(kRightTaxExemptChange) && CurrentSale.IsOpen()) {
        if (IsDlgButtonChecked(id))
            CurrentSale.Flags |= flag;
        else
            CurrentSale.Flags &= static_cast<uint8_t>(~flag);
    }
    CheckDlgButton(id, (CurrentSale.Flags & flag) ? BST_CHECKED : BST_UNCHECKED);
}

void CSaleInfo::OnClub() {
    // The flag is flipped without reading the box, which is then set from it. On a sale that is
    // not open the click leaves no mark.
    if (CurrentSale.IsOpen()) CurrentSale.Flags ^= kSaleClubDiscount;
    CheckDlgButton(IDC_SI_CLUB, (CurrentSale.Flags & kSaleClubDiscount) ? BST_CHECKED : BST_UNCHECKED);
}

// Focus leaves the box before a click on another control is handled, so the text is already in the
// sale when that click makes FillTotals rewrite the box.
void CSaleInfo::OnMessageLeft() {
    SetFieldText(CurrentSale.Message, GetDlgItemText(IDC_SI_MESSAGE));
    (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
}

void CSaleInfo::OnNotesLeft() {
    SetFieldText(CurrentSale.Notes, GetDlgItemText(IDC_SI_NOTES));
    (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
}

void CSaleInfo::OnShipDateChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    if (CurrentSale.IsOpen()) ShipDateBox.GetTime(CurrentSale.ShipDate);
}

void CSaleInfo::OnTotalsClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // The row is read before FillTotals, which empties the list and its selection. Both refreshes
    // run even when no row is selected, and the register comes last so that it shows the changed
    // sale.
    POSITION position = Totals.GetFirstSelectedItemPosition();
    if (position) ClickRow(Totals.GetNextSelectedItem(position));
    FillTotals();
    RefreshRegisterSale();
}

// The first letter of the hidden key chooses the action: x asks for the handling amount, z offers
// to print or delete a payment, and other rows do nothing. These keys are not the tags of the
// register's list, where x marks the balance row.
void CSaleInfo::ClickRow(int row) {
    const std::string key = Totals.GetItemText(row, 0);
    if (key.empty()) return;
    if (key[0] == 'x') {
        if (CurrentSale.IsOpen()) {
            CNumberPad pad;
            pad.Caption = TermTable.Term(36);
            if (pad.DoModal() == IDOK) CurrentSale.Handling = pad.Amount;
        } else {
            PlayChord();
        }
        // Runs after a cancelled pad or a refused change too; Handling is then unchanged.
        CurrentSale.CalcTotals();
        return;
    }
    if (key[0] != 'z') return;
    CPayment payment;
    // For a z row the hidden code column holds the payment's number. If that payment cannot be
    // loaded, the click ends here.
    if (!payment.Load(std::atoi(Totals.GetItemText(row, 3).c_str()))) return;
    switch (RunDeletePrint(payment)) {
    case CDeletePrintChoice::Print:
        PrintCardReceipt(payment, PrintsCardSlip(payment.PayType));
        break;
    case CDeletePrintChoice::Delete:
        DeleteSalePayment(payment);
        break;
    case CDeletePrintChoice::Cancel:
        break;
    }
}

// The sale is written only if its lock is obtained, but the window closes either way.
// DestroyWindow leads to PostNcDestroy, which deletes this object, so it must stay the last
// statement and callers must not touch the window afterwards.
void CSaleInfo::Close(bool store) {
    if (store && CurrentSale.TryLock()) {
        ShipDateBox.GetTime(CurrentSale.ShipDate);
        SetFieldText(CurrentSale.PONumber, GetDlgItemText(IDC_SI_PO));
        (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    }
    SaleInfoWindow = nullptr;
    DestroyWindow();
}

void CSaleInfo::OnOK() { Close(true); }
// Cancel skips only the store step of Close. Message, notes and flags went into the sale as they
// were changed and are not taken back.
void CSaleInfo::OnCancel() { Close(false); }
// However the window goes (Close, Escape, the program's exit), the pointer goes with it.
void CSaleInfo::PostNcDestroy() {
    // The comparison leaves the pointer alone when it is already null or names another window.
    // Deleting here requires that the object was made with new, as OpenSaleInfo does.
    if (SaleInfoWindow == this) SaleInfoWindow = nullptr;
    delete this;
}

void OpenSaleInfo(CWnd* parent) {
    if (SaleInfoWindow == nullptr)
        SaleInfoWindow = new CSaleInfo(parent);
    else
        SaleInfoWindow->FillTotals();
}

void CloseSaleInfo() {
    if (SaleInfoWindow) SaleInfoWindow->Close(true);
}
