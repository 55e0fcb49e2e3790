/*
 * Captions fourteen radio buttons with the shop's terms, checks the one Value names on opening,
 * and on OK turns the checked button back into Value.
 */
#include "app/show_xtra_field.h"

#include "resources/settings.h"
#include "terms/termtable.h"

namespace {

// None, Supplier, Department, Category, the eight modifier lists, Cost, Long Desc.
constexpr int kFieldTerms[14] = {120, 87, 58, 45, 71, 72, 73, 74, 75, 76, 77, 78, 88, 23};

}  // namespace

CShowXtraField::CShowXtraField(CWnd* parent) : CDialog(IDD_SHOWXTRAFIELD, parent) {}

BOOL CShowXtraField::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < 14; ++i) SetDlgItemText(IDC_XTRA_FIRST + i, TermTable.Term(kFieldTerms[i]));
    Choice = Value;
    if (Choice >= 0 && Choice < 14) CheckRadioButton(IDC_XTRA_FIRST, IDC_XTRA_FIRST + 13, IDC_XTRA_FIRST + Choice);
    return TRUE;
}

void CShowXtraField::OnOK() {
    const int checked = GetCheckedRadioButton(IDC_XTRA_FIRST, IDC_XTRA_FIRST + 13);
    // The button ids run on from IDC_XTRA_FIRST, so the fourth button, Category, gives 3.
    Choice = checked ? checked - IDC_XTRA_FIRST : -1;
    Value = Choice;
    EndDialog(IDOK);
}
