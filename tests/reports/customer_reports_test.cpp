// The customer reports: one customer's sales, sold lines and purchases by product, category and
// supplier, every customer's sales, the best customers and the customers served per hour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../store/customers/customer_fixture.h"
#include "platform/file.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reports/customer_reports.h"
#include "reports/reports.h"
#include "reportview/report_frame.h"
#include "reportview/summary.h"
#include "resources/report_prompts.h"
#include "resources/report_windows.h"
#include "sale/sale.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sale_record.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// The tests work within May 2021, so a day is enough; the time defaults to midnight, the first
// instant of that day.
CDateTime May(int day, int hour = 0, int minute = 0, int second = 0) {
    return CDateTime::FromParts(2021, 5, day, hour, minute, second);
}

// The screen setting is part of the name, so pictures taken under different settings lie side by
// side.
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(name + "_" + (screen ? screen : "default") + ".png").string();
}

// Number is what a sold line refers to, while Category and Supplier are ids in the lists that
// SetUp fills.
struct CTestProduct {
    uint16_t Number;
    const char* Item;
    const char* Description;
    uint8_t Category, Supplier;
};

// A1 Pen (Office, Acme), B2 Mug (Kitchen, Brio), C3 Tea (Kitchen, Acme), in index order.
const std::vector<CTestProduct> kProducts = {{11, "A1", "Pen", 1, 1}, {12, "B2", "Mug", 2, 2}, {13, "C3", "Tea", 2, 1}};

// Records are written in the order given, so the caller must pass the products sorted by item
// number for the by-product rows to come out as expected.
void WriteProducts(const std::vector<CTestProduct>& products) {
    std::vector<CProduct> records(products.size());
    for (size_t n = 0; n < products.size(); ++n) {
        const CTestProduct& p = products[n];
        records[n].ProductNumber = p.Number;
        records[n].Category = p.Category;
        // Only the first vendor slot is filled; that is the supplier the supplier report is
        // expected to group by.
        records[n].Vendors[0] = p.Supplier;
        SetFieldText(records[n].ItemNumber, p.Item);
        SetFieldText(records[n].Description, p.Description);
    }
    WriteIndexedProducts(records);
}

// Takes the ids explicitly and in step with the names. An empty name is allowed and gives an entry
// without a name, as the test of the unnamed supplier needs.
void FillList(CListTable& list, const std::vector<std::pair<uint8_t, const char*>>& entries) {
    list = CListTable();
    for (const auto& [id, name] : entries) {
        list.IDs[list.Count] = id;
        SetFieldText(list.Names[list.Count], name);
        ++list.Count;
    }
}

// Item number and description are kept on the line itself, so a line can name something that is
// not in the product file, such as the gift card with product 99. No category or supplier is given
// here.
struct CLine {
    uint16_t Product;
    const char* Item;
    const char* Description;
    float Qty, Price, Amount, Cost, Discount = 0;
    uint8_t Kind = 0;
};

// Filled by position, with Handling before Subtotal. A Customer, Staff or Served of 0 means no
// customer, no staff member or a number of guests that was not asked.
struct CTestSale {
    CDateTime Date;
    uint16_t Customer = 0;
    uint8_t Staff = 0, Served = 0;
    bool Open = false;
    float SaleDiscount = 0, Handling = 0, Subtotal = 0, Tax = 0, Total = 0, Cost = 0;
    std::vector<CLine> Lines;
};

// Stores one sale through NewInvoice and Save and calculates nothing. The totals must be
// consistent with the lines by the caller's own arithmetic, because some reports read the sale's
// totals and others its lines.
void Store(const CTestSale& s) {
    auto sale = std::make_unique<CSaleRecord>();
    // A failed assertion ends this helper only, and the test that called it runs on without the
    // sale.
    ASSERT_GE(sale->NewInvoice(), 0);
    sale->SaleTime = s.Date;
    sale->Open = s.Open ? 1 : 0;
    sale->Customer = s.Customer;
    sale->Staff = s.Staff;
    sale->CustomersServed = s.Served;
    sale->SaleDiscountPercent = s.SaleDiscount;
    sale->TaxRate1 = 10;
    sale->Handling = s.Handling;
    sale->Subtotal = s.Subtotal;
    sale->Tax1 = s.Tax;
    sale->Total = s.Total;
    sale->CostTotal = s.Cost;
    for (size_t k = 0; k < s.Lines.size(); ++k) {
        const CLine& l = s.Lines[k];
        // Slot k takes line k, so a CLine with product 0 in the middle leaves a real gap in the
        // sale.
        CSaleItem& item = sale->Items[k];
        item.Product = l.Product;
        item.Qty = l.Qty;
        item.Price = l.Price;
        item.Amount = l.Amount;
        item.Cost = l.Cost;
        item.Discount = l.Discount;
        item.Kind = l.Kind;
        item.TaxCode = 1;
        SetFieldText(item.ItemNumber, l.Item);
        SetFieldText(item.Description, l.Description);
    }
    ASSERT_GE(sale->Save(), 0);
}

// Single units at list price: the price equals the amount and there is no discount, so tests can
// reuse them wherever one plain line is enough.
const CLine kPen{11, "A1", "Pen", 1, 2, 2, 0.5f};
const CLine kMug{12, "B2", "Mug", 1, 8, 8, 3};
const CLine kTea{13, "C3", "Tea", 1, 5, 5, 2};

// The six sales of 3-5 May 2021: Hansen's (1) first, fourth (open) and fifth, Jensen's (2) third
// and sixth, a table of four without a customer.
void StoreMaySales() {
    // Invoice 0: two pens 4.00 and a mug at 8 less 10 percent, 7.20, make 11.20; tax 1.12 brings
    // it to 12.32.
    Store({May(3, 10, 15), 1, 1, 0, false, 0, 0, 11.20f, 1.12f, 12.32f, 4,
           {{11, "A1", "Pen", 2, 2, 4, 0.5f}, {12, "B2", "Mug", 1, 8, 7.2f, 3, 10}}});
    // Invoice 1, the table of four: 15.00 less the sale's 10 percent is 13.50, plus tax 1.35 and
    // handling 2.00 is 16.85.
    Store({May(3, 13, 59), 0, 0, 4, false, 10, 2, 13.50f, 1.35f, 16.85f, 6, {{13, "C3", "Tea", 3, 5, 15, 2}}});
    // Invoice 2: Jensen returns a mug at 7 and buys a pen at 2, which gives a subtotal of -5.00
    // and a cost of -3.00 + 0.50 = -2.50.
    Store({May(4, 9, 30), 2, 0, 0, false, 0, 0, -5, -0.5f, -5.5f, -2.5f, {{12, "B2", "Mug", -1, 7, -7, 3}, kPen}});
    // Invoice 3 is open. The expected figures in the tests leave out its 8.80.
    Store({May(4, 11, 0), 1, 0, 0, true, 0, 0, 8, 0.8f, 8.8f, 3, {kMug}});
    // Invoice 4: the gift card's 25.00 is in the subtotal of 30.00 but not taxed, so the tax is
    // 0.50 on the tea alone.
    Store({May(4, 16, 45), 1, 2, 0, false, 0, 0, 30, 0.5f, 30.5f, 2, {{99, "G1", "Gift card", 1, 25, 25, 0, 0, 9}, kTea}});
    Store({May(5, 12, 0), 2, 0, 0, false, 0, 0, 5, 0.5f, 5.5f, 2, {kTea}});
}

// The staff job goes into slot 0. These employees are needed for their names in the product detail
// report, not for figures of their own.
CEmployee Employee(const char* name) {
    CEmployee e;
    SetFieldText(e.Name, name);
    e.EmployeeLevel = 1;
    e.JobStatus[0] = kJobStatusStaff;
    e.JobId[0] = 1;
    return e;
}

// What the window step was handed.
struct CWindowSpy {
    // Captures this, so the spy must not be moved and has to live as long as reports are run. It
    // takes the place of the window, and the reports return without one being shown.
    CWindowSpy() {
        SetReportWindow([this](CReportFields& fields) {
            Shown.push_back(fields);
            // Keeps the contents of the chart, since the pointer in the copied fields may not
            // outlast the report call. A report without a chart leaves the previous one in place.
            if (fields.Chart) Chart = *fields.Chart;
        });
    }
    // Removes the function again, so later reports do not call into a spy that is gone.
    ~CWindowSpy() { SetReportWindow(nullptr); }
    std::vector<CReportFields> Shown;
    CChartTable Chart;
};

std::vector<int> AlignsOf(const CReportFields& fields) { return {std::begin(fields.Aligns), std::end(fields.Aligns)}; }
// 0 is a left-aligned column and 2 a right-aligned one, for ten columns whatever the report uses.
const std::vector<int> kFirstLeft = {0, 2, 2, 2, 2, 2, 2, 2, 2, 2};
const std::vector<int> kTwoLeft = {0, 0, 2, 2, 2, 2, 2, 2, 2, 2};

// en_US numbers, the built Danish words, tax 1 10 % added, quantity decimals 2; Hansen, Jensen
// and Olsen; Cy (1) and Bo (2); Office and Kitchen, Acme and Brio.
class CustomerReportsTest : public CustomerStoreTest {
protected:
    // Runs the base class first, as the customer store has to exist before customers are added.
    // Head is changed and saved before InitNumberFormats is called.
    void SetUp() override {
        CustomerStoreTest::SetUp();
        SetUserLocale("en_US");
        Head.QtyDecimals = 2;
        Head.TaxMode = 0;
        Head.ProductCapacity = 1000;
        ASSERT_EQ(Head.Save(), 0);
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Save();
        WriteProducts(kProducts);
        ASSERT_EQ(LoadProducts(), "");
        FillList(CatList, {{1, "Office"}, {2, "Kitchen"}});
        FillList(VendorList, {{1, "Acme"}, {2, "Brio"}});
        TCDB = CEmployeeTable();
        CEmployee cy = Employee("Cy"), bo = Employee("Bo");
        // The ids follow the order of adding. They are asserted because the sales and the expected
        // texts refer to employees and customers by these bare numbers.
        ASSERT_EQ(TCDB.Add(cy), 1);
        ASSERT_EQ(TCDB.Add(bo), 2);
        ASSERT_EQ(AddCustomer("Hansen"), 1);
        ASSERT_EQ(AddCustomer("Jensen"), 2);
        ASSERT_EQ(AddCustomer("Olsen"), 3);
        ReadInvoiceCount(InvoiceCount);
    }
    void TearDown() override {
        // The customer prompt starts from the current sale's customer, which is global, so one
        // left behind would preselect somebody in a later test.
        CurrentSale.Customer = 0;
        TCDB = CEmployeeTable();
        SetUserLocale("");
        CustomerStoreTest::TearDown();
    }

    const CDateTime From = May(3);
    // Runs to the last second of 5 May, so that day's noon sale is inside the period.
    const CDateTime To = May(5, 23, 59, 59);
    // One driver serves the whole test, so its list of message boxes grows over all reports the
    // test runs.
    CUiDriver Driver;
};

// Hansen's finished sales are invoices 0 and 4: 11.20 + 30.00 = 41.20, cost 4.00 + 2.00 = 6.00 and
// total 12.32 + 30.50 = 42.82. The open sale of 4 May would have added a third row.
TEST_F(CustomerReportsTest, DetailWritesARowPerFinishedSaleOfTheCustomerAndTheTotals) {
    StoreMaySales();
    CReportFields fields;
    // The 0 says that no customer was picked, so the name alone has to find him.
    ASSERT_TRUE(CustomerDetailFields(From, To, "Hansen", 0, fields));
    EXPECT_EQ(fields.Title, "Kunde Detail\r\n5/3/2021 - 5/5/2021\r\nKunde: Hansen\r\n\r\n");
    EXPECT_EQ(fields.Header, "Dato\tSubtotal\tIndk.Pris\tFortjeneste\tMoms\tPorto/Pakke\tTotal\r\n");
    EXPECT_EQ(fields.Body, "5/3/2021\t11.20\t4.00\t7.20\t1.12\t0.00\t12.32\r\n"
                           "5/4/2021\t30.00\t2.00\t28.00\t0.50\t0.00\t30.50\r\n"
                           "\t__\t__\t__\t__\t__\t__--\r\n"
                           "Totals:\t41.20\t6.00\t35.20\t1.62\t0.00\t42.82\r\n");
    EXPECT_EQ(fields.Slot, 0x03);
    EXPECT_EQ(fields.Chart, nullptr);
    EXPECT_EQ(AlignsOf(fields), kFirstLeft);

    // Handling is the sale's own; a period without the customer's sales gives zero totals.
    ASSERT_TRUE(CustomerDetailFields(May(6), May(6, 23, 59, 59), "Olsen", 0, fields));
    EXPECT_EQ(fields.Body, "\t__\t__\t__\t__\t__\t__--\r\nTotals:\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\r\n");
}

// A sale spreads over as many rows as it has lines: date, record number and staff stand on the
// first, tax and total on the last. Here the gift card is listed like other lines.
TEST_F(CustomerReportsTest, ProductDetailWritesTheLinesWithDateRecordAndStaffFirstAndTaxAndTotalLast) {
    StoreMaySales();
    CReportFields fields;
    // Typed in lower case: the customer is found all the same, and the title repeats the name as
    // typed.
    ASSERT_TRUE(CustomerProductDetailFields(From, To, "hansen", 0, fields));
    EXPECT_EQ(fields.Title, "Kunde Detail\r\n5/3/2021 - 5/5/2021\r\nKunde: hansen\r\n\r\n");
    EXPECT_EQ(fields.Header, "Dato\tRekord#\tAntal\tVare#\tBeskrivelse\tMedarbejder\tPris\tMoms\tTotal\r\n");
    // The 41.20 under the price column is the sum of the two subtotals. The prices above it add up
    // to 2 + 8 + 25 + 5 = 40.
    EXPECT_EQ(fields.Body, "5/3/2021\t0\t2.00\tA1\tPen\tCy\t2.00\r\n"
                           "\t\t1.00\tB2\tMug\t\t8.00\t1.12\t12.32\r\n"
                           "5/4/2021\t4\t1.00\tG1\tGift card\tBo\t25.00\r\n"
                           "\t\t1.00\tC3\tTea\t\t5.00\t0.50\t30.50\r\n"
                           "\t__\t__\t__\t__\t__\t__\t__\t__--\r\n"
                           "\t\t\t\t\t\t41.20\t1.62\t42.82\t\r\n");
    EXPECT_EQ(fields.Slot, 0x2e);
    EXPECT_EQ(AlignsOf(fields), (std::vector<int>{0, 0, 2, 0, 0, 0, 2, 2, 2, 2}));
}

// Each sale tries one edge. The totals come from the sales and not from the rows shown: 2 + 15 + 4
// = 21.00, although only two pens of 2.00 are listed.
TEST_F(CustomerReportsTest, ProductDetailStopsAtAnEmptySlotAndCountsASaleWithoutLinesInTheTotals) {
    // One line of a staff number nobody has; three lines with an empty second slot; no lines.
    Store({May(3, 9), 3, 9, 0, false, 0, 0, 2, 0.2f, 2.2f, 0.5f, {kPen}});
    // The slot with product 0 ends the list, so the tea after it is not shown. The pen then counts
    // as the last line and takes the tax and total of the whole sale.
    Store({May(3, 10), 3, 1, 0, false, 0, 0, 15, 1.5f, 16.5f, 5.5f, {kPen, {0, "", "", 1, 8, 8, 3}, kTea}});
    // Without lines there is no row to show, but its 4.00, 0.40 and 4.40 are in the totals.
    Store({May(3, 11), 3, 1, 0, false, 0, 0, 4, 0.4f, 4.4f, 1, {}});
    CReportFields fields;
    ASSERT_TRUE(CustomerProductDetailFields(From, To, "Olsen", 0, fields));
    EXPECT_EQ(fields.Body, "5/3/2021\t0\t1.00\tA1\tPen\t\t2.00\t0.20\t2.20\r\n"
                           "5/3/2021\t1\t1.00\tA1\tPen\tCy\t2.00\t1.50\t16.50\r\n"
                           "\t__\t__\t__\t__\t__\t__\t__\t__--\r\n"
                           "\t\t\t\t\t\t21.00\t2.10\t23.10\t\r\n");
}

// Invoice 1 counts its four guests; the other finished sales have no number and count as one each,
// so the five sales make 1 + 4 + 1 + 1 + 1 = 8. Sales without a customer count here too.
TEST_F(CustomerReportsTest, CustomersPerHourCountsEveryHourAndAnUnaskedSaleAsOne) {
    StoreMaySales();
    CReportFields fields;
    CustomersPerHourFields(From, To, fields);
    EXPECT_EQ(fields.Title, "Number of Customers by Hour\r\n5/3/2021 - 5/5/2021\r\n\r\n");
    EXPECT_EQ(fields.Header, "Tid\tCount\tSalg\r\n");
    std::string expected;
    const char* const kLabels[] = {"12", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"};
    // Builds all 24 rows, so an hour without sales must appear with zeros. The open sale leaves
    // the hour of 11 at zero.
    for (int h = 0; h < 24; ++h) {
        const char* figures = "0\t0.00";
        switch (h) {
        case 9: figures = "1\t-5.50"; break;
        case 10: figures = "1\t12.32"; break;
        case 12: figures = "1\t5.50"; break;
        case 13: figures = "4\t16.85"; break;
        case 16: figures = "1\t30.50"; break;
        default: break;
        }
        // The remainder by 12 finds the clock label: hour 0 gives "12:00 AM", 12 gives "12:00 PM"
        // and 13 gives "01:00 PM".
        expected += std::string(kLabels[h % 12]) + ":00 " + (h < 12 ? "AM" : "PM") + "\t" + figures + "\r\n";
    }
    EXPECT_EQ(fields.Body, expected + "\r\nTotal\t8\t59.67\r\n");
    EXPECT_EQ(fields.Slot, 0x05);
    EXPECT_EQ(AlignsOf(fields), kTwoLeft);
}

// Hansen's 41.20 less the gift card's 25.00 leaves 16.20: pens 4.00, mug 7.20 and tea 5.00. The
// card is left out of the units as well.
TEST_F(CustomerReportsTest, ByProductListsWhatTheCustomerBoughtButNotGiftCards) {
    StoreMaySales();
    CReportFields fields;
    ASSERT_TRUE(CustomerByProductFields(From, To, "Hansen", 0, fields));
    EXPECT_EQ(fields.Title, "Kunde Purchases By Product\r\n5/3/2021 - 5/5/2021\r\nSearch: Hansen\r\n");
    EXPECT_EQ(fields.Header, "Vare#\tBeskrivelse\tSolgt\tTotal\tFortjeneste\r\n");
    EXPECT_EQ(fields.Body, "A1\tPen\t2.00\t4.00\t3.00\r\n"
                           "B2\tMug\t1.00\t7.20\t4.20\r\n"
                           "C3\tTea\t1.00\t5.00\t3.00\r\n"
                           "\r\nTotals:\t\t4.00\t16.20\t10.20\r\n");
    EXPECT_EQ(fields.Slot, 0x04);
    EXPECT_EQ(fields.Chart, nullptr);

    // Jensen returned the mug he bought: it nets to no quantity and is not listed.
    Store({May(5, 13), 2, 0, 0, false, 0, 0, 8, 0.8f, 8.8f, 3, {kMug}});
    ASSERT_TRUE(CustomerByProductFields(From, To, "Jensen", 0, fields));
    EXPECT_EQ(fields.Body, "A1\tPen\t1.00\t2.00\t1.50\r\nC3\tTea\t1.00\t5.00\t3.00\r\n\r\nTotals:\t\t2.00\t7.00\t4.50\r\n");
    ASSERT_TRUE(CustomerByProductFields(From, To, "Olsen", 0, fields));
    EXPECT_EQ(fields.Body, "\r\nTotals:\t\t0.00\t0.00\t0.00\r\n");

    // Olsen returns in one line what he bought in two: the float quantities leave a trace that
    // is no quantity either.
    Store({May(5, 14), 3, 0, 0, false, 0, 0, 0, 0, 0, 0,
           {{11, "A1", "Pen", 0.1f, 2, 0.2f, 0.5f}, {11, "A1", "Pen", 0.2f, 2, 0.4f, 0.5f},
            {11, "A1", "Pen", -0.3f, 2, -0.6f, 0.5f}}});
    // The stored floats are not exact: added in double precision, 0.1 + 0.2 - 0.3 gives about
    // -7e-9 and not 0. A plain test for zero would therefore list the pen with 0.00 units.
    ASSERT_TRUE(CustomerByProductFields(From, To, "Olsen", 0, fields));
    EXPECT_EQ(fields.Body, "\r\nTotals:\t\t0.00\t0.00\t0.00\r\n");
}

// Percentages are shares of the list amount before discounts. Acme has pens 4 and tea 5, so 9;
// Brio has the mug at 8; 9 of 17 is 52.94 percent. The gift card belongs to neither.
TEST_F(CustomerReportsTest, BySupplierAndByCategoryGiveABlockAndAChartEntryPerPartyBought) {
    StoreMaySales();
    CChartTable chart;
    CReportFields fields;
    ASSERT_TRUE(CustomerBySupplierFields(From, To, "Hansen", 0, chart, fields));
    // The escape is one byte, the letter after "Leverand" in the stored text. It ends before the r
    // because r is not a hexadecimal digit.
    EXPECT_EQ(fields.Title, "Kunde Purchases By Leverand\xF8r\r\n\r\nCustomer: Hansen\r\n5/3/2021 - 5/5/2021\r\n");
    EXPECT_EQ(fields.Header, "Beskrivelse\tTotal\r\n");
    EXPECT_EQ(fields.Body, "Acme\r\nList Price\t9.00\r\nDiscounted\t0.00\r\nGross\t9.00\r\nIndk.Pris\t3.00\r\n"
                           "Fortjeneste\t6.00\r\n\r\n"
                           "Brio\r\nList Price\t8.00\r\nDiscounted\t0.80\r\nGross\t7.20\r\nIndk.Pris\t3.00\r\n"
                           "Fortjeneste\t4.20\r\n\r\n"
                           "Sales Percentages:\r\nAcme\t52.94\r\nBrio\t47.06\r\n");
    // The fields only point at the caller's chart, so the chart has to live for as long as the
    // fields are used.
    EXPECT_EQ(fields.Chart, &chart);
    EXPECT_STREQ(chart.Title, "Kunde By Leverand\xF8r Chart");
    ASSERT_EQ(chart.Count, 2);
    EXPECT_STREQ(chart.Labels[0], "Acme");
    EXPECT_STREQ(chart.Labels[1], "Brio");
    EXPECT_FLOAT_EQ(chart.Values[0], 9);
    EXPECT_FLOAT_EQ(chart.Values[1], 8);
    EXPECT_FLOAT_EQ(chart.Total, 17);
    EXPECT_EQ(fields.Slot, 0x21);
    EXPECT_EQ(AlignsOf(fields), kFirstLeft);

    // Jensen's kitchen purchases net to no quantity: only Office is left.
    ASSERT_TRUE(CustomerByCategoryFields(From, To, "Jensen", 0, chart, fields));
    EXPECT_EQ(fields.Title, "Kunde Purchases By Kategori\r\n\r\nCustomer: Jensen\r\n5/3/2021 - 5/5/2021\r\n");
    EXPECT_EQ(fields.Body, "Office\r\nList Price\t2.00\r\nDiscounted\t0.00\r\nGross\t2.00\r\nIndk.Pris\t0.50\r\n"
                           "Fortjeneste\t1.50\r\n\r\nSales Percentages:\r\nOffice\t100.00\r\n");
    EXPECT_STREQ(chart.Title, "Kunde By Kategori Chart");
    ASSERT_EQ(chart.Count, 1);
    EXPECT_STREQ(chart.Labels[0], "Office");
    EXPECT_EQ(fields.Slot, 0x20);

    // Nothing bought: no blocks, an empty chart, the percentages line alone.
    ASSERT_TRUE(CustomerByCategoryFields(From, To, "Olsen", 0, chart, fields));
    EXPECT_EQ(fields.Body, "Sales Percentages:\r\n");
    // The same chart was filled by the calls before, so this also shows that a report empties it
    // first.
    EXPECT_EQ(chart.Count, 0);
}

// The mug is given away at price 0: one unit, so Brio gets a block and a chart entry, with the
// cost as a loss of 3.00. Its share of the list amount is zero, and its percentage line is left
// out.
TEST_F(CustomerReportsTest, AGroupWithUnitsButNoListAmountAndOneWithoutANameShowNoPercentage) {
    FillList(VendorList, {{1, ""}, {2, "Brio"}});
    Store({May(3), 3, 0, 0, false, 0, 0, 2, 0, 2, 0.5f, {kPen, {12, "B2", "Mug", 1, 0, 0, 3}}});
    CChartTable chart;
    CReportFields fields;
    ASSERT_TRUE(CustomerBySupplierFields(From, To, "Olsen", 0, chart, fields));
    EXPECT_EQ(fields.Body, "none\r\nList Price\t2.00\r\nDiscounted\t0.00\r\nGross\t2.00\r\nIndk.Pris\t0.50\r\n"
                           "Fortjeneste\t1.50\r\n\r\n"
                           "Brio\r\nList Price\t0.00\r\nDiscounted\t0.00\r\nGross\t0.00\r\nIndk.Pris\t3.00\r\n"
                           "Fortjeneste\t-3.00\r\n\r\n"
                           "Sales Percentages:\r\nnone\t100.00\r\n");
    EXPECT_EQ(chart.Count, 2);
}

// Jensen's two sales cancel out at -5.00 + 5.00, yet the costs of -2.50 and 2.00 leave -0.50 and
// so a profit of 0.50. Olsen bought nothing and still has his row of zeros.
TEST_F(CustomerReportsTest, SummaryGivesEveryCustomerARowUnderItsOwnName) {
    StoreMaySales();
    CReportFields fields;
    // No customer is passed: the rows are those of the whole customer table, under names in
    // capitals.
    ASSERT_TRUE(CustomerSummaryFields(From, To, fields));
    EXPECT_EQ(fields.Title, "Customers Sales Summary\r\n\r\n5/3/2021 - 5/5/2021\r\n");
    EXPECT_EQ(fields.Header, "Kunde\tSales\tSubtotal\tIndk.Pris\tFortjeneste\tMoms\tPorto/Pakke\tTotal\r\n");
    // The table of four without a customer is in no row.
    EXPECT_EQ(fields.Body, "HANSEN\t2.00\t41.20\t6.00\t35.20\t1.62\t0.00\t42.82\r\n"
                           "JENSEN\t2.00\t0.00\t-0.50\t0.50\t0.00\t0.00\t0.00\r\n"
                           "OLSEN\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\r\n"
                           "\t__\t__\t__\t__\t__\t__\t__--\r\n"
                           "Totals:\t4.00\t41.20\t5.50\t35.70\t1.62\t0.00\t42.82\r\n");
    EXPECT_EQ(fields.Slot, 0x06);
    EXPECT_EQ(AlignsOf(fields), kTwoLeft);
}

// The ranking goes by subtotal. The 13.50 of the table without a customer is neither in the total
// nor in the remainder, so Hansen's 41.20 is 100 percent.
TEST_F(CustomerReportsTest, TopCustomersRanksAllCustomersWhenFewerThanTwentyAndAddsTheRemainder) {
    StoreMaySales();
    CChartTable chart;
    CReportFields fields;
    ASSERT_TRUE(TopCustomersFields(From, To, chart, fields));
    EXPECT_EQ(fields.Title, "Best Kunde\r\n\r\n5/3/2021 - 5/5/2021\r\n\r\n");
    EXPECT_EQ(fields.Header, "Beskrivelse\t%\tTotal\r\n");
    EXPECT_EQ(fields.Body, "HANSEN\t100.00\t41.20\r\nJENSEN\t0.00\t0.00\r\nOLSEN\t0.00\t0.00\r\n(remaining)\t0.00\t0.00\r\n");
    EXPECT_STREQ(chart.Title, "Best Kunde");
    // Three customers and the remainder, which gets its own entry even when it is 0.
    ASSERT_EQ(chart.Count, 4);
    EXPECT_STREQ(chart.Labels[3], "remaining");
    EXPECT_FLOAT_EQ(chart.Total, 41.2f);
    EXPECT_EQ(fields.Slot, 0x22);
    EXPECT_EQ(fields.Chart, &chart);

    // No sales of any customer: every share is empty.
    ASSERT_TRUE(TopCustomersFields(May(6), May(6, 23, 59, 59), chart, fields));
    EXPECT_EQ(fields.Body, "HANSEN\t\t0.00\r\nJENSEN\t\t0.00\r\nOLSEN\t\t0.00\r\n(remaining)\t\t0.00\r\n");
}

// Tells a ranking that keeps the earlier customer on a tie from one that lets a later equal amount
// push him out.
TEST_F(CustomerReportsTest, TopCustomersKeepsTheTwentyLargestAndTheEarlierOfATieAtTheLastPlace) {
    // Customers 4-25 after the three: 22 buyers. Customer n buys n from customer 7 on; customers 5
    // and 6 both buy 6, and the earlier of them keeps the twentieth place; customer 4 buys 1.
    for (int n = 4; n <= 25; ++n) ASSERT_EQ(AddCustomer("C" + std::to_string(n)), n);
    for (int n = 4; n <= 25; ++n) {
        // Gives 1 to customer 4, 6 to customers 5 and 6, and n to each customer n from 7 to 25, so
        // the twentieth place falls exactly on the tie.
        const float amount = n == 4 ? 1.0f : static_cast<float>(n < 7 ? 6 : n);
        // Sales without lines are enough, since the ranking reads the subtotal of the sale.
        Store({May(3, 12), static_cast<uint16_t>(n), 0, 0, false, 0, 0, amount, 0, amount, 0, {}});
    }
    CChartTable chart;
    CReportFields fields;
    ASSERT_TRUE(TopCustomersFields(From, To, chart, fields));
    // Twenty places and the remainder make 21, although 25 customers exist.
    ASSERT_EQ(chart.Count, 21);
    // Places 0 to 18 run from C25 down to C7, whose amounts are all different.
    for (int i = 0; i < 19; ++i) EXPECT_STREQ(chart.Labels[i], ("C" + std::to_string(25 - i)).c_str()) << i;
    EXPECT_STREQ(chart.Labels[19], "C5");
    EXPECT_FLOAT_EQ(chart.Values[19], 6);
    // Customer 6's 6 and customer 4's 1 remain out of 1 + 6 + 6 + (7 + ... + 25) = 317.
    EXPECT_STREQ(chart.Labels[20], "remaining");
    EXPECT_FLOAT_EQ(chart.Values[20], 7);
    EXPECT_FLOAT_EQ(chart.Total, 317);
    // 6 of 317 is 1.89 percent and 7 of 317 is 2.21 percent.
    EXPECT_NE(fields.Body.find("C5\t1.89\t6.00\r\n(remaining)\t2.21\t7.00\r\n"), std::string::npos) << fields.Body;
}

TEST_F(CustomerReportsTest, ANameOfNoCustomerSaysSoAndShowsNothing) {
    StoreMaySales();
    CChartTable chart;
    using Build = bool (*)(CDateTime, CDateTime, const std::string&, uint16_t, CChartTable&, CReportFields&);
    // The lambdas bring the three reports without a chart to one signature with the two that have
    // one, so a single loop can run all five. The messages differ from report to report.
    const struct {
        const char* Report;
        Build Run;
        const char* Message;
    } kCases[] = {
        {"detail", [](CDateTime f, CDateTime t, const std::string& n, uint16_t id, CChartTable&, CReportFields& r) {
             return CustomerDetailFields(f, t, n, id, r);
         }, "Customer not found."},
        {"product detail", [](CDateTime f, CDateTime t, const std::string& n, uint16_t id, CChartTable&, CReportFields& r) {
             return CustomerProductDetailFields(f, t, n, id, r);
         }, "Customer not found."},
        {"by product", [](CDateTime f, CDateTime t, const std::string& n, uint16_t id, CChartTable&, CReportFields& r) {
             return CustomerByProductFields(f, t, n, id, r);
         }, "Couldn't find Customer."},
        {"by category", CustomerByCategoryFields, "Can't find customer table."},
        {"by supplier", CustomerBySupplierFields, "Can't find customer table."},
    };
    for (const auto& c : kCases) {
        // A customer picked and then removed leaves its id and name behind in the prompt.
        Driver.ExpectMessageBox(c.Message, IDOK);
        // Fresh fields for each case, so an empty body means that the failed report wrote nothing
        // into it.
        CReportFields fields;
        // Neither part leads to a customer: id 9 does not exist, and "Hanse" is only the beginning
        // of a name, which is not enough.
        EXPECT_FALSE(c.Run(From, To, "Hanse", 9, chart, fields)) << c.Report;
        EXPECT_TRUE(fields.Body.empty()) << c.Report;
    }
    // One box for each case and no more; a report that complained twice would show here.
    EXPECT_EQ(Driver.MessageBoxTexts().size(), std::size(kCases));
}

// Runs the reports from their own entry points, so prompt, calculation and window step are covered
// together. The spy stands in for the window.
TEST_F(CustomerReportsTest, TheReportsRunFromTheirPromptsAndCancelShowsNothing) {
    StoreMaySales();
    CWindowSpy spy;
    // The prompt takes the current sale's customer.
    auto customerPrompt = [&](uint16_t customer) {
        CurrentSale.Customer = customer;
        // Only the last day is set; the customer comes from the current sale, and the first day
        // stays as the prompt offers it.
        Driver.OnDialog(IDD_SALES_CUSTOMER, [](CWindowProbe& d) {
            d.SetDate(IDC_SR_LAST_DAY, May(5));
            d.Click(IDOK);
        });
    };
    auto rangePrompt = [&] {
        Driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) {
            d.SetDate(IDC_SR_FIRST_DAY, May(3));
            d.SetDate(IDC_SR_LAST_DAY, May(5));
            d.Click(IDOK);
        });
    };
    // Each prompt must be given its answer before the report that opens it, because the report
    // call does not return until the prompt is closed.
    customerPrompt(1);
    ReportCustomerDetail();
    customerPrompt(2);
    ReportCustomerByCategory();
    rangePrompt();
    ReportCustomersPerHour();
    rangePrompt();
    ReportCustomerSummary();
    rangePrompt();
    ReportTopCustomers();
    ASSERT_EQ(spy.Shown.size(), 5u);
    EXPECT_NE(spy.Shown[0].Body.find("Totals:\t41.20\t6.00\t35.20\t1.62\t0.00\t42.82\r\n"), std::string::npos);
    EXPECT_NE(spy.Shown[0].Title.find("Kunde: Hansen\r\n"), std::string::npos);
    EXPECT_NE(spy.Shown[1].Body.find("Office\t100.00\r\n"), std::string::npos);
    EXPECT_NE(spy.Shown[2].Body.find("\r\nTotal\t8\t59.67\r\n"), std::string::npos);
    EXPECT_NE(spy.Shown[3].Body.find("Totals:\t4.00\t41.20"), std::string::npos);
    // The spy holds the chart of the last report that had one, the best customers: three names and
    // the remainder.
    EXPECT_EQ(spy.Chart.Count, 4);
    // The slots are in the order of the calls above, so this also confirms which report produced
    // which entry.
    const int slots[] = {0x03, 0x20, 0x05, 0x06, 0x22};
    for (size_t n = 0; n < 5; ++n) EXPECT_EQ(spy.Shown[n].Slot, slots[n]) << n;

    Driver.OnDialog(IDD_SALES_CUSTOMER, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    ReportCustomerProductDetail();
    Driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    ReportCustomerSummary();
    // Still the five from before, so neither cancelled report reached the window step.
    EXPECT_EQ(spy.Shown.size(), 5u);
    CurrentSale.Customer = 0;
}

// An id counts only while its customer's name still matches what is typed, without regard to case.
// Otherwise the typed name decides, as for Jensen, who has no sales here and gets 0.00 instead of
// customer 4's 5.00.
TEST_F(CustomerReportsTest, TheCustomerThePromptPickedIsReportedOverAnotherOfTheSameName) {
    ASSERT_EQ(AddCustomer("Hansen"), 4);
    Store({May(3, 9), 1, 0, 0, false, 0, 0, 2, 0.2f, 2.2f, 0.5f, {kPen}});
    Store({May(3, 10), 4, 0, 0, false, 0, 0, 5, 0.5f, 5.5f, 2, {kTea}});
    const struct {
        const char* Typed;
        uint16_t Picked;
        const char* Total;
    } kCases[] = {
        {"Hansen", 0, "Totals:\t2.00"},   // typed: the first of the index
        {"Hansen", 4, "Totals:\t5.00"},   // picked
        {"hansen", 4, "Totals:\t5.00"},   // picked, the case changed
        {"Jensen", 4, "Totals:\t0.00"},   // picked, then another name typed over it
    };
    for (const auto& c : kCases) {
        CReportFields fields;
        ASSERT_TRUE(CustomerDetailFields(From, To, c.Typed, c.Picked, fields));
        EXPECT_NE(fields.Body.find(c.Total), std::string::npos) << c.Typed << " " << c.Picked << "\n" << fields.Body;
    }
}

// 20,000 sales of 12.32: summed in floats they came to 246,332.84.
TEST_F(CustomerReportsTest, ManySalesAddUpToTheCent) {
    constexpr int32_t kCount = 20000;
    // One sale serves as the pattern for all records. Only its number changes from copy to copy,
    // and its cost is left unset, so profit equals subtotal in the expected totals.
    auto sale = std::make_unique<CSaleRecord>();
    sale->Clear();
    // Set explicitly, since an open sale would be left out of both reports.
    sale->Open = 0;
    sale->Customer = 1;
    sale->SaleTime = May(3, 10);
    sale->Subtotal = 11.20f;
    sale->Tax1 = 1.12f;
    sale->Total = 12.32f;
    std::vector<CInvoice> records(kCount);
    for (int32_t j = 0; j < kCount; ++j) {
        sale->InvoiceNumber = j;
        // Only the header part is copied; the references to sold lines after it are set
        // separately.
        std::memcpy(records[static_cast<size_t>(j)].Header, sale.get(), kSaleHeaderSize);
        // -1 stands for no sold line, so the reports have nothing to look up beyond the header.
        for (int32_t& r : records[static_cast<size_t>(j)].SoldRecord) r = -1;
    }
    {
        CFile invoices;
        ASSERT_TRUE(invoices.Open(LocalSet.GetFileName("Invoices"), OpenFlags::CreateWrite));
        // The file starts with the number of records, followed directly by the records themselves.
        ASSERT_TRUE(invoices.Write(&kCount, sizeof kCount));
        ASSERT_TRUE(invoices.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof(CInvoice))));
    }
    CReportFields detail, perHour;
    ASSERT_TRUE(CustomerDetailFields(From, To, "Hansen", 0, detail));
    // 20,000 x 11.20 is 224,000.00, x 1.12 is 22,400.00 and x 12.32 is 246,400.00.
    EXPECT_NE(detail.Body.find("Totals:\t224,000.00\t0.00\t224,000.00\t22,400.00\t0.00\t246,400.00\r\n"),
              std::string::npos)
        << detail.Body.substr(detail.Body.size() - 200);
    CustomersPerHourFields(From, To, perHour);
    // Each sale counts as one customer because no number was given. The count is printed without a
    // thousands separator, unlike the amounts.
    EXPECT_NE(perHour.Body.find("10:00 AM\t20000\t246,400.00\r\n"), std::string::npos);
    EXPECT_NE(perHour.Body.find("\r\nTotal\t20000\t246,400.00\r\n"), std::string::npos);
}

// ---- in the report windows ----

TEST_F(CustomerReportsTest, TheDetailAndTheSupplierChartShowInTheirWindows) {
    StoreMaySales();
    CReportFields detail;
    ASSERT_TRUE(CustomerProductDetailFields(From, To, "Hansen", 0, detail));
    // No spy is set, so ShowReport opens a real window; the handler has to be in place before that
    // call and must close the window.
    Driver.OnDialog(IDD_SUMMARY_LRG, [&](CWindowProbe& d) {
        // Column 4 counted from 0 is the description, after date, record number, quantity and item
        // number.
        EXPECT_EQ(d.RowText(IDC_SUMMARY_LIST, 0, 4), "Pen");
        EXPECT_TRUE(d.SavePng(Png("customer_product_detail")));
        d.Click(IDOK);
    });
    ShowReport(detail);

    CChartTable chart;
    CReportFields bySupplier;
    ASSERT_TRUE(CustomerBySupplierFields(From, To, "Hansen", 0, chart, bySupplier));
    // A report with a chart opens this window and not the large one, and takes the chart's title
    // as its caption.
    Driver.OnDialog(IDD_SUMMARY, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Kunde By Leverand\xF8r Chart");
        EXPECT_TRUE(d.SavePng(Png("customer_by_supplier")));
        d.Click(IDOK);
    });
    ShowReport(bySupplier);
}

}  // namespace
