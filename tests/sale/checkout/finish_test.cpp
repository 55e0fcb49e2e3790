// Finishing a sale end to end: what lands in the payment, invoice, sold-item and customer files,
// the customer display and the activity log, and the stops that keep a sale open.
#include <gtest/gtest.h>

#include "checkout_support.h"
#include "platform/file.h"
#include "resources/change.h"
#include "sale/sale.h"
#include "sale/stock_updates.h"
#include "store/activitylog.h"
#include "support/smtp_support.h"
#include "web/mail_send.h"

namespace {

using FinishTest = CheckoutTest;

// A range that reaches past the end gives an empty vector, so a file that is too short fails the
// comparison instead of being read out of bounds.
std::vector<uint8_t> Bytes(const std::vector<uint8_t>& file, size_t at, size_t count) {
    return at + count <= file.size() ? std::vector<uint8_t>(file.begin() + at, file.begin() + at + count)
                                     : std::vector<uint8_t>{};
}
using B = std::vector<uint8_t>;

// Follows one sale through every file it touches. The files are read as raw bytes, so a change in
// record layout shows here even if the program could still read its own files.
TEST_F(FinishTest, ACashSaleOfTwoMugsLeavesItsRecordsTheDisplayAndOneLogEntry) {
    // SetUp turned this off; with it on, Finish asks for the cash on the number pad.
    EXPECT_EQ(ChangeHead([](CHead& head) { head.MustEnterCashPaid = 1; }), 0);
    CFakePort& pole = MapPole();
    ForAnn();
    RingMugs();
    ASSERT_FLOAT_EQ(CurrentSale.Total, 25);
    CUiDriver driver;
    // Digits are cents: 3000 is 30.00, which leaves 5.00 change on the 25.00 sale. The windows are
    // scripted before Finish, which waits for their answers.
    OnPad(driver, "3000");
    driver.OnDialog(IDD_CHANGE, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_CHANGE_TEXT), "Retur: 5.00");
        d.Click(IDOK);
    });
    ASSERT_TRUE(CurrentSale.Finish(1));

    const auto pay = Payments();
    // An 8-byte header and one record of 132 bytes, hence the 8 + n offsets below.
    ASSERT_EQ(pay.size(), 140u);
    EXPECT_EQ(Bytes(pay, 0, 8), (B{8, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(pay[8 + 1], 1);
    EXPECT_EQ(pay[8 + 5], 1);
    EXPECT_EQ(Bytes(pay, 8 + 6, 2), (B{1, 0}));
    EXPECT_EQ(Bytes(pay, 8 + 8, 4), (B{0, 0, 0, 0}));
    EXPECT_EQ(Bytes(pay, 8 + 12, 4), (B{0, 0, 0, 0}));
    EXPECT_EQ(Bytes(pay, 8 + 20, 4), (B{0, 0, 0xC8, 0x41}));

    const auto invs = ReadBytes(DataPath("Invs.tlr"));
    EXPECT_EQ(Bytes(invs, 4, 3), (B{1, 0, 1}));
    EXPECT_EQ(invs[4 + 15], 1);
    EXPECT_EQ(Bytes(invs, 4 + 56, 4), (B{0, 0, 0, 0}));
    // Little-endian floats: 0x41C80000 is the total 25, and the next two are 30 tendered
    // (0x41F00000) and 5 change (0x40A00000).
    EXPECT_EQ(Bytes(invs, 4 + 156, 4), (B{0, 0, 0xC8, 0x41}));
    EXPECT_EQ(Bytes(invs, 4 + 164, 4), (B{0, 0, 0xF0, 0x41}));
    EXPECT_EQ(Bytes(invs, 4 + 188, 4), (B{0, 0, 0xA0, 0x40}));

    const auto sold = ReadBytes(DataPath("Sold.tlr"));
    ASSERT_EQ(sold.size(), 176u);
    EXPECT_FLOAT_EQ(ValueAt<float>(sold, 8 + 64), 2.0f);
    // Qualified because CheckoutTest has a Stored of its own for customers, which hides the one
    // for products. Ten mugs less the two sold leave 8.
    EXPECT_FLOAT_EQ(StoreTest::Stored(Mug).Stock, 8);

    const auto cust = ReadBytes(DataPath("Cust.tlr"));
    EXPECT_EQ(Bytes(cust, 8, 2), (B{4, 0}));
    EXPECT_EQ(Bytes(cust, 10, 2), (B{1, 0}));
    EXPECT_EQ(Bytes(cust, 12, 12), (B{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Paid in full, the sale leaves no balance on Ann's account.
    EXPECT_FLOAT_EQ(ValueAt<float>(cust, 32), 0.0f);
    EXPECT_FLOAT_EQ(ValueAt<float>(cust, 36), 25.0f);

    const std::string shown = pole.Received();
    EXPECT_NE(shown.find("Total 25.00"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Change 5.00"), std::string::npos) << shown;

    const auto log = ReadBytes(DataPath("Log.tlr"));
    // Room for exactly one entry, so a second log entry would fail here.
    ASSERT_EQ(log.size(), sizeof(CActivityLogHeader) + sizeof(CActivityEntry));
    EXPECT_EQ(log[8 + 1], 79);
    EXPECT_FALSE(CurrentSale.IsOpen());
}

TEST_F(FinishTest, ARefundTakenAsStoreCreditWritesBothRecordsAndLeavesACredit) {
    EXPECT_EQ(ChangeHead([](CHead& head) { head.OfferStoreCredit = 1; }), 0);
    ForAnn();
    // A quantity of -1 at 10.00 is a return and makes the total -10.
    Ring(0, Mug, "Mug", -1, 10.00f);
    ASSERT_FLOAT_EQ(CurrentSale.Total, -10);
    CUiDriver driver;
    // The question is answered Yes, and that is what turns the refund into store credit.
    driver.ExpectMessageBox("Issue store Kredit of 10.00\nTo Kunde: Ann\n\n", IDYES);
    driver.OnDialog(IDD_CHANGE, [](CWindowProbe& d) { d.Click(IDOK); });
    ASSERT_TRUE(CurrentSale.Finish(1));

    const auto pay = Payments();
    // One record settles the sale and one holds the credit. -10 is applied to invoice 0, and +10
    // has invoice -1, so it belongs to no sale and stays free to use.
    ASSERT_EQ(pay.size(), 8u + 2 * 132);
    const CPayment refund = PaymentAt(pay, 0), credit = PaymentAt(pay, 1);
    EXPECT_EQ(refund.PayType, 14);
    EXPECT_FLOAT_EQ(refund.Amount, -10);
    EXPECT_EQ(refund.InvoiceNumber, 0);
    EXPECT_EQ(refund.Applied, 1);
    EXPECT_EQ(credit.PayType, 14);
    EXPECT_FLOAT_EQ(credit.Amount, 10);
    EXPECT_EQ(credit.InvoiceNumber, -1);
    EXPECT_EQ(credit.Applied, 0);
    EXPECT_EQ(credit.CustomerId, Ann);
    // A negative balance is money the store owes the customer.
    EXPECT_FLOAT_EQ(Stored(Ann).Balance, -10);
    // The access check of store credit is in the log.
    const auto log = ReadBytes(DataPath("Log.tlr"));
    EXPECT_EQ(log[8 + 1], 66);
}

TEST_F(FinishTest, ATermsRefundIsWrittenAsStoreCreditWithNoBalanceLeft) {
    CCustomer ann = Stored(Ann);
    // With payment terms on the customer, this Finish(2) goes through without a scripted window,
    // yet leaves the same pair of records as the refund above.
    ann.PaymentTerms = 1;
    ASSERT_TRUE(ann.Update());
    ForAnn();
    Ring(0, Mug, "Mug", -1, 10.00f);
    ASSERT_TRUE(CurrentSale.Finish(2));
    const auto pay = Payments();
    ASSERT_EQ(pay.size(), 8u + 2 * 132);
    EXPECT_FLOAT_EQ(PaymentAt(pay, 0).Amount, -10);
    EXPECT_EQ(PaymentAt(pay, 0).InvoiceNumber, 0);
    EXPECT_FLOAT_EQ(PaymentAt(pay, 1).Amount, 10);
    EXPECT_EQ(PaymentAt(pay, 1).InvoiceNumber, -1);
    EXPECT_FLOAT_EQ(Stored(Ann).Balance, -10);
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(0));
    // The sale is read back from disk. Its total of -10 is met by the payment of -10, and
    // recomputing the balance must agree with the stored value.
    EXPECT_NEAR(stored.Balance, 0, 0.001);
    EXPECT_NEAR(stored.UpdateBalance(), 0, 0.001);
}

TEST_F(FinishTest, CashBackIsACashPaymentAndTheCardPaysItWithTheSale) {
    EXPECT_EQ(ChangeHead([](CHead& head) { head.MustSelectPaymentType = 1; }), 0);
    Ring(0, Mug, "Mug", 1, 30.00f);
    CUiDriver driver;
    // Answered in this order: cash back brings up the number pad for 20.00, then the pay type is
    // asked again and Visa takes the whole.
    OnPayTypes(driver, {kPayCashBack, kPayVisa});
    OnPad(driver, "2000");
    driver.OnDialog(IDD_CHANGE, [](CWindowProbe& d) { d.Click(IDOK); });
    ASSERT_TRUE(CurrentSale.Finish(0));
    const auto pay = Payments();
    ASSERT_EQ(pay.size(), 8u + 2 * 132);
    EXPECT_EQ(PaymentAt(pay, 0).PayType, 1);
    // 0xC1A00000 is -20: the cash handed out is a negative cash payment. With Visa's 30 + 20 = 50
    // the two add up to the sale's 30.
    EXPECT_EQ(Bytes(pay, 8 + 20, 4), (B{0, 0, 0xA0, 0xC1}));
    EXPECT_FLOAT_EQ(CurrentSale.SlotChange[0], 20);
    EXPECT_EQ(PaymentAt(pay, 1).PayType, 6);
    EXPECT_FLOAT_EQ(PaymentAt(pay, 1).Amount, 50);
    // The card payment also carries the cash back part, 20, in a field of its own.
    EXPECT_EQ(Bytes(pay, 8 + 132 + 56, 4), (B{0, 0, 0xA0, 0x41}));
    EXPECT_EQ(ExactShown, (std::vector<std::string>{"30.00", "50.00"})) << "the second with the cash back";
}

TEST_F(FinishTest, CreditOnAccountPaysTheSaleAndTheRestStaysOnTheAccount) {
    // Becomes payment 0 and brings Ann's balance to -30.
    GiveAnnCredit(30);
    ForAnn();
    Ring(0, Mug, "Mug", 1, 20.00f);
    CUiDriver driver;
    driver.ExpectMessageBox("Kunde: Ann\n Has a Kredit of 30.00\n\nWould you like to apply that towards this sale?",
                            IDYES);
    driver.OnDialog(IDD_CHANGE, [](CWindowProbe& d) { d.Click(IDOK); });
    ASSERT_TRUE(CurrentSale.Finish(1));
    const auto pay = Payments();
    // 8 + 3 * 132. The credit of 30 is split: record 0 keeps the 20 used and is applied to invoice
    // 0, record 1 takes the unused 10, and record 2 belongs to the sale with amount 0.
    ASSERT_EQ(pay.size(), 404u);
    const CPayment applied = PaymentAt(pay, 0), rest = PaymentAt(pay, 1), share = PaymentAt(pay, 2);
    EXPECT_FLOAT_EQ(applied.Amount, 20);
    EXPECT_EQ(applied.Applied, 1);
    EXPECT_EQ(applied.InvoiceNumber, 0);
    EXPECT_FLOAT_EQ(rest.Amount, 10);
    EXPECT_EQ(rest.Applied, 0);
    // All bits set is -1 as a signed number: the rest is tied to no invoice.
    EXPECT_EQ(Bytes(pay, 8 + 132 + 12, 4), (B{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_FLOAT_EQ(share.Amount, 0);
    EXPECT_EQ(share.InvoiceNumber, 0);
    EXPECT_FLOAT_EQ(CurrentSale.Balance, 0);
    // -30 before the sale, 20 used, -10 left.
    EXPECT_FLOAT_EQ(Stored(Ann).Balance, -10);
    // Rebuilding the sale's links from the payment file finds the same payments.
    CSale again;
    ASSERT_TRUE(again.ReadInvoice(0));
    again.ReadPayments();
    EXPECT_NEAR(again.Balance, 0, 0.001);
    EXPECT_EQ(again.SlotPayment[0], 0);
    // Payment 1 is the unused rest; linking it would count the same credit towards this sale.
    EXPECT_NE(again.SlotPayment[1], 1);
}

TEST_F(FinishTest, ACancelledGiftCardNumberLeavesThePaymentOnTheAccountOnce) {
    ForAnn();
    // Kind 9 is what the scripted card service treats as a gift card line.
    Ring(0, Mug, "GIFT", 1, 25.00f, 0, 9);
    // The first sell is cancelled and the second goes through.
    Cards.SellCancels = 1;
    EXPECT_FALSE(CurrentSale.Finish(1));
    EXPECT_TRUE(CurrentSale.IsOpen());
    // The money was taken but the sale is not finished, so the 25 stands as credit on Ann's
    // account for now.
    EXPECT_FLOAT_EQ(Stored(Ann).Balance, -25);
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(stored.Open, 1);
    // The open sale is stored with its payment linked, so the next finish finds it paid and does
    // not ask for the money again.
    EXPECT_EQ(stored.PaymentCount, 1);
    EXPECT_EQ(stored.SlotPayment[0], 0);
    // Nothing printed, taken or loaded: no stock moved for the line yet.
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].QtyTaken, 0);

    ASSERT_TRUE(CurrentSale.Finish(1));
    EXPECT_FLOAT_EQ(Stored(Ann).Balance, 0);
    EXPECT_EQ(Cards.Sells, 2);
    // Still a single record after two finishes: 8 + 132.
    EXPECT_EQ(Payments().size(), 140u);
}

TEST_F(FinishTest, AStoreThatFailsKeepsTheSaleOpenAndTakesTheCardLoadsBack) {
    Ring(0, Mug, "GIFT", 1, 25.00f, 0, 9);
    // Shortens how long a held file is retried, so the failure comes quickly; the longer bound is
    // put back once the file is released.
    SetSharingRetryBound(50);
    CFile held;
    // Opened without sharing, so Finish cannot write the sold items. modeCreate is there because
    // no sale has made the file yet.
    ASSERT_TRUE(held.Open(DataPath("Sold.tlr"), CFile::modeReadWrite | CFile::modeCreate | CFile::shareExclusive));
    CUiDriver driver;
    driver.ExpectMessageBox("The sale could not be stored.", IDOK);
    EXPECT_FALSE(CurrentSale.Finish(1));
    // Released before the stored sale is read back below.
    held.Close();
    SetSharingRetryBound(30000);
    EXPECT_TRUE(CurrentSale.IsOpen());
    // "Sold" is held, so the open sale cannot be saved either: the marks are settled from the
    // invoice as the file holds it.
    EXPECT_EQ(Cards.Settles, std::vector<bool>{false});
    EXPECT_EQ(CurrentSale.Items[0].GiftCardLoaded, 0) << "taken back, so the next finish loads it again";
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(stored.Items[0].GiftCardLoaded, 0) << "the stored sale loads nothing yet";
}

TEST_F(FinishTest, AStockThatCannotBeTakenKeepsTheSaleOpenUntilTheNextFinishTakesIt) {
    RingMugs();
    SetSharingRetryBound(50);
    {
        CFile held;  // another register writing the products
        ASSERT_TRUE(held.Open(DataPath("Prod.tlr"), OpenFlags::ReadWrite));
        CUiDriver driver;
        // Two boxes in this order: first that the products could not be opened, then that the
        // stock was not taken.
        driver.ExpectMessageBox(kProductsOpenFailed, IDOK);
        driver.ExpectMessageBox(kStockNotTaken, IDOK);
        EXPECT_FALSE(CurrentSale.Finish(1));
    }
    EXPECT_TRUE(CurrentSale.IsOpen());
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(stored.Open, 1) << "not stored as finished";
    // Nothing was taken halfway: the stock is still the 10 from SetUp.
    EXPECT_FLOAT_EQ(StoreTest::Stored(Mug).Stock, 10);

    // The block above has ended and let go of the products, so the same sale finishes now: 10 - 2
    // = 8 in stock, with the first payment used again.
    ASSERT_TRUE(CurrentSale.Finish(1));
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(stored.Open, 0);
    EXPECT_FLOAT_EQ(StoreTest::Stored(Mug).Stock, 8);
    EXPECT_EQ(Payments().size(), 140u) << "paid once";
}

// A queue that rejects jobs, a device that takes no bytes: the receipt is lost, and the cashier
// is told so; the sale is stored all the same.
TEST_F(FinishTest, AReceiptThePrinterRefusesIsToldAndTheSaleIsStored) {
    CUiDriver driver;
    driver.AddPrinterQueue("Receipt");
    driver.RejectPrinterJobs("Receipt");
    // SetUp sets all copies to 0; without this one nothing would be printed and nothing could be
    // refused.
    LocalSet.Copies[0] = 1;
    int32_t invoice = 0;
    // The first pass goes through a printer queue, the second writes to a device. On Linux
    // /dev/full fails each write as if the disk were full.
    for (const std::string device : {"Receipt", "/dev/full"}) {
        if (invoice > 0) {
            // The first pass uses invoice 0 from SetUp; later passes need a new sale, and
            // NewInvoice returns its number.
            CurrentSale = CSale();
            ASSERT_EQ(CurrentSale.NewInvoice(), invoice);
        }
        SetFieldText(LocalSet.SlotDevice[0], device);
        RingMugs(1);
        driver.ExpectMessageBox("The receipt could not be printed on \"" + device + "\".", IDOK);
        driver.OnDialog(IDD_CHANGE, [](CWindowProbe& d) { d.Click(IDOK); });
        ASSERT_TRUE(CurrentSale.Finish(1)) << device;
        CSale stored;
        ASSERT_TRUE(stored.ReadInvoice(invoice)) << device;
        EXPECT_EQ(stored.Open, 0) << device;
        ++invoice;
    }
    // One box for each pass, so the loss is told once and not repeated.
    EXPECT_EQ(driver.MessageBoxTexts().size(), 2u);
    EXPECT_TRUE(driver.PrinterJobs().empty());
}

TEST_F(FinishTest, PointsStopAtTheTopOfTheirField) {
    CCustomer ann = Stored(Ann);
    ann.Points = 30000;
    ASSERT_TRUE(ann.Update());
    ForAnn();
    // 20 pieces at 250 points earn 5000, and 30000 + 5000 = 35000 is more than a signed 16-bit
    // field holds. The total stops at 32767 and does not wrap to a negative number.
    Ring(0, Mug, "Mug", 20, 1.00f, 250);
    ASSERT_TRUE(CurrentSale.Finish(1));
    EXPECT_EQ(Stored(Ann).Points, 32767);
}

TEST_F(FinishTest, TheDayCountersAndTheHourlyReportsAreClaimedInTheStoredSettings) {
    EXPECT_EQ(ChangeHead([](CHead& head) {
        head.HourlyEmailReports = 1;
        // Neither 99 nor the day -1 below can match the clock, so this finish must see a new hour
        // and a new day.
        head.LastHourlyReportHour = 99;
        head.CounterDay = -1;
        head.SalesToday = 40;
    }), 0);
    RingMugs();
    ASSERT_TRUE(CurrentSale.Finish(1));
    CDateTime::Parts now;
    CDateTime::Now().GetParts(now);
    const auto head = ReadBytes(DataPath("Retail.pos"));
    EXPECT_EQ(head[1405], now.Hour);
    // The old count of 40 belonged to another day, so counting starts again and this sale is the
    // first.
    EXPECT_EQ(ValueAt<int16_t>(head, 1744), 1);
    EXPECT_TRUE(TakeHourlyReportsClaim());
    // Taking the claim uses it up, so one finish leads to one set of reports.
    EXPECT_FALSE(TakeHourlyReportsClaim());

    CurrentSale = CSale();
    ASSERT_EQ(CurrentSale.NewInvoice(), 1);
    RingMugs(1);
    ASSERT_TRUE(CurrentSale.Finish(1));
    EXPECT_EQ(ValueAt<int16_t>(ReadBytes(DataPath("Retail.pos")), 1744), 2);
    // The second sale falls in an hour already claimed: it raises the day's count to 2 and leaves
    // no new claim.
    EXPECT_FALSE(TakeHourlyReportsClaim());
}

TEST_F(FinishTest, TheReceiptCopyGoesOnlyToOnePlainAddress) {
    struct Case {
        const char* Email;
        bool Sent;
    };
    // The line break would start another mail header, the comma and semicolon would each name a
    // second recipient, and the last has no domain.
    const Case kCases[] = {
        {"ann@example.com", true},
        {"ann@example.com\r\nBcc: eve@example.com", false},
        {"ann@example.com, eve@example.com", false},
        {"ann@example.com;eve@example.com", false},
        {"ann", false},
    };
    // Only the plain address gets its copy: the server holds one message, to Ann.
    CSmtpTestServer server(Root + "smtp", "pa55");
    ASSERT_NE(server.Port(), 0u);
    EXPECT_EQ(ChangeHead([&server](CHead& head) {
        head.EmailReceiptAuto = 1;
        SetFieldText(head.SmtpServer, "127.0.0.1");
        SetFieldText(head.MailSenderAddress, "till@shop.example");
        head.SmtpPort = server.Port();
        head.SmtpLoginMethod = 0;
    }), 0);
    int invoice = 0;
    for (const auto& c : kCases) {
        CCustomer ann = Stored(Ann);
        SetFieldText(ann.Email, c.Email);
        ASSERT_TRUE(ann.Update());
        if (invoice > 0) {
            CurrentSale = CSale();
            ASSERT_EQ(CurrentSale.NewInvoice(), invoice);
        }
        ++invoice;
        ForAnn();
        RingMugs(1);
        MessageBoxRecorder boxes;
        ASSERT_TRUE(CurrentSale.Finish(1)) << c.Email;
        // Must come before the server is looked at, or the message might not have arrived yet.
        JoinBackgroundMail();  // the copy goes on a thread of its own
        EXPECT_EQ(boxes.Texts, std::vector<std::string>{}) << c.Email;
        // Only the first case can show a new message here. It stays on the server, so later passes
        // find message 1 again, and the check after the loop that message 2 is empty covers them.
        EXPECT_EQ(server.Message(1) != "", c.Sent || invoice > 1) << c.Email;
    }
    const std::string copy = server.Message(1);
    EXPECT_NE(copy.find("Rcpt: <ann@example.com>"), std::string::npos) << copy;
    EXPECT_NE(copy.find("Subject: Invoice Copy\n"), std::string::npos) << copy;
    EXPECT_NE(copy.find("<table width='400'>"), std::string::npos) << copy;
    EXPECT_EQ(server.Message(2), "");
    // The copy's settings go to the message, not into the store's settings.
    const auto head = ReadBytes(DataPath("Retail.pos"));
    EXPECT_EQ(head[12] & 0x90, 0);
}

}  // namespace
