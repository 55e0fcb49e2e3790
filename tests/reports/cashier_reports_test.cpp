// The cashier and sales staff reports: the cashier's report prompt, the two summaries, one
// employee's sales by product, category and supplier, and one cashier's paid sales.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reports/cashier_reports.h"
#include "reports/reports.h"
#include "reportview/date_range.h"
#include "reportview/summary.h"
#include "resources/report_prompts.h"
#include "resources/report_windows.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sale_record.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Month and day count from 1 and the time defaults to midnight, so Day(2021, 5, 3) is the first
// instant of 3 May. The time arguments also serve for values such as Head.StartOfDay.
CDateTime Day(int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return CDateTime::FromParts(y, m, d, h, mi, s); }

// TILLORA_SCREEN goes into the file name, so runs under different screen settings write separate
// pictures instead of overwriting one another. Without it the name ends in "_default.png".
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(name + "_" + (screen ? screen : "default") + ".png").string();
}

// Returns void because the ASSERT macros need it; a failed conversion leaves this helper only, and
// the clock then stays as it was. The clock set here is global, so TearDown has to reset it.
void SetClock(const CDateTime& local) {
    int64_t instant = 0;
    ASSERT_TRUE(InstantFromLocal(local, false, instant));
    SetClockForTests(instant);
}

// Compares with a small tolerance because the value is floating point and a date composed from
// parts may differ in its last bits from one built directly.
void ExpectTime(const CDateTime& got, const CDateTime& expected, const std::string& what) {
    EXPECT_NEAR(got.Value, expected.Value, 1e-7) << what << ": " << FormatDateTime(got, 4);
}

// The job goes into slot 0 of both job arrays, and CurrentJob points at that slot. The job status
// passed in is what decides whether the cashier prompt offers the employee.
CEmployee Employee(const char* name, uint8_t job) {
    CEmployee e;
    SetFieldText(e.Name, name);
    e.EmployeeLevel = 1;
    e.CurrentJob = 0;
    e.JobStatus[0] = job;
    e.JobId[0] = 1;
    return e;
}

// Ids are positions counted from 1: {"Office", "Kitchen"} gives Office id 1 and Kitchen id 2, the
// numbers the test products use. An empty name is stored like another, which the unnamed group
// test relies on.
void FillNames(CListTable& list, const std::vector<const char*>& names) {
    list = CListTable();
    for (const char* name : names) {
        // The id is taken before Count goes up, so the first entry gets 1 and id 0 stays free.
        list.IDs[list.Count] = static_cast<uint8_t>(list.Count + 1);
        SetFieldText(list.Names[list.Count], name);
        ++list.Count;
    }
}

// Category and Supplier are ids in CatList and VendorList, so changing the order of the names in
// SetUp moves the products to other groups.
struct CTestProduct {
    uint16_t Number;
    const char* Item;
    const char* Description;
    uint8_t Category, Supplier;
};

// In index order: A1 Pen (Office, Acme), B2 Mug (Kitchen, Brio), C3 Tea (Kitchen, Acme).
const CTestProduct kPen{1, "A1", "Pen", 1, 1}, kMug{2, "B2", "Mug", 2, 2}, kTea{3, "C3", "Tea", 2, 1};

// The records keep the order of the vector, which is already sorted by item number. The by-product
// tests expect their rows in this order.
void WriteProducts() {
    const std::vector<CTestProduct> products = {kPen, kMug, kTea};
    std::vector<CProduct> records(products.size());
    for (size_t n = 0; n < products.size(); ++n) {
        const CTestProduct& p = products[n];
        records[n].ProductNumber = p.Number;
        records[n].Category = p.Category;
        records[n].Vendors[0] = p.Supplier;
        SetFieldText(records[n].ItemNumber, p.Item);
        SetFieldText(records[n].Description, p.Description);
    }
    WriteIndexedProducts(records);
}

// Amount is given by hand and not worked out from the other fields. A mug at 8 with 10 percent off
// needs an Amount of 7.20, and a returned line has a negative Qty and Amount.
struct CLine {
    const CTestProduct* Product;
    float Qty, Price, Amount, Cost;
    float Discount = 0;  // the line's own percent
    // Kind 9 marks a gift card line. Excluded ends up in the item's ReturnCount, and that many
    // units earn no commission in the staff by-product report.
    uint8_t Kind = 0, Excluded = 0;
};

// Filled by position, so the order of the fields matters to each StoreSale call. PriceLevel stands
// last with a default so that only the sale that needs another level names it.
struct CTestSale {
    CDateTime Date;
    uint8_t Cashier, Staff;
    bool Open, Paid;
    float SaleDiscount, Subtotal, Tax, Handling, Total, Cost;
    uint8_t PayType;
    std::vector<CLine> Lines;
    uint8_t PriceLevel = 0;
};

// Writes one sale through the store's own NewInvoice and Save. Nothing is calculated here:
// Subtotal, Tax, Total and Cost must already agree with the lines, since the summaries and the
// line reports are checked against each other's figures.
void StoreSale(const CTestSale& s) {
    auto sale = std::make_unique<CSaleRecord>();
    // NewInvoice has to come first, before the fields are filled in. A failure leaves only this
    // helper; the calling test goes on with the sale missing.
    ASSERT_GE(sale->NewInvoice(), 0);
    sale->SaleTime = s.Date;
    sale->Open = s.Open ? 1 : 0;
    sale->Paid = s.Paid ? 1 : 0;
    sale->Cashier = s.Cashier;
    sale->Staff = s.Staff;
    sale->SaleDiscountPercent = s.SaleDiscount;
    sale->TaxRate1 = 10;
    sale->Subtotal = s.Subtotal;
    sale->Tax1 = s.Tax;
    sale->Handling = s.Handling;
    sale->Total = s.Total;
    sale->CostTotal = s.Cost;
    sale->PayType = s.PayType;
    sale->PriceLevel = s.PriceLevel;
    for (size_t k = 0; k < s.Lines.size(); ++k) {
        const CLine& l = s.Lines[k];
        // Lines fill the item slots from 0 without a gap.
        CSaleItem& item = sale->Items[k];
        item.Product = l.Product->Number;
        item.Category = l.Product->Category;
        item.Supplier = l.Product->Supplier;
        item.Qty = l.Qty;
        item.Price = l.Price;
        item.Amount = l.Amount;
        item.Cost = l.Cost;
        item.Discount = l.Discount;
        // Every line earns 10 percent, so a commission in the expected text is a tenth of the
        // amount that counts: 6.00 of pens gives 0.60.
        item.Commission = 10;
        item.Kind = l.Kind;
        item.ReturnCount = l.Excluded;
        // A gift card line borrows a product's number, category and supplier but not its item
        // number. It is the kind that has to keep it out of the product and group figures.
        SetFieldText(item.ItemNumber, l.Kind == 9 ? "GIFT" : l.Product->Item);
    }
    ASSERT_GE(sale->Save(), 0);
}

// These must equal the ids that TCDB.Add hands out, and SetUp asserts each one. The sales below
// refer to employees by these numbers, with 0 for nobody.
constexpr uint8_t kAnn = 1, kBo = 2, kCy = 3;
constexpr uint8_t kCash = 1;

// Invoices 0-5 of 3-5 May 2021.
void StoreSales() {
    // Invoice 0: two pens 4.00 and a mug 7.20 make 11.20, tax 1.12, total 12.32. The cost is 2 x
    // 0.50 + 3.00 = 4.00.
    StoreSale({Day(2021, 5, 3, 10, 15), kAnn, kCy, false, true, 0, 11.20f, 1.12f, 0, 12.32f, 4.00f, kCash,
               {{&kPen, 2, 2, 4, 0.5f}, {&kMug, 1, 8, 7.20f, 3, 10}}});
    // Invoice 1: three teas 15.00 less the sale's 10 percent make 13.50; with tax 1.35 and
    // handling 2.00 the total is 16.85. One of the three teas is excluded from commission.
    StoreSale({Day(2021, 5, 3, 13, 59), kBo, kCy, false, true, 10, 13.50f, 1.35f, 2, 16.85f, 6, 2,
               {{&kTea, 3, 5, 15, 2, 0, 0, 1}}});
    // Invoice 2 takes a mug back at 7 and sells a pen at 2, so the subtotal is -5.00 and the cost
    // -3.00 + 0.50 = -2.50. The mug went out at 8, which leaves a list amount of 1 on zero units.
    StoreSale({Day(2021, 5, 4, 9, 30), kAnn, kCy, false, true, 0, -5, -0.5f, 0, -5.5f, -2.5f, kCash,
               {{&kMug, -1, 7, -7, 3}, {&kPen, 1, 2, 2, 0.5f}}});
    // Invoice 3 is still open. Its 8.80 must not turn up in a report, so a wrong figure that is
    // 8.80 too high points here.
    StoreSale({Day(2021, 5, 4, 11, 0), kBo, 0, true, false, 0, 8, 0.8f, 0, 8.8f, 3, kCash, {{&kMug, 1, 8, 8, 3}}});
    // Invoice 4 sells a gift card for 25.00 and a tea for 5.00; the 0.50 of tax is for the tea
    // alone. Pay type 25 and price level 9 lie past the named ones on purpose.
    StoreSale({Day(2021, 5, 4, 16, 45), kBo, kBo, false, true, 0, 30, 0.5f, 0, 30.5f, 2, 25,
               {{&kTea, 1, 25, 25, 0, 0, 9}, {&kTea, 1, 5, 5, 2}},
               9});
    // Invoice 5 is finished but unpaid and has no staff. It counts in Ann's summary, is missing
    // from her paid sales, and belongs to no employee in the staff reports.
    StoreSale({Day(2021, 5, 5, 12, 0), kAnn, 0, false, false, 0, 5, 0.5f, 0, 5.5f, 2, kCash, {{&kTea, 1, 5, 5, 2}}});
}

// Reads a time straight from the file's bytes, so a test sees what was stored and not what Head
// holds in memory. The offset is that of the field in the structure at the start of the file.
CDateTime StoredTime(const std::string& path, size_t offset) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    CDateTime t;
    // A file too short for the field leaves the default time instead of reading past the end. The
    // bytes are copied because the offset need not be aligned in the buffer.
    if (bytes.size() >= offset + sizeof t) std::memcpy(&t, bytes.data() + offset, sizeof t);
    return t;
}

// What the window step was handed, with the chart as it was while the window was open.
struct CWindowSpy {
    // The installed function captures this, so the spy must stay where it was built and outlive
    // each report it watches. While it is installed no report window opens.
    CWindowSpy() {
        SetReportWindow([this](CReportFields& fields) {
            Shown.push_back(fields);
            // The copied fields hold only a pointer to the chart, which may be gone once the
            // report returns. The contents are therefore copied here; afterwards tests compare
            // Shown's pointer with null and read Chart.
            if (fields.Chart) Chart = *fields.Chart;
        });
    }
    // Takes the function out again; otherwise the next report would call into a destroyed spy. The
    // test of the large window depends on no such function being set.
    ~CWindowSpy() { SetReportWindow(nullptr); }
    std::vector<CReportFields> Shown;
    CChartTable Chart;
};

// Turns the array into a vector, so that one comparison covers all columns and a failure prints
// them.
std::vector<int> AlignsOf(const CReportFields& fields) { return {std::begin(fields.Aligns), std::end(fields.Aligns)}; }

// 0 aligns a column left and 2 aligns it right; a list covers ten columns even when the report has
// fewer.
const std::vector<int> kFirstLeft = {0, 2, 2, 2, 2, 2, 2, 2, 2, 2};
const std::vector<int> kTwoLeft = {0, 0, 2, 2, 2, 2, 2, 2, 2, 2};

// en_US numbers, the built Danish words, quantity decimals 2, report days from 00:00 to 23:59;
// Ann (cashier), Bo (both), Cy (staff); categories Office and Kitchen, suppliers Acme and
// Brio; today 10 May 2021.
class CashierReportsTest : public DataFolderTest {
protected:
    // The order matters: the base class sets up the data folder before anything is saved, and the
    // locale and quantity decimals are set before InitNumberFormats is called.
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        // Head, TermTable, GlobalSettings and TCDB are globals, so each is replaced by a fresh
        // object to drop what an earlier test left in it.
        Head = CHead();
        Head.QtyDecimals = 2;
        Head.ProductCapacity = 1000;
        // Only the time of day counts in these two; the date of 1 January is a filler.
        Head.StartOfDay = Day(2021, 1, 1, 0, 0);
        Head.EndOfDay = Day(2021, 1, 1, 23, 59);
        ASSERT_EQ(Head.Save(), 0);
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Save();
        TCDB = CEmployeeTable();
        CEmployee ann = Employee("Ann", kJobStatusCashier), bo = Employee("Bo", kJobStatusBoth),
                  cy = Employee("Cy", kJobStatusStaff);
        // The ids follow from the order of the Add calls. Asserting them here stops a test before
        // its sales get credited to the wrong person.
        ASSERT_EQ(TCDB.Add(ann), kAnn);
        ASSERT_EQ(TCDB.Add(bo), kBo);
        ASSERT_EQ(TCDB.Add(cy), kCy);
        WriteProducts();
        // LoadProducts returns a message, and an empty one means success. It reads what
        // WriteProducts has just written, so the two calls cannot change places.
        ASSERT_EQ(LoadProducts(), "");
        FillNames(CatList, {"Office", "Kitchen"});
        FillNames(VendorList, {"Acme", "Brio"});
        ReadInvoiceCount(InvoiceCount);
        // A fixed now makes the Today, Yesterday and This Month presets give known dates.
        SetClock(Day(2021, 5, 10, 12, 0));
    }
    // Undoes the global state first and hands over to the base class last, mirroring SetUp.
    void TearDown() override {
        ResetClock();
        TCDB = CEmployeeTable();
        SetUserLocale("");
        DataFolderTest::TearDown();
    }

    // The period prompt of a report, answered with 3-5 May and, where it has one, the employee.
    static void AnswerPrompt(CUiDriver& driver, UINT prompt, const char* employee) {
        // The prompt opens only after this function has returned, so the handler captures its
        // values by copy. The employee's text must still live then, which the string literals of
        // the callers do.
        driver.OnDialog(prompt, [=](CWindowProbe& d) {
            // The cashier and the staff prompt have different controls for the name, while the
            // date controls are shared. A null employee means the prompt has no name to pick.
            if (employee) d.PickText(prompt == IDD_CASHIER_DETAIL ? IDC_CD_CASHIER : IDC_SP_STAFF, employee);
            d.SetDate(IDC_SR_FIRST_DAY, Day(2021, 5, 3));
            d.SetDate(IDC_SR_LAST_DAY, Day(2021, 5, 5));
            d.Click(IDOK);
        });
    }

    const CDateTime From = Day(2021, 5, 3, 0, 0, 0);
    // The last second of the day belongs to the period, matching the bound a prompt composes from
    // an end of day of 23:59.
    const CDateTime To = Day(2021, 5, 5, 23, 59, 59);
};

// ---- "Cashier Report" ----

TEST_F(CashierReportsTest, CashierPromptOffersTheCashiersAndStoresTheDayBoundsItComposes) {
    StoreSales();
    // The end of day, 2:00, is earlier than the start, 6:00, so a business day runs past midnight
    // and its end falls on the next date.
    Head.StartOfDay = Day(2021, 1, 1, 6, 0);
    Head.EndOfDay = Day(2021, 1, 1, 2, 0);
    ASSERT_EQ(Head.Save(), 0);
    const std::string retail = DataPath("Retail.pos");
    CCashierDetail prompt;
    CUiDriver driver;
    driver.OnDialog(IDD_CASHIER_DETAIL, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Cashier Report");
        std::vector<std::string> rows;
        for (int r = 0; r < d.RowCount(IDC_CD_CASHIER); ++r) rows.push_back(d.RowText(IDC_CD_CASHIER, r));
        // Cy has a staff job only and is not offered; Bo has both jobs and is.
        EXPECT_EQ(rows, (std::vector<std::string>{"Ann", "Bo"}));
        EXPECT_EQ(d.SelectedRow(IDC_CD_CASHIER), 0);
        EXPECT_EQ(d.Checked(IDC_SR_ALL_DATES), 1);
        // The range starts on 3 May, the day of the earliest stored sale, which is why the sales
        // are written first. The end of day includes its whole last minute, hence 2:00:59.
        EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), "5/3/2021, 6:00:00 AM - 1/1/3000, 2:00:59 AM");
        ExpectTidyWindow(d, IDD_CASHIER_DETAIL, "Cashier Report");
        EXPECT_TRUE(d.SavePng(Png("cashier_report")));
        d.PickText(IDC_CD_CASHIER, "Bo");
        // The preset buttons have consecutive ids counted from the All Dates button, so adding the
        // preset's number gives its control.
        d.Click(IDC_SR_ALL_DATES + kPresetToday);
        EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), "5/10/2021, 6:00:00 AM - 5/11/2021, 2:00:59 AM");
        // Choosing a preset must not disturb the cashier already picked.
        EXPECT_EQ(d.RowText(IDC_CD_CASHIER, d.SelectedRow(IDC_CD_CASHIER)), "Bo");
        // Another day time typed is taken by the next preset, and stored at once.
        d.SetDate(IDC_SR_END_OF_DAY, Day(2021, 1, 1, 3, 30));
        d.Click(IDC_SR_ALL_DATES + kPresetYesterday);
        EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), "5/9/2021, 6:00:00 AM - 5/10/2021, 3:30:59 AM");
        CDateTime::Parts stored;
        // Read from the file while the prompt is still open, which shows that the preset itself
        // stored the bound and not the OK button.
        EXPECT_TRUE(StoredTime(retail, offsetof(CHead, EndOfDay)).GetParts(stored));
        // Compares minutes since midnight, 3 x 60 + 30 = 210, so neither the date part nor the
        // seconds matter.
        EXPECT_EQ(stored.Hour * 60 + stored.Minute, 3 * 60 + 30);
        d.Click(IDC_SR_ALL_DATES + kPresetToday);
        d.Click(IDOK);
    });
    ASSERT_EQ(prompt.DoModal(), IDOK);
    EXPECT_EQ(prompt.Cashier, "Bo");
    ExpectTime(prompt.From, Day(2021, 5, 10, 6, 0, 0), "from");
    // The last preset was Today with the typed end of day 3:30, so the period ends on 11 May at
    // 3:30:59.
    ExpectTime(prompt.To, Day(2021, 5, 11, 3, 30, 59), "to");
    EXPECT_TRUE(driver.MessageBoxTexts().empty());

    // This Month of a leap February ends on the 29th; Cancel leaves the bounds stored at the preset.
    SetClock(Day(2028, 2, 14, 9, 0));
    CCashierDetail february;
    driver.OnDialog(IDD_CASHIER_DETAIL, [&](CWindowProbe& d) {
        d.SetDate(IDC_SR_START_OF_DAY, Day(2021, 1, 1, 0, 0));
        // This end is later than the start of 0:00, so it stays on the same date and the range
        // ends on 29 February, not 1 March.
        d.SetDate(IDC_SR_END_OF_DAY, Day(2021, 1, 1, 23, 59));
        d.Click(IDC_SR_ALL_DATES + kPresetThisMonth);
        EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), "2/1/2028, 12:00:00 AM - 2/29/2028, 11:59:59 PM");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(february.DoModal(), IDCANCEL);
    CDateTime::Parts start, end;
    ASSERT_TRUE(StoredTime(retail, offsetof(CHead, StartOfDay)).GetParts(start));
    ASSERT_TRUE(StoredTime(retail, offsetof(CHead, EndOfDay)).GetParts(end));
    // The bounds were 6:00 and 3:30 before this prompt, so 0 and 1439 minutes can only have come
    // from it, although it was cancelled.
    EXPECT_EQ(start.Hour * 60 + start.Minute, 0);
    EXPECT_EQ(end.Hour * 60 + end.Minute, 23 * 60 + 59);
}

// Cy is still in the table, so the list is empty because nobody left is a cashier and not because
// there are no employees. OK still closes the prompt.
TEST_F(CashierReportsTest, CashierPromptWithNoCashiersGivesAnEmptyName) {
    TCDB.Delete(kAnn);
    TCDB.Delete(kBo);
    CCashierDetail prompt;
    CUiDriver driver;
    driver.OnDialog(IDD_CASHIER_DETAIL, [](CWindowProbe& d) {
        EXPECT_EQ(d.RowCount(IDC_CD_CASHIER), 0);
        d.Click(IDOK);
    });
    ASSERT_EQ(prompt.DoModal(), IDOK);
    EXPECT_EQ(prompt.Cashier, "");
}

// ---- the summaries ----

TEST_F(CashierReportsTest, SummariesGiveEveryEmployeeARowOfTheSalesRungUpOrCredited) {
    StoreSales();
    // The word is taken from the term table and not spelled out, so the expected text follows the
    // built terms.
    const std::string staff = TermTable.Term(12);
    // Ann rang up invoices 0, 2 and 5: 11.20 - 5.00 + 5.00 = 11.20 and a cost of 4.00 - 2.50 +
    // 2.00 = 3.50. In the staff report Cy is credited with 0, 1 and 2: 11.20 + 13.50 - 5.00 =
    // 19.70, tax 1.97 and handling 2.00 make 23.67. Employees without sales still get a row of
    // zeros.
    const struct {
        void (*Report)();
        std::string Title, Header, Body;
        int Slot;
    } kCases[] = {
        {ReportCashierSales, "Cashiers Sales Summary\r\n\r\n5/3/2021 - 5/5/2021\r\n",
         "Ekspedient\tSalg\tSubtotal\tIndk.Pris\tFortjeneste\tMoms\tTotal\r\n",
         "Ann\t3.00\t11.20\t3.50\t7.70\t1.12\t12.32\t\r\n"
         "Bo\t2.00\t43.50\t8.00\t35.50\t1.85\t47.35\t\r\n"
         "Cy\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t\r\n"
         "\t__\t__\t__\t__\t__\t__--\r\n"
         "Total\t5.00\t54.70\t11.50\t43.20\t2.97\t59.67\t\r\n",
         0x07},
        // Invoice 5 has nobody credited: it is in no row.
        {ReportStaffSales, staff + " Sales Summary\r\n5/3/2021 - 5/5/2021\r\n\r\n",
         staff + "\tSales\tSub-T\tIndk.Pris\tFortjeneste\tMoms\t" + TermTable.Term(36) + "\tTotal\r\n",
         "Ann\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t\r\n"
         "Bo\t1.00\t30.00\t2.00\t28.00\t0.50\t0.00\t30.50\t\r\n"
         "Cy\t3.00\t19.70\t7.50\t12.20\t1.97\t2.00\t23.67\t\r\n"
         "__\t__\t__\t__\t__\t__\t__\t__--\r\n"
         "Totals:\t4.00\t49.70\t9.50\t40.20\t2.47\t2.00\t54.17\r\n",
         0x09},
    };
    for (const auto& c : kCases) {
        // A new spy for each case, so the size of 1 below counts this report's window alone.
        CWindowSpy spy;
        CUiDriver driver;
        AnswerPrompt(driver, IDD_SALES_RANGE, nullptr);
        c.Report();
        ASSERT_EQ(spy.Shown.size(), 1u) << c.Slot;
        const CReportFields& shown = spy.Shown[0];
        EXPECT_EQ(shown.Title, c.Title);
        EXPECT_EQ(shown.Header, c.Header);
        EXPECT_EQ(shown.Body, c.Body);
        EXPECT_EQ(shown.Slot, c.Slot);
        EXPECT_EQ(shown.Chart, nullptr) << "the large window";
        EXPECT_EQ(AlignsOf(shown), kTwoLeft);
    }
}

TEST_F(CashierReportsTest, StaffHandlingBelowACentIsNone) {
    // The total is 0.004 more than the subtotal and tax together, 10.804 against 10.80, and the
    // handling column must still read 0.00. The sale has no lines, so these figures come from the
    // sale itself.
    StoreSale({Day(2021, 5, 3, 9, 0), kAnn, kCy, false, true, 0, 10, 0.8f, 0, 10.804f, 0, kCash, {}});
    CReportFields fields;
    PartySalesFields(SalesParty::Staff, From, To, fields);
    EXPECT_NE(fields.Body.find("Cy\t1.00\t10.00\t0.00\t10.00\t0.80\t0.00\t10.80\t\r\n"), std::string::npos)
        << fields.Body;
    // The counterpart: 10.00 + 0.80 + 3.00 = 13.80, and a real handling charge shows in full.
    StoreSale({Day(2021, 5, 3, 9, 5), kAnn, kBo, false, true, 0, 10, 0.8f, 3, 13.8f, 0, kCash, {}});
    PartySalesFields(SalesParty::Staff, From, To, fields);
    EXPECT_NE(fields.Body.find("Bo\t1.00\t10.00\t0.00\t10.00\t0.80\t3.00\t13.80\t\r\n"), std::string::npos)
        << fields.Body;
}

// ---- one employee's sales ----

TEST_F(CashierReportsTest, ByProductListsOneEmployeesProductsInIndexOrder) {
    StoreSales();
    const std::string staff = TermTable.Term(12);
    // Ann's mug: 7.20 - 7.00 leaves 0.20 on zero units, still a row for the cashier. Cy's teas:
    // 15.00 less 10 percent is 13.50, and one of the three units is excluded, so commission is due
    // on 9.00 and comes to 0.90. His totals lack the mug's 0.20: 19.50 instead of 19.70.
    const struct {
        void (*Report)();
        UINT Prompt;
        const char* Employee;
        std::string Title, Header, Body;
        int Slot;
    } kCases[] = {
        // The mug sold and returned at another price keeps its list amount: the cashier lists it.
        {ReportCashierByProduct, IDD_CASHIER_DETAIL, "Ann",
         "Ekspedient Sales By Vare\r\n5/3/2021 - 5/5/2021\r\nEkspedient: Ann\r\n\r\n",
         "Vare#\tBeskrivelse\tSolgt\tTotal\tFortjeneste\r\n",
         "A1\tPen\t3.00\t6.00\t4.50\r\n"
         "B2\tMug\t0.00\t0.20\t0.20\r\n"
         "C3\tTea\t1.00\t5.00\t3.00\r\n"
         "__\t__\t__\t__\t__\t__--\r\n"
         "Totals:\t\t4.00\t11.20\t7.70\r\n",
         0x08},
        // Its quantity nets to 0: the staff report leaves it out, its commission too.
        {ReportStaffByProduct, IDD_SALESPERSON_RANGE, "Cy",
         staff + " Sales By Product\r\n\r\n5/3/2021 - 5/5/2021\r\n\r\nSearch: Cy\r\n\r\n",
         "Vare#\tBeskrivelse\tSolgt\tSub-T\tFortjeneste\tCommission\r\n",
         "A1\tPen\t3.00\t6.00\t4.50\t0.60\r\n"
         "C3\tTea\t3.00\t13.50\t7.50\t0.90\r\n"
         "\r\nTotals:\t\t6.00\t19.50\t12.00\t1.50\r\n",
         0x0a},
    };
    for (const auto& c : kCases) {
        CWindowSpy spy;
        CUiDriver driver;
        AnswerPrompt(driver, c.Prompt, c.Employee);
        c.Report();
        ASSERT_EQ(spy.Shown.size(), 1u) << c.Slot;
        const CReportFields& shown = spy.Shown[0];
        EXPECT_EQ(shown.Title, c.Title);
        EXPECT_EQ(shown.Header, c.Header);
        EXPECT_EQ(shown.Body, c.Body);
        EXPECT_EQ(shown.Slot, c.Slot);
        EXPECT_EQ(shown.Chart, nullptr);
        EXPECT_EQ(AlignsOf(shown), kTwoLeft);
    }
}

TEST_F(CashierReportsTest, ByCategoryAndSupplierGiveABlockAndASliceToEachGroupThatSold) {
    StoreSales();
    const std::string staff = TermTable.Term(12), sales = TermTable.Term(25);
    // List Price adds quantity times price before discounts, and the percentages are shares of it.
    // Ann's Kitchen is 8 - 7 + 5 = 6 against Office's 6, so 50 percent each. Cy's Kitchen is 1 +
    // 15 = 16 of 22, or 72.73 percent; its 2.30 discounted is the mug's 0.80 plus the tea's 1.50.
    const struct {
        void (*Report)();
        UINT Prompt;
        const char* Employee;
        std::string Title, Body, ChartTitle;
        float ChartTotal;
        int Slot;
    } kCases[] = {
        {ReportCashierByCategory, IDD_CASHIER_DETAIL, "Ann",
         "Ekspedient Sales By Kategori\r\n5/3/2021 - 5/5/2021\r\nEkspedient: Ann\r\n",
         "Office\r\nSolgt\t3.00\r\nList Price\t6.00\r\nDiscounted\t0.00\r\nGross\t6.00\r\nIndk.Pris\t1.50\r\n"
         "Fortjeneste\t4.50\r\n\r\n"
         "Kitchen\r\nSolgt\t1.00\r\nList Price\t6.00\r\nDiscounted\t0.80\r\nGross\t5.20\r\nIndk.Pris\t2.00\r\n"
         "Fortjeneste\t3.20\r\n\r\n"
         "Sales Percentages:\r\nOffice\t50.00\r\nKitchen\t50.00\r\n",
         "Ekspedient By Kategori Chart", 12, 0x23},
        {ReportStaffByCategory, IDD_SALESPERSON_RANGE, "Cy",
         staff + " " + sales + " By Kategori\r\n5/3/2021 - 5/5/2021\r\n" + staff + ": Cy\r\n\r\n",
         "Office\r\nSolgt\t3.00\r\nList Price\t6.00\r\nDiscounted\t0.00\r\nGross\t6.00\r\nIndk.Pris\t1.50\r\n"
         "Fortjeneste\t4.50\r\n\r\n"
         "Kitchen\r\nSolgt\t3.00\r\nList Price\t16.00\r\nDiscounted\t2.30\r\nGross\t13.70\r\nIndk.Pris\t6.00\r\n"
         "Fortjeneste\t7.70\r\n\r\n"
         "Sales Percentages:\r\nOffice\t27.27\r\nKitchen\t72.73\r\n",
         staff + " By Kategori", 22, 0x25},
        {ReportCashierBySupplier, IDD_CASHIER_DETAIL, "Ann",
         "Ekspedient Sales By " + TermTable.Term(87) + "\r\n5/3/2021 - 5/5/2021\r\nEkspedient: Ann\r\n",
         "Acme\r\nSolgt\t4.00\r\nList Price\t11.00\r\nDiscounted\t0.00\r\nGross\t11.00\r\nIndk.Pris\t3.50\r\n"
         "Fortjeneste\t7.50\r\n\r\n"
         "Brio\r\nSolgt\t0.00\r\nList Price\t1.00\r\nDiscounted\t0.80\r\nGross\t0.20\r\nIndk.Pris\t0.00\r\n"
         "Fortjeneste\t0.20\r\n\r\n"
         "Sales Percentages:\r\nAcme\t91.67\r\nBrio\t8.33\r\n",
         "Ekspedient By " + TermTable.Term(87) + " Chart", 12, 0x24},
        // Bo has no sales to credit but the gift card's sale: no group sold, no slice.
        {ReportStaffBySupplier, IDD_SALESPERSON_RANGE, "Bo",
         staff + " Sales By " + TermTable.Term(87) + "\r\n5/3/2021 - 5/5/2021\r\n" + staff + ": Bo\r\n",
         "Acme\r\nSolgt\t1.00\r\nList Price\t5.00\r\nDiscounted\t0.00\r\nGross\t5.00\r\nIndk.Pris\t2.00\r\n"
         "Fortjeneste\t3.00\r\n\r\n"
         "Sales Percentages:\r\nAcme\t100.00\r\n",
         staff + " By " + TermTable.Term(87) + " Chart", 5, 0x26},
    };
    for (const auto& c : kCases) {
        CWindowSpy spy;
        CUiDriver driver;
        AnswerPrompt(driver, c.Prompt, c.Employee);
        c.Report();
        ASSERT_EQ(spy.Shown.size(), 1u) << c.Slot;
        const CReportFields& shown = spy.Shown[0];
        EXPECT_EQ(shown.Title, c.Title);
        EXPECT_EQ(shown.Header, "Beskrivelse\tTotal\r\n");
        EXPECT_EQ(shown.Body, c.Body);
        EXPECT_EQ(shown.Slot, c.Slot);
        // Only the presence of a chart is checked through this pointer; its contents are read from
        // the spy's own copy.
        EXPECT_NE(shown.Chart, nullptr);
        EXPECT_EQ(AlignsOf(shown), kFirstLeft);
        // The chart's title holds 29 characters.
        EXPECT_EQ(std::string(spy.Chart.Title), c.ChartTitle.substr(0, 29));
        EXPECT_FLOAT_EQ(spy.Chart.Total, c.ChartTotal);
    }
}

// Two stages on the same cashier: first both groups net to a list amount of 0 and vanish, then two
// more sales leave +2 and -2, so both groups show while their sum is 0.
TEST_F(CashierReportsTest, ByCategoryNamesAnUnnamedGroupAndLeavesPercentagesOfNoWholeEmpty) {
    FillNames(CatList, {"", "Kitchen"});
    // Sold and taken back at the same price: the category still shows, against a total of 0.
    StoreSale({Day(2021, 5, 3, 9, 0), kAnn, 0, false, true, 0, 2, 0, 0, 2, 0.5f, kCash, {{&kPen, 1, 2, 2, 0.5f}}});
    StoreSale({Day(2021, 5, 3, 9, 5), kAnn, 0, false, true, 0, -2, 0, 0, -2, -0.5f, kCash,
               {{&kPen, -1, 2, -2, 0.5f}, {&kTea, 1, 5, 5, 2}, {&kTea, -1, 5, -5, 2}}});
    CChartTable chart;
    CReportFields fields;
    // The false asks for categories and not suppliers.
    ASSERT_TRUE(PartyByListFields(SalesParty::Cashier, false, From, To, kAnn, chart, fields));
    EXPECT_EQ(fields.Body, "Sales Percentages:\r\n") << "list amounts of 0 make no block";
    StoreSale({Day(2021, 5, 3, 9, 9), kAnn, 0, false, true, 0, 2, 0, 0, 2, 0.5f, kCash, {{&kPen, 1, 2, 2, 0.5f}}});
    // A tea is taken back at 2 without having been sold at that price, so Kitchen ends at -2
    // against the unnamed group's +2. A share of that 0 total cannot be worked out, so the labels
    // stand with nothing behind them.
    StoreSale({Day(2021, 5, 3, 9, 9), kAnn, 0, false, true, 0, -2, 0, 0, -2, 0, kCash, {{&kTea, -1, 2, -2, 0}}});
    ASSERT_TRUE(PartyByListFields(SalesParty::Cashier, false, From, To, kAnn, chart, fields));
    EXPECT_TRUE(fields.Body.starts_with("no category\r\n")) << fields.Body;
    EXPECT_TRUE(fields.Body.ends_with("Sales Percentages:\r\nno category\t\r\nKitchen\t\r\n")) << fields.Body;
    EXPECT_EQ(chart.Count, 2);
    EXPECT_STREQ(chart.Labels[0], "no category");
}

TEST_F(CashierReportsTest, ANameOfNobodyReportsTheSalesWithoutAnEmployee) {
    StoreSales();
    CReportFields fields;
    // The lookup of an unknown name is passed on as it is and matches sales that carry no staff
    // number. The one finished sale of that kind is a tea at 5.00 with a cost of 2.00 and 0.50
    // commission.
    ASSERT_TRUE(PartyByProductFields(SalesParty::Staff, From, To, TCDB.GetID("Nobody"), fields));
    // Invoice 5 (Ann's, with nobody credited) and the open invoice 3, which counts nowhere.
    EXPECT_TRUE(fields.Title.ends_with("Search: \r\n\r\n")) << fields.Title;
    EXPECT_EQ(fields.Body, "C3\tTea\t1.00\t5.00\t3.00\t0.50\r\n\r\nTotals:\t\t1.00\t5.00\t3.00\t0.50\r\n");
}

// ---- one cashier's paid sales ----

TEST_F(CashierReportsTest, CashierReportListsTheCashiersPaidSalesOfThePeriod) {
    StoreSales();
    // Ann's paid sales come to 12.32 - 5.50 = 6.82 and Bo's to 16.85 + 30.50 = 47.35. Ann's number
    // is passed in directly; Bo is picked in the prompt.
    const struct {
        uint8_t Cashier;  // 0: asked
        const char* Chosen;
        std::string Title, Body;
    } kCases[] = {
        // The unpaid invoice 5 is left out.
        {kAnn, nullptr, "Cashier Report: Ann\r\n5/3/2021, 12:00 AM - 5/5/2021, 11:59 PM\r\n\r\n",
         "0\t12.32\tKontant\tRetail\t  5/3/2021, 10:15 AM\r\n"
         "2\t-5.50\tKontant\tRetail\t  5/4/2021, 9:30 AM\r\n"
         "\r\nTotal \t6.82\r\n"},
        // The open invoice 3 is left out; a pay type and a price level past the named ones name nothing.
        {0, "Bo", "Cashier Report: Bo\r\n5/3/2021, 12:00 AM - 5/5/2021, 11:59 PM\r\n\r\n",
         "1\t16.85\t" + TermTable.Term(Head.PayTypeTable[kPayNameTerm][2]) + "\tRetail\t  5/3/2021, 1:59 PM\r\n"
         "4\t30.50\t\t\t  5/4/2021, 4:45 PM\r\n"
         "\r\nTotal \t47.35\r\n"},
    };
    for (const auto& c : kCases) {
        CWindowSpy spy;
        CUiDriver driver;
        // With a cashier given no prompt is expected, so none is answered. When one is asked for,
        // the answer covers the same three days as From and To, and the titles agree.
        if (!c.Cashier) AnswerPrompt(driver, IDD_CASHIER_DETAIL, c.Chosen);
        CashierReport(c.Cashier, From, To);
        ASSERT_EQ(spy.Shown.size(), 1u);
        const CReportFields& shown = spy.Shown[0];
        EXPECT_EQ(shown.Title, c.Title);
        EXPECT_EQ(shown.Header, "Sale#\tAmount\tPayment Type\tCustomer Type\tTime\r\n");
        EXPECT_EQ(shown.Body, c.Body);
        EXPECT_EQ(shown.Slot, 0x12);
        EXPECT_EQ(shown.Chart, nullptr);
        EXPECT_EQ(AlignsOf(shown), (std::vector<int>{0, 2, 0, 0, 0, 0, 2, 2, 2, 2}));
    }
    // Both ends of the period count; a period without the cashier's sales gives the total alone.
    CReportFields fields;
    // The bounds are the exact times of invoices 0 and 2, so a comparison that left out either end
    // would lose a row.
    ASSERT_TRUE(CashierReportFields(kAnn, Day(2021, 5, 3, 10, 15), Day(2021, 5, 4, 9, 30), fields));
    EXPECT_EQ(fields.Body.substr(0, 2), "0\t");
    EXPECT_NE(fields.Body.find("\r\n2\t-5.50"), std::string::npos) << fields.Body;
    // Cy is credited as staff on several sales but rang up none, which shows that the report
    // selects by cashier.
    ASSERT_TRUE(CashierReportFields(kCy, From, To, fields));
    EXPECT_EQ(fields.Body, "\r\nTotal \t0.00\r\n");
}

// A running sum kept in a float loses cents as it grows; 20,000 x 12.32 must come to exactly
// 246,400.00.
TEST_F(CashierReportsTest, CashierReportAddsManySalesToTheCent) {
    // 20,000 paid sales of 12.32 by Ann, written straight into "Invoices".
    constexpr int32_t kSales = 20000;
    // The file is a 32-bit count followed by fixed-size records. The buffer starts out as zeros,
    // so the Open field of each record is 0 and the sale counts as finished.
    std::vector<uint8_t> file(sizeof(int32_t) + size_t{kSales} * sizeof(CInvoice));
    std::memcpy(file.data(), &kSales, sizeof kSales);
    for (int32_t n = 0; n < kSales; ++n) {
        uint8_t* record = file.data() + kInvoicesFile.Offset(n);
        const CDateTime date = Day(2021, 5, 3, 8, 0);
        const float total = 12.32f;
        // Without the paid flag the cashier report would leave the sale out.
        record[offsetof(CSaleRecord, Paid)] = 1;
        record[offsetof(CSaleRecord, Cashier)] = kAnn;
        record[offsetof(CSaleRecord, PayType)] = kCash;
        std::memcpy(record + offsetof(CSaleRecord, InvoiceNumber), &n, sizeof n);
        std::memcpy(record + offsetof(CSaleRecord, Total), &total, sizeof total);
        std::memcpy(record + offsetof(CSaleRecord, SaleTime), &date, sizeof date);
        // Bytes of 0xFF make each 32-bit entry -1, which stands for no sold line; zeros would
        // refer to record 0.
        std::memset(record + offsetof(CInvoice, SoldRecord), 0xFF, sizeof(int32_t) * kSaleItems);
    }
    WriteBytes(LocalSet.GetFileName(kInvoicesFile.Name), file);
    CReportFields fields;
    ASSERT_TRUE(CashierReportFields(kAnn, From, To, fields));
    EXPECT_TRUE(fields.Body.ends_with("\r\nTotal \t246,400.00\r\n")) << fields.Body.substr(fields.Body.size() - 40);
}

TEST_F(CashierReportsTest, CancelledPromptsShowNothingAndLeaveTheLayoutAlone) {
    StoreSales();
    // Taken before the first report runs, so a change made by one of the nine would show in the
    // comparison at the end.
    const std::vector<uint8_t> before = ReadBytes(LocalSet.GetFileName("GlobalSettings"));
    // Entries are plain function pointers; the last one wraps CashierReport in a lambda without
    // captures, and its cashier of 0 is what makes it ask.
    const struct {
        void (*Report)();
        UINT Prompt;
    } kCases[] = {
        {ReportCashierSales, IDD_SALES_RANGE},          {ReportCashierByProduct, IDD_CASHIER_DETAIL},
        {ReportCashierByCategory, IDD_CASHIER_DETAIL},  {ReportCashierBySupplier, IDD_CASHIER_DETAIL},
        {ReportStaffSales, IDD_SALES_RANGE},            {ReportStaffByProduct, IDD_SALESPERSON_RANGE},
        {ReportStaffByCategory, IDD_SALESPERSON_RANGE}, {ReportStaffBySupplier, IDD_SALESPERSON_RANGE},
        {[] { CashierReport(0, CDateTime::Now(), CDateTime::Now()); }, IDD_CASHIER_DETAIL},
    };
    // One spy watches the whole loop, so the empty list afterwards speaks for every report in the
    // table.
    CWindowSpy spy;
    for (const auto& c : kCases) {
        CUiDriver driver;
        driver.OnDialog(c.Prompt, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        c.Report();
        // The driver is new for each case, so exactly one dialog means that nothing opened after
        // Cancel.
        EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{c.Prompt});
    }
    EXPECT_TRUE(spy.Shown.empty());
    EXPECT_EQ(ReadBytes(LocalSet.GetFileName("GlobalSettings")), before);
}

// No spy is set here, so the report opens its real window, which the driver photographs and
// closes.
TEST_F(CashierReportsTest, TheCashierReportShowsInTheLargeWindow) {
    StoreSales();
    CUiDriver driver;
    driver.OnDialog(IDD_SUMMARY_LRG, [](CWindowProbe& d) {
        EXPECT_TRUE(d.SavePng(Png("cashier_report_window")));
        // The window is modal; without this click the report call would not return.
        d.Click(IDOK);
    });
    CashierReport(kAnn, From, To);
    // The cashier was given, so the window is the only dialog and no prompt came before it.
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{IDD_SUMMARY_LRG});
    // The cashiers' summary with its right-aligned headings ("Fortjeneste").
    AnswerPrompt(driver, IDD_SALES_RANGE, nullptr);
    driver.OnDialog(IDD_SUMMARY_LRG, [](CWindowProbe& d) {
        EXPECT_TRUE(d.SavePng(Png("cashiers_summary_window")));
        d.Click(IDOK);
    });
    ReportCashierSales();
}

}  // namespace
