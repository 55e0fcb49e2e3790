/*
 * Checks the text lines that PaymentLinesText makes of an invoice's payments, in a short and a
 * long form. The fixture sets the locale and the default terms, Pay stores payments and gives back
 * their numbers, and the tests pass those numbers as the links of a sale. Up to six payments the
 * links decide what is listed; past six the stored payments of the invoice do.
 */
#include <string>
#include <vector>

#include "tender/payment_lines.h"
#include "tender/payments.h"
#include "platform/locale.h"
#include "store/head.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "support/test_support.h"

namespace {

class PaymentLinesTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The expected strings have decimal commas and dotted dates, which come from this locale.
        SetUserLocale("da_DK");
        Head = CHead();
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
    }
    void TearDown() override {
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // A payment of the invoice, dated 14.03.2026; its number.
    int32_t Pay(int32_t invoice, uint8_t payType, float amount, uint8_t applied = 1) {
        CPaymentRecord payment;
        payment.PayType = payType;
        payment.Amount = amount;
        payment.InvoiceNumber = invoice;
        payment.Applied = applied;
        payment.Date = CDateTime::FromParts(2026, 3, 14, 9, 5);
        // Add returns true on failure. It also fills in PaymentNumber, so the number is read after
        // it.
        EXPECT_FALSE(payment.Add());
        return payment.PaymentNumber;
    }
};

TEST_F(PaymentLinesTest, ShortAndLongFormsOfTheLinkedPayments) {
    const int32_t cash = Pay(41, kPayCash, 80.50f);
    const int32_t cheque = Pay(41, kPayCheque, -5.00f);
    const int32_t links[6] = {cash, -1, cheque, -1, -1, -1};
    // A link that cannot be read gives no line.
    EXPECT_EQ(PaymentLinesText(41, 3, links, false),
              "Kontant  80,50    14.03.2026\r\n" + PayTypeName(kPayCheque) + "  -5,00    14.03.2026\r\n");
    // The long form right-aligns the name in 12 places and the amount in 8: five blanks come
    // before the seven letters of Kontant.
    EXPECT_EQ(PaymentLinesText(41, 1, links, true), "     Kontant   80,50 14.03.2026\r\n");
    EXPECT_EQ(PaymentLinesText(41, 0, links, false), "");

    // A name longer than 12 characters keeps its last 12.
    TermTable.SetTerm(Head.PayTypeTable[kPayNameTerm][kPayCash], "Kontant betaling");
    // The new name has 16 characters, so the first four, "Kont", are dropped.
    EXPECT_EQ(PaymentLinesText(41, 1, links, true), "ant betaling   80,50 14.03.2026\r\n");
}

TEST_F(PaymentLinesTest, PastSixLinksTheAppliedPaymentsOfTheFileAreListed) {
    std::vector<int32_t> numbers;
    for (int i = 0; i < 6; ++i) numbers.push_back(Pay(41, kPayCash, 1.00f + i));
    Pay(42, kPayCash, 50.00f);             // another invoice's
    Pay(41, kPayCash, 60.00f, 0);          // not applied
    Pay(41, kPayCash, 7.00f);
    // All six links name the first payment, so a text made from them would repeat 1,00 instead of
    // running up to 7,00.
    const int32_t links[6] = {numbers[0], numbers[0], numbers[0], numbers[0], numbers[0], numbers[0]};
    const std::string text = PaymentLinesText(41, 7, links, false);
    std::string expected;
    for (const char* amount : {"1,00", "2,00", "3,00", "4,00", "5,00", "6,00", "7,00"})
        expected += std::string("Kontant  ") + amount + "    14.03.2026\r\n";
    EXPECT_EQ(text, expected);
    // Up to six, the links are the payments, whatever the file holds.
    std::string six;
    for (int i = 0; i < 6; ++i) six += "Kontant  1,00    14.03.2026\r\n";
    EXPECT_EQ(PaymentLinesText(41, 6, links, false), six);
}

}  // namespace
