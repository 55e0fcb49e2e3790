/*
 * Runs a dialog that gathers customers into a list and then acts on what is listed. Each search
 * first copies the form into Filter; candidates from a date scan, a sales search or the marked set
 * then go through AddCustomer, which applies that filter and hands them to Rows. Rows skips ids
 * already present, so successive searches add up until the list is cleared. Printing, export and
 * the bulk changes take their ids back from the hidden ID column through ListedIds, so that column
 * ties a row to its customer. PrintCustomerLabels stands apart and works from a plain vector of
 * ids.
 */
#include "customers/list_builder_dlg.h"

#include <cmath>
#include <memory>
#include <mutex>

#include "accounts/statements.h"
#include "customers/customer_list_work.h"
#include "customers/customer_text.h"
#include "customers/customer_windows.h"
#include "input/pad.h"
#include "input/prompts.h"
#include "platform/button.h"
#include "platform/commdlg.h"
#include "platform/crypto.h"
#include "platform/file.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "print/labels.h"
#include "resources/list_builder.h"
#include "sale/find_item.h"
#include "store/customer_queries.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/progress.h"
#include "store/localset.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "web/mail_send.h"

namespace {

constexpr const char* kNoCustomers = "There are no customers listed.";
constexpr const char* kNoInvoices = "Can not open Invoices file.\n\nNothing listed.";
constexpr const char* kOutOfMemory = "Low Memory!\n\nCan not perform request.";
constexpr const char* kMailingPrompt = "Enter Mailing List# (0-255)";
constexpr const char* kOutOfRange = "Number out of range.";
constexpr const char* kNoLabelPrinter = "You have no label printer selected.";
constexpr uint16_t kCustomerLabelSlot = 7;
constexpr const char* kStatementSubject = "Balance Report";
constexpr const char* kStatementText = "message from file";
constexpr const char* kExportFilter = "Customer (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr int kTermSelect = 148, kTermMonth = 221, kTermYear = 222, kTermDate = 50, kTermStart = 223, kTermEnd = 555;
// Positions in kColumns counted from 0; moving a column there means changing these too, or marks
// and mailing numbers land in the wrong cells.
constexpr int kMarkColumn = 9, kMailingColumn = 3;

struct CColumn {
    const char* Caption;
    int Width, Format;
};
// The first two captions are blank here because OnInitDialog takes them from the customer index.
// The ID column has width 0, which hides it from the user while ListedIds still reads it, so it
// must stay in the table.
constexpr CColumn kColumns[kListBuilderColumns] = {
    {"", 90, LVCFMT_LEFT},          {"", 80, LVCFMT_LEFT},          {"Last Mailing", 70, LVCFMT_LEFT},
    {"Mailing#", 55, LVCFMT_RIGHT}, {"Price Level", 105, LVCFMT_LEFT}, {"Customer Type", 85, LVCFMT_LEFT},
    {"Total", 70, LVCFMT_RIGHT},    {"Count", 42, LVCFMT_RIGHT},    {"Avg", 70, LVCFMT_RIGHT},
    {"Mark", 35, LVCFMT_CENTER},    {"Balance", 70, LVCFMT_RIGHT},  {"ID", 0, LVCFMT_LEFT},
};

std::string Term(int term) { return TermTable.Term(term); }

bool AskDate(const std::string& caption, CDateTime& date) {
    CGetDate prompt;
    prompt.Caption = caption;
    if (prompt.DoModal() != IDOK) return false;
    date = prompt.Date;
    return true;
}

// No selection gives an empty string, which the callers turn into id 0 instead of looking up a
// name.
std::string ComboText(const CComboBox& box) {
    const int row = box.GetCurSel();
    return row < 0 ? "" : box.GetLBText(row);
}

// Drops the fraction toward zero: a parsed 12.9 becomes 12 and -3.7 becomes -3.
int Whole(const std::string& text) { return static_cast<int>(std::trunc(double{ParseNumber(text)})); }

}  // namespace

void PrintCustomerLabels(const std::vector<uint16_t>& ids) {
    CLabelField field;
    bool landscape = false;
    {
        // The settings are copied out so that HeadMutex is not held while the printer is opened
        // and the pages are drawn.
        std::lock_guard lock(HeadMutex);
        field = Head.CustomerLabelField;
        landscape = Head.ProductLabelLandscape;
    }
    LocalSet.SelectPrinter(kCustomerLabelSlot);
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_RETURNDC);
    // GetDefaults asks for the current default printer without showing a dialog, which is why the
    // label slot has to be selected before this.
    HDC printer = dialog.GetDefaults() ? dialog.TakePrinterDC() : nullptr;
    if (!printer) {
        LocalSet.RestoreDefaultPrinter();
        AfxMessageBox(kNoLabelPrinter);
        return;
    }
    CDC dc;
    dc.Attach(printer);
    if (landscape) {
        if (auto* mode = static_cast<DEVMODE*>(GlobalLock(dialog.m_pd.hDevMode))) {
            mode->dmOrientation = DMORIENT_LANDSCAPE;
            dc.ResetDC(mode);
        }
        GlobalUnlock(dialog.m_pd.hDevMode);
    }
    DOCINFO info;
    info.lpszDocName = "Customer Labels";
    if (dc.StartDoc(&info) > 0) {
        CFont font;
        // The negative height asks for character height, converted from points to device pixels:
        // 12 points at 203 dpi is 12 * 203 / 72 = 33.8, which MulDiv rounds to 34.
        font.CreateFont(-MulDiv(field.FontSize, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, 0, 0, 0,
                        ANSI_CHARSET, OUT_DEVICE_PRECIS, 0, PROOF_QUALITY, FIXED_PITCH, FieldText(field.FontFace));
        CFont* old = dc.SelectObject(&font);
        for (uint16_t id : ids) {
            // The page is opened before the customer is read, so each id uses up one label, blank
            // when the record can't be read.
            dc.StartPage();
            CCustomer c;
            if (c.ReadById(id)) {
                std::string text;
                for (const std::string& part : {FieldText(c.Name), FieldText(c.Company), FieldText(c.Address)})
                    if (!part.empty()) text += part + "\n";
                text += FieldText(c.City) + ", " + FieldText(c.State) + " " + FieldText(c.PostalCode);
                CRect box(field.Left, field.Top, field.Right, field.Bottom);
                dc.DrawText(text, &box, DT_WORDBREAK | DT_VCENTER | DT_NOPREFIX);
            }
            dc.EndPage();
        }
        dc.EndDoc();
        // The font object goes out of scope at the end of this block, and GDI can't delete a font
        // still selected into a DC, so the old one is put back first.
        dc.SelectObject(old);
    }
    // Detach takes the handle away from the CDC so that its destructor doesn't delete it a second
    // time.
    DeletePrinterDC(dc.Detach());
    LocalSet.RestoreDefaultPrinter();
}

BEGIN_MESSAGE_MAP(CReminderControl, CDialog)
    ON_BN_CLICKED(IDC_LB_CLEAR_LIST, OnClearList)
    ON_BN_CLICKED(IDC_LB_PRINT_LABELS, OnPrintLabels)
    ON_BN_CLICKED(IDC_LB_EXPORT, OnExport)
    ON_BN_CLICKED(IDC_LB_EMAIL, OnEmail)
    ON_BN_CLICKED(IDC_LB_SET_MAILING, OnSetMailing)
    ON_BN_CLICKED(IDC_LB_LABEL_DEF, OnLabelDef)
    ON_COMMAND_RANGE(IDC_LB_BY_MONTH, IDC_LB_BY_MONTH, OnDateSearch)
    ON_COMMAND_RANGE(IDC_LB_BY_YEAR, IDC_LB_BY_YEAR, OnDateSearch)
    ON_COMMAND_RANGE(IDC_LB_BEFORE, IDC_LB_BEFORE, OnDateSearch)
    ON_COMMAND_RANGE(IDC_LB_AFTER, IDC_LB_AFTER, OnDateSearch)
    ON_COMMAND_RANGE(IDC_LB_THIS_DATE, IDC_LB_THIS_DATE, OnDateSearch)
    ON_COMMAND_RANGE(IDC_LB_RANGE, IDC_LB_RANGE, OnDateSearch)
    ON_BN_CLICKED(IDC_LB_SEARCH_ALL, OnSearchAll)
    ON_BN_CLICKED(IDC_LB_FIND, OnFind)
    ON_BN_CLICKED(IDC_LB_CLEAR_SEARCH, OnClearSearch)
    ON_BN_CLICKED(IDC_LB_MARK, OnMark)
    ON_BN_CLICKED(IDC_LB_MARK_LISTED, OnMarkListed)
    ON_BN_CLICKED(IDC_LB_UNMARK_LISTED, OnUnmarkListed)
    ON_BN_CLICKED(IDC_LB_UNMARK_ALL, OnUnmarkAll)
    ON_BN_CLICKED(IDC_LB_LIST_MARKED, OnListMarked)
END_MESSAGE_MAP()

CReminderControl::CReminderControl(CWnd* parent) : CDialog(IDD_LIST_BUILDER, parent) {}

BOOL CReminderControl::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_LB_LIST, this);
    Level.SubclassDlgItem(IDC_LB_LEVEL, this);
    Type.SubclassDlgItem(IDC_LB_TYPE, this);
    Dept.SubclassDlgItem(IDC_LB_DEPT, this);
    Category.SubclassDlgItem(IDC_LB_CATEGORY, this);
    RefreshCustomerIndex(false);
    for (int c = 0; c < kListBuilderColumns; ++c) {
        std::string caption = kColumns[c].Caption;
        if (c == 0) caption = FieldText(CustomerIndex.Captions[0]);
        if (c == 1) caption = FieldText(CustomerIndex.Captions[5]);
        List.InsertColumn(c, caption, kColumns[c].Format, kColumns[c].Width);
    }
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CatList.FillCBox(Category);
    DeptList.FillCBox(Dept);
    CustTypeList.FillCBox(Type);
    // The blank row takes index 0, the same value ReadFilters uses for no selection, so the price
    // level names count from 1.
    Level.AddString("");
    {
        std::lock_guard lock(HeadMutex);
        for (const auto& name : Head.PriceLevelNames) Level.AddString(FieldText(name));
    }
    OnClearSearch();
    return TRUE;
}

// Takes a snapshot of the form; AddCustomer tests against it, so each search must call this before
// reading customers. Starting from a fresh CListBuilderFilter keeps nothing of the previous
// search.
void CReminderControl::ReadFilters() {
    Filter = CListBuilderFilter();
    Filter.MailingNumber = Whole(GetDlgItemText(IDC_LB_MAILING));
    Filter.Level = std::max(0, Level.GetCurSel());
    const std::string type = ComboText(Type);
    Filter.Type = type.empty() ? 0 : CustTypeList.GetID(type);
    Filter.Balance = IsDlgButtonChecked(IDC_LB_BALANCE) == BST_CHECKED;
    Filter.Points = Whole(GetDlgItemText(IDC_LB_POINTS));
    Filter.PostalCode = GetDlgItemText(IDC_LB_POSTAL);
    Filter.Average = ParseNumber(GetDlgItemText(IDC_LB_AVERAGE));
    for (int n = 0; n < 3; ++n) {
        if (IsDlgButtonChecked(IDC_LB_CLUB + n) == BST_CHECKED) Filter.Club = n;
        if (IsDlgButtonChecked(IDC_LB_ADDRESS + n) == BST_CHECKED) Filter.Address = n;
    }
}

// Offset 0 to 3 of the checked date button, passed to CustomerDate to choose which date is
// compared; 0 when none is checked.
int CReminderControl::DateKind() const {
    for (int n = 0; n < 4; ++n)
        if (IsDlgButtonChecked(IDC_LB_DATE_KIND + n) == BST_CHECKED) return n;
    return 0;
}

int CReminderControl::RowOf(uint16_t id) const { return Rows.RowOf(id); }

void CReminderControl::AddCustomer(const CCustomer& customer) {
    if (PassesCustomerFilter(customer, Filter)) Rows.Add(customer);
}

// Gives -1 when the id isn't listed. Stored row numbers stay right because rows are appended at
// the end and removed all together; deleting or sorting single rows would need RowById rebuilt.
int CListBuilderRows::RowOf(uint16_t id) const {
    const auto found = RowById.find(id);
    return found == RowById.end() ? -1 : found->second;
}

bool CListBuilderRows::Add(const CCustomer& customer) {
    if (RowOf(customer.Id) >= 0) return false;
    const std::vector<std::string> texts = ListBuilderRow(customer);
    const int row = List.InsertItem(List.GetItemCount(), texts[0]);
    if (row < 0) return false;
    for (int c = 1; c < kListBuilderColumns; ++c) List.SetItemText(row, c, texts[c]);
    // The map gets the row number that the control returned, and only after the insert worked, so
    // a failed row leaves no entry behind.
    RowById.emplace(customer.Id, row);
    return true;
}

// Both have to be emptied together: ids left in the map would make Add refuse customers who are no
// longer shown.
void CListBuilderRows::Clear() {
    List.DeleteAllItems();
    RowById.clear();
}

// Gives the ids in row order, one per row, so the result can be indexed with a row number as
// OnEmail and OnMark do. The leading "0" turns an empty cell into 0, where stoul would throw, and
// leaves a number such as "0123" at 123 because the base is 10.
std::vector<uint16_t> CReminderControl::ListedIds() const {
    std::vector<uint16_t> ids;
    for (int row = 0; row < List.GetItemCount(); ++row)
        ids.push_back(static_cast<uint16_t>(std::stoul("0" + List.GetItemText(row, kListBuilderIdColumn))));
    return ids;
}

// Rows below 0 are ignored, so the result of RowOf can be passed straight in even for a customer
// who isn't listed.
void CReminderControl::RefreshMark(int row, const CCustomer& customer) {
    if (row >= 0) List.SetItemText(row, kMarkColumn, (customer.Flags & kCustomerMarked) ? "*" : "");
}

void CReminderControl::OnClearList() { Rows.Clear(); }

void CReminderControl::OnPrintLabels() {
    if (List.GetItemCount() == 0) {
        AfxMessageBox(kNoCustomers);
        return;
    }
    PrintCustomerLabels(ListedIds());
}

CGetEmailMessage::CGetEmailMessage(CWnd* parent) : CDialog(IDD_EMAIL_MESSAGE, parent) {}

void CGetEmailMessage::OnOK() {
    Subject = GetDlgItemText(IDC_EM_SUBJECT);
    Message = GetDlgItemText(IDC_EM_MESSAGE);
    EndDialog(IDOK);
}

void CReminderControl::OnEmail() {
    // With "Has a Balance" each customer gets a statement and the fixed words before it.
    const bool statements = IsDlgButtonChecked(IDC_LB_BALANCE) == BST_CHECKED;
    std::string subject = kStatementSubject, text = kStatementText;
    if (!statements) {
        CGetEmailMessage prompt(this);
        if (prompt.DoModal() != IDOK) return;
        subject = prompt.Subject;
        text = prompt.Message;
    }
    std::string password;
    // Giving up here comes before anything is sent; from here on the loop is left by break, not
    // return, so that WipeText below is reached.
    if (!GetMailPassword(true, password)) return;
    CWaitCursor wait;
    // The messages go as HTML and MIME whatever the stored options say; the options themselves
    // are left as they are for the other registers.
    const std::string body = HtmlEscape(text);
    const std::vector<uint16_t> ids = ListedIds();
    const std::unique_ptr<CProgress> progress = NewProgress(this);
    progress->Start(List.GetItemCount(), 0, "");
    for (int row = 0; row < List.GetItemCount(); ++row) {
        progress->SetPos(row, 0);
        const std::string address = List.GetItemText(row, 1);
        if (address.empty() || !IsSingleMailAddress(address)) continue;
        std::string statement;
        if (statements) {
            statement = StatementHtml(ids[static_cast<size_t>(row)]);
            if (statement.empty()) continue;  // the customer is gone
        }
        CMailSend mail;
        mail.LoadSettings();
        mail.HtmlBody = true;
        mail.Multipart = true;
        mail.Files.clear();
        mail.Closing = statement;
        mail.To = address;
        mail.Subject = subject;
        mail.Body = body;
        if (!mail.Send(password)) break;  // what failed is shown; the rest are not sent
    }
    WipeText(password);
}

void CReminderControl::OnLabelDef() {
    CCustLabelLayout layout(this);
    layout.DoModal();
}

void CReminderControl::OnExport() {
    if (List.GetItemCount() == 0) {
        AfxMessageBox(kNoCustomers);
        return;
    }
    CFileDialog save(FALSE, ".txt", "Customer.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kExportFilter, this);
    if (save.DoModal() != IDOK) return;
    std::string failure;
    if (!WriteCustomerTextFile(save.GetPathName(), ListBuilderExport(ListedIds()), failure))
        AfxMessageBox(failure, MB_ICONEXCLAMATION);
}

// SetMailingNumber judges the typed text; when it refuses, the shown cells stay as they are.
// Otherwise each customer is read again, so the column shows what is stored and not what was
// typed.
void CReminderControl::OnSetMailing() {
    CPad pad;
    pad.Prompt = kMailingPrompt;
    if (pad.DoModal() != IDOK) return;
    const std::string text = pad.Text;
    const std::vector<uint16_t> ids = ListedIds();
    if (!SetMailingNumber(ids, text)) {
        AfxMessageBox(kOutOfRange);
        return;
    }
    for (uint16_t id : ids) {
        CCustomer customer;
        if (customer.ReadById(id)) List.SetItemText(RowOf(id), kMailingColumn, std::to_string(customer.MailingList));
    }
}

// The indexed customers are read one by one, and each must pass DateMatches and then the field
// filters in AddCustomer. Cancelling a prompt returns before a row is added, and rows from earlier
// searches stay.
void CReminderControl::OnDateSearch(UINT id) {
    ReadFilters();
    RefreshCustomerIndex(false);
    CDateSearch search = CDateSearch::ThisDate;
    CDateTime chosen, end;
    const std::string select = Term(kTermSelect);
    switch (id) {
        case IDC_LB_BY_MONTH: search = CDateSearch::ByMonth; break;
        case IDC_LB_BY_YEAR: search = CDateSearch::ByYear; break;
        case IDC_LB_BEFORE: search = CDateSearch::Before; break;
        case IDC_LB_AFTER: search = CDateSearch::After; break;
        case IDC_LB_RANGE: search = CDateSearch::Range; break;
        default: break;
    }
    if (search == CDateSearch::Range) {
        if (!AskDate(select + " " + Term(kTermStart) + " " + Term(kTermDate), chosen)) return;
        if (!AskDate(select + " " + Term(kTermEnd) + " " + Term(kTermDate), end)) return;
    } else {
        const int term = search == CDateSearch::ByMonth ? kTermMonth : search == CDateSearch::ByYear ? kTermYear : kTermDate;
        if (!AskDate(select + " " + Term(term), chosen)) return;
    }
    const int kind = DateKind();
    (void)ReadCustomersOf(IndexedCustomers(), [&](const CCustomer& customer) {
        if (DateMatches(search, CustomerDate(customer, kind), chosen, end)) AddCustomer(customer);
    });
}

// Works in two stages: SearchAllCustomers picks ids by their sales, then AddCustomer tests each
// record against the fields read by ReadFilters. On either failure the list stays as it was.
void CReminderControl::OnSearchAll() {
    ReadFilters();
    CSalesFilter sales;
    sales.Start = SearchStart(GetDlgItemText(IDC_LB_DAYS), CDateTime::Now());
    const std::string total = GetDlgItemText(IDC_LB_TOTAL);
    // HasTotal tells a typed 0 from an empty box.
    if (!total.empty()) {
        sales.HasTotal = true;
        sales.Total = ParseNumber(total);
    }
    sales.ItemNumber = GetDlgItemText(IDC_LB_ITEM);
    const std::string dept = ComboText(Dept), category = ComboText(Category);
    sales.Department = dept.empty() ? 0 : DeptList.GetID(dept);
    sales.Category = category.empty() ? 0 : CatList.GetID(category);
    CWaitCursor wait;
    std::vector<uint16_t> ids;
    switch (SearchAllCustomers(sales, ids, this)) {
    case CSearchResult::NoInvoices: AfxMessageBox(kNoInvoices); return;
    case CSearchResult::LowMemory: AfxMessageBox(kOutOfMemory); return;
    case CSearchResult::Listed: break;
    }
    (void)ReadCustomersOf(ids, [this](const CCustomer& customer) { AddCustomer(customer); });
}

// Fills in the item box and searches nothing; OnSearchAll reads the number from there.
void CReminderControl::OnFind() {
    CFindItem find(this);
    if (find.DoModal() != IDOK) return;
    SetDlgItemText(IDC_LB_ITEM, find.FoundItemNumber);
}

void CReminderControl::OnClearSearch() {
    for (int id : {IDC_LB_AVERAGE, IDC_LB_TOTAL, IDC_LB_DAYS, IDC_LB_MAILING, IDC_LB_POSTAL, IDC_LB_ITEM, IDC_LB_POINTS})
        SetDlgItemText(id, "");
    for (CComboBox* box : {&Level, &Type, &Dept, &Category}) box->SetCurSel(-1);
    CheckRadioButton(IDC_LB_DATE_KIND, IDC_LB_DATE_KIND + 3, IDC_LB_DATE_KIND);
    CheckRadioButton(IDC_LB_CLUB, IDC_LB_CLUB + 2, IDC_LB_CLUB);
    CheckRadioButton(IDC_LB_ADDRESS, IDC_LB_ADDRESS + 2, IDC_LB_ADDRESS);
}

// Works on the selected row, or asks for a customer when none is selected. The record is read
// again after the toggle to show its new state; a picked customer who isn't listed gets row -1,
// which RefreshMark skips.
void CReminderControl::OnMark() {
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    uint16_t id = 0;
    if (row >= 0) {
        id = ListedIds()[static_cast<size_t>(row)];
    } else if (!PickCustomer(id) || id == 0) {
        return;
    }
    MarkCustomers({id}, CMarkChange::Toggle);
    CCustomer customer;
    if (customer.ReadById(id)) RefreshMark(RowOf(id), customer);
}

// Marks first and then reads each record back, so the column shows the stored flag; a customer who
// can't be read keeps the old cell.
void CReminderControl::OnMarkListed() {
    const std::vector<uint16_t> ids = ListedIds();
    MarkCustomers(ids, CMarkChange::Set);
    for (uint16_t id : ids) {
        CCustomer customer;
        if (customer.ReadById(id)) RefreshMark(RowOf(id), customer);
    }
}

void CReminderControl::OnUnmarkListed() {
    const std::vector<uint16_t> ids = ListedIds();
    MarkCustomers(ids, CMarkChange::Clear);
    for (uint16_t id : ids) {
        CCustomer customer;
        if (customer.ReadById(id)) RefreshMark(RowOf(id), customer);
    }
}

void CReminderControl::OnUnmarkAll() {
    (void)UnmarkAllCustomers();
    for (int row = 0; row < List.GetItemCount(); ++row) List.SetItemText(row, kMarkColumn, "");
}

// The form's filters still apply, so a marked customer who fails them isn't listed.
void CReminderControl::OnListMarked() {
    CWaitCursor wait;
    ReadFilters();
    (void)ReadCustomersOf(MarkedCustomers(), [this](const CCustomer& customer) { AddCustomer(customer); });
}
