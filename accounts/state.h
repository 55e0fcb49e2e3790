#pragma once
// What accounts/ holds between calls: the payments' share of a sale's taxes and the windows
// not in the program yet.
void ResetAccountsState();
