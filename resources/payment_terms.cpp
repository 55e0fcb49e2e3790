/*
 * Lays out the terms editor, with the list of terms on the left and the three values, Save and
 * Delete on the right. Enter in one of the boxes presses OK, the default button, and not Save.
 */
#include "resources/payment_terms.h"

#include "platform/resource.h"

namespace {

// Save and Delete share the width of a box: 38 + 4 + 38 = 80.
constexpr int kBoxes = 212;  // the column of boxes right of the list

// LVS_SORTASCENDING places a new item by its text, so the index returned by the insertion may
// differ from the one requested and is the one to use for the item's other columns.
const CDialogResource PaymentTerms(
    {IDD_PAYMENT_TERMS, 0, 0, 300, 160, "Terms", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
     "MS Sans Serif", 8, 0,
     {
         Control("", IDC_PT_LIST, CtlKind::ListView,
                 LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | WS_BORDER | WS_TABSTOP, 7, 7,
                 196, 146),
         LText("Discount%", IDC_STATIC, kBoxes, 7, 80, 8),
         EditText(IDC_PT_DISCOUNT, kBoxes, 17, 80, 12, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP),
         LText("Discount Days", IDC_STATIC, kBoxes, 34, 80, 8),
         EditText(IDC_PT_DISCOUNT_DAYS, kBoxes, 44, 80, 12, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP),
         LText("Net Days", IDC_STATIC, kBoxes, 61, 80, 8),
         EditText(IDC_PT_NET_DAYS, kBoxes, 71, 80, 12, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP),
         PushButton("Save", IDC_PT_SAVE, kBoxes, 92, 38, 14, WS_TABSTOP),
         PushButton("Delete", IDC_PT_DELETE, kBoxes + 42, 92, 38, 14, WS_TABSTOP),
         DefPushButton("OK", IDOK, kBoxes, 139, 80, 14, WS_TABSTOP),
     }});

}  // namespace
