/*
 * Lists bounced checks, proposes a new one from the current sale, and stores, deletes or prints
 * them. Both dialogs fill their list through FillBadCheckList, where customer 0 means every check,
 * and fill it again after a change. In the editing dialog the boxes are what counts: a proposal or
 * a clicked row only fills them, and BuildRecord turns them into the record that is stored or
 * deleted. CustomerId and CustomerName are kept there as a pair and must change together, because
 * BuildRecord compares the name box with that pair.
 */
#include "customers/bad_checks.h"

#include <cmath>
#include <mutex>

#include "customers/customer_lists.h"
#include "customers/customer_windows.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "resources/bad_checks.h"
#include "sale/sale.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kNothingDeleted = "Unable to find record.\n\nNothing deleted.";
constexpr const char* kNothingListed = "There is nothing listed.";
constexpr const char* kNumberRange = "Enter a number between 0 and 65535.";
constexpr const char* kNoSuchCustomer = "No customer has this name.\n\nStore the check without a customer?";
constexpr const char* kNotStored = "The bad check could not be stored.";
constexpr int kNameLength = 49;

// The seven columns: term, default width, alignment, and their edges on the printed page.
struct CColumn {
    int Term, Width, Format, From, To;
};
// The position in this table is the column number in the list and on paper, so the kCol constants
// below must follow the same order.
constexpr CColumn kColumns[kBadCheckColumns] = {
    {9, 90, LVCFMT_LEFT, 100, 240},   {66, 60, LVCFMT_LEFT, 260, 320}, {96, 60, LVCFMT_RIGHT, 340, 420},
    {50, 70, LVCFMT_LEFT, 440, 520},  {52, 60, LVCFMT_LEFT, 540, 600}, {8, 90, LVCFMT_LEFT, 620, 720},
    {12, 90, LVCFMT_LEFT, 740, 840},
};
constexpr int kColCustomer = 0, kColCheck = 1, kColAmount = 2, kColDate = 3, kColRecord = 4, kColCashier = 5,
              kColStaff = 6;
// The printed page is laid out in 992 units across the clip width: on a clip 4960 pixels wide a
// unit is 5 pixels, and an edge at 100 lies 500 pixels from the left.
constexpr double kPageUnits = 992.0;

std::string NumberText(int64_t value) { return value >= 0 && value <= 65535 ? std::to_string(value) : ""; }

}  // namespace

bool ReadCheckField(const std::string& text, uint16_t& value) {
    // Truncation comes before the range test, so "65535.9" passes as 65535 and "-0.5" as 0.
    const double number = std::trunc(double{ParseNumber(text)});
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The test must precede the cast, which is undefined for values that do not fit.
    if (!(number >= 0 && number <= 65535)) return false;
    value = static_cast<uint16_t>(number);
    return true;
}

CBadCheckProposal ProposeBadCheck(const CSale& sale) {
    CBadCheckProposal proposal;
    proposal.CustomerId = sale.Customer;
    proposal.CustomerName = CustomerNameById(sale.Customer);
    // The first cheque paid on the invoice; a cash payment before it has no check number.
    CPaymentRecord payment;
    for (int32_t at = 0; payment.FindNextForInvoice(sale.InvoiceNumber, at); ++at) {
        if (payment.PayType != kPayCheque) continue;
        uint16_t number = 0;
        const std::string text = FieldText(payment.Comment);
        if (ReadCheckField(text, number)) proposal.CheckNumber = std::to_string(number);
        // The search ends at the first cheque even if its comment holds no usable number; the
        // proposal then has an empty check number, not that of a later cheque.
        break;
    }
    proposal.Amount = FormatNumber(static_cast<float>(sale.Total));
    proposal.RecordNumber = NumberText(sale.InvoiceNumber);
    proposal.Cashier = TCDB.GetName(sale.Cashier);
    proposal.Staff = TCDB.GetName(sale.Staff);
    // Copied unchecked: the caller tests IsValid before it uses the date.
    proposal.Date = sale.SaleTime;
    return proposal;
}

void MakeBadCheckColumns(CListCtrl& list) {
    for (int column = 0; column < kBadCheckColumns; ++column)
        list.InsertColumn(column, TermTable.Term(kColumns[column].Term), kColumns[column].Format, kColumns[column].Width);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
}

// Prints the texts of the list as it stands, not the file, so a list narrowed to one customer
// prints only that customer's checks.
void PrintBadChecks(const CListCtrl& list) {
    const int rows = list.GetItemCount();
    if (rows <= 0) {
        AfxMessageBox(kNothingListed);
        return;
    }
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_RETURNDC);
    if (dialog.DoModal() != IDOK) return;
    CDC dc;
    // From here on dc holds the printer DC, and each way out must detach it and pass it to
    // DeletePrinterDC.
    if (!dc.Attach(dialog.TakePrinterDC())) return;
    DOCINFO info;
    info.lpszDocName = "Bad Checks";
    if (dc.StartDoc(&info) <= 0) {
        DeletePrinterDC(dc.Detach());
        return;
    }
    int points = 0;
    {
        // The lock is held only to copy the size, not while the pages print.
        std::lock_guard lock(HeadMutex);
        points = Head.ReportFontSize;
    }
    CFont font;
    // A negative height asks for the character height without internal leading. Points become
    // device pixels: 10 points at 600 dpi give 10 * 600 / 72, rounded to 83.
    font.CreateFont(-MulDiv(points, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                    OUT_DEVICE_PRECIS, 0, PROOF_QUALITY, VARIABLE_PITCH, FieldText(LocalSet.ScreenFont));
    CFont* oldFont = dc.SelectObject(&font);
    {
        CRect clip;
        dc.GetClipBox(&clip);
        const double unit = clip.Width() / kPageUnits;
        const auto x = [&](int units) { return clip.left + static_cast<int>(units * unit); };
        // The line height of the font just selected; all vertical spacing below is built on it.
        const int h = dc.GetTextExtent("Font Height").cy;
        const CRect area(x(100), clip.top + 2 * h, x(900), clip.bottom - 2 * h);
        const std::string date = FormatDateTime(CDateTime::Now(), 2);
        // A cell wraps inside its column; its height is what it needs.
        const auto cell = [&](const std::string& text, int column, int top) {
            const UINT align = kColumns[column].Format == LVCFMT_RIGHT ? DT_RIGHT : DT_LEFT;
            CRect box(x(kColumns[column].From), top, x(kColumns[column].To), top + h);
            // DT_CALCRECT alters the rectangle it is given, so the measuring works on a copy and
            // the box keeps its column edges, which right-aligned text needs.
            CRect measure = box;
            dc.DrawText(text, &measure, align | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
            // The box grows downwards only and is at least one line high, so a row of empty cells
            // still takes up a line.
            box.bottom = top + std::max(h, measure.Height());
            dc.DrawText(text, &box, align | DT_WORDBREAK | DT_NOPREFIX);
            return box.Height();
        };
        int row = 0;
        unsigned page = 1;
        while (row < rows) {
            dc.StartPage();
            CRect heading = area;
            const std::string head = "Bad Checks\n" + date + "\nPage " + std::to_string(page);
            CRect measured = heading;
            dc.DrawText(head, &measured, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
            dc.DrawText(head, &heading, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
            // The heading gets at least three lines, and a blank line follows: with h = 20 and a
            // heading of 60, the captions start 80 below the top of the area.
            const int captions = area.top + std::max(measured.Height(), 3 * h) + h;
            for (int column = 0; column < kBadCheckColumns; ++column)
                cell(TermTable.Term(kColumns[column].Term), column, captions);
            const int rule = captions + h + static_cast<int>(5 * unit);
            dc.MoveTo(x(100), rule);
            dc.LineTo(x(900), rule);
            int top = captions + h + static_cast<int>(10 * unit);
            // Lets each page take at least one row. Without it, a page too short for any row would
            // never advance the row counter and the outer loop would print pages without end.
            bool first = true;
            // Rows advance by their tallest cell, so that a wrapped cell never runs into the next.
            while (row < rows && (first || top < clip.bottom - h)) {
                int tallest = h;
                for (int column = 0; column < kBadCheckColumns; ++column)
                    tallest = std::max(tallest, cell(list.GetItemText(row, column), column, top));
                top += tallest;
                ++row;
                first = false;
            }
            dc.EndPage();
            ++page;
        }
    }
    dc.EndDoc();
    // The font must be out of the DC before it is destroyed at the end of the function.
    dc.SelectObject(oldFont);
    DeletePrinterDC(dc.Detach());
}

BEGIN_MESSAGE_MAP(CBadChecksFind, CDialog)
    ON_BN_CLICKED(IDC_BC_CUSTOMER, OnCustomer)
    ON_BN_CLICKED(IDC_BC_LIST_ALL, OnListAll)
    ON_BN_CLICKED(IDC_BC_NEW, OnNew)
END_MESSAGE_MAP()

CBadChecksFind::CBadChecksFind(CWnd* parent) : CDialog(IDD_BAD_CHECKS_FIND, parent) {}

BOOL CBadChecksFind::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_BC_LIST, this);
    MakeBadCheckColumns(List);
    ShowCustomer();
    return TRUE;
}

// Customer 0 empties the name and lists every check.
void CBadChecksFind::ShowCustomer() {
    SetDlgItemText(IDC_BC_CUSTOMER_NAME, CustomerId ? CustomerNameById(CustomerId) : "");
    FillBadCheckList(List, CustomerId);
}

void CBadChecksFind::OnCustomer() {
    // The finder works on a copy, so cancelling it leaves the shown customer as it was.
    uint16_t chosen = CustomerId;
    if (!PickCustomer(chosen)) return;
    CustomerId = chosen;
    ShowCustomer();
}

// CustomerId stays as it is, so the refill in OnNew goes back to that customer's checks.
void CBadChecksFind::OnListAll() { FillBadCheckList(List, 0); }

void CBadChecksFind::OnNew() {
    CBadChecksDlg add(this);
    add.DoModal();
    FillBadCheckList(List, CustomerId);
}

BEGIN_MESSAGE_MAP(CBadChecksDlg, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_BC_LIST, OnListClick)
    ON_BN_CLICKED(IDC_BC_CUSTOMER, OnCustomer)
    ON_BN_CLICKED(IDC_BC_SAVE, OnSave)
    ON_BN_CLICKED(IDC_BC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_BC_PRINT, OnPrint)
END_MESSAGE_MAP()

CBadChecksDlg::CBadChecksDlg(CWnd* parent) : CDialog(IDD_BAD_CHECKS_ADD, parent) {}

BOOL CBadChecksDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_BC_LIST, this);
    DatePicker.SubclassDlgItem(IDC_BC_DATE, this);
    for (int id : {IDC_BC_CASHIER, IDC_BC_STAFF, IDC_BC_CUSTOMER_NAME})
        static_cast<CEdit*>(GetDlgItem(id))->LimitText(kNameLength);
    MakeBadCheckColumns(List);
    FillBadCheckList(List, 0);
    // Today is the fallback; a valid date of the sale replaces it below.
    DatePicker.SetTime(CDateTime::Now());
    // Without a customer on the current sale nothing is proposed and the boxes stay empty.
    if (CurrentSale.Customer != 0) {
        const CBadCheckProposal proposal = ProposeBadCheck(CurrentSale);
        CustomerId = proposal.CustomerId;
        CustomerName = proposal.CustomerName;
        SetDlgItemText(IDC_BC_CUSTOMER_NAME, proposal.CustomerName);
        SetDlgItemText(IDC_BC_CHECK_NUMBER, proposal.CheckNumber);
        SetDlgItemText(IDC_BC_AMOUNT, proposal.Amount);
        SetDlgItemText(IDC_BC_RECORD_NUMBER, proposal.RecordNumber);
        SetDlgItemText(IDC_BC_CASHIER, proposal.Cashier);
        SetDlgItemText(IDC_BC_STAFF, proposal.Staff);
        if (proposal.Date.IsValid()) DatePicker.SetTime(proposal.Date);
    }
    return TRUE;
}

void CBadChecksDlg::OnListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    // A click beside the rows reports item -1, and the boxes keep their contents.
    if (row < 0) return;
    // The customer's number comes from the row's item data, since the name cannot tell two
    // customers of the same name apart.
    CustomerId = static_cast<uint16_t>(List.GetItemData(row));
    CustomerName = List.GetItemText(row, kColCustomer);
    SetDlgItemText(IDC_BC_CUSTOMER_NAME, CustomerName);
    SetDlgItemText(IDC_BC_CHECK_NUMBER, List.GetItemText(row, kColCheck));
    SetDlgItemText(IDC_BC_AMOUNT, List.GetItemText(row, kColAmount));
    SetDlgItemText(IDC_BC_RECORD_NUMBER, List.GetItemText(row, kColRecord));
    SetDlgItemText(IDC_BC_CASHIER, List.GetItemText(row, kColCashier));
    SetDlgItemText(IDC_BC_STAFF, List.GetItemText(row, kColStaff));
    CDateTime::Parts parts;
    // The date is read back from the list's text. If it does not parse, the picker keeps the date
    // it had.
    if (ParseLocaleDateTime(List.GetItemText(row, kColDate), parts))
        DatePicker.SetTime(CDateTime::FromParts(parts.Year, parts.Month, parts.Day));
}

void CBadChecksDlg::OnCustomer() {
    uint16_t chosen = CustomerId;
    // Nothing changes until the customer's record has been read, so a cancelled choice, a 0 or a
    // failed read leaves the earlier number and name paired.
    if (!PickCustomer(chosen) || chosen == 0) return;
    CCustomer customer;
    if (!customer.ReadById(chosen)) return;
    CustomerId = chosen;
    CustomerName = FieldText(customer.Name);
    SetDlgItemText(IDC_BC_CUSTOMER_NAME, CustomerName);
}

bool CBadChecksDlg::BuildRecord(CBadCheck& check) {
    // Starts from an empty record, so CustomerId is 0 on each path that finds no customer.
    check = CBadCheck();
    if (!ReadCheckField(GetDlgItemText(IDC_BC_CHECK_NUMBER), check.CheckNumber) ||
        !ReadCheckField(GetDlgItemText(IDC_BC_RECORD_NUMBER), check.RecordNumber)) {
        AfxMessageBox(kNumberRange);
        return false;
    }
    check.Amount = ParseNumber(GetDlgItemText(IDC_BC_AMOUNT));
    DatePicker.GetTime(check.Date);
    SetFieldText(check.Cashier, GetDlgItemText(IDC_BC_CASHIER).substr(0, kNameLength));
    SetFieldText(check.SalesStaff, GetDlgItemText(IDC_BC_STAFF).substr(0, kNameLength));
    const std::string name = GetDlgItemText(IDC_BC_CUSTOMER_NAME).substr(0, kNameLength);
    // An untouched name keeps the chosen number, even if another customer has the same name; an
    // edited one no longer matches CustomerName and goes to the lookup below.
    if (CustomerId != 0 && name == CustomerName) {
        check.CustomerId = CustomerId;  // chosen, never looked up again by its name
        return true;
    }
    // A check without a name is accepted without a question.
    if (name.empty()) return true;
    CCustomer customer;
    SetFieldText(customer.Name, name);
    if (customer.ReadByName()) {
        check.CustomerId = customer.Id;
        return true;
    }
    // Yes keeps the typed name out of the record and leaves its customer number 0.
    return AfxMessageBox(kNoSuchCustomer, MB_YESNO) == IDYES;
}

void CBadChecksDlg::EmptyBoxes() {
    for (int id : {IDC_BC_CUSTOMER_NAME, IDC_BC_CHECK_NUMBER, IDC_BC_AMOUNT, IDC_BC_RECORD_NUMBER, IDC_BC_CASHIER,
                   IDC_BC_STAFF})
        SetDlgItemText(id, "");
    // The pair is cleared with the boxes, so the next check does not inherit this customer. The
    // date picker is left alone and keeps its date for the next entry.
    CustomerId = 0;
    CustomerName.clear();
}

void CBadChecksDlg::OnSave() {
    CBadCheck check;
    if (!BuildRecord(check)) return;
    const bool stored = check.Add();
    // The list is filled again whether or not the check was stored, but on a failure the boxes
    // keep their contents so that the cashier can try again.
    FillBadCheckList(List, 0);
    if (!stored) {
        AfxMessageBox(kNotStored);
        return;
    }
    EmptyBoxes();
}

void CBadChecksDlg::OnDelete() {
    CBadCheck check;
    // Deleting goes through the same checks as saving, so a number out of range or a declined
    // question stops it before the file is touched.
    if (!BuildRecord(check)) return;
    if (!check.Delete()) AfxMessageBox(kNothingDeleted);
    FillBadCheckList(List, 0);
    EmptyBoxes();
}

void CBadChecksDlg::OnPrint() { PrintBadChecks(List); }

void RunBadChecksFind(uint16_t customer) {
    CBadChecksFind find;
    // Must be set before DoModal, because OnInitDialog already fills the list from it.
    find.CustomerId = customer;
    find.DoModal();
}
