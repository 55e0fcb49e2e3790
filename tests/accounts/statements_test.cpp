/*
 * Checks customer statements, payment lists, balances and the balance report against exact
 * expected results. The fixture replaces the report window with a hook that copies the finished
 * report into Shown and counts it in ShownCount, so a test calls a report function and then
 * compares title, header, body and layout. HTML statements and balances come back as return values
 * instead. Several tests change stored records or raw file bytes and then call the same functions
 * again, so the second result has to reflect the changed files.
 */
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "accounts/customer_accounts.h"
#include "accounts/statements.h"
#include "reportview/report_frame.h"
#include "resources/report_windows.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "store/progress.h"
#include "store/sale_record.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "tests/accounts/receivables_fixture.h"

namespace {

// Both outlive a single test, so SetUp resets them. At namespace scope the hook can write them
// without capturing anything.
CReportFields Shown;
int ShownCount = 0;

class StatementsTest : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        Shown = CReportFields();
        ShownCount = 0;
        // The report is copied, so a test can still read it after the report function has
        // returned. The count tells one report from two, which the copy alone would not.
        SetReportWindow([](CReportFields& report) {
            Shown = report;
            ++ShownCount;
        });
    }
    // Expected texts built with T follow the term table, so they hold in whatever language its
    // terms are.
    static std::string T(int n) { return TermTable.Term(n); }
    // As a vector the alignments compare as a whole, and a failure prints the values.
    static std::vector<uint8_t> Aligns(const CReportFields& r) { return {std::begin(r.Aligns), std::end(r.Aligns)}; }
};

// Saldo is a running sum: invoice 4 brings it to 54.00, its payment of 40.00 to 14.00, and the
// 5.00 on account to 9.00. Invoice 6 was paid with store credit, so its row repeats 14.00.
TEST_F(StatementsTest, TheStatementRunsTheBalanceThroughInvoicesPaymentsAndMoneyOnAccount) {
    StatementText(3);
    ASSERT_EQ(ShownCount, 1);
    EXPECT_EQ(Shown.Title, "Kunde Saldo\r\n\r\nAnna Berg\r\nBerg ApS\r\nStorgade 1\r\nAarhus, DK 8000\r\n555-0101\r\n\r\n");
    EXPECT_EQ(Shown.Header, "Rekord#\tDato\tTotal\tTilgodehavende\tBetalingsmiddel\tBetaling\tSaldo\r\n");
    // Invoice 2 is paid and older than this month; invoice 8 is open; store credit moves nothing.
    EXPECT_EQ(Shown.Body,
              "4\t3/2/2026\t54.00\t14.00\tBetingelser\t\t54.00\r\n"
              "\t3/5/2026\t\t\tKontant\t-40.00\t14.00\r\n"
              "6\t3/10/2026\t10.00\t0.00\tKredit\t\t14.00\r\n"
              "Not Used\t3/12/2026\t\t\tKontant\t-5.00\t9.00\r\n");
    EXPECT_EQ(Shown.Slot, 25);
    // The array has ten entries for seven headings. The columns with 2 that have a heading are the
    // four amounts; the dates and names have 0.
    EXPECT_EQ(Aligns(Shown), (std::vector<uint8_t>{0, 0, 2, 2, 0, 2, 2, 2, 2, 2}));
}

// Customer 0 and the unknown customer 77 end the same way: one message for each call and no
// report. The functions that return a value give 0 or an empty text.
TEST_F(StatementsTest, WithoutACustomerNothingIsShown) {
    MessageBoxRecorder boxes;
    StatementText(0);  // the finder is not there: nobody is chosen
    StatementText(77);
    EXPECT_EQ(boxes.Texts, (std::vector<std::string>{"No customer found.", "No customer found."}));
    EXPECT_EQ(ShownCount, 0);
    EXPECT_EQ(RecalcCustomerBalance(77), 0.0f);
    EXPECT_EQ(StatementHtml(0), "");
    EXPECT_EQ(StatementHtml(77), "");
}

TEST_F(StatementsTest, TheHtmlStatementListsEveryClosedInvoiceAndEscapesItsTexts) {
    const std::string html = StatementHtml(3);
    // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
    // test.
    const std::string lead =
        "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.0 Transitional//EN'><html><head><title></title></head><body>\n";
    EXPECT_EQ(html.rfind(lead, 0), 0u) << html;
    const std::string table =
        "Kunde Saldo for: Anna Berg\n<table width='100%'><tr><td>Rekord#</td><td>Dato</td><td>Total</td>"
        "<td>Tilgodehavende</td><td>Betalingsmiddel</td><td>Betaling</td><td>Saldo</td></tr>"
        "<tr><td>2</td><td>2/27/2026</td><td>20.00</td><td>0.00</td><td>Kontant</td><td></td><td>20.00</td></tr>"
        "<tr><td></td><td>2/27/2026</td><td></td><td></td><td>Kontant</td><td>-20.00</td><td>0.00</td></tr>"
        "<tr><td>4</td><td>3/2/2026</td><td>54.00</td><td>14.00</td><td>Betingelser</td><td></td><td>54.00</td></tr>"
        "<tr><td></td><td>3/5/2026</td><td></td><td></td><td>Kontant</td><td>-40.00</td><td>14.00</td></tr>"
        "<tr><td>6</td><td>3/10/2026</td><td>10.00</td><td>0.00</td><td>Kredit</td><td></td><td>14.00</td></tr>"
        "<tr><td>Not Used</td><td>3/12/2026</td><td></td><td></td><td>Kontant</td><td>-5.00</td><td>9.00</td></tr>"
        "</table><b>Saldo: 9.00</b>";
    // Guards the subtraction below: with a shorter text the unsigned difference would wrap round
    // and substr would throw instead of failing the check.
    ASSERT_GE(html.size(), table.size());
    // The closing part is compared as a whole. Unlike the text statement it starts with the paid
    // invoice 2, which raises the balance to 20.00 and back to 0.00, so the final 9.00 is the
    // same.
    EXPECT_EQ(html.substr(html.size() - table.size()), table);

    CCustomer anna;
    ASSERT_TRUE(anna.ReadById(3));
    // The name holds an ampersand and angle brackets, so a missed or doubled escape changes the
    // text searched for. Update has to store it first, because StatementHtml is given just the
    // customer's number.
    SetFieldText(anna.Name, "Ann & <i>Co</i>");
    ASSERT_TRUE(anna.Update());
    EXPECT_NE(StatementHtml(3).find("Kunde Saldo for: Ann &amp; &lt;i&gt;Co&lt;/i&gt;\n"), std::string::npos);
}

TEST_F(StatementsTest, TheCustomersPaymentsAreListedAppliedOrNot) {
    // A gift card's number is what spends it.
    Pay(3, 8, kPayTypeGiftCard, 2.50f, 3, 13, 1, "6012345678901234");
    // The amount is the fifth line's only difference in kind: with 0 it must leave no row, while
    // the gift card's 2.50 on the same invoice and day is listed.
    Pay(3, 8, kPayCash, 0, 3, 13, 1);  // no amount: never listed
    ReportCustomerPayments(3);
    ASSERT_EQ(ShownCount, 1);
    EXPECT_EQ(Shown.Title, "Kunde Betalinger\r\n\r\n");
    // The literal is split because a hex escape takes in as many hex digits as follow, and the "b"
    // is one of them. Joined, the escape would no longer be the single byte F8.
    EXPECT_EQ(Shown.Header, "Rekord#\tBetalingsmiddel\tBel\xF8" "b\tDato\tInfo\tEkspedient\r\n");
    // Amounts are positive here, though the statement shows payments as negative. Money on account
    // has "none" in place of the five-digit invoice number, and of the card's sixteen digits the
    // last four remain.
    EXPECT_EQ(Shown.Body,
              "00002\tKontant\t20.00\t2/27/2026\t\tSofie\r\n"
              "00004\tKontant\t40.00\t3/5/2026\t\tSofie\r\n"
              "00006\tKredit\t10.00\t3/10/2026\t\tSofie\r\n"
              "none\tKontant\t5.00\t3/12/2026\t\tSofie\r\n"
              "00008\t" + PayTypeName(kPayTypeGiftCard) + "\t2.50\t3/13/2026\t#####1234\tSofie\r\n");
    EXPECT_EQ(Shown.Slot, 40);
    EXPECT_EQ(Aligns(Shown), (std::vector<uint8_t>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(StatementsTest, PrintedStatementsTakeEachListedCustomerOnAPageOfItsOwn) {
    // The unreadable customer stands between two good ones, so a page break too many would show.
    // The running balance starts again for Bent: 2.00 owed less 1.00 on account gives 1.00.
    StatementPrint({3, 77, 1});
    ASSERT_EQ(ShownCount, 1);
    EXPECT_EQ(Shown.Title, "Kunde Saldo\r\n\r\n");
    // Only invoices with something owed; customer 77 cannot be read.
    EXPECT_EQ(Shown.Body,
              "Anna Berg\r\n"
              "4\t3/2/2026\t54.00\t14.00\tBetingelser\t\t54.00\r\n"
              "\t3/5/2026\t\t\tKontant\t-40.00\t14.00\r\n"
              "Not Used\t3/12/2026\t\t\tKontant\t-5.00\t9.00\r\n"
              "<page>\t\r\n"
              "Bent Holm\r\n"
              "1\t2/21/2026\t2.00\t2.00\tBetingelser\t\t2.00\r\n"
              "Not Used\t3/1/2026\t\t\tKontant\t-1.00\t1.00\r\n");
    // A break separates two customers, so a list of one has none.
    StatementPrint({3});
    EXPECT_EQ(Shown.Body.find("<page>"), std::string::npos);
}

TEST_F(StatementsTest, BalancesComeFromTheInvoicesAndTheMoneyOnAccount) {
    EXPECT_FLOAT_EQ(RecalcCustomerBalance(3), 9.00f);
    // Results come in the order of the numbers asked for, and customer 50 gets 0. Customer 3 has
    // 14.00 owed less 5.00 on account, which is 9.00.
    EXPECT_EQ(CustomerBalances({1, 2, 3, 9, 50}), (std::vector<float>{1.00f, 7.00f, 9.00f, 3.00f, 0.0f}));
    // Money on account before the payments point is settled already.
    COptPointRecord point;
    point.Point = 5;
    // The record's bytes are written as the whole file. With the point at 5 customer 1 loses the
    // 1.00 on account and rises to 2.00, while customer 3's 5.00 still counts.
    WriteBytes(DataPath("OptPay.tlr"), std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&point),
                                                            reinterpret_cast<uint8_t*>(&point) + sizeof point));
    EXPECT_EQ(CustomerBalances({1, 3}), (std::vector<float>{2.00f, 9.00f}));
}

TEST_F(StatementsTest, TheBalancesMoveTheCallersProgressOverTheCustomersAsTheInvoicesAreRead) {
    // Copies of invoice 5 (closed, no customer), so that the read steps the progress a few times.
    const std::string path = LocalSet.GetFileName(kInvoicesFile.Name);
    std::vector<uint8_t> invoices = ReadBytes(path);
    const auto first = invoices.begin() + kInvoicesFile.Offset(5);
    // The record is copied out before the buffer grows, since resize and insert may move the
    // buffer and leave the iterator invalid.
    const std::vector<uint8_t> copy(first, first + kInvoicesFile.RecordSize);
    int32_t count = 0;
    std::memcpy(&count, invoices.data(), sizeof count);
    // The file starts with its record count and records are numbered from 0, so Offset(count) is
    // the end of the last one. Cutting there puts the copies directly behind it.
    invoices.resize(static_cast<size_t>(kInvoicesFile.Offset(count)));
    for (int n = 0; n < 600; ++n) invoices.insert(invoices.end(), copy.begin(), copy.end());
    count += 600;
    std::memcpy(invoices.data(), &count, sizeof count);
    WriteBytes(path, invoices);
    struct CLog : CProgress {
        int Starts = 0;
        std::vector<int32_t> Positions;
        void Start(int32_t, int32_t, const std::string&) override { ++Starts; }
        void SetPos(int32_t pos1, int32_t) override { Positions.push_back(pos1); }
    } log;
    EXPECT_EQ(CustomerBalances({1, 2, 3, 9, 50}, &log), (std::vector<float>{1.00f, 7.00f, 9.00f, 3.00f, 0.0f}));
    EXPECT_EQ(log.Starts, 0) << "the caller's bar is kept";
    // Also protects the reads of Positions[2] below. A position strictly between 0 and 5 shows
    // that the bar moves during the read and doesn't jump from start to end.
    ASSERT_GE(log.Positions.size(), 4u);
    EXPECT_TRUE(std::is_sorted(log.Positions.begin(), log.Positions.end()));
    EXPECT_GT(log.Positions[2], 0);
    EXPECT_LT(log.Positions[2], 5);
    EXPECT_EQ(log.Positions.back(), 5) << "the bar ends at the number of customers";
}

TEST_F(StatementsTest, AnInvoiceNumberDamagedToTheLargestSizesNothing) {
    StatementText(3);
    // Results from the undamaged files are kept first; after the damage the same calls must give
    // the same answers.
    const std::string statement = Shown.Body;
    const std::string html = StatementHtml(3);
    const std::vector<float> balances = CustomerBalances({1, 2, 3});
    // Invoice 4's stored number no longer fits its place.
    std::vector<uint8_t> invoices = ReadBytes(DataPath("Invs.tlr"));
    const int32_t damaged = INT32_MAX;
    std::memcpy(invoices.data() + kInvoicesFile.Offset(4) + offsetof(CSaleRecord, InvoiceNumber), &damaged, sizeof damaged);
    WriteBytes(DataPath("Invs.tlr"), invoices);

    StatementText(3);
    EXPECT_EQ(Shown.Body, statement) << "listed by its place, with its payments";
    EXPECT_EQ(StatementHtml(3), html);
    // Must merely run to its end on the damaged file; the balances after it are compared with the
    // earlier ones.
    CustomerStatements({1, 3});
    EXPECT_EQ(CustomerBalances({1, 2, 3}), balances);
}

TEST_F(StatementsTest, APaymentPastTheSixLinksCountsOnceAndTheInvoiceIsMended) {
    // Invoice 7 (4.00, no customer) becomes Bent's 70.00 sale, paid by seven payments of 10.00
    // that no relink has marked yet.
    auto sale = std::make_unique<CSale>();
    ASSERT_TRUE(sale->ReadInvoice(7));
    sale->Customer = 1;
    sale->Total = 70;
    sale->Balance = 70;
    ASSERT_EQ(sale->Store(), 7);
    CPaymentRecord old;
    ASSERT_TRUE(old.Load(3));
    // Pointed at invoice 5, payment 3 cannot count towards invoice 7, whose PaymentCount must come
    // out as exactly 7.
    old.InvoiceNumber = 5;
    ASSERT_FALSE(old.Save());
    std::vector<int32_t> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(Pay(1, 7, kPayCash, 10, 3, 12, 0));

    // The seven payments cover the 70.00. Had just six counted, 10.00 would stay owed and the
    // result would be 11.00; with the seventh counted twice it would be -9.00.
    EXPECT_FLOAT_EQ(RecalcCustomerBalance(1), 1.00f);  // 2.00 owed on invoice 1, 1.00 on account
    for (int32_t n : seven) {
        CPaymentRecord p;
        ASSERT_TRUE(p.Load(n));
        EXPECT_EQ(p.Applied, 1) << n;
    }
    ASSERT_TRUE(sale->ReadInvoice(7));
    EXPECT_EQ(sale->PaymentCount, 7);
    EXPECT_FLOAT_EQ(sale->Balance, 0.0f);
    EXPECT_EQ(sale->Paid, 1);
    // A second run starts from payments now marked as applied and a mended invoice, and must not
    // count them again.
    EXPECT_FLOAT_EQ(RecalcCustomerBalance(1), 1.00f);
}

TEST_F(StatementsTest, SalesWithABalanceSortByNameBytesAroundCustomersThatAreGone) {
    BalanceReport();
    ASSERT_EQ(ShownCount, 1);
    EXPECT_EQ(Shown.Title, T(25) + " with a Balance\r\n\r\n");
    EXPECT_EQ(Shown.Header, T(9) + "\t" + T(52) + "\t" + T(50) + "\t" + T(37) + "\t" + T(53) + "\r\n");
    // Three tabs put the word in the fourth column and the sum in the fifth, below the balances it
    // adds up.
    const std::string total = "\t\t\t" + T(37) + "\t";
    // "Bent" before "anna" by their bytes; nothing passes invoice 3, whose customer is gone.
    EXPECT_EQ(Shown.Body, "Bent Holm\t1\t2/21/2026\t2.00\t2.00\r\n" + total + "2.00\r\n\r\n" +
                              "anna lund\t0\t2/20/2026\t7.00\t7.00\r\n" + total + "7.00\r\n\r\n" +
                              "\t3\t2/28/2026\t3.00\t3.00\r\n" + total + "3.00\r\n\r\n" +
                              "Anna Berg\t4\t3/2/2026\t54.00\t14.00\r\n" + total + "14.00\r\n\r\n" +
                              "\t\t\t" + T(37) + " " + T(53) + "\t26.00\r\n");
    EXPECT_EQ(Shown.Slot, 24);
    EXPECT_EQ(Aligns(Shown), (std::vector<uint8_t>{0, 0, 0, 2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(StatementsTest, AReportShowsInTheLargeReportWindow) {
    // Takes out the hook from SetUp, so the report opens its real window and the driver has a
    // dialog to answer.
    SetReportWindow(nullptr);
    CUiDriver driver;
    std::string caption;
    driver.OnDialog(IDD_SUMMARY_LRG, [&](CWindowProbe& d) {
        caption = d.Text(IDC_SUMMARY_CAPTION);
        d.Click(IDOK);
    });
    BalanceReport();
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{IDD_SUMMARY_LRG});
    EXPECT_NE(caption.find(T(25) + " with a Balance"), std::string::npos) << caption;
}

}  // namespace
