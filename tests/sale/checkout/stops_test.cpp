// The checks before the money: each stop shows its message, keeps the sale open and lets the
// register try again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "checkout_support.h"
#include "platform/sound.h"
#include "rental/rentals.h"
#include "resources/change.h"
#include "resources/employee_choosers.h"
#include "sale/sale.h"
#include "store/employees.h"
#include "store/globalsettings.h"

namespace {

using StopsTest = CheckoutTest;

TEST_F(StopsTest, EachCheckStopsTheFinishWithItsMessage) {
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        const char* Message;
    };
    const Case kCases[] = {
        {"order limit",
         [this] {
             CCustomer ann = Stored(Ann);
             ann.OrderLimit = 20;
             ASSERT_TRUE(ann.Update());
         },
         "Order Limit Exceeded!\n\nOrder Limit 20.00\n\n"},
        {"low margin",
         [] {
             EXPECT_EQ(ChangeHead([](CHead& head) {
                 head.MarginWatch = 1;
                 head.LowMarginPercent = 50;
             }), 0);
             CurrentSale.Items[0].Cost = 10;
         },
         "Margin Low Warning\n\nThe margin in Item: Mug is below"},
        {"rental without a customer",
         [] {
             CurrentSale.Customer = 0;
             CurrentSale.Items[0].Kind = 3;
         },
         "Sales with a Rental must have a Customer."},
    };
    for (const auto& c : kCases) {
        CurrentSale = CSale();
        ASSERT_GE(CurrentSale.NewInvoice(), 0) << c.Name;
        ForAnn();
        RingMugs();
        c.Arrange();
        CUiDriver driver;
        driver.ExpectMessageBox(c.Message, IDNO);
        EXPECT_FALSE(CurrentSale.Finish(1)) << c.Name;
        EXPECT_TRUE(CurrentSale.IsOpen()) << c.Name;
        EXPECT_EQ(FileSize(DataPath("Pymnt.tlr")), -1) << c.Name;  // nothing paid
        EXPECT_EQ(ChangeHead([](CHead& head) { head.MarginWatch = 0; }), 0);
        CCustomer ann = Stored(Ann);
        ann.OrderLimit = 0;
        ASSERT_TRUE(ann.Update());
    }
}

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

TEST_F(StopsTest, AMissingCashierAndStaffAreNamedInOneMessageCashierFirst) {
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
TEST_F(StopsTest, MustSelectCashierWaitsForTheFirstCashierOnFile) {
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

TEST_F(StopsTest, AnEmptySaleBeepsAndAnOrderLimitOfATenthOfACentIsNone) {
    CRecordingSoundService sounds;
    SetSoundService(&sounds);
    EXPECT_FALSE(CurrentSale.Finish(1));
    SetSoundService(nullptr);
    ASSERT_FALSE(sounds.Calls().empty());
    EXPECT_EQ(sounds.Calls()[0].Frequency, 100);

    CCustomer ann = Stored(Ann);
    ann.OrderLimit = 0.001f;
    ASSERT_TRUE(ann.Update());
    ForAnn();
    RingMugs();
    EXPECT_TRUE(CurrentSale.Finish(1));
}

TEST_F(StopsTest, TheDebtLimitStopKeepsThePaymentsAndTheirLinks) {
    CCustomer ann = Stored(Ann);
    ann.DebtLimit = 10;
    ann.PaymentTerms = 1;
    ASSERT_TRUE(ann.Update());
    ForAnn();
    RingMugs();
    CUiDriver driver;
    driver.ExpectMessageBox("Would this customer like to make a payment?", IDNO);
    driver.ExpectMessageBox("Debt Limit Exceeded!\n\nDebt Limit 10.00\nCurrent Debt 0.00\nOrder Debt 25.00", IDOK);
    EXPECT_FALSE(CurrentSale.Finish(2));
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(stored.Open, 1);
    EXPECT_EQ(stored.PayType, 2);
}

TEST_F(StopsTest, AnAutomaticTipComesWithAGroupOfItsSize) {
    GlobalSettings.AutoTipPercent = 15;
    GlobalSettings.AutoTipPartySize = 6;
    for (uint8_t served : {5, 6}) {
        CurrentSale = CSale();
        ASSERT_GE(CurrentSale.NewInvoice(), 0);
        RingMugs();
        CurrentSale.CustomersServed = served;
        ASSERT_TRUE(CurrentSale.Finish(1));
        EXPECT_FLOAT_EQ(CurrentSale.Handling, served == 6 ? 3.75f : 0) << int(served);
    }
    GlobalSettings.AutoTipPercent = 0;
}

}  // namespace
