/*
 * Lays out two windows as plain data: the set-up of card processing and the "DIBS" payment window.
 * In the set-up, WS_GROUP on "Retail", "POS Program Prints" and "Process Credit Cards" marks where
 * each run of radio buttons starts and the last one ends. Without it a choice under "Receipts"
 * would clear the business type, because an auto radio button clears the others in its group.
 * "Restaurant" and "Mail Order" take their ids as IDC_PCS_RETAIL + 1 and + 2, so those two numbers
 * must stay free for them.
 */
#include "resources/card_windows.h"

#include "platform/resource.h"

namespace {

// DS_CENTER places the window, so the 0, 0 in both templates doesn't decide its position.
// WS_SYSMENU adds the caption's close box, which leads to IDCANCEL just as Escape does, so the
// "Cancel" and "Close" buttons share one path with it.
constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// For single-line boxes the user types in. The folder and address boxes are ES_READONLY and leave
// out WS_TABSTOP, so Tab passes them by. The two multi-line boxes add ES_WANTRETURN, so that Enter
// starts a new line in them instead of going to the dialog.
constexpr DWORD kBox = ES_AUTOHSCROLL | WS_TABSTOP;

// ---- "Setup Credit Card Processing", 300 x 186 ----
const CDialogResource PCChargeSetup(
    {IDD_PCCHARGE_SETUP, 0, 0, 300, 186, "Setup Credit Card Processing", kModal, "MS Sans Serif", 8, 0,
     {
         LText("Processor", IDC_PCS_PROCESSOR_LABEL, 8, 10, 70, 9),
         EditText(IDC_PCS_PROCESSOR, 86, 8, 86, 13, kBox),
         LText("Merchant# (MID)", IDC_PCS_MERCHANT_LABEL, 8, 26, 70, 9),
         EditText(IDC_PCS_MERCHANT, 86, 24, 86, 13, kBox),
         LText("User ID", IDC_STATIC, 8, 42, 70, 9),
         EditText(IDC_PCS_USER, 86, 40, 86, 13, kBox),
         LText("Time Out Seconds", IDC_STATIC, 8, 58, 70, 9),
         EditText(IDC_PCS_TIMEOUT, 86, 56, 40, 13, kBox),
         LText("Gratuity Est%", IDC_STATIC, 8, 74, 70, 9),
         EditText(IDC_PCS_GRATUITY, 86, 72, 40, 13, kBox),
         LText("Print Authorize Copies", IDC_STATIC, 8, 90, 76, 9),
         EditText(IDC_PCS_COPIES, 86, 88, 40, 13, kBox),
         LText("AMEX Description", IDC_STATIC, 8, 106, 70, 9),
         EditText(IDC_PCS_AMEX, 86, 104, 86, 13, kBox),
         GroupBox("Business Type", IDC_STATIC, 180, 4, 112, 62),
         AutoRadioButton("Retail", IDC_PCS_RETAIL, 188, 16, 96, 10, WS_GROUP | WS_TABSTOP),
         AutoRadioButton("Restaurant", IDC_PCS_RETAIL + 1, 188, 28, 96, 10),
         AutoRadioButton("Mail Order", IDC_PCS_RETAIL + 2, 188, 40, 96, 10),
         AutoRadioButton("Internet", IDC_PCS_INTERNET, 188, 52, 96, 10),
         GroupBox("Receipts", IDC_STATIC, 180, 70, 112, 38),
         AutoRadioButton("POS Program Prints", IDC_PCS_POS_PRINTS, 188, 82, 96, 10, WS_GROUP | WS_TABSTOP),
         AutoRadioButton("Processor Prints", IDC_PCS_PROCESSOR_PRINTS, 188, 94, 96, 10),
         AutoCheckBox("Process Credit Cards", IDC_PCS_PROCESS_CARDS, 180, 112, 112, 10, WS_GROUP | WS_TABSTOP),
         AutoCheckBox("Pause After Authorize Print", IDC_PCS_PAUSE_PRINT, 180, 124, 112, 10, WS_TABSTOP),
         PushButton("Location", IDC_PCS_LOCATION, 8, 142, 60, 14, WS_TABSTOP),
         EditText(IDC_PCS_FOLDER, 72, 142, 220, 13, ES_AUTOHSCROLL | ES_READONLY),
         PushButton("Test", IDC_PCS_TEST, 8, 164, 60, 15, WS_TABSTOP),
         DefPushButton("OK", IDOK, 180, 164, 54, 15, WS_TABSTOP),
         PushButton("Cancel", IDCANCEL, 238, 164, 54, 15, WS_TABSTOP),
     }});

// ---- "DIBS", 280 x 200 ----
const CDialogResource Dibs({IDD_DIBS, 0, 0, 280, 200, "DIBS", kModal, "MS Sans Serif", 8, 0,
                            {
                                LText("Amount", IDC_STATIC, 8, 10, 50, 9),
                                EditText(IDC_DIBS_AMOUNT, 60, 8, 60, 13, kBox),
                                LText("Currency", IDC_STATIC, 8, 26, 50, 9),
                                ComboBox(IDC_DIBS_CURRENCY, 60, 24, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                                LText("Next Order#", IDC_STATIC, 8, 42, 50, 9),
                                EditText(IDC_DIBS_ORDER, 60, 40, 60, 13, kBox),
                                PushButton("Charge", IDC_DIBS_CHARGE, 140, 8, 60, 15, WS_TABSTOP),
                                PushButton("Close", IDCANCEL, 212, 8, 60, 15, WS_TABSTOP),
                                EditText(IDC_DIBS_ADDRESS, 8, 60, 264, 13, ES_AUTOHSCROLL | ES_READONLY),
                                EditText(IDC_DIBS_HEADER, 8, 78, 264, 48,
                                         ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP),
                                EditText(IDC_DIBS_MESSAGE, 8, 132, 264, 60,
                                         ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP),
                            }});

}  // namespace
