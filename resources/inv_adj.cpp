/*
 * Builds the template of the stock adjustment window as one constant object made at program start.
 * The list takes the left side, and the buttons that work on it stand in a framed column on the
 * right, placed by three constants. The other positions are plain numbers, so moving the column
 * means checking them by hand.
 */
#include "resources/inv_adj.h"

#include "platform/msgbox.h"
#include "platform/resource.h"

namespace {

// The frame starts 7 units left of the buttons and is 14 wider than they are. It spans 323 to 421,
// which leaves 7 units to the window's edge at 428.
constexpr int kFunctionX = 330;
constexpr int kFunctionWidth = 84;
// The buttons are 20 high, so a gap of 4 remains; their tops are at 62, 86, 110, 134 and 158. The
// frame ends at 48 + 20 + 5 * 24 = 188, above Print and Done at 206. With a sixth button it would
// end at 212 and overlap them.
constexpr int kFunctionPitch = 24;

// LVS_SORTASCENDING places each new row by its text, so a row may land at another index than the
// one asked for. Print and Done are BS_OWNERDRAW: the window has to paint them, captions included.
const CDialogResource InvAdj({IDD_INV_ADJ, 0, 0, 428, 262, "Inventory Adjust",
                              DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                              {
                                  LText("Item# or Barcode", IDC_STATIC, 7, 10, 60, 9),
                                  EditText(IDC_IA_ITEM, 70, 8, 112, 14, ES_AUTOHSCROLL | WS_TABSTOP),
                                  LText("Qty", IDC_STATIC, 190, 10, 16, 9),
                                  EditText(IDC_IA_QTY, 208, 8, 44, 14, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP),
                                  AutoCheckBox("1 per Scan", IDC_IA_ONE_PER_SCAN, 260, 10, 56, 10, WS_TABSTOP),
                                  PushButton("Add", IDC_IA_ADD, 322, 7, 44, 16, WS_TABSTOP),
                                  PushButton("Find", IDC_IA_FIND, 372, 7, 49, 16, WS_TABSTOP),
                                  LText("Description", IDC_STATIC, 7, 31, 60, 9),
                                  EditText(IDC_IA_DESCRIPTION, 70, 29, 182, 14, ES_AUTOHSCROLL | ES_READONLY),
                                  LText("In Stock", IDC_STATIC, 260, 31, 32, 9),
                                  EditText(IDC_IA_STOCK, 294, 29, 50, 14, ES_AUTOHSCROLL | ES_RIGHT | ES_READONLY),
                                  Control("", IDC_IA_LIST, CtlKind::ListView,
                                          LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING |
                                              WS_BORDER | WS_TABSTOP,
                                          7, 50, 312, 205),
                                  GroupBox("Apply Function to List", IDC_STATIC, kFunctionX - 7, 48, kFunctionWidth + 14,
                                           20 + 5 * kFunctionPitch),
                                  PushButton("Add Stock From List", IDC_IA_ADD_STOCK, kFunctionX, 62, kFunctionWidth, 20,
                                             WS_TABSTOP),
                                  PushButton("Stock Correction", IDC_IA_CORRECTION, kFunctionX, 62 + kFunctionPitch,
                                             kFunctionWidth, 20, WS_TABSTOP),
                                  PushButton("Transfer List To File", IDC_IA_TRANSFER, kFunctionX,
                                             62 + 2 * kFunctionPitch, kFunctionWidth, 20, WS_TABSTOP),
                                  PushButton("Read Stock From File", IDC_IA_READ, kFunctionX, 62 + 3 * kFunctionPitch,
                                             kFunctionWidth, 20, WS_TABSTOP),
                                  PushButton("Send to Shortage", IDC_IA_SHORTAGE, kFunctionX, 62 + 4 * kFunctionPitch,
                                             kFunctionWidth, 20, WS_TABSTOP),
                                  Control("Print", IDC_IA_PRINT, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, 323, 206,
                                          46, 49),
                                  Control("Done", IDOK, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, 375, 206, 46, 49),
                              }});

}  // namespace
