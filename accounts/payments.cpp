#include "accounts/payments.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "sale/totals.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "store/recovery.h"
#include "tender/card_service.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kPaymentsFile = "Payments";
constexpr int32_t kBlockRecords = 512;

bool SameDay(const CDateTime& a, const CDateTime& b) {
    CDateTime::Parts pa, pb;
    return a.GetParts(pa) && b.GetParts(pb) && pa.Year == pb.Year && pa.Month == pb.Month && pa.Day == pb.Day;
}

}  // namespace

// The file -----------------------------------------------------------------------------------

int CPaymentFile::Open(unsigned flags, bool create) {
    const std::string path = LocalSet.GetFileName(kPaymentsFile);
    bool created = false;
    int cause = create ? LocalSet.OpenOrCreate(File, path, flags,
                                               [this](CFile&) {
                                                   Header = CPaymentHeader{kPaymentHeaderMark, 0};
                                                   return WriteHeader();
                                               },
                                               &created)
                       : LocalSet.OpenFile(File, path, flags);
    if (cause != 0 || created) return cause;

    CPaymentHeader stored{kPaymentHeaderMark, 0};
    if (File.Read(&stored, sizeof stored) != sizeof stored) stored = CPaymentHeader{kPaymentHeaderMark, 0};
    // A damaged count never reaches past the records the file holds.
    const int64_t fits = (File.GetLength() - PaymentOffset(0)) / int64_t{sizeof(CPayment)};
    if (stored.Count < 0 || fits <= 0) stored.Count = 0;
    else if (stored.Count > fits) stored.Count = static_cast<int32_t>(fits);
    Header = stored;
    return 0;
}

void CPaymentFile::Close() {
    File.Close();
    Block.clear();
}

bool CPaymentFile::Read(int32_t n, CPayment& payment) {
    if (n < 0 || n >= Count()) return false;
    const int64_t held = static_cast<int64_t>(Block.size());
    if (n < BlockFirst || n >= BlockFirst + held) {
        const int32_t records = std::min(kBlockRecords, Count() - n);
        Block.resize(static_cast<size_t>(records));
        const uint32_t bytes = static_cast<uint32_t>(records) * sizeof(CPayment);
        if (File.Seek(PaymentOffset(n), CFile::begin) < 0 || File.Read(Block.data(), bytes) != bytes) {
            Block.clear();
            return false;
        }
        BlockFirst = n;
    }
    payment = Block[static_cast<size_t>(n - BlockFirst)];
    return true;
}

bool CPaymentFile::Write(int32_t n, const CPayment& payment) {
    if (n < 0) return false;
    if (File.Seek(PaymentOffset(n), CFile::begin) < 0 || !File.Write(&payment, sizeof payment)) {
        Block.clear();
        return false;
    }
    if (n >= BlockFirst && n < BlockFirst + static_cast<int64_t>(Block.size())) Block[static_cast<size_t>(n - BlockFirst)] = payment;
    return true;
}

CCountCheck CPaymentFile::CheckCount() {
    // A payment carries its own number, and a deleted one keeps its slot with the deletion note.
    auto holdsPlace = [](int32_t n, const void* bytes) {
        const auto& p = *static_cast<const CPayment*>(bytes);
        return p.PaymentNumber == n || (p.PaymentNumber == -1 && FieldText(p.PaymentInfo) == kDeletedPaymentNote);
    };
    return ::CheckCount(File, {sizeof(CPaymentHeader), sizeof(CPayment)}, Count(), holdsPlace);
}

bool CPaymentFile::WriteHeader() { return File.SeekToBegin() == 0 && File.Write(&Header, sizeof Header); }

void ReadPaymentHeader(CPaymentHeader& header) {
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared, true) == 0) header = file.Header;
}

bool ResetPaymentFile() {
    CFile file;
    const int cause = LocalSet.OpenFile(file, LocalSet.GetFileName(kPaymentsFile), OpenFlags::ReadWrite);
    bool ok = cause == FileCause::NotFound;
    if (cause == 0) {
        // The old records go too, so that records behind a count always mean a damaged count.
        const CPaymentHeader empty{kPaymentHeaderMark, 0};
        ok = file.Write(&empty, sizeof empty) && file.SetLength(sizeof empty) && file.Flush();
        file.Close();
    }
    COptPay::Lower(0);
    COptSales::Lower(0);
    return ok;
}

// One payment --------------------------------------------------------------------------------

CPayment::CPayment() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    PaymentNumber = -1;
    InvoiceNumber = -1;
    Date = CDateTime::Now();
}

bool CPayment::Add() {
    // The count is read and raised under one exclusive open, so no two registers ever take
    // the same payment number. The record goes first: a failed write then counts nothing.
    std::string notice;
    bool failed = true;
    {
        CPaymentFile file;
        if (file.Open(OpenFlags::ReadWrite, true) != 0) return true;
        // A count written low must not let the new payment take the place of a stored one.
        const CCountCheck check = file.CheckCount();
        const std::string path = LocalSet.GetFileName(kPaymentsFile);
        if (check.Refused) {
            notice = CountRefusedText(path, file.Count(), check.Beyond);
        } else {
            if (check.Recovered) notice = CountRecoveredText(path, file.Count(), check.Beyond);
            const int32_t n = check.Count;
            PaymentNumber = n;
            file.Header.Count = n + 1;
            failed = !file.Write(n, *this) || !file.WriteHeader() || !file.Flush();
            if (failed) {
                // What reached the file must not come back as a payment: it becomes a deleted slot.
                CPayment none;
                SetFieldText(none.PaymentInfo, kDeletedPaymentNote);
                // A slot that also fails to clear stays as it was; the add is already reported failed.
                (void)file.Write(n, none);
                PaymentNumber = -1;
            }
        }
    }
    if (!notice.empty()) AfxMessageBox(notice);
    return failed;
}

bool CPayment::Post() {
    if (InvoiceNumber == CurrentSale.InvoiceNumber) ApportionToPayment(CurrentSale, *this);
    const bool charge = std::fabs(Amount) > 0.001f && UsesCardProcessor(PayType) && CardTransaction == 0;
    if (charge && !CardService().ChargePayment(nullptr, *this)) return true;
    if (!Add()) return false;
    // The card was charged but the payment has no record: take the charge back, so that the
    // customer is not charged for a payment the store does not know of. Once voided, a second
    // post charges again; while the void has failed it must not.
    if (charge && CardService().VoidPayment(nullptr, *this)) CardTransaction = 0;
    return true;
}

bool CPayment::Save() {
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadWrite) != 0) {
        AfxMessageBox(kPaymentFileOpenFailed);
        return true;
    }
    if (PaymentNumber < 0 || PaymentNumber >= file.Count()) return true;
    return !(file.Write(PaymentNumber, *this) && file.Flush());
}

bool CPayment::Load(int32_t n) {
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared) != 0) return false;
    CPayment read;
    if (!file.Read(n, read)) return false;
    *this = read;
    if (PayType < kFirstInvalidPayType) return true;
    PayType = 0;
    return false;
}

bool CPayment::FindNextForInvoice(int32_t invoice, int32_t& position) {
    if (position < 0) return false;
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared) != 0) return false;
    const int32_t count = file.Count();
    if (position >= count) return false;
    CPayment payment;
    for (int32_t n = position; n < count; ++n) {
        if (!file.Read(n, payment)) return false;
        if (payment.InvoiceNumber == invoice) {
            *this = payment;
            position = n;
            return true;
        }
    }
    position = count;
    return false;
}

bool CPayment::Delete(int32_t n) {
    // The slot is marked under one exclusive open and let go before the card window or a
    // message can wait for the user. A second register deleting the same payment then finds
    // the marked slot, with nothing left to reverse.
    CPayment stored;
    {
        CPaymentFile file;
        if (file.Open(OpenFlags::ReadWrite) != 0) return false;
        if (!file.Read(n, stored)) return false;
        CPayment deleted;
        deleted.InvoiceNumber = stored.InvoiceNumber;
        SetFieldText(deleted.PaymentInfo, kDeletedPaymentNote);
        if (!file.Write(n, deleted) || !file.Flush()) return false;
    }
    *this = stored;

    if (UsesCardProcessor(stored.PayType) && std::fabs(stored.Amount) > 0.001f) {
        CPayment card = stored;
        if (!SameDay(stored.Date, CDateTime::Now()) || !CardService().VoidPayment(nullptr, card)) {
            CPayment refund = stored;
            refund.Amount = -stored.Amount;
            CardService().ChargePayment(nullptr, refund);
        }
    }
    if (stored.PayType == kPayTypeGiftCard) {
        const std::string number = FieldText(stored.Comment);
        if (CardService().FindGiftCard(number, true))
            AfxMessageBox(kGiftCardMissing);
        else
            CardService().RedeemGiftCard(number, -static_cast<double>(stored.Amount));
    }
    return true;
}

// Other routines -----------------------------------------------------------------------------

void SetFirstPaymentNote(const std::string& text) {
    const int32_t link = CurrentSale.SlotPayment[0];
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

CDateTime FirstPaymentDate() {
    CPaymentFile file;
    CPayment first;
    if (file.Open(OpenFlags::ReadShared) != 0 || !file.Read(0, first) || !first.Date.IsValid()) return CDateTime::Now();
    return first.Date.DateOnly();
}

int32_t FindFirstPaymentByDate(const CDateTime& date) {
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared) != 0) return 0;
    CPayment payment;
    for (int32_t n = 0; n < file.Count(); ++n) {
        if (!file.Read(n, payment)) break;
        if (date.IsValid() && payment.Date.IsValid() && payment.Date.Value >= date.Value) return n;
    }
    return file.Count();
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
