#include "customers/state.h"

#include "customers/customer_find.h"

void ResetCustomersState() { CustomerFindKeyboard = nullptr; }
