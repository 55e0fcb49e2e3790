#include "tender/payments.h"

#include <cmath>
#include <mutex>
#include <optional>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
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
    // the marked slot, with nothing left to reverse. A gift card payment's amount goes back on
    // its card inside the same open, marked with the payment until the slot is marked.
    CPayment stored;
    bool sharesCharge = false;
    bool cardMissing = false;
    for (int attempt = 0;; ++attempt) {
        bool busy = false;
        {
            std::optional<CGiftCardPaymentChange> card;  // let go after the payment file, then told
            CPaymentFile file;
            if (file.Open(OpenFlags::ReadWrite) != 0) return false;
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
            bool cardMarked = false;
            if (stored.PayType == kPayTypeGiftCard && stored.PaymentNumber == n) {
                card.emplace(FieldText(stored.Comment));
                const auto outcome = card->Begin(n, file, stored.Amount, 0);
                if (outcome == CGiftCardPaymentChange::Failed) return false;
                cardMarked = outcome == CGiftCardPaymentChange::Marked;
                cardMissing = outcome == CGiftCardPaymentChange::Short;
                busy = outcome == CGiftCardPaymentChange::Busy;
                if (!cardMarked) card->Release();
            }
            if (!busy) {
                CPayment deleted;
                deleted.InvoiceNumber = stored.InvoiceNumber;
                SetFieldText(deleted.PaymentInfo, kDeletedPaymentNote);
                const bool marked = file.Write(n, deleted) && file.Flush();
                if (cardMarked) card->End(!marked, stored.Amount);
                if (!marked) return false;
                break;
            }
            if (attempt > 0) {
                card->Tell(kGiftCardBusy);
                return false;
            }
        }
        MendGiftCards();
    }
    *this = stored;

    // A charged payment carries its transaction number; its pay type may since have become
    // the card's brand, which need not be marked for the processor.
    if (stored.CardTransaction != 0 && std::fabs(stored.Amount) > 0.001f) {
        CPayment card = stored;
        if (sharesCharge || !SameDay(stored.Date, CDateTime::Now()) || !CardService().VoidPayment(nullptr, card)) {
            CPayment refund = stored;
            refund.Amount = -stored.Amount;
            CardService().ChargePayment(nullptr, refund);
        }
    }
    if (cardMissing) AfxMessageBox(kGiftCardMissing);
    return true;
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
