/*
 * Loads the card named by Id into Seen and the boxes, then on OK reads the stored card afresh,
 * lays the edited values over it and passes both to UpdateIfUnchanged. The caller must set Id
 * before the window opens. Seen stays as loaded, since it is what the stored card is compared
 * with.
 */
#include "tender/giftcard_edit.h"

#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/giftcards.h"
#include "store/customer_queries.h"
#include "store/employees.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermBalance = 53;
constexpr int kTermPrice = 26;
constexpr int kTermRecord = 52;
constexpr int kTermCustomer = 9;
constexpr int kTermCashier = 8;

}  // namespace

CGiftCardEdit::CGiftCardEdit(CWnd* parent) : CDialog(IDD_GIFTCARD_EDIT, parent) {}

BOOL CGiftCardEdit::OnInitDialog() {
    CDialog::OnInitDialog();
    DatePicker.SubclassDlgItem(IDC_GCE_DATE, this);
    SetDlgItemText(IDC_GCE_BALANCE_LABEL, TermTable.Term(kTermBalance));
    SetDlgItemText(IDC_GCE_PRICE_LABEL, TermTable.Term(kTermPrice));
    SetDlgItemText(IDC_GCE_RECORD_LABEL, TermTable.Term(kTermRecord));
    SetDlgItemText(IDC_GCE_NUMBER_LABEL, "Card ID");
    SetDlgItemText(IDC_GCE_CUSTOMER_LABEL, TermTable.Term(kTermCustomer));
    SetDlgItemText(IDC_GCE_CASHIER_LABEL, TermTable.Term(kTermCashier));
    Found = Seen.FindById(Id, true) == 0;
    // The boxes stay unfilled and Found stays false, which makes OK write nothing.
    if (!Found) return TRUE;
    Date = Seen.SoldDate;
    DatePicker.SetTime(Date);
    SetDlgItemText(IDC_GCE_PRICE, FormatNumber(Seen.Price));
    SetDlgItemText(IDC_GCE_BALANCE, FormatNumber(Seen.Balance));
    SetDlgItemText(IDC_GCE_RECORD, std::to_string(Seen.Invoice));
    SetDlgItemText(IDC_GCE_NUMBER, MaskedCardNumber(FieldText(Seen.Number)));
    // Customer 0 means none, so no name is looked up.
    SetDlgItemText(IDC_GCE_CUSTOMER, Seen.Customer ? CustomerNameById(Seen.Customer) : "");
    SetDlgItemText(IDC_GCE_CASHIER, TCDB.GetName(Seen.Cashier));
    return TRUE;
}

void CGiftCardEdit::OnOK() {
    CGiftCard card{};
    // Starting from the stored card keeps the fields this window does not edit, such as the
    // customer and cashier.
    if (card.FindById(Id, true) == 0 && Found) {
        DatePicker.GetTime(Date);
        card.SoldDate = Date;
        card.Price = ParseNumber(GetDlgItemText(IDC_GCE_PRICE));
        card.Balance = ParseNumber(GetDlgItemText(IDC_GCE_BALANCE));
        // The box shows the number masked: only a number typed over it replaces it.
        const std::string typed = GetDlgItemText(IDC_GCE_NUMBER);
        // An emptied box or the untouched mask keeps the stored number; anything else is cut to
        // the field's length.
        if (!typed.empty() && typed != MaskedCardNumber(FieldText(Seen.Number)))
            SetFieldText(card.Number, typed.substr(0, kGiftCardNumberLength));
        switch (card.UpdateIfUnchanged(Seen)) {
        case 2: AfxMessageBox(kGiftCardChangedElsewhere, MB_ICONEXCLAMATION); break;
        case 3: AfxMessageBox(kGiftCardNumberTaken, MB_ICONEXCLAMATION); break;
        default: break;
        }
    }
    CDialog::OnOK();
}
