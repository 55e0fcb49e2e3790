/*
 * Checks how a printer slot becomes the system's default printer and fills the global
 * PrintContext. Selecting a slot writes its device, driver and port to the "windows" profile entry
 * and loads style, filter and font. The default found at startup is remembered when empty slots
 * are filled, and restoring writes it back after a job. Slots count from 0, and a slot's bit is 1
 * shifted by its number.
 */
#include "print/printerslots.h"

#include "platform/testdriver.h"
#include "print_support.h"

namespace {
void Fail(const std::string& message) { ADD_FAILURE() << message; }

TEST_F(PrintTest, SelectingASlotMakesItTheDefaultAndLoadsThePrintContext) {
    LocalSet.SetPrinter("Kitchen", "winspool", "COM1:", 3);
    LocalSet.PrinterStyle[3] = 1;
    LocalSet.ItemSelection[3] = 2;
    LocalSet.SlotOption[3] = 7;
    SetFieldText(LocalSet.SlotFont[3], "Lucida Console");
    Head.PrinterFontSize[3] = 5;
    LocalSet.SelectPrinter(3);
    EXPECT_EQ(GetProfileString("windows", "device"), "Kitchen,winspool,COM1:");
    EXPECT_EQ(PrintContext.PrinterBit, 8);
    EXPECT_EQ(PrintContext.Style, 1);
    EXPECT_EQ(PrintContext.ItemFilter, 2);
    EXPECT_EQ(PrintContext.Spare, 7);
    EXPECT_EQ(PrintContext.FontSize, 9);  // below 6 prints at 9
    EXPECT_STREQ(PrintContext.FontFace, "Lucida Console");

    LocalSet.SetPrinter(Device, "ESC/POS", Device, 6);
    // Slot 0 gets 12 to show that no size from Head reaches label slot 6.
    Head.PrinterFontSize[0] = 12;
    LocalSet.SelectPrinter(6);
    EXPECT_EQ(PrintContext.FontSize, 9);  // label slots always print at 9
    EXPECT_EQ(PrintContext.PrinterBit, 0x40);
}

TEST_F(PrintTest, ASlotWithoutAPrinterSaysSoAndStillLoadsTheContext) {
    WriteProfileString("windows", "device", "Office,CUPS,");
    // The driver must stand before the call, since it answers the message box that opens inside
    // SelectPrinter. The system default stays "Office", but bit, style and font are still taken
    // from slot 1.
    CTestDriver driver(Fail);
    driver.ExpectMessageBox(kNoPrinterMessage, IDOK);
    Head.PrinterFontSize[1] = 11;
    LocalSet.SelectPrinter(1);
    EXPECT_EQ(GetProfileString("windows", "device"), "Office,CUPS,");
    EXPECT_EQ(PrintContext.PrinterBit, 2);
    EXPECT_EQ(PrintContext.FontSize, 11);
}

TEST_F(PrintTest, SetPrinterKeeps79CharactersAndSavesTheRecord) {
    const std::string longName(100, 'p');
    LocalSet.SetPrinter(longName, "drv", "port", 2);
    EXPECT_EQ(FieldText(LocalSet.SlotDevice[2]), longName.substr(0, 79));
    // SetPrinter saves by itself: the cut name is read back from the stored record without a
    // separate save.
    const CLocalSet stored = StoredLocalSet();
    EXPECT_EQ(FieldText(stored.SlotDevice[2]), longName.substr(0, 79));
    EXPECT_EQ(FieldText(stored.SlotDriver[2]), "drv");
}

TEST_F(PrintTest, EmptySlotsTakeTheStartupDefaultInMemoryAndEveryJobPutsItBack) {
    SetStartupDefaultPrinter(Device);
    LocalSet.SetPrinter("/tmp/other.pdf", "PDF", "/tmp/other.pdf", 4);
    // The startup default has to be known first, as it is both remembered for the restore and
    // copied into the slots without a device. Slot 4 has one and keeps it.
    LocalSet.FillEmptyPrinterSlots();
    EXPECT_EQ(SavedDefaultPrinter.Device, Device);
    EXPECT_EQ(SavedDefaultPrinter.Driver, "ESC/POS");
    for (int slot = 0; slot < kPrinterSlots; ++slot)
        EXPECT_EQ(FieldText(LocalSet.SlotDevice[slot]), slot == 4 ? "/tmp/other.pdf" : Device) << slot;
    const CLocalSet stored = StoredLocalSet();
    EXPECT_EQ(FieldText(stored.SlotDevice[0]), "");  // the fill is not saved

    LocalSet.SelectPrinter(4);
    EXPECT_EQ(GetProfileString("windows", "device"), "/tmp/other.pdf,PDF,/tmp/other.pdf");
    LocalSet.RestoreDefaultPrinter();
    EXPECT_EQ(GetProfileString("windows", "device"), Device + ",ESC/POS," + Device);
}

TEST_F(PrintTest, WithoutADefaultPrinterSlotsStayEmptyAndNothingIsRestored) {
    LocalSet.FillEmptyPrinterSlots();
    EXPECT_EQ(SavedDefaultPrinter.Device, "");
    EXPECT_EQ(FieldText(LocalSet.SlotDevice[0]), "");
    WriteProfileString("windows", "device", "Office,CUPS,");
    // The remembered name is empty, so the restore leaves the present default alone instead of
    // writing an empty one over it.
    LocalSet.RestoreDefaultPrinter();
    EXPECT_EQ(GetProfileString("windows", "device"), "Office,CUPS,");
}
}  // namespace
