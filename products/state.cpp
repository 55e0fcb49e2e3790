#include "products/state.h"

#include "products/quick_add.h"

void ResetProductsState() { QuickAddKeyboard = nullptr; }
