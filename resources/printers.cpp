/*
 * Lays out three windows around receipt printing: the settings of one printer, the choice among
 * six printers, and a small prompt to print a receipt. They are independent constants with their
 * own dialog numbers, and the first two offer Cancel beside OK while the last has a single closing
 * button.
 */
#include "resources/printers.h"

#include "platform/resource.h"

// The two combo boxes are created without entries, so code must fill them before a choice can be
// shown. The explanatory texts use \r\n to put their heading on a line of its own, and their
// heights must grow with the wording or the last lines are cut off.
static const CDialogResource PrinterSetup({
    IDD_PRINTER_SETUP, 0, 0, 276, 212, "Printer Setup", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    "MS Sans Serif", 8, 0,
    {
        LText("Receipt style", IDC_STATIC, 7, 7, 120, 8),
        ComboBox(IDC_SETUP_STYLE, 7, 18, 120, 100),
        LText("Print which items:", IDC_STATIC, 7, 38, 120, 8),
        ComboBox(IDC_SETUP_FILTER, 7, 49, 120, 80),
        LText("Copies to print automatically", IDC_STATIC, 140, 7, 129, 8),
        EditText(IDC_SETUP_COPIES, 140, 18, 30, 13),
        LText("Print All items:\r\nPrint all items to printer (normal settings).", IDC_STATIC, 7, 72, 262, 18),
        LText("Print Matching items:\r\nEach item (product) can be restricted to print to only certain printers. "
              "Select the printer the item will print to in the product edit window.",
              IDC_STATIC, 7, 96, 262, 34),
        LText("Print New items:\r\nEach item will only print once to the matching printer. For example, this option "
              "can be used by restaurants to print food to the kitchen printer and drinks to the bar printer.",
              IDC_STATIC, 7, 136, 262, 42),
        DefPushButton("OK", IDOK, 163, 191, 50, 14),
        PushButton("Cancel", IDCANCEL, 219, 191, 50, 14),
    }});

// The check boxes are numbered from IDC_SELECT_PRINTER1 upward, so printer n is
// IDC_SELECT_PRINTER1 + n - 1 and printer 6 is 1515. Keep the sequence unbroken, and keep those
// six numbers free of other controls in this window.
static const CDialogResource PrinterSelect({
    IDD_PRINTER_SELECT, 0, 0, 300, 124, "Select Printers", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    "MS Sans Serif", 8, 0,
    {
        AutoCheckBox("Printer 1", IDC_SELECT_PRINTER1, 10, 8, 280, 12),
        AutoCheckBox("Printer 2", IDC_SELECT_PRINTER1 + 1, 10, 23, 280, 12),
        AutoCheckBox("Printer 3", IDC_SELECT_PRINTER1 + 2, 10, 38, 280, 12),
        AutoCheckBox("Printer 4", IDC_SELECT_PRINTER1 + 3, 10, 53, 280, 12),
        AutoCheckBox("Printer 5", IDC_SELECT_PRINTER1 + 4, 10, 68, 280, 12),
        AutoCheckBox("Printer 6", IDC_SELECT_PRINTER1 + 5, 10, 83, 280, 12),
        DefPushButton("OK", IDOK, 187, 103, 50, 14),
        PushButton("Cancel", IDCANCEL, 243, 103, 50, 14),
    }});

// Close carries IDOK, while Esc and the caption's close box arrive as IDCANCEL, so the window has
// to treat both as closing.
static const CDialogResource PrintOption({
    IDD_PRINT_OPTION, 0, 0, 160, 62, "Print Receipt", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    "MS Sans Serif", 8, 0,
    {
        PushButton("Print Receipt", IDC_PRINT_RECEIPT, 10, 10, 140, 22),
        DefPushButton("Close", IDOK, 55, 41, 50, 14),
    }});
