#pragma once
// What the register screen keeps in memory for the sale engine.
#include <cstdint>
#include <string>

// The seat that new lines are served to.
extern uint8_t CurrentSeat;
// The picture file of the last product added, for the register to show.
extern std::string LastProductPicture;
