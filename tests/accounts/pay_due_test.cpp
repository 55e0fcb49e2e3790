// "Unpaid Invoices" and "Overdue Invoices".
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounts/dues.h"
#include "accounts/pay_due.h"
#include "reportview/report_frame.h"
#include "resources/pay_due.h"
#include "resources/pay_make.h"
#include "store/payment_terms.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"
#include "tests/accounts/receivables_fixture.h"

namespace {

// Checks the lists of unpaid and overdue invoices as plain rows, as a printed report and through
// the two windows that show them. The fixture puts invoices 4 and 8 on payment term 1 once the
// base data is stored, so they fall due 30 days after the sale: 3/2/2026 gives 4/1/2026. Tests
// edit stored invoices through Change and then ask for the list again. The window tests register
// their dialog handlers first, because the Run call at the end opens the window and plays them.
std::string ScreenPng(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(screen ? name + "_" + screen + ".png" : name + ".png").string();
}

// Invoice 4 and the open invoice 8 have "NET 30".
class PaymentWindowsDueTest : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        // The terms file is made with its fixed terms: 1 is "NET 30".
        ASSERT_EQ(ReadPaymentTerms().size(), 2u);
        ASSERT_EQ(GetPaymentTermText(1), "NET 30");
        Change(4, [](CSale& s) { s.TermsId = 1; });
        Change(8, [](CSale& s) { s.TermsId = 1; });
    }
    // Reads the invoice afresh, edits it and stores it under its own number. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    template <typename F>
    static void Change(int32_t n, F change) {
        auto sale = std::make_unique<CSale>();
        ASSERT_TRUE(sale->ReadInvoice(n));
        change(*sale);
        ASSERT_EQ(sale->Store(), n);
    }
    static std::vector<std::string> Numbers(const CPayDueList& list) {
        std::vector<std::string> numbers;
        for (const CPayDueRow& row : list.Rows) numbers.push_back(row[0]);
        return numbers;
    }
    // Static, so that the report hook, a lambda without captures, can write to it.
    static inline CReportFields Printed;
};

TEST_F(PaymentWindowsDueTest, UnpaidListsEveryClosedInvoiceNotPaidNewestFirst) {
    const CPayDueList list = UnpaidInvoiceRows();
    // 2 and 5 to 7 are paid, 8 is still open.
    ASSERT_EQ(Numbers(list), (std::vector<std::string>{"00004", "00003", "00001", "00000"}));
    // The sum is of the Due column, not of Total: 14.00 and 3.00 for the first two rows, and 9.00
    // on invoices 1 and 0 together.
    EXPECT_DOUBLE_EQ(list.Sum, 26.0);
    const CPayDueRow terms = {"00004", "Anna Berg", "54.00", "14.00", "3/2/2026", "NET 30", "4/1/2026"};
    EXPECT_EQ(list.Rows[0], terms);
    const CPayDueRow gone = {"00003", "", "3.00", "3.00", "2/28/2026", "COD", ""};
    EXPECT_EQ(list.Rows[1], gone) << "a customer no longer in the store, terms without a term";
    // Once the pay type is not terms, the column shows the pay type's name, although TermsId is
    // still 1.
    Change(4, [](CSale& s) { s.PayType = kPayCash; });
    EXPECT_EQ(UnpaidInvoiceRows().Rows[0][5], "Kontant");
}

TEST_F(PaymentWindowsDueTest, OverdueNeedsATermWhoseDueDateHasPassedOpenOrNot) {
    struct Case {
        CDateTime now;
        std::vector<std::string> numbers;
    };
    // The due date itself is not yet overdue: invoice 4, due 4/1, appears on 4/2. Invoice 8, sold
    // 3/13, is due 4/12 and appears on 4/13 while still open.
    const Case cases[] = {
        {CDateTime::FromParts(2026, 3, 14, 9, 30), {}},
        {CDateTime::FromParts(2026, 4, 1, 9, 0), {}},
        {CDateTime::FromParts(2026, 4, 2, 9, 0), {"00004"}},
        {CDateTime::FromParts(2026, 4, 13, 9, 0), {"00008", "00004"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Numbers(OverdueInvoiceRows(c.now)), c.numbers) << FormatDateTime(c.now, 0);
    Change(4, [](CSale& s) { s.Balance = 0; });
    EXPECT_EQ(Numbers(OverdueInvoiceRows(CDateTime::FromParts(2026, 4, 13, 9, 0))), std::vector<std::string>{"00008"});
}

TEST_F(PaymentWindowsDueTest, TheReportRunsOldestFirstWithTheFirstFiveColumns) {
    const CPayDueList list = OverdueInvoiceRows(CDateTime::FromParts(2026, 4, 13, 9, 0));
    // The rows go in newest first, 8 before 4, and PayDueReport turns them round. The terms and
    // due date columns are left out.
    const CReportFields report = PayDueReport(list.Rows, CDateTime::FromParts(2026, 4, 13, 9, 0));
    EXPECT_EQ(report.Title.substr(0, 25), "\n\nUnpaid Invoices Report\n");
    EXPECT_EQ(report.Header, "Record#\tCustomer\tTotal\tDue\tDate\n");
    EXPECT_EQ(report.Body,
              "00004\tAnna Berg\t54.00\t14.00\t3/2/2026\n"
              "00008\tAnna Berg\t30.00\t30.00\t3/13/2026\n");
    EXPECT_EQ(report.Widths[1], 30);
    EXPECT_EQ(report.Aligns[3], 2);
    EXPECT_FALSE(report.Landscape);
}

TEST_F(PaymentWindowsDueTest, UnpaidWindowOpensTheCustomersAccountAndRefills) {
    SetReportPrinting([](const CReportFields& r) { Printed = r; });
    CUiDriver driver;
    std::string opened;
    // Runs inside the PickRow below, while the list window is still open. Clearing the balance
    // here is what the list must notice when it refills.
    driver.OnDialog(IDD_PAY_MAKE, [&](CWindowProbe& d) {
        opened = d.Text(IDC_PMK_NAME);
        Change(4, [](CSale& s) { s.Balance = 0; });
        d.Click(IDOK);
    });
    driver.OnDialog(IDD_PAY_DUE, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Unpaid Invoices");
        auto* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_PD_LIST));
        ASSERT_NE(list, nullptr);
        const int widths[kPayDueColumns] = {70, 160, 70, 70, 70, 90, 70};
        for (int c = 0; c < kPayDueColumns; ++c) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
        ASSERT_EQ(d.RowCount(IDC_PD_LIST), 4);
        EXPECT_EQ(d.Text(IDC_PD_TOTAL), "26.00");
        EXPECT_EQ(d.RowText(IDC_PD_LIST, 0, 5), "NET 30");
        EXPECT_TRUE(d.SavePng(ScreenPng("unpaid_invoices")));
        d.Click(IDC_PD_PRINT);
        // The window lists 00004 first, but its printout starts with the oldest invoice.
        EXPECT_EQ(Printed.Body.substr(0, 6), "00000\t");
        ASSERT_TRUE(d.PickRow(IDC_PD_LIST, 0));
        CCustomer third;
        ASSERT_TRUE(third.ReadById(3));
        EXPECT_EQ(opened, FieldText(third.Name)) << "the sale's customer";
        ASSERT_EQ(d.RowCount(IDC_PD_LIST), 3) << "paid in the account window";
        // 26.00 less the 14.00 that invoice 4 owed.
        EXPECT_EQ(d.Text(IDC_PD_TOTAL), "12.00");
        d.Click(IDOK);
    });
    RunUnpaidInvoices();
}

TEST_F(PaymentWindowsDueTest, OverdueWindowListsThePassedTerms) {
    int64_t later = 0;
    ASSERT_TRUE(InstantFromLocal(CDateTime::FromParts(2026, 4, 13, 9, 0), false, later));
    // RunOverdueInvoices takes no time as an argument, so the clock must stand on 13 April before
    // the window opens.
    SetClockForTests(later);
    CUiDriver driver;
    driver.OnDialog(IDD_PAY_OVERDUE, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Overdue Invoices");
        ASSERT_EQ(d.RowCount(IDC_PD_LIST), 2);
        EXPECT_EQ(d.RowText(IDC_PD_LIST, 0, 0), "00008");
        EXPECT_EQ(d.RowText(IDC_PD_LIST, 0, 6), "4/12/2026");
        // 14.00 due on invoice 4 and 30.00 on invoice 8.
        EXPECT_EQ(d.Text(IDC_PD_TOTAL), "44.00");
        EXPECT_TRUE(d.SavePng(ScreenPng("overdue_invoices")));
        d.Click(IDOK);
    });
    RunOverdueInvoices();
}

}  // namespace
