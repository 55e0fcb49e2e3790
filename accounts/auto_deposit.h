#pragma once
// The Z-out's automatic deposits into the bookkeeping accounts chosen in Auto Task.
#include <vector>

#include "store/zout.h"

// Puts each pay type's recorded total of the Z-out into the account chosen for it, dated
// today. Returns the pay types (0-20) whose deposit could not be written, for the Z-out to
// report; types without an account or with a total of 0 are not deposited and not returned.
std::vector<int> DepositZOutTotals(const CZOut& zout);
