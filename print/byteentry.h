#pragma once
// Byte values typed in decimal, as the device windows take them (ESC/POS codes, a custom COM
// command, a COM port number). A value that does not fit in a byte is refused, never cut.
#include <cstdint>
#include <string>

class CWnd;

constexpr const char* kByteOutOfRange = "Enter a number from 0 to 255.";

// Text that is no number reads as 0, as does an empty edit; false for a value below 0 or
// above 255.
bool ParseByteEntry(const std::string& text, uint8_t& value);
// The byte in edit id of dialog; a value out of range shows kByteOutOfRange, puts the focus on the edit
// and gives false.
bool GetByteEntry(CWnd& dialog, int id, uint8_t& value);
