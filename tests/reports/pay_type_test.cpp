// Sales By Pay Type and the server payout: the payments of a staff member's sales with their
// tips, the totals per pay type and the cash owed, as each report hands them to its window.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/locale.h"
#include "platform/text.h"
#include "reports/pay_type.h"
#include "reports/reports.h"
#include "reportview/report_frame.h"
#include "reportview/summary.h"
#include "reportview/summary_lrg.h"
#include "resources/report_prompts.h"
#include "resources/report_windows.h"
#include "store/activitylog.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/payments.h"
#include "support/staff_support.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "sales_fixture.h"

namespace {

// One payment to store. A negative Invoice is a placeholder that StoreShift replaces with 41;
// WritePayments called directly stores the number as it stands.
struct CTestPayment {
    uint8_t PayType;
    float Amount, Tip;
    int32_t Invoice;
    uint8_t Applied = 1;
};

// One sale to store. Links holds positions in the payment list; LinkCount, when not 0, overrides
// their number as the sale's payment count.
struct CTestSale {
    CDateTime Date;
    bool Open = false;
    uint8_t Staff = 0;
    uint8_t Customers = 0;
    std::vector<int32_t> Links;
    uint8_t LinkCount = 0;  // past six links a sale keeps no numbers: the count alone
};

// Builds the whole payments file in memory, header first and then each record at PaymentOffset(n),
// and writes it out in one go. The offset one past the last record gives the file's size. A
// payment's number is its index in the list, which is what the links of a sale refer to, so the
// order of the list matters.
void WritePayments(const std::vector<CTestPayment>& payments) {
    std::vector<uint8_t> bytes(PaymentOffset(static_cast<int32_t>(payments.size())));
    const CPaymentHeader header{kPaymentHeaderMark, static_cast<int32_t>(payments.size())};
    std::memcpy(bytes.data(), &header, sizeof header);
    for (size_t n = 0; n < payments.size(); ++n) {
        CPaymentRecord record;
        record.PayType = payments[n].PayType;
        record.Amount = payments[n].Amount;
        record.Tip = payments[n].Tip;
        record.InvoiceNumber = payments[n].Invoice;
        record.Applied = payments[n].Applied;
        record.PaymentNumber = static_cast<int32_t>(n);
        record.Date = March(2, 9);
        std::memcpy(bytes.data() + PaymentOffset(static_cast<int32_t>(n)), &record, sizeof record);
    }
    WriteBytes(LocalSet.GetFileName("Payments"), bytes);
}

// NewInvoice comes before the fields are filled, and Save stores the record. On an empty store the
// invoice numbers follow the order of the calls from 0, so the 42nd sale is invoice 41.
void StoreTestSale(const CTestSale& s) {
    auto sale = std::make_unique<CSaleRecord>();
    ASSERT_GE(sale->NewInvoice(), 0);
    sale->SaleTime = s.Date;
    sale->Open = s.Open ? 1 : 0;
    sale->Paid = s.Open ? 0 : 1;
    sale->Staff = s.Staff;
    sale->CustomersServed = s.Customers;
    sale->PaymentCount = s.LinkCount ? s.LinkCount : static_cast<uint8_t>(s.Links.size());
    // Six links at most are written. With LinkCount 7 and no Links, as in the seven-payment test,
    // the count says 7 while no slot is set here.
    for (size_t k = 0; k < s.Links.size() && k < 6; ++k) sale->SlotPayment[k] = s.Links[k];
    ASSERT_GE(sale->Save(), 0);
}

// Invoices 0-40 are open or of Mia (5); invoice 41 is Sofie's (2), paid in cash and by card.
void StoreShift(const std::vector<CTestPayment>& sofiesPayments) {
    // Sofie's payments go first and so keep the numbers 0 to n-1. Mia's follow: with two payments
    // of Sofie's, invoice 1 gets payment 2, invoice 3 gets payment 3, and so on to payment 21 for
    // invoice 39.
    std::vector<CTestPayment> payments = sofiesPayments;
    for (int j = 0; j < 41; ++j) {
        const bool open = j % 2 == 0;
        std::vector<int32_t> links;
        if (!open) {
            links.push_back(static_cast<int32_t>(payments.size()));
            payments.push_back({kPayCash, 100, 10, j});
        }
        // The even invoices, 21 of them, are open and carry Sofie's number 2, so a report that
        // forgot to skip open sales would show it in her customer count. The 20 odd ones are paid
        // and Mia's.
        StoreTestSale({March(2, 8), open, static_cast<uint8_t>(open ? 2 : 5), 1, links});
    }
    std::vector<int32_t> links;
    for (size_t n = 0; n < sofiesPayments.size(); ++n) links.push_back(static_cast<int32_t>(n));
    StoreTestSale({March(2, 9), false, 2, 2, links});
    for (CTestPayment& p : payments)
        if (p.Invoice < 0) p.Invoice = 41;
    WritePayments(payments);
}

const std::vector<CTestPayment> kCashAndCard = {{kPayCash, 50, 5, -1}, {kPayVisa, 30, 3, -1}};

// What the window step was handed; it closes the window with the widths a user left.
struct CWindowSpy {
    // Takes the place of the report window while the spy lives. The callback holds this, so the
    // spy has to stay where it was built, and the destructor removes the callback before the
    // object goes.
    CWindowSpy() {
        SetReportWindow([this](CReportFields& fields) {
            // The copy is made before the widths change, so Shown keeps the widths the report
            // handed in, while fields goes back with 30 to 39.
            Shown.push_back(fields);
            if (fields.Chart) ChartCount = fields.Chart->Count;
            for (int c = 0; c < kReportColumns; ++c) fields.Widths[c] = static_cast<uint8_t>(30 + c);
        });
    }
    ~CWindowSpy() { SetReportWindow(nullptr); }
    std::vector<CReportFields> Shown;
    int ChartCount = -1;
};

std::vector<int> Ints(const uint8_t (&bytes)[kReportColumns]) { return {std::begin(bytes), std::end(bytes)}; }

// A store with US number forms and the built Danish terms, and two staff members: Sofie is number
// 2 in record 0, Mia is number 5.
class PayTypeTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        ASSERT_EQ(Head.Save(), 0);
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Load();
        TCDB = CEmployeeTable();
        for (const auto& [id, name] : {std::pair<uint8_t, const char*>{2, "Sofie"}, {5, "Mia"}})
            SetFieldText(AddTestEmployee(id, 2, "").Name, name);
        // The invoice count is a global, so it is read again for this test's folder; a count left
        // by an earlier test would not match the files.
        ReadInvoiceCount(InvoiceCount);
    }
    void TearDown() override {
        SetCashierChoice({});
        ResetClock();
        TCDB = CEmployeeTable();
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    static std::string SofiesBody(const CReportFields& fields) { return fields.Body; }

    const CDateTime From = March(2, 0, 0, 0);
    const CDateTime To = March(2, 23, 59, 59);
};

const char* const kTitle = "Medarbejder Porto/Pakke Rapport: Sofie\r\n3/2/2026 - 3/2/2026\r\n\r\n";

// Subtotal is the amount less the tip, 50 - 5 = 45, and the percentage is the tip on that
// subtotal, 5 / 45 = 11.1. Cash owed is the cash taken less both tips, 50 - 5 - 3 = 42. The
// average divides the cash of 50 by the 2 customers.
TEST_F(PayTypeTest, SalesByPayTypeListsThePaymentsTipsAndCashOwed) {
    StoreShift(kCashAndCard);
    CWindowSpy spy;
    ReportSalesByPayType(2, From, To);
    ASSERT_EQ(spy.Shown.size(), 1u);
    const CReportFields& f = spy.Shown[0];
    EXPECT_EQ(f.Title, kTitle);
    EXPECT_EQ(f.Header, "Rekord#\tBetalingsmiddel\tSubtotal\tPorto/Pakke\tTotal\t%\r\n");
    EXPECT_EQ(f.Body,
              "00041\tKontant\t45.00\t5.00\t50.00\t11.1\r\n00041\tVISA\t27.00\t3.00\t30.00\t11.1\r\n"
              "\r\nT\xE6l\tBetalingsmiddel\tSubtotal\tPorto/Pakke\tTotal\r\n__\t__\t__\t__\t__--\r\n"
              "1\tKontant\t45.00\t5.00\t50.00\r\n1\tVISA\t27.00\t3.00\t30.00\r\n"
              "\r\nCash Tips\t\t5.00\r\nNon-Cash Tips\t\t3.00\r\nNon-Cash Payments\t\t30.00\r\n"
              "Cash Owed to Kasse\t\t42.00\r\nKunder\t\t2\r\nGennemsnit\t\t25.00\r\n"
              "Slet lukket salg\t\t0\r\nSlet sendt vare\t\t0\r\n");
    EXPECT_EQ(Ints(f.Aligns), (std::vector<int>{0, 0, 2, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(f.Chart, nullptr) << "the large window";
    EXPECT_EQ(f.Slot, 0x2a);
    EXPECT_EQ(Ints(f.Widths), (std::vector<int>{12, 24, 10, 10, 10, 6, 1, 1, 1, 1}));
    int widths[kReportColumns] = {}, landscape = 0;
    ASSERT_TRUE(GlobalSettings.GetColumns(0x2a, widths, landscape));
    EXPECT_EQ(widths[0], 30) << "the widths left are stored back";
    EXPECT_EQ(widths[9], 39);
}

// The closing block of a shift, from "Cash Tips" on, and the body rows before the summary.
std::string Closing(const std::string& body) { return body.substr(body.find("\r\nCash Tips")); }
std::string PaymentRows(const std::string& body) { return body.substr(0, body.find("\r\n\r\n") + 2); }

// Sofie's sale has 2 customers in each case. A card payment alone leaves 0 cash less a tip of 3,
// so 3 is owed to the staff member. A payment that is all tip has subtotal 0, and its percentage
// stays blank, as there is nothing to divide by. A split payment gets a row but no summary line,
// yet its tip of 1 still comes off the cash: 10 - 1 = 9. Type 21 has no row, and its tip of 9
// leaves the 10 untouched.
TEST_F(PayTypeTest, TheShiftsPaymentsDecideTheRowsSummaryAndCashOwed) {
    const struct {
        const char* Name;
        std::vector<CTestPayment> Payments;
        const char* Rows;     // the payment rows, empty to leave unchecked
        const char* Summary;  // the lines after the summary heading
        const char* Owed;
        const char* Average;
    } kCases[] = {
        {"the card payment alone", {{kPayVisa, 30, 3, -1}}, "", "1\tVISA\t27.00\t3.00\t30.00\r\n",
         "Cash Owed to Medarbejder\t\t3.00", "0.00"},
        {"a payment that is all tip ends after its total", {{kPayCash, 20, 2, -1}, {kPayVisa, 4, 4, -1}},
         "00041\tKontant\t18.00\t2.00\t20.00\t11.1\r\n00041\tVISA\t0.00\t4.00\t4.00\t\r\n",
         "1\tKontant\t18.00\t2.00\t20.00\r\n1\tVISA\t0.00\t4.00\t4.00\r\n", "Cash Owed to Kasse\t\t14.00", "10.00"},
        {"split payments are rows but not summed by type", {{kPaySplit, 10, 1, -1}, {kPayCash, 10, 0, -1}},
         "00041\tDel\t9.00\t1.00\t10.00\t11.1\r\n00041\tKontant\t10.00\t0.00\t10.00\t 0.0\r\n",
         "1\tKontant\t10.00\t0.00\t10.00\r\n", "Cash Owed to Kasse\t\t9.00", "5.00"},
        {"a payment of no pay type is left out", {{kPayCash, 10, 0, -1}, {21, 99, 9, -1}},
         "00041\tKontant\t10.00\t0.00\t10.00\t 0.0\r\n", "1\tKontant\t10.00\t0.00\t10.00\r\n",
         "Cash Owed to Kasse\t\t10.00", "5.00"},
    };
    for (const auto& c : kCases) {
        // Emptying the store restarts the invoice numbers at 0, so Sofie's sale is number 41 again
        // in each case. The global count is then read again to match the emptied store.
        ASSERT_TRUE(ClearInvoiceStore([] { return true; }).value_or(false)) << c.Name;
        ReadInvoiceCount(InvoiceCount);
        StoreShift(c.Payments);
        CReportFields fields;
        SalesByPayTypeFields(2, From, To, fields);
        const std::string& body = fields.Body;
        if (*c.Rows) {
            EXPECT_EQ(PaymentRows(body), c.Rows) << c.Name;
        }
        // The underline row ends in __--, so stepping over these 4 characters and the line end, 6
        // in all, lands on the first summary line.
        const size_t summary = body.find("__--\r\n") + 6;
        EXPECT_EQ(body.substr(summary, body.find("\r\nCash Tips") - summary), c.Summary) << c.Name;
        EXPECT_NE(body.find(std::string("\r\n") + c.Owed + "\r\n"), std::string::npos) << c.Name << "\n" << body;
        EXPECT_NE(body.find(std::string("Gennemsnit\t\t") + c.Average + "\r\n"), std::string::npos) << c.Name;
    }
}

// With no sales the customer count is 1 and not 0, so the average is 0 / 1 = 0.00 instead of a
// division by zero.
TEST_F(PayTypeTest, AShiftWithoutSalesCountsOneCustomer) {
    CReportFields fields;
    SalesByPayTypeFields(2, From, To, fields);  // no invoices, no payments
    EXPECT_EQ(Closing(fields.Body),
              "\r\nCash Tips\t\t0.00\r\nNon-Cash Tips\t\t0.00\r\nNon-Cash Payments\t\t0.00\r\n"
              "Cash Owed to Kasse\t\t0.00\r\nKunder\t\t1\r\nGennemsnit\t\t0.00\r\n"
              "Slet lukket salg\t\t0\r\nSlet sendt vare\t\t0\r\n");
    EXPECT_EQ(fields.Body.find("00041"), std::string::npos);
}

TEST_F(PayTypeTest, SevenPaymentsAreFoundByInvoiceNumber) {
    // Seven payments of one sale, the fourth not applied and one of another sale among them.
    std::vector<CTestPayment> payments;
    // Seven cash payments of 10 to 16 for invoice 0, the first sale of an empty store. The sale is
    // stored without links, so the report has to find them by the invoice number in the payments.
    for (int n = 0; n < 7; ++n) payments.push_back({kPayCash, 10.0f + n, 0, 0});
    payments.insert(payments.begin() + 3, CTestPayment{kPayCash, 99, 0, 0, 0});
    // The list is now 10, 11, 12, 99, 13, 77, 14, 15, 16. The 99 has the right invoice but is not
    // applied, the 77 belongs to invoice 5, and both must be passed over without ending the
    // search.
    payments.insert(payments.begin() + 5, CTestPayment{kPayCash, 77, 0, 5});
    StoreTestSale({March(2, 9), false, 2, 1, {}, 7});
    WritePayments(payments);
    CReportFields fields;
    SalesByPayTypeFields(2, From, To, fields);
    EXPECT_EQ(PaymentRows(fields.Body),
              "00000\tKontant\t10.00\t0.00\t10.00\t 0.0\r\n00000\tKontant\t11.00\t0.00\t11.00\t 0.0\r\n"
              "00000\tKontant\t12.00\t0.00\t12.00\t 0.0\r\n00000\tKontant\t13.00\t0.00\t13.00\t 0.0\r\n"
              "00000\tKontant\t14.00\t0.00\t14.00\t 0.0\r\n00000\tKontant\t15.00\t0.00\t15.00\t 0.0\r\n"
              "00000\tKontant\t16.00\t0.00\t16.00\t 0.0\r\n");
}

TEST_F(PayTypeTest, StaffZeroTakesEverySaleAndTheStaffsVoidsAreCounted) {
    StoreShift(kCashAndCard);
    CReportFields all;
    SalesByPayTypeFields(0, From, To, all);
    // Mia's 20 cash payments of 100 and Sofie's one of 50 make 21 payments and 2,050; the tips are
    // 20 x 10 + 5 = 205, which leaves 1,845. The open sales add nothing.
    EXPECT_NE(all.Body.find("\r\n21\tKontant\t1,845.00\t205.00\t2,050.00\r\n"), std::string::npos) << all.Body;
    EXPECT_EQ(all.Title.substr(0, all.Title.find("\r\n")), "Medarbejder Porto/Pakke Rapport: ");

    std::vector<uint8_t> log(sizeof(CActivityLogHeader) + 3 * sizeof(CActivityEntry));
    const CActivityLogHeader header{kActivityLogMark, 3};
    std::memcpy(log.data(), &header, sizeof header);
    // Three entries give counts of 1 and 1, so one is left out: the two with code 82 differ in
    // their sixth value, 1 and 0, and in the hour.
    const CActivityEntry entries[] = {{1, 82, 0, 2, 0, 1, {0, 0}, 41, March(2, 10)},
                                      {1, 82, 0, 2, 0, 0, {0, 0}, 41, March(2, 11)},
                                      {1, 104, 0, 2, 0, 1, {0, 0}, 41, March(2, 12)}};
    std::memcpy(log.data() + sizeof header, entries, sizeof entries);
    WriteBytes(DataPath("Log.tlr"), log);
    CReportFields sofie;
    SalesByPayTypeFields(2, From, To, sofie);
    EXPECT_TRUE(sofie.Body.ends_with("Slet lukket salg\t\t1\r\nSlet sendt vare\t\t1\r\n")) << sofie.Body;
}

TEST_F(PayTypeTest, FromTheMenuTheStaffPromptComesFirstAndCancelShowsNothing) {
    StoreShift(kCashAndCard);
    CWindowSpy spy;
    CUiDriver driver;
    driver.OnDialog(IDD_SALESPERSON_RANGE, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    // Staff 0 makes the menu entry ask for a name, whereas SalesByPayTypeFields takes 0 to mean
    // everyone's sales.
    ReportSalesByPayType(0, From, To);
    EXPECT_TRUE(spy.Shown.empty());
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{IDD_SALESPERSON_RANGE});
    EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

// ---- the server payout ----

uint8_t ChosenStaff = 0;
bool StaffChoiceMade = false;
int StaffAsked = 0;
// Answers the staff question in place of a dialog and counts how often it is put. The index is a
// position in the staff table, not a staff number: 0 is Sofie, whose number is 2.
bool ChooseStaff(CLocalSet&, uint8_t& index) {
    ++StaffAsked;
    index = ChosenStaff;
    return StaffChoiceMade;
}

TEST_F(PayTypeTest, ServerPayoutOfTheRegistersStaffOverToday) {
    StoreShift(kCashAndCard);
    int64_t instant = 0;
    ASSERT_TRUE(InstantFromLocal(March(2, 15), false, instant));
    // The sales are of 2 March, so the clock is set to that day; otherwise the preset for today
    // would cover none of them.
    SetClockForTests(instant);
    LocalSet.Salesperson = 2;
    CWindowSpy spy;
    CUiDriver driver;
    driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) {
        EXPECT_EQ(d.Checked(IDC_SR_ALL_DATES + 1), 1) << "Today's Date";
        d.Click(IDOK);
    });
    ReportServerPayout();
    ASSERT_EQ(spy.Shown.size(), 1u);
    const CReportFields& f = spy.Shown[0];
    EXPECT_EQ(f.Title, kTitle);
    EXPECT_EQ(f.Header, "Rekord#\tPorto/Pakke\r\n");
    EXPECT_EQ(f.Body,
              "000041 Kontant = 50.00\t5.00\r\n000041 VISA = 30.00\t3.00\r\n"
              "\r\nBetalingsmiddel\tTotal\r\n__\t__--\r\nKontant\t50.00\r\nVISA\t30.00\r\n"
              "\r\nCash Tips\t5.00\r\nNon-Cash Tips\t3.00\r\nNon-Cash Payments\t30.00\r\nCash Owed to Kasse\t42.00\r\n"
              "Kunder\t2\r\nGennemsnit\t25.00\r\nTotal\t80.00\r\nSlet lukket salg\t0\r\nSlet sendt vare\t0\r\n");
    EXPECT_EQ(Ints(f.Aligns), (std::vector<int>{0, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
    // A chart with no entries still selects the chart window; a null chart, as in the other
    // report, selects the large one.
    ASSERT_NE(f.Chart, nullptr) << "the chart window";
    EXPECT_EQ(spy.ChartCount, 0) << "without a chart";
    EXPECT_EQ(f.Slot, 0x34);

    std::string title, header, body;
    BuildServerPayout(5, From, To, title, header, body);
    EXPECT_EQ(body.substr(0, body.find("\r\n") + 2), "000001 Kontant = 100.00\t10.00\r\n") << "Mia's own sales only";
}

// Number 9 is in no staff record and is treated like none kept. Cancelling the period leaves the
// count of questions at 0, which shows that the period is asked for before the staff member.
TEST_F(PayTypeTest, ServerPayoutAsksForTheStaffWhenTheRegisterKeepsNoneItKnows) {
    StoreShift(kCashAndCard);
    SetCashierChoice({nullptr, ChooseStaff});
    const struct {
        const char* Name;
        uint8_t Kept;
        bool Chosen;
        bool RangeOk;
        int Asked;
        bool Shown;
    } kCases[] = {
        {"none kept", 0, true, true, 1, true},
        {"a number nobody has", 9, true, true, 1, true},
        {"the choice cancelled", 0, false, true, 1, false},
        {"the period cancelled", 0, true, false, 0, false},
    };
    for (const auto& c : kCases) {
        LocalSet.Salesperson = c.Kept;
        ChosenStaff = 0;  // Sofie's record
        StaffChoiceMade = c.Chosen;
        StaffAsked = 0;
        CWindowSpy spy;
        CUiDriver driver;
        driver.OnDialog(IDD_SALES_RANGE, [&](CWindowProbe& d) {
            // The clock is not set in this test, so all dates are chosen; today's range would miss
            // the sales of March.
            d.Click(IDC_SR_ALL_DATES);
            d.Click(c.RangeOk ? IDOK : IDCANCEL);
        });
        ReportServerPayout();
        EXPECT_EQ(StaffAsked, c.Asked) << c.Name;
        ASSERT_EQ(spy.Shown.size(), c.Shown ? 1u : 0u) << c.Name;
        if (c.Shown) {
            EXPECT_TRUE(spy.Shown[0].Title.starts_with("Medarbejder Porto/Pakke Rapport: Sofie\r\n")) << c.Name;
        }
    }
}

// ---- the two reports in their windows ----

std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(name + "_" + (screen ? screen : "default") + ".png").string();
}

// No spy is installed here, so the reports open their real windows and the driver answers them.
class PayTypeWindowTest : public PayTypeTest {};

TEST_F(PayTypeWindowTest, EachReportOpensItsWindowWithItsOwnAlignments) {
    SetFieldText(LocalSet.ReportFont, "Arial");
    StoreShift(kCashAndCard);
    CUiDriver driver;
    driver.OnDialog(IDD_SUMMARY_LRG, [](CWindowProbe& d) {
        const CSummaryLrg* window = d.As<CSummaryLrg>();
        EXPECT_EQ(Ints(window->Aligns), (std::vector<int>{0, 0, 2, 2, 2, 2, 2, 2, 2, 2})) << "two columns left";
        EXPECT_EQ(d.RowText(IDC_SUMMARY_LIST, 0, 1), "Kontant");
        EXPECT_LE(d.ClientSize().cx, 1024);
        EXPECT_TRUE(d.SavePng(Png("sales_by_pay_type")));
        d.Click(IDOK);
    });
    ReportSalesByPayType(2, From, To);

    int64_t instant = 0;
    ASSERT_TRUE(InstantFromLocal(March(2, 15), false, instant));
    SetClockForTests(instant);
    LocalSet.Salesperson = 2;
    driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) { d.Click(IDOK); });
    driver.OnDialog(IDD_SUMMARY, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Summary") << "no chart";
        EXPECT_EQ(d.RowText(IDC_SUMMARY_LIST, 0, 0), "000041 Kontant = 50.00");
        EXPECT_EQ(d.RowText(IDC_SUMMARY_LIST, 0, 1), "5.00");
        EXPECT_TRUE(d.SavePng(Png("server_payout")));
        d.Click(IDOK);
    });
    ReportServerPayout();
    EXPECT_EQ(driver.DialogsShown(), (std::vector<UINT>{IDD_SUMMARY_LRG, IDD_SALES_RANGE, IDD_SUMMARY}));
}

}  // namespace
