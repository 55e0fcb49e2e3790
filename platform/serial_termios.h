#pragma once
// How line settings become terminal settings; for the serial layer and its tests only (a
// pseudo-terminal keeps only its speed, so the tests read the rest here).
#include <termios.h>

#include "platform/serial.h"

// Raw mode with the state's speed, size, parity, stop bits and flow control on top of tio;
// false for settings no line can take (an unknown speed, a byte size outside 5-8).
bool SerialTermios(const CSerialState& state, termios& tio);
