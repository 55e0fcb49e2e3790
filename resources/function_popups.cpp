/*
 * Builds three register popups: the Options pad, the numbered toolbar and the modifier grid. Each
 * has a function that returns its controls and a resource object that takes them during static
 * initialisation. The pad and toolbar use KitButton for owner-drawn buttons, while the grid uses
 * ordinary push buttons that start blank and hidden.
 */
#include "resources/function_popups.h"

#include <string>
#include <vector>

#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

CControlTemplate KitButton(const std::string& text, int id, int x, int y, int cx, int cy) {
    return Control(text, id, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, x, y, cx, cy);
}

// SS_NOTIFY lets the points text and the keyboard icon report clicks, which a static control
// otherwise does not do.
std::vector<CControlTemplate> OptionControls() {
    std::vector<CControlTemplate> c = {
        KitButton("P/W", IDC_FS_PASSWORD, 1, 1, 50, 41),
        KitButton("TimeClock", IDC_FS_TIMECLOCK, 58, 1, 50, 41),
        KitButton("Recipe", IDC_FS_RECIPE, 115, 1, 50, 41),
        KitButton("Hide", IDC_FS_HIDE, 172, 1, 50, 41),
        KitButton("Exit Sales", IDC_FS_EXIT, 229, 1, 50, 41),
        AutoCheckBox("Tax Exempt1", IDC_FS_EXEMPT1, 289, 4, 95, 12, WS_TABSTOP),
        AutoCheckBox("Tax Exempt2", IDC_FS_EXEMPT2, 289, 20, 95, 12, WS_TABSTOP),
        AutoCheckBox("Tax Exempt3", IDC_FS_EXEMPT3, 289, 36, 95, 12, WS_TABSTOP),
        AutoCheckBox("Club Discount", IDC_FS_CLUB, 42, 58, 150, 12, WS_TABSTOP),
        Control("Points", IDC_FS_POINTS, CtlKind::Static, SS_NOTIFY, 214, 58, 120, 10),
        Control("", IDC_FS_KEYBOARD, CtlKind::Static, SS_ICON | SS_NOTIFY, 2, 64, 34, 16),
        KitButton("OK", IDOK, 359, 52, 29, 25),
    };
    // The points show once the customer's record is read.
    for (CControlTemplate& control : c)
        if (control.Id == IDC_FS_POINTS) control.Style &= ~WS_VISIBLE;
    return c;
}

const CDialogResource FuncSelect({IDD_FUNC_SELECT, 0, 0, 392, 81, "Options", kModal, "MS Sans Serif", 9, 0,
                                  OptionControls()});

std::vector<CControlTemplate> ToolbarControls() {
    std::vector<CControlTemplate> c;
    // Buttons are 49 wide at a pitch of 50, so ten of them end at 499 and the closing button fits
    // at 500.
    for (int i = 0; i < kFunctionBarButtons; ++i)
        c.push_back(KitButton(std::to_string(i + 1), IDC_FB_BUTTON + i, 50 * i, 1, 49, 49));
    c.push_back(KitButton("", IDCANCEL, 500, 13, 29, 25));
    return c;
}

const CDialogResource FunctionBar({IDD_FUNCTION_BAR, 0, 0, 530, 51, "Toolbar", kModal, "MS Shell Dlg", 8, 0,
                                   ToolbarControls()});

std::vector<CControlTemplate> ModSelectControls() {
    std::vector<CControlTemplate> c;
    // Five to a row: button 7 is in column 2 of row 1, at 140, 29, with ID 1904. Thirty buttons
    // make six rows, ending at 162 of the 164 units.
    for (int i = 0; i < kModSelectButtons; ++i) {
        CControlTemplate b = PushButton("", IDC_MS_BUTTON + i, 2 + 69 * (i % 5), 2 + 27 * (i / 5), 67, 25,
                                        BS_MULTILINE | BS_CENTER | WS_TABSTOP);
        // Buttons start hidden, so any that get no modifier leave no empty box.
        b.Style &= ~WS_VISIBLE;
        c.push_back(b);
    }
    return c;
}

const CDialogResource ModSelect({IDD_MOD_SELECT, 0, 0, 348, 164, "Select", kModal, "MS Sans Serif", 12, 0,
                                 ModSelectControls()});

}  // namespace
