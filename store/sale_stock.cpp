#include "store/sale_stock.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "platform/file.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/stock.h"

namespace {

constexpr const char* kJournalFile = "Stock Journal";
// A chain this long is written to the disk (its products) before the next change begins a new
// one, so that a start never has much to make again.
constexpr uint32_t kChainEntries = 32;
constexpr int64_t kChainBytes = 64 * 1024;

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameRecord(const CProduct& a, const CProduct& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

uint64_t RecordSum(const CProduct& product) { return JournalSum(&product, sizeof product); }

bool ReadAt(CFile& file, int64_t at, void* into, uint32_t size) {
    return file.Seek(at, CFile::begin) == at && file.Read(into, size) == size;
}

// "Invoices" and "Sold" as a settle reads them, held while it settles.
struct CStoredSale {
    CFile Invoices, Sold;
    int32_t InvoiceCount = 0, SoldCount = 0;

    bool Open(std::string& failure) {
        CSoldHeader header{};
        if (CSaleRecord::OpenInvoices(Invoices, InvoiceCount, OpenFlags::ReadShared) != 0 ||
            LocalSet.OpenFile(Sold, LocalSet.GetFileName(kSoldFile.Name), OpenFlags::ReadWrite) != 0 ||
            !ReadAt(Sold, 0, &header, sizeof header)) {
            failure = "The invoices could not be read.";
            return false;
        }
        SoldCount = kSoldFile.Clamp(header.Count, Sold.GetLength());
        return true;
    }
};

// Which of a change's lines stand, as the stored sale holds them. The change is taken back when
// it is the last of the chain, not marked made whole, and the disk still holds the invoice's
// record as it was before the change, which the change would have written otherwise: then only
// lines whose quantity does not change stand, and each line the stored sale holds gets back what
// it held taken before. Otherwise each line the record names whose record holds its product
// stands and gets its new taken quantity. Either way a line the stored sale does not hold stands
// when it holds nothing taken (a line later deleted once its stock was back). A line's record is written only where it does not hold its quantity yet, and
// only for the latest change of the chain that moved it (claimed, judged latest first). An
// invoice the file no longer counts holds no line. False when the files cannot be read or
// written.
bool LinesStood(CStoredSale& stored, const CSaleStockPart& part, bool made, std::set<int32_t>& claimed,
                std::vector<bool>& stood, bool& written, std::string& failure) {
    stood.assign(part.Lines.size(), false);
    CInvoice record;
    const bool counted = part.Invoice < stored.InvoiceCount;
    if (counted && !ReadAt(stored.Invoices, kInvoicesFile.Offset(part.Invoice), &record, sizeof record)) {
        failure = "The invoices could not be read.";
        return false;
    }
    const bool undone = !made && counted && part.StoredSum != part.RecordSum &&
                        JournalSum(&record, sizeof record) == part.StoredSum;
    for (size_t i = 0; i < part.Lines.size(); ++i) {
        const CSaleStockLine& line = part.Lines[i];
        const bool named = counted && line.Record >= 0 && line.Record < stored.SoldCount &&
                           std::find(std::begin(record.SoldRecord), std::end(record.SoldRecord), line.Record) !=
                               std::end(record.SoldRecord);
        CSoldItem item;
        if (named && !ReadAt(stored.Sold, kSoldFile.Offset(line.Record), &item, sizeof item)) {
            failure = "The sold items could not be read.";
            return false;
        }
        const bool held = named && item.Product == line.Product;
        stood[i] = line.Unchanged || (held && !undone) || (!named && line.Taken == 0);
        const float holds = undone ? line.Before : line.Taken;
        if (!claimed.insert(line.Record).second || !held || line.Unchanged || SameBits(item.QtyTaken, holds)) continue;
        const int64_t at = kSoldFile.Offset(line.Record) + int64_t{offsetof(CSaleItem, QtyTaken)};
        if (stored.Sold.Seek(at, CFile::begin) != at || !stored.Sold.Write(&holds, sizeof holds)) {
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

bool CSaleStockChange::WriteJournal(CFile*& journal, const CInvoice& stored, const CInvoice& record) {
    journal = nullptr;
    for (size_t i = 0; i < Part.Lines.size(); ++i) Part.Lines[i].Record = Sale.Items[Tracked[i].Slot].SoldRecord;
    Part.StoredSum = JournalSum(&stored, sizeof stored);
    Part.RecordSum = JournalSum(&record, sizeof record);
    const CJournalTail& tail = Files.JournalTail();
    CStockJournal entry;
    entry.What = "the stock of invoice " + std::to_string(Sale.InvoiceNumber);
    entry.Sale = Part;
    bool follows = tail.Count > 0 && tail.Count < kChainEntries;
    if (follows) {
        entry.Index = tail.Count;
        entry.Previous = tail.LastSum;
        Entry = EncodeStockJournal(entry);
        follows = tail.End + static_cast<int64_t>(Entry.size()) <= kChainBytes;
    }
    Journaled = true;
    if (!follows) {
        // A full chain's products go to the disk before this change begins a chain of its own.
        if (tail.Count > 0 && !Files.Flush()) return false;
        entry.Index = 0;
        entry.Previous = 0;
        Entry = EncodeStockJournal(entry);
    }
    EntryAt = follows ? tail.End : 0;
    const std::string path = LocalSet.GetFileName(kJournalFile);
    const uint32_t size = static_cast<uint32_t>(Entry.size());
    if (LocalSet.OpenOrCreate(Journal, path, OpenFlags::ReadWrite) != 0 || Journal.Seek(EntryAt, CFile::begin) != EntryAt ||
        !Journal.Write(Entry.data(), size) || (!follows && !Journal.SetLength(size)))
        return false;
    journal = &Journal;
    return true;
}

bool CSaleStockChange::WriteTaken(CFile& sold) {
    // The changed lines as the sale holds them now, each run of records that follow on in one
    // write.
    std::vector<std::pair<int32_t, const CSaleItem*>> changed;
    for (size_t i = 0; i < Part.Lines.size(); ++i)
        if (!Part.Lines[i].Unchanged) changed.emplace_back(Part.Lines[i].Record, &Sale.Items[Tracked[i].Slot]);
    std::sort(changed.begin(), changed.end());
    std::string run;
    int32_t first = 0;
    const auto put = [&] {
        const int64_t at = kSoldFile.Offset(first);
        const bool ok = run.empty() || (sold.Seek(at, CFile::begin) == at &&
                                        sold.Write(run.data(), static_cast<uint32_t>(run.size())));
        run.clear();
        return ok;
    };
    for (const auto& [record, item] : changed) {
        if (!run.empty() && record != first + static_cast<int32_t>(run.size() / sizeof(CSaleItem)) && !put()) return false;
        if (run.empty()) first = record;
        run.append(reinterpret_cast<const char*>(item), sizeof(CSaleItem));
    }
    return put() && Files.WriteStaged();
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
        Part.Lines.push_back(
            {-1, line.Product, Tracked[i].Before, line.QtyTaken, SameBits(line.QtyTaken, Tracked[i].Before)});
        PartLine[static_cast<size_t>(Tracked[i].Slot)] = static_cast<int16_t>(i);
    }
    Part.Moves = Moves;
    std::vector<CProduct> before, after;
    Files.StagedRecords(before, after);
    for (size_t i = 0; i < before.size(); ++i)
        Part.Products.push_back(
            {before[i].ProductNumber, before[i].Stock, before[i].AvgCost, RecordSum(before[i]), RecordSum(after[i])});

    const int32_t stored = Sale.WriteWithStock(*this, finished);
    if (stored < 0) {
        SettleFailedStore();
        Journal.Close();
        return -1;
    }
    // Made whole: the chain stands for the products until they reach the disk.
    const uint8_t done = 1;
    const int64_t doneAt = EntryAt + static_cast<int64_t>(Entry.size()) - 1;
    if (Journal.Seek(doneAt, CFile::begin) == doneAt) (void)Journal.Write(&done, sizeof done);
    Journal.Close();
    Files.CoveredByJournal();
    return stored;
}

void CSaleStockChange::SettleFailedStore() {
    // What reached the disk decides: the stock follows the lines the disk holds as taken.
    std::vector<bool> stood;
    if (Journaled && (Journal.IsOpen() ||
                      LocalSet.OpenFile(Journal, LocalSet.GetFileName(kJournalFile), OpenFlags::ReadWrite) == 0)) {
        std::string bytes(static_cast<size_t>(std::max<int64_t>(0, Journal.GetLength())), '\0');
        bytes.resize(Journal.SeekToBegin() == 0 ? Journal.Read(bytes.data(), static_cast<uint32_t>(bytes.size())) : 0);
        size_t end = 0;
        const std::vector<CStockJournal> chain = DecodeStockJournals(bytes, end);
        uint64_t sum = 0;
        if (Entry.size() > sizeof sum) std::memcpy(&sum, Entry.data() + Entry.size() - 1 - sizeof sum, sizeof sum);
        bool settled = true;
        if (!chain.empty() && chain.front().Sale.Invoice >= 0) {
            bool made = false;
            std::string failure;
            std::vector<bool> last;
            settled = SettleSaleStock(Files, chain, made, failure, &last);
            if (settled && chain.back().Sum == sum) stood = last;
            if (!settled) Pending += failure;
        }
        if (settled) {
            (void)(Journal.SetLength(0) && Journal.Flush());
        } else {
            // The journal stays for the next hold of the product files, which follows the disk too.
            Files.CoveredByJournal();
        }
    }
    PutLinesBack(stood);
}

std::string CSaleStockChange::Close() {
    Journal.Close();
    std::string pending = Files.Close();
    if (!Pending.empty()) pending = Pending + (pending.empty() ? "" : "\n\n") + pending;
    Pending.clear();
    return pending;
}

namespace {

// A product of a chain: where it is, its record now, its stock before the chain, and the sums of
// every record the chain may have left on the disk for it.
struct CChained {
    int Position = -1;
    CProduct Current;
    float Stock = 0;
    float AvgCost = 0;
    std::vector<uint64_t> Sums;
};

bool SettleStaged(CProductChange& files, const std::vector<CStockJournal>& chain, bool& made, std::string& failure,
                  std::vector<bool>* stood) {
    files.Stage();
    std::map<uint16_t, CChained> products;
    for (const CStockJournal& entry : chain)
        for (const CSaleStockProduct& product : entry.Sale.Products) {
            auto [at, first] = products.try_emplace(product.Number);
            CChained& chained = at->second;
            if (first) {
                chained.Position = files.FindByNumber(product.Number);
                // A product gone since: the chain's changes were made, and more came after.
                if (chained.Position < 0) return files.Flush();
                if (!files.Read(chained.Position, chained.Current)) {
                    failure = "The product files could not be read.";
                    return false;
                }
                chained.Stock = product.Stock;
                chained.AvgCost = product.AvgCost;
                chained.Sums.push_back(product.BeforeSum);
            }
            chained.Sums.push_back(product.AfterSum);
        }
    for (const auto& [number, chained] : products)
        if (std::find(chained.Sums.begin(), chained.Sums.end(), RecordSum(chained.Current)) == chained.Sums.end())
            return files.Flush();  // changed since: nothing of the chain is left to make

    // Each earlier change was made whole before the next began; the last is as the disk holds it.
    CStoredSale stored;
    if (!stored.Open(failure)) return false;
    std::vector<bool> lines, earlier;
    bool written = false;
    std::set<int32_t> claimed;
    if (!LinesStood(stored, chain.back().Sale, chain.back().Done, claimed, lines, written, failure)) return false;
    for (size_t e = chain.size() - 1; e-- > 0;)
        if (!LinesStood(stored, chain[e].Sale, true, claimed, earlier, written, failure)) return false;
    if (stood) *stood = lines;
    for (const auto& [number, chained] : products) {
        CProduct before = chained.Current;
        before.Stock = chained.Stock;
        before.AvgCost = chained.AvgCost;
        if (!files.Write(chained.Position, before)) {
            failure = "The product files could not be read.";
            return false;
        }
    }
    for (size_t e = 0; e < chain.size(); ++e) {
        const CSaleStockPart& part = chain[e].Sale;
        for (const CSaleStockMove& move : part.Moves) {
            if (e + 1 == chain.size() && !lines[move.Line]) continue;
            if (TakeLineStock(files, part.Lines[move.Line].Product, move.Qty) == CLineStock::Failed) {
                failure = "The product files could not be read.";
                return false;
            }
        }
    }
    std::vector<CProduct> current, settled;
    files.StagedRecords(current, settled);
    bool changed = false;
    for (size_t i = 0; i < current.size() && !changed; ++i) changed = !SameRecord(current[i], settled[i]);
    made = changed || written;
    // Every product and line the chain wrote reaches the disk before the chain may go.
    if ((changed && !files.WriteStaged()) || !files.Flush({&stored.Sold})) {
        failure = "The product files could not be written.";
        return false;
    }
    return true;
}

}  // namespace

bool SettleSaleStock(CProductChange& files, const std::vector<CStockJournal>& chain, bool& made, std::string& failure,
                     std::vector<bool>* stood) {
    made = false;
    if (chain.empty()) return true;
    const bool settled = SettleStaged(files, chain, made, failure, stood);
    files.Unstage();  // what is not written now is as the stored sale says already
    return settled;
}
