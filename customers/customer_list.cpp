// "Customers": the list, its filters and the commands of its buttons and menu. What the
// commands find, store and print is in customer_list_work.cpp and the customer store.
#include "customers/customer_list.h"

#include <charconv>
#include <utility>

#include "accounts/customer_accounts.h"
#include "accounts/dues.h"
#include "accounts/pay_make.h"
#include "customers/cust_labels.h"
#include "customers/customer_list_work.h"
#include "customers/customer_lists.h"
#include "customers/customer_export.h"
#include "customers/customer_new.h"
#include "customers/customer_text.h"
#include "customers/customer_windows.h"
#include "input/prompts.h"
#include "platform/commdlg.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "resources/customer_list.h"
#include "resources/icons.h"
#include "store/access_check.h"
#include "store/customers.h"
#include "store/progress.h"
#include "store/sounds.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// The ID column is made with width 0 in OnInitDialog, so it is never seen at first, yet its text
// is how ListedIds gets from a row to a customer.
constexpr int kIdColumn = 3;
constexpr int kRightDelete = 105;
// These are offsets from IDC_CL_LIST_ALL, like the values OnModeClick stores, so IDC_CL_LIST_ALL +
// ListMode gives the radio button of the current mode. The control ids must stay in that order.
constexpr int kModeSearch = 7, kModeMailing = 8;

// The size must match Buttons, since OnInitDialog walks both arrays with one index.
constexpr std::pair<int, UINT> kButtonIcons[8] = {
    {IDC_CL_NEW, IDI_NEW_CUSTOMER}, {IDC_CL_EDIT, IDI_EDIT},          {IDC_CL_DELETE, IDI_DELETE},
    {IDC_CL_BALANCE, IDI_CUSTOMER}, {IDC_CL_BALANCE_LIST, IDI_LIST_ALL}, {IDC_CL_PAYMENT, IDI_CUSTOMER},
    {IDC_CL_PRINT, IDI_PRINT_LIST}, {IDOK, IDI_OK},
};

std::string T(int n) { return TermTable.Term(n); }

// A balance above zero is shown plain. Zero and below go between angle brackets with the sign
// dropped, so -12.5 becomes the text of 12.5 inside "<" and ">".
std::string BalanceText(float balance) {
    return balance > 0 ? FormatNumber(balance) : "<" + FormatNumber(-balance) + ">";
}

// A Dates command's prompt captions; the second only for the range.
struct CDatesCommand {
    UINT Id;
    CBirthdayFind Find;
    int Term;
};
// OnFindDates looks a command up here by its id. The Term of the Range entry is not read, because
// that command builds its two captions itself.
constexpr CDatesCommand kDatesCommands[] = {
    {ID_CL_FIND_DATE, CBirthdayFind::Date, 50},   {ID_CL_FIND_MONTH, CBirthdayFind::Month, 221},
    {ID_CL_FIND_YEAR, CBirthdayFind::Year, 222},  {ID_CL_FIND_RANGE, CBirthdayFind::Range, 50},
    {ID_CL_FIND_AFTER, CBirthdayFind::After, 50},
};

// Returns false and leaves date untouched when the prompt is cancelled, so the caller can stop
// before it changes the list.
bool AskDate(const std::string& caption, CDateTime& date) {
    CGetDate prompt;
    prompt.Caption = caption;
    if (prompt.DoModal() != IDOK) return false;
    date = prompt.Date;
    return true;
}

const char* const kImportText =
    "Import Addresses\n\nImports tab delimited text files containing address information.\n"
    "Addresses can look like one of the following.\n\nName <tab> address <tab> address <cr>\nOr\n"
    "Name <tab> address <tab> address <tab> Phone# <cr>\nOr\n"
    "Name <tab> address <tab> address <tab> Phone# <tab> Email <cr>\nEtc\x85\n\n"
    "You can modify the name of the customer fields, so the order may\n"
    "vary. The easiest method is to create a Customer and export the record.\n"
    "Open the text file and examine the field order. MS Excel is a good\n"
    "tool for rearranging the columns of a large file before importing.\n"
    "As always, if you have any questions, send us an email for a fast\nresponse.\n";

// The buttons a run disables.
constexpr int kRunButtons[] = {IDOK, IDC_CL_NEW, IDC_CL_EDIT, IDC_CL_DELETE, IDC_CL_BALANCE, IDC_CL_PAYMENT};

}  // namespace

// What a run hands back to the user-interface thread when it ends.
struct CCustomerList::CRunResult {
    // Left empty, no message box is shown when the run ends.
    std::string Message;
    bool Import = false;
    // Set as the last step of the import thread, after reading and checking. OnRunEnd stores
    // nothing without it, so a file that could not be read changes no customer.
    bool ReadWhole = false;
    std::string Bytes;
    CCustomerTextCheck Checked;
};

BEGIN_MESSAGE_MAP(CCustomerList, CDialog)
    ON_COMMAND(ID_CL_EXPORT, OnExport)
    ON_COMMAND(ID_CL_IMPORT, OnImport)
    ON_MESSAGE(CCustomerList::kCountMessage, OnRunCount)
    ON_MESSAGE(CCustomerList::kRunEndMessage, OnRunEnd)
    ON_COMMAND_RANGE(IDC_CL_LIST_ALL, IDC_CL_LEVELS + 5, OnModeClick)
    ON_BN_CLICKED(IDC_CL_SEARCH_MODE, OnSearch)
    ON_BN_CLICKED(IDC_CL_MAILING_MODE, OnMailingList)
    ON_EN_CHANGE(IDC_CL_MAILING, OnMailingList)
    ON_BN_CLICKED(IDC_CL_EDIT, OnEdit)
    ON_COMMAND(ID_CL_EDIT, OnEdit)
    ON_BN_CLICKED(IDC_CL_NEW, OnNew)
    ON_BN_CLICKED(IDC_CL_DELETE, OnDelete)
    ON_COMMAND(ID_CL_DELETE, OnDelete)
    ON_COMMAND(ID_CL_DELETE_MARKED, OnDeleteMarked)
    ON_COMMAND(ID_CL_DELETE_ALL, OnDeleteAll)
    ON_COMMAND(ID_CL_DEFINE_FIELDS, OnDefineFields)
    ON_BN_CLICKED(IDC_CL_BALANCE, OnBalance)
    ON_COMMAND(ID_CL_BALANCE_REPORT, OnBalance)
    ON_BN_CLICKED(IDC_CL_BALANCE_LIST, OnBalanceList)
    ON_COMMAND(ID_CL_LIST_BALANCES, OnBalanceList)
    ON_BN_CLICKED(IDC_CL_PAYMENT, OnPayment)
    ON_COMMAND(ID_CL_MAKE_PAYMENT, OnPayment)
    ON_COMMAND(ID_CL_PAYMENTS_REPORT, OnPaymentsReport)
    ON_COMMAND(ID_CL_SALES_BALANCE, OnSalesBalanceReport)
    ON_COMMAND(ID_CL_ALL_PAYMENTS, OnAllPayments)
    ON_COMMAND(ID_CL_LISTED_REPORT, OnListedReport)
    ON_COMMAND(ID_CL_RESET_BALANCE, OnResetBalance)
    ON_COMMAND(ID_CL_RESET_ALL, OnResetAll)
    ON_COMMAND_RANGE(ID_CL_FIND_DATE, ID_CL_FIND_AFTER, OnFindDates)
    ON_COMMAND(ID_CL_MARK, OnMark)
    ON_COMMAND(ID_CL_MARK_LISTED, OnMarkListed)
    ON_COMMAND(ID_CL_UNMARK_ALL, OnUnmarkAll)
    ON_COMMAND(ID_CL_LIST_MARKED, OnListMarked)
    ON_BN_CLICKED(IDC_CL_PRINT, OnPrint)
    ON_NOTIFY(NM_DBLCLK, IDC_CL_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CCustomerList::CCustomerList(CWnd* parent) : CDialog(IDD_CUSTOMER_LIST, parent) {}

// Destroying a std::thread that is still joinable ends the program, so the destructor waits for
// the worker first.
CCustomerList::~CCustomerList() {
    if (Worker.joinable()) Worker.join();
}

BOOL CCustomerList::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_CL_LIST, this);
    for (int i = 0; i < 8; ++i) {
        Buttons[i].SubclassDlgItem(kButtonIcons[i].first, this);
        Buttons[i].SetIcon(kButtonIcons[i].second, 32, 32);
    }
    List.InsertColumn(0, T(144), LVCFMT_LEFT, 120);
    List.InsertColumn(1, T(146), LVCFMT_LEFT, 78);
    List.InsertColumn(2, T(145), LVCFMT_LEFT, 105);
    List.InsertColumn(kIdColumn, "ID", LVCFMT_LEFT, 0);
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // The columns must exist before this call, because the rows put their texts, the hidden id
    // included, into them.
    FillCustomerList(List, 0);
    Tips.Create(this);
    const std::pair<int, const char*> tips[] = {
        {IDC_CL_EDIT, "Edit Customer"},       {IDC_CL_DELETE, "Delete Customer"},
        {IDC_CL_BALANCE, "Customer Balance"}, {IDC_CL_PAYMENT, "Make a Payment"},
        {IDC_CL_SEARCH, "Search by Name, Company, Ph# and ID"},
    };
    for (const auto& [id, text] : tips) Tips.AddTool(GetDlgItem(id), text);
    Tips.Activate(TRUE);
    ListMode = 0;
    CheckRadioButton(IDC_CL_LIST_ALL, IDC_CL_MAILING_MODE, IDC_CL_LIST_ALL);
    return TRUE;
}

// Keys are taken here before the dialog handles them. Enter in the search box would otherwise
// press the default button instead of searching, and returning TRUE keeps the key from going
// further.
BOOL CCustomerList::PreTranslateMessage(MSG* msg) {
    Tips.RelayEvent(msg);
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_RETURN && GetFocus() == GetDlgItem(IDC_CL_SEARCH)) {
            OnSearch();
            return TRUE;
        }
        // A negative GetKeyState means that the key is held down, so this is Ctrl+M.
        if (msg->wParam == 'M' && GetKeyState(VK_CONTROL) < 0) {
            OnMark();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CCustomerList::FillRows(const std::vector<CCustomerListRow>& rows) { FillCustomerRows(List, rows); }

// The result has one entry per row in row order, so callers may index it by row number. A text
// that does not parse or exceeds 65535 gives 0 instead of being left out: rows "12", "" and
// "70000" give 12, 0, 0.
std::vector<uint16_t> CCustomerList::ListedIds() const {
    std::vector<uint16_t> ids;
    const int count = List.GetItemCount();
    ids.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        const std::string text = List.GetItemText(row, kIdColumn);
        unsigned id = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        ids.push_back(error == std::errc() && id <= 0xFFFF ? static_cast<uint16_t>(id) : 0);
    }
    return ids;
}

// Commands rely on a nonzero result being a customer that could be read just now. The record is
// read once as a check and then dropped, so a row whose customer has since gone gives 0. row may
// still hold the selected row in that case.
uint16_t CCustomerList::CurrentCustomer(int& row) {
    row = List.GetNextItem(-1, LVNI_SELECTED);
    uint16_t id = 0;
    if (row >= 0) {
        id = ListedIds()[static_cast<size_t>(row)];
    } else if (!PickCustomer(id)) {
        id = 0;
    }
    CCustomer customer;
    if (id == 0 || !customer.ReadById(id)) return 0;
    return id;
}

// Repeats the filter in force after a customer was edited, added or deleted. In search mode with
// an emptied box the rows stay as they are; in mailing mode OnMailingList reads its box again and,
// if it is empty, asks for a number.
void CCustomerList::Refill() {
    if (ListMode == kModeSearch) {
        const std::string text = GetDlgItemText(IDC_CL_SEARCH);
        if (!text.empty()) SearchCustomerList(List, text);
        return;
    }
    if (ListMode == kModeMailing) {
        OnMailingList();
        return;
    }
    FillCustomerList(List, static_cast<uint8_t>(ListMode));
}

void CCustomerList::OnModeClick(UINT id) {
    // The radio position doubles as the filter number for FillCustomerList: the first button gives
    // 0 for all, the next one 1.
    ListMode = static_cast<int>(id) - IDC_CL_LIST_ALL;
    CheckRadioButton(IDC_CL_LIST_ALL, IDC_CL_MAILING_MODE, static_cast<int>(id));
    FillCustomerList(List, static_cast<uint8_t>(ListMode));
}

void CCustomerList::OnSearch() {
    const std::string text = GetDlgItemText(IDC_CL_SEARCH);
    if (text.empty()) {
        // Clicking the search button has already moved the radio mark. With nothing to search for,
        // the mark goes back to the mode that still fills the list.
        CheckRadioButton(IDC_CL_LIST_ALL, IDC_CL_MAILING_MODE, IDC_CL_LIST_ALL + ListMode);
        return;
    }
    SearchCustomerList(List, text);
    ListMode = kModeSearch;
    CheckRadioButton(IDC_CL_LIST_ALL, IDC_CL_MAILING_MODE, IDC_CL_SEARCH_MODE);
}

// Runs on the radio button and on each change of the number box, so typing 12 lists group 1 first
// and then group 12.
void CCustomerList::OnMailingList() {
    const std::string text = GetDlgItemText(IDC_CL_MAILING);
    if (text.empty()) {
        AfxMessageBox("Enter a mailing list#", MB_OK);
        return;
    }
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A number no mailing-list byte holds matches nobody.
    if (error == std::errc::result_out_of_range || number > 0xFFFF) number = 0xFFFF;
    FillCustomerListByGroup(List, static_cast<uint16_t>(number));
    ListMode = kModeMailing;
    CheckRadioButton(IDC_CL_LIST_ALL, IDC_CL_MAILING_MODE, IDC_CL_MAILING_MODE);
}

void CCustomerList::OnEdit() {
    int row = -1;
    const uint16_t id = CurrentCustomer(row);
    if (id == 0) return;
    CCustomerNew editor(this);
    editor.CustomerId = id;
    // A cancelled edit leaves the list alone, which also keeps its selection and scroll position.
    if (editor.DoModal() == IDOK) Refill();
}

void CCustomerList::OnNew() {
    CCustomerNew editor(this);
    editor.DoModal();
    Refill();
}

void CCustomerList::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    OnEdit();
}

void CCustomerList::OnDelete() {
    int row = -1;
    const uint16_t id = CurrentCustomer(row);
    if (id == 0) return;
    // The question comes before the access check, so a user who answers No is not troubled with
    // the check. Nothing is deleted until both have passed.
    if (AfxMessageBox("Delete this customer?", MB_YESNO) != IDYES) return;
    CKeepSecurity keep;
    if (AccessRefused(kRightDelete)) return;
    CCustomer customer;
    // Only the id is set, since Delete is called on a record that was not read here. Refill runs
    // only when it succeeds.
    customer.Id = id;
    if (customer.Delete()) Refill();
}

void CCustomerList::OnDeleteMarked() {
    CKeepSecurity keep;
    if (AccessRefused(kRightDelete)) return;
    unsigned failed = 0;
    {
        // The inner block ends the wait cursor before the list is filled and a message may appear.
        CWaitCursor wait;
        (void)DeleteMarkedCustomers(failed);
    }
    FillCustomerList(List, 0);
    if (failed) AfxMessageBox(std::to_string(failed) + " marked customers could not be deleted.");
}

void CCustomerList::OnDeleteAll() {
    if (AfxMessageBox("*** CONFIRM ***\n\nDelete all Customers?", MB_YESNO) != IDYES) return;
    CKeepSecurity keep;
    if (AccessRefused(kRightDelete)) return;
    CreateCustomerFiles();
    FillCustomerList(List, 0);
}

void CCustomerList::OnDefineFields() {
    CCustLabels labels(this);
    labels.DoModal();
}

void CCustomerList::OnBalance() {
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    // Unlike the other one-customer commands, no selection does not open the finder here;
    // StatementText gets 0 instead.
    StatementText(row >= 0 ? ListedIds()[static_cast<size_t>(row)] : 0);
}

void CCustomerList::OnBalanceList() { FillCustomerListWithBalance(List); }

void CCustomerList::OnPayment() {
    int row = -1;
    if (const uint16_t id = CurrentCustomer(row)) RunAdvancedPayment(id);
}

void CCustomerList::OnPaymentsReport() {
    int row = -1;
    if (const uint16_t id = CurrentCustomer(row)) ReportCustomerPayments(id);
}

void CCustomerList::OnSalesBalanceReport() { BalanceReport(); }

void CCustomerList::OnAllPayments() { RunPayMade(-1); }

void CCustomerList::OnListedReport() { StatementPrint(ListedIds()); }

// The balance is worked out first and then written by ChangeCustomer, which hands back the stored
// record. The cell shows that record's balance, so the list agrees with the file. With a customer
// from the finder row is -1 and no cell is updated.
void CCustomerList::OnResetBalance() {
    int row = -1;
    const uint16_t id = CurrentCustomer(row);
    if (id == 0) {
        PlayChord();
        return;
    }
    CWaitCursor wait;
    const float balance = RecalcCustomerBalance(id);
    CCustomer stored;
    if (!ChangeCustomer(id, [balance](CCustomer& record) { record.Balance = balance; }, &stored)) return;
    if (row >= 0) List.SetItemText(row, 1, BalanceText(stored.Balance));
}

void CCustomerList::OnResetAll() {
    CWaitCursor wait;
    std::vector<uint16_t> ids;
    {
        // The ids are copied under the lock and the lock is released at the end of the block, so
        // the long work below does not hold up other users of the index.
        std::lock_guard lock(CustomerIndexMutex);
        RefreshCustomerIndex(false);
        for (size_t i = 0; i < CustomerIndex.Count; ++i) ids.push_back(CustomerEntries[i].Id);
    }
    // The balances come from one read of the invoices and payments, before the customer files
    // are held, and are stored in one hold.
    const std::unique_ptr<CProgress> progress = NewProgress(this);
    progress->Start(static_cast<int32_t>(ids.size()), 0, "");
    const std::vector<float> worked = CustomerBalances(ids, progress.get());
    // Tables of 65536 entries let any 16-bit id be used directly as an index. worked runs parallel
    // to ids: with ids 7 and 300 and results 12.5 and 0, balances[7] becomes 12.5 and
    // balances[300] becomes 0.
    std::vector<float> balances(65536, 0.0f);
    // Tells a worked-out balance of 0 from an id that was not in the copied list. A customer added
    // in the meantime is unknown here, so the selection below passes it over and its balance
    // stays.
    std::vector<bool> known(65536, false);
    for (size_t slot = 0; slot < ids.size(); ++slot) {
        balances[ids[slot]] = worked[slot];
        known[ids[slot]] = true;
    }
    (void)ChangeCustomers([&](const CCustomerIndexEntry& entry) { return known[entry.Id]; },
                          [&](CCustomer& record) { record.Balance = balances[record.Id]; });
}

// Asks for one date, or two for the range, and lists the matching birthdays. Cancelling a prompt
// or failing to read the customers returns before FillRows, so the old rows stay. to keeps its
// default except for the range, the only search that looks at it.
void CCustomerList::OnFindDates(UINT id) {
    const CDatesCommand* command = nullptr;
    for (const CDatesCommand& c : kDatesCommands)
        if (c.Id == id) command = &c;
    if (!command) return;
    CDateTime from, to;
    if (command->Find == CBirthdayFind::Range) {
        if (!AskDate(T(148) + " " + T(223) + " " + T(50), from)) return;
        if (!AskDate(T(148) + " " + T(555) + " " + T(50), to)) return;
    } else if (!AskDate(T(148) + " " + T(command->Term), from)) {
        return;
    }
    std::vector<CCustomerListRow> rows;
    if (!BirthdayRows(command->Find, from, to, rows)) return;
    FillRows(rows);
}

void CCustomerList::OnMark() {
    int row = -1;
    const uint16_t id = CurrentCustomer(row);
    if (id == 0) return;
    CCustomer stored;
    // The exclusive or flips just the mark bit, so the same command marks and unmarks while the
    // other flags keep their values.
    if (!ChangeCustomer(id, [](CCustomer& record) { record.Flags ^= kCustomerMarked; }, &stored)) return;
    if (row < 0) return;
    uint16_t slot = 0;
    // The label is taken again from the customer index after the change. The slot is looked up by
    // id because a row number is not an index position.
    if (FindCustomerSlotById(id, slot)) List.SetItemText(row, 2, CustomerListLabelAt(slot));
}

// The ids are taken once and serve both the change and the repaint, so position in ids equals row.
// A negative count means failure and leaves the labels as they were. Rows with id 0 are skipped.
void CCustomerList::OnMarkListed() {
    const std::vector<uint16_t> ids = ListedIds();
    {
        CWaitCursor wait;
        if (MarkListedCustomers(ids) < 0) return;
    }
    for (size_t row = 0; row < ids.size(); ++row) {
        uint16_t slot = 0;
        if (ids[row] && FindCustomerSlotById(ids[row], slot))
            List.SetItemText(static_cast<int>(row), 2, CustomerListLabelAt(slot));
    }
}

void CCustomerList::OnUnmarkAll() {
    {
        CWaitCursor wait;
        if (UnmarkAllCustomers() < 0) return;
    }
    // Only the label column is rewritten, which keeps the current rows even if they came from a
    // search or a marked list.
    const std::vector<uint16_t> ids = ListedIds();
    for (size_t row = 0; row < ids.size(); ++row) {
        uint16_t slot = 0;
        if (ids[row] && FindCustomerSlotById(ids[row], slot))
            List.SetItemText(static_cast<int>(row), 2, CustomerListLabelAt(slot));
    }
}

void CCustomerList::OnListMarked() { FillRows(MarkedCustomerRows()); }

void CCustomerList::OnPrint() { PrintCustomers(ListedIds()); }

// A run works on the window's list and buttons: the window stays until it has ended.
void CCustomerList::OnOK() {
    if (!Run) CDialog::OnOK();
}

void CCustomerList::OnCancel() {
    if (!Run) CDialog::OnCancel();
}

// The export and import commands call this first. It is what keeps BeginRun from being entered
// twice, as ShowRunControls disables buttons and not menu commands.
bool CCustomerList::RunRefused() {
    if (!Run) return false;
    AfxMessageBox("Customers are being exported or imported.\n\nWait until the count disappears.", MB_ICONEXCLAMATION);
    return true;
}

void CCustomerList::ShowRunControls(bool running) {
    for (int id : kRunButtons) GetDlgItem(id)->EnableWindow(!running);
    GetDlgItem(IDC_CL_COUNT)->ShowWindow(running ? SW_SHOW : SW_HIDE);
}

// Starts work on a second thread. Run is set before the thread exists, so closing is already
// blocked. The thread holds its own reference to the result and reaches the window only by posted
// messages; the user-interface thread reads the result after the join in OnRunEnd, so no lock is
// needed.
void CCustomerList::BeginRun(std::function<void(HWND, CRunResult&)> work) {
    Run = std::make_shared<CRunResult>();
    RunCursor.emplace();
    SetDlgItemText(IDC_CL_COUNT, "0");
    ShowRunControls(true);
    const HWND window = GetSafeHwnd();
    try {
        Worker = std::thread([window, work = std::move(work), run = Run] {
            work(window, *run);
            ::PostMessage(window, kRunEndMessage);
        });
    } catch (const std::system_error&) {
        Run->Message = "The export or import could not be started.";
        OnRunEnd(0, 0);
    }
}

LRESULT CCustomerList::OnRunCount(WPARAM count, LPARAM) {
    // A count that arrives when no run is active is dropped.
    if (Run) SetDlgItemText(IDC_CL_COUNT, std::to_string(static_cast<int>(count)));
    return 0;
}

LRESULT CCustomerList::OnRunEnd(WPARAM, LPARAM) {
    if (!Run) return 0;
    // The end message is the last thing the thread does, so this wait is short. It must come
    // before the result is read.
    if (Worker.joinable()) Worker.join();
    // Moving the pointer out empties Run, which lets the window close and another run begin, while
    // the local copy keeps the result alive to the end of this method.
    std::shared_ptr<CRunResult> run = std::move(Run);
    // The customer files are changed here, where the store may ask for its key and speak.
    if (run->Import && run->ReadWhole) run->Message = StoreCheckedCustomers(run->Bytes, run->Checked);
    ListMode = 0;
    CheckRadioButton(IDC_CL_LIST_ALL, IDC_CL_MAILING_MODE, IDC_CL_LIST_ALL);
    FillCustomerList(List, 0);
    ShowRunControls(false);
    RunCursor.reset();
    if (!run->Message.empty()) AfxMessageBox(run->Message, MB_ICONEXCLAMATION);
    return 0;
}

void CCustomerList::OnExport() {
    if (RunRefused()) return;
    FilePath = kCustomerTextFile;
    CFileDialog save(FALSE, "txt", FilePath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kCustomerTextFilter, this);
    if (save.DoModal() != IDOK) return;
    FilePath = save.GetPathName();
    CExport choice(this);
    if (choice.DoModal() != IDOK) return;
    // The checked radio button decides what "listed" means for the export. A result of 0, no
    // button checked, keeps ListMode.
    const int checked = GetCheckedRadioButton(IDC_CL_LIST_ALL, IDC_CL_MAILING_MODE);
    if (checked) ListMode = checked - IDC_CL_LIST_ALL;
    // Choice carries two decisions: 1 and 3 take the listed customers, 2 and 3 write in full. So 0
    // is all customers in short form and 3 is the listed ones in full.
    const bool listed = choice.Choice == 1 || choice.Choice == 3;
    if (!listed) ListMode = 0;
    // What the run takes is fixed here, before it starts.
    const CCustomerExportPick pick{ListMode, GetDlgItemText(IDC_CL_SEARCH), GetDlgItemText(IDC_CL_MAILING)};
    // The slots are picked on this thread and moved into the run, so the worker need not read the
    // window's controls.
    std::vector<CCustomerSlot> slots = PickCustomerSlots(pick);
    const bool full = choice.Choice >= 2;
    BeginRun([path = FilePath, full, slots = std::move(slots)](HWND window, CRunResult& run) {
        (void)WriteCustomerText(path, full, slots,
                                [window](int count) { ::PostMessage(window, kCountMessage, static_cast<WPARAM>(count)); },
                                run.Message);
    });
}

void CCustomerList::OnImport() {
    if (RunRefused()) return;
    if (AfxMessageBox(kImportText, MB_OKCANCEL) != IDOK) return;
    FilePath = kCustomerTextFile;
    CFileDialog open(TRUE, "txt", FilePath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kCustomerTextFilter, this);
    if (open.DoModal() != IDOK) return;
    FilePath = open.GetPathName();
    BeginRun([path = FilePath](HWND window, CRunResult& run) {
        run.Import = true;
        // On failure the reader's message travels back in run.Message and ReadWhole stays false.
        if (!ReadCustomerTextFile(path, run.Bytes, run.Message)) return;
        run.Checked = CheckCustomerText(
            run.Bytes, [window](int lines) { ::PostMessage(window, kCountMessage, static_cast<WPARAM>(lines)); });
        run.ReadWhole = true;
    });
}
