/*
 * Builds a topmost 200 by 44 window with two smooth bars, each 186 wide to leave 7 units at either
 * side.
 */
#include "resources/progress.h"

#include "platform/resource.h"

static const CDialogResource Progress({
    IDD_PROGRESS, 0, 0, 200, 44, "Progress", WS_POPUP | WS_CAPTION | DS_CENTER | DS_MODALFRAME, "MS Sans Serif", 8, 0,
    {
        Control("", IDC_PROGRESS_UPPER, CtlKind::Progress, PBS_SMOOTH, 7, 7, 186, 11),
        Control("", IDC_PROGRESS_LOWER, CtlKind::Progress, PBS_SMOOTH, 7, 25, 186, 11),
    },
    WS_EX_TOPMOST});
