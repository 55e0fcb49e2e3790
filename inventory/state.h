#pragma once
// What inventory/ holds between calls: the purchase order being worked on and the report
// windows the shell gave.
void ResetInventoryState();
