// The store's header texts and the texts printed in the barcode font.
#include "platform/text.h"
#include "store/head.h"

namespace {
std::string HeaderText(const CHead& head, const char* end) {
    std::string text;
    for (int n = 1; n <= 6; ++n)
        if (head.StoreInfoOnReceipt & (1u << (n - 1))) text += FieldText(head.StoreInfoLine(n), 50) + end;
    return text;
}
}  // namespace

std::string CHead::ReceiptHeaderText() const { return HeaderText(*this, "\n"); }
std::string CHead::ReportHeaderText() const { return HeaderText(*this, "\r\n"); }

std::string CHead::BarcodeText(const std::string& text) const { return BarcodeChar + text + BarcodeChar; }
// With the '*' of a new record, 42 becomes "*42*".
std::string CHead::BarcodeNumber(int32_t number) const { return BarcodeChar + std::to_string(number) + BarcodeChar; }
