// The Sale Information window's totals rows and its payment deletion.
#include "checkout_support.h"
#include "register/sale_info.h"
#include "resources/payouts.h"
#include "resources/customer_find.h"
#include "resources/pad.h"
#include "resources/prompts.h"
#include "resources/sale_info.h"
#include "sale/sale_info_rows.h"
#include "terms/numbers.h"

namespace {

// Checks the rows that SaleInfoRows builds from a sale, what DeleteSalePayment does to the records
// behind them, and the window that shows them. Pay stores a payment under the current sale's
// invoice number and then lets the sale read its payments again, so file and sale agree before a
// test starts. The deletion tests load payment 0 and compare the payment file, the stored invoice
// and Ann's balance, which must change together or not at all. The window tests build on this
// fixture and work through CWindowProbe, with CUiDriver answering the dialogs.
class SaleInfoTest : public CheckoutTest {
protected:
    // A cash payment of the current sale, linked and stored.
    int32_t Pay(float amount, uint8_t payType = 1) {
        CPayment payment;
        payment.PayType = payType;
        payment.CustomerId = CurrentSale.Customer;
        payment.InvoiceNumber = CurrentSale.InvoiceNumber;
        payment.Amount = amount;
        payment.Applied = 1;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. Add returns false on success.
        EXPECT_FALSE(payment.Add());
        // Has to follow Add: the sale finds its payments in the file.
        CurrentSale.ReadPayments();
        return payment.PaymentNumber;
    }
    // Ann's finished sale of two mugs (25.00), paid in cash: payment 0.
    void FinishedCashSale() {
        RingMugs();
        ForAnn();
        // Tests load payment 0 by number, so this must be the first payment in the file.
        ASSERT_EQ(Pay(25.00f), 0);
        // The finished state is set by hand instead of calling Finish, so the one payment in the
        // file is the one made above.
        CurrentSale.Paid = 1;
        CurrentSale.Open = 0;
        ASSERT_GE(CurrentSale.Store(), 0);
    }
    static std::vector<std::string> Keys(const std::vector<CSaleInfoRow>& rows) {
        std::vector<std::string> keys;
        for (const auto& row : rows) keys.push_back(row.Key);
        return keys;
    }
};

TEST_F(SaleInfoTest, TotalsRowsFollowTheSale) {
    CSale sale;
    sale.Subtotal = 10.00f;
    sale.Tax2 = 0.80f;
    sale.Total = 10.80f;
    sale.Balance = 10.80f;
    auto rows = SaleInfoRows(sale);
    // The keys fix the order of the rows: subtotal, tax, total, a line of dashes with an empty
    // key, balance. Only Tax2 was given an amount, and it gets the only tax row.
    EXPECT_EQ(Keys(rows), (std::vector<std::string>{"s", "t2", "y", "", "Balance"}));
    EXPECT_EQ(rows[0].Extend, "10.00");
    EXPECT_EQ(rows[1].Extend, "0.80");
    EXPECT_EQ(rows[2].Extend, "10.80");
    EXPECT_EQ(rows[3].Extend, "--------");
    EXPECT_EQ(rows[4].Description, TermTable.Term(53));
    EXPECT_EQ(rows[4].Extend, "10.80");

    // Paid with no links but a pay type: the method, then "Paid" without an amount.
    sale.Paid = 1;
    sale.PayType = 1;
    rows = SaleInfoRows(sale);
    // The four rows up to the dashes, then method and "Paid". Balance still holds 10.80 here, so
    // it is the Paid flag and not the amount that removes the balance row.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4].Description, TermTable.Term(69));
    EXPECT_EQ(rows[4].Extend, PayTypeName(1));
    EXPECT_EQ(rows[5].Description, TermTable.Term(38));
    EXPECT_EQ(rows[5].Extend, "");
}

TEST_F(SaleInfoTest, PaymentRowsComeFromTheLinksAndPastSixFromThePaymentFile) {
    RingMugs(8);  // 100.00
    for (int k = 0; k < 3; ++k) Pay(5.00f);
    auto rows = SaleInfoRows(CurrentSale);
    ASSERT_EQ(rows.size(), 7u);  // s, y, dashes, three payments, balance
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(rows[3 + k].Key, "z00" + std::to_string(k));
        EXPECT_EQ(rows[3 + k].Code, std::to_string(k));
        EXPECT_EQ(rows[3 + k].Extend, "5.00");
    }
    // Brings the payments to eight: six fit in the sale's links, and numbers 6 and 7 must come
    // from the payment file.
    for (int k = 3; k < 8; ++k) Pay(5.00f);
    ASSERT_EQ(CurrentSale.PaymentCount, 8);
    rows = SaleInfoRows(CurrentSale);
    int payments = 0;
    // The dashes row has an empty key; reading [0] of an empty std::string gives a zero character,
    // so that row is simply not counted.
    for (const auto& row : rows) payments += row.Key[0] == 'z';
    EXPECT_EQ(payments, 8);
    // Three rows stand before the payments, so row 10 is the eighth payment, number 7.
    EXPECT_EQ(rows[3 + 7].Code, "7");
}

TEST_F(SaleInfoTest, DeletingTheOnlyPaymentReopensTheSaleWithItsBalanceDue) {
    FinishedCashSale();
    const float owed = Stored(Ann).Balance;
    CPayment payment;
    ASSERT_TRUE(payment.Load(0));
    MessageBoxRecorder boxes;
    ASSERT_TRUE(DeleteSalePayment(payment));
    EXPECT_TRUE(boxes.Texts.empty());
    // Taking the payment away makes Ann owe its 25.00 again.
    EXPECT_FLOAT_EQ(Stored(Ann).Balance, owed + 25.00f);
    // The record keeps its place in the file and is only marked. InvoiceNumber 0 alone would not
    // show that, as this very sale is invoice 0; PaymentNumber -1 and the note do.
    const CPayment deleted = PaymentAt(Payments(), 0);
    EXPECT_EQ(deleted.InvoiceNumber, 0);
    EXPECT_EQ(deleted.PaymentNumber, -1);
    EXPECT_EQ(FieldText(deleted.PaymentInfo), "* Deleted");
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(stored.Open, 1);
    EXPECT_EQ(stored.PaymentCount, 0);
    EXPECT_EQ(stored.PayType, 0);
    EXPECT_FLOAT_EQ(stored.Balance, 25.00f);
    // The register sees the reopened sale.
    EXPECT_EQ(CurrentSale.Open, 1);
    EXPECT_FLOAT_EQ(CurrentSale.Balance, 25.00f);
}

TEST_F(SaleInfoTest, DeletingOneOfSeveralPaymentsKeepsTheOthersLinked) {
    RingMugs();
    ForAnn();
    Pay(10.00f);
    Pay(15.00f, 10);
    CPayment payment;
    ASSERT_TRUE(payment.Load(0));
    MessageBoxRecorder boxes;
    ASSERT_TRUE(DeleteSalePayment(payment));
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(stored.PaymentCount, 1);
    // The remaining payment moves up into slot 0 with its own type and amount, leaving no gap
    // where payment 0 was.
    EXPECT_EQ(stored.SlotPayment[0], 1);
    EXPECT_EQ(stored.SlotPayType[0], 10);
    EXPECT_FLOAT_EQ(stored.SlotTendered[0], 15.00f);
    EXPECT_EQ(stored.PayType, 10);
    // 25.00 less the 15.00 still paid.
    EXPECT_FLOAT_EQ(stored.Balance, 10.00f);
    EXPECT_EQ(stored.Open, 1);
}

TEST_F(SaleInfoTest, APaymentThatCannotBeDeletedLeavesTheCustomerOwingNothingMore) {
    FinishedCashSale();
    const float owed = Stored(Ann).Balance;
    const auto before = Payments();
    CPayment payment;
    ASSERT_TRUE(payment.Load(0));
    CPaymentFile holder;  // another register in the middle of its own payment
    // While this handle is open the deletion cannot get at the payment file.
    ASSERT_EQ(holder.Open(OpenFlags::ReadWrite), 0);
    // Shortens the wait for the held file so that the deletion gives up soon. The bound outlives
    // this test, so it is raised again below; the check in between is an EXPECT because an ASSERT
    // would return before that happens.
    SetSharingRetryBound(50);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(DeleteSalePayment(payment));
    SetSharingRetryBound(30000);
    holder.Close();
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{kPaymentNotDeleted});
    // The balance must not be raised before the payment is really gone, or Ann would owe 25.00 for
    // a payment that still counts.
    EXPECT_FLOAT_EQ(Stored(Ann).Balance, owed);
    EXPECT_EQ(Payments(), before);
}

TEST_F(SaleInfoTest, ASaleOpenOnAnotherRegisterKeepsItsPayment) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    FinishedCashSale();
    const auto before = Payments();
    const float owed = Stored(Ann).Balance;
    CPayment payment;
    ASSERT_TRUE(payment.Load(0));
    // This register has to let go of its sale first, or the other one could not take it.
    ReleaseSaleLock();
    CHoldingRegister other;
    ASSERT_TRUE(other.Held);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(DeleteSalePayment(payment));
    // A sale held elsewhere is refused with its own message, not the one for a payment file that
    // cannot be written.
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{kPaymentHeldElsewhere});
    EXPECT_EQ(Payments(), before);
    EXPECT_FLOAT_EQ(Stored(Ann).Balance, owed);
}

}  // namespace

namespace {

class SaleInfoWindowTest : public SaleInfoTest {
protected:
    void TearDown() override {
        // A failed ASSERT can leave a test with the window still open, and the pointer is shared
        // by all tests. Closing the window sets it to null, hence the check.
        if (SaleInfoWindow) SaleInfoWindow->DestroyWindow();
        SaleInfoTest::TearDown();
    }
    static void SetAddress(uint16_t id, const char* address, const char* city, const char* state, const char* postal) {
        CCustomer c;
        ASSERT_TRUE(c.ReadById(id));
        SetFieldText(c.Address, address);
        SetFieldText(c.City, city);
        SetFieldText(c.State, state);
        SetFieldText(c.PostalCode, postal);
        // The same for each customer given an address; the points line of the window is checked
        // against it.
        c.Points = 120;
        ASSERT_TRUE(c.Update());
    }
};

TEST_F(SaleInfoWindowTest, ShowsTheSaleAndKeepsOneWindow) {
    const uint16_t berg = AddCustomer("Anna Berg", "Berg ApS");
    SetAddress(berg, "Storgade 1", "Aarhus", "DK", "8000");
    const uint16_t ship = AddCustomer("Lager Nord", "Berg ApS");
    SetAddress(ship, "Havnevej 12", "Aalborg", "DK", "9000");
    RingMugs(4);  // 50.00
    CurrentSale.Customer = berg;
    CurrentSale.ShipTo = ship;
    CurrentSale.CalcTotals();
    // Three payments of 30.00 against 50.00 leave a balance due, so the list has seven rows:
    // subtotal, total, dashes, payments 0 to 2 in rows 3 to 5, and balance.
    Pay(10.00f);
    Pay(15.00f, 10);
    Pay(5.00f);
    CUiDriver driver;
    OpenSaleInfo(nullptr);
    ASSERT_NE(SaleInfoWindow, nullptr);
    CSaleInfo* first = SaleInfoWindow;
    OpenSaleInfo(nullptr);
    // A second call must reuse the open window, not build another.
    EXPECT_EQ(SaleInfoWindow, first);
    CWindowProbe d(SaleInfoWindow);
    EXPECT_EQ(d.Caption(), TermTable.Term(390));
    EXPECT_EQ(d.Text(IDC_SI_CUSTOMER_TEXT), "Anna Berg\nBerg ApS\nStorgade 1\nAarhus, DK 8000\n");
    EXPECT_EQ(d.Text(IDC_SI_POINTS), TermTable.Term(157) + ": 120");
    EXPECT_EQ(d.Text(IDC_SI_RECORD), " " + TermTable.Term(52) + ": 0");
    EXPECT_EQ(d.RowCount(IDC_SI_TOTALS), 7);
    EXPECT_EQ(d.RowText(IDC_SI_TOTALS, 3, 0), "z000");
    EXPECT_EQ(d.RowText(IDC_SI_TOTALS, 5, 3), "2");
    // With both flags set the zeros are ignored: the call neither moves nor resizes the window, so
    // the size measured next is the one it opened with.
    SaleInfoWindow->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_LE(d.ClientSize().cx, 1024);
    EXPECT_LE(d.ClientSize().cy, 768);
    EXPECT_TRUE(d.SavePng(Png("sale_info.png")));
    // A payment row opens that payment's details; Cancel changes nothing.
    driver.OnDialog(IDD_DELETE_PRINT, [](CWindowProbe& details) {
        EXPECT_EQ(details.RowText(IDC_DP_LIST, 0, 1), FormatMoney(10.00f));
        details.Click(IDCANCEL);
    });
    // The pick opens the details dialog, so its handler has to be registered beforehand.
    d.PickRow(IDC_SI_TOTALS, 3);
    EXPECT_EQ(driver.DialogsShown().back(), IDD_DELETE_PRINT);
    EXPECT_EQ(CurrentSale.PaymentCount, 3);

    // Escape stores no PO#; Close does.
    d.SetText(IDC_SI_PO, "PO-77");
    d.Key(VK_ESCAPE);
    EXPECT_EQ(SaleInfoWindow, nullptr);
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(FieldText(stored.PONumber), "");
    OpenSaleInfo(nullptr);
    // The first probe belongs to the window that Escape destroyed, so the new window needs its
    // own.
    CWindowProbe again(SaleInfoWindow);
    again.SetText(IDC_SI_PO, "PO-77");
    again.Click(IDOK);
    EXPECT_EQ(SaleInfoWindow, nullptr);
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(FieldText(stored.PONumber), "PO-77");
}

TEST_F(SaleInfoWindowTest, LeavingTheMessageOrNotesBoxSavesTheSaleAtOnce) {
    RingMugs();
    CUiDriver driver;
    OpenSaleInfo(nullptr);
    ASSERT_NE(SaleInfoWindow, nullptr);
    CWindowProbe d(SaleInfoWindow);
    CSale stored;
    ASSERT_TRUE(d.Focus(IDC_SI_MESSAGE));
    d.SetText(IDC_SI_MESSAGE, std::string(130, 'm'));
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(FieldText(stored.Message), "");  // nothing is saved while the cashier types
    // Moving the focus is what saves: the message box is left here, while the notes box is only
    // entered and stays unsaved.
    ASSERT_TRUE(d.Focus(IDC_SI_NOTES));
    ASSERT_TRUE(stored.ReadInvoice(0));
    // 130 characters were typed and 119 come back; the rest is cut off without stopping the save.
    EXPECT_EQ(FieldText(stored.Message), std::string(119, 'm'));
    EXPECT_EQ(FieldText(stored.Notes), "");
    // Tab out of the notes box as the cashier would.
    d.SetText(IDC_SI_NOTES, "Ring before delivery");
    // Goes through the window's own key handling, unlike the direct Focus calls above.
    d.Key(VK_TAB);
    EXPECT_NE(d.FocusedId(), IDC_SI_NOTES);
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(FieldText(stored.Notes), "Ring before delivery");
    // Escape does not take either back.
    d.Key(VK_ESCAPE);
    EXPECT_EQ(SaleInfoWindow, nullptr);
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(FieldText(stored.Message), std::string(119, 'm'));
    EXPECT_EQ(FieldText(stored.Notes), "Ring before delivery");
}

TEST_F(SaleInfoWindowTest, TheShippingButtonPicksTheCustomerAndTheDate) {
    RingMugs();
    const CDateTime shipDay = CDateTime::FromParts(2027, 3, 2);
    CUiDriver driver;
    OpenSaleInfo(nullptr);
    ASSERT_NE(SaleInfoWindow, nullptr);
    CWindowProbe d(SaleInfoWindow);
    EXPECT_EQ(d.Text(IDC_SI_SHIP_TEXT), " No " + TermTable.Term(121));
    // One click on the shipping button brings up both dialogs, customer and then date, so both
    // handlers must be in place before it.
    driver.OnDialog(IDD_CUSTOMER_FIND, [](CWindowProbe& find) {
        find.SetText(IDC_CF_SEARCH, "ann");
        find.Key(VK_RETURN);
    });
    driver.OnDialog(IDD_GETDATE, [&](CWindowProbe& date) {
        date.SetDate(IDC_PROMPT_CALENDAR, shipDay);
        date.Click(IDOK);
    });
    d.Click(IDC_SI_SHIP_BUTTON);
    EXPECT_EQ(CurrentSale.ShipTo, Ann);
    // Compares the day alone, whatever time of day the stored date carries.
    EXPECT_EQ(CurrentSale.ShipDate.DateOnly().Value, shipDay.Value);
    // rfind from position 0 can only match at the very start, so this tests that the text begins
    // with Ann's name.
    EXPECT_EQ(d.Text(IDC_SI_SHIP_TEXT).rfind("Ann\n", 0), 0u);
    EXPECT_EQ(Head.CustomerPickOnly, 0);
}

TEST_F(SaleInfoWindowTest, NoCustomerAndARefusedExemptionSnapBack) {
    // Starts with no exemption set, so that a flag found later can only come from the clicks
    // below.
    CurrentSale.Flags = 0;
    ASSERT_EQ(0, ChangeHead([](CHead& head) { head.ShowClubOption = 0; }));
    CUiDriver driver;
    OpenSaleInfo(nullptr);
    ASSERT_NE(SaleInfoWindow, nullptr);
    CWindowProbe d(SaleInfoWindow);
    EXPECT_EQ(d.Text(IDC_SI_CUSTOMER_TEXT), " No " + TermTable.Term(9));
    EXPECT_EQ(d.Text(IDC_SI_POINTS), "");
    EXPECT_FALSE(d.IsVisible(IDC_SI_CLUB));
    // Right 67 at the manager's level, the password window cancelled.
    LocalSet.SecurityOn = 1;
    // The right asks for level 7 and the register is at level 0, so the click brings up the
    // password window.
    ASSERT_EQ(0, ChangeHead([](CHead& head) { head.RightLevels[67] = 7; }));
    LocalSet.SecurityLevel = 0;
    driver.OnDialog(IDD_PAD, [](CWindowProbe& hide) { hide.Click(IDCANCEL); });
    d.Click(IDC_SI_EXEMPT1);
    // The box and the sale's flag must go back together; a tick left standing would show an
    // exemption the sale does not have.
    EXPECT_EQ(d.Checked(IDC_SI_EXEMPT1), 0);
    EXPECT_EQ(CurrentSale.Flags & kSaleExemptTax1, 0);
    // The right still asks for level 7, but with security off the same click goes through.
    LocalSet.SecurityOn = 0;
    d.Click(IDC_SI_EXEMPT1);
    EXPECT_EQ(d.Checked(IDC_SI_EXEMPT1), 1);
    EXPECT_EQ(CurrentSale.Flags & kSaleExemptTax1, kSaleExemptTax1);
}

}  // namespace
