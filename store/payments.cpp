/*
 * Stores payments as fixed-size records addressed by number, behind a small header that carries
 * their count. The record's own methods open a CPaymentFile for one call and let it go again; the
 * file class checks the count on opening and serves reads from a block buffer. An add settles the
 * count, writes the record, then the header, then flushes. That last flush can be put off through
 * two per-thread variables while a CPaymentFlushHeld lives, and is made up for by
 * FlushHeldPaymentsWith.
 */
#include "store/payments.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "store/recovery.h"

namespace {

constexpr const char* kPaymentsFile = "Payments";
constexpr int32_t kBlockRecords = 512;

// A depth rather than a flag, so holds may nest: an inner one ending takes 2 to 1 and flushes
// nothing. Both variables belong to the thread, so a hold has no effect on payments added from
// another thread.
thread_local int FlushesHeld = 0;
thread_local bool FlushPending = false;

}  // namespace

// While a hold is on, true means only that the flush is owed, not that the payment has reached the
// disk.
bool CPaymentFile::FlushUnlessHeld() {
    if (FlushesHeld == 0) return Flush();
    FlushPending = true;
    return true;
}

CPaymentFlushHeld::CPaymentFlushHeld() { ++FlushesHeld; }

CPaymentFlushHeld::~CPaymentFlushHeld() {
    // The finish ended without storing the sale: its payments still go to the disk now, and
    // only then the record of the open sale that names them.
    if (--FlushesHeld == 0) ReleaseWaitingSaleRecord(FlushHeldPayments());
}

bool PaymentFlushesHeld() { return FlushesHeld > 0; }

bool HeldPaymentsUnflushed() { return FlushPending; }

bool FlushHeldPayments() { return FlushHeldPaymentsWith({}); }

// The payment file is opened again here because the add that left the flush owing has already let
// its own file go. When opening or flushing fails, FlushPending stays set, so a later call tries
// again.
bool FlushHeldPaymentsWith(std::vector<CFile*> files) {
    CFile payments;
    if (FlushPending) {
        if (LocalSet.OpenFile(payments, LocalSet.GetFileName(kPaymentsFile), OpenFlags::ReadShared) != 0) return false;
        files.push_back(&payments);
    }
    if (!FlushTogether(files)) return false;
    FlushPending = false;
    return true;
}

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
    // A file just created needs no reading: the callback has already set Header and written it.
    if (cause != 0 || created) return cause;

    CPaymentHeader stored{kPaymentHeaderMark, 0};
    if (File.Read(&stored, sizeof stored) != sizeof stored) stored = CPaymentHeader{kPaymentHeaderMark, 0};
    // A damaged count never reaches past the records the file holds.
    const int64_t fits = (File.GetLength() - PaymentOffset(0)) / int64_t{sizeof(CPaymentRecord)};
    // Division drops a partly written last record: a length of 454 gives (454 - 8) / 132 = 3, so a
    // stored count of 10 becomes 3. The correction stays in memory until WriteHeader is called.
    if (stored.Count < 0 || fits <= 0) stored.Count = 0;
    else if (stored.Count > fits) stored.Count = static_cast<int32_t>(fits);
    Header = stored;
    return 0;
}

void CPaymentFile::Close() {
    File.Close();
    // Without this, a later Open on the same object could serve records from the earlier opening.
    Block.clear();
}

// A number outside the block loads up to 512 records starting at n: with a count of 1000, asking
// for 600 loads 600 to 999. Later reads in that range come from memory and show the records as
// they were when loaded, apart from this object's own writes.
bool CPaymentFile::Read(int32_t n, CPaymentRecord& payment) {
    if (n < 0 || n >= Count()) return false;
    const int64_t held = static_cast<int64_t>(Block.size());
    if (n < BlockFirst || n >= BlockFirst + held) {
        const int32_t records = std::min(kBlockRecords, Count() - n);
        Block.resize(static_cast<size_t>(records));
        const uint32_t bytes = static_cast<uint32_t>(records) * sizeof(CPaymentRecord);
        if (File.Seek(PaymentOffset(n), CFile::begin) < 0 || File.Read(Block.data(), bytes) != bytes) {
            Block.clear();
            return false;
        }
        BlockFirst = n;
    }
    payment = Block[static_cast<size_t>(n - BlockFirst)];
    return true;
}

// Reading down with Read would reload for nearly every payment, since its block starts at n. Here
// 999 loads 488 to 999, and 100 loads 0 to 100.
bool CPaymentFile::ReadBackward(int32_t n, CPaymentRecord& payment) {
    if (n < 0 || n >= Count()) return false;
    if (n < BlockFirst || n >= BlockFirst + static_cast<int64_t>(Block.size())) {
        const int32_t first = std::max(0, n - kBlockRecords + 1);
        const int32_t records = n - first + 1;
        Block.resize(static_cast<size_t>(records));
        const uint32_t bytes = static_cast<uint32_t>(records) * sizeof(CPaymentRecord);
        if (File.Seek(PaymentOffset(first), CFile::begin) < 0 || File.Read(Block.data(), bytes) != bytes) {
            Block.clear();
            return false;
        }
        BlockFirst = first;
    }
    payment = Block[static_cast<size_t>(n - BlockFirst)];
    return true;
}

// The number is not checked against the count, so a caller rewriting an existing payment must
// check that itself, as Save does.
bool CPaymentFile::Write(int32_t n, const CPaymentRecord& payment) {
    if (n < 0) return false;
    if (File.Seek(PaymentOffset(n), CFile::begin) < 0 || !File.Write(&payment, sizeof payment)) {
        // A failed write may have changed part of the record, so the block can no longer be relied
        // on to match the file.
        Block.clear();
        return false;
    }
    if (n >= BlockFirst && n < BlockFirst + static_cast<int64_t>(Block.size())) Block[static_cast<size_t>(n - BlockFirst)] = payment;
    return true;
}

CCountCheck CPaymentFile::CheckCount() {
    // A payment carries its own number, and a deleted one keeps its slot with the deletion note.
    auto holdsPlace = [](int32_t n, const void* bytes) {
        const auto& p = *static_cast<const CPaymentRecord*>(bytes);
        // Number -1 alone is not enough; the note must be there too, or a slot holding something
        // else would pass as a deleted payment.
        return p.PaymentNumber == n || (p.PaymentNumber == -1 && FieldText(p.PaymentInfo) == kDeletedPaymentNote);
    };
    return ::CheckCount(File, {sizeof(CPaymentHeader), sizeof(CPaymentRecord)}, Count(), holdsPlace);
}

bool CPaymentFile::WriteHeader() { return File.SeekToBegin() == 0 && File.Write(&Header, sizeof Header); }

void ReadPaymentHeader(CPaymentHeader& header) {
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared, true) == 0) header = file.Header;
}

bool ResetPaymentFile() {
    CFile file;
    const int cause = LocalSet.OpenFile(file, LocalSet.GetFileName(kPaymentsFile), OpenFlags::ReadWrite);
    // A missing file already holds no payments, so it counts as success.
    bool ok = cause == FileCause::NotFound;
    if (cause == 0) {
        // The old records go too, so that records behind a count always mean a damaged count.
        const CPaymentHeader empty{kPaymentHeaderMark, 0};
        ok = file.Write(&empty, sizeof empty) && file.SetLength(sizeof empty) && file.Flush();
        file.Close();
    }
    // Done whatever the outcome above, so that neither point stays beyond the end of an emptied
    // file.
    COptPay::Lower(0);
    COptSales::Lower(0);
    return ok;
}

// One payment --------------------------------------------------------------------------------

CPaymentRecord::CPaymentRecord() {
    // Must come before the assignments below, which it would wipe. The two numbers need -1 because
    // 0 is a real record number.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    PaymentNumber = -1;
    InvoiceNumber = -1;
    Date = CDateTime::Now();
}

bool CPaymentRecord::Add(const CPaymentAddSteps* steps) {
    // The count is read and raised under one exclusive open, so no two registers ever take
    // the same payment number. The record goes first: a failed write then counts nothing.
    std::string notice;
    // Stays true when the count is refused or Before declines, so both report failure without a
    // write.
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
            if (!steps || !steps->Before || steps->Before(n, file)) {
                PaymentNumber = n;
                file.Header.Count = n + 1;
                // The order matters, and the first failure skips the rest. With steps the flush is
                // immediate, because After must report what is really on the disk.
                failed = !file.Write(n, *this) || !file.WriteHeader() || !(steps ? file.Flush() : file.FlushUnlessHeld());
                if (failed) {
                    // What reached the file must not come back as a payment: it becomes a deleted slot.
                    CPaymentRecord none;
                    // With a count of 41, a failed add leaves slot 41 marked this way. CheckCount
                    // accepts such a slot as holding its place, even if the raised count never
                    // reached the file.
                    SetFieldText(none.PaymentInfo, kDeletedPaymentNote);
                    // A slot that also fails to clear stays as it was; the add is already reported failed.
                    (void)file.Write(n, none);
                    PaymentNumber = -1;
                }
                // Runs after a failed write as well, so the caller can undo what Before did, but
                // not when Before itself declined.
                if (steps && steps->After) steps->After(!failed);
            }
        }
    }
    // Shown once the file object is gone, so that a message left open does not keep the payment
    // file held.
    if (!notice.empty()) AfxMessageBox(notice);
    return failed;
}

bool CPaymentRecord::Save() {
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadWrite) != 0) {
        AfxMessageBox(kPaymentFileOpenFailed);
        return true;
    }
    // Turns away a record that was never added, whose number is -1, as well as one beyond the
    // count.
    if (PaymentNumber < 0 || PaymentNumber >= file.Count()) return true;
    return !(file.Write(PaymentNumber, *this) && file.Flush());
}

bool CPaymentRecord::Load(int32_t n) {
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared) != 0) return false;
    CPaymentRecord read;
    if (!file.Read(n, read)) return false;
    *this = read;
    if (PayType < kFirstInvalidPayType) return true;
    PayType = 0;
    return false;
}

// The caller must step past a hit before asking again. With 12 payments, of which 5 and 9 match,
// starting at 0 stops at 5, 6 stops at 9, and 10 finds none and leaves position at 12.
bool CPaymentRecord::FindNextForInvoice(int32_t invoice, int32_t& position) {
    if (position < 0) return false;
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared) != 0) return false;
    const int32_t count = file.Count();
    if (position >= count) return false;
    CPaymentRecord payment;
    for (int32_t n = position; n < count; ++n) {
        // An unreadable record ends the search with position unchanged, which tells it apart from
        // reaching the end.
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

CDateTime FirstPaymentDate() {
    CPaymentFile file;
    CPaymentRecord first;
    if (file.Open(OpenFlags::ReadShared) != 0 || !file.Read(0, first) || !first.Date.IsValid()) return CDateTime::Now();
    return first.Date.DateOnly();
}

// Walks in file order and compares date with time, skipping payments whose date is invalid. A file
// that cannot be opened gives 0, while an invalid date, no match or an unreadable record gives the
// count.
int32_t FindFirstPaymentByDate(const CDateTime& date) {
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared) != 0) return 0;
    CPaymentRecord payment;
    for (int32_t n = 0; n < file.Count(); ++n) {
        if (!file.Read(n, payment)) break;
        if (date.IsValid() && payment.Date.IsValid() && payment.Date.Value >= date.Value) return n;
    }
    return file.Count();
}
