#pragma once
// Serial lines by port name ("com3"; the device map says which device that is): opened for
// reading and writing by one user at a time, set up as the system's serial class asks, read and
// written synchronously. Time-outs are deadlines: a read of n bytes waits at most read
// multiplier x n + read constant ms (both 0: until n bytes came), a gap of more than the read
// interval after the first byte ends it too; writes block unless write time-outs are given.
#include <cstddef>
#include <string>

#include "platform/wintypes.h"

// The line's settings. Parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop bits 0 one,
// 1 one and a half (two on Linux), 2 two; DTR and RTS control 0 lowered, 1 raised, 2 handshake.
struct CSerialState {
    DWORD BaudRate = 9600;
    BYTE ByteSize = 8;
    BYTE Parity = 0;
    BYTE StopBits = 0;
    bool Binary = true;
    bool ParityCheck = false;
    bool AbortOnError = false;
    bool OutxCtsFlow = false;
    bool OutxDsrFlow = false;
    bool DsrSensitivity = false;
    bool OutX = false;
    bool InX = false;
    bool Null = false;
    BYTE DtrControl = 1;
    BYTE RtsControl = 1;
};

// Milliseconds.
struct CSerialTimeouts {
    DWORD ReadInterval = 0;
    DWORD ReadMultiplier = 0;
    DWORD ReadConstant = 0;
    DWORD WriteMultiplier = 0;
    DWORD WriteConstant = 0;
};

// What a read that ran out of time gives as its error code.
constexpr int kSerialTimedOut = 110;

class CSerialDevice {
public:
    CSerialDevice() = default;
    ~CSerialDevice();
    CSerialDevice(const CSerialDevice&) = delete;
    CSerialDevice& operator=(const CSerialDevice&) = delete;

    // The device of portName, read-write, exclusive: false when it does not exist, cannot be
    // opened or another user (in any process) holds it.
    bool Open(const std::string& portName);
    bool IsOpen() const { return Fd >= 0; }
    // False when the device is no serial line.
    bool GetState(CSerialState& state) const;
    // Raw bytes with the given line settings; false when the device refuses them. DTR and RTS
    // are set where the device has them. A pseudo-terminal (no wire: no DTR, no RTS, always
    // eight bits without parity) takes the speed and raw mode only, which is no failure.
    bool SetState(const CSerialState& state);
    bool GetTimeouts(CSerialTimeouts& timeouts) const;
    bool SetTimeouts(const CSerialTimeouts& timeouts);
    // One write of count bytes; written says how many went out before the write time-outs ran
    // out. False when the write failed (LastError tells why).
    bool Write(const void* bytes, size_t count, size_t& written);
    // Reads up to count bytes within the read time-outs; got says how many came. False when
    // the read failed (LastError tells why).
    bool Read(void* buffer, size_t count, size_t& got);
    // Drops what waits to go out and what came in unread.
    bool Purge();
    // False when the close failed; closing a closed device does nothing and gives true.
    bool Close();
    // The error code of the last call that failed or ran out of time; 0 when none did.
    int LastError() const { return Error; }

private:
    int Fd = -1;
    mutable int Error = 0;
    CSerialTimeouts Timeouts;
    BYTE DtrControl = 1;
    BYTE RtsControl = 1;
};

// Tests: devices that refuse what a real port can refuse but a pseudo-terminal never does.
struct CSerialFaults {
    bool RefuseState = false;
    bool RefuseTimeouts = false;
    // Writes that still go out before every further one fails; -1: none fails.
    int WritesBeforeFailure = -1;
};
void SetSerialFaults(const CSerialFaults& faults);
