// Taking the money for a sale: the choice of the pay type, one payment per amount tendered,
// credit on account applied to a sale, store credit for refunds, and the return of a sale's
// payments. Every payment is written the moment it is taken, the sale is saved with its links
// right after, and every change of a customer's balance is stored at once.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "input/number_pad.h"
#include "input/prompts.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "print/card_receipt.h"
#include "rental/rental_add.h"
#include "sale/lines.h"
#include "sale/pay_add.h"
#include "sale/pay_types.h"
#include "sale/prices.h"
#include "sale/redeem.h"
#include "sale/sale.h"
#include "sale/sale_changes.h"
#include "sale/stock_updates.h"
#include "store/access_check.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "store/sounds.h"
#include "tender/card_rules.h"
#include "tender/giftcard_num.h"
#include "tender/giftcards.h"
#include "tender/pay_choices.h"
#include "tender/payments.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kRightStoreCredit = 66;
constexpr int kRightVoidClosedSale = 82;
constexpr int kTermCash = 1;
constexpr int kTermTerms = 2;
constexpr int kTermCustomer = 9;
constexpr int kTermBalance = 53;
constexpr int kTermAmount = 96;
constexpr int kTermCredit = 119;
constexpr int kPaymentSlots = 6;
constexpr uint8_t kMaxPaymentCount = 255;
constexpr size_t kReferenceLength = 29;

constexpr const char* kCustomerRequired = "This payment method requires that Customer information be entered.\n";
constexpr const char* kCashBackWithOption = "Cash back is not allowed with this option.";

bool IsZero(double amount) { return amount > -0.001 && amount < 0.001; }

std::string Term(int n) { return TermTable.Term(n); }

void ReadCustomer(const CSale& sale, CCustomer& customer) {
    customer = CCustomer();
    if (sale.Customer == 0) return;
    customer.Id = sale.Customer;
    if (!customer.Reload()) customer = CCustomer();
}

// The count takes in every payment, the slots only the first six; the count's byte never wraps.
void FillSlot(CSale& sale, int32_t payment, uint8_t payType, float tendered, float change) {
    if (sale.PaymentCount < kPaymentSlots) {
        const int slot = sale.PaymentCount;
        sale.SlotPayment[slot] = payment;
        sale.SlotPayType[slot] = payType;
        sale.SlotTendered[slot] = tendered;
        sale.SlotChange[slot] = change;
    }
    if (sale.PaymentCount < kMaxPaymentCount) ++sale.PaymentCount;
}

// Takes a payment already recorded off the sale again: the record is marked deleted, the
// customer's balance and the sale's links are put back as they were before it.
class CPaymentUndo {
public:
    explicit CPaymentUndo(const CSale& sale) { std::memcpy(Header, &sale, sizeof Header); }
    void Undo(CSale& sale, CCustomer& customer, const CPayment& payment) const {
        CPayment gone;
        if (payment.PaymentNumber >= 0 && gone.Delete(payment.PaymentNumber)) StoreDebtChange(customer, gone.Amount);
        std::memcpy(static_cast<void*>(&sale), Header, sizeof Header);
        (void)sale.Save();  // the sale in memory goes on; the next save stores it
    }

private:
    uint8_t Header[kSaleHeaderSize];
};

// The refund becomes credit on the customer's account: a negative payment of the sale of type
// 14, then the same amount as a positive payment on the account. Both records or neither.
// True when nothing was recorded.
bool IssueStoreCredit(CSale& sale, CCustomer& customer) {
    if (sale.Customer == 0) {
        AfxMessageBox(kCustomerRequired);
        return true;
    }
    const CPaymentUndo undo(sale);
    CPayment refund;
    if (sale.AddPayment(refund, customer, sale.Balance, 0, kPayStoreCredit)) return true;
    CPayment credit = refund;
    credit.Amount = -refund.Amount;
    credit.Tip = 0;
    credit.Tax1 = credit.Tax2 = credit.Tax3 = 0;
    credit.UntaxedSubtotal = credit.Taxable1 = credit.Taxable2 = credit.Taxable3 = 0;
    credit.Applied = 0;
    credit.InvoiceNumber = -1;
    credit.PayType = kPayStoreCredit;
    if (credit.Add()) {
        undo.Undo(sale, customer, refund);
        AfxMessageBox(kPaymentFileOpenFailed);
        return true;
    }
    StoreDebtChange(customer, -credit.Amount);
    sale.Balance = 0;
    (void)sale.Save();  // the sale in memory goes on; the next save stores it
    return false;
}

// A payment through "Payment Method", which records it itself. False after Cancel.
bool PartPayment(CSale& sale, CCustomer& customer, uint8_t payType, float* paid = nullptr) {
    CPayAdd part;
    part.Amount = sale.Balance;
    part.HandlingCharge = sale.Handling;
    part.SaleTotal = sale.Total;
    part.InvoiceNumber = sale.InvoiceNumber;
    part.CustomerNumber = sale.Customer;
    part.Sale = &sale;
    part.CaptionText = StrFormatStrStr("%s %s", Term(kTermBalance), FormatNumber(sale.Balance));
    if (part.DoModal() != IDOK) return false;
    sale.Balance -= part.Amount;
    if (payType != kPaySplit && sale.Balance < 0.001f) sale.Balance = 0;
    FillSlot(sale, part.PaymentNumber, part.PayType, part.Amount, payType == kPaySplit ? part.Change : 0);
    StoreDebtChange(customer, -part.Amount);
    (void)sale.Save();  // the sale in memory goes on; the next save stores it
    if (paid) *paid = part.Amount;
    return true;
}

bool AskAmount(const std::string& caption, float exact, bool currencies, bool hideSign, float& amount) {
    CNumberPad pad;
    pad.Caption = caption;
    pad.ExactAmount = exact;
    pad.UseCurrencies = currencies ? 1 : 0;
    pad.HideSignButton = hideSign ? 1 : 0;
    if (pad.DoModal() != IDOK) return false;
    amount = pad.Amount;
    return true;
}

// Empties the swiped card on every way out of a tender.
struct CSwipeClearer {
    ~CSwipeClearer() { ClearSwipedCardText(); }
};

bool RefusedCashBack(float cashBack, const char* message) {
    if (cashBack >= 0) return false;
    AfxMessageBox(message);
    return true;
}

// A payment of the invoice that still holds money.
bool HasLivePayment(int32_t invoice) {
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared) != 0) return false;
    CPayment payment;
    for (int32_t n = 0; n < file.Count() && file.Read(n, payment); ++n)
        if (payment.InvoiceNumber == invoice && payment.PaymentNumber >= 0 && std::fabs(payment.Amount) > 0.009f) return true;
    return false;
}

}  // namespace

void StoreDebtChange(CCustomer& customer, float amount) {
    CCustomer stored;
    if (customer.Id != 0 &&
        ChangeCustomer(customer.Id, [amount](CCustomer& record) { record.Balance = record.Balance + amount; }, &stored)) {
        customer = stored;
        return;
    }
    customer.Balance += amount;
}

bool CSale::AddPayment(CPayment& payment, CCustomer& customer, float tendered, float eligible, uint8_t payType) {
    if (payType >= kFirstInvalidPayType) return true;
    if (PaymentCount >= kMaxPaymentCount) {
        AfxMessageBox("This sale holds as many payments as it can take.");
        return true;
    }
    if (payType != kPayStoreCredit && Balance < -0.001f) tendered = 0;
    payment.Flags = payType == kPayDebit ? (payment.Flags | kPaymentDebitCard) : (payment.Flags & ~kPaymentDebitCard);
    if (payType != kPayFoodStamps) eligible = Balance;
    double change = double(tendered) - eligible;
    if (change < 0.001 || payType == kPayStoreCredit) change = 0;
    const double applied = tendered - change;
    const double before = Balance;
    if (applied != 0) {
        payment.Applied = 1;
        payment.Amount = static_cast<float>(applied);
        payment.Tip = before != 0 ? static_cast<float>(Handling * applied / before) : 0;
        payment.CustomerId = Customer;
        payment.Date = CDateTime::Now();
        payment.PayType = payType;
        payment.Cashier = Cashier;
        payment.Staff = Staff;
        payment.InvoiceNumber = InvoiceNumber;
        payment.Register = LocalSet.RegisterNumber;
        if (payment.Post()) {
            // A card service and the gift cards tell their own failures.
            if (!UsesCardProcessor(payType) && payType != kPayTypeGiftCard) AfxMessageBox(kPaymentFileOpenFailed);
            return true;
        }
        StoreDebtChange(customer, -payment.Amount);
    }
    double balance = before - tendered + change;
    Balance = IsZero(balance) ? 0 : static_cast<float>(balance);
    float slotChange = static_cast<float>(change);
    if (payType == kPayCash && tendered < -0.001f) slotChange = -tendered;
    FillSlot(*this, payment.PaymentNumber, payType, tendered, slotChange);
    // The links live in the sale: stored now, a stop later cannot lose them.
    (void)Save();  // when it fails the sale in memory still holds them for the next save
    return false;
}

bool CSale::Tender(CCustomer& customer, uint8_t type) {
    const CSwipeClearer clearSwipe;
    UpdateBalance();
    if (IsZero(Balance)) return true;
    float cashBack = 0;
    float quickPay = 0;

    if (Balance < -0.001f && Head.OfferStoreCredit) {
        const std::string question =
            StrFormatStrStr("Issue store %s of %s\n", Term(kTermCredit), FormatNumber(-Balance)) +
            StrFormatStrStr("To %s: %s\n\n", Term(kTermCustomer), FieldText(customer.Name));
        if (AfxMessageBox(question, MB_YESNO) == IDYES) {
            const CKeepSecurity keep;
            if (!AccessRefused(kRightStoreCredit)) {
                if (Customer == 0) SetCustomer("");
                if (CRedeemDlg::Offer(*this)) CalcTotals();
                ReadCustomer(*this, customer);
                type = kPayStoreCredit;
            }
        }
    }
    if (type == kPayNone && (customer.Flags & kCustomerQuickTerms)) type = kPayTerms;

    // The stored balance already counts what this sale has been paid: that is no credit.
    const float credit = -(customer.Balance + (Total - Balance));
    if (Balance > 0.001f && credit > 0.001f) {
        const std::string question =
            StrFormatStrStr("%s: %s\n", Term(kTermCustomer), FieldText(customer.Name)) +
            StrFormatStrStr(" Has a %s of %s\n\nWould you like to apply that towards this sale?", Term(kTermCredit),
                            FormatNumber(credit));
        if (AfxMessageBox(question, MB_YESNO) == IDYES) {
            WritePayment(customer);
            if (Balance < 0.001f) {
                type = kPayStoreCredit;
                Balance = 0;
            }
        }
    }

    for (;;) {
        // Choose the pay type.
        if (type == kPayCheque || type == kPayCash || type == kPayTerms || type == kPayStoreCredit) {
        } else if (type == kPayCreditCard && !Head.CardProcessingOn) {
            uint8_t brand = 0;
            if (!SelectCardBrand(brand)) return false;
            type = brand;
        } else if (type == kPayCreditCard) {
        } else if (Head.AlwaysCashPayment) {
            type = kPayCash;
        } else if (Head.AlwaysTermsPayment) {
            type = kPayTerms;
        } else if (!SwipedCardText.empty() && Head.CardProcessingOn) {
            type = ResolveCardPayType(SwipedCardText);
            if (type == kPayNone) return false;
        } else if (Head.MustSelectPaymentType && !IsZero(Balance)) {
            uint8_t chosen = kPayNone;
            float amount = 0;
            if (!SelectPayType(cashBack, chosen, amount)) return false;
            if (chosen == kPayQuick)
                quickPay = amount;
            else if (!SwipedCardText.empty())
                chosen = ResolveCardPayType(SwipedCardText);
            if (chosen == kPayNone) return false;
            type = chosen;
        }

        if (PaymentCount == 0) PayType = type == kPayQuick ? kPayCash : type;
        CalcTotals();
        UpdateBalance();

        if (type < kPayTypeColumns && Head.PayTypeTable[kPayNeedsCustomer][type] && Customer == 0) {
            SetCustomer("");
            if (CRedeemDlg::Offer(*this)) CalcTotals();
            ReadCustomer(*this, customer);
            if (Customer == 0) {
                AfxMessageBox(kCustomerRequired);
                return false;
            }
        }
        if (Head.BadCheckSearch && type == kPayCheque && CheckBadChecks(customer)) return false;

        // The receipt of a payment that left a balance, then the choice again.
        auto receiptAndAgain = [&type](const CPayment& payment) {
            if (LocalSet.Copies[0] > 0) PrintCardReceipt(payment, false);
            type = kPayNone;
        };

        switch (type) {
        case kPayCash: {
            if (RefusedCashBack(cashBack, "Cash back is not allowed with a cash payment.")) return false;
            float tendered = Balance;
            if (Balance > 0 && Head.MustEnterCashPaid &&
                !AskAmount(StrFormatStr("Enter cash tendered. Balance: %s", FormatNumber(Balance)), Balance, true,
                           false, tendered))
                return false;
            CPayment payment;
            if (AddPayment(payment, customer, tendered, 0, kPayCash)) return false;
            if (Balance <= 0) return true;
            receiptAndAgain(payment);
            continue;
        }
        case kPayQuick: {
            if (RefusedCashBack(cashBack, kCashBackWithOption)) return false;
            CPayment payment;
            if (AddPayment(payment, customer, quickPay, 0, kPayCash)) return false;
            if (Balance <= 0) return true;
            receiptAndAgain(payment);
            continue;
        }
        case kPayCashBack: {
            const std::string caption =
                StrFormatStrStr("Enter %s back %s. ", Term(kTermCash), Term(kTermAmount)) +
                StrFormatStrStr("%s: %s", Term(kTermBalance), FormatNumber(Balance));
            float amount = 0;
            if (!AskAmount(caption, 0, false, true, amount)) return false;
            cashBack = -std::fabs(amount);
            continue;
        }
        case kPayTerms:
        case kPaySpareAccount1:
        case kPaySpareAccount2: {
            if (RefusedCashBack(cashBack, kCashBackWithOption)) return false;
            if (Balance <= -0.01f && IssueStoreCredit(*this, customer)) return false;
            if (customer.PaymentTerms == 0) {
                AfxMessageBox(StrFormatStr("This customer is set to COD.\r\nCOD customers can not pay by %s.", Term(kTermTerms)));
                return false;
            }
            if (PayType == kPayTerms && Balance > 0.001f && PaymentCount == 0 &&
                AfxMessageBox("Would this customer like to make a payment?", MB_YESNO) == IDYES)
                PartPayment(*this, customer, type);
            return true;
        }
        case kPayDeposit:
            if (RefusedCashBack(cashBack, kCashBackWithOption)) return false;
            if (PartPayment(*this, customer, type)) return true;
            type = kPayNone;
            continue;
        case kPaySplit: {
            float paid = 0;
            while (PartPayment(*this, customer, type, &paid) && !IsZero(paid)) {
                if (IsZero(Balance)) {
                    Balance = 0;
                    (void)Save();  // the sale in memory goes on; the next save stores it
                    return true;
                }
            }
            type = kPayNone;
            continue;
        }
        case kPayCheque: {
            CPayment cheque;
            // The number is asked before any cash back is handed out, so that a Cancel records
            // nothing.
            if (Head.AskCheckNumber) {
                CAskDesc2 ask;
                ask.Caption = "Enter Check#";
                ask.Prompt = "Enter Check#";
                if (ask.DoModal() != IDOK) return false;
                SetFieldText(cheque.Comment, ask.Text.substr(0, kReferenceLength));
            }
            const CPaymentUndo undo(*this);
            CPayment cash;
            if (cashBack < 0 && AddPayment(cash, customer, cashBack, 0, kPayCash)) return false;
            cheque.CashBack = std::fabs(cashBack);
            if (AddPayment(cheque, customer, Balance, 0, kPayCheque)) {
                if (cashBack < 0) undo.Undo(*this, customer, cash);
                return false;
            }
            return true;
        }
        case kPayFoodStamps: {
            const float eligible = FoodStampTotal(*this);
            float tendered = eligible;
            if (Balance > 0 && Head.MustEnterCashPaid &&
                !AskAmount(StrFormatStr("Enter amount tendered. Eligible: %s", FormatMoney(eligible)), eligible, false,
                           false, tendered))
                return false;
            CPayment payment;
            if (AddPayment(payment, customer, tendered, eligible, kPayFoodStamps)) return false;
            if (Balance <= 0) return true;
            LocalSet.OpenDrawer();
            AfxMessageBox(StrFormatStr("Change of Food Stamps %s", FormatMoney(tendered - eligible)));
            receiptAndAgain(payment);
            continue;
        }
        case kPayTypeGiftCard: {
            if (RefusedCashBack(cashBack, "Cash back is not allowed with Gift Cards.")) return false;
            std::string number;
            if (!AskGiftCardNumber("Enter Payment Gift Card", Balance, number)) {
                type = kPayNone;
                continue;
            }
            number = number.substr(0, kReferenceLength);
            if (CGiftCard{}.FindByNumber(number, true) != 0) {
                PlayChord();
                type = kPayNone;
                continue;
            }
            const double taken = GiftCardAvailable(number, Balance);
            if (taken == 0) {
                PlayChord();  // nothing was left on the card
                type = kPayNone;
                continue;
            }
            // The payment's post takes it off the card, under the card's own lock.
            CPayment payment;
            SetFieldText(payment.Comment, number);
            if (AddPayment(payment, customer, static_cast<float>(taken), 0, kPayTypeGiftCard)) return false;
            if (Balance > 0) {
                type = kPayNone;
                continue;
            }
            return true;
        }
        case kPayStoreCredit:
            if (RefusedCashBack(cashBack, kCashBackWithOption)) return false;
            if (Balance < -0.001f && IssueStoreCredit(*this, customer)) return false;
            return true;
        default: {
            // Cards, debit, pay out and the rest: the cash back is handed out first, as a
            // negative cash payment that raises the balance the card then pays.
            const CPaymentUndo undo(*this);
            CPayment cash;
            if (cashBack < 0 && AddPayment(cash, customer, cashBack, 0, kPayCash)) return false;
            CPayment payment;
            payment.CashBack = std::fabs(cashBack);
            if (!IsZero(Balance) && AddPayment(payment, customer, Balance, 0, type)) {
                if (cashBack < 0) undo.Undo(*this, customer, cash);
                return false;
            }
            return true;
        }
        }
    }
}

void CSale::WritePayment(CCustomer&) {
    const CWaitCursor wait;
    {
        CPaymentFile file;
        if (file.Open(OpenFlags::ReadWrite) != 0) {
            AfxMessageBox(kPaymentFileOpenFailed);
            return;
        }
        const int32_t last = file.Count();
        CPayment payment;
        for (int32_t n = std::max<int32_t>(0, PaymentsOptimizePoint()); n < last && file.Read(n, payment); ++n) {
            // Only money the customer paid in is credit; a deleted slot belongs to nobody.
            if (payment.Applied != 0 || payment.CustomerId != Customer || payment.PaymentNumber < 0 ||
                payment.Amount <= 0.001f)
                continue;
            payment.InvoiceNumber = InvoiceNumber;
            float applied = payment.Amount;
            const double paidBefore = double{Total} - Balance;
            if (Balance < payment.Amount) {
                // The rest stays on the account: bound to no sale, and written before the
                // original shrinks, so that no moment holds less credit than there is.
                CPayment rest = payment;
                rest.PaymentNumber = file.Count();
                rest.Applied = 0;
                rest.InvoiceNumber = -1;
                rest.Amount = payment.Amount - Balance;
                rest.Tax1 = rest.Tax2 = rest.Tax3 = 0;
                rest.UntaxedSubtotal = rest.Taxable1 = rest.Taxable2 = rest.Taxable3 = 0;
                ++file.Header.Count;
                if (!file.Write(rest.PaymentNumber, rest) || !file.WriteHeader()) break;
                applied = Balance;
                payment.Amount = Balance;
                payment.Applied = 1;
                if (!file.Write(n, payment)) break;
                Balance = 0;
            } else {
                payment.Applied = 1;
                payment.Tax1 = payment.Tax2 = payment.Tax3 = 0;
                payment.UntaxedSubtotal = payment.Taxable1 = payment.Taxable2 = payment.Taxable3 = 0;
                if (!file.Write(n, payment)) break;
                Balance -= payment.Amount;
            }
            FillSlot(*this, n, payment.PayType, applied, 0);

            // The share of the sale's taxes that the applied amount pays.
            CPayment share = payment;
            share.Date = CDateTime::Now();
            share.PaymentNumber = file.Count();
            share.Amount = 0;
            ShareSaleFigures(*this, paidBefore, applied, share);
            ++file.Header.Count;
            if (!file.Write(share.PaymentNumber, share) || !file.WriteHeader()) break;
            FillSlot(*this, share.PaymentNumber, payment.PayType, 0, 0);
            if (IsZero(Balance)) {
                Balance = 0;
                break;
            }
        }
        (void)file.FlushUnlessHeld();  // the payments are written; the flush only hurries them to the disk
    }
    (void)Save();  // the sale in memory goes on; the next save stores it
}

void CSale::ReturnPayments() {
    if (IsOpen()) {
        for (CSaleItem& item : Items) item.Price = 0;
        CalcTotals();
        return;
    }
    // A sale returned once has nothing left to give back: a second return would take the
    // customer's points and purchase again.
    if (std::fabs(Total) < 0.001f && !HasLivePayment(InvoiceNumber)) return;
    if (AfxMessageBox("Return payments?", MB_YESNO) != IDYES) return;
    const CKeepSecurity keep;
    if (AccessRefused(kRightVoidClosedSale)) return;

    if (!ReverseSaleBookings(*this)) return;
    DeleteInvoicePayments(InvoiceNumber);
    for (CSaleItem& item : Items) item.Price = 0;
    CalcTotals();
    (void)Save();  // the sale in memory goes on; the next save stores it
}
