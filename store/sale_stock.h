#pragma once
// A change of the stock a sale's lines take, made with the store of the sale: after a stop at
// any write, each product's stock is what it was less what the stored sales' lines hold as taken
// (QtyTaken), and a line whose taking did not reach the disk is taken again by the next finish,
// once.
//
// The product files are held from the first quantity taken until the sale is on the disk, and
// the sale's write (store/sales_io.cpp) goes:
//   1. the sale's parts, each changed line holding the quantity it held taken before, and the
//      change's entry in the stock journal's chain (store/stock_journal.h: the sum of the
//      invoice record it writes, each product's stock before it, each changed line's record and
//      new taken quantity, the moves), flushed with the sale's payments: nothing of the change
//      itself is on the disk yet;
//   2. each changed line's new taken quantity into its record, the products, the invoice record,
//      which alone is flushed;
//   3. the entry marked made whole.
// The lines' taken quantities reach the disk with the next flush of "Sold", the products later
// (the product files' next flush for any other reason, or when the chain is full): the chain
// stands for them until then. After a stop the next hold of the product files (the start's among
// them) finishes the chain: each line of its changes that the stored sale holds gets its new
// taken quantity, but when the disk still holds the last change's invoice record as it was before
// the change (which the change would have written otherwise), that change is taken back and its
// lines get back what they held taken before. The stock is made again from the products as they were before the chain, with
// every move of the earlier changes and the moves of the last one's lines that stand.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"
#include "store/invoices.h"
#include "store/products.h"
#include "store/sale_record.h"
#include "store/stock_journal.h"

// Opens cases one at a time while the product has none left and a case is in stock; returns
// the cases opened. A case holding no units is never opened.
int OpenCases(float& productStock, float& caseStock, float unitsPerCase);

// What taking a line's quantity did: Moved the product's stock (and opened its cases as
// needed), found no stock to move (a product no longer on file, a service), or Failed to read
// the product (nothing moved).
enum class CLineStock { Moved, NotKept, Failed };
// Takes q of the product out of stock inside the held files (negative puts back), opening
// cases while it has none left.
CLineStock TakeLineStock(CProductChange& files, uint16_t product, float q);

class CSaleStockChange {
public:
    explicit CSaleStockChange(CSaleRecord& sale);
    CSaleStockChange(const CSaleStockChange&) = delete;
    CSaleStockChange& operator=(const CSaleStockChange&) = delete;

    // Holds the product files (a stopped change is made first); false with the message.
    [[nodiscard]] bool Open(std::string& failure);
    // Takes q of the line's product out of stock (negative puts back). Moved: the caller sets
    // the line's QtyTaken to what it now holds taken. The line stays in its slot until the sale
    // is stored.
    CLineStock Take(int slot, float q);
    // Whether any stock moved since Open.
    bool Moved() const { return !Moves.empty(); }
    // Stores the sale with the stock moved since Open, as one change: finished as
    // CSaleRecord::Store does, otherwise as it stands; on the disk before it returns. The
    // invoice number, or -1 when the sale could not be stored: each changed line then holds
    // taken what its record on the disk holds, and the stock agrees with it. What the write has
    // to tell waits for ShowSaleStoreNotice, after Close.
    [[nodiscard]] int32_t Store(bool finished);
    // Lets the product files go; the message to show now, or "".
    std::string Close();

    // Steps of the sale's write (store/sales_io.cpp).
    // The line at slot as its record is written in the first flush: a changed line still holds
    // what it held taken before.
    const CSaleItem& FirstForm(int slot, const CSaleItem& item, CSaleItem& room) const;
    // The journal's entry, once the lines have their records: stored is the invoice's record as
    // the disk holds it, record as it will be written; journal is then the file to flush with the
    // parts.
    [[nodiscard]] bool WriteJournal(CFile*& journal, const CInvoice& stored, const CInvoice& record);
    // After the first flush: each changed line's taken quantity into its record in sold, and
    // the products into their files.
    [[nodiscard]] bool WriteTaken(CFile& sold);

private:
    struct CTracked {
        int Slot;
        uint16_t Product;
        float Before;  // QtyTaken before the first take
    };
    // Each line that did not stand (by its index in Tracked) holds taken what it held before.
    void PutLinesBack(const std::vector<bool>& stood);
    // After a write that failed: the stock and the lines as the disk holds the sale.
    void SettleFailedStore();
    CSaleRecord& Sale;
    CProductChange Files;
    std::vector<CTracked> Tracked;
    std::vector<CSaleStockMove> Moves;
    CSaleStockPart Part;                       // the entry's sale part, once Store builds it
    std::array<int16_t, kSaleItems> PartLine;  // slot -> its line in Part, -1 for none
    CFile Journal;
    bool Journaled = false;  // the entry's write was begun: it may be on the disk
    int64_t EntryAt = 0;     // where the entry lies in the journal
    std::string Entry;       // its bytes
    std::string Pending;
};

// Brings the held product files and the stored sale level with a chain of sales' changes in
// the journal that a stop (or a failed write) left, or whose products may not all be on the
// disk, as the top of this file says. Every product and line the chain wrote is then on the
// disk, and the chain may be emptied. Nothing is made when a product changed since the chain was
// written (its changes were made, and more came after). made: the stock or a line was changed;
// stood, when given, the outcome of each of the last change's lines. False (with failure) when
// the stored sale or the products could not be read or written: the journal must stay.
[[nodiscard]] bool SettleSaleStock(CProductChange& files, const std::vector<CStockJournal>& chain, bool& made,
                                   std::string& failure, std::vector<bool>* stood = nullptr);
