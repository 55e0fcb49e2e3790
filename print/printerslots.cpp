/*
 * Makes a slot's printer the Windows default for a job and puts the earlier one back afterwards.
 * FillEmptyPrinterSlots has to run before the first SelectPrinter, because it records the default
 * that RestoreDefaultPrinter writes back. SelectPrinter also copies the slot's options into
 * PrintContext, and DefaultPrinterDC opens whichever printer is the default at that moment.
 */
#include "print/printerslots.h"

#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "print/printcontext.h"
#include "store/head.h"
#include "store/localset.h"

CPrinterNames SavedDefaultPrinter;

namespace {
void WriteDefaultPrinter(const std::string& device, const std::string& driver, const std::string& port) {
    // Windows reads this entry as device, driver and port in that order, separated by commas.
    WriteProfileString("windows", "device", device + "," + driver + "," + port);
}
}  // namespace

void CLocalSet::SetPrinter(const std::string& device, const std::string& driver, const std::string& port,
                           uint16_t slot) {
    if (slot >= kPrinterSlots) return;
    SetFieldText(SlotDevice[slot], device.substr(0, 79));
    SetFieldText(SlotDriver[slot], driver.substr(0, 79));
    SetFieldText(SlotPort[slot], port.substr(0, 79));
    Save();
}

void CLocalSet::SelectPrinter(uint16_t slot) {
    if (slot >= kPrinterSlots) return;
    const std::string device = FieldText(SlotDevice[slot]);
    // An empty slot leaves the default printer as it is; its options still go into PrintContext.
    if (!device.empty())
        WriteDefaultPrinter(device, FieldText(SlotDriver[slot]), FieldText(SlotPort[slot]));
    else
        AfxMessageBox(kNoPrinterMessage, MB_OK);

    // Slot 2 gives 4.
    PrintContext.PrinterBit = static_cast<uint8_t>(1u << slot);
    PrintContext.Style = PrinterStyle[slot];
    PrintContext.ItemFilter = ItemSelection[slot];
    PrintContext.Spare = SlotOption[slot];
    // Slots 6 and 7 use 9 points; so does a stored size below 6, zero included.
    uint8_t size = slot < 6 ? Head.PrinterFontSize[slot] : 9;
    PrintContext.FontSize = size < 6 ? 9 : size;
    // 31 characters and the closing zero fill FontFace.
    SetFieldText(PrintContext.FontFace, FieldText(SlotFont[slot]).substr(0, 31));
}

void CLocalSet::RestoreDefaultPrinter() {
    if (SavedDefaultPrinter.Device.empty()) return;
    WriteDefaultPrinter(SavedDefaultPrinter.Device, SavedDefaultPrinter.Driver, SavedDefaultPrinter.Port);
}

void CLocalSet::FillEmptyPrinterSlots() {
    // Cleared first, so that without a default printer RestoreDefaultPrinter has nothing to write.
    SavedDefaultPrinter = {};
    CPrintDialog dialog(FALSE, PD_RETURNDEFAULT);
    if (dialog.GetDefaults()) {
        SavedDefaultPrinter.Device = dialog.GetDeviceName();
        SavedDefaultPrinter.Driver = dialog.GetDriverName();
        SavedDefaultPrinter.Port = dialog.GetPortName();
    }
    if (SavedDefaultPrinter.Device.empty()) return;
    for (int slot = 0; slot < kPrinterSlots; ++slot) {
        // A slot with a device name keeps its printer. Unlike SetPrinter, this does not call Save.
        if (SlotDevice[slot][0] != 0) continue;
        SetFieldText(SlotDevice[slot], SavedDefaultPrinter.Device.substr(0, 79));
        SetFieldText(SlotDriver[slot], SavedDefaultPrinter.Driver.substr(0, 79));
        SetFieldText(SlotPort[slot], SavedDefaultPrinter.Port.substr(0, 79));
    }
}

HDC DefaultPrinterDC() {
    CPrintDialog dialog(FALSE, PD_RETURNDEFAULT | PD_RETURNDC);
    if (!dialog.GetDefaults()) return nullptr;
    return dialog.TakePrinterDC();
}
