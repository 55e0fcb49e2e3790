// The reports by product, category, department and supplier, and the tax report: the fields
// each hands to its window, and the layout slot kept around the window.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reports/group_reports.h"
#include "reports/product_summary.h"
#include "reports/product_sums.h"
#include "reports/reports.h"
#include "reports/taxes.h"
#include "reportview/summary.h"
#include "resources/report_prompts.h"
#include "resources/report_windows.h"
#include "sales_fixture.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// The texts are borrowed pointers, so whatever holds them must live until WriteProducts has run.
struct CTestProduct {
    uint16_t Number;
    const char* Item;
    const char* Description;
    uint8_t Category, Supplier, Department;
};

// Index 0 B2 "Crisps", 1 A1 "Cola", 2 C3 "Water": the products the stored sales name.
const std::vector<CTestProduct> kProducts = {
    {11, "B2", "Crisps", 5, 4, 1}, {12, "A1", "Cola", 3, 2, 1}, {13, "C3", "Water", 3, 2, 0}};

// Writes the product file but does not load it. A test that calls this again must call
// LoadProducts afterwards, or the reports go on using the products loaded in SetUp.
void WriteProducts(const std::vector<CTestProduct>& products) {
    std::vector<CProduct> records(products.size());
    for (size_t n = 0; n < products.size(); ++n) {
        const CTestProduct& p = products[n];
        records[n].ProductNumber = p.Number;
        records[n].Category = p.Category;
        records[n].Department = p.Department;
        records[n].Vendors[0] = p.Supplier;
        SetFieldText(records[n].ItemNumber, p.Item);
        SetFieldText(records[n].Description, p.Description);
    }
    WriteIndexedProducts(records);
}

// Starts from an empty list, so entries of an earlier test do not remain. Count is the next free
// index while filling, and must grow after both the id and the name are stored.
void FillList(CListTable& list, const std::vector<std::pair<uint8_t, const char*>>& entries) {
    list = CListTable();
    for (const auto& [id, name] : entries) {
        list.IDs[list.Count] = id;
        SetFieldText(list.Names[list.Count], name);
        ++list.Count;
    }
}

// What the window step was handed; it closes the window with the widths a user left.
struct CWindowSpy {
    // The installed function keeps a pointer to this object, so a spy must stay where it was
    // built, and only one can be in effect at a time.
    CWindowSpy() {
        SetReportWindow([this](CReportFields& fields) {
            // The copy is taken before the widths and the orientation are overwritten, so Shown
            // holds what the report handed over and not what the closing window left.
            Shown.push_back(fields);
            if (Chart && fields.Chart) *Chart = *fields.Chart;
            std::memcpy(fields.Widths, ClosingWidths, sizeof ClosingWidths);
            fields.Landscape = ClosingLandscape;
        });
    }
    // Removes the function before the object it points to is gone.
    ~CWindowSpy() { SetReportWindow(nullptr); }
    std::vector<CReportFields> Shown;
    CChartTable* Chart = nullptr;
    uint8_t ClosingWidths[kReportColumns] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    uint8_t ClosingLandscape = 0;
};

class SalesReportsTest : public DataFolderTest {
protected:
    // Head, TermTable, GlobalSettings and the lists are globals shared by the tests, so they are
    // rebuilt here for each one. The base class goes first because the saves and loads below need
    // its data folder, and the number formats are set up after QtyDecimals has its value.
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.QtyDecimals = 2;
        ASSERT_EQ(Head.Save(), 0);
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Load();
        WriteProducts(kProducts);
        ASSERT_EQ(LoadProducts(), "");
        // The entry with id 7 has an empty name. The summary tests expect no block and no chart
        // entry for it, and the same goes for department 2 below.
        FillList(CatList, {{3, "Drinks"}, {5, "Snacks"}, {7, ""}});
        FillList(DeptList, {{1, "Food"}, {2, ""}});
        FillList(VendorList, {{2, "Nordic Supply"}, {4, "Bake AB"}});
        ReadInvoiceCount(InvoiceCount);
    }
    void TearDown() override {
        SetUserLocale("");
        DataFolderTest::TearDown();
    }

    std::string DefaultsPath() const { return LocalSet.GetFileName("GlobalSettings"); }

    const CDateTime From = March(2, 0, 0, 0);
    // Equals the time of the fifth stored sale to the second, so the expected figures hold only if
    // that sale is included.
    const CDateTime To = March(4, 23, 59, 59);
};

// Copies the array to a vector so that one EXPECT_EQ compares all columns and prints them on a
// mismatch.
std::vector<int> AlignsOf(const CReportFields& fields) { return {std::begin(fields.Aligns), std::end(fields.Aligns)}; }

const std::vector<int> kFirstLeft = {0, 2, 2, 2, 2, 2, 2, 2, 2, 2};
const std::vector<int> kTwoLeft = {0, 0, 2, 2, 2, 2, 2, 2, 2, 2};

TEST_F(SalesReportsTest, ProductSummaryListsTheSoldProductsOrAllInItemNumberOrder) {
    StoreSales();
    // Cola: 2 sold and 1 returned at 10 gives 10.00. The discount is 2 on the line plus 5 % of the
    // remaining 18, so 2.90, which leaves 7.10; less the cost of 4 the profit is 3.10. Crisps: 1 +
    // 3 at 5 gives 20.00, and 5 % of the first 5 is 0.25. The open sale and the one of 5 March add
    // nothing.
    const std::string sold = "A1\tCola\t10.00\t2.90\t7.10\t4.00\t3.10\t1.00\r\n"
                             "B2\tCrisps\t20.00\t0.25\t19.75\t8.00\t11.75\t4.00\r\n";
    // Water does have a stored line of 25, but with Kind 9, and such a line does not count as a
    // sale of the product. It therefore shows up with zeros, and only when unsold products are
    // asked for.
    const std::string water = "C3\tWater\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\r\n";
    // Sums of the two sold rows. Product 99 was sold for 3 but is not in the product file, so it
    // is missing here too.
    const std::string totals = "\t__\t__\t__\t__\t__\t__\t__--\r\n\tTotals:\t30.00\t3.15\t26.85\t12.00\t14.85\t5.00\r\n";
    const struct {
        int All;
        std::string Body;
    } kCases[] = {{0, sold + totals}, {1, sold + water + totals}};
    for (const auto& c : kCases) {
        std::string header, body, title;
        BuildProductSummary(From, To, c.All, header, body, title);
        EXPECT_EQ(title, "Varer Opsummering\r\n\r\n3/2/2026 - 3/4/2026\r\n\r\n");
        EXPECT_EQ(header, "Vare#\tBeskrivelse\tPris\tRabat\tI alt\tIndk.Pris\tFortjeneste\tSolgt\r\n");
        EXPECT_EQ(body, c.Body) << c.All;
    }
}

// Capital A has a lower code than small a, so "A" comes before "a"; an order that ignores case
// could not tell them apart. The three products with item "b" must stay in file order, which needs
// a stable sort.
TEST_F(SalesReportsTest, ProductSummaryOrdersByCharacterCodeAndKeepsIndexOrderForEqualItems) {
    WriteProducts({{1, "b", "first b", 0, 0, 0}, {2, "a", "a", 0, 0, 0}, {3, "b", "second b", 0, 0, 0},
                   {4, "A", "capital A", 0, 0, 0}, {5, "b", "third b", 0, 0, 0}});
    ASSERT_EQ(LoadProducts(), "");
    CProductSums sums;
    ASSERT_TRUE(sums.Allocate());
    ASSERT_EQ(sums.Size(), 5u);
    // Nothing was sold, so the flag for all products is what brings the five rows into the body.
    const std::string body = ProductSummaryBody(sums, true);
    std::vector<std::string> descriptions;
    // The description lies between the first and the second tab of a row. For "A\tcapital A\t0.00"
    // the tabs are at 1 and 11, so 9 characters are taken from position 2. The search then goes on
    // from the row's end.
    for (size_t at = 0; (at = body.find('\t', at)) != std::string::npos;) {
        const size_t end = body.find('\t', at + 1);
        descriptions.push_back(body.substr(at + 1, end - at - 1));
        at = body.find("\r\n", end);
        // Stops after the five products, because the dashes and totals that follow also contain
        // tabs and would be read as descriptions.
        if (descriptions.size() == 5) break;
    }
    EXPECT_EQ(descriptions, (std::vector<std::string>{"capital A", "a", "first b", "second b", "third b"}));
}

TEST_F(SalesReportsTest, ALargeSummaryKeepsEveryRowOnceInOrder) {
    // Enough products for the rows to be made in parts; item numbers run against index order.
    constexpr int kCount = 10007;
    // Sized in advance and filled before the products are made, so the strings do not move and the
    // c_str() pointers taken below stay valid.
    std::vector<std::string> items(kCount);
    std::vector<CTestProduct> products;
    for (int n = 0; n < kCount; ++n) {
        char item[16];
        // Position 0 gets I10006 and position 10006 gets I00000. The zero padding makes character
        // order the same as number order.
        std::snprintf(item, sizeof item, "I%05d", kCount - 1 - n);
        items[static_cast<size_t>(n)] = item;
    }
    for (int n = 0; n < kCount; ++n)
        products.push_back({static_cast<uint16_t>(n + 1), items[static_cast<size_t>(n)].c_str(), "", 0, 0, 0});
    // Has to be set before the products are written and loaded, so that there is room for all
    // 10007.
    Head.ProductCapacity = 20000;
    WriteProducts(products);
    ASSERT_EQ(LoadProducts(), "");
    CProductSums sums;
    ASSERT_TRUE(sums.Allocate());
    // The sums are filled by hand instead of from stored sales; a quantity other than zero is
    // enough to make a product count as sold.
    for (size_t n = 0; n < sums.Size(); n += 2) sums.Quantity[n] = 1;  // every other product sold
    for (bool all : {true, false}) {
        const std::string body = ProductSummaryBody(sums, all);
        std::vector<std::string> listed;
        // Collects the text before the first tab of each line. Every line must end in \r\n, since
        // the next one is looked for two characters after the end found.
        for (size_t at = 0; at < body.size();) {
            const size_t end = body.find("\r\n", at);
            listed.push_back(body.substr(at, body.find('\t', at) - at));
            at = end + 2;
        }
        // The 2 stands for the lines with dashes and totals: 10009 lines with all products, and
        // 5004 + 2 = 5006 with the sold ones.
        ASSERT_EQ(listed.size(), (all ? kCount : (kCount + 1) / 2) + 2u) << all;
        // Position n holds item kCount - 1 - n; sorted, the sold (even) positions are the items
        // of the same parity as kCount - 1.
        int expected = all ? 0 : (kCount - 1) % 2;
        // 10006 is even, so the sold items are I00000, I00002 and so on up to I10006. Writing the
        // condition as k + 2 leaves out the two closing lines without subtracting from an unsigned
        // size.
        for (size_t k = 0; k + 2 < listed.size(); ++k, expected += all ? 1 : 2) {
            char item[16];
            std::snprintf(item, sizeof item, "I%05d", expected);
            // ASSERT and not EXPECT, so that one misplaced row does not give thousands of
            // messages.
            ASSERT_EQ(listed[k], item) << all << " row " << k;
        }
    }
}

TEST_F(SalesReportsTest, DiscountsAndQuantitiesFollowTheQuantityDecimalsWhereTheReportSaysSo) {
    StoreSales();
    Head.QtyDecimals = 3;
    // The formats are derived from Head, so they must be set up again after the number of decimals
    // changes.
    InitNumberFormats();
    std::string header, body, title;
    BuildProductSummary(From, To, 0, header, body, title);
    CReportFields byCategory, bySupplier;
    ASSERT_TRUE(CategoryByProductFields(From, To, "Drinks", byCategory));
    CProductSums sums;
    ASSERT_TRUE(sums.Allocate());
    CChartTable chart;
    CReportFields summary;
    CategorySalesFields(From, To, sums, chart, summary);
    // With three decimals the product summary changes just the sold quantity of its rows: the
    // discount stays 2.90 and the total quantity 5.00. The category reports also show the discount
    // with three, as 2.900. Text is a reference, so the cases do not copy the bodies.
    const struct {
        const char* Report;
        const std::string& Text;
        const char* Part;
    } kCases[] = {
        {"product summary row", body, "A1\tCola\t10.00\t2.90\t7.10\t4.00\t3.10\t1.000\r\n"},
        {"product summary totals", body, "\tTotals:\t30.00\t3.15\t26.85\t12.00\t14.85\t5.00\r\n"},
        {"category products row", byCategory.Body, "Cola\tA1\t10.00\t2.900\t7.10\t4.00\t3.10\t1.000\r\n"},
        {"category products totals", byCategory.Body, "\tTotals:\t10.00\t2.900\t7.10\t4.00\t3.10\t1.000\r\n"},
        {"category block", summary.Body, "Discounted\t2.900\r\nGross\t7.10\r\nCost\t4.00\r\nProfit\t3.10\r\nSold\t1.000\r\n"},
    };
    for (const auto& c : kCases) EXPECT_NE(c.Text.find(c.Part), std::string::npos) << c.Report << ":\n" << c.Text;
}

TEST_F(SalesReportsTest, CategorySummaryGivesABlockAndAChartEntryPerCategory) {
    StoreSales();
    CProductSums sums;
    ASSERT_TRUE(sums.Allocate());
    CChartTable chart;
    CReportFields fields;
    CategorySalesFields(From, To, sums, chart, fields);
    EXPECT_EQ(fields.Title, "Kategori Sales Summary\r\n\r\n3/2/2026 - 3/4/2026");
    EXPECT_EQ(fields.Header, "Beskrivelse\tTotal\r\n");
    // The shares are taken of the list prices before discount: 10 of 30 is 33.33 and 20 of 30 is
    // 66.67. The block for products without a category is there even though both sold products
    // have one.
    EXPECT_EQ(fields.Body,
              "Drinks:\r\nList Price\t10.00\r\nDiscounted\t2.90\r\nGross\t7.10\r\nCost\t4.00\r\nProfit\t3.10\r\n"
              "Sold\t1.00\r\n\r\n"
              "Snacks:\r\nList Price\t20.00\r\nDiscounted\t0.25\r\nGross\t19.75\r\nCost\t8.00\r\nProfit\t11.75\r\n"
              "Sold\t4.00\r\n\r\n"
              "no category:\r\nList Price\t0.00\r\nDiscounted\t0.00\r\nGross\t0.00\r\nCost\t0.00\r\nProfit\t0.00\r\n"
              "Sold\t0.00\r\n\r\n"
              "Sales Percentages:\r\nDrinks\t33.33\r\nSnacks\t66.67\r\nno category\t0.00\r\n");
    // The fields hold a pointer to the caller's chart and not a copy, so the chart must live as
    // long as the fields are used.
    EXPECT_EQ(fields.Chart, &chart);
    EXPECT_EQ(chart.Count, 3);
    EXPECT_FLOAT_EQ(chart.Total, 30);
    EXPECT_STREQ(chart.Title, "Kategori Chart");
    const char* labels[] = {"Drinks", "Snacks", "no category"};
    const float values[] = {10, 20, 0};
    for (int n = 0; n < 3; ++n) {
        EXPECT_STREQ(chart.Labels[n], labels[n]);
        EXPECT_FLOAT_EQ(chart.Values[n], values[n]);
    }
    EXPECT_EQ(fields.Slot, 0x1d);
    EXPECT_EQ(AlignsOf(fields), kFirstLeft);
}

// With no sales the total is 0 and a share would be 0 / 0. The name and the tab are kept and the
// number is left blank.
TEST_F(SalesReportsTest, SharesOfAPeriodWithoutSalesAreEmpty) {
    CProductSums sums;
    ASSERT_TRUE(sums.Allocate());
    CChartTable chart;
    CReportFields fields;
    CategorySalesFields(From, To, sums, chart, fields);
    EXPECT_NE(fields.Body.find("Sales Percentages:\r\nDrinks\t\r\nSnacks\t\r\nno category\t\r\n"), std::string::npos)
        << fields.Body;
    EXPECT_FLOAT_EQ(chart.Total, 0);
}

TEST_F(SalesReportsTest, DepartmentAndSupplierSummariesHaveTheirOwnBlocks) {
    StoreSales();
    // The department block has the quantity beside the name, 1 + 4 = 5.00 for Food, while the
    // supplier block ends with a Sold line and says Net where the others say Gross. \xF8 is the
    // single byte for ø in Latin-1; in UTF-8 it would be two bytes and the titles would not match.
    const struct {
        void (*Fields)(CDateTime, CDateTime, CProductSums&, CChartTable&, CReportFields&);
        const char* Title;
        std::vector<std::string> Parts;  // in this order in the body
        const char* ChartTitle;
        int Slot;
    } kCases[] = {
        {DeptSalesFields,
         "Afdeling Sales Summary\r\n\r\n3/2/2026 - 3/4/2026\r\n",
         {"Food\t5.00\r\nList Price\t30.00\r\nDiscounted\t3.15\r\nGross\t26.85\r\nCost\t12.00\r\nProfit\t14.85\r\n\r\n"
          "no dept\t0.00\r\nList Price\t0.00\r\n",
          "Sales Percentages:\r\nFood\t100.00\r\nno dept\t0.00\r\n"},
         "Afdeling Chart",
         0x1e},
        {SupplierSalesFields,
         "Leverand\xF8r Sales Summary\r\n\r\n3/2/2026 - 3/4/2026",
         {"Nordic Supply\r\nList Price\t10.00\r\nDiscounted\t2.90\r\nNet\t7.10\r\nCost\t4.00\r\nProfit\t3.10\r\n"
          "Sold\t1.00\r\n\r\n"
          "Bake AB\r\nList Price\t20.00\r\n",
          "Sales Percentages:\r\nNordic Supply\t33.33\r\nBake AB\t66.67\r\n"},
         "Leverand\xF8r Chart",
         0x1f},
    };
    for (const auto& c : kCases) {
        // New sums, chart and fields for each case, so that no figures carry over from the report
        // before.
        CProductSums sums;
        ASSERT_TRUE(sums.Allocate());
        CChartTable chart;
        CReportFields fields;
        c.Fields(From, To, sums, chart, fields);
        EXPECT_EQ(fields.Title, c.Title);
        EXPECT_EQ(fields.Header, "Beskrivelse\tTotal\r\n");
        size_t at = 0;
        for (const std::string& part : c.Parts) {
            // Searching from the previous match checks the order of the parts. Once one is not
            // found, at is npos and the parts after it fail as well.
            at = fields.Body.find(part, at);
            EXPECT_NE(at, std::string::npos) << c.Title << ": " << part << "\nin\n" << fields.Body;
        }
        // Nothing may follow the percentages, so the supplier report has no entry for products
        // without a supplier.
        EXPECT_TRUE(fields.Body.ends_with(c.Parts.back())) << fields.Body;
        EXPECT_STREQ(chart.Title, c.ChartTitle);
        EXPECT_EQ(fields.Slot, c.Slot);
        EXPECT_EQ(AlignsOf(fields), kFirstLeft);
    }
}

TEST_F(SalesReportsTest, AChartTitleIsCutToWhatTheTableHolds) {
    // Replaces the word that the category titles start with. SetUp builds the terms anew, so the
    // change does not reach other tests.
    TermTable.SetTerm(45, "Product groups of the whole store");
    CProductSums sums;
    ASSERT_TRUE(sums.Allocate());
    CChartTable chart;
    CReportFields fields;
    CategorySalesFields(From, To, sums, chart, fields);
    // The first 29 characters are "Product groups of the whole s", so the word Chart is lost
    // entirely. Reading the title as a string also needs its closing zero to be in place.
    EXPECT_EQ(std::string(chart.Title), std::string("Product groups of the whole store Chart").substr(0, 29));
}

TEST_F(SalesReportsTest, PartyProductReportsListEveryProductOfTheParty) {
    StoreSales();
    // Cola and Water share both category 3 and supplier 2, so the same rows serve both reports.
    // Water is listed although nothing of it was sold, unlike in the product summary without the
    // flag.
    const std::string figures = "Cola\tA1\t10.00\t2.90\t7.10\t4.00\t3.10\t1.00\r\n"
                                "Water\tC3\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\r\n";
    const std::string totals = "\tTotals:\t10.00\t2.90\t7.10\t4.00\t3.10\t1.00\r\n";
    // The category is asked for as "drinks" but the title says "Drinks": the name is matched
    // without regard to case and printed as the list has it. The two reports differ in the line
    // before the totals, in one column heading and in the alignment of the second column.
    const struct {
        bool (*Fields)(CDateTime, CDateTime, const std::string&, CReportFields&);
        const char* Party;
        std::string Title, Header, Body;
        std::vector<int> Aligns;
        int Slot;
    } kCases[] = {
        {CategoryByProductFields, "drinks",
         "Kategori Sales By Vare Summary\r\n\r\n3/2/2026 - 3/4/2026\r\n\r\nKategori: Drinks\r\n\r\n",
         "Beskrivelse\tVare#\tPris\tRabat\tI alt\tIndk.Pris\tFortjeneste\tSolgt\r\n",
         figures + "\t\t__\t__\t__\t__\t__\t__--\r\n" + totals, kTwoLeft, 0x01},
        {SupplierByProductFields, "Nordic Supply",
         "Sales Summary - Leverand\xF8r Detail\r\n\r\n3/2/2026 - 3/4/2026\r\n\r\nLeverand\xF8r: Nordic Supply\r\n\r\n",
         "Beskrivelse\tVare#\tPris\tRabat\tTotal\tIndk.Pris\tFortjeneste\tSolgt\r\n", figures + "\r\n" + totals,
         kFirstLeft, 0x02},
    };
    for (const auto& c : kCases) {
        CReportFields fields;
        ASSERT_TRUE(c.Fields(From, To, c.Party, fields)) << c.Party;
        EXPECT_EQ(fields.Title, c.Title);
        EXPECT_EQ(fields.Header, c.Header);
        EXPECT_EQ(fields.Body, c.Body);
        EXPECT_EQ(AlignsOf(fields), c.Aligns) << c.Party;
        EXPECT_EQ(fields.Slot, c.Slot);
        EXPECT_EQ(fields.Chart, nullptr);
    }
}

TEST_F(SalesReportsTest, APartyNoLongerInItsListListsNoProducts) {
    // Products without a category have id 0, the id an unknown name gives.
    WriteProducts({{11, "B2", "Crisps", 0, 0, 0}, {12, "A1", "Cola", 3, 2, 1}});
    ASSERT_EQ(LoadProducts(), "");
    // Crisps has category 0 and supplier 0, so comparing ids alone would list it under the unknown
    // name. The reports still succeed, with an empty name in the title and no products.
    for (auto fields : {CategoryByProductFields, SupplierByProductFields}) {
        CReportFields report;
        ASSERT_TRUE(fields(From, To, "Gone", report));
        EXPECT_EQ(report.Body.find("Crisps"), std::string::npos) << report.Body;
        EXPECT_EQ(report.Body.find("Cola"), std::string::npos) << report.Body;
        EXPECT_NE(report.Title.find(": \r\n\r\n"), std::string::npos) << report.Title;
    }
}

// An empty supplier name is refused with one message, whereas an unknown name, as in the test
// above, still gives a report.
TEST_F(SalesReportsTest, SupplierProductsNeedASupplier) {
    MessageBoxRecorder boxes;
    CReportFields fields;
    EXPECT_FALSE(SupplierByProductFields(From, To, "", fields));
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Please select a Name and Date."});
}

TEST_F(SalesReportsTest, TaxReportTakesTheTaxDetailsAloneAndSingleDashes) {
    SetFieldText(Head.StoreInfoLine(1), 50, "Corner Shop");
    Head.StoreInfoOnReceipt = 1;
    // Set to the opposite of what the report needs, so the test shows that the flags are switched
    // for the run and not just found right.
    Head.ReconTipDetails = Head.ReconDepartments = Head.ReconCategories = 1;
    Head.ReconTaxDetails = 0;
    Head.OutOfStockWarning = 1;
    ASSERT_EQ(Head.Save(), 0);
    // Read after the save, so the comparison further down shows that the switched flags did not
    // reach the file.
    const std::vector<uint8_t> stored = ReadBytes(LocalSet.GetFileName("Head"));
    StoreSales();
    const uint8_t before10 = Head.ByteAt(10), before11 = Head.ByteAt(11);

    // The starting values differ from the expected ones, so the checks fail if the source is not
    // called at all.
    struct CSeen {
        uint8_t Byte10 = 0xff, Byte11 = 0xff, Drawer = 0xff;
        int32_t FirstInvoice = -1;
    } seen;
    // The function refers to the local seen, so it has to be removed before the test ends. The
    // checks up to that point are EXPECTs, which do not return early and skip the removal.
    SetDrawerReportSource([&seen](CDateTime, CDateTime, int32_t firstInvoice, uint8_t drawer) {
        // Head is read during the call, since its bytes are put back before TaxReportFields
        // returns. The masks keep the four low bits of byte 10 and one bit of byte 11, so other
        // settings in those bytes do not matter.
        seen = {static_cast<uint8_t>(Head.ByteAt(10) & 0x0f), static_cast<uint8_t>(Head.ByteAt(11) & 0x10), drawer,
                firstInvoice};
        return std::string("Tax 1\t----5.00\r\n--\r\n");
    });
    CChartTable chart;
    // Left over from an imagined earlier report; the tax report must set it back to 0, as it has
    // no chart entries.
    chart.Count = 4;
    CReportFields fields;
    TaxReportFields(March(3, 0, 0, 0), To, chart, fields);
    EXPECT_EQ(seen.Byte10, 0);
    EXPECT_EQ(seen.Byte11, 0x10);
    EXPECT_EQ(seen.Drawer, 0);
    // Invoices count from 0, and number 0 is the sale of 2 March. Number 1 is still open, so the
    // start of the range is found by date alone.
    EXPECT_EQ(seen.FirstInvoice, 1);  // the first sale dated on 3 March or later
    EXPECT_EQ(Head.ByteAt(10), before10);
    EXPECT_EQ(Head.ByteAt(11), before11);
    EXPECT_EQ(ReadBytes(LocalSet.GetFileName("Head")), stored);

    EXPECT_EQ(fields.Title, ReportLeadLine() + "\r\nCorner Shop\r\n\r\nTax Report\r\n"
                                               "Date: 3/3/2026, 12:00 AM - 3/4/2026, 11:59 PM\r\n\r\n");
    EXPECT_EQ(fields.Header, "Beskrivelse\tTotal\r\n");
    // Each run of dashes becomes a single one: "----5.00" turns into "-5.00" and "--" into "-".
    EXPECT_EQ(fields.Body, "Tax 1\t-5.00\r\n-\r\n");
    EXPECT_EQ(AlignsOf(fields), (std::vector<int>{0, 2, 0, 0, 0, 0, 2, 2, 2, 2}));
    EXPECT_EQ(fields.Chart, &chart);
    EXPECT_EQ(chart.Count, 0);
    EXPECT_EQ(fields.Slot, 0x15);

    // Without the reconciliation the body is empty.
    SetDrawerReportSource(nullptr);
    // The same fields are used again, so this also shows that the old body is replaced and not
    // kept.
    TaxReportFields(From, To, chart, fields);
    EXPECT_EQ(fields.Body, "");
}

TEST_F(SalesReportsTest, TheWindowGetsTheSlotAndLeavesItsWidthsThere) {
    CWindowSpy spy;
    spy.ClosingLandscape = 0;
    CReportFields fields;
    fields.Slot = 0x00;
    ShowReport(fields);
    // Must hold before Shown[0] is read, as the vector is empty if no window was opened.
    ASSERT_EQ(spy.Shown.size(), 1u);
    const CReportFields& shown = spy.Shown[0];
    EXPECT_EQ(std::vector<int>(std::begin(shown.Widths), std::end(shown.Widths)),
              (std::vector<int>{14, 30, 10, 10, 10, 10, 10, 8, 1, 1}));
    // The window starts with 1 and the spy leaves 0, so the 0 found in the file below comes from
    // the closing and not from the layout that was there.
    EXPECT_EQ(shown.Landscape, 1);
    const std::vector<uint8_t> stored = ReadBytes(DefaultsPath());
    // The ten widths of slot 0 start at byte 376: column 0 gives 20 at 376 and column 9 gives 29
    // at 385. Byte 216 plus the slot number holds the orientation, so a changed file layout breaks
    // these checks.
    for (int c = 0; c < kReportColumns; ++c) EXPECT_EQ(stored[376 + static_cast<size_t>(c)], 20 + c) << c;
    EXPECT_EQ(stored[216], 0);
    // Another slot is left as it was.
    EXPECT_EQ(stored[216 + 0x1d], CGlobalSettings().SortColumns[0x1d]);
}

TEST_F(SalesReportsTest, CancelInAPromptShowsNothingAndKeepsTheLayouts) {
    const std::vector<uint8_t> defaults = ReadBytes(DefaultsPath());
    // Without this, two missing files would compare as equal at the end and the test would prove
    // nothing.
    ASSERT_FALSE(defaults.empty());
    // Each report's own prompt is cancelled.
    const struct {
        void (*Report)();
        UINT Prompt;
    } kCases[] = {
        {ReportProductSummary, IDD_SALES_RANGE},   {ReportCategorySales, IDD_SALES_RANGE},
        {ReportDeptSales, IDD_SALES_RANGE},        {ReportSupplierSales, IDD_SALES_RANGE},
        {ReportCategoryByProduct, IDD_SALES_CAT},  {ReportSupplierByProduct, IDD_REPORT_VENDOR},
        {ReportTaxes, IDD_SALES_RANGE},
    };
    for (const auto& c : kCases) {
        // A new spy and driver for each report, so the windows and dialogs seen belong to that
        // report alone.
        CWindowSpy spy;
        CUiDriver driver;
        driver.OnDialog(c.Prompt, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        c.Report();
        EXPECT_TRUE(spy.Shown.empty());
        // The whole list is compared, so a second dialog after the cancelled one fails the test
        // too. Cancelling must also not lead to the message about a missing name or date.
        EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{c.Prompt});
        EXPECT_TRUE(driver.MessageBoxTexts().empty());
    }
    EXPECT_EQ(ReadBytes(DefaultsPath()), defaults);
}

// Needs no data folder, as it works on a table in memory. The labels a to d mark the original
// positions: for 5, 9, 5, 9 in descending order the nines b and d come first and then a and c,
// giving "bdac".
TEST(SortNamedValues, EqualValuesKeepTheirOrder) {
    const struct {
        bool Descending;
        std::vector<float> Values;
        std::string Order;
    } kCases[] = {
        {true, {5, 9, 5, 9}, "bdac"},
        {false, {5, 9, 5, 9}, "acbd"},
        {true, {1, 2, 3}, "cba"},
    };
    for (const auto& c : kCases) {
        CChartTable table;
        table.Count = static_cast<int32_t>(c.Values.size());
        for (size_t n = 0; n < c.Values.size(); ++n) {
            table.Values[n] = c.Values[n];
            // Only the first character is set; the rest of a new table's label must be zero for
            // the label to end there.
            table.Labels[n][0] = static_cast<char>('a' + n);
        }
        SortNamedValues(table, c.Descending);
        std::string order;
        // Joining the labels shows that they moved together with their values.
        for (int n = 0; n < table.Count; ++n) order += table.Labels[n];
        EXPECT_EQ(order, c.Order);
    }
}

}  // namespace
