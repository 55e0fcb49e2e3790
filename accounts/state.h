#pragma once
// What accounts/ holds between calls: the receivables windows not in the program yet.
void ResetAccountsState();
