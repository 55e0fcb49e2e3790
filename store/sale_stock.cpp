#include "store/sale_stock.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/file.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/stock.h"

namespace {

constexpr const char* kJournalFile = "Stock Journal";

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameRecord(const CProduct& a, const CProduct& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

uint64_t RecordSum(const CProduct& product) { return JournalSum(&product, sizeof product); }

bool ReadAt(CFile& file, int64_t at, void* into, uint32_t size) {
    return file.Seek(at, CFile::begin) == at && file.Read(into, size) == size;
}

// The stored sale as a change of its stock finds it: which of the part's lines stand. A line
// stands when the invoice's record names the line's record and that record holds the line's
// product: it then holds the new taken quantity (written here into sold where it does not yet,
// the change finished). A line the stored sale does not hold stands when it holds nothing taken
// (a line later deleted once its stock was back); one that held stock taken and never reached
// the disk does not. An invoice the file no longer counts holds no line. False when the files
// cannot be read or written.
bool LinesStood(const CSaleStockPart& part, CFile& sold, std::vector<bool>& stood, bool& written,
                std::string& failure) {
    stood.assign(part.Lines.size(), false);
    written = false;
    CFile invoices;
    int32_t count = 0;
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) {
        failure = "The invoices could not be read.";
        return false;
    }
    CInvoice record;
    const bool counted = part.Invoice < count;
    if (counted && !ReadAt(invoices, kInvoicesFile.Offset(part.Invoice), &record, sizeof record)) {
        failure = "The invoices could not be read.";
        return false;
    }
    CSoldHeader header{};
    if (counted && (LocalSet.OpenFile(sold, LocalSet.GetFileName(kSoldFile.Name), OpenFlags::ReadWrite) != 0 ||
                    !ReadAt(sold, 0, &header, sizeof header))) {
        failure = "The sold items could not be read.";
        return false;
    }
    const int32_t soldCount = counted ? kSoldFile.Clamp(header.Count, sold.GetLength()) : 0;
    for (size_t i = 0; i < part.Lines.size(); ++i) {
        const CSaleStockLine& line = part.Lines[i];
        const bool named = counted && line.Record >= 0 && line.Record < soldCount &&
                           std::find(std::begin(record.SoldRecord), std::end(record.SoldRecord), line.Record) !=
                               std::end(record.SoldRecord);
        CSoldItem item;
        if (named && !ReadAt(sold, kSoldFile.Offset(line.Record), &item, sizeof item)) {
            failure = "The sold items could not be read.";
            return false;
        }
        const bool held = named && item.Product == line.Product;
        stood[i] = line.Unchanged || held || (!named && line.Taken == 0);
        if (!held || line.Unchanged || SameBits(item.QtyTaken, line.Taken)) continue;
        const int64_t at = kSoldFile.Offset(line.Record) + int64_t{offsetof(CSaleItem, QtyTaken)};
        if (sold.Seek(at, CFile::begin) != at || !sold.Write(&line.Taken, sizeof line.Taken)) {
            failure = "The sold items could not be written.";
            return false;
        }
        written = true;
    }
    return true;
}

}  // namespace

int OpenCases(float& productStock, float& caseStock, float unitsPerCase) {
    if (!(unitsPerCase > 0)) return 0;
    int opened = 0;
    while (caseStock >= 1 && productStock <= 0) {
        caseStock -= 1;
        productStock += unitsPerCase;
        ++opened;
    }
    return opened;
}

CLineStock TakeLineStock(CProductChange& files, uint16_t number, float q) {
    const int position = files.FindByNumber(number);
    if (position < 0) return CLineStock::NotKept;
    auto product = std::make_unique<CProduct>();
    if (!files.Read(position, *product)) return CLineStock::Failed;
    if (product->Options & kProductService) return CLineStock::NotKept;

    CStockFigures figures{product->Stock, product->AvgCost, product->Cost};
    TakeFromStockFigures(figures, q);
    product->Stock = figures.Stock;
    product->AvgCost = figures.AvgCost;

    const uint16_t caseNumber = product->Parts[0];
    if (product->Stock <= 0 && (product->Options3 & kProductCase) && caseNumber != product->ProductNumber) {
        const int casePosition = files.FindByNumber(caseNumber);
        auto caseProduct = std::make_unique<CProduct>();
        if (casePosition >= 0 && files.Read(casePosition, *caseProduct)) {
            OpenCases(product->Stock, caseProduct->Stock, product->PartQtys[0]);
            // Cases not opened on file leave the product short, as a shelf count will show.
            (void)files.Write(casePosition, *caseProduct);
        }
    }
    if (product->Stock == 0) product->AvgCost = 0;
    return files.Write(position, *product) ? CLineStock::Moved : CLineStock::Failed;
}

CSaleStockChange::CSaleStockChange(CSaleRecord& sale) : Sale(sale) { PartLine.fill(-1); }

bool CSaleStockChange::Open(std::string& failure) {
    if (!Files.Open(failure)) return false;
    Files.Stage();
    return true;
}

CLineStock CSaleStockChange::Take(int slot, float q) {
    if (slot < 0 || slot >= kSaleItems) return CLineStock::NotKept;
    const CSaleItem& line = Sale.Items[slot];
    auto tracked = std::find_if(Tracked.begin(), Tracked.end(), [slot](const CTracked& t) { return t.Slot == slot; });
    if (tracked == Tracked.end()) tracked = Tracked.insert(Tracked.end(), {slot, line.Product, line.QtyTaken});
    const CLineStock taken = TakeLineStock(Files, line.Product, q);
    if (taken == CLineStock::Moved) Moves.push_back({static_cast<uint16_t>(tracked - Tracked.begin()), q});
    return taken;
}

const CSaleItem& CSaleStockChange::FirstForm(int slot, const CSaleItem& item, CSaleItem& room) const {
    const int line = slot >= 0 && slot < kSaleItems ? PartLine[static_cast<size_t>(slot)] : -1;
    if (line < 0 || Part.Lines[static_cast<size_t>(line)].Unchanged) return item;
    room = item;
    room.QtyTaken = Tracked[static_cast<size_t>(line)].Before;
    return room;
}

bool CSaleStockChange::WriteJournal(CFile*& journal) {
    journal = nullptr;
    for (size_t i = 0; i < Part.Lines.size(); ++i) Part.Lines[i].Record = Sale.Items[Tracked[i].Slot].SoldRecord;
    CStockJournal whole;
    whole.What = "the stock of invoice " + std::to_string(Sale.InvoiceNumber);
    whole.Sale = Part;
    const std::string path = LocalSet.GetFileName(kJournalFile);
    const std::string bytes = EncodeStockJournal(whole);
    Journaled = true;
    if (LocalSet.OpenOrCreate(Journal, path, OpenFlags::ReadWrite) != 0 ||
        !WriteJournalFile(Journal, {path, bytes, true}))
        return false;
    journal = &Journal;
    return true;
}

bool CSaleStockChange::WriteTaken(CFile& sold) {
    for (size_t i = 0; i < Part.Lines.size(); ++i) {
        const CSaleStockLine& line = Part.Lines[i];
        if (line.Unchanged) continue;
        const int64_t at = kSoldFile.Offset(line.Record) + int64_t{offsetof(CSaleItem, QtyTaken)};
        if (sold.Seek(at, CFile::begin) != at || !sold.Write(&line.Taken, sizeof line.Taken)) return false;
    }
    return Files.WriteStaged();
}

void CSaleStockChange::PutLinesBack(const std::vector<bool>& stood) {
    for (size_t i = 0; i < Tracked.size(); ++i)
        if (i >= stood.size() || !stood[i]) Sale.Items[Tracked[i].Slot].QtyTaken = Tracked[i].Before;
}

int32_t CSaleStockChange::Store(bool finished) {
    if (Moves.empty()) {
        // Nothing moved: the sale is stored as any other, with the product files let go.
        Pending += Files.Close();
        return finished ? Sale.Store() : Sale.Save();
    }
    // A line that left its slot cannot be found by its record: nothing of the change is kept.
    for (const CTracked& tracked : Tracked)
        if (Sale.Items[tracked.Slot].Product != tracked.Product) {
            PutLinesBack({});
            return -1;
        }
    Part = CSaleStockPart();
    Part.Invoice = Sale.InvoiceNumber;
    for (size_t i = 0; i < Tracked.size(); ++i) {
        const CSaleItem& line = Sale.Items[Tracked[i].Slot];
        Part.Lines.push_back({-1, line.Product, line.QtyTaken, SameBits(line.QtyTaken, Tracked[i].Before)});
        PartLine[static_cast<size_t>(Tracked[i].Slot)] = static_cast<int16_t>(i);
    }
    Part.Moves = Moves;
    std::vector<CProduct> after;
    Files.StagedRecords(Part.Before, after);
    for (const CProduct& product : after) Part.After.push_back(RecordSum(product));

    const int32_t stored = Sale.WriteWithStock(*this, finished);
    if (stored >= 0) {
        (void)Journal.SetLength(0);
        Journal.Close();
        return stored;
    }
    // What reached the disk decides: the stock follows the lines the disk holds as taken.
    std::vector<bool> stood(Part.Lines.size(), false);
    if (Journaled) {
        bool made = false;
        std::string failure;
        if (SettleSaleStock(Files, Part, made, failure, &stood)) {
            if (Journal.IsOpen() || LocalSet.OpenFile(Journal, LocalSet.GetFileName(kJournalFile), OpenFlags::ReadWrite) == 0)
                (void)(Journal.SetLength(0) && Journal.Flush());
        } else {
            // The journal stays for the next hold of the product files, which follows the disk too.
            Pending += failure;
        }
    }
    Journal.Close();
    PutLinesBack(stood);
    return -1;
}

std::string CSaleStockChange::Close() {
    Journal.Close();
    std::string pending = Files.Close();
    if (!Pending.empty()) pending = Pending + (pending.empty() ? "" : "\n\n") + pending;
    Pending.clear();
    return pending;
}

namespace {

bool SettleStaged(CProductChange& files, const CSaleStockPart& part, bool& made, std::string& failure,
                  std::vector<bool>* stood) {
    made = false;
    files.Stage();
    // Products changed since the journal was written: the change was made before them.
    std::vector<int> positions;
    for (size_t i = 0; i < part.Before.size(); ++i) {
        const CProduct& before = part.Before[i];
        const int position = files.FindByNumber(before.ProductNumber);
        auto current = std::make_unique<CProduct>();
        if (position < 0) return true;
        if (!files.Read(position, *current)) {
            failure = "The product files could not be read.";
            return false;
        }
        if (!SameRecord(*current, before) && (i >= part.After.size() || RecordSum(*current) != part.After[i])) return true;
        positions.push_back(position);
    }
    CFile sold;
    std::vector<bool> lines;
    bool written = false;
    if (!LinesStood(part, sold, lines, written, failure)) return false;
    if (stood) *stood = lines;

    for (size_t i = 0; i < part.Before.size(); ++i)
        if (!files.Write(positions[i], part.Before[i])) {
            failure = "The product files could not be read.";
            return false;
        }
    for (const CSaleStockMove& move : part.Moves) {
        if (!lines[move.Line]) continue;
        if (TakeLineStock(files, part.Lines[move.Line].Product, move.Qty) == CLineStock::Failed) {
            failure = "The product files could not be read.";
            return false;
        }
    }
    std::vector<CProduct> current, settled;
    files.StagedRecords(current, settled);
    bool changed = false;
    for (size_t i = 0; i < current.size() && !changed; ++i) changed = !SameRecord(current[i], settled[i]);
    made = changed || written;
    if ((changed && !files.WriteStaged()) || (made && !files.Flush({&sold}))) {
        failure = "The product files could not be written.";
        return false;
    }
    return true;
}

}  // namespace

bool SettleSaleStock(CProductChange& files, const CSaleStockPart& part, bool& made, std::string& failure,
                     std::vector<bool>* stood) {
    const bool settled = SettleStaged(files, part, made, failure, stood);
    files.Unstage();  // what is not written now is as the stored sale says already
    return settled;
}
