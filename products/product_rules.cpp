/*
 * Holds the product editor's calculations and checks, free of window calls. Most work on their
 * arguments alone; the item number search also reads the product index, and the picture path reads
 * the local settings. Two build on others: the refusal message on the plain number reading, and
 * the picture path on the bare name check.
 */
#include "products/product_rules.h"

#include <cctype>

#include "exchange/fields.h"
#include "store/localset.h"
#include "store/products.h"

std::string FieldFromBox(std::string_view text, size_t width) {
    std::string kept = RemoveFieldBreaks(text);
    // A width of 18 keeps at most 17 characters. A width of 0 means no cut, and testing it first
    // keeps width - 1 from wrapping round to a huge number.
    if (width > 0 && kept.size() > width - 1) kept.resize(width - 1);
    return kept;
}

float MarkupPrice(float cost, float markup) {
    // A cost of 10 with a markup of 50 gives 10 + 10 x 50 / 100 = 15.
    const long double c = cost;
    return static_cast<float>(c + c * static_cast<long double>(markup) / 100.0L);
}

long PlainWholeNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    constexpr long kCeiling = 1000000000L;  // far beyond any field; keeps the sum from overflowing
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        if (value < kCeiling) value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

std::string WholeNumberRefusal(const CWholeField& field, std::string_view text, long& value) {
    const long read = PlainWholeNumber(text);
    // For Points, "255" passes while "256" and "-1" are refused, and value then keeps what it had.
    // "12abc" passes as 12 and an empty box as 0.
    if (read < 0 || read > field.Max)
        return std::string(field.Name) + " must be a whole number from 0 to " + std::to_string(field.Max) + ".";
    value = read;
    return "";
}

std::string PrintersCaption(uint8_t printers) {
    std::string caption;
    // Only the low six bits count: 0x22 has bits 1 and 5 set and gives "2,6".
    for (int n = 1; n <= 6; ++n) {
        if (!(printers & (1 << (n - 1)))) continue;
        if (!caption.empty()) caption += ',';
        caption += std::to_string(n);
    }
    return caption;
}

std::string FirstFreeItemNumber() {
    uint16_t n;
    {
        std::lock_guard lock(ProductIndexMutex());
        RefreshProductIndex();
        n = ProductIndex.Count;
    }
    // Starts at the count: with 120 products and "120" taken, "121" is tried next. The 16-bit n
    // goes from 65535 to 0, so the 65,536 tries cover each value once.
    for (int tries = 0; tries <= 0xFFFF; ++tries, ++n) {
        const std::string text = std::to_string(n);
        if (FindProductByItemNumber(text) < 0) return text;
    }
    return std::to_string(n);
}

CRect FitPicture(const CRect& frame, CSize picture) {
    // Also keeps the divisions below from dividing by zero.
    if (picture.cx <= 0 || picture.cy <= 0) return CRect(frame.left, frame.top, frame.left, frame.top);
    const int width = frame.Width(), height = frame.Height();
    const float rx = static_cast<float>(width) / static_cast<float>(picture.cx);
    const float ry = static_cast<float>(height) / static_cast<float>(picture.cy);
    // The width is the tighter limit. A 400 x 200 picture in a 200 x 200 frame has rx 0.5 and ry
    // 1, so it is drawn 100 high and moved 50 down.
    if (ry > rx) {
        const int h = static_cast<int>(rx * static_cast<float>(picture.cy));
        const int down = static_cast<int>((static_cast<float>(height) - rx * static_cast<float>(picture.cy)) / 2);
        return CRect(frame.left, frame.top + down, frame.left + width, frame.top + down + h);
    }
    // The height limits, or both ratios are equal and the picture fills the frame.
    const int w = static_cast<int>(ry * static_cast<float>(picture.cx));
    const int right = static_cast<int>((static_cast<float>(width) - ry * static_cast<float>(picture.cx)) / 2);
    return CRect(frame.left + right, frame.top, frame.left + right + w, frame.top + height);
}

bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    // Refuses two dots anywhere, so "a..b.jpg" fails as well.
    if (name.find("..") != std::string_view::npos) return false;
    return name.find(':') == std::string_view::npos;  // no drive either
}

std::string PicturePath(std::string_view name) {
    if (!IsBareFileName(name)) return "";
    // The name is appended directly, so the folder text has to end with its own separator.
    return LocalSet.GetFileName("Picture") + std::string(name);
}
