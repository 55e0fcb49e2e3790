/*
 * Searches the in-memory product summaries for a text and returns the matching index positions.
 * FindProducts folds the wanted text and each product's joined fields to upper case through the
 * same ANSI rules, then looks for the one in the other. The index mutex is held for the whole
 * scan, so index and summaries stay in step.
 */
#include "sale/product_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/text.h"
#include "store/products.h"

namespace {

constexpr uint8_t kNotListed = kProductNoSearch | kProductDiscontinued;

// Appends a field's text up to its width, upper-cased. The search runs on every keystroke over
// up to 65,000 products: the case is folded through a table rather than a call per character.
char* AppendUpper(char* at, const char* field, size_t width, const std::array<char, 256>& upper) {
    for (size_t i = 0; i < width && field[i] != 0; ++i) *at++ = upper[static_cast<unsigned char>(field[i])];
    return at;
}

}  // namespace

CFoundProducts FindProducts(const std::string& text, int limit) {
    CFoundProducts found;
    const std::string wanted = AnsiUpper(text);
    const std::string_view what(wanted);
    const auto& upper = AnsiUpperTable();
    std::lock_guard lock(ProductIndexMutex());
    // Position i must exist in both arrays, so the smallest of the three counts bounds the loop.
    const int count = std::min<int>({ProductIndex.Count, static_cast<int>(ProductIndexEntries.size()),
                                     static_cast<int>(ProductSummaries.size())});
    // Room for the three fields at full width and two blanks. No closing zero is needed, as the
    // length is taken from the pointer.
    char joined[sizeof(CProductSummary::Description) + kItemNumberWidth + sizeof(CProductSummary::UPC) + 2];
    for (int i = 0; i < count; ++i) {
        const CProductSummary& summary = ProductSummaries[static_cast<size_t>(i)];
        if (summary.Options & kNotListed) continue;
        if (!what.empty()) {
            char* at = AppendUpper(joined, summary.Description, sizeof summary.Description, upper);
            *at++ = ' ';
            at = AppendUpper(at, ProductIndexEntries[static_cast<size_t>(i)].ItemNumber, kItemNumberWidth, upper);
            *at++ = ' ';
            at = AppendUpper(at, summary.UPC, sizeof summary.UPC, upper);
            if (std::string_view(joined, static_cast<size_t>(at - joined)).find(what) == std::string_view::npos) continue;
        }
        // Tested after a match, so exactly 500 matches with a limit of 500 leave Full false; the
        // 501st sets it.
        if (static_cast<int>(found.Positions.size()) >= limit) {
            found.Full = true;
            break;
        }
        found.Positions.push_back(i);
    }
    return found;
}
