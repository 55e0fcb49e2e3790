/*
 * Lets the cashier pick a card brand, driven by a table whose slot number ties together a button,
 * its label, its icon and its pay type. Opening the window hides the brands the store does not
 * offer; a click finds the pay type by the same slot number and closes with OK.
 */
#include "tender/pay_type_cc_select.h"

#include "resources/icons.h"
#include "store/head.h"
#include "terms/termtable.h"
#include "tender/card_rules.h"
#include "tender/pay_type_rules.h"

namespace {

constexpr int kPayMethodTerm = 69;

struct CCardSlot {
    uint8_t PayType;
    UINT Icon;
};
const CCardSlot kCardSlots[kCardSelectSlots] = {
    {kPayVisa, IDI_CARD_VISA},     {kPayMasterCard, IDI_CARD_MC}, {kPayDiscover, IDI_CARD_DISCOVER},
    {kPayAmex, IDI_CARD_AMEX},     {kPaySpareCard, IDI_CARD_SPARE}, {kPayDebit, IDI_CARD_DEBIT},
};

}  // namespace

BEGIN_MESSAGE_MAP(CPayTypeCCSelect, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CCS_CARD, IDC_CCS_CARD + kCardSelectSlots - 1, OnCardButton)
END_MESSAGE_MAP()

CPayTypeCCSelect::CPayTypeCCSelect(CWnd* parent) : CDialog(IDD_PAYTYPE_CCSELECT, parent) {}

BOOL CPayTypeCCSelect::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(TermTable.Term(kPayMethodTerm));
    Cancel.SubclassDlgItem(IDCANCEL, this);
    Cancel.SetIcon(IDI_CANCEL);
    Cancel.SetAlign(CButtonST::ST_ALIGN_HORIZ);
    for (int n = 0; n < kCardSelectSlots; ++n) {
        const uint8_t t = kCardSlots[n].PayType;
        bool offered;
        int term;
        {
            // Only the two table entries are read under the mutex; the window calls run after it
            // is released.
            std::lock_guard lock(HeadMutex);
            offered = Head.PayTypeTable[kPayOffered][t] != 0;
            term = Head.PayTypeTable[kPayNameTerm][t];
        }
        Cards[n].SubclassDlgItem(IDC_CCS_CARD + n, this);
        if (!offered) {
            Cards[n].ShowWindow(SW_HIDE);
            GetDlgItem(IDC_CCS_LABEL + n)->ShowWindow(SW_HIDE);
            continue;
        }
        Cards[n].SetIcon(kCardSlots[n].Icon);
        // The F number follows the slot, not the visible place: with the first slot hidden, the
        // second still shows F2.
        SetDlgItemText(IDC_CCS_LABEL + n, TermTable.Term(term) + " - F" + std::to_string(n + 1));
    }
    return TRUE;
}

void CPayTypeCCSelect::OnCardButton(UINT id) {
    // The message map passes on only the ids of the table's buttons, which keeps the index in
    // range.
    PayType = kCardSlots[id - IDC_CCS_CARD].PayType;
    EndDialog(IDOK);
}
