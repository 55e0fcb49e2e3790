/*
 * Describes one small dialog as a static object: a sunken text field on top, three print buttons
 * down the left, and the payment line, the check box and OK on the right.
 */
#include "resources/change.h"

#include "platform/resource.h"

namespace {

// Two buttons share the caption "Print", so their ids are what tells them apart. The text field is
// created empty, and SS_CENTERIMAGE centres a line of text in its 30 units of height.
const CDialogResource Change({IDD_CHANGE, 0, 0, 192, 107, "Change",
                              DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 10, 0,
                              {
                                  Control("", IDC_CHANGE_TEXT, CtlKind::Static, SS_CENTER | SS_CENTERIMAGE | SS_SUNKEN,
                                          7, 5, 178, 30),
                                  PushButton("Print", IDC_CHANGE_PRINT_RECEIPT, 7, 42, 84, 16, WS_TABSTOP),
                                  PushButton("Print", IDC_CHANGE_PRINT_PACKING, 7, 62, 84, 16, WS_TABSTOP),
                                  PushButton("Print Gift Receipt", IDC_CHANGE_GIFT_RECEIPT, 7, 82, 84, 16, WS_TABSTOP),
                                  LText("Payment Info", IDC_CHANGE_INFO_LABEL, 99, 42, 86, 9),
                                  EditText(IDC_CHANGE_INFO, 99, 52, 86, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                                  AutoCheckBox("Don't show this window", IDC_CHANGE_DONT_SHOW, 99, 68, 86, 10,
                                               WS_TABSTOP),
                                  DefPushButton("OK", IDOK, 135, 82, 50, 16, WS_TABSTOP),
                              }});

}  // namespace
