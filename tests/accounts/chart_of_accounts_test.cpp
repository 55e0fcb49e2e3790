// The chart of accounts: the finished sales of March 2026 weighted by what is paid, the stock,
// the gift cards and the accounts.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "accounts/chart_of_accounts.h"
#include "accounts/reports.h"
#include "platform/file.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reportview/report_frame.h"
#include "resources/report_windows.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sale_record.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "tender/giftcards.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// A day alone means ten in the morning, inside the hours ReportMarch answers; the start of a day
// needs an explicit hour 0.
CDateTime March(int day, int hour = 10, int minute = 0, int second = 0) {
    return CDateTime::FromParts(2026, 3, day, hour, minute, second);
}

// The defaults let a plain goods line stop after Cost. Amount is the line before any sale
// discount, so a discounted sale still gives its full figure here.
struct CChartLine {
    const char* Item;
    float Qty, Price, Amount, Cost = 0;
    uint8_t Kind = 0, Flags = 0;
};

// Tax, Total and Balance are stored just as given, nothing is computed from Lines, so each sale
// written here has to add up by itself.
struct CChartSale {
    CDateTime Date;
    bool Open;
    float Tax, Total, Balance, SaleDiscount;
    std::vector<CChartLine> Lines;
};

// en_US numbers, the Danish words, tax 1 of 8 %, quantity decimals 2.
class ChartOfAccountsTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        SetUserLocale("en_US");
        // Head and TermTable are globals that outlive a test, so both are rebuilt from fresh
        // objects before anything reads them.
        Head = CHead();
        Head.ProductCapacity = 100;
        Head.QtyDecimals = 2;
        Head.TaxMode = 0;
        Head.ApplyForcedValues();
        ASSERT_EQ(Head.Save(), 0);
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        ASSERT_EQ(LoadProducts(), "");
        Shown = {};
        // The report is copied into Shown instead of opening a window. A report that never gets
        // this far leaves Shown as emptied above, which the unreadable-sales test relies on.
        SetReportWindow([](CReportFields& report) { Shown = report; });
    }
    void TearDown() override {
        SetUserLocale("");
        SaleStoreTest::TearDown();
    }
    // Static because the capture-free lambda in SetUp writes it; SetUp must therefore empty it for
    // each test.
    static inline CReportFields Shown;

    // The report with "Date Range" answered with the whole days of March.
    static void ReportMarch(CUiDriver& driver) {
        // The answer is registered before the report starts, because the dialog comes up inside
        // that call.
        driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) {
            d.SetDate(IDC_SR_FIRST_DAY, March(1, 0));
            d.SetDate(IDC_SR_LAST_DAY, March(31, 0));
            d.SetDate(IDC_SR_START_OF_DAY, March(1, 0));
            // Only the time of day matters here: the date is March 1, yet the sale of March 31 at
            // 23:59:59 is still expected in the report, so the last minute counts whole.
            d.SetDate(IDC_SR_END_OF_DAY, March(1, 23, 59));
            d.Click(IDOK);
        });
        ReportChartOfAccounts();
    }

    static void AddProduct(const char* item, float stock, float cost, uint8_t sellMode) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, item);
        p.Stock = stock;
        p.Cost = cost;
        p.SellMode = sellMode;
        // A failed ASSERT leaves only this helper; the calling test runs on, with the failure
        // recorded.
        ASSERT_TRUE(p.Add()) << item;
    }
    static void AddAccount(const char* name, uint8_t type, float balance) {
        CAccount account;
        SetFieldText(account.Name, name);
        account.Type = type;
        account.StartBalance = account.Balance = balance;
        ASSERT_TRUE(account.Add()) << name;
    }
    static void AddCard(const char* number, float balance) {
        CGiftCard card;
        card.Clear();
        SetFieldText(card.Number, number);
        card.Price = card.Balance = balance;
        ASSERT_EQ(card.Save(), 0);
    }
    static void Store(const CChartSale& s) {
        auto sale = std::make_unique<CSaleRecord>();
        ASSERT_GE(sale->NewInvoice(), 0);
        sale->SaleTime = s.Date;
        sale->Open = s.Open ? 1 : 0;
        // A closed sale is marked paid even when Balance is above zero; the balance alone tells
        // how much is still owed.
        sale->Paid = s.Open ? 0 : 1;
        sale->TaxRate1 = 8;
        sale->Tax1 = s.Tax;
        sale->Total = s.Total;
        sale->Balance = s.Balance;
        sale->SaleDiscountPercent = s.SaleDiscount;
        for (size_t k = 0; k < s.Lines.size(); ++k) {
            const CChartLine& l = s.Lines[k];
            CSaleItem& item = sale->Items[k];
            // The number is the line's position plus one, not a lookup, so the R1 sale also
            // carries 1; the item is named by ItemNumber below.
            item.Product = static_cast<uint16_t>(k + 1);
            item.Qty = l.Qty;
            item.Price = l.Price;
            item.Amount = l.Amount;
            item.Cost = l.Cost;
            item.Kind = l.Kind;
            item.Flags = l.Flags;
            SetFieldText(item.ItemNumber, l.Item);
        }
        ASSERT_GE(sale->Save(), 0);
    }
    static void StoreTheMonth() {
        AddProduct("W1", 20, 30, 0);
        AddProduct("R1", 2, 100, 1);
        AddCard("5000111", 25);
        AddCard("5000222", 10);
        Store({March(2), false, 8, 108, 0, 0, {{"W1", 2, 50, 100, 30}}});
        // Of 108.00, 43.20 is owed, so 64.80 or 60 % is paid: the report takes 60.00 of the
        // service and 4.80 of the tax, and 43.20 as receivable.
        Store({March(3), false, 8, 108, 43.20f, 0, {{"S1", 1, 100, 100, 0, 0, 0x04}}});
        Store({March(4), false, 0, 25, 0, 0, {{"G1", 1, 25, 25, 0, 9}}});
        // A rental counts as revenue of 30.00, but its cost of 100 stays out of the cost of goods
        // sold.
        Store({March(5), false, 2.40f, 32.40f, 0, 0, {{"R1", 1, 30, 30, 100, 1}}});
        // Still open, so neither its amounts nor its balance of 10.80 may show up.
        Store({March(6), true, 0.80f, 10.80f, 10.80f, 0, {{"W1", 1, 10, 10, 30}}});
        // The last second of the period. The 10 % discount turns 50 into 45.00, and with 3.60 tax
        // that makes the total of 48.60.
        Store({March(31, 23, 59, 59), false, 3.60f, 48.60f, 0, 10, {{"W1", 1, 50, 50, 30}}});
        // Midnight after the period, so this sale must be left out.
        Store({CDateTime::FromParts(2026, 4, 1, 0), false, 8, 108, 0, 0, {{"W1", 2, 50, 100, 30}}});
    }
    static void AddTheAccounts() {
        AddAccount("Checking", 3, 5320.10f);
        AddAccount("Owner", 4, 1000);
        AddAccount("Rent", 1, 800);
        AddAccount("Service income", 2, 150);
        AddAccount("VISA card", 5, 75.50f);
        // Type 0 has no section in the report, so this account must not appear.
        AddAccount("Misc", 0, 12);
    }
};

TEST_F(ChartOfAccountsTest, ThePeriodsPaidSalesStockCardsAndAccountsInTheirSections) {
    StoreTheMonth();
    AddTheAccounts();
    CUiDriver driver;
    ReportMarch(driver);
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{IDD_SALES_RANGE});
    const std::string noTax = "Moms Modtaget:\t0.00\r\n";
    // Inventory is 20 x 30 + 2 x 100 = 800. Tax is 8 + 4.80 + 2.40 + 3.60 = 18.80. Goods are 100 +
    // 45 = 145, and their cost is 3 x 30 = 90. The cards hold 25 + 10 = 35.
    EXPECT_EQ(Shown.Body,
              "CHART OF ACCOUNTS\r\n3/1/2026 - 3/31/2026\r\n\r\nCURRENT ASSETS\r\nAccounts Receivable:\t43.20\r\n"
              "Inventory:\t800.00\r\nBank Checking:\t5,320.10\r\nEquity Owner:\t1,000.00\r\n\r\n"
              "CURRENT LIABILITIES\r\nMoms Modtaget:\t18.80\r\n" + noTax + noTax +
              "Gavekort Saldo:\t35.00\r\n\r\nREVENUE\r\nGoods:\t145.00\r\nServices:\t60.00\r\nGift Cards:\t25.00\r\n"
              "Rentals:\t30.00\r\nIndkomst Service income:\t150.00\r\n\r\nCOST OF SALES\r\n"
              "Cost of Goods Sold:\t90.00\r\n\r\nOPERATING EXPENSES\r\nUdgift Rent:\t800.00\r\n"
              "Kreditkort VISA card:\t75.50\r\n");
    EXPECT_EQ(Shown.Header, "Beskrivelse\tTotal\r\n");
    EXPECT_EQ(Shown.Title, "");
    EXPECT_EQ(std::vector<uint8_t>(Shown.Aligns, Shown.Aligns + 10), (std::vector<uint8_t>{0, 2, 0, 0, 0, 0, 2, 2, 2, 2}));
    EXPECT_EQ(Shown.Slot, 20);
}

TEST_F(ChartOfAccountsTest, WithoutSalesGiftCardsOrAccountsOnlyTheComputedLinesShow) {
    CUiDriver driver;
    ReportMarch(driver);
    const std::string body = Shown.Body;
    EXPECT_NE(body.find("Accounts Receivable:\t0.00\r\nInventory:\t0.00\r\n\r\nCURRENT LIABILITIES"), std::string::npos);
    // The gift card revenue line disappears when there is none, while Rentals stays with 0.00.
    EXPECT_EQ(body.find("Gift Cards:"), std::string::npos);
    EXPECT_NE(body.find("Rentals:\t0.00\r\n\r\nCOST OF SALES"), std::string::npos);
    EXPECT_TRUE(body.ends_with("OPERATING EXPENSES\r\n"));
}

TEST_F(ChartOfAccountsTest, SalesThatCannotBeReadAreSaidAndNoReportShows) {
    StoreTheMonth();
    CFile held;
    // The sales must be stored before this, since the open handle is what keeps the report from
    // reading the file.
    ASSERT_EQ(LocalSet.OpenFile(held, LocalSet.GetFileName("Invoices"), OpenFlags::ReadWrite), 0);
    // A small bound makes the report give up soon instead of retrying at length; it is put back
    // below because later tests share it.
    SetSharingRetryBound(50);
    CUiDriver driver;
    driver.ExpectMessageBox("The sales could not be read.", IDOK);
    ReportMarch(driver);
    SetSharingRetryBound(30000);
    EXPECT_EQ(Shown.Body, "");
}

TEST_F(ChartOfAccountsTest, ManySalesAddUpToTheCent) {
    // 20,000 sales of tax 4.99, written as the file holds them: summed in floats they make 99,805.06.
    Store({CDateTime::FromParts(2026, 4, 1, 0), false, 0, 1, 0, 0, {}});  // makes the side files
    constexpr int32_t count = 20000;
    // The file is a four-byte count followed by the fixed-size records.
    std::vector<uint8_t> bytes(4 + sizeof(CInvoice) * static_cast<size_t>(count));
    std::memcpy(bytes.data(), &count, 4);
    auto sale = std::make_unique<CSaleRecord>();
    sale->Open = 0;
    sale->SaleTime = March(10);
    // Total equals the tax and nothing is owed, so each sale counts in full: 20,000 x 4.99 =
    // 99,800.00. Near that sum neighbouring floats lie about 0.008 apart, so rounding at each
    // addition would build up.
    sale->Total = sale->Tax1 = 4.99f;
    sale->Balance = 0;
    CInvoice record{};
    std::memcpy(record.Header, sale.get(), kSaleHeaderSize);
    // The sale has no lines, so every slot gets -1; the zeros from the initializer would be
    // valid-looking record numbers.
    std::fill(std::begin(record.SoldRecord), std::end(record.SoldRecord), -1);
    for (int32_t n = 0; n < count; ++n) {
        // Header is raw bytes, so the number is patched in at its offset; one record serves for
        // all sales and differs only here.
        std::memcpy(record.Header + offsetof(CSaleRecord, InvoiceNumber), &n, sizeof n);
        std::memcpy(bytes.data() + 4 + sizeof record * static_cast<size_t>(n), &record, sizeof record);
    }
    // Replaces the whole file, including the April sale that was stored first.
    WriteBytes(LocalSet.GetFileName("Invoices"), bytes);
    CUiDriver driver;
    ReportMarch(driver);
    EXPECT_NE(Shown.Body.find("CURRENT LIABILITIES\r\nMoms Modtaget:\t99,800.00\r\n"), std::string::npos) << Shown.Body;
}

}  // namespace
