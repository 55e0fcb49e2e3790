/*
 * Builds a column of price buttons and a Cancel button in a loop, and sizes the window from the
 * same constants. A different kPriceSelectButtons moves Cancel and the lower edge along.
 */
#include "resources/price_select.h"

#include <vector>

#include "platform/resource.h"

namespace {

constexpr int kButtonWidth = 180;
constexpr int kButtonHeight = 30;
// Button height plus a gap of 4.
constexpr int kPitch = 34;

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> controls;
    // The captions start empty. Button k stands for price level k + 1, so level 6 has number 1001
    // + 5 = 1006 and its top at 7 + 5 * 34 = 177.
    for (int k = 0; k < kPriceSelectButtons; ++k)
        controls.push_back(PushButton("", IDC_PS_PRICE0 + k, 7, 7 + k * kPitch, kButtonWidth, kButtonHeight, WS_TABSTOP));
    controls.push_back(PushButton("Cancel", IDCANCEL, 7, 7 + kPriceSelectButtons * kPitch + 4, kButtonWidth, 20,
                                  WS_TABSTOP));
    return controls;
}

// Cancel ends at 7 + 204 + 4 + 20 = 235, and the height of 242 leaves 7 below it.
const CDialogResource PriceSelect({IDD_PRICE_SELECT, 0, 0, kButtonWidth + 14, 7 + kPriceSelectButtons * kPitch + 31,
                                   "Select Price", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   "MS Sans Serif", 8, 0, Controls()});

}  // namespace
