#pragma once
// The register's product finder: the one the store chose (simple, advanced or alternates find).
#include <cstdint>
#include <string>

// Runs the chosen finder preset with text. With addFlag and an open sale, one unit of the chosen
// product is added: a high beep when a line took it, a low one when none did. Returns that
// line, -1 when no line was added.
int16_t FindProductDispatch(const std::string& text, uint8_t addFlag);
