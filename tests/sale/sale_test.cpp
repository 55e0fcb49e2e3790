/*
 * Checks CSale in memory, apart from the balance tests, which look at the payment file. It covers
 * the state a new or cleared sale starts in, the search for a free line, the start time stamp, the
 * copying to and from CTaxTotals and the balance worked out from stored payments. A new sale takes
 * its cashier from LocalSet and its tax rates from Head, so tests set those globals before they
 * construct one. Some checks read raw byte offsets and so depend on the record layout.
 */
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/text.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "tender/payments.h"

namespace {

class SaleTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Head is global and new sales copy its tax rates; without this reset, the rates one test
        // sets would carry over into the next test of the same process.
        Head = CHead();
    }
};

// Copies the bytes out because reading them through a cast float pointer would break the aliasing
// rules.
float FloatAt(const uint8_t* bytes, size_t at) {
    float value;
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
}

// Value counts days, so 1.0 / 1440 is one minute: enough slack for the time between making the
// sale and checking it.
bool IsNow(const CDateTime& value) {
    return value.IsValid() && std::fabs(value.Value - CDateTime::Now().Value) < 1.0 / 1440;
}

TEST_F(SaleTest, ANewSaleIsEmptyOpenAndDatedNow) {
    LocalSet.Cashier = 6;
    CSale sale;
    // The unary plus hands the macro a temporary instead of a reference to the field, and promotes
    // a byte to int so that a failure prints a number.
    EXPECT_EQ(+sale.Paid, 0);
    EXPECT_EQ(+sale.Open, 1);
    EXPECT_EQ(+sale.Cashier, 6);
    EXPECT_EQ(+sale.MessageRecord, -1);
    EXPECT_EQ(+sale.NotesRecord, -1);
    EXPECT_EQ(+sale.RentalRecord, -1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(+sale.SlotPayment[i], -1);
    EXPECT_TRUE(IsNow(sale.SaleTime));
    EXPECT_TRUE(IsNow(sale.StartTime));
    EXPECT_TRUE(IsNow(sale.ShipDate));
    for (const auto& item : sale.Items) {
        EXPECT_EQ(+item.Parent, kTopLine);
        EXPECT_EQ(+item.SoldRecord, -1);
        EXPECT_EQ(+item.Desc2Record, -1);
        EXPECT_EQ(+item.SerialRecord, -1);
        EXPECT_EQ(+item.RentRecord, -1);
        EXPECT_EQ(+item.Product, 0);
    }
    for (const auto& period : sale.Rental) {
        // An unset period has invalid dates at both ends, while its length is a plain zero with
        // status 0.
        EXPECT_EQ(+period.From.Status, CDateTime::invalid);
        EXPECT_EQ(+period.To.Status, CDateTime::invalid);
        EXPECT_EQ(+period.Length.Status, 0);
        EXPECT_EQ(+period.Length.Value, 0);
    }
    EXPECT_FALSE(sale.HasLines());
}

TEST_F(SaleTest, ClearEmptiesEverythingButRegisterAndInvoiceNumber) {
    CSale sale;
    // Fills every byte with a nonzero pattern, so anything Clear fails to write shows up below.
    // Register and InvoiceNumber get known values afterwards, as Clear must keep them.
    std::memset(static_cast<void*>(&sale), 0x5A, sizeof sale);
    sale.Register = 3;
    sale.InvoiceNumber = 1234;
    LocalSet.Cashier = 2;
    sale.Clear();

    const auto* bytes = reinterpret_cast<const uint8_t*>(&sale);
    EXPECT_EQ(+sale.Register, 3);
    EXPECT_EQ(+sale.InvoiceNumber, 1234);
    EXPECT_EQ(+sale.Cashier, 2);
    EXPECT_EQ(+sale.Open, 1);
    // With the next loop this covers header bytes 7 to 37 without a gap; moving a field in the
    // header means revisiting these offsets.
    for (size_t at = 7; at < 32; ++at) EXPECT_EQ(bytes[at], 0) << "header byte " << at;
    for (size_t at = 32; at < 38; ++at) EXPECT_EQ(bytes[at], 0) << "header byte " << at;
    // Thirty floats in a row, (212 - 92) / 4.
    for (size_t at = 92; at < 212; at += 4) EXPECT_EQ(FloatAt(bytes, at), 0.0f) << "float at " << at;
    EXPECT_EQ(+sale.Name[0], 0);
    EXPECT_EQ(+sale.PONumber[0], 0);
    EXPECT_EQ(+sale.Message[0], 0);
    EXPECT_EQ(+sale.Notes[0], 0);
    for (int slot = 0; slot < kSaleItems; ++slot) {
        CSaleItem cleared;
        cleared.Clear();
        // Compares whole records byte for byte, so clearing must give the same bytes whatever the
        // slot held before.
        EXPECT_EQ(std::memcmp(&sale.Items[slot], &cleared, sizeof cleared), 0) << slot;
        EXPECT_EQ(+sale.Desc2[slot][0], 0);
        EXPECT_EQ(+sale.Serial[slot][0], 0);
        EXPECT_FALSE(sale.Rental[slot].IsSet());
    }
    EXPECT_TRUE(IsNow(sale.SaleTime));
}

TEST_F(SaleTest, ClearTakesTheStoreTaxRates) {
    Head.TaxRate1 = 8.25f;
    Head.TaxRate2 = 9.975f;
    Head.TaxRate3 = 1;
    CSale sale;
    EXPECT_EQ(+sale.TaxRate1, 8.25f);
    EXPECT_EQ(+sale.TaxRate2, 9.975f);
    EXPECT_EQ(+sale.TaxRate3, 1.0f);
}

TEST_F(SaleTest, FirstFreeItemSkipsTextLines) {
    CSale sale;
    EXPECT_EQ(sale.FirstFreeItem(), 0);
    SetFieldText(sale.Items[0].ItemNumber, "A");
    SetFieldText(sale.Items[1].Description, "a text line");
    // A slot is free only when item number and description are both empty: slot 1 has just a
    // description and is passed over, which gives 2.
    EXPECT_EQ(sale.FirstFreeItem(), 2);
    for (auto& item : sale.Items) SetFieldText(item.ItemNumber, "X");
    EXPECT_EQ(sale.FirstFreeItem(), -1);
    sale.ClearItem(149);
    EXPECT_EQ(sale.FirstFreeItem(), 149);
}

TEST_F(SaleTest, StampStartTimeOnlyOnAnOpenEmptySale) {
    struct Case { const char* name; uint8_t flags; uint8_t open; bool withLine; bool stamps; };
    const Case kCases[] = {
        {"open and empty", 0, 1, false, true},
        {"waiting ticket", kSaleWaiting, 1, false, false},
        {"finished", 0, 0, false, false},
        {"has a line", 0, 1, true, false},
    };
    for (const auto& c : kCases) {
        CSale sale;
        // A date long past makes a stamp visible, and also shows when the time was left alone.
        sale.StartTime = CDateTime::FromParts(2020, 1, 1);
        const CDateTime before = sale.StartTime;
        sale.Flags = c.flags;
        sale.Open = c.open;
        // The line sits in slot 3, so a check of the first slot alone would miss it.
        if (c.withLine) SetFieldText(sale.Items[3].ItemNumber, "L");
        EXPECT_EQ(sale.StampStartTime(), c.stamps) << c.name;
        EXPECT_EQ(IsNow(sale.StartTime), c.stamps) << c.name;
        if (!c.stamps) {
            EXPECT_EQ(+sale.StartTime.Value, +before.Value) << c.name;
        }
    }
}

TEST_F(SaleTest, TaxTotalsGoBothWays) {
    CSale sale;
    sale.TaxRate2 = 9.975f;
    sale.Tax1 = 0.5f;
    sale.Untaxed = 3.25f;
    sale.Taxable3 = 4;
    sale.Total = 11.55f;
    sale.SlotChange[5] = 1.25f;
    CTaxTotals totals;
    // These two members have no counterpart in the sale; they are set first to show that
    // GetTaxTotals leaves them alone.
    totals.TaxCode = 4;
    totals.LineAmount = 99;
    sale.GetTaxTotals(totals);
    // The expected value is the float literal widened to double; the double 9.975 would differ
    // from it by more than this comparison allows.
    EXPECT_DOUBLE_EQ(totals.TaxRate2, 9.975f);
    EXPECT_DOUBLE_EQ(totals.Untaxed, 3.25);
    EXPECT_DOUBLE_EQ(totals.Taxable3, 4);
    EXPECT_DOUBLE_EQ(totals.SlotChange[5], 1.25);
    EXPECT_EQ(totals.TaxCode, 4) << "not mirrored";
    EXPECT_EQ(totals.LineAmount, 99);

    // 2.005 has no exact float, so the sale must hold the nearest one. Total makes the trip from
    // float to double and back without loss.
    totals.Balance = 2.005;
    totals.SlotTendered[0] = 20;
    CSale copy;
    copy.SetTaxTotals(totals);
    EXPECT_EQ(+copy.Balance, 2.005f);
    EXPECT_EQ(+copy.SlotTendered[0], 20.0f);
    EXPECT_EQ(+copy.Total, 11.55f);
    EXPECT_EQ(+copy.Untaxed, 3.25f);
}

TEST_F(SaleTest, RecalcBalanceTakesEveryPaymentOfTheInvoice) {
    struct Stored { int32_t invoice; float amount; };
    // Invoice 4 owns payments 0, 2 and 3, together 15.5, so a total of 20 leaves 4.5. Payment 1
    // belongs to invoice 2 and must not count.
    const Stored kPayments[] = {{4, 10}, {2, 99}, {4, 5.5f}, {4, 0}};
    std::vector<uint8_t> file(8 + 132 * std::size(kPayments), 0);
    // Copied by length, since the zero bytes would end a string copy early.
    std::memcpy(file.data(), "\x08\0\0\0\x04\0\0\0", 8);
    for (size_t i = 0; i < std::size(kPayments); ++i) {
        CPayment payment{};
        payment.PayType = 1;
        payment.PaymentNumber = static_cast<int32_t>(i);
        payment.InvoiceNumber = kPayments[i].invoice;
        payment.Amount = kPayments[i].amount;
        std::memcpy(file.data() + PaymentOffset(static_cast<int32_t>(i)), &payment, sizeof payment);
    }
    WriteBytes(Data + "Pymnt.tlr", file);

    CSale sale;
    sale.InvoiceNumber = 4;
    sale.Total = 20;
    // Stale payment details, which RecalcBalance must reset to a count of 0 and a slot of -1.
    sale.PaymentCount = 2;
    sale.SlotPayment[0] = 0;
    sale.RecalcBalance();
    EXPECT_FLOAT_EQ(+sale.Balance, 4.5f);
    EXPECT_EQ(+sale.PaymentCount, 0);
    EXPECT_EQ(+sale.SlotPayment[0], -1);
    auto stored = ReadBytes(Data + "Pymnt.tlr");
    // Byte 5 of a payment record turns to 1 for each payment taken into the balance, even the one
    // of amount 0. The records are updated in place, so the file keeps its size.
    EXPECT_EQ(stored[PaymentOffset(0) + 5], 1);
    EXPECT_EQ(stored[PaymentOffset(1) + 5], 0) << "another invoice's payment";
    EXPECT_EQ(stored[PaymentOffset(2) + 5], 1);
    EXPECT_EQ(stored[PaymentOffset(3) + 5], 1);
    EXPECT_EQ(stored.size(), file.size());
}

TEST_F(SaleTest, RecalcBalanceWithoutPaymentsIsTheTotal) {
    CSale sale;
    sale.Total = 12;
    sale.RecalcBalance();
    EXPECT_EQ(+sale.Balance, 12.0f);
    EXPECT_EQ(FileSize(Data + "Pymnt.tlr"), -1) << "no payment file is made";
}

}  // namespace
