/*
 * Shows the terms in a list and the denominations in edit boxes, then carries edits back.
 * Selecting a row copies its word into the text box and its hidden index into ChosenTerm; the
 * change button writes the word to that term. OK gathers the denomination texts and passes them to
 * SaveDenominationsAndTerms, which saves the term table too.
 */
#include "terms/terminology_dlg.h"

#include <charconv>
#include <string>

#include "platform/localecountry.h"
#include "resources/terminology.h"
#include "terms/terminology.h"
#include "terms/termtable.h"

namespace {

constexpr int kDescriptionTerm = 22;
constexpr int kTextColumnWidth = 190;
constexpr int kIndexColumn = 3;

}  // namespace

// A selection moved with the keyboard sends no click, so item changes run the same handler.
BEGIN_MESSAGE_MAP(CCurrency, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_TERM_LIST, OnListClick)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TERM_LIST, OnListClick)
    ON_BN_CLICKED(IDC_TERM_CHANGE, OnChange)
END_MESSAGE_MAP()

CCurrency::CCurrency(CWnd* parent) : CDialog(IDD_TERMINOLOGY, parent) {}

void CCurrency::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TERM_LIST, TermList);
}

BOOL CCurrency::OnInitDialog() {
    CDialog::OnInitDialog();
    TermList.InsertColumn(0, TermTable.Term(kDescriptionTerm), LVCFMT_LEFT, kTextColumnWidth);
    // The hidden columns: the list keeps each term's index beside its word.
    TermList.InsertColumn(1, "", LVCFMT_LEFT, 0);
    TermList.InsertColumn(2, "Value", LVCFMT_LEFT, 0);
    TermList.InsertColumn(kIndexColumn, "ID#", LVCFMT_LEFT, 0);
    TermList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);

    const CDenominationTexts denominations = DenominationTexts();
    for (int i = 0; i < kDenominationCount; ++i) {
        // The control ids must run consecutively from each base, in denomination order.
        SetDlgItemText(IDC_DENOMINATION_NAME + i, denominations[i].Name);
        SetDlgItemText(IDC_DENOMINATION_VALUE + i, denominations[i].Value);
    }
    TermTable.FillList(TermList);
    ChosenTerm = -1;
    SetDlgItemText(IDC_COUNTRY, GetUserLocaleCountryName());
    return TRUE;
}

void CCurrency::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    POSITION position = TermList.GetFirstSelectedItemPosition();
    // Losing the selection also counts as an item change; the earlier choice and text then stay.
    if (!position) return;
    const int row = TermList.GetNextSelectedItem(position);
    SetDlgItemText(IDC_TERM_TEXT, TermList.GetItemText(row, 0));
    const std::string index = TermList.GetItemText(row, kIndexColumn);
    int term = 0;
    if (std::from_chars(index.data(), index.data() + index.size(), term).ec != std::errc()) return;
    ChosenTerm = term;
    GetDlgItem(IDC_TERM_CHANGE)->EnableWindow(TRUE);
}

void CCurrency::OnChange() {
    if (ChosenTerm < 0) return;
    TermTable.SetTerm(ChosenTerm, GetDlgItemText(IDC_TERM_TEXT));
    TermTable.FillList(TermList);
    SetDlgItemText(IDC_TERM_TEXT, "");
    // FillList has deleted the selected row and may have moved the word, so a new selection is
    // needed before the next change.
    ChosenTerm = -1;
    GetDlgItem(IDC_TERM_CHANGE)->EnableWindow(FALSE);
}

void CCurrency::OnOK() {
    CDenominationTexts typed;
    for (int i = 0; i < kDenominationCount; ++i)
        typed[i] = {GetDlgItemText(IDC_DENOMINATION_NAME + i), GetDlgItemText(IDC_DENOMINATION_VALUE + i)};
    SaveDenominationsAndTerms(typed);
    CDialog::OnOK();
}
