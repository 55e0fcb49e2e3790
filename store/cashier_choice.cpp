// Who works at this register and who serves a sale: asked with the shell's windows.
#include "store/localset.h"

namespace {
CCashierChoice Choice;
}  // namespace

void SetCashierChoice(const CCashierChoice& choice) { Choice = choice; }

bool CLocalSet::CashierLogInOut() { return Choice.LogInOut && Choice.LogInOut(*this); }

bool CLocalSet::SelectStaff(uint8_t& staffIndex) { return Choice.SelectStaff && Choice.SelectStaff(*this, staffIndex); }
