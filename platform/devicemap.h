#pragma once
// The device map: which Linux device stands for a port name the system speaks of ("com3",
// "prn"). "Devices.txt" beside the program holds lines such as
//
//     com3=/dev/ttyUSB0
//     prn=/dev/usb/lp0
//
// A name the file does not list keeps its usual device: com n is /dev/ttyS(n - 1), prn is
// /dev/lp0. Names are compared without regard to case.
#include <cstddef>
#include <string>

constexpr const char* kDeviceMapFile = "Devices.txt";

// The device path of a port name; empty for a name that stands for no device (com0, "lpt").
std::string DevicePath(const std::string& name);

// Opens the device of name for writing only, as an existing device (nothing is created), writes
// the bytes and closes it. A plain file in the map's place (a test's, say) gathers what each
// call wrote, one after the other, as the device would have received it. False when it does not open or not every byte went out.
bool WriteToDevice(const std::string& name, const void* bytes, size_t count);
// The same for a device (or file) path: appended, never created nor truncated.
bool AppendToDevice(const std::string& path, const void* bytes, size_t count);
