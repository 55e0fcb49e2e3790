/*
 * Opens, sets up, writes and reads one serial line. Open comes first, then SetState and
 * SetTimeouts, and a caller stops at the first false, since a refused setting has already closed
 * the port. The values SetTimeouts keeps in Timeouts are what ReadRecord derives its own waits
 * from and puts back at the end. Message texts go through Show, to the sink when one is set.
 */
#include "print/serialport.h"

#include <algorithm>

#include "platform/msgbox.h"

namespace {
const char* const kErrorCaption = "Error";
}

void CSerialPort::Show(const char* text) const {
    if (MessageSink) MessageSink(text);
    else MessageBox(text, kErrorCaption, MB_OK | MB_ICONERROR);
}

bool CSerialPort::Open(const std::string& name) { return Port.Open(name); }

bool CSerialPort::SetState(int baud, int byteSize, int parityCheck, int parity, int stopBits) {
    // Read first, so that fields not assigned below keep the port's present values.
    if (!Port.GetState(State)) {
        Port.Close();
        return LastResult = false;
    }
    State.BaudRate = static_cast<DWORD>(baud);
    State.ByteSize = static_cast<BYTE>(byteSize);
    State.Parity = static_cast<BYTE>(parity);
    State.StopBits = static_cast<BYTE>(stopBits);
    // Only the lowest bit counts.
    State.ParityCheck = parityCheck & 1;
    State.Binary = true;
    State.AbortOnError = true;
    State.OutxCtsFlow = State.OutxDsrFlow = State.DsrSensitivity = false;
    State.OutX = State.InX = State.Null = false;
    State.DtrControl = 0;
    State.RtsControl = 0;
    if (!Port.SetState(State)) {
        Show("SetCommState Error");
        Port.Close();
        return LastResult = false;
    }
    return LastResult = true;
}

bool CSerialPort::SetTimeouts(unsigned readInterval, unsigned readMultiplier, unsigned readConstant,
                              unsigned writeMultiplier, unsigned writeConstant) {
    if (!Port.GetTimeouts(Timeouts)) return LastResult = false;
    // Replaces all five values just read; ReadRecord later relies on this copy.
    Timeouts = {readInterval, readMultiplier, readConstant, writeMultiplier, writeConstant};
    if (!Port.SetTimeouts(Timeouts)) {
        Port.Close();
        return LastResult = false;
    }
    return LastResult = true;
}

bool CSerialPort::Write(std::string text) {
    // Bytes sent before a failure stay sent.
    for (char c : text) {
        if (!Port.Write(&c, 1, BytesWritten)) {
            Show("Cannot Write to Port");
            return false;
        }
    }
    return true;
}

bool CSerialPort::ReadByte(uint8_t& out) {
    out = 0;
    uint8_t byte = 0;
    size_t got = 0;
    // A read that runs out of time can succeed with no byte, so the count is checked too.
    if (!Port.Read(&byte, 1, got) || got != 1) return false;
    out = byte;
    return true;
}

int CSerialPort::Read(std::string& out, int count) {
    out.clear();
    // One byte of the buffer stays for the zero that ends the text.
    const size_t wanted = static_cast<size_t>(std::clamp(count, 0, kMaxRead));
    char buffer[kMaxRead + 1] = {};
    size_t got = 0;
    if (!Port.Read(buffer, wanted, got)) return Port.LastError();
    Port.Purge();
    buffer[got] = 0;
    out = buffer;
    return got == wanted ? 0 : Port.LastError();
}

int CSerialPort::ReadRecord(std::string& out, int count, unsigned firstByteMs, bool& failed) {
    out.clear();
    failed = false;
    const size_t wanted = static_cast<size_t>(std::clamp(count, 0, kMaxRead));
    char buffer[kMaxRead + 1] = {};
    size_t got = 0;
    // Returns before the time-outs are touched.
    if (wanted == 0) return 0;
    const CSerialTimeouts kept = Timeouts;
    // A multiplier of 10, a count of 20 and a constant of 100 allow 300 ms after the first byte.
    // The 64-bit sum cannot wrap.
    const uint64_t span = uint64_t{kept.ReadMultiplier} * wanted + kept.ReadConstant;
    // Only the constant is set, so this wait does not depend on count.
    bool read = Port.SetTimeouts({0, 0, firstByteMs, 0, 0}) && Port.Read(buffer, 1, got);
    if (read && got == 1 && wanted > 1) {
        size_t rest = 0;
        const auto spanMs = static_cast<DWORD>(std::min<uint64_t>(span, 0xFFFFFFFEu));
        read = Port.SetTimeouts({kept.ReadInterval, 0, spanMs, 0, 0}) && Port.Read(buffer + 1, wanted - 1, rest);
        got += rest;
    }
    // Taken before the time-outs are put back, because that call could replace the error code.
    const int error = Port.LastError();
    (void)Port.SetTimeouts(kept);
    if (!read) {
        failed = true;
        // A failed read without a code gives -1, as 0 would mean success.
        return error != 0 ? error : -1;
    }
    Port.Purge();
    buffer[got] = 0;
    out = buffer;
    // A short record without a code counts as timed out, so it cannot pass for a full one.
    return got == wanted ? 0 : (error != 0 ? error : kSerialTimedOut);
}

bool CSerialPort::Close() { return Port.Close(); }
