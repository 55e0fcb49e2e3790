// Gift cards that change with a sale or a payment: selling marks the cards and the stored sale
// settles them, a payment marks its card while "Payments" is held for it, and the start-up
// mend settles what a stopped register left marked, from the records as the disk holds them.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/payments.h"
#include "store/recovery.h"
#include "store/sale_record.h"
#include "tender/giftcard_file.h"
#include "tender/giftcard_num.h"
#include "tender/giftcards.h"

namespace {

// The invoice whose cards this register has marked and not settled yet: its finish or reversal
// is still under way, so the mend leaves its marks alone. Where the marked cards lie, so that
// settling them reads only those.
int32_t MarkingInvoice = -1;
std::vector<size_t> MarkedCards;

void StartMarking(int32_t invoice, std::vector<size_t> cards) {
    MarkingInvoice = invoice;
    MarkedCards = std::move(cards);
}

int64_t InCents(double amount) { return std::llround(amount * 100.0); }

// What an invoice gives a card: the loads of its loaded lines while it is stored finished.
double SaleLoads(const CSaleRecord& sale, uint16_t card) {
    if (sale.IsOpen() || (sale.VoidFlags & kSaleVoided)) return 0;
    double loads = 0;
    for (const CSaleItem& item : sale.Items)
        if (IsGiftCardLine(item) && item.GiftCardLoaded && item.GiftCard == card) loads += GiftCardLineLoad(item);
    return loads;
}

// Payment n stands as a gift card payment of the card.
bool Stands(const CPaymentRecord& payment, int32_t n, const CGiftCard& card) {
    return payment.PaymentNumber == n && payment.PayType == kPayTypeGiftCard &&
           FieldText(payment.Comment) == FieldText(card.Number);
}

// Counts, in the held file, the payments behind a count written low that the next payment
// takes back in: a payment whose record was written but not yet counted stands.
void CountHiddenPayments(CPaymentFile& payments) {
    const CCountCheck check = payments.CheckCount();
    if (check.Recovered) payments.Header.Count = check.Count;
}

// Brings a marked card level with the record its mark names, which now gives it loads and
// takes taken, and lets the mark go.
void Settle(CGiftCard& card, double loads, double taken) {
    if (InCents(loads) != 0) {
        card.Price = GiftCardCents(double{card.Price} + loads);
        if (loads > 0) card.LoadDate = CDateTime::Now();
    }
    card.Balance = GiftCardCents(double{card.Balance} + loads - taken);
    card.Unmark();
}

// An invoice whose marks its own register still settles: this register's, or one another
// register holds (its finish may still be storing it).
bool IsLive(int32_t invoice) {
    if (invoice == MarkingInvoice) return true;
    auto sale = std::make_unique<CSaleRecord>();
    sale->InvoiceNumber = invoice;
    return sale->IsLockedElsewhere();
}

enum MarkResult { Marked, Stopped, ForeignMark };

struct CLoad {
    int Slot;
    uint16_t Id;
    std::string Number;
};

// In one open: a new number gets an empty card, and every card the sale loads is marked with
// its invoice. The lines then name their cards and are loaded.
MarkResult MarkSaleCards(CSaleRecord& sale, std::vector<CLoad>& loads) {
    const int32_t invoice = sale.InvoiceNumber;
    CGiftCardFile file;
    if (!file.Open()) return Stopped;
    const size_t stored = file.Cards.size();
    std::vector<bool> changed(stored, false);
    std::vector<size_t> marked;
    const CDateTime now = CDateTime::Now();
    for (CLoad& load : loads) {
        int k = load.Id > 0 ? file.Find(load.Id) : -1;
        if (k < 0 && !load.Number.empty()) k = file.Find(load.Number);
        if (k < 0 && load.Number.empty()) {
            // The card was there a moment ago; it is found again by nothing else.
            file.Tell(kGiftCardNotFoundToUpdate);
            return Stopped;
        }
        if (k < 0) {
            CGiftCard card{};
            card.Clear();
            SetFieldText(card.Number, load.Number);
            card.Customer = sale.Customer;
            card.Cashier = sale.Cashier;
            card.Invoice = invoice;
            card.SoldDate = card.LoadDate = now;
            card.Mark(kGiftCardMarkInvoice, invoice);
            k = file.Add(card);
            if (k < 0) return Stopped;
        } else if (CGiftCard& card = file.Cards[static_cast<size_t>(k)]; !card.IsMarked(kGiftCardMarkInvoice, invoice)) {
            // A card marked with this invoice already leaves the sale's loads out.
            if (card.MarkKind != kGiftCardUnmarked) return ForeignMark;
            card.Mark(kGiftCardMarkInvoice, invoice);
            if (static_cast<size_t>(k) < stored) changed[static_cast<size_t>(k)] = true;
        }
        load.Id = file.Cards[static_cast<size_t>(k)].Id;
        if (std::find(marked.begin(), marked.end(), static_cast<size_t>(k)) == marked.end())
            marked.push_back(static_cast<size_t>(k));
    }
    for (size_t k = 0; k < stored; ++k)
        if (changed[k] && !file.Write(k)) {
            file.TellFailed();
            return Stopped;
        }
    // The marks reach the disk before the sale can be stored finished.
    if (!file.WriteNew(stored)) return Stopped;
    for (const CLoad& load : loads) {
        sale.Items[load.Slot].GiftCard = load.Id;
        sale.Items[load.Slot].GiftCardLoaded = 1;
    }
    StartMarking(invoice, std::move(marked));
    return Marked;
}

// Takes what each card got from the sale back off it, the card marked with the sale's invoice,
// and unloads the lines of the cards done; a card no longer there has nothing to give back.
MarkResult TakeLoadsOff(CSaleRecord& sale, const std::vector<std::pair<uint16_t, double>>& loads) {
    const int32_t invoice = sale.InvoiceNumber;
    CGiftCardFile file;
    if (!file.Open()) return Stopped;
    std::vector<size_t> changed, marked;
    bool missing = false;
    for (const auto& [id, amount] : loads) {
        const int k = file.Find(id);
        if (k < 0) {
            missing = true;
            continue;
        }
        CGiftCard& card = file.Cards[static_cast<size_t>(k)];
        marked.push_back(static_cast<size_t>(k));
        // A card marked with this invoice already leaves the sale's loads out.
        if (card.IsMarked(kGiftCardMarkInvoice, invoice)) continue;
        if (card.MarkKind != kGiftCardUnmarked) return ForeignMark;
        card.Price = GiftCardCents(double{card.Price} - amount);
        card.Balance = GiftCardCents(double{card.Balance} - amount);
        card.Mark(kGiftCardMarkInvoice, invoice);
        changed.push_back(static_cast<size_t>(k));
    }
    for (size_t k : changed)
        if (!file.Write(k)) {
            file.TellFailed();
            return Stopped;
        }
    // The marks reach the disk before the sale can be stored with its lines unloaded.
    if (!changed.empty() && !file.Flush()) {
        file.TellFailed();
        return Stopped;
    }
    if (missing) file.Tell(kGiftCardNotFoundToUpdate);
    for (CSaleItem& item : sale.Items)
        if (IsGiftCardLine(item)) item.GiftCardLoaded = 0;
    StartMarking(invoice, std::move(marked));
    return Marked;
}

// Runs mark until it meets no mark that only the mend settles: once after mending, then the
// card counts as busy.
template <typename Mark>
MarkResult WithMendOnce(Mark mark) {
    MarkResult result = mark();
    if (result != ForeignMark) return result;
    MendGiftCards();
    result = mark();
    if (result != ForeignMark) return result;
    AfxMessageBox(kGiftCardBusy, MB_ICONEXCLAMATION);
    return Stopped;
}

}  // namespace

void ResetGiftCardMarking() { StartMarking(-1, {}); }

int CGiftCard::Sell(CSaleRecord& sale) {
    // Every number is asked before the file is held: no question waits while other
    // registers are shut out, and a Cancel leaves every card as it was.
    std::vector<CLoad> loads;
    for (int slot = 0; slot < kSaleItems; ++slot) {
        const CSaleItem& item = sale.Items[slot];
        // A line is loaded only in a finished sale: an open one may hold lines its stopped
        // finish had already written as loaded, but no card took those loads.
        if (!IsGiftCardLine(item) || (item.GiftCardLoaded && !sale.IsOpen())) continue;
        const double amount = GiftCardLineLoad(item);
        if (amount <= 0) continue;
        CGiftCard known{};
        if (item.GiftCard > 0 && known.FindById(item.GiftCard, false) == 0) {
            loads.push_back({slot, item.GiftCard, {}});
            continue;
        }
        std::string number;
        if (!AskGiftCardNumber(kGiftCardPurchasePrompt, static_cast<float>(amount), number)) return 1;
        number = number.substr(0, kGiftCardNumberLength);
        if (number.empty()) return 1;
        loads.push_back({slot, 0, number});
    }
    if (loads.empty()) return 0;
    // While its cards carry its mark the sale is this register's: another one settles them only
    // once this one has let the sale go.
    if (!sale.TryLock()) {
        AfxMessageBox(kGiftCardSaleElsewhere);
        return 1;
    }
    return WithMendOnce([&] { return MarkSaleCards(sale, loads); }) == Marked ? 0 : 1;
}

void SettleGiftCards(const CSaleRecord& sale, bool stored) {
    std::vector<size_t> marked;
    if (MarkingInvoice == sale.InvoiceNumber) {
        marked = std::move(MarkedCards);
        StartMarking(-1, {});
    }
    if (!stored) {
        MendGiftCards();
        return;
    }
    const bool namesCards = std::any_of(std::begin(sale.Items), std::end(sale.Items),
                                        [](const CSaleItem& item) { return IsGiftCardLine(item) && item.GiftCard != 0; });
    if (!namesCards) return;
    // Only the cards this register marked are read; any other card the invoice marked waits
    // for the mend. The marks stay for the next start when the file cannot be had.
    CGiftCardFile file;
    if (!(marked.empty() ? file.Open(true) : file.OpenAt(marked))) return;
    for (size_t k = 0; k < file.Cards.size(); ++k) {
        CGiftCard& card = file.Cards[k];
        if (!card.IsMarked(kGiftCardMarkInvoice, sale.InvoiceNumber)) continue;
        Settle(card, SaleLoads(sale, card.Id), 0);
        // Not flushed: a settle lost on the way leaves the mark, which the next start settles
        // the same way from the stored sale.
        (void)file.Write(k);
    }
}

GiftCardUnload UnloadGiftCards(CSaleRecord& sale) {
    std::vector<std::pair<uint16_t, double>> loads;
    for (const CSaleItem& item : sale.Items) {
        if (!IsGiftCardLine(item) || !item.GiftCardLoaded || item.GiftCard == 0) continue;
        auto at = std::find_if(loads.begin(), loads.end(), [&](const auto& load) { return load.first == item.GiftCard; });
        if (at == loads.end()) at = loads.insert(loads.end(), {item.GiftCard, 0.0});
        at->second += GiftCardLineLoad(item);
    }
    if (loads.empty()) return GiftCardUnload::NoneLoaded;
    return WithMendOnce([&] { return TakeLoadsOff(sale, loads); }) == Marked ? GiftCardUnload::Unloaded
                                                                              : GiftCardUnload::Refused;
}

// Payments ---------------------------------------------------------------------------------------

CGiftCardPaymentChange::Outcome CGiftCardPaymentChange::Begin(int32_t n, CPaymentFile& payments, double put,
                                                              double need) {
    if (!Cards.Open()) return Failed;
    Card = Cards.Find(Number);
    if (Card < 0) return Short;
    CGiftCard& card = Cards.Cards[static_cast<size_t>(Card)];
    if (card.MarkKind == kGiftCardMarkPayment) {
        // Another payment's change stopped half way; with "Payments" held it is over, and the
        // file says how its payment stands (once that is on the disk).
        const int32_t other = card.MarkedRecord();
        CPaymentRecord payment;
        CountHiddenPayments(payments);
        const bool counted = other >= 0 && other < payments.Count();
        if (counted && !payments.Read(other, payment)) return Failed;
        if (!payments.Flush()) return Failed;
        Settle(card, 0, counted && Stands(payment, other, card) ? double{payment.Amount} : 0);
    } else if (card.MarkKind != kGiftCardUnmarked) {
        return Busy;
    }
    if (need > 0 && InCents(card.Balance) < InCents(need)) return Short;
    card.Balance = GiftCardCents(double{card.Balance} + put);
    card.Mark(kGiftCardMarkPayment, n);
    // The mark reaches the disk before the payment's record can.
    if (!Cards.Write(static_cast<size_t>(Card)) || !Cards.Flush()) {
        Cards.TellFailed();
        return Failed;
    }
    Payment = n;
    return Marked;
}

void CGiftCardPaymentChange::End(bool stands, double amount) {
    if (Payment >= 0) {
        CGiftCard& card = Cards.Cards[static_cast<size_t>(Card)];
        Settle(card, 0, stands ? amount : 0);
        // Not flushed: the payment's record is on the disk, so a settle lost on the way leaves
        // the mark, which the next start settles the same way.
        (void)Cards.Write(static_cast<size_t>(Card));
        Payment = -1;
    }
    Cards.Release();
}

int CGiftCard::Redeem(CPaymentRecord& payment) {
    const double amount = payment.Amount;
    for (int attempt = 0;; ++attempt) {
        bool begun = false;
        CGiftCardPaymentChange::Outcome outcome = CGiftCardPaymentChange::Failed;
        {
            CGiftCardPaymentChange card(FieldText(payment.Comment));
            CPaymentAddSteps steps;
            steps.Before = [&](int32_t n, CPaymentFile& payments) {
                begun = true;
                outcome = card.Begin(n, payments, 0, amount > 0 ? amount : 0);
                if (outcome != CGiftCardPaymentChange::Marked) card.Release();
                return outcome == CGiftCardPaymentChange::Marked;
            };
            steps.After = [&](bool written) { card.End(written, amount); };
            if (!payment.Add(&steps)) return 0;
            if (begun && outcome == CGiftCardPaymentChange::Short) {
                CGiftCard found{};
                const bool there = found.FindByNumber(FieldText(payment.Comment), false) == 0;
                card.Tell(there ? kGiftCardExceedsBalance : kGiftCardNotFound);
                return 1;
            }
            // The payment file itself could not be had or written.
            if (!begun || outcome == CGiftCardPaymentChange::Marked) card.Tell(kPaymentFileOpenFailed);
            if (outcome != CGiftCardPaymentChange::Busy) return 2;
            if (attempt > 0) {
                card.Tell(kGiftCardBusy);
                return 2;
            }
        }
        MendGiftCards();
    }
}

double GiftCardAvailable(const std::string& number, double amount) {
    CGiftCard card{};
    if (card.FindByNumber(number, false) != 0) return 0;
    if (amount < 0) return GiftCardCents(amount);
    if (card.Balance <= 0) return 0;
    return GiftCardCents(std::min<double>(amount, card.Balance));
}

// The mend ---------------------------------------------------------------------------------------

void MendGiftCards() {
    // In the order every register takes them, denying writers: no invoice or payment changes
    // while the cards are brought level with them.
    CFile invoices;
    int32_t invoiceCount = 0;
    const bool haveInvoices = CSaleRecord::OpenInvoices(invoices, invoiceCount, OpenFlags::ReadShared) == 0;
    CPaymentFile payments;
    const bool havePayments = payments.Open(OpenFlags::ReadShared) == 0;
    if (havePayments) CountHiddenPayments(payments);
    CGiftCardFile cards;
    if (!cards.Open(true)) return;

    std::unique_ptr<CSaleRecord> sale;
    bool paymentsOnDisk = false;
    bool changed = false;
    for (size_t k = 0; k < cards.Cards.size(); ++k) {
        CGiftCard& card = cards.Cards[k];
        const int32_t record = card.MarkedRecord();
        if (card.MarkKind == kGiftCardUnmarked) continue;
        if (card.MarkKind == kGiftCardMarkInvoice) {
            if (!haveInvoices || IsLive(record)) continue;
            double loads = 0;
            // An invoice the file no longer counts gives nothing.
            if (record >= 0 && record < invoiceCount) {
                if (!sale) sale = std::make_unique<CSaleRecord>();
                if (!sale->ReadItemsAt(invoices, invoiceCount, record)) continue;  // left for a later mend
                loads = SaleLoads(*sale, card.Id);
            }
            Settle(card, loads, 0);
        } else if (card.MarkKind == kGiftCardMarkPayment) {
            if (!havePayments) continue;
            // A card settled from a payment must not reach the disk before the payment does.
            if (!paymentsOnDisk && !payments.Flush()) continue;
            paymentsOnDisk = true;
            CPaymentRecord payment;
            const bool counted = record >= 0 && record < payments.Count();
            if (counted && !payments.Read(record, payment)) continue;
            Settle(card, 0, counted && Stands(payment, record, card) ? double{payment.Amount} : 0);
        } else {
            card.Unmark();  // no routine makes such a mark: nothing waits for it
        }
        changed = cards.Write(k) || changed;
    }
    if (changed) (void)cards.Flush();
}
