/*
 * Gives the shared chooser the cashier's job, caption term and button count, and keeps the pressed
 * name's record index for the caller to read after OK.
 */
#include "app/cashier_select.h"

#include "resources/employee_choosers.h"
#include "store/employees.h"
#include "store/sounds.h"

namespace {
constexpr int kCashierTerm = 8;
}

CCashierSelect::CCashierSelect(CWnd* parent)
    : CEmployeeChooser(IDD_CASHIER_SELECT, parent, kJobStatusCashier, kCashierTerm, kCashierButtons) {}

void CCashierSelect::RefuseButton() { SoundBeep(100, 200); }

void CCashierSelect::Choose(int recordIndex) { CashierIndex = static_cast<uint8_t>(recordIndex); }
