#pragma once
// Finding a product by a typed or scanned code: its item number or its UPC, case ignored.
#include <cstdint>
#include <string>

struct CProduct;

// Reads the product whose item number or UPC equals the code (case ignored) into product, or
// clears product when none does; callers test its item number. An item number match wins over
// UPC matches; among UPC matches the lowest position is taken. Discontinued products are never
// found. The product windows' offers on a miss (quick add, online search) and the choice among
// several matches or an out-of-stock product's alternates are not part of this lookup: allowAdd
// and useChooser are accepted for those and change nothing here.
void FindProductCode(const std::string& code, CProduct& product, uint8_t allowAdd = 0,
                     uint8_t useChooser = 0);
