/*
 * Lists the stored quotes of a date range and lets the user load or delete one. ListQuoteRows
 * reads the quotes file from front to back and returns finished text rows, which FillList puts
 * into the list control. A click goes through TakeSelectedRow, which turns the row's first column
 * back into the quote number that OnEdit and OnDelete work with. Start and End hold the range, and
 * whatever changes the range or the file is followed by FillList.
 */
#include "sale/quotes_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/datepicker.h"
#include "platform/file.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "resources/quotes_window.h"
#include "sale/sale.h"
#include "store/customer_queries.h"
#include "store/localset.h"
#include "store/quotes.h"
#include "store/scans.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

struct CQuoteColumn {
    int Term;
    int Width;
    int Format;
};
// In the order in which ListQuoteRows fills a row. The quote number has to stay in the first
// column, because TakeSelectedRow reads it from there.
const CQuoteColumn kColumns[kQuoteListColumns] = {
    {52, 55, LVCFMT_LEFT}, {37, 80, LVCFMT_RIGHT}, {50, 120, LVCFMT_LEFT}, {29, 200, LVCFMT_LEFT}, {60, 200, LVCFMT_LEFT}};

}  // namespace

std::vector<CQuoteRow> ListQuoteRows(const CDateTime& start, const CDateTime& end) {
    std::vector<std::pair<int32_t, CQuoteRow>> found;
    CFile quotes;
    CQuoteHeader header{};
    if (OpenQuotes(quotes, header, OpenFlags::ReadShared) != 0) return {};
    // One heap buffer serves for every record; each read overwrites the one before, so the row
    // takes its texts out first.
    auto quote = std::make_unique<CSale>();
    for (int32_t n = 0; n < header.Count; ++n) {
        // A short read ends the listing, and the rows found up to then are still returned.
        if (quotes.Read(quote.get(), sizeof(CSale)) != sizeof(CSale)) break;
        const CDateTime& time = quote->SaleTime;
        if (!time.IsValid() || time.Value < start.Value || time.Value > end.Value) continue;
        CQuoteRow row;
        char number[16];
        std::snprintf(number, sizeof number, "%05i", quote->InvoiceNumber);
        row[0] = number;
        row[1] = FormatNumber(quote->Total);
        row[2] = FormatDateTime(time, 0);
        row[3] = FieldText(quote->Notes);
        row[4] = quote->Customer ? CustomerInfoLine(quote->Customer) : std::string();
        found.emplace_back(quote->InvoiceNumber, std::move(row));
    }
    // Sorted by the number itself, not by its text: padded to five digits, "100000" would come
    // before "99999" as text.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CQuoteRow> rows;
    for (auto& [number, row] : found) rows.push_back(std::move(row));
    return rows;
}

BEGIN_MESSAGE_MAP(CFindQuote, CDialog)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_FQ_START, OnDateChange)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_FQ_END, OnDateChange)
    ON_NOTIFY(NM_CLICK, IDC_FQ_LIST, OnListClick)
    ON_NOTIFY(NM_RCLICK, IDC_FQ_LIST, OnListRightClick)
END_MESSAGE_MAP()

CFindQuote::CFindQuote(CWnd* parent) : CDialog(IDD_FIND_QUOTE, parent) {}

BOOL CFindQuote::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_FQ_LIST, this);
    for (int c = 0; c < kQuoteListColumns; ++c)
        List.InsertColumn(c, TermTable.Term(kColumns[c].Term), kColumns[c].Format, kColumns[c].Width);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    Start = FirstQuoteDate();
    End = LastQuoteDate();
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_FQ_START))->SetTime(Start);
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_FQ_END))->SetTime(End);
    FillList();
    return TRUE;
}

void CFindQuote::FillList() {
    List.DeleteAllItems();
    for (const CQuoteRow& row : ListQuoteRows(Start, End)) {
        const int at = List.InsertItem(List.GetItemCount(), row[0]);
        // A row the control refuses is skipped, as its other cells would have no row to go to.
        if (at < 0) continue;
        for (int c = 1; c < kQuoteListColumns; ++c)
            if (!row[c].empty()) List.SetItemText(at, c, row[c]);
    }
}

// The pickers give a day; the range runs from its start to the end of the end day.
void CFindQuote::OnDateChange(NMHDR*, LRESULT*) {
    CDateTime start, end;
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_FQ_START))->GetTime(start);
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_FQ_END))->GetTime(end);
    Start = start.DateOnly();
    // 86399 / 86400 of a day is 23:59:59, so a quote saved at 18:00 on the end day is still in
    // range.
    End = CDateTime{end.DateOnly().Value + 86399.0 / 86400.0, CDateTime::valid};
    FillList();
}

// Leaves SelectedQuote alone and returns false when no row is selected, as after a click on the
// empty part of the list.
bool CFindQuote::TakeSelectedRow() {
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return false;
    // Base 10 is given because the numbers are padded: "00042" must read as 42, while base 0 would
    // take the leading zeros for octal.
    SelectedQuote = static_cast<int32_t>(std::strtol(List.GetItemText(row, 0).c_str(), nullptr, 10));
    return true;
}

void CFindQuote::OnListClick(NMHDR*, LRESULT*) {
    if (TakeSelectedRow()) OnEdit();
}

void CFindQuote::OnListRightClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (!TakeSelectedRow()) return;
    CMenu popup;
    if (!popup.CreatePopupMenu()) return;
    popup.AppendMenu(MF_STRING, ID_FQ_EDIT, "Edit");
    popup.AppendMenu(MF_STRING, ID_FQ_DELETE, "Delete");
    CPoint at = reinterpret_cast<const NMITEMACTIVATE*>(header)->ptAction;
    // The click comes in the list's client coordinates, but the menu is placed in screen
    // coordinates.
    List.ClientToScreen(&at);
    // With TPM_RETURNCMD the call returns the chosen command directly; a menu closed without a
    // choice gives 0 and ends in the default case.
    switch (popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this)) {
    case ID_FQ_EDIT: OnEdit(); break;
    case ID_FQ_DELETE: OnDelete(); break;
    default: break;
    }
}

// A quote deleted by another register meanwhile keeps the window open with the list read again.
void CFindQuote::OnEdit() {
    // ReadQuote fills CurrentSale, and IDOK tells the caller that a quote was loaded.
    if (CurrentSale.ReadQuote(SelectedQuote)) {
        EndDialog(IDOK);
        return;
    }
    FillList();
}

void CFindQuote::OnDelete() {
    // A sale of its own does the deleting, so that CurrentSale isn't the object worked on.
    CSale scratch;
    scratch.DeleteQuote(SelectedQuote);
    FillList();
}
