/*
 * Sets up the store that the tests for remote exchange start from, and adds finished sales and
 * payments to it. SetUp fixes the clock before anything is stored, so dates that depend on today
 * are the same on each run. AddSale and AddPayment store at once, and the tests work from those
 * stored records.
 */
#pragma once
// A remote store on 26 Dec 2026 14:15:30 with store number 3, and sales made to order.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/datetime.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/payments.h"
#include "support/test_support.h"

class RemoteStoreTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        int64_t instant = 0;
        // The wall time is converted to an instant by the local time zone, so tests see 14:15:30
        // wherever they run.
        ASSERT_TRUE(InstantFromLocal(CDateTime::FromParts(2026, 12, 26, 14, 15, 30), false, instant));
        SetClockForTests(instant);
        Head = CHead();
        Head.StoreNumber = 3;
        SetFieldText(Head.RemoteBaseDirectory, "/public_html/");
        ASSERT_EQ(Head.Save(), 0);
    }

    static CDateTime At(int day, int hour, int year = 2026) { return CDateTime::FromParts(year, 12, day, hour, 0, 0); }

    struct Sale {
        CDateTime When;
        float Subtotal = 0, Tax = 0, Handling = 0, Cost = 0;
        uint8_t Customers = 1;
        bool Open = false, Voided = false;
    };
    // A stored invoice; returns its number.
    static int32_t AddSale(const Sale& s, CSale* lines = nullptr) {
        CSale sale;
        const int32_t number = sale.NewInvoice();
        EXPECT_GE(number, 0);
        // Only the item lines are taken over. The amounts still come from the Sale given, even
        // where they do not match the lines.
        if (lines) std::copy(std::begin(lines->Items), std::end(lines->Items), std::begin(sale.Items));
        sale.SaleTime = s.When;
        sale.Open = s.Open ? 1 : 0;
        sale.Paid = s.Open ? 0 : 1;
        sale.VoidFlags = s.Voided ? kSaleVoided : 0;
        sale.Subtotal = s.Subtotal;
        sale.Tax1 = s.Tax;
        sale.Handling = s.Handling;
        // Subtotal 10, tax 2 and handling 1.5 give a total of 13.5.
        sale.Total = s.Subtotal + s.Tax + s.Handling;
        sale.CostTotal = s.Cost;
        sale.CustomersServed = s.Customers;
        EXPECT_GE(sale.Save(), 0);
        return number;
    }
    static void AddPayment(const CDateTime& when, uint8_t type, float amount, float tip = 0) {
        CPaymentRecord payment;
        payment.Date = when;
        payment.PayType = type;
        payment.Amount = amount;
        payment.Tip = tip;
        // Add returns false when it succeeds, unlike the Add of a product.
        EXPECT_FALSE(payment.Add());
    }
    std::string RemoteFile(const std::string& name) const { return Root + "Remote/" + name; }
};
