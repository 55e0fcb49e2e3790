#include <termios.h>

#include <chrono>

#include "print/devices/device_fixture.h"
#include "platform/devicemap.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/serial.h"
#include "platform/serial_termios.h"
#include "print/serialport.h"

namespace {

using SerialPortTest = DeviceTest;

// com3 at 9600 baud, 8 bits, no parity, reads waiting readMultiplier x n + readConstant ms.
bool OpenReady(CSerialPort& port, unsigned readMultiplier, unsigned readConstant) {
    return port.Open("com3") && port.SetState(9600, 8, 0, 0, 0) &&
           port.SetTimeouts(0, readMultiplier, readConstant, 0, 0);
}

struct MapCase {
    const char* Name;
    const char* Path;
};

TEST_F(SerialPortTest, PortNamesGiveTheirDevices) {
    WriteText(Root + "Devices.txt", "com3=/dev/ttyUSB0\r\n PRN = /dev/usb/lp0 \nnonsense\n");
    const MapCase cases[] = {
        {"com3", "/dev/ttyUSB0"},
        {"COM3", "/dev/ttyUSB0"},    // names without regard to case
        {"prn", "/dev/usb/lp0"},
        {"com1", "/dev/ttyS0"},      // unlisted: the usual device
        {"com8", "/dev/ttyS7"},
        {"com0", ""},
        {"com", ""},
        {"com3x", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DevicePath(c.Name), c.Path) << c.Name;
    RemoveFile(Root + "Devices.txt");
    EXPECT_EQ(DevicePath("prn"), "/dev/lp0");
    EXPECT_EQ(DevicePath("com3"), "/dev/ttyS2");
}

TEST_F(SerialPortTest, APortHasOneUserAtATime) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    MapPort("com3");
    CSerialPort first, second;
    ASSERT_TRUE(first.Open("com3"));
    EXPECT_FALSE(second.Open("com3"));
    EXPECT_EQ(RunInChild([] {
                  CSerialPort other;
                  return other.Open("com3") ? 1 : 0;
              }),
              0);
    EXPECT_TRUE(first.Close());
    EXPECT_TRUE(first.Close());  // a closed port does nothing
    ASSERT_TRUE(second.Open("com3"));
    {
        // An object that ends with its port open lets it go.
        CSerialPort forgotten;
        second.Close();
        ASSERT_TRUE(forgotten.Open("com3"));
    }
    EXPECT_TRUE(second.Open("com3"));
    CSerialPort missing;
    EXPECT_FALSE(missing.Open("com9"));  // /dev/ttyS8: none here
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(SerialPortTest, StateSetsTheLineRaw) {
    struct StateCase {
        int ByteSize, Parity;
        unsigned Size;
        bool ParityOn;
    };
    const StateCase cases[] = {
        {8, 0, CS8, false},  // drawer, pole display, custom device, caller ID
        {7, 2, CS7, true},   // the scale: even parity, not checked
    };
    for (const auto& c : cases) {
        CSerialState state;
        state.ByteSize = static_cast<BYTE>(c.ByteSize);
        state.Parity = static_cast<BYTE>(c.Parity);
        termios tio{};
        tio.c_iflag = ICRNL | IXON;
        tio.c_lflag = ECHO | ICANON;
        ASSERT_TRUE(SerialTermios(state, tio));
        EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B9600));
        EXPECT_EQ(tio.c_cflag & CSIZE, c.Size);
        EXPECT_EQ((tio.c_cflag & PARENB) != 0, c.ParityOn);
        EXPECT_EQ(tio.c_cflag & (PARODD | CSTOPB | CRTSCTS), 0u);
        EXPECT_EQ(tio.c_iflag & (INPCK | IXON | IXOFF | ICRNL), 0u);
        EXPECT_EQ(tio.c_lflag & (ECHO | ICANON), 0u);
    }

    // On a line: the speed is set, DTR and RTS are lowered where the line has them (a
    // pseudo-terminal has not, which is no failure).
    CFakePort& device = MapPort("com3");
    CSerialPort port;
    ASSERT_TRUE(port.Open("com3"));
    ASSERT_TRUE(port.SetState(9600, 8, 0, 0, 0));
    unsigned cflag = 0, iflag = 0, speed = 0;
    ASSERT_TRUE(device.LineSettings(cflag, iflag, speed));
    EXPECT_EQ(speed, static_cast<unsigned>(B9600));
    EXPECT_TRUE(port.SetState(9600, 7, 0, 2, 0));
    port.Close();
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(SerialPortTest, AStateThatCannotBeSetClosesThePort) {
    MapPort("com3");
    MapFile("com4");  // a plain file: no serial line
    CSerialPort notALine;
    ASSERT_TRUE(notALine.Open("com4"));
    EXPECT_FALSE(notALine.SetState(9600, 8, 0, 0, 0));
    EXPECT_FALSE(notALine.IsOpen());
    EXPECT_TRUE(Boxes.empty());

    CSerialPort refused;
    ASSERT_TRUE(refused.Open("com3"));
    EXPECT_FALSE(refused.SetState(12345, 8, 0, 0, 0));
    EXPECT_FALSE(refused.IsOpen());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "SetCommState Error");
    EXPECT_EQ(Boxes[0].Caption, "Error");
    EXPECT_EQ(Boxes[0].Type & 0xF0, MB_ICONERROR);
    refused.Close();
    CSerialPort again;
    EXPECT_TRUE(again.Open("com3"));
}

TEST_F(SerialPortTest, TimeoutsThatCannotBeSetCloseThePort) {
    MapPort("com3");
    CSerialPort port;
    EXPECT_FALSE(port.SetTimeouts(0, 100, 0, 0, 0));  // not open: nothing to read them from
    ASSERT_TRUE(port.Open("com3"));
    ASSERT_TRUE(port.SetState(9600, 8, 0, 0, 0));
    SetSerialFaults({.RefuseTimeouts = true});
    EXPECT_FALSE(port.SetTimeouts(0, 100, 0, 0, 0));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(SerialPortTest, EveryByteGoesOutInAWriteOfItsOwn) {
    CFakePort& device = MapPort("com3");
    CSerialPort port;
    ASSERT_TRUE(OpenReady(port, 100, 0));
    EXPECT_TRUE(port.Write("\x1B\x40"));
    EXPECT_TRUE(port.Write(Bytes({1, 0, 2})));  // a zero inside is sent too
    EXPECT_EQ(device.Received(), Bytes({0x1B, 0x40, 1, 0, 2}));
    EXPECT_TRUE(Boxes.empty());

    // The second write fails: the first byte went out alone, the rest never.
    SetSerialFaults({.WritesBeforeFailure = 1});
    EXPECT_FALSE(port.Write("\x1B\x40\x41"));
    EXPECT_EQ(device.Received(), "\x1B");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Cannot Write to Port");
    EXPECT_EQ(Boxes[0].Caption, "Error");
    EXPECT_EQ(Boxes[0].Type & 0xF0, MB_ICONERROR);
    port.Close();
}

TEST_F(SerialPortTest, ReadsEndWithTheirTimeouts) {
    CFakePort& device = MapPort("com3");
    CSerialPort port;
    ASSERT_TRUE(OpenReady(port, 100, 0));
    uint8_t byte = 0xAA;
    // Nothing sent: 100 ms, then nothing; the wait never ends before its time-out.
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_FALSE(port.ReadByte(byte));
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(100));
    EXPECT_EQ(byte, 0);
    device.Send("G");
    EXPECT_TRUE(port.ReadByte(byte));
    EXPECT_EQ(byte, 'G');

    // The caller ID's read: 61 bytes asked, 20 waiting; out holds them once 61 x 30 ms ran out.
    ASSERT_TRUE(port.SetTimeouts(0, 30, 0, 0, 0));
    const std::string record = "01234567890G23456789";
    device.Send(record);
    std::string out;
    EXPECT_NE(port.Read(out, 61), 0);
    EXPECT_EQ(out, record);

    // A full read gives 0; the text ends at its first zero byte; the queues are empty after.
    device.Send(std::string("ABC\0DEF", 7) + "tail");
    EXPECT_EQ(port.Read(out, 7), 0);
    EXPECT_EQ(out, "ABC");
    EXPECT_FALSE(port.ReadByte(byte));
    port.Close();
}

TEST_F(SerialPortTest, AReadTakesAtMost511Bytes) {
    CFakePort& device = MapPort("com3");
    CSerialPort port;
    ASSERT_TRUE(OpenReady(port, 1, 100));
    device.Send(std::string(600, 'x'));
    std::string out;
    EXPECT_EQ(port.Read(out, 600), 0);
    EXPECT_EQ(out.size(), 511u);
    port.Close();
}

}  // namespace
