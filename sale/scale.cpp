#include "sale/scale.h"

#include <charconv>
#include <chrono>

#include "platform/msgbox.h"
#include "print/serialport.h"
#include "store/localset.h"

namespace {

constexpr int kScaleBaud = 9600;
constexpr int kScaleDataBits = 7;
constexpr int kParityEven = 2;

void Trim(std::string& text, bool leading, bool trailing) {
    if (leading) text.erase(0, text.find_first_not_of(' '));
    if (trailing) {
        const size_t last = text.find_last_not_of(' ');
        text.erase(last == std::string::npos ? 0 : last + 1);
    }
}

}  // namespace

double ParseScaleReply(const std::string& reply) {
    std::string text = reply;
    Trim(text, true, false);
    for (size_t at = text.find("LB"); at != std::string::npos; at = text.find("LB", at)) text.erase(at, 2);
    const size_t lineFeed = text.find('\n');
    text = lineFeed == std::string::npos ? std::string() : text.substr(0, lineFeed);
    Trim(text, false, true);
    // The scale writes a point whatever the register's locale; the leading number counts.
    double weight = 0;
    const char* first = text.data();
    if (!text.empty() && *first == '+') ++first;
    if (std::from_chars(first, text.data() + text.size(), weight).ec != std::errc()) return 0;
    return weight;
}

double ReadScale() {
    CSerialPort port;
    if (!port.Open("com" + std::to_string(LocalSet.ScalePort))) return 0;
    if (!port.SetState(kScaleBaud, kScaleDataBits, 0, kParityEven, 0)) {
        AfxMessageBox(kScaleStateFailed, MB_OK | MB_ICONERROR);
        port.Close();
        return 0;
    }
    if (!port.SetTimeouts(0, 100, 0, 0, 0)) {
        AfxMessageBox(kScaleTimeoutsFailed, MB_OK | MB_ICONERROR);
        port.Close();
        return 0;
    }
    (void)port.Write("W\r");  // a request that did not go out reads as silence below
    // Until 100 ms of silence; a scale that never falls silent is cut off so the register goes on.
    std::string reply;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kScaleReplyMilliseconds);
    uint8_t byte = 0;
    while (reply.size() < kScaleReplyLimit && std::chrono::steady_clock::now() < deadline && port.ReadByte(byte))
        reply.push_back(static_cast<char>(byte));
    port.Close();
    return ParseScaleReply(reply);
}
