/*
 * Lays out the two dialogs of a return: one takes an invoice number and lists its contents, the
 * other offers the reasons as large buttons. The reasons stand in two groups, by whether the goods
 * go back into inventory.
 */
#include "resources/returns.h"

#include "platform/msgbox.h"
#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// ES_NUMBER stops letters from being typed but not from being pasted, so the invoice text still
// needs checking when read. The list sorts by item text, which decides where the totals fall among
// the lines.
const CDialogResource Returns({IDD_RETURNS, 0, 0, 500, 262, "Return with Receipt", kModal, "MS Sans Serif", 8, 0,
                               {
                                   LText("Invoice#", IDC_STATIC, 7, 10, 34, 9),
                                   EditText(IDC_RET_INVOICE, 44, 8, 70, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP),
                                   Control("", IDC_RET_LIST, CtlKind::ListView,
                                           LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING |
                                               WS_BORDER | WS_TABSTOP,
                                           7, 28, 486, 198),
                                   PushButton("OK", IDOK, 383, 234, 50, 20, WS_TABSTOP),
                                   PushButton("No Receipt", IDC_RET_NO_RECEIPT, 439, 234, 54, 20, WS_TABSTOP),
                               }});

constexpr int kReasonWidth = 84;
constexpr int kReasonHeight = 32;

// Size and positions follow from the two constants: columns start at 11, 101 and 191, and the
// window is 3 * 90 + 14 = 284 by 2 * 56 + 12 = 124. Two buttons read "Does Not Want", so code must
// tell them apart by id, not by text. With no Cancel button, Escape still sends IDCANCEL to the
// dialog.
const CDialogResource ReturnReason(
    {IDD_RETURN_REASON, 0, 0, 3 * (kReasonWidth + 6) + 14, 2 * (kReasonHeight + 24) + 12, "Return Reason", kModal,
     "MS Sans Serif", 8, 0,
     {
         GroupBox("OK to Resale  -  Return to Inventory", IDC_STATIC, 7, 4, 3 * (kReasonWidth + 6) + 2, kReasonHeight + 20),
         PushButton("Does Not Want", IDC_RR_DOES_NOT_WANT, 11, 16, kReasonWidth, kReasonHeight, WS_TABSTOP),
         PushButton("Wrong Product", IDC_RR_WRONG_PRODUCT, 11 + kReasonWidth + 6, 16, kReasonWidth, kReasonHeight,
                    WS_TABSTOP),
         PushButton("Over Ring", IDC_RR_OVER_RING, 11 + 2 * (kReasonWidth + 6), 16, kReasonWidth, kReasonHeight,
                    WS_TABSTOP),
         GroupBox("Do Not Resale  -  Do Not Return to Inventory", IDC_STATIC, 7, kReasonHeight + 30,
                  3 * (kReasonWidth + 6) + 2, kReasonHeight + 20),
         PushButton("Does Not Want", IDC_RR_NOT_WANTED_NO_STOCK, 11, kReasonHeight + 42, kReasonWidth, kReasonHeight,
                    WS_TABSTOP),
         PushButton("Defective", IDC_RR_DEFECTIVE, 11 + kReasonWidth + 6, kReasonHeight + 42, kReasonWidth,
                    kReasonHeight, WS_TABSTOP),
     }});

}  // namespace
