#include "store/payment_work.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/msgbox.h"
#include "platform/program.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/optimize.h"
#include "store/recovery.h"
#include "store/sale_record.h"

namespace {

constexpr int kLinkSlots = 6;
constexpr uint8_t kMaxLinkCount = 255;
constexpr uint32_t kWorkMark = 0x314B5750;  // "PWK1"

#pragma pack(push, 1)
// PymntWork.tlr: this one record, or nothing.
struct CWorkRecord {
    uint32_t Mark;
    int32_t Invoice;
    int32_t Payment;
    int32_t Part;
    CPaymentRecord Before;
    CPaymentRecord After;
    CPaymentRecord PartRecord;
    uint32_t Check;  // of every byte before it
};
#pragma pack(pop)
static_assert(sizeof(CWorkRecord) == 16 + 3 * 132 + 4);

uint32_t CheckOf(const CWorkRecord& record) {
    uint32_t check = 2166136261u;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    for (size_t i = 0; i < offsetof(CWorkRecord, Check); ++i) check = (check ^ bytes[i]) * 16777619u;
    return check;
}

bool Same(const CPaymentRecord& a, const CPaymentRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool WriteWork(CFile& file, const CPaymentWork& work) {
    CWorkRecord record;
    record.Mark = kWorkMark;
    record.Invoice = work.Invoice;
    record.Payment = work.Payment;
    record.Part = work.Part;
    record.Before = work.Before;
    record.After = work.After;
    record.PartRecord = work.PartRecord;
    record.Check = CheckOf(record);
    return file.SeekToBegin() == 0 && file.Write(&record, sizeof record) && file.Flush();
}

// False when the file holds no whole work: empty, or cut by a stop while it was written, which
// is before any of the work's records.
bool ReadWork(CFile& file, CPaymentWork& work) {
    CWorkRecord record;
    if (file.GetLength() != int64_t{sizeof record} || file.SeekToBegin() != 0 ||
        file.Read(&record, sizeof record) != sizeof record)
        return false;
    if (record.Mark != kWorkMark || record.Check != CheckOf(record)) return false;
    work.Invoice = record.Invoice;
    work.Payment = record.Payment;
    work.Part = record.Part;
    work.Before = record.Before;
    work.After = record.After;
    work.PartRecord = record.PartRecord;
    return true;
}

}  // namespace

std::string PaymentWorkPath() {
    const std::string payments = LocalSet.GetFileName("Payments");
    const size_t slash = payments.rfind('/');
    return (slash == std::string::npos ? std::string() : payments.substr(0, slash + 1)) + "PymntWork.tlr";
}

std::vector<CCountedPayment> ReadCountedPayments(CPaymentFile& payments, int32_t invoice) {
    std::vector<CCountedPayment> counted;
    const int32_t count = payments.Count();
    CPaymentRecord p;
    for (int32_t n = 0; n < count && payments.Read(n, p); ++n) {
        if (p.InvoiceNumber != invoice || p.PaymentNumber < 0 || p.PaymentNumber >= count || std::fabs(p.Amount) <= 0.009)
            continue;
        if (p.Applied == 0) {
            p.Applied = 1;
            (void)payments.Write(n, p);  // redone by the next relink when it fails
        }
        counted.push_back({n, p.PayType < kFirstInvalidPayType ? p.PayType : uint8_t{0}, p.Amount});
    }
    return counted;
}

void RelinkSale(CSaleRecord& sale, std::vector<CCountedPayment> counted) {
    std::sort(counted.begin(), counted.end(),
              [](const CCountedPayment& a, const CCountedPayment& b) { return a.Number < b.Number; });
    double paid = 0;
    for (const CCountedPayment& c : counted) paid += RoundCents(c.Amount);
    for (int slot = 0; slot < kLinkSlots; ++slot) {
        const bool linked = static_cast<size_t>(slot) < counted.size();
        sale.SlotPayment[slot] = linked ? counted[static_cast<size_t>(slot)].Number : -1;
        sale.SlotPayType[slot] = linked ? counted[static_cast<size_t>(slot)].PayType : uint8_t{0};
        sale.SlotTendered[slot] = linked ? counted[static_cast<size_t>(slot)].Amount : 0.0f;
        sale.SlotChange[slot] = 0;
    }
    sale.PaymentCount = static_cast<uint8_t>(std::min<size_t>(counted.size(), kMaxLinkCount));
    sale.Balance = static_cast<float>(RoundCents(sale.Total) - paid);
}

bool CInvoicePaymentsHold::Take(std::string& notice) {
    if (CSaleRecord::OpenInvoices(Invoices, InvoiceCount, OpenFlags::ReadWrite) != 0) return false;
    if (Payments.Open(OpenFlags::ReadWrite) != 0) return false;
    // The invoices' payments are read by the count: those a count written low hides are taken
    // back in first, or they would be bound again.
    const CCountCheck check = Payments.CheckCount();
    const std::string path = LocalSet.GetFileName("Payments");
    if (check.Refused) {
        notice = CountRefusedText(path, Payments.Count(), check.Beyond);
        return false;
    }
    if (check.Recovered) {
        notice = CountRecoveredText(path, Payments.Count(), check.Beyond);
        Payments.Header.Count = check.Count;
        if (!Payments.WriteHeader() || !Payments.Flush()) return false;
    }
    return FinishLeftWork();
}

bool CInvoicePaymentsHold::FinishLeftWork() {
    const int cause = LocalSet.OpenFile(Work, PaymentWorkPath(), OpenFlags::ReadWrite);
    if (cause == FileCause::NotFound) return true;
    if (cause != 0) return false;
    CPaymentWork work;
    if (!ReadWork(Work, work)) return Work.GetLength() == 0 || Work.SetLength(0);

    // The work is done again up to its end. Its payment is rewritten while it is still as it
    // was; one changed since on another register is left as it is now, and so is its part.
    bool proceed = true, rewrite = false;
    if (work.Payment >= 0) {
        CPaymentRecord now;
        if (!Payments.Read(work.Payment, now) || !(Same(now, work.After) || Same(now, work.Before)))
            proceed = false;
        else
            rewrite = !Same(now, work.After);
    }
    if (proceed && work.Part >= 0) {
        CPaymentRecord there;
        if (!Payments.Read(work.Part, there) || !Same(there, work.PartRecord)) {
            // Not added, or its number taken since by another payment: it goes at the count. The
            // work learns its new number first, so that it is never added twice.
            const int32_t n = Payments.Count();
            work.Part = n;
            work.PartRecord.PaymentNumber = n;
            if (!WriteWork(Work, work)) return false;
            Payments.Header.Count = n + 1;
            if (!Payments.WriteHeader() || !Payments.Write(n, work.PartRecord)) return false;
        }
    }
    if (rewrite && !Payments.Write(work.Payment, work.After)) return false;
    if (!Payments.Flush()) return false;
    if (work.Invoice >= 0) {
        auto sale = std::make_unique<CSaleRecord>();
        if (sale->ReadItemsAt(Invoices, InvoiceCount, work.Invoice) && sale->InvoiceNumber == work.Invoice) {
            RelinkSale(*sale, ReadCountedPayments(Payments, work.Invoice));
            if (!Payments.Flush() || sale->StoreInFile(Invoices) < 0) return false;
        }
    }
    End();
    return true;
}

bool CInvoicePaymentsHold::Begin(const CPaymentWork& work) {
    if (!Work.IsOpen() && LocalSet.OpenOrCreate(Work, PaymentWorkPath(), OpenFlags::ReadWrite) != 0) return false;
    return WriteWork(Work, work);
}

void CInvoicePaymentsHold::End() {
    // The invoice reaches the disk before the work is let go; should the emptying not, the
    // work is only done once more.
    if (!Invoices.Flush() || !Work.IsOpen()) return;
    (void)Work.SetLength(0);
}

void FinishStoppedPaymentWork() {
    const std::string path = PaymentWorkPath();
    if (!FileExists(path)) return;
    {
        CFile work;
        if (LocalSet.OpenFile(work, path, OpenFlags::ReadShared) != 0 || work.GetLength() == 0) return;
    }
    std::string notice;
    {
        CInvoicePaymentsHold hold;
        (void)hold.Take(notice);
    }
    ShowSaleStoreNotice();
    if (!notice.empty()) AfxMessageBox(notice);
}

namespace {

constexpr int64_t kDoubtOffset = offsetof(CSaleRecord, LinksInDoubt);

// Sets the stored mark of open invoice n to on when it is not so already. True when written.
bool PutDoubtMark(int32_t n, uint8_t on) {
    CFile invoices;
    int32_t count = 0;
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadWriteShared) != 0 || n < 0 || n >= count) return false;
    uint8_t header[kSaleHeaderSize];
    const int64_t at = kInvoicesFile.Offset(n);
    if (invoices.Seek(at, CFile::begin) < 0 || invoices.Read(header, sizeof header) != sizeof header) return false;
    if (header[offsetof(CSaleRecord, Open)] == 0 || header[kDoubtOffset] == on) return false;
    return invoices.Seek(at + kDoubtOffset, CFile::begin) >= 0 && invoices.Write(&on, 1);
}

}  // namespace

bool MarkLinksInDoubt(int32_t invoice) {
    if (!PutDoubtMark(invoice, 1)) return false;
    // The advance never passes a marked sale, so the start's scan from the point finds it.
    COptSales::Lower(invoice);
    return true;
}

void TakeBackLinksInDoubt(int32_t invoice) { (void)PutDoubtMark(invoice, 0); }

namespace {

// Relinks invoice n when it is still marked, open and no other register holds it. Without a
// payment file nothing is bound to it. False when it could not be written.
bool RelinkInDoubt(CFile& invoices, int32_t count, CPaymentFile* payments, int32_t n, CSaleRecord& sale) {
    if (!sale.ReadItemsAt(invoices, count, n) || sale.LinksInDoubt == 0 || !sale.IsOpen()) return true;
    sale.InvoiceNumber = n;
    // A register finishing it now links its payments itself.
    if (sale.IsLockedElsewhere()) return true;
    RelinkSale(sale, payments ? ReadCountedPayments(*payments, n) : std::vector<CCountedPayment>{});
    sale.LinksInDoubt = 0;
    // The applied marks reach the disk before the record that counts them.
    // Written as it is: an open sale stays open, whatever its balance.
    return (!payments || payments->Flush()) && sale.WriteInvoice(invoices, true);
}

// The marked sales of numbers, relinked under "Invoices" and "Payments" held exclusive.
void RelinkMarked(const std::vector<int32_t>& numbers) {
    std::string notice;
    auto sale = std::make_unique<CSaleRecord>();
    if (FileExists(LocalSet.GetFileName("Payments"))) {
        CInvoicePaymentsHold hold;
        if (hold.Take(notice)) {
            for (const int32_t n : numbers)
                if (!RelinkInDoubt(hold.Invoices, hold.InvoiceCount, &hold.Payments, n, *sale)) break;
            hold.End();
        }
    } else {
        CFile invoices;
        int32_t count = 0;
        if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadWrite) == 0) {
            for (const int32_t n : numbers)
                if (!RelinkInDoubt(invoices, count, nullptr, n, *sale)) break;
            (void)invoices.Flush();  // a record not on the disk is relinked again
        }
    }
    ShowSaleStoreNotice();
    if (!notice.empty()) AfxMessageBox(notice);
}

}  // namespace

void RelinkSaleInDoubt(int32_t invoice) { RelinkMarked({invoice}); }

void RelinkSalesInDoubt() {
    // Most starts find no mark: the headers are read shared, and only a mark takes the files.
    std::vector<int32_t> marked;
    {
        COptSales point;
        (void)point.Read();  // without the file the scan starts at the first invoice
        CFile invoices;
        int32_t count = 0;
        if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return;
        auto sale = std::make_unique<CSaleRecord>();
        for (int32_t n = point.Record.Point < 0 || point.Record.Point > count ? 0 : point.Record.Point; n < count; ++n)
            if (sale->ReadBareHeaderAt(invoices, count, n) && sale->LinksInDoubt != 0 && sale->IsOpen())
                marked.push_back(n);
    }
    if (!marked.empty()) RelinkMarked(marked);
}
