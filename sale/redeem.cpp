/*
 * Works out which units of a sale can be had for points and turns the chosen ones into free lines.
 * The cost per slot is read first, because the rows are built from it; ticking a row then moves
 * its points out of a running balance, and unticking puts them back. The sale itself changes in
 * the last step alone, which charges for a unit only once it has been made free. Offer opens the
 * window only when there is at least one row to show.
 */
#include "sale/redeem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/text.h"
#include "sale/lines.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/products.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermCustomer = 9;
constexpr int kTermPoints = 157;
constexpr int kTermFree = 158;
constexpr size_t kDescriptionChars = sizeof(CSaleItem::Description) - 1;

bool IsOffered(const CSaleItem& item, uint16_t cost, int32_t points) {
    return item.Description[0] != 0 && (item.Options2 & kLineRedeemed) == 0 && cost > 0 && cost <= points;
}

// The prefix counts against the width of the field, so a long description loses its end. Price and
// text change here, but the line's amount does not, which is why the sale has to be totalled
// again.
void MarkFree(CSaleItem& item) {
    item.Price = 0;
    item.Options2 |= kLineRedeemed;
    const std::string free = TermTable.Term(kTermFree) + " " + FieldText(item.Description);
    SetFieldText(item.Description, free.substr(0, kDescriptionChars));
}

}  // namespace

void ReadRedeemCosts(const CSale& sale, uint16_t (&costs)[kSaleItems]) {
    for (int slot = 0; slot < kSaleItems; ++slot) {
        costs[slot] = 0;
        const CSaleItem& item = sale.Items[slot];
        CProduct product;
        if (item.Description[0] != 0 && item.Product != 0 && product.ReadByNumber(item.Product))
            costs[slot] = product.RedeemPoints;
    }
}

std::vector<CRedeemRow> RedeemRows(const CSale& sale, const uint16_t (&costs)[kSaleItems], int32_t points) {
    std::vector<CRedeemRow> rows;
    for (int slot = 0; slot < kSaleItems; ++slot) {
        const CSaleItem& item = sale.Items[slot];
        // Each line is measured against the full points on its own. With 100 points, lines costing
        // 60 and 70 both get rows; once the first is ticked, ToggleRedeemRow refuses the second
        // because 40 are left.
        if (!IsOffered(item, costs[slot], points)) continue;
        // A started unit is a row; no line can give away more units than a sale has slots.
        const int units = std::min<double>(std::ceil(std::max(0.0f, item.Qty)), kSaleItems);
        for (int unit = 0; unit < units; ++unit) rows.push_back({static_cast<int16_t>(slot), costs[slot], false});
    }
    return rows;
}

bool ToggleRedeemRow(CRedeemRow& row, int32_t& pointsLeft) {
    if (row.Ticked) {
        row.Ticked = false;
        pointsLeft += row.Points;
        return true;
    }
    if (pointsLeft < row.Points) return false;
    row.Ticked = true;
    pointsLeft -= row.Points;
    return true;
}

int32_t ApplyRedeemRows(CSale& sale, const std::vector<CRedeemRow>& rows) {
    int32_t spent = 0;
    for (const CRedeemRow& row : rows) {
        if (!row.Ticked || row.Slot < 0 || row.Slot >= kSaleItems) continue;
        CSaleItem& item = sale.Items[row.Slot];
        // Ticked rows of one slot shrink the same line in turn. With Qty 2.5 and three ticked
        // rows, two units split off, leaving 1.5 and then 0.5, and the third row makes that rest
        // free.
        if (item.Qty <= 1) {
            MarkFree(item);
        } else {
            const int16_t free = sale.FirstFreeItem();
            // A line below another must stay behind its parent.
            if (free < 0 || (item.Parent != kTopLine && free <= item.Parent)) continue;
            // The quantity drops only once a slot is certain, so a skipped unit stays on its line
            // and is not charged.
            item.Qty -= 1;
            CopyItem(sale, row.Slot, free);
            ResetCopiedItem(sale, free);
            CSaleItem& unit = sale.Items[free];
            unit.Qty = 1;
            MarkFree(unit);
        }
        spent += row.Points;
    }
    return spent;
}

std::string RedeemPointsText(int32_t points) {
    return TermTable.Term(kTermCustomer) + " " + TermTable.Term(kTermPoints) + ": " + std::to_string(points);
}

bool CRedeemDlg::Offer(CSale& sale) {
    if (!Head.OfferRedeemPoints) return false;
    CCustomer customer;
    if (sale.Customer == 0 || !customer.ReadById(sale.Customer)) return false;
    CRedeemDlg redeem(sale);
    redeem.PointsLeft = customer.Points;
    ReadRedeemCosts(sale, redeem.RedeemCost);
    if (RedeemRows(sale, redeem.RedeemCost, redeem.PointsLeft).empty()) return false;
    return redeem.DoModal() == IDOK;
}
