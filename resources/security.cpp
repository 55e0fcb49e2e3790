/*
 * Builds the template of a window with fixed controls at the left and a grid of twenty rows at the
 * right, each a caption and a drop-down list. The grid's positions derive from one another as
 * constants, so widening the caption column also moves the lists, the scroll bar and the window's
 * edge. Controls() appends the rows by index, and the same index added to the two base ids finds a
 * row's caption and list.
 */
#include "resources/security.h"

#include <vector>

#include "platform/msgbox.h"
#include "platform/resource.h"

namespace {

// The caption ids start at 1120 and the level ids at 1140, so a 21st row would give its caption
// the id of the first list.
constexpr int kRows = 20;
constexpr int kRowTop = 7;
constexpr int kRowPitch = 14;
constexpr int kCaptionLeft = 160;
constexpr int kCaptionWidth = 128;
constexpr int kLevelLeft = kCaptionLeft + kCaptionWidth + 4;
constexpr int kLevelWidth = 90;
constexpr int kScrollLeft = kLevelLeft + kLevelWidth + 3;
// The lists stand at 160 + 128 + 4 = 292 and the bar at 292 + 90 + 3 = 385; the bar's width of 10
// and a margin of 7 make 402.
constexpr int kWidth = kScrollLeft + 10 + 7;
// 7 + 20 * 14 + 7 = 294. OK is placed up from this edge, at 271.
constexpr int kHeight = kRowTop + kRows * kRowPitch + 7;

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> controls = {
        GroupBox("Manager Password", IDC_STATIC, 7, 3, 144, 92),
        LText("New Password:", IDC_STATIC, 14, 16, 130, 8),
        EditText(IDC_SECURITY_NEW, 14, 26, 130, 13, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
        LText("Confirm Password:", IDC_STATIC, 14, 44, 130, 8),
        EditText(IDC_SECURITY_CONFIRM, 14, 54, 130, 13, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
        PushButton("Confirm Change", IDC_SECURITY_CHANGE, 14, 73, 80, 15),
        GroupBox("This Computer", IDC_STATIC, 7, 101, 144, 44),
        AutoRadioButton("Security Off", IDC_SECURITY_OFF, 14, 114, 120, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Security On", IDC_SECURITY_ON, 14, 128, 120, 10),
        GroupBox("Employees", IDC_STATIC, 7, 151, 144, 44),
        AutoCheckBox("Require employee's use password", IDC_SECURITY_REQUIRE_PASSWORD, 14, 164, 132, 10,
                     WS_GROUP | WS_TABSTOP),
        AutoCheckBox("Don't require TimeClock login", IDC_SECURITY_NO_TIMECLOCK_LOGIN, 14, 178, 132, 10, WS_TABSTOP),
        DefPushButton("OK", IDOK, 7, kHeight - 7 - 16, 60, 16),
    };
    for (int k = 0; k < kRows; ++k) {
        const int y = kRowTop + k * kRowPitch;
        // SS_NOPREFIX shows an ampersand in a caption as it is instead of underlining the next
        // letter.
        controls.push_back(LText("", IDC_SECURITY_CAPTION0 + k, kCaptionLeft, y + 2, kCaptionWidth, 9, SS_NOPREFIX));
        controls.push_back(ComboBox(IDC_SECURITY_LEVEL0 + k, kLevelLeft, y, kLevelWidth, 110,
                                    CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    }
    // The bar is a control beside the rows and not the window's own scroll bar, so its WM_VSCROLL
    // messages carry its handle.
    controls.push_back(ScrollBar(IDC_SECURITY_SCROLL, kScrollLeft, kRowTop, 10, kRows * kRowPitch - 2, SBS_VERT));
    return controls;
}

// Without WS_SYSMENU the title bar has no close box.
const CDialogResource Security({IDD_SECURITY, 0, 0, kWidth, kHeight, "Security Control",
                                DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION, "MS Sans Serif", 8, 0,
                                Controls()});

}  // namespace
