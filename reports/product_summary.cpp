#include "reports/product_summary.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <numeric>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "reports/product_sums.h"
#include "reports/reports.h"
#include "reportview/sales_range.h"
#include "store/money.h"
#include "store/products.h"
#include "store/progress.h"
#include "terms/numbers.h"

namespace {

constexpr int kProductSummarySlot = 0x00;
constexpr const char* kListAllQuestion = "List all products?\r\n\r\nYes = All Products listed\r\nNo = Only Sold Products.";

std::string_view ItemNumberOf(const CProductIndexEntry& entry) {
    return {entry.ItemNumber, strnlen(entry.ItemNumber, sizeof entry.ItemNumber)};
}

constexpr size_t kRowsPerPart = 4096;
constexpr size_t kMostParts = 4;

// The rows of the products at the given positions, in that order.
std::string ProductRows(const CProductSums& sums, std::span<const uint16_t> positions) {
    std::string rows;
    rows.reserve(positions.size() * 72);
    for (const uint16_t at : positions) {
        const double net = RoundCents(sums.ListAmount[at] - sums.Discount[at]);
        rows += ItemNumberOf(ProductIndexEntries[at]);
        rows += '\t';
        rows += FieldText(ProductSummaries[at].Description);
        rows += '\t';
        for (double figure : {sums.ListAmount[at], sums.Discount[at], net, sums.Cost[at], RoundCents(net - sums.Cost[at])}) {
            rows += FormatNumberD(figure);
            rows += '\t';
        }
        rows += FormatQtyD(sums.Quantity[at]);
        rows += "\r\n";
    }
    return rows;
}

// The summary's own builder: false, with nothing changed, when memory runs out.
bool BuildSummary(CDateTime from, CDateTime to, bool allProducts, std::string& header, std::string& body,
                  std::string& title) {
    CProductSums sums;
    if (!sums.Allocate()) return false;
    sums.Scan(from, to);
    title = Word(10) + " " + Word(358) + "\r\n\r\n" + DateLine(from, to) + "\r\n\r\n";
    header = Word(70) + "\t" + Word(22) + "\t" + Word(26) + "\t" + Word(30) + "\t" + Word(27) + "\t" + Word(88) + "\t" +
             Word(137) + "\t" + Word(59) + "\r\n";
    const std::unique_ptr<CProgress> progress = NewProgress();
    body = ProductSummaryBody(sums, allProducts, progress.get());
    return true;
}

}  // namespace

std::string ProductSummaryBody(const CProductSums& sums, bool allProducts, CProgress* progress) {
    std::lock_guard lock(ProductIndexMutex());
    const size_t count = std::min({sums.Size(), size_t{ProductIndex.Count}, ProductIndexEntries.size(),
                                   ProductSummaries.size()});
    if (progress) progress->Start(static_cast<int32_t>(count), 0, "");
    std::vector<uint16_t> order(count);
    std::iota(order.begin(), order.end(), uint16_t{0});
    std::stable_sort(order.begin(), order.end(), [](uint16_t a, uint16_t b) {
        return ItemNumberOf(ProductIndexEntries[a]) < ItemNumberOf(ProductIndexEntries[b]);
    });
    if (!allProducts)
        std::erase_if(order, [&sums](uint16_t at) { return sums.Quantity[at] == 0; });

    // The rows are made in parts side by side (the number texts are most of the work), while
    // this thread holds the index for them; the parts join in order.
    const size_t parts =
        order.size() < kRowsPerPart ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostParts);
    std::vector<std::string> texts(parts);
    const size_t perPart = (order.size() + parts - 1) / parts;
    auto makePart = [&](size_t part) {
        const size_t first = std::min(order.size(), part * perPart);
        const size_t last = std::min(order.size(), first + perPart);
        texts[part] = ProductRows(sums, std::span(order).subspan(first, last - first));
    };
    {
        std::vector<std::jthread> helpers;
        for (size_t part = 1; part < parts; ++part) {
            try {
                helpers.emplace_back(makePart, part);
            } catch (const std::system_error&) {
                makePart(part);  // no thread to be had: this one makes the part
            }
        }
        makePart(0);
    }
    if (progress) progress->SetPos(static_cast<int32_t>(count), 0);

    double list = 0, discount = 0, cost = 0, quantity = 0;
    for (uint16_t at : order) {
        list += sums.ListAmount[at];
        discount += sums.Discount[at];
        cost += sums.Cost[at];
        quantity += sums.Quantity[at];
    }
    std::string body;
    size_t size = 128;
    for (const std::string& text : texts) size += text.size();
    body.reserve(size);
    for (const std::string& text : texts) body += text;
    const double net = RoundCents(list - discount);
    body += "\t__\t__\t__\t__\t__\t__\t__--\r\n\tTotals:\t";
    for (double figure : {RoundCents(list), RoundCents(discount), net, RoundCents(cost), RoundCents(net - cost)}) {
        body += FormatNumberD(figure);
        body += '\t';
    }
    body += FormatNumberD(quantity);
    body += "\r\n";
    return body;
}

void BuildProductSummary(CDateTime start, CDateTime end, int allProducts, std::string& header, std::string& body,
                         std::string& title) {
    (void)BuildSummary(start, end, allProducts != 0, header, body, title);
}

void ReportProductSummary() {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    const bool allProducts = AfxMessageBox(kListAllQuestion, MB_YESNO) == IDYES;
    CReportFields fields;
    if (!BuildSummary(range.Start, range.End, allProducts, fields.Header, fields.Body, fields.Title)) return;
    fields.AlignLeftUpTo(2);
    fields.Slot = kProductSummarySlot;
    ShowReport(fields);
}
