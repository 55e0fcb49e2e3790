// The main window's commands on the current sale: a payment on account, the e-mailed copy,
// shipping and backorders.
#include "app/main_window.h"
#include "sale/checkout/checkout_support.h"
#include "register/sale_info.h"
#include "resources/backorder.h"
#include "resources/change.h"
#include "resources/customer_find.h"
#include "resources/mailsend.h"
#include "resources/pay_make.h"
#include "resources/prompts.h"
#include "resources/sale_info.h"
#include "resources/ship_status.h"
#include "store/customers.h"
#include "web/mail_send.h"

namespace {

using SaleCommandsTest = CheckoutTest;

// Two runs of one command on a sale of 25.00 that differ in what the payment windows answer. The
// cancelled run comes first, so the payment found at index 0 afterwards can only come from the
// quick pay.
TEST_F(SaleCommandsTest, APaymentOnAccountTakesTheTenderedAmountOrNothing) {
    RingMugs();  // 25.00
    ForAnn();
    CMain main;
    {
        // Cash on the pad, cancelled: nothing is taken.
        CUiDriver driver;
        // The answers are queued before the command because its windows are modal: MakePayment
        // does not return until they have closed.
        OnPayType(driver, kPayCash);
        driver.OnDialog(IDD_NUMBERPAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        main.MakePayment();
    }
    EXPECT_EQ(CurrentSale.PaymentCount, 0);
    {
        // Quick pay of the exact amount: cash of that amount.
        MessageBoxRecorder boxes;
        CUiDriver driver;
        OnPayType(driver, kPayQuick);
        driver.OnDialog(IDD_CHANGE, [](CWindowProbe& d) { d.Click(IDOK); });
        main.MakePayment();
    }
    // One entry for each of the two runs. The second is still 25.00, so the cancelled cash payment
    // did not lower what the sale owes.
    EXPECT_EQ(ExactShown, (std::vector<std::string>{"25.00", "25.00"}));
    const CPayment paid = PaymentAt(Payments(), 0);
    EXPECT_EQ(paid.PayType, 1);
    EXPECT_FLOAT_EQ(paid.Amount, 25.00f);
    EXPECT_EQ(paid.InvoiceNumber, 0);
}

// A sale that owes nothing takes the payment on account in the advanced payment window, for the
// sale's customer.
TEST_F(SaleCommandsTest, APaymentOnASaleThatOwesNothingOpensTheAccountWindow) {
    // No mugs are rung here. With nothing owed, MakePayment goes to the account window and not to
    // the payment types.
    ForAnn();
    GiveAnnCredit(5.00f);
    CMain main;
    CUiDriver driver;
    driver.OnDialog(IDD_PAY_MAKE, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_PMK_NAME), "Ann");
        // An ASSERT in a lambda leaves just the lambda; here it keeps the next line from reading a
        // row that is not there.
        ASSERT_EQ(d.RowCount(IDC_PMK_UNUSED), 1);
        EXPECT_EQ(d.RowText(IDC_PMK_UNUSED, 0, 1), "5.00");
        d.Click(IDOK);
    });
    main.MakePayment();
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{IDD_PAY_MAKE});
}

// The e-mailed copy opens the mail window on the customer's address with the receipt's HTML;
// cancelled, nothing is sent and nothing stored.
TEST_F(SaleCommandsTest, TheEmailedCopyOpensTheMailWindowOnTheReceipt) {
    // The address goes into the stored record before Ann is put on the sale, so it is there
    // whenever the sale reads its customer.
    CCustomer ann = Stored(Ann);
    SetFieldText(ann.Email, "ann@example.com");
    ASSERT_TRUE(ann.Update());
    ForAnn();
    RingMugs();
    // Taken after the mugs are rung, so whatever the setup wrote is already in it and a later
    // difference comes from the command.
    const auto head = ReadBytes(DataPath("Retail.pos"));
    CMain main;
    CUiDriver driver;
    driver.OnDialog(IDD_MAILSEND, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_MAILSEND_TO), "ann@example.com");
        EXPECT_EQ(d.Text(IDC_MAILSEND_SUBJECT), "Invoice Copy");
        EXPECT_NE(d.Text(IDC_MAILSEND_BODY).find("<table width='400'>"), std::string::npos);
        d.Click(IDCANCEL);
    });
    main.OnEmailThisInvoice();
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{IDD_MAILSEND});
    EXPECT_EQ(ReadBytes(DataPath("Retail.pos")), head);
}

// Shipping Status and Backorders are closed: what the commands do around them is what shows.
TEST_F(SaleCommandsTest, ShippingAndBackorderCommandsAskForNoRight) {
    RingMugs();
    LocalSet.SecurityOn = 1;
    LocalSet.SecurityLevel = 0;
    // Every right now needs level 9 while the user has level 0, so a command that checked a right
    // would have to ask for a password.
    ASSERT_EQ(0, ChangeHead([](CHead& head) {
        for (auto& level : head.RightLevels) level = 9;
    }));
    CMain main;
    // A new driver for each command keeps the scripts and the list of shown windows from running
    // over into the next one.
    for (UINT id : {ID_TOOLS_SHIPPING_STATUS, ID_TOOLS_SHIPPING_ADDRESS, ID_TOOLS_BACKORDER}) {
        CUiDriver driver;  // a password window would fail the test
        if (id == ID_TOOLS_SHIPPING_ADDRESS)
            driver.OnDialog(IDD_CUSTOMER_FIND, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        if (id == ID_TOOLS_SHIPPING_STATUS)
            driver.OnDialog(IDD_SHIP_STATUS, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        if (id == ID_TOOLS_BACKORDER)
            driver.OnDialog(IDD_BACKORDER, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        EXPECT_TRUE(main.RunSaleCommand(id)) << id;
        for (UINT shown : driver.DialogsShown())
            EXPECT_TRUE(shown == IDD_CUSTOMER_FIND || shown == IDD_SHIP_STATUS || shown == IDD_BACKORDER)
                << id << ": " << shown;
    }
}

TEST_F(SaleCommandsTest, ShippingStatusSavesAnOpenSaleFirstAndCancelKeepsItCurrent) {
    RingMugs();
    // Changed in memory and not stored here, so finding the text in the stored sale below proves
    // that the command did the saving.
    SetFieldText(CurrentSale.Message, "Leave at the back door");
    CMain main;
    {
        CUiDriver driver;
        driver.OnDialog(IDD_SHIP_STATUS, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        main.OnShippingStatus();
    }
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(FieldText(stored.Message), "Leave at the back door");
    EXPECT_EQ(CurrentSale.InvoiceNumber, 0);
    EXPECT_FLOAT_EQ(CurrentSale.Total, 25.00f);

    // A finished sale is not written again.
    CurrentSale.Open = 0;
    // The closed sale is stored before the bytes are read. The message is then changed in memory
    // alone, so a write by the command would show in the file.
    ASSERT_GE(CurrentSale.Store(), 0);
    const auto invoices = ReadBytes(DataPath("Invs.tlr"));
    SetFieldText(CurrentSale.Message, "Changed here only");
    {
        CUiDriver driver;
        driver.OnDialog(IDD_SHIP_STATUS, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        main.OnShippingStatus();
    }
    EXPECT_EQ(ReadBytes(DataPath("Invs.tlr")), invoices);
}

TEST_F(SaleCommandsTest, SetShippingAddressNeedsAnOpenSaleAndACustomer) {
    RingMugs();
    CurrentSale.Open = 0;
    ASSERT_GE(CurrentSale.Store(), 0);
    const auto invoices = ReadBytes(DataPath("Invs.tlr"));
    CMain main;
    {
        CUiDriver driver;
        driver.ExpectMessageBox("Select a unlocked sale first", IDOK);
        main.OnSetShippingAddress();
        EXPECT_EQ(driver.MessageBoxTexts(), std::vector<std::string>{"Select a unlocked sale first"});
    }
    // Open, with the finder cancelled: the ship-to customer stays and nothing is stored.
    CurrentSale.Open = 1;
    // Open and ShipTo now differ from the stored record. If the cancelled command stored the sale
    // all the same, the file would no longer match the bytes read above.
    CurrentSale.ShipTo = Ann;
    {
        CUiDriver driver;
        driver.OnDialog(IDD_CUSTOMER_FIND, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        main.OnSetShippingAddress();
    }
    EXPECT_EQ(CurrentSale.ShipTo, Ann);
    EXPECT_EQ(ReadBytes(DataPath("Invs.tlr")), invoices);
}

TEST_F(SaleCommandsTest, BackorderNeedsASaleThisRegisterCanChange) {
    // A fork carries over just the calling thread, and locks held by other threads stay locked in
    // the child, so a run with threads leaves this test out.
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    RingMugs();
    ASSERT_GE(CurrentSale.Store(), 0);
    CMain main;
    {
        CUiDriver driver;  // the sale is ours: the backorders window opens on it
        driver.OnDialog(IDD_BACKORDER, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        main.OnBackorder();
        EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{IDD_BACKORDER});
        EXPECT_TRUE(driver.MessageBoxTexts().empty());
    }
    // This register's own lock has to go first, or the other register could not take the sale.
    // Held confirms that it did.
    ReleaseSaleLock();
    CHoldingRegister other;
    ASSERT_TRUE(other.Held);
    CUiDriver driver;
    driver.ExpectMessageBox("First select a sale", IDOK);
    main.OnBackorder();
    EXPECT_EQ(driver.MessageBoxTexts(), std::vector<std::string>{"First select a sale"});
}

TEST_F(SaleCommandsTest, SetShippingAddressTakesTheCustomerThenTheShipDate) {
    RingMugs();
    ASSERT_GE(CurrentSale.Save(), 0);
    const auto invoices = ReadBytes(DataPath("Invs.tlr"));
    const CDateTime shipDay = CDateTime::FromParts(2027, 1, 15);
    // Shared by both runs: typing the name in lower case and pressing Return is enough to choose
    // Ann, with no row clicked.
    auto pickAnn = [](CWindowProbe& d) {
        d.SetText(IDC_CF_SEARCH, "ann");
        d.Key(VK_RETURN);
    };
    CMain main;
    {
        // The date prompt cancelled: Ann ships in memory, nothing is stored.
        CUiDriver driver;
        driver.OnDialog(IDD_CUSTOMER_FIND, pickAnn);
        driver.OnDialog(IDD_GETDATE, [](CWindowProbe& d) {
            // \xE6 is the letter æ in the one-byte Windows code page. The escape ends there
            // because l is not a hex digit.
            EXPECT_EQ(d.Caption(), "V\xE6lg Afsenderdato");
            d.Key(VK_ESCAPE);
        });
        main.OnSetShippingAddress();
    }
    EXPECT_EQ(CurrentSale.ShipTo, Ann);
    EXPECT_EQ(ReadBytes(DataPath("Invs.tlr")), invoices);
    // Cleared again so that the second run has to set Ann itself.
    CurrentSale.ShipTo = 0;
    {
        CUiDriver driver;
        // Opened before the command, since the point is that an address window already on screen
        // follows the change.
        OpenSaleInfo(nullptr);  // refreshed with the new address
        driver.OnDialog(IDD_CUSTOMER_FIND, pickAnn);
        driver.OnDialog(IDD_GETDATE, [&](CWindowProbe& d) {
            d.SetDate(IDC_PROMPT_CALENDAR, shipDay);
            d.Click(IDOK);
        });
        main.OnSetShippingAddress();
        ASSERT_NE(SaleInfoWindow, nullptr);
        // rfind with position 0 can match at the very start only, so a result of 0 means that the
        // text begins with Ann's name on its own line.
        EXPECT_EQ(CWindowProbe(SaleInfoWindow).Text(IDC_SI_SHIP_TEXT).rfind("Ann\n", 0), 0u);
        SaleInfoWindow->DestroyWindow();
    }
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(stored.ShipTo, Ann);
    // The time of day is dropped before comparing, so the test holds whether or not the sale
    // stores one.
    EXPECT_EQ(stored.ShipDate.DateOnly().Value, shipDay.Value);
}

}  // namespace
