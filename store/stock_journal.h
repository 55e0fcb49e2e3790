#pragma once
// The stock journal ("Stock Journal", Stock.jnl in the data folder). A stock change that writes
// several products, or products and another file (an order received, a transfer file made),
// is first written here whole and flushed; only then are the products and the files written,
// and once they are on the disk the journal is emptied. It is opened only inside a hold of the
// product files, so it holds at most one change; a stop leaves that change in it, and the next
// hold of the product files (on any register, CProductChange::Open) makes the change again
// before anything else changes a product. A journal that is not whole was never acted on.
//
// Layout (little-endian): "TSJ1", then the counts of the text, the products and the files
// (32-bit each); the text (what the change was, in the shop's words); each product record as
// the change leaves it (1,072 bytes); each file: a byte 'D' (a path within the data folder) or
// 'U' (within the folder of the "Update" file), so that every register finds it under its own
// folder, or 'A' (a path as given), a byte 1 when
// the file is cut to its bytes, the path's length and the path, the bytes' length and the bytes;
// then the sale part (below): the invoice number (32-bit, -1 when there is none) and, with one,
// the counts of its products, lines and moves (32-bit each), each product record as it was
// before the change (1,072 bytes) with the 64-bit FNV-1a sum of the record as the change leaves
// it, each line (its "Sold" record, 32-bit; its product, 16-bit; the quantity it holds taken
// once stored, a 4-byte float; a byte 1 when that quantity does not change), each move (the
// line's index, 16-bit; the quantity, a 4-byte float); last, the 64-bit FNV-1a sum of
// everything before it.
#include <cstdint>
#include <string>
#include <vector>

#include "store/products.h"

// A line of a sale whose stock a change moves, as the stored sale gives it once the change is
// made: the change stands for the line when the line's record holds that taken quantity.
struct CSaleStockLine {
    int32_t Record = -1;
    uint16_t Product = 0;
    float Taken = 0;
    bool Unchanged = false;  // its taken quantity stays as it was: its moves always stand
};
// One quantity a line takes out of its product's stock (negative puts back), in the order taken.
struct CSaleStockMove {
    uint16_t Line = 0;
    float Qty = 0;
};
// A change of the stock a sale's lines take, made with the store of the sale (store/sale_stock.h):
// the products as they were before it, so that the next hold of the product files makes again
// exactly the moves of the lines the stored sale holds as taken, and no other.
struct CSaleStockPart {
    int32_t Invoice = -1;  // -1: the change is no sale's
    std::vector<CProduct> Before;
    std::vector<uint64_t> After;  // the sum of each product's record once the change is made
    std::vector<CSaleStockLine> Lines;
    std::vector<CSaleStockMove> Moves;
};

struct CStockJournal {
    std::string What;
    std::vector<CProduct> Products;
    std::vector<CJournalFile> Files;
    CSaleStockPart Sale;
};

// The 64-bit FNV-1a sum the journal keeps of bytes.
uint64_t JournalSum(const void* bytes, size_t count);

std::string EncodeStockJournal(const CStockJournal& journal);
// False, journal unchanged, for bytes that are not one whole journal.
[[nodiscard]] bool DecodeStockJournal(const std::string& bytes, CStockJournal& journal);

// True when the journal holds a change (one look at its length).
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
