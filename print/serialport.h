#pragma once
// The serial port of every serial device (cash drawer, pole display, custom COM device, caller
// ID, scale): opened for one use and closed again, set up, written byte by byte, read within
// its time-outs.
//
//     CSerialPort port;
//     if (!port.Open("com3")) return;
//     if (port.SetState(9600, 8, 0, 0, 0) && port.SetTimeouts(0, 100, 0, 0, 0)) port.Write("\x07");
//     port.Close();
#include <cstdint>
#include <functional>
#include <string>

#include "platform/serial.h"

class CSerialPort {
public:
    CSerialPort() = default;
    // A port still open is closed, so that its lock does not outlive the object.
    ~CSerialPort() = default;
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // name: "com1" ... as the devices build it with "com%u". False (no message) when the port
    // does not exist or another user holds it.
    [[nodiscard]] bool Open(const std::string& name);
    // Parity 0 none, 2 even; stop bits 0 one. False, with the port closed, when the settings
    // cannot be read (no message) or are refused ("SetCommState Error").
    bool SetState(int baud, int byteSize, int parityCheck, int parity, int stopBits);
    // Milliseconds. False when they cannot be read (the port stays open) or written (closed).
    bool SetTimeouts(unsigned readInterval, unsigned readMultiplier, unsigned readConstant,
                     unsigned writeMultiplier, unsigned writeConstant);
    // Every byte of text (zeros too) in a write of its own; "Cannot Write to Port" at the
    // first that fails, and false.
    [[nodiscard]] bool Write(std::string text);
    // True only when exactly one byte came; out is 0 otherwise.
    bool ReadByte(uint8_t& out);
    // Up to count bytes (at most 511) into out, cut at the first zero byte; both port queues
    // are emptied afterwards. 0 when exactly count bytes came, else the error code.
    int Read(std::string& out, int count);
    // A record of up to count bytes (at most 511), cut at the first zero byte: waits up to
    // firstByteMs for its first byte, then counts the read time-outs (multiplier x count +
    // constant) from that byte, so that a record arriving late in the wait is read whole; both
    // port queues are emptied afterwards. 0 when exactly count bytes came, else the error code
    // (out empty when nothing came); failed tells a read that failed (the line is gone) from
    // one that ran out of time.
    int ReadRecord(std::string& out, int count, unsigned firstByteMs, bool& failed);
    // The texts the port would show in a message box go to sink instead, for a port used off
    // the window's thread.
    void SendMessagesTo(std::function<void(const std::string& text)> sink) { MessageSink = std::move(sink); }
    // False when the close failed; a closed port does nothing.
    bool Close();
    bool IsOpen() const { return Port.IsOpen(); }

    static constexpr int kMaxRead = 511;

private:
    CSerialDevice Port;
    CSerialState State;
    CSerialTimeouts Timeouts;
    bool LastResult = false;
    size_t BytesWritten = 0;
    std::function<void(const std::string&)> MessageSink;
    void Show(const char* text) const;
};
