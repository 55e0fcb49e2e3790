#pragma once
// Applies a product update file from the main store to this store's products, when the file
// is meant for this store. Beside store/stock.h's ApplyUpdateFile() for the "Update" file.
#include <cstdint>

// The local file of update n is claimed (renamed) first, applied and removed; a missing file,
// or one for other stores, changes nothing.
void ApplyUpdateFile(uint8_t number);
