/*
 * Runs the dialog that takes one payment: a button press picks the pay type, the matching path
 * asks for a gift card or an amount, and the CPayment it fills goes to PostPayment, which adds
 * register, staff, customer and invoice and posts it. Both paths write Amount back only after a
 * successful post, so a cancelled or refused attempt leaves the amount due as it was and the
 * dialog open for another try. The buttons, the array of types behind them and the click handler
 * share one index and must stay in step.
 */
#include "sale/pay_add.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "tender/payments.h"
#include "input/number_pad.h"
#include "platform/controls.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/sale_record.h"
#include "store/sounds.h"
#include "tender/giftcard_num.h"
#include "tender/giftcards.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermTotal = 37;
constexpr int kTermPaid = 38;
constexpr int kTermBalance = 53;
constexpr int kTermPayMethod = 69;
constexpr int kTermDue = 130;
constexpr int kUsableButtons = 11;
constexpr size_t kNoteLength = 29;
constexpr const char* kOverPayment = "Over payment not allowed.";

std::string SummaryLine(const std::string& name, double amount) {
    return StrFormatStrStr("%-10s %9s\r\n", name, FormatNumberD(amount));
}

bool AskAmount(const std::string& caption, float preset, bool currencies, float& amount) {
    CNumberPad pad;
    pad.Caption = caption;
    pad.ExactAmount = preset;
    pad.Amount = preset;
    pad.UseCurrencies = currencies ? 1 : 0;
    // On cancel amount keeps the caller's value, so the result must be tested before amount is
    // used.
    if (pad.DoModal() != IDOK) return false;
    amount = pad.Amount;
    return true;
}

}  // namespace

int OfferedPayAddTypes(uint8_t (&types)[kPayAddButtons]) {
    // Type 0 is itself a candidate in the loop below, so a zero entry does not mean an unused
    // button; only the returned count tells where the list ends.
    std::fill(std::begin(types), std::end(types), uint8_t{0});
    int n = 0;
    // Held over the whole loop, so that the list reflects one state of the store's pay type table.
    std::lock_guard lock(HeadMutex);
    for (uint8_t t = 0; t <= kPayTypeGiftCard && n < kUsableButtons; ++t) {
        if (t == kPayTerms || t == kPayDeposit || t == kPaySplit) continue;
        if (Head.PayTypeTable[kPayOffered][t]) types[n++] = t;
    }
    return n;
}

std::string PaymentSummaryText(const CSaleRecord& sale) {
    std::string text;
    double paid = 0;
    for (int slot = 0; slot < 6; ++slot) {
        // A negative payment number marks a slot without a payment.
        if (sale.SlotPayment[slot] < 0) continue;
        // Change is taken off what was handed over, so 50.00 tendered with 7.50 change counts as
        // 42.50. On a total of 60.00 the due line then shows 17.50.
        const double amount = double{sale.SlotTendered[slot]} - sale.SlotChange[slot];
        text += SummaryLine(PayTypeName(sale.SlotPayType[slot]).substr(0, 12), amount);
        paid += amount;
    }
    text += "_____________________\r\n";
    text += SummaryLine(TermTable.Term(kTermTotal), sale.Total);
    text += SummaryLine(TermTable.Term(kTermPaid), paid);
    text += SummaryLine(TermTable.Term(kTermDue), double{sale.Total} - paid);
    return text;
}

// One handler serves the whole range and works out the button from its id, so the ids from
// IDC_PA_PAYTYPE on must stay consecutive.
BEGIN_MESSAGE_MAP(CPayAdd, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PA_PAYTYPE, IDC_PA_PAYTYPE + kPayAddButtons - 1, OnPayTypeButton)
END_MESSAGE_MAP()

CPayAdd::CPayAdd(CWnd* parent) : CDialog(IDD_PAY_ADD, parent) {}

BOOL CPayAdd::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(TermTable.Term(kTermPayMethod));
    const int shown = OfferedPayAddTypes(ButtonPayTypes);
    for (int i = 0; i < kPayAddButtons; ++i) {
        CWnd* button = GetDlgItem(IDC_PA_PAYTYPE + i);
        if (i >= shown) {
            button->ShowWindow(SW_HIDE);
            continue;
        }
        button->SetWindowText(StrFormatStrInt("%s - F%i", PayTypeName(ButtonPayTypes[i]), i + 1));
        button->ShowWindow(SW_SHOW);
    }
    // A caption given by the caller replaces the standard title set above.
    if (!CaptionText.empty()) SetWindowText(CaptionText);
    std::string face = FieldText(LocalSet.SlotFont[0]);
    // The summary pads its columns with blanks, which line up only in a fixed-pitch face such as
    // this fallback.
    if (face.empty()) face = "Courier New";
    SummaryFont.CreateFont(14, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY, VARIABLE_PITCH, face.c_str());
    // The control goes on drawing with this font after the call, so the font is a member that
    // lives as long as the dialog.
    GetDlgItem(IDC_PA_SUMMARY)->SetFont(&SummaryFont);
    ShowPaymentSummary();
    return TRUE;
}

void CPayAdd::ShowPaymentSummary() {
    if (Sale) SetDlgItemText(IDC_PA_SUMMARY, PaymentSummaryText(*Sale));
}

// The pressed button names the pay type: a touch need not move the focus.
void CPayAdd::OnPayTypeButton(UINT id) {
    const int i = static_cast<int>(id) - IDC_PA_PAYTYPE;
    if (i < 0 || i >= kPayAddButtons) return;
    PayType = ButtonPayTypes[i];
    // PayType has to be set first, because PayByOtherType reads it for the cash rule and for the
    // record.
    const bool posted = PayType == kPayTypeGiftCard ? PayByGiftCard() : PayByOtherType();
    if (posted) EndDialog(IDOK);
}

bool CPayAdd::PayByGiftCard() {
    CGiftCard card{};
    card.Clear();
    CGiftCardNum ask(this);
    ask.Prompt = "Enter Payment Gift Card";
    ask.Amount = Amount;
    if (ask.DoModal() != IDOK) return false;
    // The shortened number is used from here on for the lookup, the available amount and the note,
    // so all three name the same card.
    const std::string number = ask.Number.substr(0, kGiftCardNumberLength);
    if (card.FindByNumber(number, true) != 0) return false;
    // Anything under a tenth of a cent counts as an empty card, since a float balance may not come
    // down to exactly 0.
    if (card.Balance < 0.001f) {
        PlayChord();
        return false;
    }
    float wanted = Amount;
    // Without an amount due the cashier types one, and it may not exceed the balance just read.
    // With an amount due this check is skipped and GiftCardAvailable alone decides what can be
    // taken.
    if (Amount == 0) {
        float entered = 0;
        if (!AskAmount("", 0, false, entered)) return false;
        if (entered > card.Balance) {
            AfxMessageBox(kGiftCardExceedsBalance);
            return false;
        }
        wanted = entered;
    }
    // The payment is made for this figure rather than for wanted, and Amount later reports the
    // same figure to the caller.
    const double taken = GiftCardAvailable(number, wanted);
    if (taken == 0) {
        PlayChord();
        return false;
    }
    // The post takes what the payment records off the card, under the card's own lock.
    CPayment payment;
    payment.PayType = kPayTypeGiftCard;
    payment.Amount = static_cast<float>(taken);
    SetFieldText(payment.Comment, number.substr(0, kNoteLength));
    if (!PostPayment(payment)) return false;
    Amount = static_cast<float>(taken);
    return true;
}

bool CPayAdd::PayByOtherType() {
    const std::string prompt = Amount != 0 ? StrFormatStrStr("%s %s", TermTable.Term(kTermBalance), FormatNumber(Amount)) : "";
    float entered = 0;
    if (!AskAmount(prompt, Amount, true, entered)) return false;
    float paid = entered;
    float change = 0;
    // Only an amount due above 0 limits the entry; with none given, or a negative one, the entry
    // is posted as typed. For 20.00 due and 50.00 entered, cash posts 20.00 with 30.00 change,
    // while another type is refused.
    if (Amount > 0 && entered > Amount) {
        if (PayType != kPayCash) {
            AfxMessageBox(kOverPayment);
            return false;
        }
        change = entered - Amount;
        paid = Amount;
    }
    CPayment payment;
    payment.PayType = PayType;
    payment.Amount = paid;
    SetFieldText(payment.Comment, GetDlgItemText(IDC_PA_COMMENT).substr(0, kNoteLength));
    // The payment carries its proportional part of the handling charge: 50.00 paid on a sale of
    // 200.00 with a charge of 8.00 gives 2.00. The test keeps a total of about 0 out of the
    // division.
    payment.Tip = (SaleTotal > 0.001f || SaleTotal < -0.001f) ? paid * HandlingCharge / SaleTotal : 0;
    if (!PostPayment(payment)) return false;
    Amount = paid;
    Change = change;
    return true;
}

// The record as the Part fills it; true when posted.
bool CPayAdd::PostPayment(CPayment& payment) {
    payment.Register = LocalSet.RegisterNumber;
    payment.Cashier = LocalSet.Cashier;
    payment.Staff = LocalSet.Salesperson;
    payment.InvoiceNumber = InvoiceNumber;
    // A negative invoice number means the payment belongs to no invoice yet, so it is stored as
    // not applied.
    payment.Applied = InvoiceNumber >= 0 ? 1 : 0;
    payment.CustomerId = CustomerNumber;
    payment.Date = CDateTime::Now();
    // Post returns non-zero on failure.
    if (payment.Post()) {
        // A card service and the gift cards tell their own failures.
        if (!UsesCardProcessor(payment.PayType) && payment.PayType != kPayTypeGiftCard)
            AfxMessageBox(kPaymentFileOpenFailed);
        return false;
    }
    // Copied only after a successful post, so a failed one leaves the previous number in place.
    PaymentNumber = payment.PaymentNumber;
    return true;
}
