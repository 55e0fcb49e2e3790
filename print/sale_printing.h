#pragma once
// What the windows of printing that reprint stored sales need of the sale engine, which lies
// above print/: a new sale object, the item filter's answer, the receipt and the gift receipt
// of a sale, and the copy of a line with its add-ons. The sale engine gives it when the program
// starts; until then there is no sale to print.
#include <functional>
#include <memory>

class CSaleRecord;

struct CSalePrinting {
    // A newly constructed sale of the sale engine.
    std::function<std::unique_ptr<CSaleRecord>()> NewSale;
    // At least one line passes the item filter of the slot just selected.
    std::function<bool(const CSaleRecord& sale)> HasItemsToPrint;
    // The receipt, or the gift receipt, on the device context PrintContext holds.
    std::function<void(CSaleRecord& sale)> PrintReceipt;
    std::function<void(CSaleRecord& sale)> PrintGiftReceipt;
    // Line slot of source with its add-ons into target from slot first on; false, with nothing
    // changed, when those slots are not free.
    std::function<bool(const CSaleRecord& source, int slot, CSaleRecord& target, int first)> CopyItemTo;
};

void SetSalePrinting(CSalePrinting printing);
// The one given, or one whose NewSale gives none.
const CSalePrinting& SalePrinting();
