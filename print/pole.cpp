/*
 * Cuts the customer's lines to the display's width and sends them to the window or the serial
 * display chosen in LocalSet. Serial text is wrapped in the command bytes of its kind, and the
 * port is opened and closed again for each call.
 */
#include "print/pole.h"

#include "platform/msgbox.h"
#include "print/display.h"
#include "print/drawer.h"
#include "print/serialport.h"
#include "store/localset.h"

namespace {

// Command bytes around each line, by serial display kind 1-3.
struct CPoleCommands {
    const char* BeforeLine1;
    const char* AfterLine1;
    const char* BeforeLine2;
    const char* AfterLine2;
};
// Indexed by kind minus kPoleEmax, so the rows must keep the order of the kPole constants.
constexpr CPoleCommands kPoleCommands[] = {
    {"!#1", "\r", "!#2", "\r"},           // EMAX
    {"\x1F\x11", "", "\x10\x14", ""},     // Logic Control
    {"\x0C", "", "\x1F\x42\r", ""},       // Epson
};

}  // namespace

std::string PoleBytes(uint8_t kind, bool twoLines, const std::string& line1, const std::string& line2) {
    if (kind < kPoleEmax || kind > kPoleEpson) return "";
    const CPoleCommands& c = kPoleCommands[kind - kPoleEmax];
    // Kind 1 with "A" and "B" on two lines gives "!#1A\r!#2B\r".
    std::string bytes = c.BeforeLine1 + line1 + c.AfterLine1;
    if (twoLines) bytes += c.BeforeLine2 + line2 + c.AfterLine2;
    return bytes;
}

void PoleDisplay(const std::string& line1, const std::string& line2) {
    const std::string first = line1.substr(0, kPoleLineWidth);
    const std::string second = line2.substr(0, kPoleLineWidth);
    const uint8_t kind = LocalSet.PoleKind;
    if (kind == kPoleWindow) {
        ShowOnCustomerDisplay(first, second);
        return;
    }
    if (kind < kPoleEmax || kind > kPoleEpson) return;
    const std::string bytes = PoleBytes(kind, LocalSet.PoleLines == 1, first, second);
    CSerialPort port;
    // PolePort counts from 0, so 0 opens "com1".
    if (!port.Open("com" + std::to_string(LocalSet.PolePort + 1))) {
        AfxMessageBox(kPoleOpenFailed, MB_OK | MB_ICONERROR);
        return;
    }
    if (SetUpDevicePort(port, kPolePortFailed, kPoleTimeoutsFailed)) {
        // A pole display that takes no bytes has nothing to report back.
        (void)port.Write(bytes);
    }
    port.Close();
}
