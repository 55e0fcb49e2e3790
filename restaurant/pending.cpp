// Stand-ins for restaurant steps that are not built yet; each is replaced where it is built.
#include "restaurant/table_layout.h"

// Marking a table as ordered: no table changes yet.
void MarkTableOrdered(uint8_t) {}
