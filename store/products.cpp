#include "store/products.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string_view>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/progress.h"
#include "store/recovery.h"
#include "store/sale_stock.h"
#include "store/stock_journal.h"

CProductIndexHeader ProductIndex{};
CProduct CurrentProduct;
std::vector<CProductIndexEntry> ProductIndexEntries;
std::vector<CProductSummary> ProductSummaries;

std::recursive_mutex& ProductIndexMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

namespace {

constexpr const char* kProductsFile = "Products";
constexpr const char* kIndexFile = "Product Index";
constexpr const char* kJournalFile = "Stock Journal";
constexpr int64_t kRecordSize = sizeof(CProduct);
constexpr int64_t kEntrySize = sizeof(CProductIndexEntry);
constexpr int64_t kHeaderSize = sizeof(CProductIndexHeader);
constexpr int kBlockRecords = 256;  // records read at once by the load and the refresh

constexpr const char* kIndexOpenFailed = "Can not open Products Index file.";
constexpr const char* kProductsLoadFailed = "Can not open Products file.";
constexpr const char* kNoMemory = "Not enough RAM for Products Index.";
constexpr const char* kReadError = "Error reading Products file.\n\n";

// A bounded copy into a fixed field: at most width - 1 characters, zero-padded.
void CopyText(char* to, const char* from, size_t width) {
    size_t n = strnlen(from, width - 1);
    std::memcpy(to, from, n);
    std::memset(to + n, 0, width - n);
}

std::string_view EntryItem(const CProductIndexEntry& e) {
    return std::string_view(e.ItemNumber, strnlen(e.ItemNumber, kItemNumberWidth));
}

// Case folding by the 1252 rules, as a table: the hashes fold every item number they index.
struct CFoldTable {
    unsigned char Upper[256];
    CFoldTable() {
        for (int c = 0; c < 256; ++c) Upper[c] = static_cast<unsigned char>(AnsiToUpper(static_cast<char>(c)));
    }
};
const CFoldTable kFold;

constexpr uint32_t kHashSeed = 2166136261u;
constexpr uint32_t kHashPrime = 16777619u;

// Item numbers and UPCs hash folded, so one chain serves the lookups that ignore case and
// those that do not (which then compare exactly).
uint32_t HashItem(std::string_view text) {
    uint32_t h = kHashSeed;
    for (char c : text) h = (h ^ kFold.Upper[static_cast<unsigned char>(c)]) * kHashPrime;
    return h;
}

// Positions chained by a key's hash, so a lookup by product number, item number or UPC touches
// a bucket or two instead of walking the whole index.
class CPositionHash {
public:
    void Reset(size_t capacity) {
        size_t buckets = 1;
        while (buckets < capacity) buckets <<= 1;
        Buckets.assign(buckets, -1);
        Next.assign(capacity, -1);
        Mask = static_cast<uint32_t>(buckets - 1);
    }
    // Room for positions up to capacity, keeping what is hashed; false, with nothing changed,
    // when the capacity needs more buckets (the caller resets and hashes again).
    bool Grow(size_t capacity) {
        size_t buckets = 1;
        while (buckets < capacity) buckets <<= 1;
        if (buckets != Buckets.size()) return false;
        Next.resize(capacity, -1);
        return true;
    }
    void Prefetch(uint32_t hash) const { __builtin_prefetch(&Buckets[hash & Mask], 1); }
    void Insert(int p, uint32_t hash) {
        int32_t& head = Buckets[hash & Mask];
        Next[p] = head;
        head = p;
    }
    void Remove(int p, uint32_t hash) {
        int32_t* link = &Buckets[hash & Mask];
        while (*link >= 0 && *link != p) link = &Next[*link];
        if (*link == p) *link = Next[p];
        Next[p] = -1;
    }
    // The lowest position in the hash's chain that matches.
    template <typename Matches>
    int Find(uint32_t hash, Matches matches) const {
        if (Buckets.empty()) return -1;
        int best = -1;
        for (int32_t q = Buckets[hash & Mask]; q >= 0; q = Next[q])
            if ((best < 0 || q < best) && matches(q)) best = q;
        return best;
    }
    // Every position in the hash's chain that matches, lowest first.
    template <typename Matches>
    std::vector<int> FindAll(uint32_t hash, Matches matches) const {
        std::vector<int> found;
        if (Buckets.empty()) return found;
        for (int32_t q = Buckets[hash & Mask]; q >= 0; q = Next[q])
            if (matches(q)) found.push_back(q);
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::vector<int32_t> Buckets;
    std::vector<int32_t> Next;
    uint32_t Mask = 0;
};

CPositionHash ByNumber;
CPositionHash ByItem;
CPositionHash ByUpc;  // from the summaries; products without a UPC are left out
int Indexed = 0;  // positions 0 to Indexed - 1 are in the hashes: the count read with the entries

std::string_view ItemAt(int p) { return EntryItem(ProductIndexEntries[p]); }

std::string_view UpcAt(int p) {
    const CProductSummary& s = ProductSummaries[p];
    return std::string_view(s.UPC, strnlen(s.UPC, sizeof s.UPC));
}

int FindNumber(uint16_t number) {
    return ByNumber.Find(number, [number](int p) { return ProductIndexEntries[p].Number == number; });
}

int FindItem(std::string_view text, bool ignoreCase) {
    if (text.size() >= kItemNumberWidth) return -1;
    const uint32_t h = HashItem(text);
    // abc and ABC may both be stored: the one typed exactly wins over a case-blind match.
    const int exact = ByItem.Find(h, [text](int p) { return ItemAt(p) == text; });
    if (exact >= 0 || !ignoreCase) return exact;
    return ByItem.Find(h, [text](int p) { return AnsiEqualNoCase(ItemAt(p), text); });
}

int Capacity() { return static_cast<int>(ProductIndexEntries.size()); }

// Every product without a UPC would share one chain, and a lookup never asks for "".
void IndexUpc(int p) {
    const std::string_view upc = UpcAt(p);
    if (!upc.empty()) ByUpc.Insert(p, HashItem(upc));
}

void UnindexUpc(int p) {
    const std::string_view upc = UpcAt(p);
    if (!upc.empty()) ByUpc.Remove(p, HashItem(upc));
}

void IndexPosition(int p) {
    const CProductIndexEntry& e = ProductIndexEntries[p];
    ByNumber.Insert(p, e.Number);
    ByItem.Insert(p, HashItem(EntryItem(e)));
    IndexUpc(p);
}

void UnindexPosition(int p) {
    const CProductIndexEntry& e = ProductIndexEntries[p];
    ByNumber.Remove(p, e.Number);
    ByItem.Remove(p, HashItem(EntryItem(e)));
    UnindexUpc(p);
}

bool SameKeys(const CProductIndexEntry& a, const CProductIndexEntry& b) {
    return a.Number == b.Number && EntryItem(a) == EntryItem(b);
}

void SetEntry(int p, const CProductIndexEntry& entry) {
    const bool indexed = p < Indexed;
    const bool rekey = indexed && !SameKeys(ProductIndexEntries[p], entry);
    if (rekey) UnindexPosition(p);
    ProductIndexEntries[p] = entry;
    if (rekey) IndexPosition(p);
}

void SetIndexedCount(int count) {
    while (Indexed > count) UnindexPosition(--Indexed);
    while (Indexed < count) IndexPosition(Indexed++);
}

// Replaces both arrays by capacity empty slots; the program cannot run without them, so a
// failure throws std::bad_alloc to the load, which reports it.
void AllocateArrays(int capacity) {
    ProductIndexEntries.assign(capacity, CProductIndexEntry{});
    CProductSummary cleared;
    cleared.Clear();
    ProductSummaries.assign(capacity, cleared);
    ByNumber.Reset(capacity);
    ByItem.Reset(capacity);
    ByUpc.Reset(capacity);
    Indexed = 0;
}

// The arrays of a full load of count products: kept as they are (grown or cut to capacity),
// since the load writes the first count slots anyway; only the slots behind them are cleared.
void PrepareArrays(int capacity, int count) {
    CProductSummary cleared;
    cleared.Clear();
    ProductIndexEntries.resize(capacity);
    ProductSummaries.resize(capacity, cleared);
    std::fill(ProductIndexEntries.begin() + count, ProductIndexEntries.end(), CProductIndexEntry{});
    std::fill(ProductSummaries.begin() + count, ProductSummaries.end(), cleared);
    ByNumber.Reset(capacity);
    ByItem.Reset(capacity);
    ByUpc.Reset(capacity);
    Indexed = 0;
}

int CapacityFor(int count) { return std::min(count + kProductCapacityStep, kMaxProducts); }

// The product capacity lives in the store settings so that every register allocates alike.
void StoreProductCapacity(int capacity) {
    std::lock_guard lock(HeadMutex);
    if (Head.ProductCapacity == capacity) return;
    // The capacity in memory serves this session; the next grow tries again.
    (void)ChangeHead([capacity](CHead& head) { head.ProductCapacity = static_cast<uint16_t>(capacity); });
}

// A damaged count is held to what the index file holds and to the store's limit.
void ClampCount(CProductIndexHeader& header, int64_t indexLength) {
    int64_t entries = indexLength > kHeaderSize ? (indexLength - kHeaderSize) / kEntrySize : 0;
    header.Count = static_cast<uint16_t>(std::min<int64_t>({header.Count, entries, kMaxProducts}));
}

// Copies the record's summary fields; returns the UPC's length.
size_t CopySummary(CProductSummary& s, const CProduct& r) {
    s.Department = r.Department;
    s.Category = r.Category;
    s.Vendor = r.Vendors[0];
    s.Options = r.Options;
    s.Options2 = r.Options2;
    s.Price = r.Prices[0];
    s.Stock = r.Stock;
    // Same widths as the record's fields: copied whole and terminated at the last byte.
    static_assert(sizeof s.UPC == sizeof r.UPC && sizeof s.Description == sizeof r.Description &&
                  sizeof s.Picture == sizeof r.Picture);
    std::memcpy(s.UPC, r.UPC, sizeof s.UPC);
    s.UPC[sizeof s.UPC - 1] = 0;
    std::memcpy(s.Description, r.Description, sizeof s.Description);
    s.Description[sizeof s.Description - 1] = 0;
    std::memcpy(s.Picture, r.Picture, sizeof s.Picture);
    s.Picture[sizeof s.Picture - 1] = 0;
    return strnlen(s.UPC, sizeof s.UPC);
}

void FillSummary(int p, const CProduct& r) {
    CProductSummary& s = ProductSummaries[p];
    // The UPC hash follows the summary: the old code must no longer find this position.
    const bool rekey = p < Indexed && UpcAt(p) != std::string_view(r.UPC, strnlen(r.UPC, sizeof s.UPC - 1));
    if (rekey) UnindexUpc(p);
    CopySummary(s, r);
    if (rekey) IndexUpc(p);
}

void TerminateItems(CProductIndexEntry* entries, int count) {
    for (int n = 0; n < count; ++n) entries[n].ItemNumber[kItemNumberWidth - 1] = 0;
}

// Room for a block of records, read straight from the file: nothing is cleared or dated first.
class CRecordBuffer {
public:
    CRecordBuffer() = default;
    ~CRecordBuffer() { std::free(Records); }
    CRecordBuffer(const CRecordBuffer&) = delete;
    CRecordBuffer& operator=(const CRecordBuffer&) = delete;
    CProduct* Room() {
        if (!Records) Records = static_cast<CProduct*>(std::malloc(kBlockRecords * sizeof(CProduct)));
        if (!Records) throw std::bad_alloc();
        return Records;
    }

private:
    CProduct* Records = nullptr;
};

// Reads records first .. first + count - 1 in large blocks; each one read goes to take(n, r).
// False when the file ended early.
template <typename Take>
bool ReadRecords(CFile& products, int first, int count, CRecordBuffer& room, Take take) {
    if (count <= 0) return true;
    if (products.Seek(first * kRecordSize, CFile::begin) < 0) return false;
    CProduct* buffer = room.Room();
    for (int done = 0; done < count;) {
        int block = std::min(count - done, kBlockRecords);
        uint32_t got = products.Read(buffer, static_cast<uint32_t>(block * kRecordSize));
        int whole = static_cast<int>(got / kRecordSize);
        for (int i = 0; i < whole; ++i) take(first + done + i, buffer[i]);
        if (whole < block) return false;
        done += block;
    }
    return true;
}

// Brings the in-memory index up to date from an open index file: one header read when nothing
// changed; otherwise the entries once and only the records whose stamps moved. products is
// the held "Products" file of a change, or null to open it for reading here. A short record
// leaves its message in pending. reloadAll reads every entry and record again (after a rebuild).
void RefreshFrom(CFile& index, CFile* products, std::string& pending, bool reloadAll = false) {
    const uint8_t kept = ProductIndex.ChangeCounter;
    CProductIndexHeader header{};
    index.SeekToBegin();
    index.Read(&header, sizeof header);
    ClampCount(header, index.GetLength());
    ProductIndex = header;
    const int count = header.Count;

    bool grew = false;
    // At the store's limit the arrays already hold every product: growing again would only
    // re-read the whole store at every refresh.
    if (count >= Capacity() && Capacity() < kMaxProducts) {
        int capacity = CapacityFor(count);
        (void)Head.Load();  // another register may have grown it already; the copy in memory serves otherwise
        StoreProductCapacity(capacity);
        AllocateArrays(capacity);
        grew = true;
    }
    grew = grew || reloadAll;
    if (header.ChangeCounter == kept && count == Indexed && !grew) return;

    std::vector<CProductIndexEntry> fresh(count);
    index.Seek(kHeaderSize, CFile::begin);
    index.Read(fresh.data(), static_cast<uint32_t>(count * kEntrySize));
    TerminateItems(fresh.data(), count);
    const int common = std::min(Indexed, count);
    for (int p = 0; p < common; ++p) SetEntry(p, fresh[p]);
    SetIndexedCount(common);
    for (int p = common; p < count; ++p) ProductIndexEntries[p] = fresh[p];
    SetIndexedCount(count);

    CFile shared;
    if (!products) {
        index.Close();
        if (LocalSet.OpenFile(shared, LocalSet.GetFileName(kProductsFile), OpenFlags::ReadShared) != 0) return;
        products = &shared;
    }
    auto stale = [&](int n) { return grew || ProductIndexEntries[n].Stamp != ProductSummaries[n].Stamp; };
    CRecordBuffer buffer;
    for (int n = 0; n < count;) {
        if (!stale(n)) {
            ++n;
            continue;
        }
        int end = n + 1;
        while (end < count && stale(end)) ++end;
        bool whole = ReadRecords(*products, n, end - n, buffer, [](int at, const CProduct& r) {
            ProductSummaries[at].Stamp = ProductIndexEntries[at].Stamp;
            FillSummary(at, r);
        });
        if (!whole) {
            pending = kReadError;
            break;
        }
        n = end;
    }
}

// ---- a lost or damaged index ----

constexpr CRecordFrame kProductFrame{0, static_cast<uint32_t>(kRecordSize)};

// A stored record's product number; 0 when the bytes hold no product.
uint16_t ProductNumberOf(const void* bytes) { return static_cast<const CProduct*>(bytes)->ProductNumber; }

bool ReadBytesAt(CFile& file, int64_t at, void* into, uint32_t count) {
    return file.Seek(at, CFile::begin) == at && file.Read(into, count) == count;
}

// Whether the index must be made again from the records: it has no header, its count reaches
// past the entries it holds, or (whole) a product lies beyond its count that no counted entry
// names. before is the count it held, -1 without a header.
bool IndexNeedsRebuild(CFile& index, CFile* products, int& before) {
    CProductIndexHeader header{};
    if (index.GetLength() < kHeaderSize || !ReadBytesAt(index, 0, &header, sizeof header)) {
        before = -1;
        return true;
    }
    before = header.Count;
    const int64_t entries = (index.GetLength() - kHeaderSize) / kEntrySize;
    if (header.Count > entries || header.Count > kMaxProducts) return true;
    if (!products) return false;
    std::vector<CProductIndexEntry> counted(header.Count);
    if (header.Count && !ReadBytesAt(index, kHeaderSize, counted.data(), static_cast<uint32_t>(header.Count * kEntrySize)))
        return true;
    NumberSet numbers;
    for (const auto& e : counted) numbers[e.Number] = true;
    return CountHiddenRecords(*products, kProductFrame, header.Count, ProductNumberOf, numbers) > 0;
}

// Makes "Product Index" again from "Products", both held exclusively: the products close up
// from position 0, each entry's stamp and the change counter move on (so every register reads
// every record again), and numbers already handed out stay used. Returns the product count.
int RebuildProductIndex(CFile& index, CFile& products) {
    CProductIndexHeader header{0, 0, 1, 0, 0};
    const bool hadHeader = index.GetLength() >= kHeaderSize && ReadBytesAt(index, 0, &header, sizeof header);
    const int64_t held = std::min<int64_t>(index.GetLength() > kHeaderSize ? (index.GetLength() - kHeaderSize) / kEntrySize : 0, kMaxProducts);
    std::vector<CProductIndexEntry> old(static_cast<size_t>(held));
    if (held && !ReadBytesAt(index, kHeaderSize, old.data(), static_cast<uint32_t>(held * kEntrySize))) old.clear();

    std::vector<CProductIndexEntry> entries;
    const CRebuiltRecords rebuilt = RebuildRecords(products, kProductFrame, kMaxProducts, ProductNumberOf,
                                                   [&](int p, const void* bytes) {
        const auto& record = *static_cast<const CProduct*>(bytes);
        CProductIndexEntry e{};
        if (p < static_cast<int>(old.size())) e = old[p];
        ++e.Stamp;
        e.Number = record.ProductNumber;
        CopyText(e.ItemNumber, record.ItemNumber, kItemNumberWidth);
        entries.push_back(e);
    });
    const uint16_t next = static_cast<uint16_t>(rebuilt.Highest == 0xFFFF ? 1 : rebuilt.Highest + 1);
    if (!hadHeader || header.NextNumber <= rebuilt.Highest) header.NextNumber = next;
    header.Count = static_cast<uint16_t>(rebuilt.Count);
    ++header.ChangeCounter;
    // An index that did not reach the file is rebuilt on the next open.
    if (!entries.empty() && index.Seek(kHeaderSize, CFile::begin) == kHeaderSize)
        (void)index.Write(entries.data(), static_cast<uint32_t>(entries.size() * kEntrySize));
    index.SeekToBegin();
    (void)index.Write(&header, sizeof header);
    return rebuilt.Count;
}

std::string RebuiltText(int before, int after) {
    return IndexRebuiltText(LocalSet.GetFileName(kIndexFile), LocalSet.GetFileName(kProductsFile), "product", before, after);
}

// At start-up: an index that is missing, cut or whose count hides products is made again from
// the records, with both files held exclusively ("Product Index" first). A register starting at
// the same moment waits for the hold and then finds the index sound. Returns what to tell the
// shop, or "" (also for a new store, whose empty index is simply made).
std::string MendProductIndex() {
    const std::string indexPath = LocalSet.GetFileName(kIndexFile);
    const std::string productsPath = LocalSet.GetFileName(kProductsFile);
    int before = 0;
    {
        CFile index, products;
        const int cause = LocalSet.OpenFile(index, indexPath, OpenFlags::ReadShared);
        if (cause != 0 && cause != FileCause::NotFound) return {};  // the load reports it
        if (cause == 0) {
            const bool opened = LocalSet.OpenFile(products, productsPath, OpenFlags::ReadShared) == 0;
            if (!IndexNeedsRebuild(index, opened ? &products : nullptr, before)) return {};
        }
    }
    CFile index, products;
    if (LocalSet.OpenOrCreate(index, indexPath, OpenFlags::ReadWrite) != 0) return {};
    if (LocalSet.OpenOrCreate(products, productsPath, OpenFlags::ReadWrite) != 0) return {};
    if (!IndexNeedsRebuild(index, &products, before)) return {};
    if (before < 0 && kProductFrame.Stored(products) == 0) {
        const CProductIndexHeader empty{0, 0, 1, 0, 0};
        // An index that did not reach the file is rebuilt on the next open.
        (void)index.Write(&empty, sizeof empty);
        return {};
    }
    return RebuiltText(before, RebuildProductIndex(index, products));
}

void AddPending(std::string& pending, const std::string& text) {
    if (text.empty()) return;
    if (!pending.empty()) pending += "\n\n";
    pending += text;
}

thread_local int MessagesHeld = 0;
thread_local std::vector<std::string> WaitingMessages;

void ShowMessages(const std::string& first, const std::string& second = {}) {
    for (const std::string* text : {&first, &second}) {
        if (text->empty()) continue;
        if (MessagesHeld > 0) WaitingMessages.push_back(*text);
        else AfxMessageBox(*text);
    }
}

bool ReadRecordAt(CFile& products, int position, CProduct& product) {
    // Read aside, so that a short read leaves product as it was; raw bytes, as a cleared
    // record would ask the clock for nothing.
    alignas(CProduct) unsigned char record[sizeof(CProduct)];
    if (products.Seek(position * kRecordSize, CFile::begin) < 0) return false;
    if (products.Read(record, sizeof record) != sizeof record) return false;
    std::memcpy(static_cast<void*>(&product), record, sizeof record);
    return true;
}

// Opens "Products" for reading and reads the record at a position into product.
bool ReadShared(int position, CProduct& product) {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(kProductsFile), OpenFlags::ReadShared) != 0) return false;
    bool ok = ReadRecordAt(file, position, product);
    file.Close();
    if (ok) FillSummary(position, product);
    return ok;
}

}  // namespace

std::string ModifierGroupList(uint8_t bits) {
    std::string text;
    for (int bit = 0; bit < 6; ++bit) {
        if (!(bits & (1u << bit))) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(bit + 1);
    }
    return text;
}

bool ScanProducts(int first, const std::function<bool(int position, const CProduct& record)>& take,
                  CProduct* last) {
    std::lock_guard lock(ProductIndexMutex());
    RefreshProductIndex();
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(kProductsFile), OpenFlags::ReadShared) != 0) return false;
    const int count = std::min<int>(ProductIndex.Count, static_cast<int>(ProductSummaries.size()));
    if (first < 0) first = 0;
    CRecordBuffer room;
    CProduct* buffer = room.Room();
    if (first < count && file.Seek(first * kRecordSize, CFile::begin) < 0) return false;
    for (int done = first; done < count;) {
        const int block = std::min(count - done, kBlockRecords);
        const uint32_t got = file.Read(buffer, static_cast<uint32_t>(block * kRecordSize));
        const int whole = static_cast<int>(got / kRecordSize);
        for (int i = 0; i < whole; ++i) {
            if (take(done + i, buffer[i])) continue;
            if (last) *last = buffer[i];
            return true;
        }
        if (last && whole > 0) *last = buffer[whole - 1];
        if (whole < block) return false;
        done += block;
    }
    return true;
}

bool DeleteAllProducts() {
    std::string failure, pending;
    bool ok = false;
    {
        CProductChange change;
        if (change.Open(failure)) {
            ok = change.RemoveAll();
            pending = change.Close();
        }
    }
    ShowMessages(pending, failure);
    return ok;
}

void CProductSummary::Clear() {
    Department = Category = Vendor = Options = Options2 = Stamp = 0;
    Price = Stock = 0;
    std::memset(UPC, 0, sizeof UPC);
    std::memset(Description, 0, sizeof Description);
    std::memset(Picture, 0, sizeof Picture);
}

CProduct::CProduct() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Clear();
}

void CProduct::Clear() {
    auto* bytes = reinterpret_cast<unsigned char*>(this);
    // Bytes 178-179 are alignment only and keep whatever they hold.
    std::memset(bytes, 0, offsetof(CProduct, Reserved178));
    std::memset(bytes + offsetof(CProduct, AddOnDefaults), 0, offsetof(CProduct, ItemNumber) - offsetof(CProduct, AddOnDefaults));
    TaxID = 1;
    OrderQty = 1.0f;
    // Texts are emptied by their first byte only.
    ItemNumber[0] = 0;
    for (auto& text : VendorItemNumbers) text[0] = 0;
    UPC[0] = 0;
    Description[0] = 0;
    LongDescription[0] = 0;
    ShortDescription[0] = 0;
    PromptMessage[0] = 0;
    Manufacturer[0] = 0;
    for (auto& text : CustomTexts) text[0] = 0;
    Picture[0] = 0;
    Date = CDateTime::Now();
}

namespace {

// The load under the index lock; the messages it leaves are shown once the lock is released.
std::string LoadLocked(std::string& mended, bool& whole) {
    (void)Head.Load();  // unread settings keep the copy in memory
    mended = MendProductIndex();

    const std::string indexPath = LocalSet.GetFileName(kIndexFile);
    CFile index;
    int cause = LocalSet.OpenOrCreate(index, indexPath, OpenFlags::ReadShared, [](CFile& made) {
        CProductIndexHeader empty{0, 0, 1, 0, 0};
        return made.Write(&empty, sizeof empty) && made.SeekToBegin() == 0;
    });
    if (cause != 0) return kIndexOpenFailed;

    CProductIndexHeader header{};
    index.Read(&header, sizeof header);
    ClampCount(header, index.GetLength());
    ProductIndex = header;
    const int count = header.Count;
    const int capacity = CapacityFor(count);
    StoreProductCapacity(capacity);
    PrepareArrays(capacity, count);
    const uint32_t wanted = static_cast<uint32_t>(count * kEntrySize);
    const uint32_t got = index.Read(ProductIndexEntries.data(), wanted);
    if (got < wanted) std::memset(reinterpret_cast<char*>(ProductIndexEntries.data()) + got, 0, wanted - got);
    index.Close();
    TerminateItems(ProductIndexEntries.data(), count);

    // The positions whose records were not read keep empty summaries and are hashed by their
    // entries alone.
    auto indexTheRest = [count] {
        CProductSummary cleared;
        cleared.Clear();
        std::fill(ProductSummaries.begin() + Indexed, ProductSummaries.begin() + count, cleared);
        SetIndexedCount(count);
    };
    const std::string productsPath = LocalSet.GetFileName(kProductsFile);
    CFile products;
    cause = LocalSet.OpenOrCreate(products, productsPath, OpenFlags::ReadShared);
    if (cause != 0) {
        indexTheRest();
        return kProductsLoadFailed;
    }

    // Each record fills its summary and works out its keys' hashes in the one pass; a block's
    // positions go into the hashes after the block, their chains' heads asked for from memory
    // while the records were copied rather than waited for one by one.
    struct CKeys {
        uint32_t Item, Upc;
        bool HasUpc;
    };
    std::vector<CKeys> keys(kBlockRecords);
    const std::unique_ptr<CProgress> progress = NewProgress();
    progress->Start(count, 0, "Loading Products");
    CRecordBuffer buffer;
    for (int first = 0; first < count && whole; first += kBlockRecords) {
        progress->SetPos(first, 0);
        int block = std::min(kBlockRecords, count - first);
        int taken = 0;
        whole = ReadRecords(products, first, block, buffer, [&](int n, const CProduct& r) {
            CProductSummary& s = ProductSummaries[n];
            const CProductIndexEntry& e = ProductIndexEntries[n];
            s.Stamp = e.Stamp;
            const size_t upc = CopySummary(s, r);
            if (r.Prices[0] == 0) s.Price = r.RentPrice;
            CKeys& k = keys[static_cast<size_t>(taken++)];
            k.Item = HashItem(EntryItem(e));
            k.HasUpc = upc != 0;
            k.Upc = k.HasUpc ? HashItem(std::string_view(s.UPC, upc)) : 0;
            ByItem.Prefetch(k.Item);
            if (k.HasUpc) ByUpc.Prefetch(k.Upc);
        });
        for (int i = 0; i < taken; ++i) {
            const int n = first + i;
            const CKeys& k = keys[static_cast<size_t>(i)];
            ByNumber.Insert(n, ProductIndexEntries[n].Number);
            ByItem.Insert(n, k.Item);
            if (k.HasUpc) ByUpc.Insert(n, k.Upc);
            Indexed = n + 1;
        }
    }
    indexTheRest();
    products.Close();
    return {};
}

}  // namespace

std::string LoadProducts() {
    std::string mended, failure;
    bool whole = true;
    {
        std::lock_guard lock(ProductIndexMutex());
        try {
            failure = LoadLocked(mended, whole);
        } catch (const std::bad_alloc&) {
            failure = kNoMemory;
        }
    }
    ShowMessages(mended, whole ? std::string() : std::string(kReadError));
    return failure;
}

CProductMessagesHeld::CProductMessagesHeld() { ++MessagesHeld; }

CProductMessagesHeld::~CProductMessagesHeld() {
    if (--MessagesHeld > 0) return;
    std::vector<std::string> waiting;
    waiting.swap(WaitingMessages);
    for (const std::string& text : waiting) AfxMessageBox(text);
}

void ForgetProducts() {
    std::lock_guard lock(ProductIndexMutex());
    ProductIndex = CProductIndexHeader{};
    AllocateArrays(0);
}

void RefreshProductIndex() {
    std::string pending;
    bool opened = false;
    {
        std::lock_guard lock(ProductIndexMutex());
        CFile index;
        opened = LocalSet.OpenFile(index, LocalSet.GetFileName(kIndexFile), OpenFlags::ReadShared) == 0;
        if (opened) RefreshFrom(index, nullptr, pending);
    }
    if (!opened) AddPending(pending, kIndexOpenFailed);
    ShowMessages(pending);
}

int FindProductIndex(uint16_t number) {
    std::lock_guard lock(ProductIndexMutex());
    return FindNumber(number);
}

int FindProductByItemNumber(const std::string& text) {
    std::lock_guard lock(ProductIndexMutex());
    return FindItem(text, false);
}

int FindProductByItemNumberNoCase(const std::string& text) {
    std::lock_guard lock(ProductIndexMutex());
    return FindItem(text, true);
}

std::vector<int> FindProductsByItemNumberNoCase(const std::string& text) {
    std::lock_guard lock(ProductIndexMutex());
    if (text.size() >= kItemNumberWidth) return {};
    return ByItem.FindAll(HashItem(text), [&text](int p) { return AnsiEqualNoCase(ItemAt(p), text); });
}

std::vector<int> FindProductsByUpc(const std::string& code) {
    std::lock_guard lock(ProductIndexMutex());
    if (code.empty() || code.size() >= sizeof(CProductSummary::UPC)) return {};
    return ByUpc.FindAll(HashItem(code), [&code](int p) { return AnsiEqualNoCase(UpcAt(p), code); });
}

std::string ProductItemNumber(uint16_t number) {
    std::lock_guard lock(ProductIndexMutex());
    int p = FindNumber(number);
    return p < 0 ? std::string() : std::string(EntryItem(ProductIndexEntries[p]));
}

std::string ProductDescription(uint16_t number) {
    std::lock_guard lock(ProductIndexMutex());
    int p = FindNumber(number);
    return p < 0 ? std::string() : FieldText(ProductSummaries[p].Description);
}

bool HasVisibleProductsInDept(uint8_t department) {
    std::lock_guard lock(ProductIndexMutex());
    for (int n = 0; n < Indexed; ++n) {
        const auto& s = ProductSummaries[n];
        if (s.Department == department && !(s.Options & kProductNoSearch)) return true;
    }
    return false;
}

bool HasVisibleProductsInCategory(uint8_t category, uint8_t department) {
    std::lock_guard lock(ProductIndexMutex());
    for (int n = 0; n < Indexed; ++n) {
        const auto& s = ProductSummaries[n];
        if (s.Category == category && s.Department == department && !(s.Options & kProductNoSearch)) return true;
    }
    return false;
}

bool CProduct::ReadAt(int position) {
    const CProductMessagesHeld messages;
    std::lock_guard lock(ProductIndexMutex());
    RefreshProductIndex();
    if (position < 0 || position >= ProductIndex.Count) return false;
    return ReadShared(position, *this);
}

bool CProduct::ReadByNumber(uint16_t number) {
    const CProductMessagesHeld messages;
    std::lock_guard lock(ProductIndexMutex());
    RefreshProductIndex();
    int p = FindNumber(number);
    return p >= 0 && ReadShared(p, *this);
}

int CProduct::ReadByItemNumber(const std::string& text) {
    const CProductMessagesHeld messages;
    std::lock_guard lock(ProductIndexMutex());
    RefreshProductIndex();
    int p = FindItem(text, true);
    return p >= 0 && ReadShared(p, *this) ? p : -1;
}

bool CProduct::Add() {
    std::string failure, pending;
    bool ok = false;
    {
        CProductChange change;
        if (change.Open(failure)) {
            ok = change.Append(*this, failure);
            pending = change.Close();
        }
    }
    ShowMessages(pending, failure);
    return ok;
}

CProduct::AddOutcome CProduct::AddUnlessStored(uint16_t& storedNumber) {
    std::string failure, pending;
    AddOutcome outcome = AddOutcome::Failed;
    {
        CProductChange change;
        if (change.Open(failure)) {
            // Looked up again under the exclusive open: another register may have stored
            // this item number since our index was last read.
            const int p = change.FindByItemNumber(FieldText(ItemNumber));
            if (p >= 0) {
                storedNumber = ProductIndexEntries[p].Number;
                outcome = AddOutcome::Stored;
            } else if (change.Append(*this, failure)) {
                outcome = AddOutcome::Added;
            }
            pending = change.Close();
        }
    }
    ShowMessages(pending, failure);
    return outcome;
}

bool CProduct::WriteAt(int position) {
    std::string failure, pending;
    bool ok = false;
    {
        CProductChange change;
        if (change.Open(failure)) {
            ok = change.Write(position, *this);
            pending = change.Close();
        }
    }
    ShowMessages(pending, failure);
    return ok;
}

bool CProduct::Update() {
    std::string failure, pending;
    bool ok = false;
    bool add = false;
    {
        CProductChange change;
        if (change.Open(failure)) {
            int p = change.FindByNumber(ProductNumber);
            if (p < 0)
                add = true;
            else
                ok = change.Write(p, *this);
            pending = change.Close();
        }
    }
    ShowMessages(pending, failure);
    return add ? Add() : ok;
}

bool CProduct::Delete() {
    std::string failure, pending;
    bool ok = false;
    {
        CProductChange change;
        if (change.Open(failure)) {
            int p = change.FindByNumber(ProductNumber);
            ok = p >= 0 && change.Remove(p, *this);
            pending = change.Close();
        }
    }
    ShowMessages(pending, failure);
    return ok;
}

struct CProductChange::Files {
    CFile Index;
    CFile Products;
    bool Staging = false;
    std::map<int, CProduct> Staged;  // by position
    std::map<int, CProduct> Before;  // each staged position as the files held it
    bool Unflushed = false;          // written since the last flush
};

CProductChange::CProductChange() : Lock(ProductIndexMutex()) {}

CProductChange::~CProductChange() { Close(); }

bool CProductChange::Open(std::string& failure, bool atStart) {
    Close();
    Tail = {};
    Held = std::make_unique<Files>();
    if (LocalSet.OpenFile(Held->Index, LocalSet.GetFileName(kIndexFile), OpenFlags::ReadWrite) != 0) {
        failure = kProductIndexOpenFailed;
        Close();
        return false;
    }
    if (LocalSet.OpenFile(Held->Products, LocalSet.GetFileName(kProductsFile), OpenFlags::ReadWrite) != 0) {
        failure = kProductsOpenFailed;
        Close();
        return false;
    }
    int before = 0;
    bool rebuild = IndexNeedsRebuild(Held->Index, nullptr, before);
    RefreshFrom(Held->Index, &Held->Products, Pending);
    // A count too low would let the next add write over a stored product: one lies at the count.
    CProduct atCount;
    if (!rebuild && ReadRecordAt(Held->Products, Indexed, atCount)) {
        const uint16_t number = ProductNumberOf(&atCount);
        rebuild = number != 0 && FindNumber(number) < 0;
    }
    if (rebuild) {
        Held->Unflushed = true;
        const int after = RebuildProductIndex(Held->Index, Held->Products);
        RefreshFrom(Held->Index, &Held->Products, Pending, true);
        AddPending(Pending, RebuiltText(before, after));
    }
    if (!FinishJournal(failure, atStart)) {
        Close();
        return false;
    }
    return true;
}

int CProductChange::FindByNumber(uint16_t number) const { return FindNumber(number); }

int CProductChange::FindByItemNumber(const std::string& text) const { return FindItem(text, false); }

int CProductChange::FindByItemNumberNoCase(const std::string& text) const { return FindItem(text, true); }

bool CProductChange::Read(int position, CProduct& product) {
    if (!Held || position < 0 || position >= Indexed) return false;
    if (const auto staged = Held->Staged.find(position); staged != Held->Staged.end()) {
        product = staged->second;
        return true;
    }
    if (!ReadRecordAt(Held->Products, position, product)) return false;
    if (Held->Staging) Held->Before.try_emplace(position, product);
    FillSummary(position, product);
    return true;
}

bool CProductChange::Write(int position, const CProduct& product) {
    if (!Held || position < 0 || position >= Capacity()) return false;
    if (Held->Staging) {
        // The change keeps each product's number and item number: the index needs nothing now.
        if (position >= Indexed || product.ProductNumber != ProductIndexEntries[position].Number) return false;
        if (!Held->Before.contains(position)) {
            CProduct before;
            if (!ReadRecordAt(Held->Products, position, before)) return false;
            Held->Before.emplace(position, before);
        }
        Held->Staged[position] = product;
        return true;
    }
    return Store(position, product, ProductIndex);
}

void CProductChange::Stage() {
    if (!Held) return;
    Held->Staging = true;
    Held->Staged.clear();
    Held->Before.clear();
}

void CProductChange::Unstage() {
    if (!Held) return;
    Held->Staging = false;
    Held->Staged.clear();
    Held->Before.clear();
}

void CProductChange::StagedRecords(std::vector<CProduct>& before, std::vector<CProduct>& after) const {
    before.clear();
    after.clear();
    if (!Held) return;
    for (const auto& [position, product] : Held->Staged) {
        before.push_back(Held->Before.at(position));
        after.push_back(product);
    }
}

bool CProductChange::WriteStaged() {
    if (!Held || !Held->Staging) return false;
    Held->Staging = false;
    std::map<int, CProduct> staged;
    staged.swap(Held->Staged);
    Held->Before.clear();
    for (const auto& [position, product] : staged)
        if (!Store(position, product, ProductIndex)) return false;
    return true;
}

bool CProductChange::Flush(std::vector<CFile*> others) {
    if (!Held) return false;
    others.insert(others.begin(), {&Held->Index, &Held->Products});
    if (!FlushTogether(others)) return false;
    Held->Unflushed = false;
    return true;
}

void CProductChange::CoveredByJournal() {
    if (Held) Held->Unflushed = false;
}

CProductChange::Committed CProductChange::Commit(const std::string& what, const std::vector<CJournalFile>& files,
                                                 std::string& failure) {
    if (!Held || !Held->Staging) return Committed::NotMade;
    CStockJournal journal;
    journal.What = what;
    journal.Files = files;
    for (const auto& [position, product] : Held->Staged) journal.Products.push_back(product);
    Held->Staging = false;
    Held->Staged.clear();
    Held->Before.clear();

    const std::string path = LocalSet.GetFileName(kJournalFile);
    // This change takes the journal's place: what the chain of sales' changes in it wrote goes
    // to the disk first.
    if (Tail.Count > 0 && !Flush()) {
        failure = "The product files could not be written.\n\nNothing was changed.";
        return Committed::NotMade;
    }
    Tail = {};
    const std::string bytes = EncodeStockJournal(journal);
    CFile log;
    const bool journaled = LocalSet.OpenOrCreate(log, path, OpenFlags::ReadWrite) == 0 &&
                           WriteJournalFile(log, {path, bytes, true}) && log.Flush();
    if (!journaled) {
        // A journal that is not whole is never acted on; an empty one says so at once.
        if (log.IsOpen()) (void)log.SetLength(0);
        failure = "The stock journal could not be written:\n" + path + "\n\nNothing was changed.";
        return Committed::NotMade;
    }
    std::vector<std::string> kept;
    if (!MakeJournal(journal, false, kept, failure)) {
        failure += "\n\nThe change is kept in the stock journal and is finished the next time the products are "
                   "changed.";
        return Committed::Later;
    }
    // A journal left whole is made again at the next hold, over the same records: no harm.
    (void)(log.SetLength(0) && log.Flush());
    return Committed::Made;
}

bool CProductChange::MakeJournal(const CStockJournal& journal, bool redo, std::vector<std::string>& kept,
                                 std::string& failure) {
    for (const CProduct& product : journal.Products) {
        // Only a damaged index loses a product meanwhile; there is nothing to put it back on.
        const int p = FindNumber(product.ProductNumber);
        if (p >= 0 && !Store(p, product, ProductIndex)) {
            failure = "The product files could not be written.";
            return false;
        }
    }
    if (!Flush()) {
        failure = "The product files could not be written.";
        return false;
    }
    for (const CJournalFile& part : journal.Files) {
        CFile own;
        CFile* file = part.Held;
        if (!file && LocalSet.OpenOrCreate(own, part.Path, OpenFlags::ReadWrite) == 0) file = &own;
        if (file && WriteJournalFile(*file, part) && file->Flush()) continue;
        // Another register finishing the change may not reach a path of this one's own: the
        // text is kept where every register finds it, and the shop is told.
        CFile elsewhere;
        const std::string keptAt = KeptElsewherePath(part.Path);
        if (redo && LocalSet.OpenOrCreate(elsewhere, keptAt, OpenFlags::ReadWrite) == 0 &&
            WriteJournalFile(elsewhere, {keptAt, part.Bytes, true}) && elsewhere.Flush()) {
            kept.push_back(part.Path + ": " + keptAt);
            continue;
        }
        failure = "The file could not be written:\n" + part.Path;
        return false;
    }
    return true;
}

bool CProductChange::FinishJournal(std::string& failure, bool atStart) {
    if (!StockJournalPending()) return true;
    const std::string path = LocalSet.GetFileName(kJournalFile);
    CFile log;
    if (LocalSet.OpenFile(log, path, OpenFlags::ReadWrite) != 0) {
        failure = "The stock journal could not be read:\n" + path;
        return false;
    }
    std::string bytes(static_cast<size_t>(std::max<int64_t>(0, log.GetLength())), '\0');
    bytes.resize(log.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    size_t end = 0;
    const std::vector<CStockJournal> chain = DecodeStockJournals(bytes, end);
    std::vector<std::string> kept;
    if (!chain.empty() && chain.front().Sale.Invoice >= 0) {
        // Sales' changes made whole wait in the chain until their products are on the disk.
        if (!atStart && chain.back().Done) {
            Tail = {static_cast<uint32_t>(chain.size()), static_cast<int64_t>(end), chain.back().Sum};
            return true;
        }
        bool made = false;
        if (!SettleSaleStock(*this, chain, made, failure)) {
            failure = "A stock change stopped before it was finished could not be finished:\n" + failure;
            return false;
        }
        if (made) AddPending(Pending, StockChangeFinishedText(chain.back().What, kept));
    } else if (!chain.empty()) {
        if (!MakeJournal(chain.front(), true, kept, failure)) {
            failure = "A stock change stopped before it was finished could not be finished:\n" + failure;
            return false;
        }
        AddPending(Pending, StockChangeFinishedText(chain.front().What, kept));
    }
    // Nothing of a journal that is not whole was ever written.
    (void)(log.SetLength(0) && log.Flush());
    return true;
}

void CProductChange::EmptyChain() {
    CFile log;
    // Not flushed: a chain found again is made again only over the products it left.
    if (LocalSet.OpenFile(log, LocalSet.GetFileName(kJournalFile), OpenFlags::ReadWrite) == 0) (void)log.SetLength(0);
    Tail = {};
}

bool CProductChange::Append(CProduct& product, std::string& failure) {
    if (!Held) return false;
    const int p = Indexed;
    if (p >= kMaxProducts || p >= Capacity()) {
        failure = kProductsFull;
        return false;
    }
    // Number 0 means "no product" in every reference: the counter steps over it, and over
    // numbers still in use once it has come round.
    CProductIndexHeader header = ProductIndex;
    uint16_t number = header.NextNumber;
    for (int tries = 0; tries <= 0xFFFF; ++tries) {
        if (number != 0 && FindNumber(number) < 0) break;
        ++number;
    }
    const uint16_t saved = product.ProductNumber;
    product.ProductNumber = number;
    header.NextNumber = static_cast<uint16_t>(number == 0xFFFF ? 1 : number + 1);
    header.Count = static_cast<uint16_t>(p + 1);
    if (!Store(p, product, header)) {
        BlankPlace(p);  // an add that failed half way must not come back as a hidden product
        product.ProductNumber = saved;
        return false;
    }
    return true;
}

bool CProductChange::Reserve(int count) {
    if (!Held) return false;
    if (count <= Capacity() || Capacity() >= kMaxProducts) return true;
    const int capacity = CapacityFor(count);
    (void)Head.Load();  // another register may have grown it already
    StoreProductCapacity(capacity);
    // The held index is current: the arrays grow as they are and only the lookups are rebuilt.
    const int indexed = Indexed;
    CProductSummary cleared;
    cleared.Clear();
    ProductIndexEntries.resize(capacity);
    ProductSummaries.resize(capacity, cleared);
    const size_t room = static_cast<size_t>(capacity);
    if (ByNumber.Grow(room) && ByItem.Grow(room) && ByUpc.Grow(room)) return true;
    ByNumber.Reset(room);
    ByItem.Reset(room);
    ByUpc.Reset(room);
    Indexed = 0;
    SetIndexedCount(indexed);
    return true;
}

bool CProductChange::Remove(int position, CProduct& product) {
    if (!Held || position < 0 || position >= Indexed) return false;
    const int last = Indexed - 1;
    CProduct moved;
    if (!ReadRecordAt(Held->Products, last, moved)) return false;
    CProductIndexHeader header = ProductIndex;
    header.Count = static_cast<uint16_t>(last);
    if (!Store(position, moved, header)) return false;
    BlankPlace(last);
    product = moved;
    return true;
}

bool CProductChange::RemoveAll() {
    if (!Held) return false;
    // The count goes first: should blanking stop half way, the next start finds the products
    // still numbered behind the count and counts them again, so nothing is left half deleted.
    CProductIndexHeader header = ProductIndex;
    header.Count = 0;
    header.NextNumber = 1;
    ++header.ChangeCounter;
    Held->Unflushed = true;
    if (Held->Index.SeekToBegin() < 0 || !Held->Index.Write(&header, sizeof header)) return false;
    ProductIndex = header;
    SetIndexedCount(0);

    // Every place the files hold, also beyond the old count: a number left standing would bring
    // its product back when a later start makes the index again from the records.
    const int64_t records = kProductFrame.Stored(Held->Products);
    CRecordBuffer room;
    CProduct* buffer = room.Room();
    bool ok = true;
    for (int64_t first = 0; ok && first < records; first += kBlockRecords) {
        const int block = static_cast<int>(std::min<int64_t>(kBlockRecords, records - first));
        const uint32_t bytes = static_cast<uint32_t>(block * kRecordSize);
        ok = ReadBytesAt(Held->Products, first * kRecordSize, buffer, bytes);
        for (int i = 0; ok && i < block; ++i) buffer[i].ProductNumber = 0;
        ok = ok && Held->Products.Seek(first * kRecordSize, CFile::begin) >= 0 && Held->Products.Write(buffer, bytes);
    }
    const int64_t held = Held->Index.GetLength() > kHeaderSize ? (Held->Index.GetLength() - kHeaderSize) / kEntrySize : 0;
    if (ok && held > 0) {
        std::vector<CProductIndexEntry> entries(static_cast<size_t>(held));
        const uint32_t bytes = static_cast<uint32_t>(held * kEntrySize);
        ok = ReadBytesAt(Held->Index, kHeaderSize, entries.data(), bytes);
        for (auto& e : entries) {
            e.Number = 0;
            ++e.Stamp;
        }
        ok = ok && Held->Index.Seek(kHeaderSize, CFile::begin) >= 0 && Held->Index.Write(entries.data(), bytes);
    }
    return ok;
}

void CProductChange::BlankPlace(int p) {
    // The place keeps its bytes but no product number, so that it is never taken for a product
    // that a count too low hides.
    // A number not cleared here is cleared at the next rebuild of the index.
    const uint16_t none = 0;
    Held->Unflushed = true;
    if (Held->Products.Seek(p * kRecordSize + offsetof(CProduct, ProductNumber), CFile::begin) >= 0)
        (void)Held->Products.Write(&none, sizeof none);
    if (Held->Index.Seek(kHeaderSize + p * kEntrySize + offsetof(CProductIndexEntry, Number), CFile::begin) >= 0)
        (void)Held->Index.Write(&none, sizeof none);
}

bool CProductChange::Store(int p, const CProduct& product, CProductIndexHeader header) {
    // The entry's stamp moves on from what the file holds at that position, also beyond the
    // count, so no register mistakes the new record for the one it read there before.
    CProductIndexEntry entry{};
    if (p < Indexed) {
        entry = ProductIndexEntries[p];
    } else if (Held->Index.Seek(kHeaderSize + p * kEntrySize, CFile::begin) >= 0) {
        Held->Index.Read(&entry, sizeof entry);
    }
    ++entry.Stamp;
    entry.Number = product.ProductNumber;
    CopyText(entry.ItemNumber, product.ItemNumber, kItemNumberWidth);
    ++header.ChangeCounter;

    // The record first, then its entry, then the header that counts it.
    Held->Unflushed = true;
    bool ok = Held->Products.Seek(p * kRecordSize, CFile::begin) >= 0 && Held->Products.Write(&product, sizeof product);
    ok = ok && Held->Index.Seek(kHeaderSize + p * kEntrySize, CFile::begin) >= 0 && Held->Index.Write(&entry, sizeof entry);
    ok = ok && Held->Index.SeekToBegin() >= 0 && Held->Index.Write(&header, sizeof header);
    if (!ok) return false;

    ProductIndex = header;
    if (header.Count < Indexed) {
        SetIndexedCount(header.Count);
        SetEntry(p, entry);
    } else {
        SetEntry(p, entry);
        SetIndexedCount(header.Count);
    }
    FillSummary(p, product);
    ProductSummaries[p].Stamp = entry.Stamp;  // our own write: nothing to read again
    return true;
}

std::string CProductChange::Close() {
    if (Held) {
        if (Held->Unflushed) {
            if (!Flush()) AddPending(Pending, kProductsNotFlushed);
            else if (Tail.Count > 0) EmptyChain();  // what the chain wrote is on the disk too
        }
        Held->Products.Close();
        Held->Index.Close();
        Held.reset();
    }
    std::string pending;
    pending.swap(Pending);
    return pending;
}

namespace {

// The position whose record position p holds after the product at from moved to to.
int MoveSourceOf(int p, int from, int to) {
    if (p == to) return from;
    return from > to ? p - 1 : p + 1;
}

}  // namespace

CProductChange::MoveOutcome CProductChange::Move(int from, int to, const CProduct& moved, MoveMethod method,
                                                 std::string& failure) {
    if (!Held || from < 0 || to < 0 || from >= Indexed || to >= Indexed) return MoveOutcome::Failed;
    if (from == to) return MoveOutcome::Moved;
    const int lo = std::min(from, to), hi = std::max(from, to), span = hi - lo + 1;
    const int shifted = span - 1;
    // The records that shift lie after to when moving towards the front, after from otherwise;
    // they land one place further on, or one place back.
    const int readAt = from > to ? to : from + 1;
    const int writeAt = from > to ? to + 1 : from;

    std::unique_ptr<CProduct, decltype(&std::free)> block(nullptr, &std::free);
    if (method == MoveMethod::InOneBlock) {
        block.reset(static_cast<CProduct*>(std::malloc(static_cast<size_t>(shifted) * sizeof(CProduct))));
        if (!block) return MoveOutcome::NoRoom;
    }
    CProduct original;
    if (!ReadRecordAt(Held->Products, from, original)) return MoveOutcome::Failed;
    const uint32_t blockBytes = static_cast<uint32_t>(shifted * kRecordSize);
    if (block && !ReadBytesAt(Held->Products, readAt * kRecordSize, block.get(), blockBytes)) return MoveOutcome::Failed;

    // The entries travel with their records; each position's stamp moves on from what it held.
    const std::vector<CProductIndexEntry> before(ProductIndexEntries.begin() + lo, ProductIndexEntries.begin() + hi + 1);
    std::vector<CProductIndexEntry> after(before.size());
    for (int p = lo; p <= hi; ++p) {
        after[p - lo] = before[MoveSourceOf(p, from, to) - lo];
        after[p - lo].Stamp = static_cast<uint8_t>(before[p - lo].Stamp + 1);
    }
    CopyText(after[to - lo].ItemNumber, moved.ItemNumber, kItemNumberWidth);
    after[to - lo].Number = moved.ProductNumber;
    CProductIndexHeader header = ProductIndex;
    ++header.ChangeCounter;
    const uint32_t entryBytes = static_cast<uint32_t>(span * kEntrySize);

    bool ok;
    int failedAt = to;
    Held->Unflushed = true;
    if (block) {
        ok = Held->Products.Seek(writeAt * kRecordSize, CFile::begin) >= 0 && Held->Products.Write(block.get(), blockBytes);
        ok = ok && Held->Products.Seek(to * kRecordSize, CFile::begin) >= 0 && Held->Products.Write(&moved, sizeof moved);
    } else {
        ok = ShiftRecords(from, to, moved, failedAt);
    }
    const bool recordsWritten = ok;
    ok = ok && Held->Index.Seek(kHeaderSize + lo * kEntrySize, CFile::begin) >= 0 &&
         Held->Index.Write(after.data(), entryBytes);
    ok = ok && Held->Index.SeekToBegin() >= 0 && Held->Index.Write(&header, sizeof header);
    if (!ok) {
        // Records and entries must end in one order and the moved product must stay: what was
        // read goes back where it was.
        bool back;
        if (block) {
            back = Held->Products.Seek(readAt * kRecordSize, CFile::begin) >= 0 &&
                   Held->Products.Write(block.get(), blockBytes);
            back = back && Held->Products.Seek(from * kRecordSize, CFile::begin) >= 0 &&
                   Held->Products.Write(&original, sizeof original);
        } else {
            back = UnshiftRecords(from, to, recordsWritten ? to : failedAt, original);
        }
        back = back && Held->Index.Seek(kHeaderSize + lo * kEntrySize, CFile::begin) >= 0 &&
               Held->Index.Write(before.data(), entryBytes);
        back = back && Held->Index.SeekToBegin() >= 0 && Held->Index.Write(&ProductIndex, sizeof ProductIndex);
        failure = back ? kProductMoveFailed : kProductMoveLost;
        return MoveOutcome::Failed;
    }

    ProductIndex = header;
    for (int p = lo; p <= hi; ++p) {
        SetEntry(p, after[p - lo]);
        CProduct record;
        if (p == to) record = moved;
        else if (block) record = block.get()[p - writeAt];
        else if (!ReadRecordAt(Held->Products, p, record)) continue;  // the reload that follows reads it
        FillSummary(p, record);
        ProductSummaries[p].Stamp = after[p - lo].Stamp;
    }
    return MoveOutcome::Moved;
}

bool CProductChange::ShiftRecords(int from, int to, const CProduct& moved, int& at) {
    const int step = from > to ? -1 : 1;
    CProduct record;
    for (int p = from + step; p != to + step; p += step) {
        at = p - step;
        if (!ReadRecordAt(Held->Products, p, record)) return false;
        if (Held->Products.Seek(at * kRecordSize, CFile::begin) < 0 || !Held->Products.Write(&record, sizeof record))
            return false;
    }
    at = to;
    return Held->Products.Seek(to * kRecordSize, CFile::begin) >= 0 && Held->Products.Write(&moved, sizeof moved);
}

bool CProductChange::UnshiftRecords(int from, int to, int at, const CProduct& original) {
    // Positions between at and from hold their neighbour towards to; each takes it back.
    const int step = from > to ? 1 : -1;
    CProduct record;
    for (int p = at; p != from; p += step) {
        if (!ReadRecordAt(Held->Products, p + step, record)) return false;
        if (Held->Products.Seek(p * kRecordSize, CFile::begin) < 0 || !Held->Products.Write(&record, sizeof record))
            return false;
    }
    return Held->Products.Seek(from * kRecordSize, CFile::begin) >= 0 &&
           Held->Products.Write(&original, sizeof original);
}
