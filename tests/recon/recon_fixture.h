/*
 * Builds the stored state that the drawer count and Z-out tests start from, and gives them helpers
 * to take report text apart. SetUp fills the shared settings, tables and clock first, then writes
 * payments, sales and earlier Z-outs through the records' own Add, Save and Append, so the tests
 * work on real files. Order matters, because Sale changes the register number in LocalSet and
 * SetUp has to put it back afterwards. The sums the tests expect are worked out from the amounts
 * here, so changing one amount moves several of them.
 */
#pragma once
// A drawer at the end of 3 March 2026, 18:30: register 1, last Z-out 2 March 18:00 at sale
// count 5, drawer start 100.00, opened 4 times, cashier Ann (1) logged in, employee Bo (2).
// Its payments and sales, another register's, and two earlier Z-outs; en_US numbers, the
// build's words, reports 30 characters wide.
#include <memory>
#include <string>
#include <vector>

#include "accounts/acc_auto.h"
#include "accounts/accounts.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "recon/clock.h"
#include "recon/recon.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/payments.h"
#include "store/sale_record.h"
#include "store/zout.h"
#include "support/test_support.h"
#include "terms/termtable.h"

inline CDateTime March(int day, int hour, int minute = 0, int second = 0) {
    return CDateTime::FromParts(2026, 3, day, hour, minute, second);
}
// A function and not a constant, because SetReconClock takes something it can call for the time.
inline CDateTime ReconFixtureNow() { return March(3, 18, 30); }

class ReconTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        ASSERT_EQ(Head.Save(), 0);
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        SetReconClock(ReconFixtureNow);
        LocalSet.LineWidth = 30;
        LocalSet.RegisterNumber = 1;
        LocalSet.LastZOutTime = March(2, 18);
        LocalSet.ZOutStart = 5;
        LocalSet.DrawerStart = 100;
        LocalSet.DrawerOpenCount = 4;
        LocalSet.Cashier = 1;
        LocalSet.ScreenFlags = 0;
        TCDB = CEmployeeTable();
        AddEmployee(1, "Ann");
        AddEmployee(2, "Bo");
        DeptList = CListTable();
        DeptList.Count = 2;
        DeptList.IDs[0] = 1;
        SetFieldText(DeptList.Names[0], "Bakery");
        DeptList.IDs[1] = 2;
        SetFieldText(DeptList.Names[1], "Drinks");
        // The count is shared and can hold an earlier test's value, so it is read again before the
        // first sale is stored. The sales must get the numbers 0 to 13, or ZOutStart = 5 would
        // point at the wrong one.
        ReadInvoiceCount(InvoiceCount);
        StorePayments();
        StoreSales();
        StoreEarlierZOuts();
        LocalSet.RegisterNumber = 1;
    }

    static void AddEmployee(uint8_t id, const char* name) {
        CEmployee& e = TCDB.Employees[TCDB.EmployeeCount++];
        e.EmployeeId = id;
        SetFieldText(e.Name, name);
    }

    // Taxed payments carry 1/11 of their amount as tax 1 and the rest as its taxable subtotal,
    // untaxed ones their amount as the untaxed subtotal; a payout carries neither.
    enum class Tax { Taxed, Untaxed, None };
    // A taxed 55.00 is stored with tax 5.00 and taxable 50.00. Add gives zero or false when it
    // succeeds. A failed assertion leaves only Pay, and the caller goes on with its next payment.
    static void Pay(uint8_t drawer, uint8_t type, float amount, int32_t invoice, CDateTime date, Tax tax = Tax::Taxed) {
        CPaymentRecord p;
        p.Register = drawer;
        p.PayType = type;
        p.Amount = amount;
        p.InvoiceNumber = invoice;
        p.Date = date;
        if (tax == Tax::Taxed) {
            p.Tax1 = amount / 11;
            p.Taxable1 = amount * 10 / 11;
        } else if (tax == Tax::Untaxed) {
            p.UntaxedSubtotal = amount;
        }
        ASSERT_FALSE(p.Add());
    }

    static void StorePayments() {
        // Half an hour before the last Z-out, so outside the period; it is the one payment a
        // reconciliation of 2 March finds.
        Pay(1, 1, 40.00f, 4, March(2, 17, 30));
        Pay(1, 1, 55.00f, 5, March(3, 9));
        Pay(1, 6, 33.00f, 6, March(3, 10));
        // Invoice 7 of 22.00 is paid in two halves, cash and check.
        Pay(1, 1, 11.00f, 7, March(3, 11));
        Pay(1, 10, 11.00f, 7, March(3, 11));
        Pay(1, 13, 16.50f, 8, March(3, 12));
        // Money taken out belongs to no sale, hence invoice -1. It lowers recorded cash to 55 + 11
        // - 20 = 46.00.
        Pay(1, 15, -20.00f, -1, March(3, 13), Tax::None);
        Pay(1, 12, 8.00f, 9, March(3, 14), Tax::Untaxed);
        Pay(1, 2, 44.00f, 10, March(3, 15));
        Pay(2, 1, 22.00f, 11, March(3, 16));
        Pay(2, 7, 27.50f, 12, March(3, 16));
    }

    struct CLine {
        uint8_t Department;
        float Amount;
    };
    static void Sale(uint8_t drawer, uint8_t cashier, CDateTime date, float total, std::vector<CLine> lines,
                     float discount = 0, bool paid = true) {
        // The register is not passed to the record, so it has to be in LocalSet before NewInvoice
        // is called.
        LocalSet.RegisterNumber = drawer;
        auto sale = std::make_unique<CSaleRecord>();
        ASSERT_GE(sale->NewInvoice(), 0);
        sale->SaleTime = date;
        sale->Paid = paid ? 1 : 0;
        sale->Open = paid ? 0 : 1;
        sale->Cashier = cashier;
        sale->SaleDiscountPercent = discount;
        sale->Total = total;
        for (size_t k = 0; k < lines.size(); ++k) {
            CSaleItem& item = sale->Items[k];
            item.Department = lines[k].Department;
            item.Category = lines[k].Department;
            item.Amount = lines[k].Amount;
            item.Qty = 1;
            item.Product = 1;
            SetFieldText(item.ItemNumber, "P" + std::to_string(k));
        }
        ASSERT_GE(sale->Save(), 0);
    }

    // Sales 0-4 before the period, 5-10 of register 1, 11-12 of register 2, 13 open.
    static void StoreSales() {
        for (int n = 0; n < 5; ++n) Sale(1, 1, March(2, 10 + n), 10, {{1, 10}});
        // Totals are the items less the discount, plus a tenth as tax: 30 + 20 = 50 gives 55.
        Sale(1, 1, March(3, 9), 55, {{2, 30}, {1, 20}});
        Sale(1, 2, March(3, 10), 33, {{2, 30}});
        // 25 less 20 percent is 20, and with tax 22.
        Sale(1, 1, March(3, 11), 22, {{1, 25}}, 20);
        Sale(1, 2, March(3, 12), 16.5f, {{1, 15}});
        // Department 3 is not in DeptList, and the total carries no tax, like its food stamp
        // payment.
        Sale(1, 1, March(3, 14), 8, {{3, 8}});
        Sale(1, 2, March(3, 15), 44, {{2, 40}});
        Sale(2, 2, March(3, 16), 22, {{2, 20}});
        Sale(2, 2, March(3, 16), 27.5f, {{2, 25}});
        // Must stay out of the counts, or Bakery and Ann would show 4 instead of 3; it still moves
        // the next sale number to 14.
        Sale(1, 1, March(3, 17), 0, {{1, 5}}, 0, false);
    }

    // 1: register 2, Bo, 2 March 08:00-17:00; 2: register 1, Ann, 1 March 18:00 - 2 March 18:00.
    static void StoreEarlierZOuts() {
        // No recorded payments are filled in, only a total, which makes this the empty Z-out of
        // the history test.
        CZOut first;
        first.Drawer = 2;
        first.Cashier = 2;
        first.Total = 49.50f;
        first.PeriodStart = March(2, 8);
        first.PeriodEnd = March(2, 17);
        ASSERT_TRUE(first.Append());
        CZOut second;
        second.Drawer = 1;
        second.Cashier = 1;
        second.Total = 40.00f;
        second.PeriodStart = March(1, 18);
        second.PeriodEnd = March(2, 18);
        ASSERT_TRUE(second.Append());
    }

    // Bank accounts 1-4: Checking, Savings, Bank and Till; cash and checks are deposited into
    // Bank, VISA into Till.
    static void ChooseDepositAccounts() {
        for (const char* name : {"Checking", "Savings", "Bank", "Till"}) {
            CAccount account;
            account.Type = 3;
            SetFieldText(account.Name, name);
            ASSERT_TRUE(account.Add()) << name;
        }
        // Each pair is a pay type and an account number, the accounts being numbered in the order
        // they were added.
        CAccAuto autoDeposit;
        ASSERT_EQ(autoDeposit.SaveAccounts({{1, 3}, {6, 4}, {10, 3}}), 0);
    }

    // The report options as the check boxes set them.
    static void Options(bool departments, bool categories, bool paymentDetails, bool taxDetails) {
        Head.ReconDepartments = departments;
        Head.ReconCategories = categories;
        Head.ReconPaymentDetails = paymentDetails;
        Head.ReconTaxDetails = taxDetails;
    }
};

// The lines of a text, without their CR LF.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Empty lines are kept and a last line without an end counts too: "a\r\n\r\nb" gives "a", ""
    // and "b". A final CR LF adds no empty line, and a lone LF does not split.
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Compares whole lines, so "Bo 3" is not found in "Bo 33".
inline bool HasLine(const std::string& text, const std::string& line) {
    for (const std::string& l : Lines(text))
        if (l == line) return true;
    return false;
}
