/*
 * Builds the modifiers window as a static object whose constructor receives the finished template.
 * Each of the sixteen rows takes its four ids from the arrays in the header at the same index, so
 * code that fills row k must use that index too.
 */
#include "resources/product_mods.h"

#include <vector>

#include "platform/resource.h"

namespace {

using Controls = std::vector<CControlTemplate>;

constexpr int kTop = 18, kRow = 15;

Controls Build() {
    Controls c;
    c.push_back(CText("+", IDC_STATIC, 172, 6, 40, 8));
    c.push_back(CText("Ask", IDC_PM_ASK_CAPTION, 214, 6, 24, 8));
    for (int k = 0; k < 16; ++k) {
        const int y = kTop + k * kRow;
        c.push_back(RText("", kPmLabels[k], 4, y + 2, 70, 8));
        c.push_back(ComboBox(kPmBoxes[k], 78, y, 90, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP));
        c.push_back(RText("", kPmPrices[k], 172, y + 2, 40, 8));
        c.push_back(AutoCheckBox("", kPmAsks[k], 222, y + 1, 10, 10, WS_TABSTOP));
    }
    // The rows end at 18 + 16 * 15 = 258, so the buttons stand at 264 to 280 in a window 286 high.
    const int y = kTop + 16 * kRow + 6;
    c.push_back(DefPushButton("OK", IDOK, 70, y, 50, 16, WS_TABSTOP));
    c.push_back(PushButton("Cancel", IDCANCEL, 126, y, 50, 16, WS_TABSTOP));
    return c;
}

const CDialogResource ProductMods({IDD_PRODUCT_MODS, 0, 0, 244, kTop + 16 * kRow + 28, "Modifiers",
                                   DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                   0, Build()});

}  // namespace
