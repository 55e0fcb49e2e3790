#pragma once
// The rows of the register's sale lines list, apart from the list: each visible line with its
// second description and modifier rows, the discount and total rows, the payments and the
// balance. Rows are ordered by the text tag of column 0, which also tells what a row is.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CSale;
struct CPayment;

constexpr int kSaleRowColumns = 6;  // the tag and five shown or hidden columns
constexpr int kShownPayments = 6;

struct CSaleRow {
    std::array<std::string, kSaleRowColumns> Cells;  // Cells[0] is the tag
    const std::string& Tag() const { return Cells[0]; }
};

struct CSaleRowOptions {
    bool ShowDesc2 = false;
    bool CompactModifiers = false;
    // Reads payment record n; false when it cannot be read.
    std::function<bool(int32_t n, CPayment& payment)> LoadPayment;
};

// The rows of the sale, in the list's order. A modifier choice that names no entry of its list
// is cleared in the sale on the way.
std::vector<CSaleRow> BuildSaleRows(CSale& sale, const CSaleRowOptions& options);

// The total display's text: 22 blanks and the total.
std::string TotalDisplayText(const CSale& sale);

// What a row of the list is, by the first letter of its tag.
enum class CSaleRowKind { Line, Discount, Subtotal, Tax, Handling, Total, Payment, Balance, Unknown };
CSaleRowKind RowKind(const std::string& tag);

// The line number of a line's row or sub-row: the tag's first three figures; 0 when it is out
// of 0-149.
int16_t RowLine(const std::string& tag);

// A row to select and the rows to make visible, in order.
struct CRowChoice {
    int Row = 0;
    std::vector<int> Visible;
};

// Select the current line: the row of the first line at or after selected, else the last line,
// else row 0. selected ends on the line chosen.
CRowChoice SelectCurrentLineRow(const std::vector<std::string>& tags, int16_t& selected);
// The Up step: the nearest line above selected. False when no row is chosen.
bool UpRow(const std::vector<std::string>& tags, int16_t& selected, CRowChoice& choice);
