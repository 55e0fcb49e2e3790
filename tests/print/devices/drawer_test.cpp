/*
 * Checks how the cash drawer is opened: directly through LocalSet.OpenDrawer, by pay type, and as
 * a step of printing a receipt. LocalSet.DrawerKind decides whether the kick goes to com3, to the
 * prn device or to printer 1, and the tests read the bytes from the pseudo-terminal or file put in
 * that place. The fixtures build on each other: DrawerTest sets the port, PrinterDrawerTest adds
 * two printer files, and ReceiptDrawerTest adds a device context and a sale. Each TearDown clears
 * its own part before calling its base, since the later parts use the folder of the earlier ones.
 */
#include "print/devices/device_fixture.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "sale/sale.h"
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
        // Emptied for each kind, so the byte left by the parallel kick can't count for the next
        // one.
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
    // One write succeeds and the next fails, so a single 0x07 arrives. Had both bytes gone out in
    // one write, two would have arrived.
    SetSerialFaults({.WritesBeforeFailure = 1});
    LocalSet.OpenDrawer();
    EXPECT_EQ(com3.Received(), "\x07");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot Write to Port"});
    // The port was let go whatever happened.
    CSerialPort port;
    EXPECT_TRUE(port.Open("com3"));
}

TEST_F(DrawerTest, ASerialDrawerThatCannotBeSetUpSaysWhy) {
    CFakePort& com3 = MapPort("com3");
    LocalSet.DrawerKind = kDrawerSerial;
    struct FaultCase {
        CSerialFaults Faults;
        std::vector<std::string> Texts;
    };
    // A refused line state gives two boxes, one from the port and one from the drawer; refused
    // time-outs give the drawer's alone.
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
    ASSERT_TRUE(holder.Open("com3"));
    // holder still has com3, and a port has one user at a time, so the drawer can't open it.
    LocalSet.OpenDrawer();
    LocalSet.DrawerKind = kDrawerParallel;
    MapPath("prn", Root + "no such printer");
    LocalSet.OpenDrawer();
    EXPECT_TRUE(Boxes.empty());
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
    // This pay type would index the byte just set to 1, one past the row's end, so silence here
    // shows that the number is checked against the table's width.
    LocalSet.OpenDrawerForPayType(kPayTypeColumns);
    EXPECT_EQ(com3.Received(20), "");
    LocalSet.OpenDrawerForPayType(1);
    EXPECT_EQ(com3.Received(), "\x07\x07");
}

// Printer 1 on a device file (a receipt printer's port); the start-up default printer is
// another one, which every kick puts back.
class PrinterDrawerTest : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        Office = Root + "office-printer";
        Receipt = Root + "receipt-printer";
        WriteText(Office, "");
        WriteText(Receipt, "");
        SetStartupDefaultPrinter(Office);
        LocalSet.FillEmptyPrinterSlots();
        LocalSet.SetPrinter(Receipt, "ESC/POS", Receipt, 0);
    }
    void TearDown() override {
        SetStartupDefaultPrinter("");
        SavedDefaultPrinter = {};
        DrawerTest::TearDown();
    }
    std::string Office, Receipt;
};

TEST_F(PrinterDrawerTest, PrinterKindsKickThroughPrinterOne) {
    struct KindCase {
        uint8_t Kind;
        std::string Sent;
    };
    // Built with Bytes because the last byte is 0, where a string made from a plain literal would
    // end.
    const std::string rawKick = Bytes({0x1B, 0x70, 0x30, 0x3C, 0x78, 0x00});
    // The drawer-control fonts print nothing: the text device kicks drawer 1 for "A", 2 for "B".
    const std::string fontKick = Bytes({0x1B, 0x40, 0x1B, 0x74, 0x10, 0x1B, 0x70, 0x30, 0x3C, 0x78, 0x1B, 0x70, 0x31, 0x3C, 0x78});
    // Kinds 3, 4 and 6 send the same as kDrawerPrinter. The font kinds send five opening bytes and
    // then two kicks of five bytes, which differ in the third: 0x30 for drawer 1, 0x31 for drawer
    // 2.
    const KindCase cases[] = {
        {kDrawerPrinter, rawKick}, {3, rawKick}, {4, rawKick}, {6, rawKick},
        {kDrawerStarFont, fontKick}, {kDrawerEpsonFont, fontKick}, {kDrawerSamsungFont, fontKick},
    };
    for (const auto& c : cases) {
        WriteText(Receipt, "");
        LocalSet.DrawerKind = c.Kind;
        LocalSet.OpenDrawer();
        EXPECT_EQ(ReadText(Receipt), c.Sent) << int(c.Kind);
        // rfind at position 0 tests for a prefix: after each kick the default entry must begin
        // with the office printer's name and a comma.
        EXPECT_EQ(GetProfileString("windows", "device").rfind(Office + ",", 0), 0u) << int(c.Kind);
    }
    EXPECT_EQ(ReadText(Office), "");
    EXPECT_TRUE(Boxes.empty());
}

// The receipt's drawer step: printer 1 on a device file, the drawer on com3.
class ReceiptDrawerTest : public PrinterDrawerTest {
protected:
    void SetUp() override {
        PrinterDrawerTest::SetUp();
        LocalSet.DrawerKind = kDrawerSerial;
        LocalSet.SelectPrinter(0);
        ASSERT_TRUE(PrintContext.Dc.Attach(CreatePrinterDC(Receipt)));
        Head.PayTypeTable[kPayOpensDrawer][1] = 1;  // cash opens it
        Head.PayTypeTable[kPayOpensDrawer][2] = 0;  // terms does not
        // Terms stands first and cash second, so the drawer opens only if the search goes past the
        // first slot.
        Sale.PaymentCount = 2;
        Sale.SlotPayType[0] = 2;
        Sale.SlotPayType[1] = 1;
    }
    void TearDown() override {
        // Detach hands the handle back before it is deleted, so PrintContext.Dc doesn't keep one
        // that is gone.
        DeletePrinterDC(PrintContext.Dc.Detach());
        PrintContext.DrawerPending = 0;
        PrinterDrawerTest::TearDown();
    }
    CSale Sale;
};

TEST_F(ReceiptDrawerTest, TheFirstReceiptAfterTheSaleOpensTheDrawerOnce) {
    CFakePort& com3 = MapPort("com3");
    EXPECT_EQ(Head.ByteAt(12710), 0);  // the terms flag, where the store record keeps it
    PrintContext.DrawerPending = 1;
    Sale.PrintReceipt();
    EXPECT_EQ(com3.Received(), "\x07\x07");
    EXPECT_EQ(PrintContext.DrawerPending, 0);
    EXPECT_NE(ReadText(Receipt), "");  // the receipt printed as well
    Sale.PrintReceipt();
    EXPECT_EQ(com3.Received(20), "");

    // Paid only by terms: the first receipt clears the sale without opening the drawer.
    Sale.SlotPayType[1] = 2;
    PrintContext.DrawerPending = 1;
    Sale.PrintReceipt();
    EXPECT_EQ(com3.Received(20), "");
    EXPECT_EQ(PrintContext.DrawerPending, 0);
}

// With no drawer the receipt leaves DrawerPending at 1, unlike a sale paid by terms alone, which
// clears it without a kick.
TEST_F(ReceiptDrawerTest, WithoutADrawerTheSaleStaysPending) {
    CFakePort& com3 = MapPort("com3");
    LocalSet.DrawerKind = kDrawerNone;
    PrintContext.DrawerPending = 1;
    Sale.PrintReceipt();
    EXPECT_EQ(PrintContext.DrawerPending, 1);
    EXPECT_EQ(com3.Received(20), "");
}

}  // namespace
