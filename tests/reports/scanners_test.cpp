/*
 * Checks the sums the report scanners make from stored sales: by product, by category or supplier
 * list entry, and by cashier, staff member or customer. The fixture first sets up the settings,
 * products, category list, employees and one customer, because results are read by position in
 * those tables and not by id. A test then stores sales, hands a scanner views of its own vectors
 * with the range From to To, and compares the vectors with fixed amounts. The vectors must outlive
 * the call, as the scanner writes into them.
 */
#include "reports/scanners.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "store/employees.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sale_record.h"
#include "support/test_support.h"
#include "sales_fixture.h"

namespace {

// Vectors of the sizes a report allocates, and the sums' views of them.
struct CLineArrays {
    explicit CLineArrays(size_t n) : List(n), Cost(n), Discount(n), Qty(n), Commission(n) {}
    std::vector<double> List, Cost, Discount, Qty, Commission;
    CLineSums Sums() { return {List, Cost, Discount, Qty, Commission}; }
};

struct CPartyArrays {
    explicit CPartyArrays(size_t n) : Subtotal(n), Cost(n), Taxes(n), Sales(n), Total(n) {}
    std::vector<double> Subtotal, Cost, Taxes;
    std::vector<int32_t> Sales;
    std::vector<double> Total;
    CPartySums Sums() { return {Subtotal, Cost, Taxes, Sales, Total}; }
};

class ScannerTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        ASSERT_EQ(Head.Save(), 0);
        WriteProducts();
        ASSERT_EQ(LoadProducts(), "");
        // Positions matter here: category 3 is entry 0 and category 5 entry 1, so a category scan
        // puts A1 into index 0 and B2 into index 1.
        CatList = CListTable();
        CatList.Count = 2;
        CatList.IDs[0] = 3;
        CatList.IDs[1] = 5;
        TCDB = CEmployeeTable();
        // Employee 1 takes slot 0 and employee 2 slot 1; the cashier and staff totals below are
        // read by these slots.
        for (uint8_t id : {1, 2}) TCDB.Employees[TCDB.EmployeeCount++].EmployeeId = id;
        WriteCustomers();
        ReadInvoiceCount(InvoiceCount);
    }

    // Index 0 "B2" (number 11, category 5), 1 "A1" (12, category 3), 2 "C3" (13).
    void WriteProducts() {
        std::vector<CProduct> records(3);
        const struct { uint16_t number; const char* item; uint8_t category; } products[] = {
            {11, "B2", 5}, {12, "A1", 3}, {13, "C3", 0}};
        for (size_t n = 0; n < 3; ++n) {
            records[n].ProductNumber = products[n].number;
            records[n].Category = products[n].category;
            SetFieldText(records[n].ItemNumber, products[n].item);
        }
        WriteIndexedProducts(records, 14);
    }

    // Customer 4 in slot 0.
    void WriteCustomers() {
        CCustomerIndexHeader header;
        header.NextId = 4;
        CFile index, file;
        ASSERT_TRUE(index.Open(LocalSet.GetFileName("Customer Index"), OpenFlags::CreateWrite));
        ASSERT_TRUE(index.Write(&header, sizeof header));
        index.Close();
        ASSERT_TRUE(file.Open(LocalSet.GetFileName("Customers"), OpenFlags::CreateWrite));
        file.Close();
        // The index in memory outlives a test, so it is emptied before it is read again from the
        // files just written.
        CustomerIndex = CCustomerIndexHeader();
        CustomerEntries.clear();
        ASSERT_TRUE(AllocateCustomerIndex());
        RefreshCustomerIndex(true);
        CCustomer customer;
        SetFieldText(customer.Name, "Dora");
        ASSERT_TRUE(customer.Add());
        ASSERT_EQ(customer.Id, 4);
        // Starts at a value other than the expected 0, so the check also shows that the search
        // wrote the slot.
        uint16_t slot = 9;
        ASSERT_TRUE(FindCustomerSlotById(4, slot));
        ASSERT_EQ(slot, 0);
    }

    const CDateTime From = March(2, 0, 0, 0);
    const CDateTime To = March(4, 23, 59, 59);
};

// The size is asserted first so that the loop cannot read past the shorter vector. A failed
// assertion leaves just this helper, and the calling test goes on.
void ExpectSums(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << what << " at " << i;
}

TEST_F(ScannerTest, SalesByProductAddTheFinishedLinesOfTheRange) {
    StoreSales();
    CLineArrays all(3);
    ScanSalesByProduct(From, To, all.Sums());
    ExpectSums(all.List, {20.00, 10.00, 0}, "list amount");
    ExpectSums(all.Cost, {8.00, 4.00, 0}, "cost");
    ExpectSums(all.Discount, {0.25, 2.90, 0}, "discount");
    ExpectSums(all.Qty, {4, 1, 0}, "quantity");
    ExpectSums(all.Commission, {0, 0, 0}, "commission");

    // Scanners add to what the arrays hold.
    ScanSalesByProduct(From, To, all.Sums());
    ExpectSums(all.Qty, {8, 2, 0}, "quantity twice");

    CLineArrays staff(3);
    // The last argument is an employee id; the customer scan below likewise takes customer id 4
    // and not that customer's slot 0.
    ScanStaffByProduct(From, To, staff.Sums(), 2);
    ExpectSums(staff.Commission, {1.00, 1.71, 0}, "commission");
    ExpectSums(staff.List, {20.00, 20.00, 0}, "staff list amount");

    CLineArrays customer(3), cashier(3);
    ScanCustomerByProduct(From, To, customer.Sums(), 4);
    ExpectSums(customer.List, {5.00, 20.00, 0}, "customer list amount");
    ScanCashierByProduct(From, To, cashier.Sums(), 1);
    ExpectSums(cashier.Qty, {1, 1, 0}, "cashier quantity");
}

TEST_F(ScannerTest, ListScannersGroupByCategoryAndCountUnknownIdsFirst) {
    StoreSales();
    CLineArrays one(255), two(255), staff(255), suppliers(255);
    ScanCashierByCategory(From, To, one.Sums(), 1);
    ScanCashierByCategory(From, To, two.Sums(), 2);
    ScanStaffByCategory(From, To, staff.Sums(), 2);
    ScanCashierBySupplier(From, To, suppliers.Sums(), 2);
    // A1 nets 10.00 over all sales and cashier 1 alone has 10.00 of it, so the 3.00 in cashier 2's
    // first entry is product 99.
    EXPECT_DOUBLE_EQ(one.List[0], 10.00);  // category 3
    EXPECT_DOUBLE_EQ(one.List[1], 5.00);   // category 5
    EXPECT_DOUBLE_EQ(two.List[0], 3.00);   // product 99's category 0 is in no entry
    EXPECT_DOUBLE_EQ(two.List[1], 15.00);
    EXPECT_DOUBLE_EQ(staff.List[0], 23.00);
    EXPECT_DOUBLE_EQ(staff.List[1], 20.00);
    EXPECT_DOUBLE_EQ(suppliers.List[0], 18.00);  // no supplier list: all under the first entry
}

TEST_F(ScannerTest, PartyTotalsAddWholeSales) {
    StoreSales();
    CPartyArrays cashiers(2), staff(2), customers(1);
    ScanCashierTotals(From, To, cashiers.Sums());
    ExpectSums(cashiers.Subtotal, {11.85, 43.00}, "subtotal");
    ExpectSums(cashiers.Cost, {6.00, 6.00}, "cost");
    ExpectSums(cashiers.Taxes, {0.95, 1.20}, "taxes");
    EXPECT_EQ(cashiers.Sales, (std::vector<int32_t>{2, 2}));
    ExpectSums(cashiers.Total, {12.80, 44.20}, "total");

    // The four sales of both cashiers come to 54.85 and the three of employee 2 to 64.85, which
    // leaves -10.00 for the one sale without that employee.
    ScanStaffTotals(From, To, staff.Sums());
    ExpectSums(staff.Subtotal, {0, 64.85}, "staff subtotal");
    EXPECT_EQ(staff.Sales, (std::vector<int32_t>{0, 3}));

    ScanCustomerTotals(From, To, customers.Sums());
    ExpectSums(customers.Subtotal, {49.85}, "customer subtotal");
    ExpectSums(customers.Cost, {10.00}, "customer cost");
    ExpectSums(customers.Taxes, {1.75}, "customer taxes");
    EXPECT_EQ(customers.Sales, (std::vector<int32_t>{2}));
    ExpectSums(customers.Total, {51.60}, "customer total");
}

TEST_F(ScannerTest, ArraysSmallerThanTheStoreGetNothingPastTheirEnd) {
    StoreSales();
    CLineArrays products(1);
    ScanSalesByProduct(From, To, products.Sums());
    ExpectSums(products.List, {20.00}, "list amount");
    // A customer another register added meanwhile has no slot in the caller's arrays.
    CPartyArrays none(0);
    // No expectation follows these calls: with zero slots, passing means returning without a write
    // past the empty vectors.
    ScanCustomerTotals(From, To, none.Sums());
    ScanCashierTotals(From, To, none.Sums());
}

TEST_F(ScannerTest, TaxContainedInPricesLeavesTheListAmount) {
    Head.TaxMode = 1;
    // Two at 11.50 make 23.00 with 15 % tax inside: 23.00 / 1.15 = 20.00 is the list amount. The
    // discount keeps its tax: 23.00 - 20.70 = 2.30. The float 20.70 is not exact, so the tight
    // double comparison also needs the scanner to round to cents.
    StoreSale({March(3), false, 1, 0, 0, 0, 20.70f, 2.70f, 0, 20.70f, 15, {{12, 2, 11.50f, 20.70f, 0, 0, 10, 0, 3, 0, 1}}});
    CLineArrays sums(3);
    ScanSalesByProduct(From, To, sums.Sums());
    EXPECT_DOUBLE_EQ(sums.List[1], 20.00);
    EXPECT_DOUBLE_EQ(sums.Discount[1], 2.30);
}

TEST_F(ScannerTest, MoneyIsAddedToTheCent) {
    // 3,000 finished sales of 4.99 by cashier 1, written as the invoice file holds them.
    constexpr int32_t kSales = 3000;
    std::vector<CInvoice> records(kSales);
    auto header = std::make_unique<CSaleRecord>();
    header->Open = 0;
    header->Cashier = 1;
    header->SaleTime = March(3);
    header->Subtotal = header->Total = 4.99f;
    for (CInvoice& record : records) {
        // Copies the leading header bytes of the sale straight into the record, so this relies on
        // the sale object beginning with the stored header layout.
        std::memcpy(record.Header, header.get(), kSaleHeaderSize);
        for (int32_t& r : record.SoldRecord) r = -1;
    }
    CFile file;
    ASSERT_TRUE(file.Open(LocalSet.GetFileName("Invoices"), OpenFlags::CreateWrite));
    // The file starts with a 32-bit record count, and the records follow directly.
    ASSERT_TRUE(file.Write(&kSales, sizeof kSales));
    ASSERT_TRUE(file.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof(CInvoice))));
    file.Close();
    CPartyArrays sums(2);
    ScanCashierTotals(From, To, sums.Sums());
    EXPECT_NEAR(sums.Total[0], 14970.00, 1e-6);  // a float sum makes 14,970.50
    EXPECT_EQ(sums.Sales[0], kSales);
}

TEST_F(ScannerTest, NoInvoiceFileAddsNothing) {
    CLineArrays sums(3);
    // The 1 set beforehand shows that a scan without a file leaves the vectors as they are instead
    // of clearing them.
    sums.List[0] = 1;
    ScanSalesByProduct(From, To, sums.Sums());
    ExpectSums(sums.List, {1, 0, 0}, "list amount");
}

}  // namespace
