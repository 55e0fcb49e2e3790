/*
 * Edits one customer in a dialog of four tab pages, or makes a new one while CustomerId is 0.
 * OnInitDialog binds the controls and posts kLoadMessage; OnLoad then fills them from the stored
 * record, and ReadForm gathers them again for SaveCustomerForm, on OK and after a payment. Not all
 * values come straight from a control: LevelChoice holds the last price level that was allowed,
 * and the two changed flags decide whether a date picker counts. OnLoad runs again after a
 * payment, so what it does must bear repeating.
 */
#include "customers/customer_new.h"

#include <cstdlib>
#include <vector>

#include "accounts/pay_make.h"
#include "customers/customer_history.h"
#include "customers/customer_sheet.h"
#include "customers/customer_windows.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "products/category.h"
#include "resources/customer_new.h"
#include "resources/icons.h"
#include "store/access_check.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/payment_terms.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "web/map_page.h"

namespace {

constexpr COLORREF kHistoryColour = RGB(245, 255, 255);
constexpr char kNewType[] = "* NEW *";
constexpr int kListKindCustomerType = 9;
// Has to agree with the fourth list in PageControls and with the order in which OnLoad inserts the
// tabs.
constexpr int kHistoryPage = 3;

// The control ids of one page; page must be 0 to 3. The first id of each list is the one
// ArrangePages measures from, so it should stay the leftmost control of its page.
const std::vector<int>& PageControls(int page) {
    static const std::vector<int> kPages[4] = {
        {IDC_CN_CLUB, IDC_CN_TAX1, IDC_CN_TAX2, IDC_CN_TAX3, IDC_CN_DEBT_LABEL, IDC_CN_DEBT_LIMIT,
         IDC_CN_ORDER_LABEL, IDC_CN_ORDER_LIMIT, IDC_CN_QUICK_TERMS, IDC_CN_TERMS_LABEL, IDC_CN_TERMS,
         IDC_CN_MAILING_LABEL, IDC_CN_MAILING, IDC_CN_TYPE_LABEL, IDC_CN_TYPE, IDC_CN_BIRTHDAY_LABEL,
         IDC_CN_BIRTHDAY, IDC_CN_MAILED_LABEL, IDC_CN_MAILED},
        {IDC_CN_LEVEL1, IDC_CN_LEVEL1 + 1, IDC_CN_LEVEL1 + 2, IDC_CN_LEVEL1 + 3, IDC_CN_LEVEL1 + 4,
         IDC_CN_LEVEL1 + 5, IDC_CN_LEVEL1 + 6, IDC_CN_LEVEL1 + 7},
        {IDC_CN_COUNT_LABEL, IDC_CN_COUNT, IDC_CN_TOTAL_LABEL, IDC_CN_TOTAL, IDC_CN_AVERAGE_LABEL, IDC_CN_AVERAGE,
         IDC_CN_FIRST_LABEL, IDC_CN_FIRST, IDC_CN_LAST_LABEL, IDC_CN_LAST, IDC_CN_POINTS_LABEL, IDC_CN_POINTS,
         IDC_CN_BALANCE_LABEL, IDC_CN_BALANCE},
        {IDC_CN_HISTORY, IDC_CN_HISTORY_NOTE},
    };
    return kPages[page];
}

// A picker shows today for a date that was never set.
CDateTime Shown(const CDateTime& date) { return date.IsValid() ? date : CDateTime::Now(); }

}  // namespace

BEGIN_MESSAGE_MAP(CCustomerNew, CDialog)
    ON_MESSAGE(CCustomerNew::kLoadMessage, OnLoad)
    ON_MESSAGE(CCustomerNew::kLevelMessage, OnLevelChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CN_LEVEL1, IDC_CN_LEVEL1 + 7, OnLevelClick)
    ON_NOTIFY(TCN_SELCHANGE, IDC_CN_TABS, OnTabChange)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_CN_BIRTHDAY, OnDateChange)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_CN_MAILED, OnDateChange)
    ON_CBN_SELCHANGE(IDC_CN_TYPE, OnTypeChange)
    ON_BN_CLICKED(IDC_CN_MAP, OnMap)
    ON_BN_CLICKED(IDC_CN_PRINT, OnPrint)
    ON_BN_CLICKED(IDC_CN_PAYMENT, OnPayment)
    ON_NOTIFY(NM_CLICK, IDC_CN_HISTORY, OnHistoryClick)
END_MESSAGE_MAP()

CCustomerNew::CCustomerNew(CWnd* parent) : CDialog(IDD_CUSTOMER_NEW, parent) {}

BOOL CCustomerNew::OnInitDialog() {
    CDialog::OnInitDialog();
    // The controls are bound before anything else, since the columns, colours and font below act
    // through these members.
    Tabs.SubclassDlgItem(IDC_CN_TABS, this);
    History.SubclassDlgItem(IDC_CN_HISTORY, this);
    Types.SubclassDlgItem(IDC_CN_TYPE, this);
    TermsBox.SubclassDlgItem(IDC_CN_TERMS, this);
    Birthday.SubclassDlgItem(IDC_CN_BIRTHDAY, this);
    LastMailing.SubclassDlgItem(IDC_CN_MAILED, this);
    FirstPurchase.SubclassDlgItem(IDC_CN_FIRST, this);
    LastPurchase.SubclassDlgItem(IDC_CN_LAST, this);

    History.InsertColumn(0, TermTable.Term(22), LVCFMT_LEFT, 165);
    History.InsertColumn(1, TermTable.Term(70), LVCFMT_LEFT, 70);
    History.InsertColumn(2, TermTable.Term(20), LVCFMT_RIGHT, 55);
    History.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    History.SetBkColor(kHistoryColour);
    History.SetTextBkColor(kHistoryColour);
    if (HistoryFont.CreateFont(16, 0, 0, 0, 400, FALSE, FALSE, 0, DEFAULT_CHARSET, 0, 0, 0, VARIABLE_PITCH, "MS Sans Serif"))
        History.SetFont(&HistoryFont);

    ArrangePages();
    ShowPage(0);
    const std::pair<CButtonST*, std::pair<int, UINT>> buttons[] = {
        {&MapButton, {IDC_CN_MAP, IDI_MAP}},         {&PrintButton, {IDC_CN_PRINT, IDI_PRINT_LIST}},
        {&PaymentButton, {IDC_CN_PAYMENT, 0}},       {&OkButton, {static_cast<int>(IDOK), IDI_OK}},
        {&CancelButton, {static_cast<int>(IDCANCEL), IDI_CANCEL}}};
    for (const auto& [button, which] : buttons) {
        button->SubclassDlgItem(which.first, this);
        // The payment button has 0 in the table and so gets no icon.
        if (which.second != 0) button->SetIcon(which.second, 16, 16);
    }
    GetDlgItem(IDC_CN_PAYMENT)->EnableWindow(TRUE);  // the template starts it greyed
    {
        // Each of the two locks has its own block, so this method never holds both at once.
        std::lock_guard lock(HeadMutex);
        for (int n = 0; n < 8; ++n) SetDlgItemText(IDC_CN_LEVEL1 + n, FieldText(Head.PriceLevelNames[n]));
    }
    {
        std::lock_guard lock(CustomerIndexMutex);
        RefreshCustomerIndex(false);
        for (int n = 0; n < 16; ++n) SetDlgItemText(IDC_CN_CAPTION1 + n, FieldText(CustomerIndex.Captions[n]));
    }
    SetWindowText(TermTable.Term(55) + " " + TermTable.Term(9));
    // Posted instead of called, so that the load runs from the message queue once this method has
    // returned.
    PostMessage(kLoadMessage);
    return TRUE;
}

// Brings each page's controls into the tab control, keeping their distances from one another. With
// the tab at 10, a page whose first control is at 310 and a margin of 10, the shift is 290: that
// control lands at 20, and one at 400 at 110. A second run would find a shift of 0.
void CCustomerNew::ArrangePages() {
    auto left = [this](int id) {
        WINDOWPLACEMENT place;
        GetDlgItem(id)->GetWindowPlacement(&place);
        return static_cast<int>(place.rcNormalPosition.left);
    };
    const int tab = left(IDC_CN_TABS);
    const int margins[4] = {10, 10, 10, 5};
    for (int page = 0; page < 4; ++page) {
        const int shift = left(PageControls(page).front()) - tab - margins[page];
        for (int id : PageControls(page)) MoveControl(id, -shift);
    }
}

void CCustomerNew::ShowPage(int page) {
    for (int p = 0; p < 4; ++p)
        for (int id : PageControls(p)) GetDlgItem(id)->ShowWindow(p == page ? SW_SHOW : SW_HIDE);
}

void CCustomerNew::OnTabChange(NMHDR*, LRESULT* result) {
    const int page = Tabs.GetCurSel();
    ShowPage(page);
    // Read afresh each time the page is opened; a new customer has no id to read sales by.
    if (page == kHistoryPage && CustomerId != 0) FillHistory();
    *result = 0;
}

void CCustomerNew::FillHistory() {
    CCustomer customer;
    // Tested before the list is emptied, so a failed read leaves the rows that are there.
    if (!customer.ReadById(CustomerId)) return;
    History.DeleteAllItems();
    for (const CRecentSaleRow& row : RecentSaleRows(customer)) {
        const int at = History.InsertItem(History.GetItemCount(), row[0]);
        History.SetItemText(at, 1, row[1]);
        History.SetItemText(at, 2, row[2]);
    }
}

// The road of selling: a past sale's items, or one past item, into the current or a new sale.
void CCustomerNew::OnHistoryClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = History.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    // The first two column texts identify the sale to UseRecentSaleRow. When it used the row, the
    // dialog closes by way of OnOK, which also saves the edits and stays open if the save fails.
    if (UseRecentSaleRow(History.GetItemText(row, 0), History.GetItemText(row, 1))) OnOK();
}

void CCustomerNew::FillTypes() {
    // Without the reset the entries would double when the load is repeated or the type editor
    // closes.
    Types.ResetContent();
    CustTypeList.FillCBoxWith(Types, kNewType);
}

LRESULT CCustomerNew::OnLoad(WPARAM, LPARAM) {
    // Comes before the stored fields, which overwrite it for an existing customer; a new one keeps
    // it.
    SetDlgItemText(IDC_CN_FIELD1, InitialName);
    // As wide as the tab control reaches, centred across the screen; top and bottom stay.
    CRect tab, window, client;
    Tabs.GetWindowRect(&tab);
    ScreenToClient(&tab);
    GetWindowRect(&window);
    GetClientRect(&client);
    // The last two terms add the window's frame to the client width. A tab control ending at 600,
    // in a window 816 wide with a client area of 800, gives 600 + 10 + 16 = 626; on a work area
    // 1024 wide the left edge is then 199.
    const int width = tab.right + 10 + window.Width() - client.Width();
    const int screen = GetWorkArea().Width();
    MoveWindow((screen - width) / 2, window.top, width, window.Height());

    FillTypes();
    FillTermsCombo(TermsBox, PaymentTermIds);
    CCustomer customer;
    if (CustomerId != 0) {
        // A customer that cannot be read is shown with the values of a fresh record.
        if (!customer.ReadById(CustomerId)) customer = CCustomer();
        SetWindowText(TermTable.Term(51) + " " + TermTable.Term(9));
        const CCustomerForm form = CustomerFormOf(customer);
        // The address fields have consecutive control ids in the order of form.Fields. ReadForm,
        // OnMap and OnPrint count on the same order.
        for (size_t n = 0; n < form.Fields.size(); ++n) SetDlgItemText(IDC_CN_FIELD1 + static_cast<int>(n), form.Fields[n]);
        SetDlgItemText(IDC_CN_NOTES, form.Notes);
        SetDlgItemText(IDC_CN_BILLING, form.BillingAddress);
        CheckDlgButton(IDC_CN_CLUB, form.Club);
        CheckDlgButton(IDC_CN_TAX1, form.ExemptTax1);
        CheckDlgButton(IDC_CN_TAX2, form.ExemptTax2);
        CheckDlgButton(IDC_CN_TAX3, form.ExemptTax3);
        CheckDlgButton(IDC_CN_QUICK_TERMS, form.QuickTerms);
        SetDlgItemText(IDC_CN_DEBT_LIMIT, form.DebtLimit);
        SetDlgItemText(IDC_CN_ORDER_LIMIT, form.OrderLimit);
        SetDlgItemText(IDC_CN_MAILING, form.MailingList);
        const std::string type = CustTypeList.GetName(form.CustomerType);
        if (!type.empty()) Types.SelectString(-1, type);
        TermsBox.SetCurSel(TermsComboRow(TermsBox, PaymentTermIds, form.TermsId));
        LevelChoice = form.PriceLevel;
    } else {
        SetDlgItemText(IDC_CN_MAILING, "0");
        SetDlgItemText(IDC_CN_DEBT_LIMIT, FormatNumber(0));
        SetDlgItemText(IDC_CN_ORDER_LIMIT, FormatNumber(0));
    }
    // For a new customer LevelChoice still has its initial 0, which checks the first button.
    CheckRadioButton(IDC_CN_LEVEL1, IDC_CN_LEVEL1 + 7, IDC_CN_LEVEL1 + LevelChoice);
    Birthday.SetTime(Shown(customer.Birthday));
    LastMailing.SetTime(Shown(customer.LastMailing));
    FirstPurchase.SetTime(Shown(customer.FirstPurchase));
    LastPurchase.SetTime(Shown(customer.LastPurchase));
    // Cleared after the pickers are set, so only a later change counts. Otherwise the current date
    // that Shown puts in for an unset birthday could be saved as the birthday.
    BirthdayChanged = MailingChanged = false;
    SetDlgItemText(IDC_CN_COUNT, std::to_string(customer.PurchaseCount));
    SetDlgItemText(IDC_CN_TOTAL, FormatNumber(customer.PurchaseTotal));
    SetDlgItemText(IDC_CN_AVERAGE,
                   customer.PurchaseCount ? FormatNumber(customer.PurchaseTotal / customer.PurchaseCount) : "");
    SetDlgItemText(IDC_CN_POINTS, std::to_string(customer.Points));
    // The label carries the sign and the figure below is shown without it: -20 appears as 20 under
    // Term(119), and 20 as 20 under "Debt". A rounding remnant such as -0.0005 still counts as
    // "Debt".
    SetDlgItemText(IDC_CN_BALANCE_LABEL, customer.Balance < -0.001f ? TermTable.Term(119) : "Debt");
    SetDlgItemText(IDC_CN_BALANCE, FormatNumber(customer.Balance < 0 ? -customer.Balance : customer.Balance));

    // The repeated load after a payment must neither insert the tabs twice nor leave the page in
    // view.
    if (!TabsInserted) {
        for (const char* text : {"Settings", "Levels", "Metrics", "History"}) Tabs.InsertItem(Tabs.GetItemCount(), text);
        Tabs.SetCurSel(0);
        TabsInserted = true;
    }
    // The name is already filled in, so the focus moves on to the control after it.
    if (!InitialName.empty()) {
        GotoDlgCtrl(GetDlgItem(IDC_CN_FIELD1));
        NextDlgCtrl();
    }
    return 0;
}

// Posted, so the password question opens only after the button has finished handling its click.
void CCustomerNew::OnLevelClick(UINT) { PostMessage(kLevelMessage); }

LRESULT CCustomerNew::OnLevelChange(WPARAM, LPARAM) {
    // Level messages that arrive while the password question is open are dropped here, so a second
    // question cannot start inside the first.
    if (LevelCheckRunning) return 0;
    LevelCheckRunning = true;
    const int previous = LevelChoice;
    const int checked = GetCheckedRadioButton(IDC_CN_LEVEL1, IDC_CN_LEVEL1 + 7);
    // With no button checked the id is 0 and the previous level stands; IDC_CN_LEVEL1 + 3 gives
    // level 3.
    const int level = checked >= IDC_CN_LEVEL1 ? checked - IDC_CN_LEVEL1 : previous;
    if (level != previous) {
        if (AccessRefused(PriceLevelRight(level)))
            AfxMessageBox("Password failure");
        else
            LevelChoice = level;
        // A click while the password was asked is ignored: the buttons show what OK stores.
        CheckRadioButton(IDC_CN_LEVEL1, IDC_CN_LEVEL1 + 7, IDC_CN_LEVEL1 + LevelChoice);
    }
    LevelCheckRunning = false;
    return 0;
}

// Serves both pickers: the message map sends only these two here, so a sender other than the
// birthday is the mailing date.
void CCustomerNew::OnDateChange(NMHDR* header, LRESULT* result) {
    (header->idFrom == IDC_CN_BIRTHDAY ? BirthdayChanged : MailingChanged) = true;
    *result = 0;
}

void CCustomerNew::OnTypeChange() {
    const int at = Types.GetCurSel();
    if (at < 0 || Types.GetLBText(at) != kNewType) return;
    CCategory editor(this);
    editor.TableKind = kListKindCustomerType;
    editor.DoModal();
    // Refilled because the editor may have changed the types; the reset loses the selection, so
    // the first row is chosen.
    FillTypes();
    Types.SetCurSel(0);
}

void CCustomerNew::OnMap() {
    ShowAddressMap(GetDlgItemText(IDC_CN_FIELD1 + 2), GetDlgItemText(IDC_CN_FIELD1 + 3), GetDlgItemText(IDC_CN_FIELD1 + 4),
                   GetDlgItemText(IDC_CN_FIELD1 + 5));
}

// Takes the texts from the controls, so edits that are not saved yet are printed too.
void CCustomerNew::OnPrint() {
    CCustomerSheet sheet;
    sheet.Name = GetDlgItemText(IDC_CN_FIELD1);
    sheet.Company = GetDlgItemText(IDC_CN_FIELD1 + 1);
    sheet.Address = GetDlgItemText(IDC_CN_FIELD1 + 2);
    sheet.City = GetDlgItemText(IDC_CN_FIELD1 + 3);
    sheet.State = GetDlgItemText(IDC_CN_FIELD1 + 4);
    sheet.PostalCode = GetDlgItemText(IDC_CN_FIELD1 + 5);
    sheet.Phone = GetDlgItemText(IDC_CN_FIELD1 + 6);
    PrintCustomerSheet(sheet);
}

void CCustomerNew::OnPayment() {
    CCustomer stored;
    // A payment needs a stored customer; for a new one the button does nothing.
    if (CustomerId == 0 || !stored.ReadById(CustomerId)) return;
    RunAdvancedPayment(CustomerId);
    // The fields typed so far are kept, and the load then shows the stored figures again.
    PostMessage(kLoadMessage);
    // The load is only queued at this point, so ReadForm still finds the typed fields before
    // OnLoad overwrites them.
    uint16_t id = CustomerId;
    (void)SaveCustomerForm(ReadForm(), id);
}

CCustomerForm CCustomerNew::ReadForm() {
    CCustomerForm form;
    for (int n = 0; n < kCustomerAddressFields; ++n) form.Fields.push_back(GetDlgItemText(IDC_CN_FIELD1 + n));
    form.Notes = GetDlgItemText(IDC_CN_NOTES);
    form.BillingAddress = GetDlgItemText(IDC_CN_BILLING);
    form.Club = IsDlgButtonChecked(IDC_CN_CLUB);
    form.ExemptTax1 = IsDlgButtonChecked(IDC_CN_TAX1);
    form.ExemptTax2 = IsDlgButtonChecked(IDC_CN_TAX2);
    form.ExemptTax3 = IsDlgButtonChecked(IDC_CN_TAX3);
    form.QuickTerms = IsDlgButtonChecked(IDC_CN_QUICK_TERMS);
    form.DebtLimit = GetDlgItemText(IDC_CN_DEBT_LIMIT);
    form.OrderLimit = GetDlgItemText(IDC_CN_ORDER_LIMIT);
    form.MailingList = GetDlgItemText(IDC_CN_MAILING);
    const int terms = TermsBox.GetCurSel();
    // The row number is the index into PaymentTermIds, which FillTermsCombo received together with
    // the box. No selection (-1) or a row past the table gives 0.
    form.TermsId = terms >= 0 && terms < static_cast<int>(kMaxPaymentTerms) ? PaymentTermIds[terms] : 0;
    const int type = Types.GetCurSel();
    form.CustomerType = type < 0 ? 0 : CustTypeList.GetID(Types.GetLBText(type));
    // Taken from LevelChoice, not from the buttons, which may briefly show a level whose password
    // is still being asked.
    form.PriceLevel = static_cast<uint8_t>(LevelChoice);
    CDateTime date;
    // The form's date is set only when the user changed the picker and it returned a date.
    if (BirthdayChanged && Birthday.GetTime(date) == 0) form.Birthday = date;
    if (MailingChanged && LastMailing.GetTime(date) == 0) form.LastMailing = date;
    return form;
}

void CCustomerNew::OnOK() {
    // Saved through a copy: CustomerId changes only on success, and a failed save leaves the
    // dialog open for another try.
    uint16_t id = CustomerId;
    if (!SaveCustomerForm(ReadForm(), id)) return;
    CustomerId = id;
    EndDialog(IDOK);
}
