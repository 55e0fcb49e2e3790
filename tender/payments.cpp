#include "tender/payments.h"

#include <cmath>
#include <mutex>
#include <optional>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/payment_work.h"
#include "store/sale_record.h"
#include "tender/card_service.h"
#include "tender/giftcard_file.h"
#include "tender/giftcards.h"
#include "terms/termtable.h"

namespace {

bool SameDay(const CDateTime& a, const CDateTime& b) {
    CDateTime::Parts pa, pb;
    return a.GetParts(pa) && b.GetParts(pb) && pa.Year == pb.Year && pa.Month == pb.Month && pa.Day == pb.Day;
}

void NoShare(CPayment&) {}
void (*Share)(CPayment&) = NoShare;

}  // namespace

void SetPaymentShare(void (*share)(CPayment& payment)) { Share = share ? share : NoShare; }

// One payment --------------------------------------------------------------------------------

bool CPayment::Post() {
    // The open sale's record that links this payment may be written after it (a finish holds it
    // back): it is marked first, so that a stop in between is relinked at the next start.
    const bool marked = MarkLinksInDoubt(InvoiceNumber);
    const bool failed = PostMarked();
    if (failed && marked) TakeBackLinksInDoubt(InvoiceNumber);
    return failed;
}

bool CPayment::PostMarked() {
    Share(*this);
    // What a gift card pays comes off the card with the payment's record, both or neither.
    if (PayType == kPayTypeGiftCard && std::fabs(Amount) > 0.001f) return CGiftCard::Redeem(*this) != 0;
    const bool charge = std::fabs(Amount) > 0.001f && UsesCardProcessor(PayType) && CardTransaction == 0;
    if (charge && !CardService().ChargePayment(nullptr, *this)) return true;
    if (!Add()) return false;
    // The card was charged but the payment has no record: take the charge back, so that the
    // customer is not charged for a payment the store does not know of. Once voided, a second
    // post charges again; while the void has failed it must not.
    if (charge && CardService().VoidPayment(nullptr, *this)) CardTransaction = 0;
    return true;
}

bool CPayment::Delete(int32_t n, const std::function<bool(const CPaymentRecord&)>& stillSo) {
    // The slot is marked under one exclusive open and let go before the card window or a
    // message can wait for the user. A second register deleting the same payment then finds
    // the marked slot, with nothing left to reverse.
    bool sharesCharge = false;
    CDeletedCard card;  // told after the payment file is let go
    for (int attempt = 0;; ++attempt) {
        {
            CPaymentFile file;
            if (file.Open(OpenFlags::ReadWrite) != 0) return false;
            if (MarkDeleted(file, n, stillSo, sharesCharge, card)) break;
            if (!card.Busy) return false;
            if (attempt > 0) {
                card.Card->Tell(kGiftCardBusy);
                return false;
            }
        }
        card.Clear();
        MendGiftCards();
    }
    ReverseDeleted(sharesCharge, card);
    return true;
}

bool CPayment::MarkDeleted(CPaymentFile& file, int32_t n, const std::function<bool(const CPaymentRecord&)>& stillSo,
                           bool& sharesCharge, CDeletedCard& card) {
    CPayment stored;
    if (!file.Read(n, stored)) return false;
    if (stillSo && !stillSo(stored)) return false;
    // A payment split on account keeps its card charge in every part: voiding the charge
    // would take back the money of the other parts too, standing or refunded already.
    sharesCharge = (stored.Flags & kPaymentSplitCharge) != 0;
    if (stored.CardTransaction != 0) {
        CPaymentRecord other;
        for (int32_t i = 0; i < file.Count() && !sharesCharge && file.Read(i, other); ++i)
            sharesCharge = i != n && other.PaymentNumber == i && other.CardTransaction == stored.CardTransaction &&
                           std::fabs(other.Amount) > 0.001f;
    }
    // A gift card payment's amount goes back on its card inside the same open, the card marked
    // with the payment until the slot is marked.
    bool cardMarked = false;
    if (stored.PayType == kPayTypeGiftCard && stored.PaymentNumber == n) {
        card.Card.emplace(FieldText(stored.Comment));
        const auto outcome = card.Card->Begin(n, file, stored.Amount, 0);
        if (outcome == CGiftCardPaymentChange::Failed) return false;
        cardMarked = outcome == CGiftCardPaymentChange::Marked;
        card.Missing = outcome == CGiftCardPaymentChange::Short;
        card.Busy = outcome == CGiftCardPaymentChange::Busy;
        if (!cardMarked) card.Card->Release();
        if (card.Busy) return false;
    }
    CPayment deleted;
    deleted.InvoiceNumber = stored.InvoiceNumber;
    SetFieldText(deleted.PaymentInfo, kDeletedPaymentNote);
    const bool marked = file.Write(n, deleted) && file.Flush();
    if (cardMarked) card.Card->End(!marked, stored.Amount);
    if (!marked) return false;
    *this = stored;
    return true;
}

void CPayment::ReverseDeleted(bool sharesCharge, const CDeletedCard& card) {
    // A charged payment carries its transaction number; its pay type may since have become
    // the card's brand, which need not be marked for the processor.
    if (CardTransaction != 0 && std::fabs(Amount) > 0.001f) {
        CPayment charged = *this;
        if (sharesCharge || !SameDay(Date, CDateTime::Now()) || !CardService().VoidPayment(nullptr, charged)) {
            CPayment refund = *this;
            refund.Amount = -Amount;
            CardService().ChargePayment(nullptr, refund);
        }
    }
    if (card.Missing) AfxMessageBox(kGiftCardMissing);
}

// Other routines -----------------------------------------------------------------------------

void SetFirstPaymentNote(const CSaleRecord& sale, const std::string& text) {
    const int32_t link = sale.SlotPayment[0];
    if (link < 0) return;
    bool opened = false;
    {
        CPaymentFile file;
        opened = file.Open(OpenFlags::ReadWrite) == 0;
        CPayment payment;
        if (opened && file.Read(link, payment)) {
            SetFieldText(payment.PaymentInfo, text);
            (void)file.Write(link, payment);  // the note is a courtesy; the payment itself stands either way
        }
    }
    if (!opened) AfxMessageBox(kPaymentFileOpenFailed);
}

std::string PayTypeName(uint8_t payType) {
    int term = -1;
    {
        std::lock_guard lock(HeadMutex);
        if (payType < kPayTypeColumns) term = Head.PayTypeTable[kPayNameTerm][payType];
    }
    return TermTable.Term(term);
}

bool PayTypeFromName(const std::string& name, uint8_t& payType) {
    if (name.empty()) return false;
    for (int t = 0; t < kNamedPayTypes; ++t) {
        if (!AnsiEqualNoCase(name, PayTypeName(static_cast<uint8_t>(t)))) continue;
        payType = static_cast<uint8_t>(t);
        return true;
    }
    return false;
}

bool UsesCardProcessor(uint8_t payType) {
    std::lock_guard lock(HeadMutex);
    return Head.CardProcessingOn && payType < kPayTypeColumns && Head.PayTypeTable[kPayUseProcessor][payType] != 0;
}
