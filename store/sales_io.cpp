#include "store/invoices.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "store/localset.h"
#include "store/payments.h"
#include "store/recovery.h"
#include "store/sale_record.h"
#include "store/sale_stock.h"

namespace {

// What the last write of a sale has to tell the shop, shown once "Invoices" is let go.
thread_local std::string StoreNotice;

bool SoldHoldsPlace(int32_t n, const void* record) { return FieldOf<int32_t>(record, offsetof(CSoldItem, SoldRecord)) == n; }

bool WriteEmptyHeader(CFile& file, const CInvoiceFile& kind) {
    file.SeekToBegin();
    if (kind.HeaderSize == sizeof(CSoldHeader)) {
        const CSoldHeader empty{kSoldHeaderMark, 0, 0};
        return file.Write(&empty, sizeof empty);
    }
    const int32_t zero = 0;
    return file.Write(&zero, sizeof zero);
}

// Opens a file of the store; a missing one is created with a zero count and used as if found.
int OpenOrCreate(CFile& file, const CInvoiceFile& kind, unsigned flags) {
    return LocalSet.OpenOrCreate(file, LocalSet.GetFileName(kind.Name), flags, [&kind](CFile& made) {
        return WriteEmptyHeader(made, kind) && made.SeekToBegin() == 0;
    });
}

int32_t ReadCount(CFile& file, const CInvoiceFile& kind) {
    file.SeekToBegin();
    int32_t count = 0;
    if (kind.HeaderSize == sizeof(CSoldHeader)) {
        CSoldHeader header{};
        if (file.Read(&header, sizeof header) == sizeof header) count = header.Count;
    } else {
        file.Read(&count, sizeof count);
    }
    return kind.Clamp(count, file.GetLength());
}

bool WriteCount(CFile& file, int32_t count) {
    file.SeekToBegin();
    return file.Write(&count, sizeof count);
}

bool ReadRecord(CFile& file, const CInvoiceFile& kind, int32_t n, void* into) {
    return file.Seek(kind.Offset(n), CFile::begin) >= 0 && file.Read(into, kind.RecordSize) == kind.RecordSize;
}

bool WriteRecord(CFile& file, const CInvoiceFile& kind, int32_t n, const void* from) {
    return file.Seek(kind.Offset(n), CFile::begin) >= 0 && file.Write(from, kind.RecordSize);
}

bool IsValid(int32_t record, int32_t count) { return record >= 0 && record < count; }

// A part keeps a valid record number; any other gets the next record at the end.
int32_t GiveRecord(int32_t record, int32_t& count) { return IsValid(record, count) ? record : count++; }

// "Desc2", "Serial" and "Rent Items", always taken in this order.
struct CSideFiles {
    CFile Desc2, Serial, Rent;
    int32_t Desc2Count = 0, SerialCount = 0, RentCount = 0;

    bool Open(unsigned flags) {
        for (auto [file, kind, count] : {std::tuple{&Desc2, &kDesc2File, &Desc2Count},
                                         std::tuple{&Serial, &kSerialFile, &SerialCount},
                                         std::tuple{&Rent, &kRentItemsFile, &RentCount}}) {
            if (OpenOrCreate(*file, *kind, flags) != 0) return false;
            *count = ReadCount(*file, *kind);
        }
        return true;
    }
    void Close() {
        Desc2.Close();
        Serial.Close();
        Rent.Close();
    }
};

// The message or the notes of a sale; a file that cannot be opened leaves the text empty.
void ReadText(const CInvoiceFile& kind, int32_t record, char (&text)[120]) {
    std::memset(text, 0, sizeof text);
    if (record < 0) return;
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(kind.Name), OpenFlags::ReadExclusive) != 0) return;
    if (record < ReadCount(file, kind) && !ReadRecord(file, kind, record, text)) std::memset(text, 0, sizeof text);
}

// Stores the message or the notes in file, left open for the flush. A valid record is
// rewritten even when the text is now empty; an empty text without one needs none (the file
// is then not opened). False when the text has nowhere to go.
bool WriteText(const CInvoiceFile& kind, const char (&text)[120], int32_t& record, CFile& file) {
    const bool empty = text[0] == 0;
    if (empty && record < 0) return true;
    // A file that exists but cannot be opened stops the save as a failed creation does, so
    // the caller hears that the sale was not stored rather than losing the text unnoticed.
    if (OpenOrCreate(file, kind, OpenFlags::ReadWrite) != 0) return false;
    int32_t count = ReadCount(file, kind);
    if (!IsValid(record, count)) {
        if (empty) {
            record = -1;
            file.Close();
            return true;
        }
        record = count++;
    }
    file.SeekToBegin();
    return file.Write(&count, sizeof count) && WriteRecord(file, kind, record, text);
}

bool IsPaidBalance(float balance) {
    const double b = balance;
    return b > -0.01 && b < 0.01;
}

int32_t WriteOnGate(CSaleRecord& sale, CFile& invoices, CSaleStockChange* stock = nullptr) {
    // A finished sale is reported as stored: it must be on the disk, not only in the cache,
    // its parts before the invoice record that links them (the write flushes the parts). So
    // must a sale whose stock moves with it.
    const bool durable = !sale.IsOpen() || stock;
    if (!sale.WriteInvoice(invoices, durable, stock)) return -1;
    if (durable && !invoices.Flush()) return -1;
    return sale.InvoiceNumber;
}

int32_t OpenGateAndWrite(CSaleRecord& sale, void (*prepare)(CSaleRecord&), CSaleStockChange* stock = nullptr) {
    int32_t number = -1;
    {
        CFile invoices;
        if (LocalSet.OpenFile(invoices, LocalSet.GetFileName(kInvoicesFile.Name), OpenFlags::ReadWrite) != 0) return -1;
        if (prepare) prepare(sale);
        number = WriteOnGate(sale, invoices, stock);
    }
    // The product files a stock change holds are let go before anything is told.
    if (!stock) ShowSaleStoreNotice();
    return number;
}

void PrepareStore(CSaleRecord& sale) {
    if (IsPaidBalance(sale.Balance)) {
        sale.Balance = 0;
        sale.Paid = 1;
        sale.Open = 0;
    } else {
        sale.Paid = 0;
    }
    sale.Register = LocalSet.RegisterNumber;
}

// Empties one file of the store down to its header; a missing file is created empty. The old
// records go too, so that records behind a count always mean a damaged count, never a clear.
bool EmptyStoreFile(CFile& file, const CInvoiceFile& kind) {
    const bool ok = WriteEmptyHeader(file, kind) && file.SetLength(kind.HeaderSize);
    return file.Flush() && ok;
}

bool ClearStoreFile(const CInvoiceFile& kind) {
    CFile file;
    if (OpenOrCreate(file, kind, OpenFlags::Write) != 0) return false;
    return EmptyStoreFile(file, kind);
}

}  // namespace

// Reading ------------------------------------------------------------------------------------

namespace {

template <size_t N>
void ReadLineText(CFile& file, const CInvoiceFile& kind, int32_t record, int32_t count, char (&text)[N]) {
    if (!IsValid(record, count) || !ReadRecord(file, kind, record, text)) std::memset(text, 0, N);
}

// With the invoice record read and "Sold" and the side files open: the message and the notes,
// then every line slot with its texts and rental period.
void ReadSaleBody(CSaleRecord& sale, const CInvoice& record, CFile& sold, CSideFiles& side) {
    std::memcpy(static_cast<void*>(&sale), record.Header, kSaleHeaderSize);
    ReadText(kMessageFile, sale.MessageRecord, sale.Message);
    ReadText(kNotesFile, sale.NotesRecord, sale.Notes);

    const int32_t soldCount = ReadCount(sold, kSoldFile);
    for (int slot = 0; slot < kSaleItems; ++slot) {
        const int32_t r = record.SoldRecord[slot];
        CSaleItem& item = sale.Items[slot];
        if (!IsValid(r, soldCount) || !ReadRecord(sold, kSoldFile, r, &item)) {
            sale.ClearItem(slot);
            continue;
        }
        // The invoice's table says which record is the line's; a save must rewrite that one.
        item.SoldRecord = r;
        ReadLineText(side.Desc2, kDesc2File, item.Desc2Record, side.Desc2Count, sale.Desc2[slot]);
        ReadLineText(side.Serial, kSerialFile, item.SerialRecord, side.SerialCount, sale.Serial[slot]);
        sale.Rental[slot].ClearForLine();
        if (IsValid(item.RentRecord, side.RentCount) && !ReadRecord(side.Rent, kRentItemsFile, item.RentRecord, &sale.Rental[slot]))
            sale.Rental[slot].ClearForLine();
    }
}

bool ReadRecordHere(CFile& invoices, CInvoice& record) {
    return invoices.Read(&record, sizeof record) == sizeof record;
}

// The read shared by ReadItemsAt and ReadNextInvoice, at the file's current position.
bool ReadInvoiceHere(CSaleRecord& sale, CFile& invoices) {
    CFile sold;
    if (LocalSet.OpenFile(sold, LocalSet.GetFileName(kSoldFile.Name), OpenFlags::ReadShared) != 0) return false;
    CInvoice record;
    if (!ReadRecordHere(invoices, record)) return false;
    std::memcpy(static_cast<void*>(&sale), record.Header, kSaleHeaderSize);
    CSideFiles side;
    if (!side.Open(OpenFlags::ReadExclusive)) return false;
    ReadSaleBody(sale, record, sold, side);
    return true;
}

}  // namespace

bool CSaleRecord::ReadInvoice(int32_t n) {
    if (n < 0) {
        AfxMessageBox("Record number error: negative number");
        return false;
    }
    CFile invoices;
    if (LocalSet.OpenFile(invoices, LocalSet.GetFileName(kInvoicesFile.Name), OpenFlags::ReadShared) != 0) {
        AfxMessageBox("Read Invoice error: can't open Invoices");
        return false;
    }
    CSideFiles side;
    if (!side.Open(OpenFlags::ReadExclusive)) return false;
    if (n >= ReadCount(invoices, kInvoicesFile)) return false;
    CFile sold;
    if (LocalSet.OpenFile(sold, LocalSet.GetFileName(kSoldFile.Name), OpenFlags::ReadShared) != 0) {
        side.Close();
        invoices.Close();
        AfxMessageBox("Read Invoice error: can't open Sold Items");
        return false;
    }
    CInvoice record;
    if (!ReadRecord(invoices, kInvoicesFile, n, &record)) return false;
    ReadSaleBody(*this, record, sold, side);
    return true;
}

bool CSaleRecord::ReadItemsAt(CFile& invoices, int32_t count, int32_t n) {
    if (n < 0 || n >= count) return false;
    if (invoices.Seek(kInvoicesFile.Offset(n), CFile::begin) < 0) return false;
    return ReadInvoiceHere(*this, invoices);
}

bool CSaleRecord::ReadNextInvoice(CFile& invoices) { return ReadInvoiceHere(*this, invoices); }

bool CSaleRecord::ReadBareHeaderAt(CFile& invoices, int32_t count, int32_t n) {
    if (n < 0 || n >= count) return false;
    uint8_t header[kSaleHeaderSize];
    if (invoices.Seek(kInvoicesFile.Offset(n), CFile::begin) < 0 || invoices.Read(header, sizeof header) != sizeof header)
        return false;
    std::memcpy(static_cast<void*>(this), header, sizeof header);
    return true;
}

bool CSaleRecord::ReadHeaderAt(CFile& invoices, int32_t count, int32_t n) {
    if (!ReadBareHeaderAt(invoices, count, n)) return false;
    ReadText(kMessageFile, MessageRecord, Message);
    ReadText(kNotesFile, NotesRecord, Notes);
    return true;
}

bool CSaleRecord::ReadHeader(int32_t n) {
    CFile invoices;
    int32_t count = 0;
    if (OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return false;
    return ReadHeaderAt(invoices, count, n);
}


// Writing ------------------------------------------------------------------------------------

namespace {

bool WriteRecordAt(CFile& invoices, int32_t number, const CInvoice& record) {
    return invoices.Seek(kInvoicesFile.Offset(number), CFile::begin) >= 0 && invoices.Write(&record, sizeof record);
}

int32_t RawCount(CFile& invoices) {
    int32_t count = -1;
    invoices.SeekToBegin();
    return invoices.Read(&count, sizeof count) == sizeof count ? count : -1;
}

// The record of an open sale saved while a finish holds the flush of payments it names: it is
// written once they are on the disk (by the finish's own store, or when the hold ends), so that
// a stop never leaves an open sale on the disk naming payments the disk does not hold.
struct CWaitingRecord {
    int32_t Number = -1;
    CInvoice Record;
};
thread_local std::optional<CWaitingRecord> WaitingRecord;

// Writes the record of invoice number, or has it wait for the held payments it may name.
bool PutRecord(CFile& invoices, int32_t number, const CInvoice& record) {
    if (HeldPaymentsUnflushed()) {
        // Only a record already in the file waits; a new one is not left missing meanwhile.
        const bool stored = invoices.GetLength() >= kInvoicesFile.Offset(number) + int64_t{sizeof record};
        if (PaymentFlushesHeld() && stored && (!WaitingRecord || WaitingRecord->Number == number)) {
            WaitingRecord = CWaitingRecord{number, record};
            return true;
        }
        // No hold, or another sale's record waits: the payments go to the disk first.
        if (!FlushHeldPayments()) return false;
    }
    // The payments are on the disk: a record that waited for them is written now, unless this
    // one of the same sale takes its place.
    if (WaitingRecord) {
        const CWaitingRecord waiting = *WaitingRecord;
        WaitingRecord.reset();
        if (waiting.Number != number && !WriteRecordAt(invoices, waiting.Number, waiting.Record)) return false;
    }
    return WriteRecordAt(invoices, number, record);
}

// The lines of a write: consecutive records go in one write, and a run that "Sold" already
// holds byte for byte is not written again (an earlier write not yet flushed still reaches the
// disk with the file's flush).
class CLineRuns {
public:
    explicit CLineRuns(CFile& sold) : Sold(sold) {}
    bool Add(int32_t record, const void* line) {
        if (!Bytes.empty() && record != First + static_cast<int32_t>(Bytes.size() / kSoldFile.RecordSize) && !Put())
            return false;
        if (Bytes.empty()) First = record;
        const auto* from = static_cast<const uint8_t*>(line);
        Bytes.insert(Bytes.end(), from, from + kSoldFile.RecordSize);
        return true;
    }
    bool Put() {
        if (Bytes.empty()) return true;
        const int64_t at = kSoldFile.Offset(First);
        const auto size = static_cast<uint32_t>(Bytes.size());
        Held.resize(size);
        const bool same = Sold.Seek(at, CFile::begin) == at && Sold.Read(Held.data(), size) == size &&
                          std::memcmp(Held.data(), Bytes.data(), size) == 0;
        const bool ok = same || (Sold.Seek(at, CFile::begin) == at && Sold.Write(Bytes.data(), size));
        Bytes.clear();
        return ok;
    }

private:
    CFile& Sold;
    int32_t First = 0;
    std::vector<uint8_t> Bytes, Held;
};

// A side file of a write: opened only when a line has a record for it, so that a sale without
// second descriptions, serial numbers or rentals neither writes nor flushes those files.
struct CSidePart {
    const CInvoiceFile& Kind;
    CFile File;
    int32_t Count = 0;
    bool Written = false;

    explicit CSidePart(const CInvoiceFile& kind) : Kind(kind) {}
    bool Open() {
        if (OpenOrCreate(File, Kind, OpenFlags::ReadWrite) != 0) return false;
        Count = ReadCount(File, Kind);
        return true;
    }
    // Gives a used part its record and writes it there; an empty part has none (-1).
    bool Put(bool used, int32_t& record, const void* bytes) {
        if (!used) {
            record = -1;
            return true;
        }
        record = GiveRecord(record, Count);
        Written = true;
        return WriteRecord(File, Kind, record, bytes);
    }
};

}  // namespace

bool CSaleRecord::WriteInvoice(CFile& invoices, bool durable, CSaleStockChange* stock) {
    durable = durable || stock;
    // Only a counted invoice may be written: any other number would write a record that the
    // next new invoice takes over, or overwrite the header of the file. (A new invoice is
    // counted before its record exists, so the count is not held against the length here.)
    int32_t invoiceCount = -1;
    invoices.SeekToBegin();
    if (invoices.Read(&invoiceCount, sizeof invoiceCount) != sizeof invoiceCount) return false;
    if (!IsValid(InvoiceNumber, invoiceCount)) return false;

    CFile sold;
    if (OpenOrCreate(sold, kSoldFile, OpenFlags::ReadWrite) != 0) return false;
    CSoldHeader soldHeader{kSoldHeaderMark, 0, 0};
    sold.SeekToBegin();
    const bool soldHeaderRead = sold.Read(&soldHeader, sizeof soldHeader) == sizeof soldHeader;
    const int32_t storedSold = kSoldFile.Clamp(soldHeader.Count, sold.GetLength());
    // New lines go at the count: one written low must not let them take the place of other
    // sales' lines. Lines carry their own record numbers, so a low count is raised over them.
    const CCountCheck soldCheck = CheckCount(sold, {kSoldFile.HeaderSize, kSoldFile.RecordSize}, storedSold, SoldHoldsPlace);
    const std::string soldPath = LocalSet.GetFileName(kSoldFile.Name);
    if (soldCheck.Refused) {
        StoreNotice = CountRefusedText(soldPath, storedSold, soldCheck.Beyond);
        return false;
    }
    if (soldCheck.Recovered) StoreNotice = CountRecoveredText(soldPath, storedSold, soldCheck.Beyond);
    int32_t soldCount = soldCheck.Count;

    // The side files the lines need are all opened before anything is written.
    CSidePart desc2(kDesc2File), serial(kSerialFile), rent(kRentItemsFile);
    bool needDesc2 = false, needSerial = false, needRent = false;
    for (int slot = 0; slot < kSaleItems; ++slot) {
        needDesc2 = needDesc2 || Desc2[slot][0] != 0;
        needSerial = needSerial || Serial[slot][0] != 0;
        needRent = needRent || Rental[slot].IsSet();
    }
    if ((needDesc2 && !desc2.Open()) || (needSerial && !serial.Open()) || (needRent && !rent.Open())) return false;

    CFile messages, notes;
    int32_t messageRecord = MessageRecord, notesRecord = NotesRecord;
    if (!WriteText(kMessageFile, Message, messageRecord, messages)) return false;
    MessageRecord = messageRecord;
    if (!WriteText(kNotesFile, Notes, notesRecord, notes)) return false;
    NotesRecord = notesRecord;

    CInvoice record;
    bool linesStored = false;
    CLineRuns lines(sold);
    for (int slot = 0; slot < kSaleItems; ++slot) {
        CSaleItem& item = Items[slot];
        if (!desc2.Put(Desc2[slot][0] != 0, item.Desc2Record, Desc2[slot]) ||
            !serial.Put(Serial[slot][0] != 0, item.SerialRecord, Serial[slot]) ||
            !rent.Put(Rental[slot].IsSet(), item.RentRecord, &Rental[slot]))
            return false;
        // The line is written holding its own record number. A voided sale keeps its one line
        // of text, which sells nothing.
        const bool stored = item.Product != 0 || (slot == 0 && (VoidFlags & kSaleVoided) && item.Description[0] != 0);
        item.SoldRecord = stored ? GiveRecord(item.SoldRecord, soldCount) : -1;
        CSaleItem room;
        if (stored && !lines.Add(item.SoldRecord, stock ? &stock->FirstForm(slot, item, room) : &item)) return false;
        linesStored = linesStored || stored;
        record.SoldRecord[slot] = item.SoldRecord;
    }
    if (!lines.Put()) return false;
    for (CSidePart* part : {&serial, &rent, &desc2})
        if (part->Written && !WriteCount(part->File, part->Count)) return false;
    // A count that is already right is not written again: the flush then has less to send.
    const bool soldCountChanged = !soldHeaderRead || soldCount != soldHeader.Count;
    if (soldCountChanged) {
        soldHeader.Count = soldCount;
        if (sold.SeekToBegin() != 0 || !sold.Write(&soldHeader, sizeof soldHeader)) return false;
    } else if (!linesStored) {
        sold.Close();  // nothing to flush
    }

    // The parts reach the disk, the payments taken meanwhile with them, flushed together before the
    // invoice record that makes the sale whole is written: a stop between never leaves a record
    // that names lines or payments the disk does not hold. Only the files that hold parts are open.
    // A stock change's journal goes with them, before anything of the change itself is written.
    std::vector<CFile*> parts = {&sold, &desc2.File, &serial.File, &rent.File, &messages, &notes};
    std::memcpy(record.Header, static_cast<const void*>(this), kSaleHeaderSize);
    CFile* journal = nullptr;
    if (stock) {
        // The record as the disk holds it now tells, after a stop, whether this one reached it.
        CInvoice stored{};
        (void)(invoices.Seek(kInvoicesFile.Offset(InvoiceNumber), CFile::begin) >= 0 &&
               invoices.Read(&stored, sizeof stored) == sizeof stored);
        if (!stock->WriteJournal(journal, stored, record)) return false;
    }
    if (journal) parts.push_back(journal);
    if (durable && !FlushHeldPaymentsWith(parts)) return false;
    // The lines' taken quantities and the products wait in the journal's chain for the next flush.
    if (stock && !stock->WriteTaken(sold)) return false;
    return PutRecord(invoices, InvoiceNumber, record);
}

int32_t CSaleRecord::Save() { return OpenGateAndWrite(*this, nullptr); }

void ReleaseWaitingSaleRecord(bool paymentsStored) {
    if (!WaitingRecord) return;
    const CWaitingRecord waiting = *WaitingRecord;
    WaitingRecord.reset();
    if (!paymentsStored) return;
    CFile invoices;
    if (LocalSet.OpenFile(invoices, LocalSet.GetFileName(kInvoicesFile.Name), OpenFlags::ReadWrite) != 0) return;
    // Only a slot still counted is written (a clear meanwhile took it away).
    if (IsValid(waiting.Number, RawCount(invoices)))
        (void)WriteRecordAt(invoices, waiting.Number, waiting.Record);  // like any save of an open sale, not flushed
}

int32_t CSaleRecord::Store() { return OpenGateAndWrite(*this, PrepareStore); }

int32_t CSaleRecord::WriteWithStock(CSaleStockChange& stock, bool finished) {
    return OpenGateAndWrite(*this, finished ? PrepareStore : nullptr, &stock);
}

int32_t CSaleRecord::StoreInFile(CFile& invoices) {
    PrepareStore(*this);
    return WriteOnGate(*this, invoices);
}


void ShowSaleStoreNotice() {
    if (StoreNotice.empty()) return;
    std::string text;
    text.swap(StoreNotice);
    AfxMessageBox(text);
}

// Clearing -----------------------------------------------------------------------------------

std::optional<bool> ClearInvoiceStore(const std::function<bool()>& whileHeld) {
    // "Invoices" is held exclusive for the whole clear, so no register reads or writes a sale
    // while the counts of its files go back to 0 one by one.
    CFile invoices;
    if (OpenOrCreate(invoices, kInvoicesFile, OpenFlags::Write) != 0) return std::nullopt;

    bool ok = true;
    for (const CInvoiceFile* kind : {&kSoldFile, &kDesc2File, &kSerialFile, &kMessageFile, &kNotesFile})
        ok = ClearStoreFile(*kind) && ok;
    ok = EmptyStoreFile(invoices, kInvoicesFile) && ok;

    ok = whileHeld() && ok;
    RemoveFile(LocalSet.GetFileName("Track"));
    RemoveFile(LocalSet.GetFileName("TodaysTrack"));
    return ok;
}

