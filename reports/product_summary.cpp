#include "reports/product_summary.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <numeric>
#include <string_view>
#include <vector>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "reports/reports.h"
#include "store/products.h"
#include "store/progress.h"
#include "terms/numbers.h"

namespace {

constexpr int kProductSummarySlot = 0x00;
constexpr const char* kListAllQuestion = "List all products?\r\n\r\nYes = All Products listed\r\nNo = Only Sold Products.";

std::string_view ItemNumberOf(const CProductIndexEntry& entry) {
    return {entry.ItemNumber, strnlen(entry.ItemNumber, sizeof entry.ItemNumber)};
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

    std::string body;
    body.reserve((allProducts ? count : count / 4) * 64 + 128);
    double list = 0, discount = 0, cost = 0, quantity = 0;
    for (size_t n = 0; n < count; ++n) {
        if (progress && (n % 1024 == 0 || n + 1 == count)) progress->SetPos(static_cast<int32_t>(n + 1), 0);
        const uint16_t at = order[n];
        if (sums.Quantity[at] == 0 && !allProducts) continue;
        const double net = RoundCents(sums.ListAmount[at] - sums.Discount[at]);
        body += ItemNumberOf(ProductIndexEntries[at]);
        body += '\t';
        body += FieldText(ProductSummaries[at].Description);
        body += '\t';
        for (double figure : {sums.ListAmount[at], sums.Discount[at], net, sums.Cost[at], RoundCents(net - sums.Cost[at])}) {
            body += FormatNumberD(figure);
            body += '\t';
        }
        body += FormatQtyD(sums.Quantity[at]);
        body += "\r\n";
        list += sums.ListAmount[at];
        discount += sums.Discount[at];
        cost += sums.Cost[at];
        quantity += sums.Quantity[at];
    }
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
