// The period totals of the Sales menu, the sales detail, the staff sales detail and the product
// detail: what each hands to its window, from the sales of 3-5 May 2021.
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
#include "reports/column_choosers.h"
#include "reports/reports.h"
#include "reports/sales_detail.h"
#include "reports/sales_totals.h"
#include "resources/report_prompts.h"
#include "resources/report_windows.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/payments.h"
#include "store/sale_record.h"
#include "support/ui_driver.h"
#include "tender/giftcards.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// With the time left out this is midnight at the start of the day, so a range meant to hold the
// whole of its last day has to end at May(3, 23, 59, 59).
CDateTime May(int day, int hour = 0, int minute = 0, int second = 0) {
    return CDateTime::FromParts(2021, 5, day, hour, minute, second);
}

// The screen name from the environment becomes part of the file name, so runs under different
// screens keep separate pictures; with the variable unset the suffix is "default". The path is
// made absolute against the current directory.
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(name + "_" + (screen ? screen : "default") + ".png").string();
}

// One sold line as written into the sale record. Amount is given, not computed: a mug at 8 with
// Discount 10 (percent) has to be entered as 7.20. The defaults make an ordinary line with tax
// code 1; the gift card line overrides all three with Kind 9, TaxCode 0 and the id of its card.
struct CDetailLine {
    const char* Item;
    const char* Description;
    float Qty, Price, Discount, Amount, Cost;
    uint8_t Kind = 0, TaxCode = 1;
    uint16_t GiftCard = 0;
};

// One payment slot of a sale. Payment is the number of a payment record, so it depends on the
// order of the AddPayment calls. What the reports show is Tendered less Change: 10 tendered with
// 3.15 back appears as 6.85.
struct CDetailLink {
    uint8_t PayType;
    int32_t Payment;
    float Tendered, Change;
};

// A sale's header figures are entered by hand and nothing here checks them against the lines, so
// keep them consistent when changing one. For the tea sale: 3 x 5 = 15, less 10 % SaleDiscount is
// 13.50, tax 1.35, handling 2, total 16.85.
struct CDetailSale {
    CDateTime Date;
    bool Open;
    uint8_t Cashier, Staff;
    uint16_t Customer;
    float SaleDiscount, Subtotal, Untaxed, Tax, Handling, Total, Cost;
    std::vector<CDetailLine> Lines;
    std::vector<CDetailLink> Links;
};

// Creates an invoice, fills header, lines and payment slots, and saves it. Invoices get their
// numbers in the order of the calls, and the tests refer to them by these numbers. A failed ASSERT
// leaves only this helper, not the calling test.
void Store(const CDetailSale& s) {
    auto sale = std::make_unique<CSaleRecord>();
    ASSERT_GE(sale->NewInvoice(), 0);
    sale->SaleTime = s.Date;
    sale->StartTime = s.Date;
    // Open and Paid are set as opposites. An open sale is left out of the totals and reports
    // checked below, although it lies within their dates.
    sale->Open = s.Open ? 1 : 0;
    sale->Paid = s.Open ? 0 : 1;
    sale->Cashier = s.Cashier;
    sale->Staff = s.Staff;
    sale->Customer = s.Customer;
    sale->SaleDiscountPercent = s.SaleDiscount;
    sale->TaxRate1 = 10;
    sale->Subtotal = s.Subtotal;
    sale->Untaxed = s.Untaxed;
    sale->Tax1 = s.Tax;
    sale->Handling = s.Handling;
    sale->Total = s.Total;
    sale->CostTotal = s.Cost;
    // The header's pay type is cash for each sale, whatever the slots say. The reports below go by
    // the slots: the sale with a cheque slot is not listed as cash, and the sale without slots has
    // no pay date.
    sale->PayType = kPayCash;
    for (size_t k = 0; k < s.Lines.size(); ++k) {
        const CDetailLine& l = s.Lines[k];
        CSaleItem& item = sale->Items[k];
        // The product number is just the line's position plus one, so the same item can carry
        // different numbers in two sales. Expected texts therefore rest on the item number and
        // description stored with the line.
        item.Product = static_cast<uint16_t>(k + 1);
        item.Qty = l.Qty;
        item.Price = l.Price;
        item.Discount = l.Discount;
        item.Amount = l.Amount;
        item.Cost = l.Cost;
        item.Kind = l.Kind;
        item.TaxCode = l.TaxCode;
        item.GiftCard = l.GiftCard;
        SetFieldText(item.ItemNumber, l.Item);
        SetFieldText(item.Description, l.Description);
    }
    // The slots are filled by position without a length check, so a sale may have no more links
    // than the record has slots; the sales here use at most two.
    sale->PaymentCount = static_cast<uint8_t>(s.Links.size());
    for (size_t k = 0; k < s.Links.size(); ++k) {
        sale->SlotPayType[k] = s.Links[k].PayType;
        sale->SlotPayment[k] = s.Links[k].Payment;
        sale->SlotTendered[k] = s.Links[k].Tendered;
        sale->SlotChange[k] = s.Links[k].Change;
    }
    ASSERT_GE(sale->Save(), 0);
}

// The info argument goes to the Comment field and note to PaymentInfo. The Pay Details column
// joins them in that order, "Auth 4711, signed", and shows just the note when info is empty. Add
// gives a false value on success, hence ASSERT_FALSE.
void AddPayment(uint8_t payType, float amount, CDateTime date, const char* info = "", const char* note = "") {
    CPaymentRecord payment;
    payment.PayType = payType;
    payment.Amount = amount;
    payment.Date = date;
    SetFieldText(payment.Comment, info);
    SetFieldText(payment.PaymentInfo, note);
    ASSERT_FALSE(payment.Add());
}

CEmployee Employee(const char* name) {
    CEmployee e;
    SetFieldText(e.Name, name);
    e.EmployeeLevel = 1;
    e.JobStatus[0] = kJobStatusBoth;
    e.JobId[0] = 1;
    return e;
}

// The store of the sales below: en_US, the built Danish words, tax 1 of 10 % added, quantity
// decimals 2; Ann, Bo and Cy; customers Hansen and Jensen; payments 0-4.
class SalesDetailTest : public CustomerStoreTest {
protected:
    // The order matters: the base fixture sets up the store first, and the number formats are
    // initialised after the locale and QtyDecimals they are meant to reflect. The shared globals
    // are replaced by fresh ones, so columns or employees set by an earlier test do not carry
    // over.
    void SetUp() override {
        CustomerStoreTest::SetUp();
        SetUserLocale("en_US");
        Head.QtyDecimals = 2;
        Head.TaxMode = 0;
        Head.ApplyForcedValues();
        ASSERT_EQ(Head.Save(), 0);
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Save();
        TCDB = CEmployeeTable();
        // The order fixes the employee numbers used in the sales: Ann 1, Bo 2, Cy 3. Number 0
        // stands for nobody.
        for (const char* name : {"Ann", "Bo", "Cy"}) {
            CEmployee e = Employee(name);
            ASSERT_GT(TCDB.Add(e), 0);
        }
        ASSERT_EQ(AddCustomer("Hansen"), 1);
        ASSERT_EQ(AddCustomer("Jensen"), 2);
        ReadInvoiceCount(InvoiceCount);
    }
    // The employee table and the locale are globals that outlive the test, so they are reset here,
    // before the base fixture takes down its store.
    void TearDown() override {
        TCDB = CEmployeeTable();
        SetUserLocale("");
        CustomerStoreTest::TearDown();
    }

    // Stores payments 0-4 first, because the sales name them by number, then invoices 0-5. Invoice
    // 3 is open, invoice 2 is a return with negative figures, invoice 4 mixes an untaxed gift card
    // with taxed tea, and invoice 5 has neither a staff member nor a payment. Adding a payment or
    // sale in the middle shifts the numbers the expectations rely on.
    static void StoreTheSales() {
        AddPayment(kPayCash, 12.32f, May(3, 10, 15));
        AddPayment(kPayVisa, 10.00f, May(3, 13, 59), "Auth 4711", "signed");
        AddPayment(kPayCash, 6.85f, May(3, 14, 0), "", "in the till");
        AddPayment(kPayCash, -5.50f, May(4, 9, 30));
        AddPayment(kPayCheque, 30.50f, May(4, 16, 45), "No. 123");
        const CDetailLine pen{"A1", "Pen", 2, 2, 0, 4, 1}, mug{"B2", "Mug", 1, 8, 10, 7.20f, 4},
            tea3{"C3", "Tea", 3, 5, 0, 15, 2}, back{"B2", "Mug", -1, 7, 0, -7, 2.5f}, pen1{"A1", "Pen", 1, 2, 0, 2, 0},
            tea{"C3", "Tea", 1, 5, 0, 5, 2}, card{"G1", "Gift card", 1, 25, 0, 25, 0, 9, 0, 1};
        Store({May(3, 10, 15), false, 1, 3, 1, 0, 11.20f, 0, 1.12f, 0, 12.32f, 4, {pen, mug}, {{kPayCash, 0, 20, 7.68f}}});
        Store({May(3, 13, 59), false, 2, 3, 0, 10, 13.50f, 0, 1.35f, 2, 16.85f, 6, {tea3},
               {{kPayVisa, 1, 10, 0}, {kPayCash, 2, 10, 3.15f}}});
        Store({May(4, 9, 30), false, 1, 3, 2, 0, -5, 0, -0.5f, 0, -5.5f, -2.5f, {back, pen1}, {{kPayCash, 3, -5.5f, 0}}});
        Store({May(4, 11, 0), true, 1, 3, 1, 0, 8, 0, 0.8f, 0, 8.8f, 4, {mug}, {}});
        Store({May(4, 16, 45), false, 2, 2, 1, 0, 30, 25, 0.5f, 0, 30.5f, 2, {card, tea}, {{kPayCheque, 4, 30.5f, 0}}});
        Store({May(5, 12, 0), false, 1, 0, 2, 0, 5, 0, 0.5f, 0, 5.5f, 2, {tea}, {}});
    }

    // Writes just the codes given and leaves the rest of the row as it was. More than ten would
    // run past the array. Callers that pass fewer start from a zeroed row; the ones that write to
    // GlobalSettings.ReportFields pass all ten.
    static void SetCodes(uint8_t (&row)[10], std::initializer_list<int> codes) {
        int n = 0;
        for (int c : codes) row[n++] = static_cast<uint8_t>(c);
    }

    // Codes left out stay 0, which gives an empty column. EXPECT is used since an ASSERT cannot
    // return from a function that has a result, so after a failure the caller goes on with
    // whatever is in the fields.
    static CReportFields SalesDetail(CDateTime from, CDateTime to, std::initializer_list<int> codes) {
        uint8_t chosen[10] = {};
        SetCodes(chosen, codes);
        CReportFields fields;
        EXPECT_TRUE(SalesDetailFields(from, to, 0, InvoiceCount, chosen, fields));
        return fields;
    }
};

// Turns the figures into text in a fixed order, so one comparison covers them all at the precision
// the user sees and small float differences do not matter.
std::vector<std::string> Figures(const CSalesTotalsFigures& f) {
    return {std::to_string(f.Count), FormatNumberD(f.SubtotalTaxed), FormatNumberD(f.SubtotalUntaxed),
            FormatNumberD(f.Tax1),   FormatNumberD(f.Tax2),          FormatNumberD(f.Tax3),
            FormatNumberD(f.Handling), FormatNumberD(f.Total),       FormatNumberD(f.Gross),
            FormatNumberD(f.Cost)};
}

TEST_F(SalesDetailTest, PeriodAndRangeTotalsComeFromTheFinishedSalesHeaders) {
    StoreTheSales();
    // The time of day asked for does not matter, the whole of 4 May is summed. Invoices 2 and 4
    // count: taxed -5 + (30 - 25) = 0, untaxed 25, total -5.50 + 30.50 = 25. Gross is the
    // subtotals less cost, 25 - (-0.50) = 25.50.
    const auto day = SumSalesPeriod(May(4, 12), kPeriodDay);
    ASSERT_TRUE(day);
    EXPECT_EQ(Figures(*day), (std::vector<std::string>{"2", "0.00", "25.00", "0.00", "0.00", "0.00", "0.00", "25.00",
                                                         "25.50", "-0.50"}));
    // Gross leaves out tax and handling: 11.20 + 13.50 = 24.70, less cost 4 + 6 = 10, gives 14.70,
    // while the total is 24.70 + 2.47 + 2.00 = 29.17.
    const auto range = SumSalesRange(May(3), May(3, 23, 59, 59));
    ASSERT_TRUE(range);
    EXPECT_EQ(Figures(*range), (std::vector<std::string>{"2", "24.70", "0.00", "2.47", "0.00", "0.00", "2.00", "29.17",
                                                           "14.70", "10.00"}));
    // An instant range counts only the sale stamped then; a kind past the year, none.
    EXPECT_EQ(SumSalesRange(May(3, 13, 59), May(3, 13, 59))->Count, 1);
    // These are not failures: the result is still there, with a count of 0. An empty result is
    // what a missing "Invoices" file gives. The month and quarter asked for on 20 May reach back
    // to the five finished sales of 3-5 May.
    EXPECT_EQ(SumSalesPeriod(May(4, 12), 5)->Count, 0);
    EXPECT_EQ(SumSalesPeriod(CDateTime::Invalid(), kPeriodYear)->Count, 0);
    EXPECT_EQ(SumSalesPeriod(May(20), kPeriodMonth)->Count, 5);
    EXPECT_EQ(SumSalesPeriod(May(20), kPeriodQuarter)->Count, 5);

    // The window gets the figures and the range's two lines.
    CUiDriver driver;
    driver.OnDialog(IDD_SALES_CALC, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_SCALC_TITLE), "Monday, May 3, 2021\nto Monday, May 3, 2021");
        EXPECT_EQ(d.Text(IDC_SCALC_COUNT), "2");
        EXPECT_EQ(d.Text(IDC_SCALC_TOTAL), "29.17");
        EXPECT_EQ(d.Text(IDC_SCALC_TOTAL_COST), "10.00");
        d.Click(IDOK);
    });
    ShowSalesRange(May(3), May(3, 23, 59, 59), "Monday, May 3, 2021", "Monday, May 3, 2021");
    driver.OnDialog(IDD_SALES_CALC, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_SCALC_TITLE), "Sales for 5/4/2021");
        EXPECT_EQ(d.Text(IDC_SCALC_GROSS_PROFIT), "25.50");
        d.Click(IDOK);
    });
    ShowSalesPeriod(May(4, 12), kPeriodDay, "Sales for 5/4/2021");
    EXPECT_EQ(driver.DialogsShown(), (std::vector<UINT>{IDD_SALES_CALC, IDD_SALES_CALC}));
}

TEST_F(SalesDetailTest, WeeksAreSevenDayBlocksFromNewYearAndTheLastOneIsCutShort) {
    // The block follows from the day of the year. 52 blocks cover days 1-364, so day 365 starts a
    // new one: in 2020 it holds 30 and 31 December, in 2021 just the 31st. The second block of
    // 2021 runs from 8 January to the last second of the 14th, and a block does not run on into
    // the next year.
    const struct {
        CDateTime Sale;
        CDateTime Asked;
        bool Counted;
    } kCases[] = {
        {CDateTime::FromParts(2020, 12, 30, 9), CDateTime::FromParts(2020, 12, 31, 9), true},   // leap year: 365, 366
        {CDateTime::FromParts(2020, 12, 29, 9), CDateTime::FromParts(2020, 12, 31, 9), false},
        {CDateTime::FromParts(2021, 12, 30, 9), CDateTime::FromParts(2021, 12, 31, 9), false},  // 31 Dec alone
        {CDateTime::FromParts(2021, 1, 14, 23, 59, 59), CDateTime::FromParts(2021, 1, 8, 9), true},
        {CDateTime::FromParts(2021, 1, 7, 23, 59, 59), CDateTime::FromParts(2021, 1, 8, 9), false},
        {CDateTime::FromParts(2022, 1, 1, 0), CDateTime::FromParts(2021, 12, 31, 9), false},
    };
    for (const auto& c : kCases) {
        // Each case starts without the file and with the invoice count read again, so the count
        // checked can come only from this case's sale.
        std::filesystem::remove(LocalSet.GetFileName("Invoices"));
        ReadInvoiceCount(InvoiceCount);
        Store({c.Sale, false, 1, 0, 0, 0, 10, 0, 1, 0, 11, 4, {}, {}});
        EXPECT_EQ(SumSalesPeriod(c.Asked, kPeriodWeek)->Count, c.Counted ? 1 : 0) << FormatNumberD(c.Sale.Value);
    }
}

// Raw headers of count finished sales of 12.32 on 3 May, written straight into "Invoices".
void WriteManySales(int32_t count) {
    // The file is a 4-byte count followed by that many CInvoice records. Writing it in one go
    // avoids saving 20000 sales one at a time.
    std::vector<uint8_t> bytes(4 + sizeof(CInvoice) * static_cast<size_t>(count));
    std::memcpy(bytes.data(), &count, 4);
    auto sale = std::make_unique<CSaleRecord>();
    sale->Open = 0;
    sale->SaleTime = May(3, 10);
    sale->Subtotal = sale->Total = 12.32f;
    CInvoice record{};
    std::memcpy(record.Header, sale.get(), kSaleHeaderSize);
    // With -1 in each slot the invoices name no sold records, so they have header figures but no
    // lines.
    std::fill(std::begin(record.SoldRecord), std::end(record.SoldRecord), -1);
    for (int32_t n = 0; n < count; ++n) std::memcpy(bytes.data() + 4 + sizeof record * static_cast<size_t>(n), &record, sizeof record);
    CFile file;
    ASSERT_TRUE(file.Open(LocalSet.GetFileName("Invoices"), OpenFlags::CreateWrite));
    ASSERT_TRUE(file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())));
}

TEST_F(SalesDetailTest, ManySalesAddUpToTheCentInEveryTotal) {
    // The float nearest 12.32 is about 0.0000003 too small. Added 20000 times, even in double,
    // that falls about 0.006 short and shows as 246,399.99; a running float sum drifts further.
    // The expected 246,400.00 needs the amounts brought to whole cents before they are added.
    WriteManySales(20000);
    ReadInvoiceCount(InvoiceCount);
    const auto period = SumSalesPeriod(May(3), kPeriodYear);
    const auto range = SumSalesRange(May(1), May(31));
    ASSERT_TRUE(period && range);
    for (const auto& f : {*period, *range}) {
        EXPECT_EQ(f.Count, 20000);
        EXPECT_EQ(FormatNumberD(f.Total), "246,400.00");
        EXPECT_EQ(FormatNumberD(f.SubtotalTaxed), "246,400.00");
        EXPECT_EQ(FormatNumberD(f.Gross), "246,400.00");
    }
    // Code 8 is the total and 7 the subtotal. The closing lines keep their own order, subtotal
    // before total, whatever the order of the columns.
    uint8_t codes[10] = {8, 7, 0, 0, 0, 0, 0, 0, 0, 0};
    CReportFields fields;
    ASSERT_TRUE(SalesDetailFields(May(1), May(31), 0, InvoiceCount, codes, fields));
    EXPECT_TRUE(fields.Body.ends_with("\r\nSubtotal\t246,400.00\r\nTotal\t246,400.00\r\n")) << fields.Body.substr(fields.Body.size() - 80);
}

TEST_F(SalesDetailTest, NoInvoicesFileShowsNothing) {
    std::filesystem::remove(LocalSet.GetFileName("Invoices"));
    EXPECT_FALSE(SumSalesPeriod(May(3), kPeriodDay));
    EXPECT_FALSE(SumSalesRange(May(3), May(4)));
    CUiDriver driver;
    ShowSalesPeriod(May(3), kPeriodDay, "Sales");
    ShowSalesRange(May(3), May(4), "a", "b");
    EXPECT_TRUE(driver.DialogsShown().empty());
    uint8_t codes[10] = {1};
    CReportFields fields;
    // The last invoice number of 10 promises sales that do not exist; the report still has to fail
    // on the missing file.
    EXPECT_FALSE(SalesDetailFields(May(3), May(4), 0, 10, codes, fields));
    EXPECT_FALSE(StaffDetailFields(May(3), May(4), 0, 10, 3, fields));
    // BuildProductDetail has no result to test, so the texts are filled beforehand: finding "hbt"
    // afterwards shows that none of the three was touched.
    std::string header = "h", body = "b", title = "t";
    BuildProductDetail(May(3), May(4), header, body, title);
    EXPECT_EQ(header + body + title, "hbt");
}

TEST_F(SalesDetailTest, SalesDetailListsEachSaleWithItsFurtherPaymentsAndTheShownTotals) {
    StoreTheSales();
    // Both sales are paid in full by their slots: cash 20 - 7.68 = 12.32 and 10 - 3.15 = 6.85 make
    // Kontant 19.17, and with VISA 10.00 that is the total of 29.17. The second payment of invoice
    // 1 gets a row of its own, empty but for the payment column, so the sale's amounts are not
    // shown twice. The three tax columns share one closing Moms line.
    const CReportFields f = SalesDetail(May(3), May(3, 23, 59, 59), {1, 4, 5, 6, 7, 9, 14, 8, 10, 0});
    EXPECT_EQ(f.Title, "Salg Detaljeret\r\n5/3/2021, 12:00 AM - 5/3/2021, 11:59 PM\r\n\r\n");
    EXPECT_EQ(f.Header, "Rekord#\tMoms\tMoms\tMoms\tSubtotal\tPorto/Pakke\tDato\tTotal\tBetalingsmiddel\t\r\n");
    EXPECT_EQ(f.Body,
              "0\t1.12\t0.00\t0.00\t11.20\t0.00\t5/3/2021, 10:15 AM\t12.32\tKontant 12.32\t\r\n"
              "1\t1.35\t0.00\t0.00\t13.50\t2.00\t5/3/2021, 1:59 PM\t16.85\tVISA 10.00\t\r\n"
              "\t\t\t\t\t\t\t\tKontant 6.85\t\r\n"
              "\r\nMoms\t2.47\r\nPorto/Pakke\t2.00\r\nSubtotal\t24.70\r\nTotal\t29.17\r\nKontant\t19.17\r\nVISA\t10.00\r\n");
    EXPECT_EQ(f.Slot, 0x2B);
    EXPECT_EQ(std::vector<int>(std::begin(f.Aligns), std::end(f.Aligns)), (std::vector<int>{0, 0, 0, 0, 0, 2, 2, 2, 2, 2}));
}

TEST_F(SalesDetailTest, SalesDetailColumnsOfPeopleTablesPaymentsAndTime) {
    StoreTheSales();
    const CReportFields f = SalesDetail(May(3), May(5, 23, 59, 59), {2, 3, 21, 15, 16, 17, 18, 19, 20, 22});
    // The \xE6 escapes are single bytes, so the header is compared as 8-bit text and not as UTF-8.
    EXPECT_EQ(f.Header, "Ekspedient\tMedarbejder\tKunde\tBord\tV\xE6relser\tT\xE6l\tMinuter\tMoms\tPay Date\tPay Details\r\n");
    // Splits the body at each line break. Invoice 1 takes rows 1 and 2 because of its second
    // payment and open invoice 3 takes none, so row 5 is invoice 5.
    const std::vector<std::string> rows = [&] {
        std::vector<std::string> r;
        for (size_t at = 0, end; (end = f.Body.find("\r\n", at)) != std::string::npos; at = end + 2) r.push_back(f.Body.substr(at, end - at));
        return r;
    }();
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[0], "Ann\tCy\tHansen\tDine In\t0\t0\t0\t1.12\t5/3/2021\t");
    EXPECT_EQ(rows[1], "Bo\tCy\t\tDine In\t0\t0\t0\t1.35\t5/3/2021\tAuth 4711, signed");
    EXPECT_EQ(rows[2], "\t\t\t\t\t\t\t\t5/3/2021\tin the till");
    EXPECT_EQ(rows[5], "Ann\t\tJensen\tDine In\t0\t0\t0\t0.50\t\t") << "no payment link: no pay date or details";
    // Of these ten columns only the tax has a closing total: 1.12 + 1.35 - 0.50 + 0.50 + 0.50 =
    // 2.97.
    EXPECT_TRUE(f.Body.ends_with("\r\nMoms\t2.97\r\n")) << f.Body;
}

TEST_F(SalesDetailTest, SalesDetailCountsASaleOnceAndLeavesOutWhatItCannotName) {
    StoreTheSales();
    // A column twice adds its total once; codes past the table give empty columns; all "-"
    // gives empty rows and no totals.
    CReportFields f = SalesDetail(May(3), May(3, 23, 59, 59), {8, 8, 23, 255, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(f.Header, "Total\tTotal\t\t\t\t\t\t\t\t\r\n");
    EXPECT_TRUE(f.Body.starts_with("12.32\t12.32\t\t\t\t\t\t\t\t\r\n16.85\t16.85\t\t\t\t\t\t\t\t\r\n")) << f.Body;
    EXPECT_TRUE(f.Body.ends_with("\r\n\r\nTotal\t29.17\r\n")) << f.Body;
    f = SalesDetail(May(3), May(3, 23, 59, 59), {});
    EXPECT_EQ(f.Header, "\t\t\t\t\t\t\t\t\t\r\n");
    // Two sales give three rows: the second payment of invoice 1 keeps its row even when no
    // payment column is shown.
    EXPECT_EQ(f.Body, "\t\t\t\t\t\t\t\t\t\r\n\t\t\t\t\t\t\t\t\t\r\n\t\t\t\t\t\t\t\t\t\r\n\r\n");

    // A pay type past 20 and a price level past the eight names: empty, nothing added; a
    // payment that does not load drops its row; a start after the sale gives negative minutes.
    auto sale = std::make_unique<CSaleRecord>();
    ASSERT_TRUE(sale->ReadInvoice(1));
    sale->SlotPayType[0] = 21;
    sale->SlotPayment[1] = 99;
    sale->PriceLevel = 9;
    sale->StartTime = May(3, 14, 2, 30);
    ASSERT_GE(sale->Save(), 0);
    ASSERT_TRUE(sale->ReadInvoice(0));
    sale->PriceLevel = 1;
    ASSERT_GE(sale->Save(), 0);
    {
        // Head is shared, so it is changed under its mutex; the braces release the lock before the
        // report is built.
        std::lock_guard lock(HeadMutex);
        SetFieldText(Head.PriceLevelNames[1], "Staff price");
    }
    f = SalesDetail(May(3), May(3, 23, 59, 59), {10, 13, 18, 0, 0, 0, 0, 0, 0, 0});
    // The sale at 13:59:00 with a start at 14:02:30 gives -3.5 minutes, cut towards zero to -3.
    // The unknown pay type keeps its amount but has no name, hence the leading space. Neither this
    // 10.00 nor the 6.85 of the payment that does not load reaches the closing lines, which leaves
    // Kontant 12.32.
    EXPECT_EQ(f.Body,
              "Kontant 12.32\tStaff price\t0\t\t\t\t\t\t\t\r\n"
              " 10.00\t\t-3\t\t\t\t\t\t\t\r\n"
              "\r\nKontant\t12.32\r\n");
}

TEST_F(SalesDetailTest, StaffDetailListsTheStaffMembersSoldLinesWithTheSaleAmount) {
    StoreTheSales();
    CReportFields f;
    ASSERT_TRUE(StaffDetailFields(May(3), May(5, 23, 59, 59), 0, InvoiceCount, 3, f));
    // Further lines of a sale carry spaces in place of the date and customer, and the sale amount
    // stands on its last line only.
    const std::string blanks = std::string(11, ' ') + "\t" + std::string(20, ' ') + "\t";
    EXPECT_EQ(f.Body, "5/3/2021\t  Hansen\t  A1\t2.00\t  Pen\t2.00\t0.00\t\r\n" + blanks +
                          "  B2\t1.00\t  Mug\t8.00\t0.80\t11.20\r\n"
                          "5/3/2021\t  -\t  C3\t3.00\t  Tea\t5.00\t1.50\t13.50\r\n"
                          "5/4/2021\t  Jensen\t  B2\t-1.00\t  Mug\t7.00\t0.00\t\r\n" +
                          blanks + "  A1\t1.00\t  Pen\t2.00\t0.00\t-5.00\r\n");
    // The amounts are before tax and handling: 11.20 + 13.50 - 5.00 = 19.70, and 19.70 / 3 shows
    // as 6.57. The discount column is in money: 10 % of 8 is 0.80, and the sale discount on 15 of
    // tea is 1.50. The figures are padded on the right to nine characters, so the spaces are part
    // of the expected text.
    EXPECT_EQ(f.Title,
              "Medarbejder Detail\r\n\r\n5/3/2021 - 5/5/2021\r\nSales Total:    19.70    \r\n"
              "Sales Count:    3        \r\nAverage Sale:   6.57     \r\nMedarbejder:    Cy       \r\n\r\n");
    EXPECT_EQ(f.Header, "Dato\tKunde\tVare#\tAntal\tBeskrivelse\tPris\tRabat\tSubtotal\r\n");
    EXPECT_EQ(f.Slot, 0x0F);
    EXPECT_EQ(std::vector<int>(std::begin(f.Aligns), std::end(f.Aligns)), (std::vector<int>{0, 0, 0, 2, 0, 2, 2, 2, 0, 0}));

    // Bo's one sale holds a gift card and tea: the card is left out. Nobody's sales (staff 0)
    // are the one of 5 May; a period without sales has no average to show.
    ASSERT_TRUE(StaffDetailFields(May(4), May(4, 23, 59, 59), 0, InvoiceCount, 2, f));
    EXPECT_EQ(f.Body, "5/4/2021\t  Hansen\t  C3\t1.00\t  Tea\t5.00\t0.00\t5.00\r\n");
    ASSERT_TRUE(StaffDetailFields(May(3), May(5, 23, 59, 59), 0, InvoiceCount, 0, f));
    EXPECT_NE(f.Title.find("Sales Count:    1        \r\n"), std::string::npos) << f.Title;
    ASSERT_TRUE(StaffDetailFields(May(6), May(6, 23, 59, 59), 0, InvoiceCount, 3, f));
    EXPECT_EQ(f.Body, "");
    EXPECT_NE(f.Title.find("Sales Total:    0.00     \r\nSales Count:    0        \r\nAverage Sale:            \r\n"),
              std::string::npos)
        << f.Title;
}

TEST_F(SalesDetailTest, AStaffSaleOfGiftCardsAloneCountsButShowsNoRow) {
    // The card's 25 is kept out of the sale amount, yet the sale counts, so the average is 0.00 /
    // 1 and is shown. It is left blank only when the count is 0.
    Store({May(4, 10), false, 1, 2, 1, 0, 25, 25, 0, 0, 25, 0, {{"G1", "Gift card", 1, 25, 0, 25, 0, 9, 0, 1}}, {}});
    CReportFields f;
    ASSERT_TRUE(StaffDetailFields(May(4), May(4, 23, 59, 59), 0, InvoiceCount, 2, f));
    EXPECT_EQ(f.Body, "");
    EXPECT_NE(f.Title.find("Sales Total:    0.00     \r\nSales Count:    1        \r\nAverage Sale:   0.00     \r\n"),
              std::string::npos)
        << f.Title;
}

TEST_F(SalesDetailTest, ProductDetailListsEverySoldLineWithTheChosenColumns) {
    StoreTheSales();
    // Code 28 gives an empty column. These codes belong to the product detail and differ from
    // those of the sales detail: 22 is the record number here but the pay details there.
    SetCodes(GlobalSettings.ReportFields, {2, 4, 5, 6, 7, 8, 9, 28, 28, 28});
    std::string header, body, title;
    BuildProductDetail(May(4), May(4, 23, 59, 59), header, body, title);
    EXPECT_EQ(header, "Vare#\tBeskrivelse\tList\tPris\tSolgt\tMoms\tTotal\t\t\t\r\n");
    EXPECT_EQ(body,
              "B2\tMug\t7.00\t7.00\t-1.00\t-0.70\t-7.00\t\t\t\r\n"
              "A1\tPen\t2.00\t2.00\t1.00\t0.20\t2.00\t\t\t\r\n"
              "G1\tGift card\t25.00\t25.00\t1.00\t0.00\t25.00\t\t\t\r\n"
              "C3\tTea\t5.00\t5.00\t1.00\t0.50\t5.00\t\t\t\r\n");
    // Unlike the staff detail, this report includes gift cards: -7 + 2 + 25 + 5 = 25.00 over two
    // sales, average 12.50. The figures are padded on the left here.
    EXPECT_EQ(title,
              "Varer Detaljeret\r\n\r\n5/4/2021 - 5/4/2021\r\nSales Total:    25.00\r\nSales Count:        2\r\n"
              "Average Sale:   12.50\r\n\r\n");
}

TEST_F(SalesDetailTest, ProductDetailNamesTheSaleAndItsLinesAndLeavesEmptyWhatItCannotShow) {
    StoreTheSales();
    CGiftCard card;
    card.Clear();
    SetFieldText(card.Number, "6001234567890");
    ASSERT_EQ(card.Save(), 0);
    // The card sold on invoice 4 is stored as number 1, so the report finds this card only if it
    // got that id. Its number is shown masked, with the last four digits readable.
    ASSERT_EQ(card.Id, 1);
    CatList = CListTable();
    // The stored lines set no category, and the rows expect them to show the name with id 0.
    CatList.IDs[0] = 0;
    SetFieldText(CatList.Names[0], "Office");
    CatList.Count = 1;
    // A line of no units, with a second description and a serial number.
    auto sale = std::make_unique<CSaleRecord>();
    ASSERT_TRUE(sale->ReadInvoice(5));
    // With no units the price cell stays empty, although the line still holds a price of 5. The
    // sale itself still counts, which makes three.
    sale->Items[0].Qty = 0;
    SetFieldText(sale->Desc2[0], "green");
    SetFieldText(sale->Serial[0], "SN-7");
    ASSERT_GE(sale->Save(), 0);

    SetCodes(GlobalSettings.ReportFields, {27, 1, 17, 18, 22, 3, 6, 13, 14, 29});
    std::string header, body, title;
    BuildProductDetail(May(4), May(5, 23, 59, 59), header, body, title);
    EXPECT_EQ(header, "Gavekort\tKunde\tEkspedient\tMedarbejder\tRekord#\tKategori\tPris\tLang Beskr.\tSerie#\t\r\n");
    EXPECT_EQ(body,
              "\tJensen\tAnn\tCy\t2\tOffice\t7.00\t\t\t\r\n"
              "\tJensen\tAnn\tCy\t2\tOffice\t2.00\t\t\t\r\n"
              "#####7890\tHansen\tBo\tBo\t4\tOffice\t25.00\t\t\t\r\n"
              "\tHansen\tBo\tBo\t4\tOffice\t5.00\t\t\t\r\n"
              "\tJensen\tAnn\t\t5\tOffice\t\tgreen\tSN-7\t\r\n");
    EXPECT_NE(title.find("Sales Count:        3\r\n"), std::string::npos) << title;

    // Nothing sold: no average.
    BuildProductDetail(May(6), May(6, 23, 59, 59), header, body, title);
    EXPECT_TRUE(title.ends_with("Sales Total:     0.00\r\nSales Count:        0\r\nAverage Sale:        \r\n\r\n")) << title;
}

TEST_F(SalesDetailTest, LinesThatCannotBeReadAreLeftOutNotTakenFromTheSaleBefore) {
    StoreTheSales();
    // Invoice 4's two lines name records past the end of "Sold".
    std::vector<uint8_t> invoices = ReadBytes(LocalSet.GetFileName("Invoices"));
    // Past the 4-byte count and the records of invoices 0-3 lies invoice 4, and within it the
    // table of 4-byte record numbers, one for each line.
    const size_t table = 4 + sizeof(CInvoice) * 4 + offsetof(CInvoice, SoldRecord);
    const int32_t past = 999999;
    for (size_t slot = 0; slot < 2; ++slot) std::memcpy(invoices.data() + table + 4 * slot, &past, 4);
    WriteBytes(LocalSet.GetFileName("Invoices"), invoices);
    SetCodes(GlobalSettings.ReportFields, {22, 2, 28, 28, 28, 28, 28, 28, 28, 28});
    std::string header, body, title;
    BuildProductDetail(May(4), May(4, 23, 59, 59), header, body, title);
    // Only the lines of invoice 2 remain. Invoice 4 still counts as a sale but adds no amount, so
    // the total is -5.00 over two sales.
    EXPECT_EQ(body, "2\tB2\t\t\t\t\t\t\t\t\r\n2\tA1\t\t\t\t\t\t\t\t\r\n");
    EXPECT_NE(title.find("Sales Total:    -5.00\r\nSales Count:        2\r\n"), std::string::npos) << title;
    CReportFields f;
    ASSERT_TRUE(StaffDetailFields(May(4), May(4, 23, 59, 59), 0, InvoiceCount, 2, f));
    EXPECT_EQ(f.Body, "");
}

// What the window step was handed, closing it at once.
struct CShownReports {
    CShownReports() {
        SetReportWindow([this](CReportFields& fields) { Shown.push_back(fields); });
    }
    // The handler holds a pointer to this object, so it must be removed before the object goes
    // away.
    ~CShownReports() { SetReportWindow(nullptr); }
    std::vector<CReportFields> Shown;
};

void PickDays(CWindowProbe& d, CDateTime first, CDateTime last) {
    d.SetDate(IDC_SR_FIRST_DAY, first);
    d.SetDate(IDC_SR_LAST_DAY, last);
}

TEST_F(SalesDetailTest, TheMenuReportsAskForTheRangeAndTheColumnsAndShowTheirSlots) {
    StoreTheSales();
    CShownReports shown;
    CUiDriver driver;
    // The prompts open while the report call runs, so their handlers have to be in place before
    // it. The days picked carry no end time; the title checked below shows that the report extends
    // the last one to 11:59 PM.
    driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) {
        PickDays(d, May(3), May(3));
        d.Click(IDOK);
    });
    driver.OnDialog(IDD_SALES_DETAIL_FIELDS, [](CWindowProbe& d) { d.Click(IDOK); });
    ReportSalesDetail();
    driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) {
        PickDays(d, May(4), May(4));
        d.Click(IDOK);
    });
    driver.OnDialog(IDD_REPORT_FIELDS, [](CWindowProbe& d) { d.Click(IDOK); });
    ReportProductDetail();
    driver.OnDialog(IDD_SALESPERSON_RANGE, [](CWindowProbe& d) {
        d.PickText(IDC_SP_STAFF, "Cy");
        PickDays(d, May(3), May(5));
        d.Click(IDOK);
    });
    ReportStaffSalesDetail();
    ASSERT_EQ(shown.Shown.size(), 3u);
    EXPECT_EQ(shown.Shown[0].Slot, 0x2B);
    EXPECT_EQ(shown.Shown[0].Title, "Salg Detaljeret\r\n5/3/2021, 12:00 AM - 5/3/2021, 11:59 PM\r\n\r\n");
    EXPECT_EQ(shown.Shown[1].Slot, 0x10);
    EXPECT_NE(shown.Shown[1].Title.find("Sales Count:        2\r\n"), std::string::npos) << shown.Shown[1].Title;
    EXPECT_EQ(std::vector<int>(std::begin(shown.Shown[1].Aligns), std::end(shown.Shown[1].Aligns)),
              (std::vector<int>{0, 0, 0, 0, 0, 2, 2, 2, 2, 2}));
    EXPECT_EQ(shown.Shown[2].Slot, 0x0F);
    EXPECT_NE(shown.Shown[2].Title.find("Medarbejder:    Cy"), std::string::npos) << shown.Shown[2].Title;

    // Cancel in any prompt shows nothing.
    const struct {
        void (*Report)();
        std::vector<UINT> Prompts;
    } kCases[] = {
        {ReportSalesDetail, {IDD_SALES_RANGE}},
        {ReportSalesDetail, {IDD_SALES_RANGE, IDD_SALES_DETAIL_FIELDS}},
        {ReportProductDetail, {IDD_SALES_RANGE}},
        {ReportProductDetail, {IDD_SALES_RANGE, IDD_REPORT_FIELDS}},
        {ReportStaffSalesDetail, {IDD_SALESPERSON_RANGE}},
    };
    for (const auto& c : kCases) {
        CUiDriver cancel;
        for (size_t p = 0; p < c.Prompts.size(); ++p) {
            const bool last = p + 1 == c.Prompts.size();
            cancel.OnDialog(c.Prompts[p], [last](CWindowProbe& d) { d.Click(last ? IDCANCEL : IDOK); });
        }
        c.Report();
        EXPECT_EQ(cancel.DialogsShown(), c.Prompts);
    }
    // Still the three reports from before: none of the cancelled runs reached the window.
    EXPECT_EQ(shown.Shown.size(), 3u);
}

TEST_F(SalesDetailTest, TheSalesDetailInTheLargeWindow) {
    StoreTheSales();
    CReportFields fields = SalesDetail(May(3), May(3, 23, 59, 59), {1, 4, 5, 6, 7, 9, 14, 8, 10, 0});
    CUiDriver driver;
    driver.OnDialog(IDD_SUMMARY_LRG, [](CWindowProbe& d) {
        // Ten rows: three for the two sales and the further payment, the blank line, and six
        // closing lines from Moms to VISA.
        EXPECT_EQ(d.RowCount(IDC_SUMMARY_LIST), 10);
        EXPECT_TRUE(d.SavePng(Png("sales_detail")));
        d.Click(IDOK);
    });
    ShowReport(fields);
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{IDD_SUMMARY_LRG});
}

}  // namespace
