// The store's header texts: the store information lines chosen for receipts.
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
