/*
 * Checks how payments on file are linked to a stored sale, and what that changes in the sale in
 * memory, in the payment records and in the stored invoice header. The fixture saves invoice 1
 * with 30 to pay; a test then adds payments, calls ReadPayments or UpdateBalance, and compares
 * Sale with bytes read back from disk. The byte offsets in the assertions belong to the stored
 * layout, so moving a field fails these tests even when the sale in memory is right.
 */
#include <cstring>
#include <string>
#include <vector>

#include "platform/file.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "tender/payments.h"

namespace {

class PaymentLinkTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        // Invoice 0 stays the register's current sale; the tests work on invoice 1.
        ASSERT_EQ(CurrentSale.NewInvoice(), 0);
        ASSERT_EQ(Sale.NewInvoice(), 1);
        // Expected balances below start from this 30: eight payments of 2 leave 14, for example.
        Sale.Total = 30;
        Sale.Balance = 30;
        ASSERT_EQ(Sale.Save(), 1);
    }
    void TearDown() override {
        // Undoes the short bound of the held-file test here, so it is restored even when an ASSERT
        // leaves that test early.
        SetSharingRetryBound(30000);
        DataFolderTest::TearDown();
    }
    std::string File() const { return Data + "Pymnt.tlr"; }

    // Add answers false on success. Numbers run from 0 in order of the calls, which lets tests
    // name a payment by its position.
    static int32_t AddPayment(int32_t invoice, float amount, uint8_t payType = 1, uint8_t applied = 0) {
        CPayment payment;
        payment.InvoiceNumber = invoice;
        payment.Amount = amount;
        payment.PayType = payType;
        payment.Applied = applied;
        EXPECT_FALSE(payment.Add());
        return payment.PaymentNumber;
    }
    // The stored header of invoice n.
    std::vector<uint8_t> StoredHeader(int32_t n) const {
        auto bytes = ReadBytes(Data + "Invs.tlr");
        // Invoice n must already be stored, since the copy does not check that its record lies
        // within the file.
        const auto at = static_cast<size_t>(kInvoicesFile.Offset(n));
        return std::vector<uint8_t>(bytes.begin() + at, bytes.begin() + at + kSaleHeaderSize);
    }

    CSale Sale;
};

TEST_F(PaymentLinkTest, ThreePaymentsPayTheSale) {
    for (int i = 0; i < 3; ++i) AddPayment(1, 10);
    AddPayment(0, 10);
    Sale.ReadPayments();

    EXPECT_EQ(+Sale.PaymentCount, 3);
    EXPECT_EQ(+Sale.Balance, 0.0f);
    auto payments = ReadBytes(File());
    // Byte 5 of a payment record is its applied mark.
    for (int32_t n = 0; n < 3; ++n) EXPECT_EQ(payments[PaymentOffset(n) + 5], 1) << n;
    EXPECT_EQ(payments[PaymentOffset(3) + 5], 0) << "another invoice's payment";
    auto header = StoredHeader(1);
    EXPECT_EQ(header[2], 3) << "link count";
    EXPECT_EQ(header[0], 1) << "paid";
    EXPECT_EQ(header[1], 0) << "no longer open";
    // Payment numbers start at byte 56 and amounts at byte 164, four bytes per slot, so slot 2 is
    // read at 64 and 172.
    EXPECT_EQ(ValueAt<int32_t>(header, 56 + 4 * 2), 2);
    EXPECT_EQ(ValueAt<float>(header, 164 + 4 * 2), 10.0f);
}

TEST_F(PaymentLinkTest, EightPaymentsLinkSixAndCountAll) {
    for (int i = 0; i < 8; ++i) AddPayment(1, 2);
    Sale.ReadPayments();
    EXPECT_EQ(+Sale.PaymentCount, 8);
    EXPECT_EQ(+Sale.Balance, 14.0f) << "from all eight";
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(Sale.SlotPayment[slot], slot);
    auto payments = ReadBytes(File());
    // Every counted payment is marked, linked or not, so none counts again as money on account.
    for (int32_t n : {5, 6, 7}) EXPECT_EQ(payments[PaymentOffset(n) + 5], 1) << n;

    // Past six links the balance comes from the file's applied payments: the same balance.
    EXPECT_FLOAT_EQ(Sale.SumPayments(), 16.0f);
    EXPECT_FLOAT_EQ(Sale.UpdateBalance(), 14.0f);
}

TEST_F(PaymentLinkTest, WhatCountsAndWhatIsLinked) {
    AddPayment(1, 0.005f);            // too small to count
    AddPayment(1, -0.01f, 7);         // a refund counts
    CPayment deleted;
    AddPayment(1, 4);
    ASSERT_TRUE(deleted.Delete(2));   // a deleted slot keeps the invoice but no amount
    AddPayment(1, 5, 23, 1);          // an invalid pay type, already applied
    Sale.ReadPayments();

    EXPECT_EQ(+Sale.PaymentCount, 2);
    // Slots fill without gaps: payments 1 and 3 take slots 0 and 1, and -1 marks a slot with no
    // link.
    EXPECT_EQ(Sale.SlotPayment[0], 1);
    EXPECT_EQ(Sale.SlotPayment[1], 3);
    EXPECT_EQ(Sale.SlotPayment[2], -1);
    EXPECT_EQ(+Sale.SlotPayType[1], 0) << "pay type 23 links as 0";
    // The refund and the 5 sum to 4.99; the tiny payment and the deleted one add nothing.
    EXPECT_FLOAT_EQ(Sale.Balance, 30 - 4.99f);
    auto payments = ReadBytes(File());
    EXPECT_EQ(payments[PaymentOffset(0) + 5], 0);
    EXPECT_EQ(payments[PaymentOffset(3) + 1], 23) << "an applied record is not written back";
}

TEST_F(PaymentLinkTest, OnePaymentGivesTheSaleItsPayType) {
    AddPayment(1, 30, 10);
    Sale.ReadPayments();
    EXPECT_EQ(+Sale.PayType, 10);
    EXPECT_EQ(StoredHeader(1)[15], 10);
}

TEST_F(PaymentLinkTest, TheLinkCountStopsAt255) {
    // The offset of record 300 is also the size of a file holding records 0 to 299.
    std::vector<uint8_t> file(PaymentOffset(300));
    const CPaymentHeader header{8, 300};
    std::memcpy(file.data(), &header, sizeof header);
    for (int32_t n = 0; n < 300; ++n) {
        CPayment payment;
        payment.PayType = 1;
        payment.PaymentNumber = n;
        payment.InvoiceNumber = 1;
        payment.Amount = 0.1f;
        std::memcpy(file.data() + PaymentOffset(n), &payment, sizeof payment);
    }
    WriteBytes(File(), file);
    Sale.ReadPayments();
    // The stored count is a single byte, so it has to stop at 255; wrapping would turn 300 into
    // 44.
    EXPECT_EQ(+Sale.PaymentCount, 255);
    EXPECT_NEAR(Sale.Balance, 0, 0.001) << "the balance still takes all 300";
}

TEST_F(PaymentLinkTest, UpdateBalanceFromTheLinks) {
    AddPayment(1, 10);
    AddPayment(1, 7, 23);
    AddPayment(1, 5);
    // The links are set by hand so that UpdateBalance is tested without ReadPayments. Only payment
    // 0 counts: 30 - 10 = 20, and the unlinked 5 is left out.
    Sale.PaymentCount = 3;
    Sale.SlotPayment[0] = 0;
    Sale.SlotPayment[1] = 1;   // its pay type makes it unreadable
    Sale.SlotPayment[2] = -1;
    EXPECT_FLOAT_EQ(Sale.UpdateBalance(), 20.0f);
    EXPECT_FLOAT_EQ(Sale.Balance, 20.0f);
}

TEST_F(PaymentLinkTest, NothingChangesWhileTheInvoicesAreHeld) {
    AddPayment(1, 30);
    const auto before = ReadBytes(File());
    SetSharingRetryBound(50);
    {
        CFile held;
        ASSERT_TRUE(held.Open(Data + "Invs.tlr", OpenFlags::ReadWrite));
        Sale.ReadPayments();
    }
    // Marking payments first would leave them applied with no link in the sale.
    EXPECT_EQ(ReadBytes(File()), before) << "\"Invoices\" is taken before \"Payments\"";
    EXPECT_EQ(StoredHeader(1)[2], 0);
}

TEST_F(PaymentLinkTest, TheCurrentSaleIsLoadedAgain) {
    AddPayment(0, 4);
    // A second object for invoice 0: ReadPayments runs on the copy, yet CurrentSale must show the
    // new link too.
    CSale copy;
    ASSERT_TRUE(copy.ReadInvoice(0));
    copy.ReadPayments();
    EXPECT_EQ(+CurrentSale.PaymentCount, 1);
    EXPECT_EQ(CurrentSale.SlotPayment[0], 0);
}

}  // namespace
