/*
 * Builds the window that offers up to eight products as buttons. Position k has id
 * IDC_PSEL_PRODUCT0 + k, so a click gives the position by subtraction. The captions start empty.
 */
#include "resources/product_select.h"

#include <vector>

#include "platform/resource.h"

namespace {

constexpr int kButtonWidth = 260;
constexpr int kButtonHeight = 30;
// The button height plus a gap of 4; the last button ends at 7 + 7 * 34 + 30 = 275 and Cancel
// starts at 283.
constexpr int kPitch = 34;

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> controls;
    for (int k = 0; k < kProductSelectButtons; ++k)
        controls.push_back(PushButton("", IDC_PSEL_PRODUCT0 + k, 7, 7 + k * kPitch, kButtonWidth, kButtonHeight,
                                      WS_TABSTOP | BS_MULTILINE));
    controls.push_back(PushButton("Cancel", IDCANCEL, 7, 7 + kProductSelectButtons * kPitch + 4, kButtonWidth, 20,
                                  WS_TABSTOP));
    return controls;
}

const CDialogResource ProductSelect({IDD_PRODUCT_SELECT, 0, 0, kButtonWidth + 14,
                                     7 + kProductSelectButtons * kPitch + 31, "Product Select",
                                     DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                     0, Controls()});

}  // namespace
