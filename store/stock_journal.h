#pragma once
// The stock journal ("Stock Journal", Stock.jnl in the data folder). A stock change that writes
// several products, or products and another file (an order received, a transfer file made),
// is first written here whole and flushed; only then are the products and the files written,
// and once they are on the disk the journal is emptied. It is opened only inside a hold of the
// product files; a stop leaves the change in it, and the next hold of the product files (on any
// register, CProductChange::Open) makes the change again before anything else changes a
// product. A journal that is not whole was never acted on.
//
// A sale's change of its stock (store/sale_stock.h) is an entry of a chain instead: each one is
// written after the one before it, and the products it writes reach the disk only later, when
// the products are next written to the disk for any other reason, or when the chain is full.
// Until then the chain makes them again after a stop. Once they are on the disk the chain is
// emptied; the next entry begins a chain of its own at the start of the file.
//
// Layout of an entry (little-endian): "TSJ1", its place in the chain (32-bit, from 0) and the
// sum of the entry before it (64-bit, 0 for the first), then the counts of the text, the
// products and the files (32-bit each); the text (what the change was, in the shop's words);
// each product record as the change leaves it (1,072 bytes); each file: a byte 'D' (a path
// within the data folder) or 'U' (within the folder of the "Update" file), so that every
// register finds it under its own folder, or 'A' (a path as given), a byte 1 when the file is
// cut to its bytes, the path's length and the path, the bytes' length and the bytes; then the
// sale part: the invoice number (32-bit, -1 when there is none) and, with one, the sums of the
// invoice's record as the disk held it before the change and as the change writes it (64-bit
// each), the counts of its products, lines and moves (32-bit each), each product (its number, 16-bit; its stock and
// average cost before the change, 4-byte floats; the sums of its record before and after the
// change, 64-bit each), each line (its "Sold" record, 32-bit; its product, 16-bit; the quantity
// it holds taken before the change and once stored, 4-byte floats; a byte 1 when that quantity
// does not change), each
// move (the line's index, 16-bit; the quantity, a 4-byte float); then the 64-bit FNV-1a sum of
// everything of the entry before it; last a byte, outside the sum, 1 once a sale's change is
// made whole.
#include <cstdint>
#include <string>
#include <vector>

#include "store/products.h"

// A product a sale's change moves: what the change needs of it to make it again from before.
struct CSaleStockProduct {
    uint16_t Number = 0;
    float Stock = 0;  // before the change
    float AvgCost = 0;
    uint64_t BeforeSum = 0;  // the sums of its record before and after the change
    uint64_t AfterSum = 0;
};
// A line of a sale whose stock a change moves, as the stored sale gives it once the change is
// made.
struct CSaleStockLine {
    int32_t Record = -1;
    uint16_t Product = 0;
    float Before = 0;  // the quantity it held taken before the change
    float Taken = 0;   // and after it
    bool Unchanged = false;  // its taken quantity stays as it was: its moves always stand
};
// One quantity a line takes out of its product's stock (negative puts back), in the order taken.
struct CSaleStockMove {
    uint16_t Line = 0;
    float Qty = 0;
};
// A change of the stock a sale's lines take, made with the store of the sale.
struct CSaleStockPart {
    int32_t Invoice = -1;  // -1: the change is no sale's
    uint64_t StoredSum = 0;  // the sums of the invoice's record (header and lines' table) as the
    uint64_t RecordSum = 0;  // disk held it before the change, and as the change writes it
    std::vector<CSaleStockProduct> Products;
    std::vector<CSaleStockLine> Lines;
    std::vector<CSaleStockMove> Moves;
};

struct CStockJournal {
    uint32_t Index = 0;
    uint64_t Previous = 0;
    std::string What;
    std::vector<CProduct> Products;
    std::vector<CJournalFile> Files;
    CSaleStockPart Sale;
    bool Done = false;
    uint64_t Sum = 0;  // set when read
};

// The 64-bit FNV-1a sum the journal keeps of bytes.
uint64_t JournalSum(const void* bytes, size_t count);

// One entry with its sum and its last byte.
std::string EncodeStockJournal(const CStockJournal& journal);
// False, journal unchanged, for bytes that are not one whole entry.
[[nodiscard]] bool DecodeStockJournal(const std::string& bytes, CStockJournal& journal);
// The chain the bytes of a journal file hold from the start: each whole entry whose place and
// previous sum follow on from the one before it. end: where the last of them ends.
std::vector<CStockJournal> DecodeStockJournals(const std::string& bytes, size_t& end);

// True when the journal holds a change or a chain (one look at its length).
bool StockJournalPending();

// Writes a file's part of a change: its bytes from offset 0, cut to them for a whole file,
// through file (open for reading and writing). The flush is the caller's.
[[nodiscard]] bool WriteJournalFile(CFile& file, const CJournalFile& part);

// What a change made again from the journal is told with; kept names the files that could not
// be written where they belong, each followed by where their text was kept instead.
std::string StockChangeFinishedText(const std::string& what, const std::vector<std::string>& kept);

// Where the text of a file of a stopped change goes when its own path cannot be written.
std::string KeptElsewherePath(const std::string& path);

// At start-up: makes a change a stop left in the journal. What to tell the shop, or "".
std::string FinishStoppedStockChange();
