/*
 * Checks the bytes a customer pole display receives for each display type, and the message boxes
 * shown when its port fails. A case sets LocalSet, calls PoleDisplay with two lines and compares
 * what reached the pseudo-terminal behind com3. PoleDisplay takes just the text, so the kind, line
 * setting and port must be in place before the call.
 */
#include "print/devices/device_fixture.h"
#include "platform/msgbox.h"
#include "platform/serial.h"
#include "print/pole.h"
#include "print/serialport.h"
#include "store/localset.h"

namespace {

class PoleTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // Counts from 0, unlike the drawer's port setting, so 2 reaches com3.
        LocalSet.PolePort = 2;  // "COM Port 3"
    }
};

TEST_F(PoleTest, EachDisplayTypeGetsItsCommands) {
    CFakePort& com3 = MapPort("com3");
    struct PoleCase {
        uint8_t Kind;
        uint8_t Lines;
        const char* Line1;
        const char* Line2;
        std::string Sent;
    };
    // Lines are cut at 20 characters: the Apples line has 21 and loses its last 0. With Lines at 0
    // the second line isn't sent; at 1 an empty second line still gets its command bytes.
    const PoleCase cases[] = {
        {kPoleEmax, 1, "TOTAL", "12.50",
         Bytes({0x21, 0x23, 0x31, 0x54, 0x4F, 0x54, 0x41, 0x4C, 0x0D, 0x21, 0x23, 0x32, 0x31, 0x32, 0x2E, 0x35, 0x30, 0x0D})},
        {kPoleLogicControl, 0, "Apples           1.00", "not sent", "\x1F\x11" "Apples           1.0"},
        {kPoleLogicControl, 1, "A", "B", "\x1F\x11" "A" "\x10\x14" "B"},
        {kPoleEpson, 1, "Line one", "Line two", "\x0C" "Line one" "\x1F\x42\x0D" "Line two"},
        {kPoleEpson, 1, "1234567890123456789012345", "", "\x0C" "12345678901234567890" "\x1F\x42\x0D"},
        {kPoleNone, 1, "TOTAL", "12.50", ""},
        {7, 1, "TOTAL", "12.50", ""},  // no such type
    };
    for (const auto& c : cases) {
        LocalSet.PoleKind = c.Kind;
        LocalSet.PoleLines = c.Lines;
        PoleDisplay(c.Line1, c.Line2);
        EXPECT_EQ(com3.Received(c.Sent.empty() ? 20 : 200), c.Sent) << int(c.Kind) << " " << c.Line1;
    }
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(PoleTest, APortThatFailsSaysSo) {
    MapPort("com3");
    LocalSet.PoleKind = kPoleEmax;
    struct FaultCase {
        CSerialFaults Faults;
        bool Held;
        std::vector<std::string> Texts;
    };
    const FaultCase cases[] = {
        {{}, true, {kPoleOpenFailed}},
        {{.RefuseState = true}, false, {"SetCommState Error", kPolePortFailed}},
        {{.RefuseTimeouts = true}, false, {kPoleTimeoutsFailed}},
        {{.WritesBeforeFailure = 0}, false, {"Cannot Write to Port"}},
    };
    for (const auto& c : cases) {
        Boxes.clear();
        SetSerialFaults(c.Faults);
        // Lives for one pass of the loop, so the held port is free again for the next case. Unlike
        // the drawer, the display reports a port in use.
        CSerialPort holder;
        if (c.Held) {
            ASSERT_TRUE(holder.Open("com3"));
        }
        PoleDisplay("TOTAL", "12.50");
        EXPECT_EQ(BoxTexts(), c.Texts);
        EXPECT_EQ(Boxes.back().Type & 0xF0, MB_ICONERROR);
    }
}

}  // namespace
