/*
 * Fills a store before each test with customers, invoices and payments whose numbers are fixed by
 * the order they are added in. SetUp first pins the locale, terms, clock and cashier, then adds
 * customers, then the invoices that name them, then the payments that name both. Only after that
 * does LinkStored write payment links into invoices, since it loads each payment it links.
 * Balances are given by hand and not worked out from the payments, so a change to one table
 * usually needs a matching change in the other.
 */
#pragma once
// A shop with its receivables: Danish words, en_US numbers and dates, 14 March 2026. Customers
// 1 "Bent Holm", 2 "anna lund" and 3 "Anna Berg" (Berg ApS, Storgade 1, Aarhus, DK 8000,
// 555-0101); cashier 2 "Sofie".
// Anna's invoices: 2 (27 Feb, 20.00 cash, payment 1), 4 (2 Mar, terms, 54.00; payment 5 of
// 40.00 cash, 5 Mar), 6 (10 Mar, pay type 14, 10.00, payment 6), 8 open; payment 7: 5.00 cash
// on account, 12 Mar. Invoice 0 (anna lund, 7.00 owed), 1 (Bent, 2.00 owed), 3 (customer 9, no
// longer in the store, 3.00 owed), 5 and 7 (no customer).
#include <memory>

#include "platform/locale.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/payments.h"
#include "store/sale_record.h"
#include "support/test_support.h"
#include "tender/payments.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

class ReceivablesTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        SetUserLocale("en_US");
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
        int64_t now = 0;
        ASSERT_TRUE(InstantFromLocal(CDateTime::FromParts(2026, 3, 14, 9, 30), false, now));
        // The clock stands still at 9:30, so results that depend on today's date are the same on
        // every run.
        SetClockForTests(now);
        // The employee and customer tables are globals, so they are emptied here to keep an
        // earlier test's rows out.
        TCDB = CEmployeeTable();
        TCDB.EmployeeCount = 1;
        TCDB.Employees[0].EmployeeId = 2;
        SetFieldText(TCDB.Employees[0].Name, "Sofie");

        CustomerIndex = CCustomerIndexHeader();
        CustomerEntries.clear();
        ASSERT_TRUE(AllocateCustomerIndex());
        RefreshCustomerIndex(true);
        // The sales and payments below name customers by these numbers, so a different number
        // stops the setup here.
        ASSERT_EQ(Customer("Bent Holm"), 1);
        ASSERT_EQ(Customer("anna lund"), 2);
        ASSERT_EQ(Customer("Anna Berg", "Berg ApS", "Storgade 1", "Aarhus", "DK", "8000", "555-0101"), 3);

        struct Sale { uint16_t customer; int month, day; float total, balance; uint8_t payType; bool open; };
        // A row's index is its invoice number. Balance must agree with the payments below: invoice
        // 4 is 54.00 less 40.00, so 14.00.
        const Sale sales[9] = {
            {2, 2, 20, 7, 7, kPayTerms, false},   {1, 2, 21, 2, 2, kPayTerms, false},
            {3, 2, 27, 20, 0, kPayCash, false},   {9, 2, 28, 3, 3, kPayTerms, false},
            {3, 3, 2, 54, 14, kPayTerms, false},  {0, 3, 3, 9, 0, kPayCash, false},
            {3, 3, 10, 10, 0, kPayStoreCredit, false}, {0, 3, 11, 4, 0, kPayCash, false},
            {3, 3, 13, 30, 30, kPayNone, true},
        };
        // One record is reused for all nine invoices, so a field that differs between them has to
        // be set in each pass.
        auto sale = std::make_unique<CSale>();
        for (int n = 0; n < 9; ++n) {
            ASSERT_EQ(sale->NewInvoice(), n);
            const Sale& s = sales[n];
            sale->Customer = s.customer;
            sale->SaleTime = CDateTime::FromParts(2026, s.month, s.day, 10, 0);
            sale->Total = sale->Subtotal = s.total;
            sale->Balance = s.balance;
            sale->PayType = s.payType;
            sale->Open = s.open ? 1 : 0;
            ASSERT_EQ(sale->Store(), n);
        }
        // Payments 0, 2 and 3 pay invoices 5 and 7; payment 4 is 1.00 of Bent's on account.
        Pay(0, 5, kPayCash, 4.5f, 2, 20, 1);
        // Payments are numbered by the order of these calls, and the LinkStored calls rely on it;
        // a new one belongs at the end. Invoice 5 is paid in two halves, 4.50 and 4.50 of 9.00.
        Pay(3, 2, kPayCash, 20, 2, 27, 1);
        Pay(0, 5, kPayCash, 4.5f, 3, 3, 1);
        Pay(0, 7, kPayCash, 4, 3, 11, 1);
        // Money on account has invoice -1 and Applied 0.
        Pay(1, -1, kPayCash, 1, 3, 1, 0);
        Pay(3, 4, kPayCash, 40, 3, 5, 1);
        Pay(3, 6, kPayStoreCredit, 10, 3, 10, 1);
        Pay(3, -1, kPayCash, 5, 3, 12, 0);
        LinkStored(2, {1});
        LinkStored(4, {5});
        LinkStored(6, {6});
    }
    void TearDown() override {
        // The clock and locale outlive the test, so they are put back before the base class cleans
        // up.
        ResetClock();
        SetUserLocale("");
        SaleStoreTest::TearDown();
    }
    static uint16_t Customer(const char* name, const char* company = "", const char* address = "",
                             const char* city = "", const char* state = "", const char* postal = "",
                             const char* phone = "") {
        CCustomer c;
        SetFieldText(c.Name, name);
        SetFieldText(c.Company, company);
        SetFieldText(c.Address, address);
        SetFieldText(c.City, city);
        SetFieldText(c.State, state);
        SetFieldText(c.PostalCode, postal);
        SetFieldText(c.Phone, phone);
        // 0 stands for a failed Add; no customer expected in SetUp has that number, so its
        // ASSERT_EQ catches it.
        return c.Add() ? c.Id : 0;
    }
    static int32_t Pay(uint16_t customer, int32_t invoice, uint8_t payType, float amount, int month, int day,
                       uint8_t applied, const char* comment = "") {
        CPaymentRecord p;
        p.CustomerId = customer;
        p.InvoiceNumber = invoice;
        p.PayType = payType;
        p.Amount = amount;
        p.Applied = applied;
        p.Cashier = 2;
        SetFieldText(p.Comment, comment);
        p.Date = CDateTime::FromParts(2026, month, day, 11, 0);
        // Add returns false on success. EXPECT is used because ASSERT can't be used in a function
        // that returns a value.
        EXPECT_FALSE(p.Add());
        return p.PaymentNumber;
    }
    // The stored invoice with these links, its balance as the test gave it.
    static void LinkStored(int32_t n, std::initializer_list<int32_t> links) {
        auto sale = std::make_unique<CSale>();
        // The whole invoice is read first because Store writes it back whole under the same
        // number.
        ASSERT_TRUE(sale->ReadInvoice(n));
        // Starting from zero makes the given links replace those already counted.
        sale->PaymentCount = 0;
        for (int32_t link : links) {
            CPaymentRecord p;
            ASSERT_TRUE(p.Load(link));
            sale->SlotPayment[sale->PaymentCount] = link;
            sale->SlotPayType[sale->PaymentCount] = p.PayType;
            // The count goes up only in this last assignment, so all three arrays fill the same
            // slot: linking payment 5 to invoice 4 puts 5, cash and 40.00 in slot 0 and leaves a
            // count of 1.
            sale->SlotTendered[sale->PaymentCount++] = p.Amount;
        }
        ASSERT_EQ(sale->Store(), n);
    }
};
