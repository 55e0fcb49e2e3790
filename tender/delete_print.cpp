/*
 * Turns one payment record into label and value rows, lists them in a modal window and reports the
 * button that closed it. RunDeletePrint must set Payment before DoModal, because OnInitDialog
 * fills the list from it just once. The button handlers leave a code in Choice and close the
 * window, and RunDeletePrint turns that code into the enum the caller acts on.
 */
#include "tender/delete_print.h"

#include "platform/text.h"
#include "resources/icons.h"
#include "resources/payouts.h"
#include "store/customer_queries.h"
#include "store/employees.h"
#include "tender/giftcards.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr COLORREF kListPale = RGB(245, 255, 255);
constexpr int kButtonPicture = 32;
constexpr int kTermNumber = 129;
constexpr int kTermPayment = 13;
constexpr int kTermAmount = 96;
constexpr int kTermHandling = 36;
constexpr int kTermCashBack = 524;
constexpr int kTermDescription = 22;
constexpr int kTermDebitCard = 4;
constexpr int kTermPayMethod = 69;
constexpr int kTermCashier = 8;
constexpr int kTermStaff = 12;
constexpr int kTermCustomer = 9;
constexpr int kTermRecord = 52;
constexpr int kTermRegister = 126;
constexpr int kTermDate = 50;
constexpr int kTermTime = 57;

std::string T(int term) { return TermTable.Term(term); }

}  // namespace

// Rows whose field is zero or empty are left out, so the row count varies; amount, pay method,
// record, register, date and time are there for every payment. Callers must find a row by its
// label, not by a fixed index.
std::vector<std::pair<std::string, std::string>> PaymentDetailRows(const CPaymentRecord& payment) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::string note = FieldText(payment.Comment);
    // A gift card's payment keeps the card's whole number: only its end is shown.
    if (payment.PayType == kPayTypeGiftCard && !note.empty()) note = MaskedCardNumber(note);
    if (!note.empty()) rows.emplace_back(T(kTermNumber), note);
    // Two terms joined by a space make this one label.
    rows.emplace_back(T(kTermPayment) + " " + T(kTermAmount), FormatMoney(payment.Amount));
    if (payment.Tip != 0) rows.emplace_back(T(kTermHandling), FormatMoney(payment.Tip));
    if (payment.CashBack != 0) rows.emplace_back(T(kTermCashBack), FormatMoney(payment.CashBack));
    const std::string description = FieldText(payment.PaymentInfo);
    if (!description.empty()) rows.emplace_back(T(kTermDescription), description);
    // The label alone carries the message here, so the value stays empty.
    if (payment.Flags & kPaymentDebitCard) rows.emplace_back(T(kTermDebitCard), "");
    rows.emplace_back(T(kTermPayMethod), PayTypeName(payment.PayType));
    if (payment.CardTransaction != 0) rows.emplace_back("TROUTD", std::to_string(payment.CardTransaction));
    if (payment.Cashier != 0) rows.emplace_back(T(kTermCashier), TCDB.GetName(payment.Cashier));
    if (payment.Staff != 0) rows.emplace_back(T(kTermStaff), TCDB.GetName(payment.Staff));
    const std::string customer = CustomerNameById(payment.CustomerId);
    if (!customer.empty()) rows.emplace_back(T(kTermCustomer), customer);
    rows.emplace_back(T(kTermRecord), std::to_string(payment.InvoiceNumber));
    rows.emplace_back(T(kTermRegister), std::to_string(payment.Register));
    // Date and time come from the same stored stamp; the second argument picks the part shown.
    rows.emplace_back(T(kTermDate), FormatDateTime(payment.Date, 0));
    rows.emplace_back(T(kTermTime), FormatDateTime(payment.Date, 3));
    return rows;
}

BEGIN_MESSAGE_MAP(CDeletePrint, CDialog)
    ON_BN_CLICKED(IDC_DP_PRINT, OnPrint)
    ON_BN_CLICKED(IDC_DP_DELETE, OnDelete)
END_MESSAGE_MAP()

CDeletePrint::CDeletePrint(CWnd* parent) : CDialog(IDD_DELETE_PRINT, parent) {}

BOOL CDeletePrint::OnInitDialog() {
    CDialog::OnInitDialog();
    // The cast gives all three tuples one type, which a braced list in a range-for needs.
    for (auto [button, id, icon] : {std::tuple{&PrintButton, IDC_DP_PRINT, IDI_PRINT_LIST},
                                    std::tuple{&DeleteButton, IDC_DP_DELETE, IDI_DELETE},
                                    std::tuple{&CancelButton, static_cast<int>(IDCANCEL), IDI_CANCEL}}) {
        button->SubclassDlgItem(id, this);
        button->SetIcon(icon, kButtonPicture, kButtonPicture);
    }
    List.SubclassDlgItem(IDC_DP_LIST, this);
    List.InsertColumn(0, T(kTermDescription), LVCFMT_LEFT, 180);
    List.InsertColumn(1, "", LVCFMT_RIGHT, 120);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    List.SetBkColor(kListPale);
    List.SetTextBkColor(kListPale);
    // With no payment set the window still opens, with an empty list.
    if (Payment) {
        for (const auto& [label, value] : PaymentDetailRows(*Payment)) {
            // Inserting at the current item count appends, which keeps the order PaymentDetailRows
            // chose.
            const int row = List.InsertItem(List.GetItemCount(), label);
            List.SetItemText(row, 1, value);
        }
    }
    Choice = 0;
    SetWindowText(T(kTermPayment));
    return TRUE;
}

void CDeletePrint::OnPrint() {
    // Print and Delete both close with IDOK, so Choice must be set to tell them apart.
    Choice = 1;
    EndDialog(IDOK);
}

void CDeletePrint::OnDelete() {
    Choice = 2;
    EndDialog(IDOK);
}

void CDeletePrint::OnCancel() {
    Choice = 0;
    CDialog::OnCancel();
}

CDeletePrintChoice RunDeletePrint(const CPayment& payment) {
    CDeletePrint window;
    window.Payment = &payment;
    // Closing by any way other than IDOK counts as Cancel, whatever Choice holds.
    if (window.DoModal() != IDOK) return CDeletePrintChoice::Cancel;
    switch (window.Choice) {
    case 1: return CDeletePrintChoice::Print;
    case 2: return CDeletePrintChoice::Delete;
    // Choice 0 with IDOK, as when the dialog's default OK handling ends it, also does nothing to
    // the payment.
    default: return CDeletePrintChoice::Cancel;
    }
}
