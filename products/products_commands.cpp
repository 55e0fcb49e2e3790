/*
 * Decides what the product list's columns show and where the edit loop goes next, and deletes a
 * product by its item number. The column functions read and write layout bytes in CGlobalSettings:
 * ShownColumnWidth combines the flag and the width that ColumnShown and StoredColumnWidth fetch.
 * StepEditRow only calculates and leaves the row and the sound to its caller.
 */
#include "products/products_commands.h"

#include <algorithm>

#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "products/product_edit.h"
#include "products/product_list.h"
#include "store/head.h"
#include "store/products.h"
#include "terms/termtable.h"

namespace {

// The term of each column's heading; 0 for the price levels (columns 3-8), which take their
// names from the store settings.
constexpr int kHeadingTerms[kProductListColumns] = {70, 90, 22, 0,  0,  0,  0,  0,  0,  20, 24,
                                                    88, 194, 36, 87, 45, 58, 91, 32, 28, 94, 93,
                                                    71, 72, 73, 74, 95, 195, 97, 98, 396, 544};

}  // namespace

std::string ProductColumnHeading(int column) {
    if (column < 0 || column >= kProductListColumns) return {};
    // Column 3 takes PriceLevelNames[0], column 8 PriceLevelNames[5].
    if (column >= 3 && column <= 8) return FieldText(Head.PriceLevelNames[column - 3]);
    return TermTable.Term(kHeadingTerms[column]);
}

int ProductColumnFormat(int column) {
    if ((column >= 3 && column <= 13) || column == 17) return LVCFMT_RIGHT;
    if (column == 18 || column == 27) return LVCFMT_CENTER;
    return LVCFMT_LEFT;
}

int StoredColumnWidth(const CGlobalSettings& settings, int column) {
    if (column < 0 || column >= kLayoutColumns) return kMarkupColumnWidth;
    // Column 30's width byte is the first of the detail report's field bytes that follow.
    return column < kProductColumnCount ? settings.ProductListWidths[column] : settings.ReportFields[0];
}

uint8_t ColumnShown(const CGlobalSettings& settings, int column) {
    if (column < 0 || column >= kLayoutColumns) return 1;
    // Column 30's flag is the advanced finder's first one.
    return column < kProductColumnCount ? settings.ProductListShown[column] : settings.AdvancedFindShown[0];
}

void SetColumnShown(CGlobalSettings& settings, int column, uint8_t shown) {
    if (column < 0 || column >= kLayoutColumns) return;
    if (column < kProductColumnCount)
        settings.ProductListShown[column] = shown;
    else
        settings.AdvancedFindShown[0] = shown;
}

// Column 31 has no show flag and is tested first. A stored width of 25 shows as 40, one of 120 as
// 120, and a hidden column as 0.
int ShownColumnWidth(const CGlobalSettings& settings, int column) {
    if (column >= kLayoutColumns) return kMarkupColumnWidth;
    if (!ColumnShown(settings, column)) return 0;
    return std::max(StoredColumnWidth(settings, column), kShownColumnMinWidth);
}

int32_t StepEditRow(int32_t selectedRow, int32_t direction, int rowCount,
                    const std::function<bool(int row)>& isGroupRow, bool& beep) {
    beep = false;
    // From row number 5 the row before is number 4, which isGroupRow knows as index 3, hence the
    // minus 2.
    if (direction == kBrowsePrevious) {
        // Rows are numbered from 1; row r of the list is row number r + 1.
        if (selectedRow < 2 || isGroupRow(selectedRow - 2)) {
            beep = true;
            return selectedRow;
        }
        return selectedRow - 1;
    }
    if (direction == kBrowseNext) {
        // The row after number 5 is index 5, so selectedRow serves unchanged; rowCount is tested
        // first to keep the index inside the list.
        if (selectedRow < rowCount && !isGroupRow(selectedRow)) return selectedRow + 1;
        beep = true;
        return selectedRow;
    }
    return 0;
}

bool DeleteProductByItemNumber(const std::string& itemNumber) {
    SetFieldText(CurrentProduct.ItemNumber, itemNumber);
    std::string failure, pending;
    bool deleted = false;
    {
        CProductChange change;
        if (change.Open(failure)) {
            const int p = change.FindByItemNumber(FieldText(CurrentProduct.ItemNumber));
            if (p >= 0) {
                // Remove gets CurrentProduct with the number the index holds now, not one left
                // from an earlier read.
                CurrentProduct.ProductNumber = ProductIndexEntries[p].Number;
                deleted = change.Remove(p, CurrentProduct);
            }
            pending = change.Close();
        }
    }
    // Shown after the block has ended the change, so no box waits for the user while it is open.
    if (!pending.empty()) AfxMessageBox(pending);
    if (!failure.empty()) AfxMessageBox(failure);
    return deleted;
}
