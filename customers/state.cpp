/*
 * Sets the finder's keyboard hook and the history window's two hooks back to null.
 */
#include "customers/state.h"

#include "customers/cust_history.h"
#include "customers/customer_find.h"
#include "customers/customer_windows.h"

void ResetCustomersState() {
    CustomerFindKeyboard = nullptr;
    CustomerHistorySaleChanged = nullptr;
    CustomerHistorySideWindows = nullptr;
}
