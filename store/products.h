#pragma once
// The product store: Prod.tlr (1,072-byte records, no header) and ProdIdx.tlr (an 8-byte header
// and a 22-byte entry per product), entry n describing record n. Every register keeps the index
// and a short summary of each product in memory and follows the other registers' changes
// through the header's change counter and the entries' change stamps.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/datetime.h"

constexpr int kMaxProducts = 65000;
constexpr int kProductCapacityStep = 1000;
constexpr size_t kItemNumberWidth = 18;

// Options (offset 2).
constexpr uint8_t kProductNoSearch = 0x01;
constexpr uint8_t kProductPricePrompt = 0x02;
constexpr uint8_t kProductService = 0x04;
constexpr uint8_t kProductHideFromWeb = 0x08;
constexpr uint8_t kProductInventoryPriority = 0x10;
constexpr uint8_t kProductDiscontinued = 0x80;
// Options 3 (offset 4).
constexpr uint8_t kProductCase = 0x04;

#pragma pack(push, 1)
struct CProduct {
    uint8_t TaxID;                   // 0: tax code 0-7
    uint8_t SellMode;                // 1
    uint8_t Options;                 // 2
    uint8_t Options2;                // 3
    uint8_t Options3;                // 4
    uint8_t Options4;                // 5
    uint8_t AddOnMax;                // 6
    uint8_t RentalLength;            // 7
    uint8_t Department;              // 8
    uint8_t Category;                // 9
    uint8_t SubCategory;             // 10
    uint8_t Points;                  // 11
    uint8_t Printers;                // 12: bit i, printer slot i + 1
    uint8_t Location;                // 13
    uint8_t ConsignmentPercent;      // 14
    uint8_t DeviceCommand;           // 15
    uint8_t AddOnFree;               // 16
    uint8_t Options5;                // 17
    uint8_t Reserved18[21];          // 18
    uint8_t QtyTiers[3];             // 39
    uint8_t Vendors[4];              // 42: supplier 1 is the main supplier
    uint8_t ModChoices[16];          // 46
    uint16_t BiggerSize;             // 62
    uint16_t SmallerSize;            // 64
    uint16_t RedeemPoints;           // 66
    uint16_t ProductNumber;          // 68
    uint16_t IncludeItem;            // 70
    uint16_t UpsellItem;             // 72
    uint16_t InsuranceItem;          // 74
    uint16_t Parts[8];               // 76: part 1 is a case's linked bulk product
    uint16_t Alternates[8];          // 92
    uint16_t MatrixNumber;           // 108
    uint16_t ModAskBits;             // 110
    int16_t CustomInteger;           // 112
    uint16_t AddOns[32];             // 114
    uint8_t Reserved178[2];          // 178
    uint32_t AddOnDefaults;          // 180
    float OrderQty;                  // 184
    float OrderPoint;                // 188
    float Stock;                     // 192
    float Cost;                      // 196
    float VendorCosts[4];            // 200
    float Prices[6];                 // 216
    float Markups[6];                // 240
    float SalePercent;               // 264
    float RentPrice;                 // 268
    float PartQtys[8];               // 272: part quantity 1 is the units in one bulk unit
    float CommissionPercent;         // 304
    float AvgCost;                   // 308
    float ShippingCost;              // 312
    float DiscountPercents[3];       // 316
    float Weight;                    // 328
    char ItemNumber[18];             // 332
    char VendorItemNumbers[4][18];   // 350
    char UPC[18];                    // 422
    char Description[50];            // 440
    char LongDescription[120];       // 490
    char ShortDescription[30];       // 610
    char PromptMessage[120];         // 640
    char Manufacturer[30];           // 760
    char CustomTexts[8][30];         // 790
    char Picture[30];                // 1030
    CDateTime Date;                  // 1060

    CProduct();
    void Clear();

    [[nodiscard]] bool ReadAt(int position);
    [[nodiscard]] bool ReadByNumber(uint16_t number);
    // Position of the product whose item number equals text, else of the first one that equals
    // it ignoring case, or -1.
    [[nodiscard]] int ReadByItemNumber(const std::string& text);
    // Appends this product with the next free product number; refused at 65,000 products.
    [[nodiscard]] bool Add();
    // Appends this product unless its item number (case counting) is stored already, in which
    // case storedNumber gets that product's number and nothing is written. Decided inside the
    // exclusive open of the files, so two registers never store one item number twice.
    enum class AddOutcome { Added, Stored, Failed };
    [[nodiscard]] AddOutcome AddUnlessStored(uint16_t& storedNumber);
    // Writes this product and its entry at a position; false when either file cannot be opened.
    [[nodiscard]] bool WriteAt(int position);
    // Writes this product at the position of its product number; adds it when there is none.
    [[nodiscard]] bool Update();
    // Deletes the product with this product number; this object then holds the product that
    // moved into the freed position.
    [[nodiscard]] bool Delete();

    // Stock operations: each reads, changes and writes the stored record inside one exclusive
    // open of the product files.
    [[nodiscard]] bool Receive();
    [[nodiscard]] bool TakeFromStock(float quantity);
    float StockWithLinked() const;
    float PriceOfLevel(int level) const;
};

struct CProductIndexHeader {
    uint16_t Reserved0;      // 0: kept as read
    uint16_t Count;          // 2
    uint16_t NextNumber;     // 4
    uint8_t ChangeCounter;   // 6: raised with every change of the index, wrapping
    uint8_t Reserved7;       // 7: kept as read
};

struct CProductIndexEntry {
    uint16_t Number;                     // 0
    uint8_t Stamp;                       // 2: raised each time the position's record is written
    uint8_t Reserved3;                   // 3
    char ItemNumber[kItemNumberWidth];   // 4
};
#pragma pack(pop)
static_assert(sizeof(CProduct) == 1072);
static_assert(offsetof(CProduct, QtyTiers) == 39);
static_assert(offsetof(CProduct, Vendors) == 42);
static_assert(offsetof(CProduct, ModChoices) == 46);
static_assert(offsetof(CProduct, ProductNumber) == 68);
static_assert(offsetof(CProduct, Parts) == 76);
static_assert(offsetof(CProduct, MatrixNumber) == 108);
static_assert(offsetof(CProduct, AddOns) == 114);
static_assert(offsetof(CProduct, AddOnDefaults) == 180);
static_assert(offsetof(CProduct, OrderQty) == 184);
static_assert(offsetof(CProduct, Stock) == 192);
static_assert(offsetof(CProduct, Cost) == 196);
static_assert(offsetof(CProduct, Prices) == 216);
static_assert(offsetof(CProduct, RentPrice) == 268);
static_assert(offsetof(CProduct, PartQtys) == 272);
static_assert(offsetof(CProduct, AvgCost) == 308);
static_assert(offsetof(CProduct, Weight) == 328);
static_assert(offsetof(CProduct, ItemNumber) == 332);
static_assert(offsetof(CProduct, UPC) == 422);
static_assert(offsetof(CProduct, Description) == 440);
static_assert(offsetof(CProduct, PromptMessage) == 640);
static_assert(offsetof(CProduct, CustomTexts) == 790);
static_assert(offsetof(CProduct, Picture) == 1030);
static_assert(offsetof(CProduct, Date) == 1060);
static_assert(sizeof(CProductIndexHeader) == 8);
static_assert(offsetof(CProductIndexHeader, ChangeCounter) == 6);
static_assert(sizeof(CProductIndexEntry) == 22);
static_assert(offsetof(CProductIndexEntry, ItemNumber) == 4);

// Held in memory only, one per position.
struct CProductSummary {
    uint8_t Department;
    uint8_t Category;
    uint8_t Vendor;        // supplier 1
    uint8_t Options;
    uint8_t Options2;
    uint8_t Stamp;         // the entry's stamp when this register last read the record
    float Price;           // price 1; after a full load the rent price where price 1 is 0
    float Stock;
    char UPC[18];
    char Description[50];
    char Picture[30];

    void Clear();
};
static_assert(sizeof(CProductSummary) == 116);

// The in-memory index: the header as last read, and capacity entries and summaries (the
// capacity is the store settings' product capacity). Code that reads them directly holds
// ProductIndexMutex() while it does.
extern CProductIndexHeader ProductIndex;
extern std::vector<CProductIndexEntry> ProductIndexEntries;
extern std::vector<CProductSummary> ProductSummaries;
std::recursive_mutex& ProductIndexMutex();

// The one product record the product windows work in: the list fills leave the last product
// they read in it, the per-row commands read and write products through it.
extern CProduct CurrentProduct;

// The numbers 1-6 of the set bits 0-5, ascending and joined by commas ("1,3"); "" for none.
std::string ModifierGroupList(uint8_t bits);

// Reads the stored records from position first up to the product count, through one open of
// "Products" in large blocks after one refresh of the index; take(position, record) returns
// false to stop; last, when given, gets the last record read. False when the file cannot be
// opened or ends before the count.
[[nodiscard]] bool ScanProducts(int first,
                                const std::function<bool(int position, const CProduct& record)>& take,
                                CProduct* last = nullptr);

// Empties the catalogue: both files keep their lengths, every record and entry loses its product
// number (so that no restart brings one back), and the index header holds count 0 and next
// number 1 with its change counter moved on. False, with nothing changed, when either file
// cannot be opened (the index is never created here). The caller loads the products again.
[[nodiscard]] bool DeleteAllProducts();

// The full load: shows "Loading Products" while it reads the records. Empty when the products
// are in memory; otherwise why not, for the caller to decide whether the program can go on.
[[nodiscard]] std::string LoadProducts();
// While one lives on this thread, the messages of the product index (a mended index, a file
// that will not open) wait, and show once the last one goes, so that they never wait for the
// user while the caller holds a lock. Declare it before the lock it outlives.
class CProductMessagesHeld {
public:
    CProductMessagesHeld();
    ~CProductMessagesHeld();
    CProductMessagesHeld(const CProductMessagesHeld&) = delete;
    CProductMessagesHeld& operator=(const CProductMessagesHeld&) = delete;
};

// Drops every product held in memory, as before the first load.
void ForgetProducts();
// Follows the other registers' changes: one 8-byte read when nothing changed. An index that
// will not open is reported and the one in memory kept.
void RefreshProductIndex();

// These answer from memory as it stands, without a refresh; the lookups by number, item
// number and UPC are hashed.
int FindProductIndex(uint16_t number);
int FindProductByItemNumber(const std::string& text);   // case counts
int FindProductByItemNumberNoCase(const std::string& text);
// Every position whose item number, or whose UPC, equals the text with case ignored, lowest
// first; discontinued products included.
std::vector<int> FindProductsByItemNumberNoCase(const std::string& text);
std::vector<int> FindProductsByUpc(const std::string& code);
std::string ProductItemNumber(uint16_t number);
std::string ProductDescription(uint16_t number);
bool HasVisibleProductsInDept(uint8_t department);
bool HasVisibleProductsInCategory(uint8_t category, uint8_t department);

constexpr const char* kProductsOpenFailed = "Can not open Products file.\n";
constexpr const char* kProductIndexOpenFailed = "Can not open Products Index file.\n";
constexpr const char* kProductMoveFailed =
    "The product could not be moved.\n\nThe products were put back as they were.";
constexpr const char* kProductMoveLost =
    "The product could not be moved, and the products could not be put back as they were.\n\n"
    "Check the data folder, then open the program again.";
constexpr const char* kProductsFull = "The product file is full.\n\nNo more than 65,000 products can be stored.";
constexpr const char* kProductsNotFlushed =
    "The product files could not be written to the disk.\n\nCheck the data folder: the last change of the products may "
    "be lost.";

class CFile;
struct CStockJournal;

// Where the chain of sales' stock changes in the stock journal stands (store/stock_journal.h).
struct CJournalTail {
    uint32_t Count = 0;  // entries
    int64_t End = 0;     // where the last ends
    uint64_t LastSum = 0;
};

// A file that a stock change writes together with its products (store/stock_journal.h): once the
// change is made it holds Bytes from offset 0, and a whole file is cut to them.
struct CJournalFile {
    std::string Path;
    std::string Bytes;
    bool Whole = false;
    CFile* Held = nullptr;  // the caller's read-write open of it, if it holds one
};

// Both product files held exclusively for one change ("Product Index" first, then
// "Products"), with the in-memory index brought up to date from the held files first, so that
// every change builds on what the other registers stored. A change that a stop left in the
// stock journal is made first. Messages wait until the files are closed: Close() returns the
// text to show, if any.
class CProductChange {
public:
    CProductChange();
    ~CProductChange();
    CProductChange(const CProductChange&) = delete;
    CProductChange& operator=(const CProductChange&) = delete;

    // False with the message of the file that could not be opened; nothing is held then.
    // atStart: the program's start, when the chain of sales' changes in the journal is made
    // again whole (what a stop left not yet on the disk) and emptied.
    [[nodiscard]] bool Open(std::string& failure, bool atStart = false);
    [[nodiscard]] int FindByNumber(uint16_t number) const;
    int FindByItemNumber(const std::string& text) const;   // case counts
    // The exact item number first, else a case-blind match.
    int FindByItemNumberNoCase(const std::string& text) const;
    [[nodiscard]] bool Read(int position, CProduct& product);
    // Writes the record and its entry at a position below the capacity (raising the entry's
    // stamp and the change counter) and fills the summary.
    [[nodiscard]] bool Write(int position, const CProduct& product);
    // Appends with the next free product number (0 is never given); false with a message at
    // 65,000 products.
    [[nodiscard]] bool Append(CProduct& product, std::string& failure);
    // Room in memory for that many products, so that one change can append many. False when the
    // files are not held.
    [[nodiscard]] bool Reserve(int count);
    // Removes the product at a position by moving the last one into it; product then holds it.
    [[nodiscard]] bool Remove(int position, CProduct& product);
    // Blanks the product number of every record and entry the files hold and sets the count to 0.
    [[nodiscard]] bool RemoveAll();
    // Moves the product at position from to position to: the products between shift one place
    // towards from, and moved (the record read at from, as the caller changed it) is written at
    // to. Every rewritten position's stamp moves on by one, the change counter once, so that the
    // other registers read the new order. InOneBlock reads and writes each file's span once;
    // NoRoom, with nothing written, when its buffer cannot be had; otherwise record by record.
    // A write failing part way puts back what was read and says so in failure. The caller
    // loads the products again after a move.
    enum class MoveOutcome { Moved, NoRoom, Failed };
    enum class MoveMethod { InOneBlock, RecordByRecord };
    [[nodiscard]] MoveOutcome Move(int from, int to, const CProduct& moved, MoveMethod method, std::string& failure);
    // From here on Write keeps each record in memory (Read gives it back) until Commit makes all
    // of them, with the files that belong to the same change, through the stock journal: a stop
    // at any write then leaves the change either not begun or whole in the journal, which the
    // next hold of the product files makes again. (A sale's change journals and writes them
    // itself, store/sale_stock.h.) Only stored products are written while staged.
    void Stage();
    // Ends the staging, dropping what was staged.
    void Unstage();
    // Made: every staged record and every file is on the disk. NotMade: nothing was written
    // (failure says why). Later: the change is in the journal but not all of it could be
    // written now (failure says why); the next hold of the product files finishes it.
    enum class Committed { Made, NotMade, Later };
    [[nodiscard]] Committed Commit(const std::string& what, const std::vector<CJournalFile>& files,
                                   std::string& failure);
    // For a change whose journal its caller writes (a sale's stock, store/sale_stock.h): each
    // staged product as the files held it before the change and as the change leaves it, in
    // position order.
    void StagedRecords(std::vector<CProduct>& before, std::vector<CProduct>& after) const;
    // Writes every staged record into the held files (not yet to the disk) and ends the staging.
    [[nodiscard]] bool WriteStaged();
    // Writes what the held files were given through to the disk, together with others (the
    // files a change writes beside them: one wait for the disk serves all).
    [[nodiscard]] bool Flush(std::vector<CFile*> others = {});
    // What was written is in the chain of the stock journal, which makes it again after a stop:
    // Close need not write it to the disk.
    void CoveredByJournal();
    // The chain of sales' changes the journal held when the files were taken.
    const CJournalTail& JournalTail() const { return Tail; }
    // Closes both files, what was written to them on the disk first, so that nothing written
    // after the change ever reaches the disk without it (a staged change that was not committed
    // is dropped; the journal's chain, now on the disk, is emptied); returns a message that must
    // be shown now, or "".
    std::string Close();

private:
    [[nodiscard]] bool Store(int position, const CProduct& product, CProductIndexHeader header);
    // A place behind the count that a delete left or an add could not finish.
    void BlankPlace(int position);
    // Moves the records of a move one by one; at, the position whose write failed.
    [[nodiscard]] bool ShiftRecords(int from, int to, const CProduct& moved, int& at);
    [[nodiscard]] bool UnshiftRecords(int from, int to, int at, const CProduct& original);
    // Writes a journal's products and files; with redo a file that cannot be written where it
    // belongs is kept in the data folder instead and named in kept.
    [[nodiscard]] bool MakeJournal(const CStockJournal& journal, bool redo, std::vector<std::string>& kept,
                                   std::string& failure);
    // Makes the change a stop left in the stock journal; false (with failure) when there is one
    // that cannot be made now, as no other change may come before it. A chain of sales' changes
    // made whole stays, unless atStart.
    [[nodiscard]] bool FinishJournal(std::string& failure, bool atStart);
    // Empties the journal of a chain whose products are all on the disk.
    void EmptyChain();
    std::unique_lock<std::recursive_mutex> Lock;
    struct Files;
    std::unique_ptr<Files> Held;
    std::string Pending;
    CJournalTail Tail;
};
