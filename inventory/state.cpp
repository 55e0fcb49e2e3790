/*
 * Replaces CurrentPO with a newly constructed order, dropping unsaved edits.
 */
#include "inventory/state.h"

#include "inventory/purchase_order.h"

void ResetInventoryState() { CurrentPO = CPOFile(); }
