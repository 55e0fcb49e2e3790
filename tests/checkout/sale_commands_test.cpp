// The main window's commands on the current sale: a payment on account and the e-mailed copy.
#include "app/main_window.h"
#include "checkout_support.h"
#include "resources/mailsend.h"
#include "store/customers.h"
#include "web/mail_send.h"

namespace {

// The payment-type window answering quick pay of a set amount.
class CQuickPayWindows : public CScriptedWindows {
public:
    // Ignores the balance it is offered and always answers with 5.00, so the payment cannot get
    // its amount from anywhere else.
    bool SelectPayType(float, uint8_t& payType, float& amount) override {
        payType = 16;
        amount = 5.00f;
        return true;
    }
};

using SaleCommandsTest = CheckoutTest;

TEST_F(SaleCommandsTest, APaymentOnAccountTakesTheTenderedAmountOrNothing) {
    RingMugs();  // 25.00
    ForAnn();
    CMain main;
    {
        // Cash on the pad, cancelled: nothing is taken.
        Windows.PayTypes = {1};
        // The scripted choice of type 1 leads to the number pad for the amount, and cancelling the
        // pad must leave the sale without a payment.
        CUiDriver driver;
        driver.OnDialog(IDD_NUMBERPAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        main.MakePayment();
    }
    EXPECT_EQ(CurrentSale.PaymentCount, 0);
    CQuickPayWindows quick;
    // The object is local to the test, so the shared windows are put back below before it goes out
    // of scope.
    SetTenderWindows(&quick);
    {
        MessageBoxRecorder boxes;
        CUiDriver driver;
        main.MakePayment();
    }
    SetTenderWindows(&Windows);
    const CPayment paid = PaymentAt(Payments(), 0);
    // The answer was type 16, yet the payment is stored as type 1 with the 5.00. Its invoice
    // number is 0, so it is not tied to an invoice.
    EXPECT_EQ(paid.PayType, 1);
    EXPECT_FLOAT_EQ(paid.Amount, 5.00f);
    EXPECT_EQ(paid.InvoiceNumber, 0);
}

TEST_F(SaleCommandsTest, TheEmailedCopyGoesToTheCustomerWithoutTouchingTheStoreSettings) {
    CCustomer ann = Stored(Ann);
    SetFieldText(ann.Email, "ann@example.com");
    ASSERT_TRUE(ann.Update());
    ForAnn();
    // The settings file is compared byte for byte, once while the mail window is open and once
    // after it has closed, so even a change that is later undone would be noticed.
    const auto head = ReadBytes(DataPath("Retail.pos"));
    CMain main;
    CUiDriver driver;
    driver.OnDialog(IDD_MAILSEND, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_MAILSEND_TO), "ann@example.com");
        EXPECT_EQ(d.Text(IDC_MAILSEND_SUBJECT), "Invoice Copy");
        EXPECT_EQ(ReadBytes(DataPath("Retail.pos")), head);
        auto* mail = d.As<CMailSend>();
        ASSERT_NE(mail, nullptr);
        // Both options have to be on already when the window opens, because the test never sets
        // them.
        EXPECT_TRUE(mail->HtmlBody);
        EXPECT_TRUE(mail->Multipart);
        d.Click(IDCANCEL);
    });
    main.OnEmailThisInvoice();
    EXPECT_EQ(ReadBytes(DataPath("Retail.pos")), head);
}

}  // namespace
