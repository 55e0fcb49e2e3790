// Serial numbers and returned items sold in a period, and the daily sales summary with the
// period's payments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../store/customers/customer_fixture.h"
#include "platform/file.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reports/daily_summary.h"
#include "reports/reports.h"
#include "reports/sold_lists.h"
#include "reportview/report_frame.h"
#include "resources/report_prompts.h"
#include "resources/report_windows.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/payments.h"
#include "store/sale_record.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// The value of TILLORA_SCREEN goes into the name so that runs on different screens keep separate
// images; without it "sales_summary" becomes "sales_summary_default.png" in the working directory.
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(name + "_" + (screen ? screen : "default") + ".png").string();
}

CDateTime May(int day, int hour = 0, int minute = 0, int second = 0) {
    return CDateTime::FromParts(2021, 5, day, hour, minute, second);
}

// Amount is given and not computed, so a line can carry a discount: the mug of 8.00 with an amount
// of 7.20 makes 0.80.
struct CLine {
    const char* Item;
    const char* Description;
    float Qty, Price, Amount;
    const char* Serial = "";
    // Kind 9 marks the gift card line, whose amount the summary shows in its last column and keeps
    // out of Gross and Total.
    uint8_t Reason = 0, Kind = 0, TaxCode = 1;
};

struct CTestSale {
    CDateTime Date;
    uint16_t Customer = 0;
    bool Open = false;
    float SaleDiscount = 0, Handling = 0, Tax = 0, Total = 0;
    std::vector<CLine> Lines;
};

// Tax and total are saved as given, so a test must pass figures that agree with its lines. The
// lines must fit the record's item array.
void Store(const CTestSale& s) {
    auto sale = std::make_unique<CSaleRecord>();
    ASSERT_GE(sale->NewInvoice(), 0);
    sale->SaleTime = s.Date;
    sale->Open = s.Open ? 1 : 0;
    sale->Customer = s.Customer;
    sale->TaxRate1 = 10;
    sale->SaleDiscountAmount = s.SaleDiscount;
    sale->Handling = s.Handling;
    sale->Tax1 = s.Tax;
    sale->Total = s.Total;
    for (size_t k = 0; k < s.Lines.size(); ++k) {
        const CLine& l = s.Lines[k];
        CSaleItem& item = sale->Items[k];
        // Product numbers just count the lines; the lists show the item number and description
        // texts set below.
        item.Product = static_cast<uint16_t>(k + 1);
        item.Qty = l.Qty;
        item.Price = l.Price;
        item.Amount = l.Amount;
        item.ReturnReason = l.Reason;
        item.Kind = l.Kind;
        item.TaxCode = l.TaxCode;
        SetFieldText(item.ItemNumber, l.Item);
        SetFieldText(item.Description, l.Description);
        SetFieldText(sale->Serial[k], l.Serial);
    }
    ASSERT_GE(sale->Save(), 0);
}

void Pay(CDateTime date, uint8_t type, float amount) {
    CPaymentRecord payment;
    payment.Date = date;
    payment.PayType = type;
    payment.Amount = amount;
    // Add returns a value that tests false when the payment was stored.
    ASSERT_FALSE(payment.Add());
}

// None of these has a serial, a reason or a discount, so they stay out of both lists and add plain
// amounts to the summary.
const CLine kPen{"A1", "Pen", 1, 2, 2};
const CLine kMug{"B2", "Mug", 1, 8, 8};
const CLine kTea{"C3", "Tea", 1, 5, 5};

// The six sales of 3-5 May 2021 (the fourth open, the sixth unpaid) and their payments.
void StoreMaySales() {
    // 4.00 + 7.20 = 11.20, with 10 % tax of 1.12, makes 12.32. The second sale is 15.00 - 1.50 =
    // 13.50, plus 1.35 tax and 2.00 handling: 16.85.
    Store({May(3, 10, 15), 1, false, 0, 0, 1.12f, 12.32f,
           {{"A1", "Pen", 2, 2, 4, "P-5"}, {"B2", "Mug", 1, 8, 7.2f}}});
    Store({May(3, 13, 59), 0, false, 1.5f, 2, 1.35f, 16.85f, {{"C3", "Tea", 3, 5, 15, "T-77"}}});
    // A returned mug of -7.00 and a pen of 2.00 net -5.00, with -0.50 tax. This cancels the 5.00
    // of tea in the gift card sale, so that day's row shows zeros.
    Store({May(4, 9, 30), 2, false, 0, 0, -0.5f, -5.5f, {{"B2", "Mug", -1, 7, -7, "M-1001", 1}, kPen}});
    Store({May(4, 11, 0), 1, true, 0, 0, 0.8f, 8.8f, {kMug}});
    Store({May(4, 16, 45), 1, false, 0, 0, 0.5f, 30.5f, {{"G1", "Gift card", 1, 25, 25, "", 0, 9, 0}, kTea}});
    Store({May(5, 12, 0), 2, false, 0, 0, 0.5f, 5.5f, {kTea}});
    Pay(May(3, 10, 16), kPayCash, 12.32f);
    Pay(May(3, 14, 0), kPayVisa, 10);
    Pay(May(3, 14, 1), kPayCash, 6.85f);
    Pay(May(4, 9, 31), kPayCash, -5.5f);
    Pay(May(4, 16, 46), kPayCheque, 30.5f);
    // Dated after the tests' range, so this payment for the sale of 5 May is missing from the
    // payments of the period.
    Pay(May(6, 9, 0), kPayCash, 5.5f);
}

// en_US numbers, the built Danish words, tax 1 10 % added, quantity decimals 2; Hansen, Jensen.
class SoldListsTest : public CustomerStoreTest {
protected:
    // The locale and the quantity decimals are set before the number formats are built. The two
    // customers must get ids 1 and 2, because StoreMaySales refers to them by these.
    void SetUp() override {
        CustomerStoreTest::SetUp();
        SetUserLocale("en_US");
        Head.QtyDecimals = 2;
        Head.TaxMode = 0;
        ASSERT_EQ(Head.Save(), 0);
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Save();
        ASSERT_EQ(AddCustomer("Hansen"), 1);
        ASSERT_EQ(AddCustomer("Jensen"), 2);
        ReadInvoiceCount(InvoiceCount);
    }
    void TearDown() override {
        SetUserLocale("");
        CustomerStoreTest::TearDown();
    }

    const CDateTime From = May(3);
    const CDateTime To = May(5, 23, 59, 59);
};

TEST_F(SoldListsTest, SerialNumbersListEveryLineWithASerialAndCountEverySale) {
    StoreMaySales();
    CReportFields fields;
    ASSERT_TRUE(SoldListFields(SoldList::SerialNumbers, From, To, fields));
    // The total adds just the listed lines, 4.00 + 15.00 - 7.00 = 12.00, but the count is of the
    // five finished sales in the range, so the average is 12.00 / 5 = 2.40.
    EXPECT_EQ(fields.Title, "Serie# Detail\r\n\r\n5/3/2021 - 5/5/2021\r\nSales Total:    12.00\r\n"
                            "Sales Count:        5\r\nAverage Sale:    2.40\r\n\r\n");
    EXPECT_EQ(fields.Header, "Dato\tKunde\tVare#\tSerie#\tBeskrivelse\tPris\tSolgt\tTotal\r\n");
    // The second sale has no customer: its row shows none, not the first sale's.
    EXPECT_EQ(fields.Body, "5/3/2021\tHansen\tA1\tP-5\tPen\t2.00\t2.00\t4.00\r\n"
                           "5/3/2021\t\tC3\tT-77\tTea\t5.00\t3.00\t15.00\r\n"
                           "5/4/2021\tJensen\tB2\tM-1001\tMug\t7.00\t-1.00\t-7.00\r\n");
    EXPECT_EQ(fields.Slot, 0x16);
    EXPECT_EQ(fields.Chart, nullptr);
    EXPECT_EQ(std::vector<int>(std::begin(fields.Aligns), std::end(fields.Aligns)),
              (std::vector<int>{0, 0, 0, 0, 0, 2, 2, 2, 2, 2}));
}

TEST_F(SoldListsTest, ReturnedItemsListOnlyNegativeLinesWithAReason) {
    StoreMaySales();
    // A return without a reason and a reason on a sold line are not returns.
    Store({May(5, 13), 1, false, 0, 0, 0, 0, {{"A1", "Pen", -1, 2, -2}, {"C3", "Tea", 1, 5, 5, "", 2}}});
    CReportFields fields;
    ASSERT_TRUE(SoldListFields(SoldList::ReturnedItems, From, To, fields));
    // The added sale raises the count to 6 without adding a row: -7.00 / 6 = -1.17.
    EXPECT_EQ(fields.Title, "Returned Items\r\n\r\n5/3/2021 - 5/5/2021\r\nSales Total:    -7.00\r\n"
                            "Sales Count:        6\r\nAverage Sale:   -1.17\r\n\r\n");
    EXPECT_EQ(fields.Header, "Dato\tKunde\tVare#\tReason\tBeskrivelse\tPris\tReturneret\tTotal\r\n");
    EXPECT_EQ(fields.Body, "5/4/2021\tJensen\tB2\tDoesn't want, restock\tMug\t7.00\t-1.00\t-7.00\r\n");
    EXPECT_EQ(fields.Slot, 0x33);
}

TEST_F(SoldListsTest, APeriodWithoutSalesHasNoAverage) {
    StoreMaySales();
    CReportFields fields;
    ASSERT_TRUE(SoldListFields(SoldList::ReturnedItems, May(7), May(7, 23, 59, 59), fields));
    // With a count of 0 the average stays blank instead of dividing by zero, and the call still
    // succeeds.
    EXPECT_EQ(fields.Title, "Returned Items\r\n\r\n5/7/2021 - 5/7/2021\r\nSales Total:     0.00\r\n"
                            "Sales Count:        0\r\nAverage Sale:        \r\n\r\n");
    EXPECT_EQ(fields.Body, "");
}

TEST_F(SoldListsTest, SalesSummaryGivesADayRowPerDayWithSalesAndThePaymentsOfThePeriod) {
    StoreMaySales();
    CReportFields fields;
    SalesSummaryFields(From, To, May(20, 9, 5), fields);
    EXPECT_EQ(fields.Title, "Salg Opsummering\r\n5/3/2021 - 5/5/2021\r\nPrinted: " + FormatDateTime(May(20, 9, 5), 1) +
                                "\r\n");
    EXPECT_EQ(fields.Header, "Dag\tSalg\tGross\tRabat\tMoms\tPorto/Pakke\tTotal\tNet\tGennemsnit\tGavekort\r\n");
    // Gross is before discounts: 12.00 + 15.00 = 27.00, less 0.80 + 1.50 = 2.30, gives a net of
    // 24.70. A day row divides Gross by its sales, 27.00 / 2 = 13.50; the totals row divides Net,
    // 29.70 / 5 = 5.94. Cash is 12.32 + 6.85 - 5.50 = 13.67.
    EXPECT_EQ(fields.Body, "03 Monday\t2\t27.00\t2.30\t2.47\t2.00\t29.17\t24.70\t13.50\t0.00\r\n"
                           "04 Tuesday\t2\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t25.00\r\n"
                           "05 Wednesday\t1\t5.00\t0.00\t0.50\t0.00\t5.50\t5.00\t5.00\t0.00\r\n"
                           "\t__\t__\t__\t__\t__\t__\t__\t__\t__--\r\n"
                           "Totals\t5\t$32.00\t$2.30\t$2.97\t$2.00\t$34.67\t$29.70\t$5.94\t25.00\r\n"
                           "\r\n<ln>Payments during period</ln>\r\nBetalingsmiddel\tTotal\r\n__\t__--\r\n"
                           "Kontant\t$13.67\r\nVISA\t$10.00\r\nCheck\t$30.50\r\nTotal\t$54.17\r\n");
    EXPECT_EQ(fields.Slot, 0x2F);
    EXPECT_EQ(std::vector<int>(std::begin(fields.Aligns), std::end(fields.Aligns)),
              (std::vector<int>{0, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(SoldListsTest, SalesSummaryCutsAFutureEndAtNowAndKeepsSalesAfterTheEndOutOfEveryDay) {
    StoreMaySales();
    // An earlier invoice finished after the end, in the last day's window.
    Store({May(5, 23, 59, 59), 1, false, 0, 0, 0.2f, 2.2f, {kPen}});
    Store({May(5, 12, 30), 2, false, 0, 0, 0.5f, 5.5f, {kTea}});
    CReportFields fields;
    // The third argument stands for now and cuts the end to 23:00 on 5 May. The sale of 23:59:59
    // still lies within that day's 24-hour window, so it has to be left out by the end and not by
    // the window.
    SalesSummaryFields(From, CDateTime::FromParts(2999, 12, 31, 23, 59, 59), May(5, 23, 0), fields);
    EXPECT_NE(fields.Title.find("\r\n5/3/2021 - 5/5/2021\r\n"), std::string::npos) << fields.Title;
    EXPECT_NE(fields.Body.find("05 Wednesday\t2\t10.00\t0.00\t1.00\t0.00\t11.00\t10.00\t5.00\t0.00\r\n"),
              std::string::npos)
        << fields.Body;

    // Windows run from the range's start time: a sale at a window's end is the next day's.
    Store({May(4, 14), 1, false, 0, 0, 0.2f, 2.2f, {kPen}});
    // The first window runs from 3 May 14:00 up to 4 May 14:00 and holds just the -5.00 sale, as
    // the one at 13:59 is too early and the one at 11:00 is open. The next holds 2.00 + 5.00 +
    // 5.00 + 5.00 = 17.00 in four sales, those of 5 May too, because a row is named after the day
    // its window starts.
    SalesSummaryFields(May(3, 14), May(5, 14), May(20), fields);
    EXPECT_EQ(fields.Body.substr(0, fields.Body.find("\t__")),
              "03 Monday\t1\t-5.00\t0.00\t-0.50\t0.00\t-5.50\t-5.00\t-5.00\t0.00\r\n"
              "04 Tuesday\t4\t17.00\t0.00\t1.70\t0.00\t18.70\t17.00\t4.25\t25.00\r\n");
}

TEST_F(SoldListsTest, SalesSummaryTakesTheTaxOutOfIncludedPricesAndSumsInCents) {
    Head.TaxMode = 1;
    ASSERT_EQ(Head.Save(), 0);
    // With tax inside the price, 11.00 less its 1.00 tax gives a gross of 10.00.
    Store({May(3, 10), 0, false, 0, 0, 1, 11, {{"A1", "Pen", 1, 11, 11}}});
    // Untaxed lines: 50 x 12.32 = 616.00 must come out to the cent, though 12.32 has no exact
    // float.
    for (int n = 0; n < 50; ++n) Store({May(4, 10), 0, false, 0, 0, 0, 12.32f, {{"C3", "Tea", 1, 12.32f, 12.32f, "", 0, 0, 0}}});
    CReportFields fields;
    SalesSummaryFields(From, To, May(20), fields);
    EXPECT_EQ(fields.Body.substr(0, fields.Body.find("\t__")),
              "03 Monday\t1\t10.00\t0.00\t1.00\t0.00\t11.00\t10.00\t10.00\t0.00\r\n"
              "04 Tuesday\t50\t616.00\t0.00\t0.00\t0.00\t616.00\t616.00\t12.32\t0.00\r\n");
}

TEST_F(SoldListsTest, SalesSummaryWithoutInvoicesShowsThePaymentsAlone) {
    Pay(May(3, 9), kPayCash, 5);
    Pay(May(3, 9), 21, 7);  // no pay type
    // Another register keeps "Invoices".
    CFile holder;
    ASSERT_TRUE(holder.Open(Data + "Invs.tlr", OpenFlags::ReadWrite));
    // Opening the held file is retried up to this bound, so a short one keeps the test quick; the
    // setting outlasts the call and is raised again afterwards.
    SetSharingRetryBound(50);
    CReportFields fields;
    SalesSummaryFields(From, To, May(20), fields);
    SetSharingRetryBound(30000);
    EXPECT_EQ(fields.Title, "");
    EXPECT_EQ(fields.Header, "");
    EXPECT_EQ(fields.Body, "\r\n<ln>Payments during period</ln>\r\nBetalingsmiddel\tTotal\r\n__\t__--\r\n"
                           "Kontant\t$5.00\r\nTotal\t$5.00\r\n");
}

// What the window step was handed.
struct CWindowSpy {
    // The callback keeps this object's address, so the spy must stay where it is while reports
    // run, and its destructor takes the callback out before the object is gone.
    CWindowSpy() {
        SetReportWindow([this](CReportFields& fields) { Shown.push_back(fields); });
    }
    ~CWindowSpy() { SetReportWindow(nullptr); }
    std::vector<CReportFields> Shown;
};

TEST_F(SoldListsTest, TheCommandsAskForTheRangeAndTheSummarySlotStartsInLandscape) {
    StoreMaySales();
    // A slot never saved (as an older settings file holds it).
    std::fill(std::begin(GlobalSettings.ListWidths[0x2F]), std::end(GlobalSettings.ListWidths[0x2F]), 0);
    GlobalSettings.Save();
    CWindowSpy spy;
    CUiDriver driver;
    driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    ReportSerialNumbers();
    EXPECT_TRUE(spy.Shown.empty());
    // Each report opens the range dialog once, so each needs its own answer queued beforehand.
    for (int n = 0; n < 3; ++n)
        driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) { d.Click(IDOK); });
    ReportSerialNumbers();
    ReportReturnedItems();
    ReportSalesSummary();
    EXPECT_TRUE(driver.MessageBoxTexts().empty());
    ASSERT_EQ(spy.Shown.size(), 3u);
    EXPECT_EQ(spy.Shown[0].Slot, 0x16);
    EXPECT_EQ(spy.Shown[1].Slot, 0x33);
    EXPECT_EQ(spy.Shown[2].Slot, 0x2F);
    EXPECT_EQ(spy.Shown[2].Landscape, 1);
    // Zero widths throughout the slot are taken as never saved and give ten columns of 10, in
    // landscape.
    EXPECT_EQ(std::vector<int>(std::begin(spy.Shown[2].Widths), std::end(spy.Shown[2].Widths)),
              std::vector<int>(10, 10));
}

TEST_F(SoldListsTest, TheSerialNumbersAndTheSummaryShowInTheLargeWindow) {
    StoreMaySales();
    CUiDriver driver;
    CReportFields serials;
    ASSERT_TRUE(SoldListFields(SoldList::SerialNumbers, From, To, serials));
    // ShowReport returns when the window closes, so the handler that checks and closes it has to
    // be set before.
    driver.OnDialog(IDD_SUMMARY_LRG, [&](CWindowProbe& d) {
        EXPECT_EQ(d.RowText(IDC_SUMMARY_LIST, 0, 3), "P-5");
        EXPECT_TRUE(d.SavePng(Png("serial_numbers")));
        d.Click(IDOK);
    });
    ShowReport(serials);

    CReportFields summary;
    SalesSummaryFields(From, To, May(20, 9, 5), summary);
    driver.OnDialog(IDD_SUMMARY_LRG, [&](CWindowProbe& d) {
        EXPECT_EQ(d.RowText(IDC_SUMMARY_LIST, 0, 0), "03 Monday");
        EXPECT_TRUE(d.SavePng(Png("sales_summary")));
        d.Click(IDOK);
    });
    ShowReport(summary);
}

}  // namespace
