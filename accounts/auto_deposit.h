#pragma once
// The Z-out's automatic deposits into the bookkeeping accounts chosen in Auto Task.
#include <cstdint>
#include <vector>

#include "store/zout.h"

// Puts each pay type's recorded total of the stored Z-out of this number into the account
// chosen for it, dated on the Z-out's day, as far as the Z-out still owes them: the deposits
// are made and marked in its record one at a time while "Z Out" is held alone, so that a stop
// anywhere leaves each made once and the next call makes the rest. Returns the pay types
// (0-20) whose deposit could not be written, for the caller to report; they are not tried
// again. Types without an account or with a total of 0 are not deposited and not returned.
// When the file cannot be held nothing is made now and nothing returned: the deposits stay owed.
std::vector<int> DepositZOutTotals(uint32_t zoutNumber);
