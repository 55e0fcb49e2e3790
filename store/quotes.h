#pragma once
// "Quotes" (Quote.tlr): sales offered to a customer and not yet made, each kept whole as an
// image of the sale object under a quote number of its own.
//
//   0                 int32 count of quotes
//   4                 int32 next quote number, 1 in a new file
//   8 + 53,648 x n    quote n: a sale record image whose invoice-number field holds the quote number
//
// Quote numbers are handed out from 1 and never reused. Quotes stay in the order of saving,
// except that a deletion moves the last quote into the freed slot; the file keeps its length.
// Saving, reading and deleting are CSaleRecord members (store/sale_record.h): SaveQuote, ReadQuote and
// DeleteQuote. A quote read into a sale keeps that sale's invoice number and payment links and
// owns no records of the invoice files, so saving it gives it records of its own.
#include <cstdint>

#include "store/sale_record.h"

class CFile;

#pragma pack(push, 1)
struct CQuoteHeader {
    int32_t Count;
    int32_t NextNumber;
};
#pragma pack(pop)
static_assert(sizeof(CQuoteHeader) == 8);

constexpr int64_t QuoteOffset(int32_t n) { return sizeof(CQuoteHeader) + int64_t{sizeof(CSaleRecord)} * n; }

constexpr const char* kQuoteNotFound = "Read Invoice error: Quote Not Found.";
constexpr const char* kQuoteDeleteFailed = "Read Quote error: can't open in delete";

// Opens "Quotes" through the shared open and reads its header, the count cut to the quotes the
// file holds. Returns the open cause; the header is read only when it is 0.
[[nodiscard]] int OpenQuotes(CFile& file, CQuoteHeader& header, unsigned flags);
