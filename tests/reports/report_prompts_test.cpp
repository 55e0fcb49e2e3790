// The report prompts for one category, customer, staff member or supplier, the report column
// choosers and the sales totals window "Sales".
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "../store/customers/customer_fixture.h"
#include "customers/customer_find.h"
#include "platform/combobox.h"
#include "platform/locale.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "reports/column_choosers.h"
#include "reports/party_prompts.h"
#include "reports/reports.h"
#include "reports/sales_calc.h"
#include "reportview/date_range.h"
#include "resources/customer_find.h"
#include "resources/report_prompts.h"
#include "resources/report_windows.h"
#include "sale/sale.h"
#include "sales_fixture.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

CDateTime Day(int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return CDateTime::FromParts(y, m, d, h, mi, s); }

// The screen setting goes into the file name, so pictures from runs with different settings do not
// overwrite one another.
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(name + "_" + (screen ? screen : "default") + ".png").string();
}

// Sets the test clock from a local time. The assertion leaves just this helper: if the conversion
// fails, the test is marked as failed but goes on with the clock as it was.
void SetClock(const CDateTime& local) {
    int64_t instant = 0;
    ASSERT_TRUE(InstantFromLocal(local, false, instant));
    SetClockForTests(instant);
}

// Replaces the table and gives the names the IDs 1, 2 and so on in the order given, with no
// sorting. The name in slot 0 thus has ID 1, and the names must fit the table's arrays.
void FillNames(CListTable& list, const std::vector<const char*>& names) {
    list = CListTable();
    for (const char* name : names) {
        list.IDs[list.Count] = static_cast<uint8_t>(list.Count + 1);
        SetFieldText(list.Names[list.Count], name);
        ++list.Count;
    }
}

// An employee with one job, in slot 0, with CurrentJob pointing at that slot; the job status
// decides whether the staff prompt lists the name.
CEmployee Employee(const char* name, uint8_t job) {
    CEmployee e;
    SetFieldText(e.Name, name);
    e.EmployeeLevel = 1;
    e.CurrentJob = 0;
    e.JobStatus[0] = job;
    e.JobId[0] = 1;
    return e;
}

std::vector<std::string> Rows(CWindowProbe& d, int id) {
    std::vector<std::string> rows;
    for (int r = 0; r < d.RowCount(id); ++r) rows.push_back(d.RowText(id, r));
    return rows;
}

std::string Chosen(CWindowProbe& d, int id) {
    const int row = d.SelectedRow(id);
    return row < 0 ? std::string() : d.RowText(id, row);
}

// Times are floating-point values put together in different ways, so they are compared with a
// small tolerance and not for equality.
void ExpectTime(const CDateTime& got, const CDateTime& expected, const std::string& what) {
    EXPECT_NEAR(got.Value, expected.Value, 1e-7) << what;
}

// en_US numbers, the built Danish words, quantity decimals 2; Ann (cashier), Bo (both), Cy
// (staff); Hansen, Jensen, Olsen; two categories and two suppliers; the first sale on 3 May
// 2021; today 10 May 2021.
class ReportPromptTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        SetUserLocale("en_US");
        Head.QtyDecimals = 2;
        Head.ProductCapacity = 1000;
        ASSERT_EQ(Head.Save(), 0);
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Save();
        TCDB = CEmployeeTable();
        CEmployee ann = Employee("Ann", kJobStatusCashier), bo = Employee("Bo", kJobStatusBoth),
                  cy = Employee("Cy", kJobStatusStaff);
        ASSERT_EQ(TCDB.Add(ann), 1);
        ASSERT_EQ(TCDB.Add(bo), 2);
        ASSERT_EQ(TCDB.Add(cy), 3);
        // The customer tests refer to these numbers, 2 for Jensen and 3 for Olsen, so the order of
        // the adds must stay.
        ASSERT_EQ(AddCustomer("Hansen"), 1);
        ASSERT_EQ(AddCustomer("Jensen"), 2);
        ASSERT_EQ(AddCustomer("Olsen"), 3);
        // Office is stored before Kitchen, yet the category prompt is expected to list Kitchen
        // first, so the list has to be sorted.
        FillNames(CatList, {"Office", "Kitchen"});
        FillNames(VendorList, {"Acme", "Brio"});
        ReadInvoiceCount(InvoiceCount);
        // This one sale sets where "All Dates" begins: it is of 3 May at 10:15, and the range
        // starts at midnight of that day.
        CStoredSale first;
        first.Date = Day(2021, 5, 3, 10, 15);
        StoreSale(first);
        SetClock(Day(2021, 5, 10, 12, 0));
        // The customer prompt starts from the customer of the current sale, which is a global, so
        // 0 is needed for it to open with an empty box.
        CurrentSale.Customer = 0;
    }
    // The sale's customer, the clock, the staff table and the locale are global, so they are reset
    // for whichever test runs next.
    void TearDown() override {
        CurrentSale.Customer = 0;
        ResetClock();
        TCDB = CEmployeeTable();
        SetUserLocale("");
        CustomerStoreTest::TearDown();
    }
    CUiDriver Driver;
};

// All dates run from the day of the first stored sale to the end of 2999, not to today.
const char* const kAllDates = "5/3/2021, 12:00:00 AM - 12/31/2999, 11:59:59 PM";
// Seven days with today counted: 4 May to 10 May.
const char* const kLast7Days = "5/4/2021, 12:00:00 AM - 5/10/2021, 11:59:59 PM";

// OK with no category shows a message and leaves the prompt open. A preset then changes the range
// but not the category.
TEST_F(ReportPromptTest, CategoryPromptNeedsACategoryAndKeepsTheOneChosen) {
    CSalesCat prompt;
    Driver.OnDialog(IDD_SALES_CAT, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Report By Category");
        EXPECT_EQ(Rows(d, IDC_SC_CATEGORY), (std::vector<std::string>{"Kitchen", "Office"}));
        EXPECT_EQ(d.SelectedRow(IDC_SC_CATEGORY), -1);
        EXPECT_EQ(d.Checked(IDC_SR_ALL_DATES), 1);
        EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), kAllDates);
        ExpectTidyWindow(d, IDD_SALES_CAT, "Report By Category");
        EXPECT_TRUE(d.SavePng(Png("report_by_category")));
        // The message box opens inside the click and holds it up, so its answer has to be
        // registered first.
        Driver.ExpectMessageBox("Please select a Category and Date Range.", IDOK);
        d.Click(IDOK);
        EXPECT_TRUE(d.IsVisible(IDC_SC_CATEGORY)) << "the prompt stays open";
        d.PickText(IDC_SC_CATEGORY, "Office");
        d.Click(IDC_SR_ALL_DATES + kPresetLast7Days);
        EXPECT_EQ(Chosen(d, IDC_SC_CATEGORY), "Office");
        EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), kLast7Days);
        // Just the time of this value counts for the range: the start stays on 4 May from the
        // preset and takes 7:30, although the value is of 10 May.
        d.SetDate(IDC_SR_START_OF_DAY, Day(2021, 5, 10, 7, 30));
        d.Click(IDOK);
    });
    ASSERT_EQ(prompt.DoModal(), IDOK);
    EXPECT_EQ(prompt.Category, "Office");
    ExpectTime(prompt.From, Day(2021, 5, 4, 7, 30), "from, with the time typed");
    // The head is loaded again from the store, so this checks the saved value and not the one in
    // memory; 7:30 is compared as 450 minutes.
    ASSERT_EQ(Head.Load(), 0);
    CDateTime::Parts start;
    ASSERT_TRUE(Head.StartOfDay.GetParts(start));
    EXPECT_EQ(start.Hour * 60 + start.Minute, 7 * 60 + 30) << "the store keeps the day time";
    ExpectTime(prompt.To, Day(2021, 5, 10, 23, 59, 59), "to");
    EXPECT_EQ(Driver.MessageBoxTexts().size(), 1u);
}

TEST_F(ReportPromptTest, CustomerPromptTakesTheSaleCustomerOrOnePickedAndHandsItsId) {
    // A second Jensen: the sale's customer is told apart by number.
    ASSERT_EQ(AddCustomer("Jensen"), 4);
    // Customers 2 and 4 share the name Jensen, so a prompt that looked the number up by name would
    // hand back the same one in both passes. OK without touching a preset gives all dates.
    for (uint16_t saleCustomer : {2, 4}) {
        CurrentSale.Customer = saleCustomer;
        CSalesCustomer prompt;
        CUiDriver driver;
        driver.OnDialog(IDD_SALES_CUSTOMER, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Text(IDC_CR_CUSTOMER_NAME), "Jensen");
            d.Click(IDOK);
        });
        ASSERT_EQ(prompt.DoModal(), IDOK);
        EXPECT_EQ(prompt.Customer, "Jensen");
        EXPECT_EQ(prompt.CustomerId, saleCustomer);
        ExpectTime(prompt.From, Day(2021, 5, 3), "from");
        ExpectTime(prompt.To, LastReportDay(), "to");
    }

    CurrentSale.Customer = 0;
    // Taken before the prompt opens, so that the check at the end can tell whether the find window
    // changed the stored choice.
    const std::vector<uint8_t> storeSettings = ReadBytes(DataPath("Retail.pos"));
    CSalesCustomer prompt;
    Driver.OnDialog(IDD_SALES_CUSTOMER, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Customer Report");
        EXPECT_EQ(d.Text(IDC_CR_CUSTOMER_NAME), "");
        EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), kAllDates);
        Driver.ExpectMessageBox("Please select a customer", IDOK);
        d.Click(IDOK);
        // Registered from inside the outer dialog's handler, since the find window opens while the
        // prompt is still up. Picking a name is enough to close it with that name: no OK is
        // clicked.
        Driver.OnDialog(IDD_CUSTOMER_FIND, [](CWindowProbe& find) {
            EXPECT_TRUE(find.As<CCustomerFind>()->PickOnly);
            find.PickText(IDC_CF_NAMES, "OLSEN");
        });
        d.Click(IDC_CR_CUSTOMER);
        EXPECT_EQ(d.Text(IDC_CR_CUSTOMER_NAME), "Olsen");
        Driver.OnDialog(IDD_CUSTOMER_FIND, [](CWindowProbe& find) { find.Click(IDCANCEL); });
        d.Click(IDC_CR_CUSTOMER);
        EXPECT_EQ(d.Text(IDC_CR_CUSTOMER_NAME), "Olsen") << "Cancel keeps the box";
        ExpectTidyWindow(d, IDD_SALES_CUSTOMER, "Customer Report");
        EXPECT_TRUE(d.SavePng(Png("customer_report")));
        // "All Dates" leaves the range shown until OK.
        d.Click(IDC_SR_ALL_DATES + kPresetToday);
        const std::string today = d.Text(IDC_SR_RANGE_TEXT);
        EXPECT_EQ(today, "5/10/2021, 12:00:00 AM - 5/10/2021, 11:59:59 PM");
        d.Click(IDC_SR_ALL_DATES);
        EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), today);
        d.Click(IDOK);
    });
    ASSERT_EQ(prompt.DoModal(), IDOK);
    EXPECT_EQ(prompt.Customer, "Olsen");
    EXPECT_EQ(prompt.CustomerId, 3);
    ExpectTime(prompt.From, Day(2021, 5, 3), "from");
    ExpectTime(prompt.To, LastReportDay(), "to");
    // No editor opened, and the store's pick-only choice was never written.
    EXPECT_EQ(Driver.DialogsShown(), (std::vector<UINT>{IDD_SALES_CUSTOMER, IDD_CUSTOMER_FIND, IDD_CUSTOMER_FIND}));
    const std::vector<uint8_t> after = ReadBytes(DataPath("Retail.pos"));
    ASSERT_EQ(after.size(), storeSettings.size());
    EXPECT_EQ(after[11], storeSettings[11]);
}

// Ann is a cashier and is not listed; Bo, who is both, and Cy are. Unlike the category and
// customer prompts, this one accepts OK with no name and hands back an empty one without a
// message.
TEST_F(ReportPromptTest, StaffPromptUsesTheStoreWordAndOpensOnAllDates) {
    struct Case {
        const char* Pick;  // nullptr: no name chosen
        std::string Expected;
    };
    const Case kCases[] = {{nullptr, ""}, {"Bo", "Bo"}};
    for (const Case& c : kCases) {
        CSalespersonRange prompt;
        CUiDriver driver;
        driver.OnDialog(IDD_SALESPERSON_RANGE, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Medarbejder Report");
            EXPECT_EQ(d.Text(IDC_SP_STAFF_CAPTION), "Medarbejder");
            EXPECT_EQ(Rows(d, IDC_SP_STAFF), (std::vector<std::string>{"Bo", "Cy"}));
            EXPECT_EQ(d.Checked(IDC_SR_ALL_DATES), 1);
            EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), kAllDates);
            if (!c.Pick) {
                ExpectTidyWindow(d, IDD_SALESPERSON_RANGE, "Medarbejder Report");
                EXPECT_TRUE(d.SavePng(Png("salesperson_report")));
            } else {
                d.PickText(IDC_SP_STAFF, c.Pick);
                // This month runs to its last day, 31 May, past today, the 10th.
                d.Click(IDC_SR_ALL_DATES + kPresetThisMonth);
                EXPECT_EQ(Chosen(d, IDC_SP_STAFF), c.Pick) << "a preset keeps the name chosen";
            }
            d.Click(IDOK);
        });
        ASSERT_EQ(prompt.DoModal(), IDOK);
        EXPECT_EQ(prompt.Salesperson, c.Expected);
        EXPECT_TRUE(driver.MessageBoxTexts().empty());
        if (c.Pick) ExpectTime(prompt.To, Day(2021, 5, 31, 23, 59, 59), "this month");
        else ExpectTime(prompt.To, LastReportDay(), "all dates");
    }
}

// The range is changed twice after the name is picked, and the name must survive both. The year
// ends today, 10 May, at 23:59:59.
TEST_F(ReportPromptTest, SupplierPromptTakesTheNameAfterTheRangeAndKeepsItThroughAPreset) {
    CReportVendor prompt;
    Driver.OnDialog(IDD_REPORT_VENDOR, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Report By Supplier");
        EXPECT_EQ(Rows(d, IDC_RV_SUPPLIER), (std::vector<std::string>{"Acme", "Brio"}));
        EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), kAllDates);
        ExpectTidyWindow(d, IDD_REPORT_VENDOR, "Report By Supplier");
        EXPECT_TRUE(d.SavePng(Png("report_by_supplier")));
        d.PickText(IDC_RV_SUPPLIER, "Brio");
        d.Click(IDC_SR_ALL_DATES + kPresetThisMonth);
        EXPECT_EQ(Chosen(d, IDC_RV_SUPPLIER), "Brio");
        d.Click(IDC_SR_ALL_DATES + kPresetThisYear);
        d.Click(IDOK);
    });
    ASSERT_EQ(prompt.DoModal(), IDOK);
    EXPECT_EQ(prompt.Supplier, "Brio");
    ExpectTime(prompt.From, Day(2021, 1, 1), "from");
    ExpectTime(prompt.To, Day(2021, 5, 10, 23, 59, 59), "to");
    EXPECT_TRUE(Driver.MessageBoxTexts().empty());
}

// The same preset means the whole calendar year in three prompts and the year up to today in the
// supplier prompt.
TEST_F(ReportPromptTest, ThisYearEndsOnTheLastDayButForTheSupplierToday) {
    const struct {
        UINT Prompt;
        std::string Range;
    } kCases[] = {
        {IDD_SALES_CAT, "1/1/2021, 12:00:00 AM - 12/31/2021, 11:59:59 PM"},
        {IDD_SALES_CUSTOMER, "1/1/2021, 12:00:00 AM - 12/31/2021, 11:59:59 PM"},
        {IDD_SALESPERSON_RANGE, "1/1/2021, 12:00:00 AM - 12/31/2021, 11:59:59 PM"},
        {IDD_REPORT_VENDOR, "1/1/2021, 12:00:00 AM - 5/10/2021, 11:59:59 PM"},
    };
    for (const auto& c : kCases) {
        CUiDriver driver;
        driver.OnDialog(c.Prompt, [&](CWindowProbe& d) {
            d.Click(IDC_SR_ALL_DATES + kPresetThisYear);
            EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), c.Range) << c.Prompt;
            d.Click(IDCANCEL);
        });
        CSalesCat cat;
        CSalesCustomer customer;
        CSalespersonRange staff;
        CReportVendor supplier;
        CDialog* prompts[] = {&cat, &customer, &staff, &supplier};
        // The four prompts are built in each pass, but just the one whose template matches the
        // case is opened, so one handler is enough.
        for (CDialog* prompt : prompts) {
            if (prompt->GetTemplateId() != c.Prompt) continue;
            EXPECT_EQ(prompt->DoModal(), IDCANCEL);
        }
    }
}

// ---- the column choosers ----

class ColumnChooserTest : public ReportPromptTest {
protected:
    // The file that SetUp saved through GlobalSettings; the tests below read and change its bytes
    // directly.
    std::string DefaultsPath() const { return LocalSet.GetFileName("GlobalSettings"); }
    static std::vector<std::string> Shown(CWindowProbe& d) {
        std::vector<std::string> shown;
        // The boxes have consecutive IDs, so a position in the result is the position of the box.
        for (int id = IDC_FIELD_FIRST; id <= IDC_FIELD_LAST; ++id) shown.push_back(Chosen(d, id));
        return shown;
    }
};

TEST_F(ColumnChooserTest, EachChooserShowsItsStoredFieldsInTenBoxes) {
    const struct {
        UINT Chooser;
        const char* Caption;
        size_t Fields;
        std::vector<std::string> Defaults;
    } kCases[] = {
        {IDD_REPORT_FIELDS, "Report Fields", 29,
         {"Item#", "Description", "List Price", "Selling Price", "Qty Sold", "Tax", "Total", "-", "-", "-"}},
        {IDD_SALES_DETAIL_FIELDS, "Sales Detail Fields", 23,
         {"Record#", "Tax1", "Tax2", "Tax3", "Subtotal", "Handling/Tip", "Time", "Total", "Payment", "-"}},
    };
    for (const auto& c : kCases) {
        CUiDriver driver;
        driver.OnDialog(c.Chooser, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), c.Caption);
            EXPECT_EQ(Shown(d), c.Defaults);
            const std::vector<std::string> fields = Rows(d, IDC_FIELD_FIRST + 9);
            EXPECT_EQ(fields.size(), c.Fields);
            const CRect first = d.ControlRect(IDC_FIELD_FIRST), second = d.ControlRect(IDC_FIELD_FIRST + 1);
            EXPECT_EQ(first.left, second.left) << "one below the other";
            EXPECT_LT(first.top, second.top);
            EXPECT_GT(d.ControlRect(IDOK).left, first.right) << "OK on the right";
            ExpectTidyWindow(d, c.Chooser, c.Caption);
            EXPECT_TRUE(d.SavePng(Png(c.Chooser == IDD_REPORT_FIELDS ? "report_fields" : "sales_detail_fields")));
            d.Click(IDCANCEL);
        });
        if (c.Chooser == IDD_REPORT_FIELDS) {
            CReport16 chooser;
            EXPECT_EQ(chooser.DoModal(), IDCANCEL);
        } else {
            CSalesDetailFields chooser;
            EXPECT_EQ(chooser.DoModal(), IDCANCEL);
        }
    }
    EXPECT_EQ(ProductDetailFieldNames().front(), "Date");
    // A stored choice is the index of its field: Cost is 23, the 0x17 that the next test expects.
    // In the product list "-" comes last, in the sales list first, which matters for a code out of
    // range.
    EXPECT_EQ(ProductDetailFieldNames()[23], "Cost");
    EXPECT_EQ(ProductDetailFieldNames().back(), "-");
    EXPECT_EQ(SalesDetailFieldNames()[1], "Record#");
    EXPECT_EQ(SalesDetailFieldNames().back(), "Pay Details");
}

// OK must read the record again before it writes. Another register's width, stored while the
// chooser is open, would be lost if the chooser wrote back the copy it had opened with; the test
// expects the old file with two bytes changed.
TEST_F(ColumnChooserTest, OkStoresTheTenChoicesIntoTheRecordAsStoredNow) {
    const std::vector<uint8_t> before = ReadBytes(DefaultsPath());
    ASSERT_EQ(before.size(), 1468u);
    const size_t otherRegisterByte = offsetof(CGlobalSettings, ListWidths) + 5;
    CReport16 chooser;
    Driver.OnDialog(IDD_REPORT_FIELDS, [&](CWindowProbe& d) {
        d.PickText(IDC_FIELD_FIRST + 7, "Cost");
        // Another register stores a width meanwhile.
        std::vector<uint8_t> stored = ReadBytes(DefaultsPath());
        stored[otherRegisterByte] = 77;
        WriteBytes(DefaultsPath(), stored);
        d.Click(IDOK);
    });
    ASSERT_EQ(chooser.DoModal(), IDOK);
    std::vector<uint8_t> expected = before;
    // The product choices start at byte 36, so the eighth box is byte 36 + 7 = 43, and Cost is
    // field 0x17.
    expected[43] = 0x17;
    expected[otherRegisterByte] = 77;
    EXPECT_EQ(ReadBytes(DefaultsPath()), expected);
    EXPECT_EQ(GlobalSettings.ReportFields[7], 0x17) << "the report reads the choice from the settings";
}

TEST_F(ColumnChooserTest, CodesOutOfRangeOrNoneChosenShowTheFirstFieldAndCancelStoresNothing) {
    std::vector<uint8_t> stored = ReadBytes(DefaultsPath());
    // Both codes lie past the end of their lists: 40 in the first product column, where 28 is the
    // last, and 30 in the fifth sales column, where 22 is. The sales choices follow the ten
    // product ones, at byte 46. The bytes go to the file and not to GlobalSettings, so the chooser
    // has to load the file when it opens.
    stored[36] = 40;
    stored[46 + 4] = 30;
    WriteBytes(DefaultsPath(), stored);
    CSalesDetailFields sales;
    Driver.OnDialog(IDD_SALES_DETAIL_FIELDS, [&](CWindowProbe& d) {
        // A code out of range falls back to index 0, which is "-" in the sales list and "Date" in
        // the product list.
        EXPECT_EQ(Chosen(d, IDC_FIELD_FIRST + 4), "-");
        // A box left with nothing chosen.
        dynamic_cast<CComboBox*>(d.Window()->GetDlgItem(IDC_FIELD_FIRST + 2))->SetCurSel(-1);
        d.Click(IDOK);
    });
    ASSERT_EQ(sales.DoModal(), IDOK);
    // A box with nothing chosen gives index -1, stored in one byte as 255. The box that showed the
    // fallback is stored as 0, so OK replaces the 30.
    EXPECT_EQ(ReadBytes(DefaultsPath())[46 + 2], 255);
    EXPECT_EQ(ReadBytes(DefaultsPath())[46 + 4], 0);

    const std::vector<uint8_t> before = ReadBytes(DefaultsPath());
    CSalesDetailFields again;
    CReport16 product;
    Driver.OnDialog(IDD_SALES_DETAIL_FIELDS, [&](CWindowProbe& d) {
        // The 255 just stored is itself out of range and shows the first field again.
        EXPECT_EQ(Chosen(d, IDC_FIELD_FIRST + 2), "-");
        d.PickText(IDC_FIELD_FIRST, "Room");
        d.Click(IDCANCEL);
    });
    Driver.OnDialog(IDD_REPORT_FIELDS, [&](CWindowProbe& d) {
        EXPECT_EQ(Chosen(d, IDC_FIELD_FIRST), "Date");
        d.PickText(IDC_FIELD_FIRST, "Cost");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(product.DoModal(), IDCANCEL);
    EXPECT_EQ(ReadBytes(DefaultsPath()), before);
}

// ---- "Sales" ----

class SalesCalcTest : public ReportPromptTest {};

// The averages divide by the count: (100 + 50) / 3 = 50 and 60 / 3 = 20. The margin is the
// subtotals less the cost, on the cost: (150 - 90) / 90 = 66.67. It does not use the profit, as
// the third case shows, where (100 - 90) / 90 = 11.11 although the profit is 60. A count or cost
// of 0 gives 0.00 instead of a division, and an empty subtotal counts as 0.
TEST_F(SalesCalcTest, TheWindowWorksOutTheAveragesAndTheMarkup) {
    const struct {
        const char* Count;
        const char* Taxed;
        const char* Untaxed;
        const char* Profit;
        double Cost;
        std::vector<std::string> Expected;  // sale average, profit average, gross margin, total cost
    } kCases[] = {
        {"3", "100.00", "50.00", "60.00", 90, {"50.00", "20.00", "66.67", "90.00"}},
        {"3", "100.00", "50.00", "60.00", 0, {"50.00", "20.00", "0.00", "0.00"}},
        {"0", "100.00", "", "60.00", 90, {"0.00", "0.00", "11.11", "90.00"}},
        {"2", "24.70", "0.00", "14.70", 10, {"12.35", "7.35", "147.00", "10.00"}},
    };
    for (const auto& c : kCases) {
        CSalesCalc2 totals;
        totals.SalesCount = c.Count;
        totals.SubtotalTaxed = c.Taxed;
        totals.SubtotalUntaxed = c.Untaxed;
        totals.GrossProfit = c.Profit;
        totals.Cost = c.Cost;
        // Reads the texts set above and the number in Cost, and fills the four texts compared
        // next.
        totals.WorkOutFigures();
        EXPECT_EQ((std::vector<std::string>{totals.SaleAverage, totals.ProfitAverage, totals.GrossMargin,
                                            totals.TotalCost}),
                  c.Expected)
            << c.Count << " " << c.Cost;
    }
}

// The sums of 3 May 2021 as Sales Control hands them over.
CSalesTotalsFigures ThirdOfMay() {
    // The sums agree with one another: 24.70 + 2.47 + 2.00 = 29.17 in total, and 24.70 - 10.00 =
    // 14.70 gross.
    CSalesTotalsFigures f;
    f.Count = 2;
    f.SubtotalTaxed = 24.70;
    f.Tax1 = 2.47;
    f.Handling = 2.00;
    f.Total = 29.17;
    f.Gross = 14.70;
    f.Cost = 10.00;
    return f;
}

TEST_F(SalesCalcTest, SalesTotalsShowTheFiguresUnderTheStoreWordsAndPrintThem) {
    AddPagePrinter("Totals printer", 2480, 3508, 300);
    // The printout carries today's date, so the clock is set to make it 5/6/2021.
    SetClock(Day(2021, 5, 6, 9, 0));
    Driver.OnDialog(IDD_SALES_CALC, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Sales");
        EXPECT_EQ(d.Text(IDC_SCALC_TITLE), "Sales Totals");
        const struct {
            int Id;
            const char* Text;
        } kShown[] = {
            {IDC_SCALC_COUNT, "2"},          {IDC_SCALC_TAXED, "24.70"},         {IDC_SCALC_UNTAXED, "0.00"},
            {IDC_SCALC_TAX1, "2.47"},        {IDC_SCALC_TAX2, "0.00"},           {IDC_SCALC_HANDLING, "2.00"},
            {IDC_SCALC_TOTAL, "29.17"},      {IDC_SCALC_GROSS_PROFIT, "14.70"},  {IDC_SCALC_SALE_AVERAGE, "12.35"},
            {IDC_SCALC_PROFIT_AVERAGE, "7.35"}, {IDC_SCALC_GROSS_MARGIN, "147.00"}, {IDC_SCALC_TOTAL_COST, "10.00"},
            {IDC_SCALC_TAX1_LABEL, "Moms"},  {IDC_SCALC_TAX3_LABEL, "Moms"},     {IDC_SCALC_HANDLING_LABEL, "Porto/Pakke"},
            {IDC_SCALC_TOTAL_LABEL, "Total"},
        };
        for (const auto& s : kShown) EXPECT_EQ(d.Text(s.Id), s.Text) << s.Id;
        ExpectTidyWindow(d, IDD_SALES_CALC, "Sales");
        EXPECT_TRUE(d.SavePng(Png("sales_totals")));
        Driver.OnPrintDialog([](CPrintDialog&) { return std::string("Totals printer"); });
        d.Click(IDC_SCALC_PRINT);
        d.Click(IDOK);
    });
    ShowSalesTotals(ThirdOfMay(), "Sales Totals");
    const std::vector<CPrintedDocument> printed = PrintedDocuments("Totals printer");
    ASSERT_EQ(printed.size(), 1u);
    // The texts are joined with a bar between them, so the ends of two neighbours cannot form a
    // match by accident.
    std::string texts;
    for (const CPrintedPage& page : printed[0].Pages)
        for (const CPrintedText& t : page.Texts) texts += t.Text + "|";
    EXPECT_NE(texts.find("Print Date: 5/6/2021"), std::string::npos) << texts;
    EXPECT_NE(texts.find("147.00"), std::string::npos) << texts;
}

TEST_F(SalesCalcTest, ThePrintoutListsTheFiguresWithTheMarkupAsALocaleNumber) {
    CSalesCalc2 totals;
    totals.Title = "Sales for Monday, May 3, 2021";
    totals.SalesCount = "2";
    totals.SubtotalTaxed = "24.70";
    totals.SubtotalUntaxed = "0.00";
    totals.Tax1 = "2.47";
    totals.Tax2 = totals.Tax3 = "0.00";
    totals.Handling = "2.00";
    totals.Total = "29.17";
    totals.GrossProfit = "14.70";
    totals.Cost = 10;
    // The printout takes its figures from the members of totals, so this must run first to fill
    // the averages, the markup and the total cost.
    totals.WorkOutFigures();
    const CSalesTotalsPrintout p = SalesTotalsPrintout(totals, Day(2021, 5, 6));
    EXPECT_EQ(p.Title, "\n\nSales for Monday, May 3, 2021\nPrint Date: 5/6/2021");
    EXPECT_EQ(p.Header, "\n\n");
    EXPECT_EQ(p.Body,
              "Subtotal Taxed:\t24.70\nSubtotal Untaxed:\t0.00\nMoms\t2.47\nMoms\t0.00\nMoms\t0.00\nPorto/Pakke\t2.00\n"
              "Total\t29.17\nProfit:\t14.70\n\nTotal Indk.Pris\t10.00\nGross Profit:\t14.70\n#Sales:\t2\n"
              "Sales Avg:\t12.35\nProfit Avg:\t7.35\nGross Markup%\t147.00\n");
    // The first column is 18 wide and left-aligned for the labels; the others are 10 wide and
    // right-aligned for the amounts.
    EXPECT_EQ(std::vector<int>(std::begin(p.Widths), std::end(p.Widths)),
              (std::vector<int>{18, 10, 10, 10, 10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(std::vector<int>(std::begin(p.Aligns), std::end(p.Aligns)),
              (std::vector<int>{0, 2, 2, 2, 2, 2, 2, 2, 2, 2}));

    SetUserLocale("da_DK");
    InitNumberFormats();
    // After the change of locale the markup text has to be in the new form, with a comma. The
    // other texts stay in their US form, as just the markup line is checked.
    totals.GrossMargin = "147,00";
    EXPECT_TRUE(SalesTotalsPrintout(totals, Day(2021, 5, 6)).Body.ends_with("Gross Markup%\t147,00\n"));
}

}  // namespace
