#pragma once
// Finding a product by a typed or scanned code: its item number or its UPC, case ignored.
#include <cstdint>
#include <string>

struct CProduct;

// Reads the product whose item number or UPC equals the code (case ignored) into product, or
// clears product when none does; callers test its item number. An embedded price or weight
// code counts as the item number it carries. An item number match wins over UPC matches;
// discontinued products are never found. With useChooser, several UPC matches (up to 8) and
// the alternates of a product with less than 1 in stock (when the register shows alternates)
// are offered in Product Select; otherwise the lowest position is taken. With allowAdd, a code
// that finds nothing opens the quick add window or the online store search, as set.
void FindProductCode(const std::string& code, CProduct& product, uint8_t allowAdd = 0,
                     uint8_t useChooser = 0);
