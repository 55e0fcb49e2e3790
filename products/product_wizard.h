#pragma once
// The new-product wizard, run modally from the "Products" window's New Product.
#include <cstdint>

class CWnd;

// Returns the number of the product matrix the user made from it, 0 when none.
uint16_t RunProductWizard(CWnd* parent);
