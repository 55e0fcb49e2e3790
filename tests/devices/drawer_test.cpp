/*
 * Opens the cash drawer through LocalSet and checks what reaches the devices: a fake serial port
 * for com3, a plain file in place of prn. DrawerKind picks the way, and the pay type table in Head
 * decides whether a payment opens the drawer. Failures are read from the collected message boxes,
 * as the tests take no result from OpenDrawer.
 */
#include "devices/device_fixture.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/serial.h"
#include "print/drawer.h"
#include "print/serialport.h"
#include "store/head.h"
#include "store/localset.h"

namespace {

class DrawerTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        Head = CHead();
        LocalSet.DrawerPort = 3;
    }
};

TEST_F(DrawerTest, EachKindKicksItsOwnWay) {
    CFakePort& com3 = MapPort("com3");
    const std::string prn = MapFile("prn");
    struct KindCase {
        uint8_t Kind;
        std::string Serial;
        std::string Printer;
    };
    const KindCase cases[] = {
        {kDrawerSerial, "\x07\x07", ""},
        {kDrawerParallel, "", "\x07"},
        {kDrawerNone, "", ""},
        {12, "", ""},  // no such kind
    };
    for (const auto& c : cases) {
        // Emptied for each kind, so a byte from the case before is not counted again.
        WriteText(prn, "");
        LocalSet.DrawerKind = c.Kind;
        LocalSet.OpenDrawer();
        EXPECT_EQ(com3.Received(c.Serial.empty() ? 20 : 200), c.Serial) << int(c.Kind);
        EXPECT_EQ(ReadText(prn), c.Printer) << int(c.Kind);
    }
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(DrawerTest, TheSerialKickIsTwoWrites) {
    CFakePort& com3 = MapPort("com3");
    LocalSet.DrawerKind = kDrawerSerial;
    // The first write passes and the second fails, so one byte arrives before the error box.
    SetSerialFaults({.WritesBeforeFailure = 1});
    LocalSet.OpenDrawer();
    EXPECT_EQ(com3.Received(), "\x07");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot Write to Port"});
    // The port was let go whatever happened.
    CSerialPort port;
    // Opening would fail if the kick had kept the port.
    EXPECT_TRUE(port.Open("com3"));
}

TEST_F(DrawerTest, ASerialDrawerThatCannotBeSetUpSaysWhy) {
    CFakePort& com3 = MapPort("com3");
    LocalSet.DrawerKind = kDrawerSerial;
    struct FaultCase {
        CSerialFaults Faults;
        std::vector<std::string> Texts;
    };
    // A refused state brings two boxes, a refused time limit one.
    const FaultCase cases[] = {
        {{.RefuseState = true}, {"SetCommState Error", kDrawerPortFailed}},
        {{.RefuseTimeouts = true}, {kDrawerTimeoutsFailed}},
    };
    for (const auto& c : cases) {
        Boxes.clear();
        SetSerialFaults(c.Faults);
        LocalSet.OpenDrawer();
        EXPECT_EQ(BoxTexts(), c.Texts);
        EXPECT_EQ(Boxes.back().Type & 0xF0, MB_ICONERROR);
        EXPECT_EQ(com3.Received(20), "");
    }
}

TEST_F(DrawerTest, APortInUseOrMissingLeavesTheDrawerShutSilently) {
    MapPort("com3");
    LocalSet.DrawerKind = kDrawerSerial;
    CSerialPort holder;
    // holder keeps com3 until the test ends, so the drawer cannot get it.
    ASSERT_TRUE(holder.Open("com3"));
    LocalSet.OpenDrawer();
    LocalSet.DrawerKind = kDrawerParallel;
    MapPath("prn", Root + "no such printer");
    LocalSet.OpenDrawer();
    EXPECT_TRUE(Boxes.empty());
    // Opening prn for writing must not create a file where the printer is missing.
    EXPECT_FALSE(FileExists(Root + "no such printer"));
}

TEST_F(DrawerTest, OnlyPayTypesThatOpenTheDrawerKickIt) {
    CFakePort& com3 = MapPort("com3");
    LocalSet.DrawerKind = kDrawerSerial;
    Head.PayTypeTable[kPayOpensDrawer][1] = 1;  // cash
    Head.PayTypeTable[kPayOpensDrawer][2] = 0;  // terms
    // The byte past the last pay type belongs to the label layouts, not to a pay type.
    Head.ByteAt(offsetof(CHead, PayTypeTable) + kPayOpensDrawer * kPayTypeColumns + kPayTypeColumns) = 1;
    LocalSet.OpenDrawerForPayType(2);
    EXPECT_EQ(com3.Received(20), "");
    // Index kPayTypeColumns is one past the last pay type and finds the 1 set above, so a lookup
    // without a range check would kick.
    LocalSet.OpenDrawerForPayType(kPayTypeColumns);
    EXPECT_EQ(com3.Received(20), "");
    LocalSet.OpenDrawerForPayType(1);
    EXPECT_EQ(com3.Received(), "\x07\x07");
}

}  // namespace
