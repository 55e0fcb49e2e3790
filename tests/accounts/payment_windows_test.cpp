// "Payment Activity" and "Payment History".
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/customer_accounts.h"
#include "accounts/pay_made.h"
#include "accounts/payment_history.h"
#include "platform/sound.h"
#include "resources/payment_history.h"
#include "resources/report_windows.h"
#include "store/access_check.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "tests/accounts/receivables_fixture.h"

namespace {

// The path of a picture in the working directory. With TILLORA_SCREEN set its value joins the
// name, so "payment_history" under the value "small" becomes payment_history_small.png and runs
// for different screens do not overwrite each other's pictures.
std::string ScreenPng(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(screen ? name + "_" + screen + ".png" : name + ".png").string();
}

// Runs the two payment windows on the receivables data with a recorded sound service and an access
// check the test controls. Tests refuse one right at a time by setting Refused; SetUp puts it back
// to -1, so a refusal does not reach the next test.
class PaymentWindowsTest : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        SetSoundService(&Sounds);
        // The lambda captures nothing and reads the static Refused at the time of the call, so a
        // test can change the answer while a window is open. True means the right is refused.
        SetAccessCheck([](int right) { return right == Refused; });
        Refused = -1;
    }
    static inline int Refused = -1;
    // Undoes SetUp before the base class takes its data away. A history window that a test left
    // open is destroyed here, and the sound service is unset because Sounds dies with the fixture
    // and the pointer to it would dangle.
    void TearDown() override {
        SetAccessCheck(nullptr);
        if (PaymentHistoryWindow) PaymentHistoryWindow->DestroyWindow();
        SetSoundService(nullptr);
        ReceivablesTest::TearDown();
    }
    static std::vector<std::string> Row(CWindowProbe& d, int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < kPayMadeColumns; ++c) cells.push_back(d.RowText(IDC_PM_LIST, row, c));
        return cells;
    }
    // Finds a payment by the number in the id column, since its row depends on the filter, the
    // period and the place of the totals row. Gives -1 when the payment is not listed.
    static int RowOfPayment(CWindowProbe& d, int32_t n) {
        for (int r = 0; r < d.RowCount(IDC_PM_LIST); ++r)
            if (d.RowText(IDC_PM_LIST, r, kPayMadeIdColumn) == std::to_string(n)) return r;
        return -1;
    }
    // The window must fit a screen of 1024 by 768 with 40 pixels of the height left free.
    static void ExpectFitsTheScreens(CWindowProbe& d) {
        CRect window;
        d.Window()->GetWindowRect(&window);
        EXPECT_LE(window.Width(), 1024);
        EXPECT_LE(window.Height(), 768 - 40);
    }
    // Counts the beeps of 100 Hz and 200 ms; other recorded sounds do not count.
    int Beeps() const {
        int beeps = 0;
        for (const auto& call : Sounds.Calls())
            if (call.What == "Beep" && call.Frequency == 100 && call.Milliseconds == 200) ++beeps;
        return beeps;
    }
    CRecordingSoundService Sounds;
};

TEST_F(PaymentWindowsTest, ActivityListsThePeriodsPaymentsOldestFirstWithTheirTotal) {
    CUiDriver driver;
    driver.OnDialog(IDD_PAY_MADE, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Payment Activity");
        EXPECT_EQ(d.Text(IDC_PM_FILTER), "-1");
        EXPECT_FALSE(d.IsEnabled(IDC_PM_DELETE));
        auto* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_PM_LIST));
        ASSERT_NE(list, nullptr);
        // The last column, which holds the payment number, is 0 wide: out of the user's sight, yet
        // still readable through RowText.
        const int widths[kPayMadeColumns] = {70, 65, 100, 75, 55, 110, 85, 75, 40, 0};
        for (int c = 0; c < kPayMadeColumns; ++c) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
        // Eight payments, numbered 0 to 7, and the totals row. The totals stand in the second row,
        // after the oldest payment, not at the end.
        ASSERT_EQ(d.RowCount(IDC_PM_LIST), 9);
        EXPECT_EQ(d.RowText(IDC_PM_LIST, 0, kPayMadeIdColumn), "0");
        EXPECT_EQ(d.RowText(IDC_PM_LIST, 1, 0), "Totals");
        EXPECT_EQ(d.RowText(IDC_PM_LIST, 1, 4), "89.00");
        EXPECT_EQ(Row(d, RowOfPayment(d, 5)), (std::vector<std::string>{"3/5/2026", "00004", "Anna Berg Berg ApS",
                                                                          "Kontant", "40.00", "", "", "Sofie", "", "5"}));
        EXPECT_EQ(d.RowText(IDC_PM_LIST, RowOfPayment(d, 7), 1), "Unused");
        EXPECT_EQ(d.RowText(IDC_PM_LIST, 8, kPayMadeIdColumn), "7") << "the newest last";
        ExpectTidyWindow(d, IDD_PAY_MADE, "Payment Activity", {});
        ExpectFitsTheScreens(d);
        EXPECT_TRUE(d.SavePng(ScreenPng("payment_activity")));

        // One invoice: its payments only, an unused one that names it too.
        d.SetText(IDC_PM_FILTER, "4");
        d.Focus(IDC_PM_FILTER);
        d.Key(VK_RETURN);
        // Payment 5 and the totals. With a single payment the second row is also the last.
        ASSERT_EQ(d.RowCount(IDC_PM_LIST), 2);
        EXPECT_EQ(d.RowText(IDC_PM_LIST, 0, kPayMadeIdColumn), "5");
        EXPECT_EQ(d.RowText(IDC_PM_LIST, 1, 4), "40.00");

        // Leaving the box, it shows the number the list was filtered by.
        struct Typed { const char* Text; const char* Shown; int Rows; };
        // Text without a leading number counts as invoice 0, which has no payments, so the totals
        // row stands alone. "4x" is read up to the letter and gives invoice 4 with its two rows.
        for (const Typed& t : {Typed{"abc", "0", 1}, Typed{"4x", "4", 2}}) {
            d.SetText(IDC_PM_FILTER, t.Text);
            d.Focus(IDC_PM_FILTER);
            d.Key(VK_TAB);
            EXPECT_EQ(d.Text(IDC_PM_FILTER), t.Shown) << t.Text;
            EXPECT_EQ(d.RowCount(IDC_PM_LIST), t.Rows) << t.Text;
            if (t.Shown[0] == '0') {
                EXPECT_TRUE(d.SavePng(ScreenPng("payment_activity_filter")));
            }
        }

        // The period the date range prompt gives.
        driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& range) {
            range.SetDate(IDC_SR_FIRST_DAY, CDateTime::FromParts(2026, 3, 5));
            range.SetDate(IDC_SR_LAST_DAY, CDateTime::FromParts(2026, 3, 10));
            range.SetDate(IDC_SR_START_OF_DAY, CDateTime::FromParts(2026, 3, 5, 0, 0));
            range.SetDate(IDC_SR_END_OF_DAY, CDateTime::FromParts(2026, 3, 5, 23, 59));
            range.Click(IDOK);
        });
        // Back to all invoices before the new period is listed. Filter 4, left from the loop
        // above, would give two rows instead of three.
        d.SetText(IDC_PM_FILTER, "-1");
        d.Click(IDC_PM_DATE_RANGE);
        ASSERT_EQ(d.RowCount(IDC_PM_LIST), 3);
        EXPECT_EQ(d.RowText(IDC_PM_LIST, 0, kPayMadeIdColumn), "5");
        EXPECT_EQ(d.RowText(IDC_PM_LIST, 2, kPayMadeIdColumn), "6");
        d.Click(IDOK);
    });
    // The window runs inside this call, and the checks registered above are made while it is open.
    RunPayMade(-1);
}

TEST_F(PaymentWindowsTest, OnlyTheThousandNewestMatchesAreListed) {
    // These get the numbers 8 to 1207, after the eight payments of the fixture.
    for (int i = 0; i < 1200; ++i) Pay(1, -1, kPayCash, 1, 3, 13, 0);
    const std::vector<CPayMadeRow> rows = PayMadeRows(-1, FirstPaymentDate(), CDateTime::Now());
    ASSERT_EQ(rows.size(), 1001u);
    // The newest thousand of 1208 payments are 208 to 1207, and the totals row makes 1001. The
    // total covers the listed payments: 1,000.00, though 1200 payments of 1.00 were added.
    EXPECT_EQ(rows[0][kPayMadeIdColumn], std::to_string(8 + 200));
    EXPECT_EQ(rows[1][4], "1,000.00");
    EXPECT_EQ(rows.back()[kPayMadeIdColumn], std::to_string(8 + 1199));
    // A gift card's number spends the card.
    Pay(3, 8, kPayTypeGiftCard, 2.50f, 3, 13, 1, "6012345678901234");
    const std::vector<CPayMadeRow> card = PayMadeRows(8, FirstPaymentDate(), CDateTime::Now());
    ASSERT_EQ(card.size(), 2u);
    // Of the sixteen digits the list shows the last four.
    EXPECT_EQ(card[0][6], "#####1234");
    // Nothing in the period: the totals row alone.
    const std::vector<CPayMadeRow> none = PayMadeRows(-1, CDateTime::FromParts(2025, 1, 1), CDateTime::FromParts(2025, 2, 1));
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0][0], "Totals");
}

TEST_F(PaymentWindowsTest, DeletingAPaymentReopensItsInvoiceAndCreditsTheCustomer) {
    CCustomer anna;
    ASSERT_TRUE(anna.ReadById(3));
    const float before = anna.Balance;
    // Puts a stored Point of 7, past payment 5, on disk. Deleting that payment must bring it back
    // to 5, which the end of the test reads from the file.
    COptPointRecord stored;
    stored.Point = 7;
    WriteBytes(DataPath("OptPay.tlr"), std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&stored),
                                                            reinterpret_cast<uint8_t*>(&stored) + sizeof stored));
    CUiDriver driver;
    driver.OnDialog(IDD_PAY_MADE, [&](CWindowProbe& d) {
        // Without right 71 nothing goes, and nothing beeps.
        Refused = kRightDeleteActivityPayment;
        d.PickRow(IDC_PM_LIST, RowOfPayment(d, 5));
        d.Click(IDC_PM_DELETE);
        EXPECT_EQ(d.RowText(IDC_PM_LIST, RowOfPayment(d, 5), 4), "40.00");
        Refused = -1;
        // The totals row is no payment.
        d.PickRow(IDC_PM_LIST, 1);
        d.Click(IDC_PM_DELETE);
        EXPECT_EQ(d.RowCount(IDC_PM_LIST), 9);
        d.PickRow(IDC_PM_LIST, RowOfPayment(d, 5));
        EXPECT_TRUE(d.IsEnabled(IDC_PM_DELETE));
        d.Click(IDC_PM_DELETE);
        // The row stays in the list under its old number with the deletion mark as its comment,
        // and Delete is disabled so that it cannot be deleted again.
        EXPECT_EQ(d.RowText(IDC_PM_LIST, RowOfPayment(d, 5), 5), "* Deleted");
        EXPECT_FALSE(d.IsEnabled(IDC_PM_DELETE));
        d.Click(IDOK);
    });
    RunPayMade(-1);
    // Delete was clicked three times; the click without the right made no beep.
    EXPECT_EQ(Beeps(), 2);
    ASSERT_TRUE(anna.ReadById(3));
    EXPECT_FLOAT_EQ(anna.Balance, before + 40.00f);
    CPaymentRecord gone;
    // The deleted slot can still be loaded, with its amount cleared.
    ASSERT_TRUE(gone.Load(5));
    EXPECT_EQ(gone.Amount, 0.0f);
    auto four = std::make_unique<CSale>();
    ASSERT_TRUE(four->ReadInvoice(4));
    // The 40.00 was the invoice's one payment, so without it the sale is open again and owes its
    // whole 54.00.
    EXPECT_EQ(four->Open, 1);
    EXPECT_EQ(four->Paid, 0);
    EXPECT_FLOAT_EQ(four->Balance, 54.00f);
    EXPECT_EQ(four->PaymentCount, 0);
    EXPECT_EQ(four->PayType, kPayTerms) << "a terms sale stays one";
    COptPay point;
    ASSERT_TRUE(point.Read());
    EXPECT_EQ(point.Record.Point, 5);
}

TEST_F(PaymentWindowsTest, APaymentOfASaleHeldElsewhereIsKept) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    const std::vector<uint8_t> payments = ReadBytes(DataPath("Pymnt.tlr"));
    // Another register has invoice 4 open until this test lets it go.
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    ASSERT_EQ(WhyForkingIsUnsafe(), "");
    const pid_t child = fork();
    if (child == 0) {
        // The child must drop its own copy of the write end. While that stayed open, its read
        // below would never see the end of the pipe.
        close(toChild[1]);
        CSale four;
        four.InvoiceNumber = 4;
        const char held = four.TryLock() ? 1 : 0;
        char done = 0;
        // Reports whether the lock was gained, then blocks in read with the lock still held.
        if (write(fromChild[1], &held, 1) == 1) (void)read(toChild[0], &done, 1);
        // _exit leaves without running the exit handlers and the test teardown that the child
        // inherited from the parent.
        _exit(0);
    }
    close(toChild[0]);
    char held = 0;
    ASSERT_EQ(read(fromChild[0], &held, 1), 1);
    // Without the lock in the child the rest would test nothing.
    ASSERT_EQ(held, 1);
    CUiDriver driver;
    driver.ExpectMessageBox("Can not delete payment\n\nThis sale is open in another computer.", IDOK);
    driver.OnDialog(IDD_PAY_MADE, [&](CWindowProbe& d) {
        d.PickRow(IDC_PM_LIST, RowOfPayment(d, 5));
        d.Click(IDC_PM_DELETE);
        d.Click(IDOK);
    });
    RunPayMade(-1);
    // Closing the last write end ends the child's read and lets it exit. It has to come before
    // waitpid, which would otherwise wait for ever.
    close(toChild[1]);
    waitpid(child, nullptr, 0);
    // Byte for byte the same file: the refusal came before anything was written.
    EXPECT_EQ(ReadBytes(DataPath("Pymnt.tlr")), payments);
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(PaymentWindowsTest, HistoryShowsTheCurrentSalesPaymentsAndIsMadeAgainAfterClosing) {
    auto sale = std::make_unique<CSale>();
    ASSERT_TRUE(sale->ReadInvoice(8));
    sale->SaleTime = CDateTime::FromParts(2026, 3, 14, 9, 5);
    sale->Cashier = 2;
    sale->Total = 80.50f;
    ASSERT_EQ(sale->Store(), 8);
    const int32_t cash = Pay(3, 8, kPayCash, 50.00f, 3, 14, 1);
    const int32_t visa = Pay(3, 8, kPayVisa, 30.50f, 3, 14, 1);
    LinkStored(8, {cash, visa});
    // CurrentSale is read after the sale is stored and its payments linked, because the window
    // shows CurrentSale and not the file's invoice.
    ASSERT_TRUE(CurrentSale.ReadInvoice(8));
    CUiDriver driver;
    ASSERT_NE(CreatePaymentHistoryWindow(nullptr), nullptr);
    CWnd* first = PaymentHistoryWindow;
    driver.Pump();
    CWindowProbe d(PaymentHistoryWindow);
    EXPECT_EQ(d.Caption(), "Payment History");
    // As wide as the longest payment line: 12 for the name, 8 for the amount, a blank and 10 for
    // the date.
    const std::string dashes(31, '-');
    const std::string text = "        Dato 3/14/2026\r\n         Tid 9:05 AM\r\n  Ekspedient Sofie\r\n       Kunde Anna Berg\r\n" +
                             dashes + "\r\n     Kontant   50.00 3/14/2026\r\n        VISA   30.50 3/14/2026\r\n" + dashes +
                             "\r\n      Betalt   80.50\r\n       Saldo    0.00";
    EXPECT_EQ(d.Text(IDC_PH_TEXT), text);
    auto* edit = dynamic_cast<CEdit*>(PaymentHistoryWindow->GetDlgItem(IDC_PH_TEXT));
    ASSERT_NE(edit, nullptr);
    int start = 0, end = 0;
    edit->GetSel(start, end);
    const int crs = static_cast<int>(std::count(text.begin(), text.end(), '\r'));
    EXPECT_EQ(start, end);
    // The caret stands at the end with nothing selected. An edit control may count a line break as
    // one character or as two, so the text's length and that length less its nine carriage returns
    // are both accepted.
    EXPECT_TRUE(end == static_cast<int>(text.size()) || end == static_cast<int>(text.size()) - crs) << end;
    EXPECT_EQ(CreatePaymentHistoryWindow(nullptr), first) << "one window";
    EXPECT_TRUE(d.SavePng(ScreenPng("payment_history")));

    // A sale without payments: Paid 0 and the total owed.
    CurrentSale.ReadInvoice(4);
    // Cleared in memory alone; the stored invoice keeps its payment. The window follows when
    // RefreshPaymentHistory builds the text anew, and the two rows of dashes then meet.
    CurrentSale.PaymentCount = 0;
    RefreshPaymentHistory();
    EXPECT_NE(d.Text(IDC_PH_TEXT).find(dashes + "\r\n" + dashes + "\r\n      Betalt    0.00\r\n       Saldo   54.00"),
              std::string::npos);

    d.Click(IDOK);
    // Closing finishes in the message loop. After it the global pointer is null, which is what
    // lets the next call make a new window instead of handing back the old one.
    driver.Pump();
    EXPECT_EQ(PaymentHistoryWindow, nullptr);
    ASSERT_NE(CreatePaymentHistoryWindow(nullptr), nullptr);
    EXPECT_NE(PaymentHistoryWindow, nullptr);
}

}  // namespace
