#pragma once
// "Select Cashier": a cashier picks himself from up to 25 name buttons instead of typing a
// password. Run modally; after OK CashierIndex is the chosen employee's record index in TCDB.
#include <cstdint>

#include "app/employee_chooser.h"

class CCashierSelect : public CEmployeeChooser {
public:
    // parent: the main window, whose time clock the "TimeClock" button opens.
    explicit CCashierSelect(CWnd* parent = nullptr);
    uint8_t CashierIndex = 0;

protected:
    void RefuseButton() override;
    void Choose(int recordIndex) override;
};

class CLocalSet;
// Who works at this register and who serves a sale (app/cashier_login.cpp), given to the store
// at start as its cashier choice.
bool LogCashierInOrOut(CLocalSet& local);
bool SelectStaffMember(CLocalSet& local, uint8_t& staffIndex);
