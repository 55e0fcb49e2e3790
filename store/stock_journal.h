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
// last, the 64-bit FNV-1a sum of everything before it.
#include <string>
#include <vector>

#include "store/products.h"

struct CStockJournal {
    std::string What;
    std::vector<CProduct> Products;
    std::vector<CJournalFile> Files;
};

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
