#pragma once
// The register's product finder: the one the store chose (simple, advanced or alternates), and
// the chosen product added to the current sale when asked.
#include <cstdint>
#include <string>

// Runs the configured finder with the search text; with add set and the current sale open, adds
// one unit of the chosen product. Returns the sale line slot that took it, or -1 when no line
// was added.
int16_t FindProductDispatch(const std::string& searchText, uint8_t add);
