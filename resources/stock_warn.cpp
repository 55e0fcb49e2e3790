/*
 * Holds the Stock Warning window as a fixed template looked up by IDD_STOCK_WARN; the banner's
 * wording is set here, while the message line starts empty and gets its text at run time.
 */
#include "resources/stock_warn.h"

#include "platform/resource.h"

namespace {

// DS_CENTER places the window, so the 0, 0 origin has no effect.
const CDialogResource StockWarn({IDD_STOCK_WARN, 0, 0, 240, 118, "Stock Warning",
                                 DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                                 {
                                     CText("<<<   Out of Stock Warning   >>>", IDC_SW_BANNER, 7, 7, 226, 18),
                                     CText("", IDC_SW_MESSAGE, 7, 30, 226, 40),
                                     AutoCheckBox("Do not show this window", IDC_SW_DONT_SHOW, 7, 90, 130, 14,
                                                  WS_TABSTOP),
                                     DefPushButton("OK", IDOK, 168, 86, 65, 22, WS_TABSTOP),
                                 }});

}  // namespace
