/*
 * Shows the payment terms in a list and adds or deletes them. A click copies the row into the edit
 * boxes and remembers its id in ChosenId, which is what Delete works on; Save builds a new term
 * from the boxes without regard to the row clicked. Both refill the list afterwards unless they
 * stop early.
 */
#include "customers/terms_dlg.h"

#include <cmath>

#include "platform/msgbox.h"
#include "resources/payment_terms.h"
#include "store/payment_terms.h"
#include "terms/numbers.h"

namespace {

constexpr char kFixedTermsText[] = "The first two Terms can't been deleted or changed";
constexpr char kDeleteQuestion[] =
    "Delete this Term?\n\nIf you delete this Term, any outstanding Invoices\nthat are using it will not function properly.\n";
constexpr char kDayRangeText[] = "Enter an integer between 0 and 65535.";

// A day count as typed, truncated to whole days; false outside what the term's 16 bits hold.
bool ReadDays(const std::string& text, uint16_t& days) {
    // Truncation comes before the range check, so 65535.9 passes as 65535 and -0.5 passes as 0.
    const double value = std::trunc(ParseNumber(text));
    // Written as a negated test so that a NaN is refused too.
    if (!(value >= 0 && value <= 65535)) return false;
    days = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTermsDlg, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_PT_LIST, OnListClick)
    ON_BN_CLICKED(IDC_PT_SAVE, OnSave)
    ON_BN_CLICKED(IDC_PT_DELETE, OnDelete)
END_MESSAGE_MAP()

CTermsDlg::CTermsDlg(CWnd* parent) : CDialog(IDD_PAYMENT_TERMS, parent) {}

BOOL CTermsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_PT_LIST, this);
    List.InsertColumn(0, "ID", LVCFMT_LEFT, 0);
    List.InsertColumn(1, "Discount%", LVCFMT_LEFT, 90);
    List.InsertColumn(2, "Discount Days", LVCFMT_LEFT, 90);
    List.InsertColumn(3, "Net Days", LVCFMT_LEFT, 90);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    FillTermsList(List);
    return TRUE;
}

void CTermsDlg::OnListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    // Negative when the click fell outside the rows; the boxes and ChosenId then stay as they are.
    const int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    if (row < 0) return;
    ChosenId = static_cast<uint8_t>(std::stoi(List.GetItemText(row, 0)));
    SetDlgItemText(IDC_PT_DISCOUNT, List.GetItemText(row, 1));
    SetDlgItemText(IDC_PT_DISCOUNT_DAYS, List.GetItemText(row, 2));
    SetDlgItemText(IDC_PT_NET_DAYS, List.GetItemText(row, 3));
}

void CTermsDlg::OnSave() {
    CPaymentTerm term{};
    term.DiscountPercent = ParseNumber(GetDlgItemText(IDC_PT_DISCOUNT));
    if (!ReadDays(GetDlgItemText(IDC_PT_DISCOUNT_DAYS), term.DiscountDays) ||
        !ReadDays(GetDlgItemText(IDC_PT_NET_DAYS), term.NetDays)) {
        AfxMessageBox(kDayRangeText);
        return;
    }
    if (term.Add() == CPaymentTerm::AddResult::Full) AfxMessageBox(kPaymentTermsFullText);
    FillTermsList(List);
}

void CTermsDlg::OnDelete() {
    // ChosenId starts at 0, so Delete before a row is clicked ends here too, as it does for id 1.
    if (ChosenId <= 1) {
        AfxMessageBox(kFixedTermsText);
        return;
    }
    if (AfxMessageBox(kDeleteQuestion, MB_YESNO) != IDYES) return;
    CPaymentTerm term{};
    term.Id = ChosenId;
    if (term.Delete() == CPaymentTerm::DeleteResult::NotOpened) AfxMessageBox(kTermsNotFoundText);
    FillTermsList(List);
}
