#pragma once
// The customer's two lines of 20 characters: on a serial pole display of one of three command
// sets, or in the on-screen customer display window. PoleDisplay is the only way to show them;
// callers pad their lines themselves.
#include <cstdint>
#include <string>

// Display types (CLocalSet::PoleKind), as the "Equipment Settings" list names them.
constexpr uint8_t kPoleNone = 0;
constexpr uint8_t kPoleEmax = 1;
constexpr uint8_t kPoleLogicControl = 2;
constexpr uint8_t kPoleEpson = 3;
constexpr uint8_t kPoleWindow = 4;

constexpr size_t kPoleLineWidth = 20;

constexpr const char* kPoleOpenFailed = "Cannot open communication port for Pole Display";
constexpr const char* kPolePortFailed = "Cannot configure communication port for Pole Display";
constexpr const char* kPoleTimeoutsFailed = "Cannot configure Communication Timeouts for Pole Display";

// Shows the two lines, each cut to 20 characters, on the display this register has.
void PoleDisplay(const std::string& line1, const std::string& line2);

// The bytes a serial display of kind gets for the lines (as given; the caller cuts them);
// line 2 only when twoLines. Empty for a kind that is no serial display.
std::string PoleBytes(uint8_t kind, bool twoLines, const std::string& line1, const std::string& line2);
