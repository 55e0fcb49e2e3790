/*
 * Describes a resizable popup with two text lines above a black-framed static that starts at 26
 * and takes the remaining 124 units of the 150.
 */
#include "resources/display.h"

#include "platform/resource.h"

static const CDialogResource Display({
    IDD_DISPLAY, 0, 0, 186, 150, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_THICKFRAME,
    "Courier New", 8, 0,
    {
        LText("12345678901234567890", IDC_DISPLAY_LINE1, 0, 0, 186, 12, SS_LEFTNOWORDWRAP),
        LText("12345678901234567890", IDC_DISPLAY_LINE2, 0, 13, 186, 12, SS_LEFTNOWORDWRAP),
        Control("", IDC_DISPLAY_PICTURE, CtlKind::Static, SS_BLACKFRAME, 0, 26, 186, 124),
    }});
