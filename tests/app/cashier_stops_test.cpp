// The checks before the money that ask for the cashier and the salesperson: the sale engine
// opens the shell's windows for them and stops when they are cancelled.
#include <gtest/gtest.h>

#include <algorithm>

#include "resources/change.h"
#include "resources/employee_choosers.h"
#include "sale/checkout/checkout_support.h"
#include "sale/sale.h"
#include "store/employees.h"

namespace {

using CashierStopsTest = CheckoutTest;

// One employee on file, with a cashier's job or another.
void PutEmployeeOnFile(uint8_t jobStatus) {
    std::lock_guard lock(TCDBMutex);
    TCDB.EmployeeCount = 1;
    TCDB.Employees[0].EmployeeId = 1;
    TCDB.Employees[0].CurrentJob = 0;
    TCDB.Employees[0].JobStatus[0] = jobStatus;
}

void ClearEmployees() {
    std::lock_guard lock(TCDBMutex);
    TCDB.EmployeeCount = 0;
    TCDB.Employees[0] = CEmployee();
}

TEST_F(CashierStopsTest, AMissingCashierAndStaffAreNamedInOneMessageCashierFirst) {
    ForAnn();
    RingMugs();
    PutEmployeeOnFile(kJobStatusBoth);
    LocalSet.CashierFlags |= 0x04;
    LocalSet.Cashier = 0;
    LocalSet.MustSelectSalesperson = 1;
    CUiDriver driver;
    driver.AnswerAllMessageBoxes(IDOK);
    driver.OnDialog(IDD_STAFF_SELECT, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    driver.OnDialog(IDD_CASHIER_SELECT, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    EXPECT_FALSE(CurrentSale.Finish(1));
    ASSERT_FALSE(driver.MessageBoxTexts().empty());
    EXPECT_EQ(driver.MessageBoxTexts().back(), "A Ekspedient must be selected.\nA Medarbejder must be selected.\n");
    LocalSet.CashierFlags &= ~0x04;
    ClearEmployees();
}

// A shop whose staff is not on file yet sells with the default "Must select Cashier"; the
// first employee who may work the till brings the requirement back.
TEST_F(CashierStopsTest, MustSelectCashierWaitsForTheFirstCashierOnFile) {
    struct Case {
        const char* Name;
        int JobStatus;  // -1: nobody on file
        bool Asks;
    };
    const Case kCases[] = {
        {"nobody on file", -1, false},
        {"only a salesperson", kJobStatusStaff, false},
        {"a cashier", kJobStatusCashier, true},
        {"staff and cashier", kJobStatusBoth, true},
    };
    LocalSet.CashierFlags |= 0x04;
    for (const auto& c : kCases) {
        CurrentSale = CSale();
        ASSERT_GE(CurrentSale.NewInvoice(), 0) << c.Name;
        RingMugs();
        if (c.JobStatus < 0) ClearEmployees();
        else PutEmployeeOnFile(static_cast<uint8_t>(c.JobStatus));
        LocalSet.Cashier = 0;
        CUiDriver driver;
        driver.AnswerAllMessageBoxes(IDOK);
        if (!c.Asks) driver.OnDialog(IDD_CHANGE, [](CWindowProbe& d) { d.Click(IDOK); });
        if (c.Asks) driver.OnDialog(IDD_CASHIER_SELECT, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        EXPECT_EQ(CurrentSale.Finish(1), !c.Asks) << c.Name;
        EXPECT_EQ(std::count(driver.DialogsShown().begin(), driver.DialogsShown().end(), IDD_CASHIER_SELECT),
                  c.Asks ? 1 : 0)
            << c.Name;
        EXPECT_EQ(CurrentSale.IsOpen(), c.Asks) << c.Name;
    }
    LocalSet.CashierFlags &= ~0x04;
    ClearEmployees();
}

}  // namespace
