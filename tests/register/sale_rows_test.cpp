// The rows of the sale lines list, the selection walk and Up, without the list.
#include <gtest/gtest.h>

#include <vector>

#include "register/sale_rows.h"
#include "register_support.h"
#include "tender/payments.h"

namespace {

// Checks the rows built for the sale lines list, and how one of them is chosen, by plain function
// calls with no window open. The fixture cases ring up a small sale in CurrentSale, alter its
// fields or the Head options, and pass it through Rows, which copies the options across and gives
// BuildSaleRows a list of payments to load from. BuildSaleRows can write to the sale it is given,
// so a case may check the sale afterwards as well. The walk cases need only row tags, because a
// row's kind and line number are read back out of its tag.
class SaleRowsTest : public RegisterTest {
protected:
    std::vector<CSaleRow> Rows(CSale& sale, std::vector<CPayment> payments = {}) {
        CSaleRowOptions options;
        options.ShowDesc2 = Head.ShowDesc2;
        options.CompactModifiers = Head.CompactModifiers;
        // Takes the place of the payment store: the number in a sale's slot is an index into the
        // given list, and a number outside it answers false. The list is captured by value, so the
        // options hold their own copy.
        options.LoadPayment = [payments](int32_t n, CPayment& p) {
            if (n < 0 || n >= static_cast<int32_t>(payments.size())) return false;
            p = payments[n];
            return true;
        };
        return BuildSaleRows(sale, options);
    }
    static std::vector<std::string> Tags(const std::vector<CSaleRow>& rows) {
        std::vector<std::string> tags;
        for (const auto& r : rows) tags.push_back(r.Tag());
        return tags;
    }
    static CPayment Cash(float amount) {
        CPayment p;
        p.PayType = 1;
        p.Amount = amount;
        return p;
    }
};

// Marks the first row under the sale lines. It fills the quantity cell, and the price cell too
// unless that row has a text of its own there.
const std::string kOverline(5, '\xAF');

TEST_F(SaleRowsTest, SaleShowsItsLinesSubRowsAndTotals) {
    CSale& sale = CurrentSale;
    RingUpSale(sale);
    const std::vector<CSaleRow> rows = Rows(sale);
    struct Expected { const char* tag; const char* qty; const char* text; const char* price; const char* amount; };
    // The lines add up to 14.97 + 8.50 + 12.00 = 35.47. Only the coffee beans are taxed: 8.25% of
    // 14.97 is 1.235, shown as 1.24, which gives 36.71. A tag begins with the three-digit line
    // number, so sub rows share the first digits of their line. The literal before Farve is split
    // because F and a are hex digits and would be read as part of the escape.
    const Expected expected[] = {
        {"000001", "3.00", "Coffee beans", "4.99", "14.97"},
        {"001001", "1.00", "Mug", "8.50", "8.50"},
        {"001001001", "", "Blue, 350 ml", "", ""},
        {"002001", "1.00", "T-shirt", "12.00", "12.00"},
        {"0020011000", "", "\xBBStr.: Large", "", ""},
        {"0020011001", "", "\xBB" "Farve: Red", "", ""},
        {"s", kOverline.c_str(), "Subtotal", kOverline.c_str(), "35.47"},
        {"t", "", "Moms", "", "1.24"},
        {"u", "", "Porto/Pakke", "", "0.00"},
        {"v", "", "Total", "", "36.71"},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        const CSaleRow& r = rows[i];
        const Expected& e = expected[i];
        EXPECT_EQ(r.Tag(), e.tag);
        EXPECT_EQ(r.Cells[1], e.qty) << e.tag;
        EXPECT_EQ(r.Cells[2], e.text) << e.tag;
        EXPECT_EQ(r.Cells[3], e.price) << e.tag;
        EXPECT_EQ(r.Cells[4], e.amount) << e.tag;
    }
    EXPECT_EQ(rows[0].Cells[5], "255");
    EXPECT_EQ(rows[6].Cells[5], "-1");
    // Right-aligned: 22 spaces and the five characters of the amount fill 27 places.
    EXPECT_EQ(TotalDisplayText(sale), std::string(22, ' ') + "36.71");
}

TEST_F(SaleRowsTest, PaymentsAddTheirRowsAndTheBalance) {
    CSale& sale = CurrentSale;
    RingUpSale(sale);
    sale.PaymentCount = 1;
    sale.SlotPayment[0] = 0;
    // Set by hand, as RingUpSale worked out the totals before the payment was there: 36.71 - 20.00
    // = 16.71.
    sale.Balance = 16.71f;
    std::vector<CSaleRow> rows = Rows(sale, {Cash(20.00f)});
    ASSERT_GE(rows.size(), 2u);
    const CSaleRow& paid = rows[rows.size() - 2];
    EXPECT_EQ(paid.Tag(), "w000");
    EXPECT_EQ(paid.Cells[2], "Kontant");
    EXPECT_EQ(paid.Cells[4], "20.00");
    EXPECT_EQ(paid.Cells[5], "0");
    EXPECT_EQ(rows.back().Tag(), "x001");
    EXPECT_EQ(rows.back().Cells[2], "Saldo");
    EXPECT_EQ(rows.back().Cells[4], "16.71");

    // Eight payments: six rows at most, an empty one left out, then the overflow row.
    sale.PaymentCount = 8;
    // Slots 0 to 5 name the six payments passed below. Payment 1 is 0 and gets no row, but the
    // others keep their slot numbers, so the tags jump from w000 to w002. The overflow row is then
    // w006 and the balance x007.
    for (int k = 0; k < 6; ++k) sale.SlotPayment[k] = k;
    sale.Paid = 1;
    rows = Rows(sale, {Cash(1), Cash(0), Cash(3), Cash(4), Cash(5), Cash(6)});
    std::vector<std::string> tags = Tags(rows);
    const std::vector<std::string> tail(tags.end() - 7, tags.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"w000", "w002", "w003", "w004", "w005", "w006", "x007"}));
    EXPECT_EQ(rows[rows.size() - 2].Cells[2], "more payments...");
    EXPECT_EQ(rows.back().Cells[2], TermTable.Term(38));
    EXPECT_EQ(rows.back().Cells[4], "");  // paid: no amount
}

TEST_F(SaleRowsTest, ModifierAndDiscountRowsFollowTheOptions) {
    CSale& sale = CurrentSale;
    RingUpSale(sale);
    Head.CompactModifiers = 1;
    Head.ShowDesc2 = 0;
    sale.Items[0].Modifiers[4] = 77;  // names no entry: cleared
    // The discount fields are filled in directly, without a new CalcTotals: 10% of 35.47 is 3.547,
    // entered as 3.55.
    sale.SaleDiscountAmount = 3.55f;
    sale.SaleDiscountPercent = 10;
    sale.DiscountTotal = 3.55f;
    const std::vector<CSaleRow> rows = Rows(sale);
    const std::vector<std::string> tags = Tags(rows);
    EXPECT_EQ(tags, (std::vector<std::string>{"000001", "001001", "002001", "002001100", "d2", "s", "t", "u", "v"}));
    EXPECT_EQ(rows[3].Cells[2], "\xBBLarge, Red");
    EXPECT_EQ(rows[4].Cells[1], kOverline);  // the first mark under the lines
    EXPECT_EQ(rows[4].Cells[3], "%" + FormatPercent(10));
    EXPECT_EQ(rows[5].Cells[1], "");
    EXPECT_EQ(sale.Items[0].Modifiers[4], 0);
}

TEST_F(SaleRowsTest, HiddenPartsAndEmptyFiguresShowNothing) {
    CSale& sale = CurrentSale;
    RingUpSale(sale);
    sale.Items[1].Options2 |= 0x02;  // a part not listed
    sale.Items[0].Price = 0;
    sale.Items[0].Amount = 0;
    const std::vector<CSaleRow> rows = Rows(sale);
    // A zero price or amount leaves the cell of a sale line blank, while a zero among the totals
    // is written as 0.00.
    EXPECT_EQ(rows[0].Cells[3], "");
    EXPECT_EQ(rows[0].Cells[4], "");
    // The hidden mug takes its description row with it. The T-shirt moves up to the second row but
    // keeps line number 2 in its tag.
    EXPECT_EQ(rows[1].Tag(), "002001");

    CSale empty;
    empty.Clear();
    EXPECT_EQ(Tags(Rows(empty)), (std::vector<std::string>{"s", "t", "u", "v"}));
}

const std::vector<std::string> kTags = {"000001", "001001",     "001001001", "002001", "0020011000",
                                        "0020011001", "s", "t", "u", "v"};

TEST(SaleRowsWalk, SelectionEndsOnAnExistingLine) {
    struct Case { int16_t selected; int row; int16_t after; };
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 3, 2}, {3, 3, 2}, {149, 3, 2}, {-1, 0, 0}};
    for (const Case& c : cases) {
        int16_t selected = c.selected;
        const CRowChoice choice = SelectCurrentLineRow(kTags, selected);
        EXPECT_EQ(choice.Row, c.row) << c.selected;
        EXPECT_EQ(selected, c.after) << c.selected;
        // Visible names the row three further down first and the chosen row last, for example 6
        // and then 3.
        EXPECT_EQ(choice.Visible, (std::vector<int>{c.row + 3, c.row}));
    }
    int16_t selected = 0;
    EXPECT_EQ(SelectCurrentLineRow({"s", "t", "u", "v"}, selected).Row, 0);
    EXPECT_EQ(selected, 0);
}

TEST(SaleRowsWalk, DownStaysOnTheLastLineAndUpGoesToTheLineAbove) {
    int16_t selected = 2;
    // Down merely adds one; the walk brings the 3 back to 2.
    ++selected;  // Down
    EXPECT_EQ(SelectCurrentLineRow(kTags, selected).Row, 3);
    EXPECT_EQ(selected, 2);

    CRowChoice choice;
    ASSERT_TRUE(UpRow(kTags, selected, choice));
    EXPECT_EQ(selected, 1);
    // Up goes by lines, not rows: from row 3 it passes the mug's sub row at 2 and lands on row 1.
    EXPECT_EQ(choice.Row, 1);
    ASSERT_TRUE(UpRow(kTags, selected, choice));
    EXPECT_EQ(selected, 0);
    ASSERT_TRUE(UpRow(kTags, selected, choice));  // stays on the first line
    EXPECT_EQ(choice.Row, 0);

    int16_t none = 0;
    ASSERT_TRUE(UpRow({"s", "t", "u", "v"}, none, choice));
    EXPECT_EQ(choice.Row, 0);
}

TEST(SaleRowsWalk, RowsTellTheirKindAndLine) {
    EXPECT_EQ(RowKind("0020011000"), CSaleRowKind::Line);
    // The first three digits give the line, so a modifier's sub row leads back to the line it
    // belongs to.
    EXPECT_EQ(RowLine("0020011000"), 2);
    EXPECT_EQ(RowLine("999001"), 0);  // out of range reads as the first line
    const std::pair<const char*, CSaleRowKind> kinds[] = {
        {"d2", CSaleRowKind::Discount}, {"s", CSaleRowKind::Subtotal}, {"t", CSaleRowKind::Tax},
        {"u", CSaleRowKind::Handling},  {"v", CSaleRowKind::Total},    {"w003", CSaleRowKind::Payment},
        {"x004", CSaleRowKind::Balance}};
    for (const auto& [tag, kind] : kinds) EXPECT_EQ(RowKind(tag), kind) << tag;
}

}  // namespace
