#pragma once
// What accounts/ holds between calls: the payments' share of a sale's taxes.
void ResetAccountsState();
