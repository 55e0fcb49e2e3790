#pragma once
// What inventory/ holds between calls: the purchase order being worked on.
void ResetInventoryState();
