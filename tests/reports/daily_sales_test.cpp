// The mailed "Sales Summary": the sales of 3-5 May 2021 day by day, as text and as HTML.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reports/daily_sales.h"
#include "reports/reports.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/sale_record.h"
#include "support/test_support.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// All dates of the tests lie in May 2021; without a time, the day starts at midnight.
CDateTime May(int day, int hour = 0, int minute = 0, int second = 0) {
    return CDateTime::FromParts(2021, 5, day, hour, minute, second);
}

struct CDayLine {
    const char* Item;
    float Qty, Price, Amount;
    // A line is taxed by tax 1 unless it says otherwise; the gift card lines override both
    // defaults with kind 9 and tax code 0.
    uint8_t Kind = 0, TaxCode = 1;
};

// The money fields go into the record as given, so a new sale needs figures that agree: lines of 4
// and 7.20 make a tax of 1.12 and a total of 12.32.
struct CDaySale {
    CDateTime Date;
    bool Open;
    float SaleDiscount, Tax, Handling, Total;
    std::vector<CDayLine> Lines;
};

// The ASSERTs leave only this function, so after a failed save the test goes on with one sale too
// few.
void Store(const CDaySale& s) {
    auto sale = std::make_unique<CSaleRecord>();
    ASSERT_GE(sale->NewInvoice(), 0);
    sale->SaleTime = s.Date;
    sale->Open = s.Open ? 1 : 0;
    sale->TaxRate1 = 10;
    sale->SaleDiscountAmount = s.SaleDiscount;
    sale->Tax1 = s.Tax;
    sale->Handling = s.Handling;
    sale->Total = s.Total;
    for (size_t k = 0; k < s.Lines.size(); ++k) {
        CSaleItem& item = sale->Items[k];
        // Numbers follow the position in the sale, so B2 is product 2 in the first sale and
        // product 1 in the third.
        item.Product = static_cast<uint16_t>(k + 1);
        item.Qty = s.Lines[k].Qty;
        item.Price = s.Lines[k].Price;
        item.Amount = s.Lines[k].Amount;
        item.Kind = s.Lines[k].Kind;
        item.TaxCode = s.Lines[k].TaxCode;
        SetFieldText(item.ItemNumber, s.Lines[k].Item);
    }
    ASSERT_GE(sale->Save(), 0);
}

// en_US numbers, the Danish words, tax 1 of 10 % added; 6 May 2021 8:30.
class DailySalesTest : public SaleStoreTest {
protected:
    // The locale and the quantity decimals are set before InitNumberFormats, since the tests
    // compare formatted numbers.
    void SetUp() override {
        SaleStoreTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.QtyDecimals = 2;
        Head.TaxMode = 0;
        Head.ApplyForcedValues();
        ASSERT_EQ(Head.Save(), 0);
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        int64_t now = 0;
        // May(6, 8, 30) is local time and the clock takes an instant, hence the conversion. With
        // the clock set, the "Generated:" line of a report matches the one Heading builds later.
        ASSERT_TRUE(InstantFromLocal(May(6, 8, 30), false, now));
        SetClockForTests(now);
    }
    // Clock and locale outlive the fixture, so they are put back or the next test would inherit
    // them.
    void TearDown() override {
        ResetClock();
        SetUserLocale("");
        SaleStoreTest::TearDown();
    }
    // The sales of the totals and detail reports, invoice 1 with its sale discount of 1.50.
    static void StoreTheSales() {
        // The mug costs 8 and is sold at 7.20, so 0.80 of discount comes from the line itself;
        // back has a quantity of -1 and takes 7 off its sale.
        const CDayLine pen{"A1", 2, 2, 4}, mug{"B2", 1, 8, 7.20f}, tea3{"C3", 3, 5, 15}, back{"B2", -1, 7, -7},
            pen1{"A1", 1, 2, 2}, tea{"C3", 1, 5, 5}, card{"G1", 1, 25, 25, 9, 0};
        Store({May(3, 10, 15), false, 0, 1.12f, 0, 12.32f, {pen, mug}});
        Store({May(3, 13, 59), false, 1.50f, 1.35f, 2, 16.85f, {tea3}});
        Store({May(4, 9, 30), false, 0, -0.5f, 0, -5.5f, {back, pen1}});
        // An open sale: its 8.80 must stay out, which is why 4 May counts two sales and not three.
        Store({May(4, 11, 0), true, 0, 0.8f, 0, 8.8f, {mug}});
        Store({May(4, 16, 45), false, 0, 0.5f, 0, 30.5f, {card, tea}});
        Store({May(5, 12, 0), false, 0, 0.5f, 0, 5.5f, {tea}});
    }
    // Reads Head and the clock when called, so call it after a test has made its changes to them.
    static std::string Heading() {
        return "Salg Opsummering\r\n\r\n" + ReportLeadLine() + "\r\n" + Head.ReportHeaderText() +
               "5/3/2021 - 5/5/2021\r\nGenerated: " + FormatDateTime(CDateTime::Now(), 1) + "\r\n\r\n";
    }
    static constexpr const char* kColumns = "Dag\tSalg\tGross\tRabat\tMoms\tPorto/Pakke\tTotal\tNet\tGennemsnit\r\n";
};

TEST_F(DailySalesTest, EachDayWithSalesGetsARowAndThePeriodItsTotals) {
    StoreTheSales();
    // Both strings start with some content, because BuildDailySales appends and must keep what is
    // there.
    std::string text = "before\r\n", html = "<p>";
    BuildDailySales(May(3), May(5, 23, 59, 59), text, html);
    // 3 May: gross 2*2 + 8 + 15 = 27, discount 0.80 + 1.50 = 2.30, net 29.17 - 2.47 - 2.00 =
    // 24.70. 4 May: gross -7 + 2 + 5 = 0, as the card adds its 25 to total and net only. A day's
    // average is gross by count (27 / 2 = 13.50), whereas the last row divides the net (54.70 / 5
    // = 10.94).
    EXPECT_EQ(text, "before\r\n" + Heading() + kColumns +
                        "03 Monday\t2\t27.00\t2.30\t2.47\t2.00\t29.17\t24.70\t13.50\r\n"
                        "04 Tuesday\t2\t0.00\t0.00\t0.00\t0.00\t25.00\t25.00\t0.00\r\n"
                        "05 Wednesday\t1\t5.00\t0.00\t0.50\t0.00\t5.50\t5.00\t5.00\r\n"
                        "\t__\t__\t__\t__\t__\t__\t__\t__--\r\n"
                        "Totals\t5\t$32.00\t$2.30\t$2.97\t$2.00\t$59.67\t$54.70\t$10.94\r\n");
    EXPECT_TRUE(html.starts_with("<p>Salg Opsummering<br><br>"));
    EXPECT_NE(html.find("<br>5/3/2021 - 5/5/2021<br>Generated: "), std::string::npos);
    EXPECT_NE(html.find("<td>Rabat</td><td align='right'>Moms</td><td align='right'>Porto/Pakke</td>"
                        "<td align='right'>Total</td><td align='right'>Net</td><td align='right'>Gennemsnit</td><br>"
                        "<tr><td colspan=9><hr></td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><td>03 Monday</td><td>2</td><td>27.00</td><td>2.30</td><td>2.47</td><td>2.00</td>"
                        "<td>29.17</td><td>24.70</td><td>13.50</td></tr>"),
              std::string::npos);
    EXPECT_TRUE(html.ends_with("<tr><td colspan=9><hr></td></tr><tr><td>Totals</td><td>5</td><td>$32.00</td>"
                               "<td>$2.30</td><td>$2.97</td><td>$2.00</td><td>$59.67</td><td>$54.70</td>"
                               "<td>$10.94</td></tr></table>"));
}

TEST_F(DailySalesTest, ASaleAtTheEndOfADayWindowBelongsToTheNextAndAPeriodWithoutSalesShowsZeros) {
    StoreTheSales();
    std::vector<CDayRow> days;
    // Windows from noon: the sale of 4 May 9:30 falls in the window of 3 May; 5 May 12:00
    // starts the window of 5 May.
    ASSERT_TRUE(SumDailySales(May(3, 12), May(5, 12), days));
    // The sale of 5 May 12:00 lies exactly on the end of the period and gets no row.
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(DayOfMonthAndWeekday(days[0].Start), "03 Monday");
    // These are 3 May 13:59 and 4 May 9:30; 3 May 10:15 is before the start, and the sale of 4 May
    // 11:00 is open.
    EXPECT_EQ(days[0].Sums.Count, 2);
    EXPECT_EQ(DayOfMonthAndWeekday(days[1].Start), "04 Tuesday");
    EXPECT_EQ(days[1].Sums.Count, 1);

    std::string text, html;
    BuildDailySales(May(10), May(10, 23, 59, 59), text, html);
    // No day row stands between heads and rule, and the average is 0.00 although there is no sale
    // to divide by.
    EXPECT_TRUE(text.ends_with(std::string(kColumns) + "\t__\t__\t__\t__\t__\t__\t__\t__--\r\n"
                               "Totals\t0\t$0.00\t$0.00\t$0.00\t$0.00\t$0.00\t$0.00\t$0.00\r\n"));
}

TEST_F(DailySalesTest, PricesWithTheirTaxesCountWithoutThemAndGiftCardsAddNoGross) {
    Head.TaxMode = 1;
    ASSERT_EQ(Head.Save(), 0);
    // The 22 includes 10 % tax, so gross is 22 / 1.10 = 20.00. The card stays out of gross but
    // counts in the total, 22 + 25 = 47.
    Store({May(3, 10), false, 0, 2.00f, 0, 47.00f, {{"A1", 2, 11, 22}, {"G1", 1, 25, 25, 9, 0}}});
    std::vector<CDayRow> days;
    ASSERT_TRUE(SumDailySales(May(3), May(3, 23, 59, 59), days));
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(FormatNumberD(days[0].Sums.Gross), "20.00");
    EXPECT_EQ(FormatNumberD(days[0].Sums.Discount), "-2.00");
    EXPECT_EQ(FormatNumberD(days[0].Sums.Total), "47.00");
}

TEST_F(DailySalesTest, SalesThatCannotBeReadAreSaidNotShownAsADayWithout) {
    StoreTheSales();
    CFile held;
    ASSERT_EQ(LocalSet.OpenFile(held, LocalSet.GetFileName("Invoices"), OpenFlags::ReadWrite), 0);
    // The invoice file is held open above, so the report cannot get at it; the low bound makes it
    // give up soon.
    SetSharingRetryBound(50);
    std::string text, html;
    BuildDailySales(May(3), May(5, 23, 59, 59), text, html);
    SetSharingRetryBound(30000);
    // The message takes the place of rows and totals, so a failed read cannot pass for a period
    // without sales.
    EXPECT_TRUE(text.ends_with(std::string(kColumns) + "The sales could not be read.\r\n"));
    EXPECT_TRUE(html.ends_with("<tr><td colspan=9><hr></td></tr><tr><td colspan=9>The sales could not be read.</td></tr></table>"));

    // Windows does not normally remove a file that is open, so it is closed first. A missing
    // invoice file then counts as no sales, unlike one that cannot be opened.
    held.Close();
    std::filesystem::remove(LocalSet.GetFileName("Invoices"));
    text.clear();
    html.clear();
    BuildDailySales(May(3), May(5, 23, 59, 59), text, html);
    EXPECT_NE(text.find("Totals\t0\t"), std::string::npos);
}

TEST_F(DailySalesTest, TheHtmlEscapesTheStoresHeaderLines) {
    // Changed in memory only: the report takes its header from Head, so no Save is needed.
    SetFieldText(Head.StoreInfoLine(1), 50, "Bo & Co <b>");
    Head.StoreInfoOnReceipt = 1;
    std::string text, html;
    BuildDailySales(May(3), May(5, 23, 59, 59), text, html);
    EXPECT_NE(text.find("Bo & Co <b>"), std::string::npos);
    EXPECT_NE(html.find("Bo &amp; Co &lt;b&gt;<br>"), std::string::npos);
    // This searches the whole HTML, so a <b> in the report's own markup would fail here too.
    EXPECT_EQ(html.find("<b>"), std::string::npos);
}

}  // namespace
