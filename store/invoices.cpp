#include "store/invoices.h"

#include "platform/file.h"
#include "platform/msgbox.h"
#include "store/localset.h"
#include "store/recovery.h"

int32_t InvoiceCount = 0;

int32_t CInvoiceFile::Clamp(int32_t count, int64_t length) const {
    if (count <= 0 || length <= HeaderSize) return 0;
    const int64_t fits = (length - HeaderSize) / RecordSize;
    return count > fits ? static_cast<int32_t>(fits) : count;
}

void ReadInvoiceCount(int32_t& count) {
    CFile file;
    const std::string path = LocalSet.GetFileName(kInvoicesFile.Name);
    // A new file has no invoices; one another register made meanwhile is read as found.
    int cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadShared, [](CFile& made) {
        const int32_t zero = 0;
        return made.Write(&zero, sizeof zero);
    });
    if (cause != 0) return;
    int32_t stored = 0;
    file.SeekToBegin();
    if (file.Read(&stored, sizeof stored) == sizeof stored) count = kInvoicesFile.Clamp(stored, file.GetLength());
}

int CSaleRecord::OpenInvoices(CFile& file, int32_t& count, unsigned flags) {
    int cause = LocalSet.OpenFile(file, LocalSet.GetFileName(kInvoicesFile.Name), flags);
    if (cause != 0) return cause;
    int32_t stored = 0;
    file.Read(&stored, sizeof stored);
    count = kInvoicesFile.Clamp(stored, file.GetLength());
    return 0;
}

// Scans that already hold "Invoices" call this for a second open; the one they hold serves.
int CSaleRecord::ReopenInvoices(CFile&, unsigned) { return 0; }

namespace {

bool InvoiceHoldsPlace(int32_t n, const void* record) {
    return FieldOf<int32_t>(record, offsetof(CSaleRecord, InvoiceNumber)) == n;
}

// A new invoice whose write failed leaves at most this one record behind the count: an open
// sale without lines, which the next new invoice may take over.
bool IsUnfinishedStray(const void* record) { return FieldOf<uint8_t>(record, offsetof(CSaleRecord, Open)) != 0; }

}  // namespace

int32_t CSaleRecord::NewInvoice() {
    // Held exclusive from reading the count to writing the new record, so no two registers
    // ever take the same number. The file is created only by ReadInvoiceCount.
    const std::string path = LocalSet.GetFileName(kInvoicesFile.Name);
    CFile invoices;
    if (LocalSet.OpenFile(invoices, path, OpenFlags::ReadWrite) != 0) return -1;
    int32_t stored = 0;
    invoices.Read(&stored, sizeof stored);
    const int32_t clamped = kInvoicesFile.Clamp(stored, invoices.GetLength());
    // A count written low must not let the new invoice take the place of a stored one.
    const CCountCheck check = CheckCount(invoices, {kInvoicesFile.HeaderSize, kInvoicesFile.RecordSize}, clamped,
                                         InvoiceHoldsPlace, IsUnfinishedStray);
    if (check.Refused) {
        invoices.Close();
        AfxMessageBox(CountRefusedText(path, clamped, check.Beyond));
        return -1;
    }
    const int32_t count = check.Count;
    InvoiceCount = count;

    Clear();
    InvoiceNumber = count;
    Register = LocalSet.RegisterNumber;

    const int32_t next = count + 1;
    invoices.SeekToBegin();
    if (!invoices.Write(&next, sizeof next)) return -1;
    if (!WriteInvoice(invoices)) {
        // Nothing usable was stored: the number must not count as an invoice.
        invoices.SeekToBegin();
        // The add is already reported failed; a count left high is clamped to the file.
        (void)invoices.Write(&count, sizeof count);
        invoices.Close();
        ShowSaleStoreNotice();
        return -1;
    }
    InvoiceCount = next;
    invoices.Close();
    if (check.Recovered) AfxMessageBox(CountRecoveredText(path, clamped, check.Beyond));
    ShowSaleStoreNotice();
    return InvoiceNumber;
}
