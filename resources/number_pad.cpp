/*
 * Describes the amount pad, with its key positions calculated from a common grid. Controls builds
 * the list from top to bottom, and numbers the digits, quick buttons and currency buttons by
 * adding an index to a base number, so code can turn a button's number back into its index. The
 * quick and currency buttons have no text in the template.
 */
#include "resources/number_pad.h"

#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "platform/resource.h"

namespace {

constexpr int kKeyWidth = 50;
constexpr int kKeyHeight = 26;
constexpr int kKeyPitchX = 54;
// Key height 26 plus a gap of 4; the tall OK and Cancel buttons use the same step to stay level
// with the digit rows.
constexpr int kKeyPitchY = 30;
constexpr int kBlockTop = 58;
constexpr int kQuickTop = 180;
constexpr int kCurrencyTop = 260;

std::vector<CControlTemplate> Controls() {
    // CBS_SORT orders the currencies by text, so an entry's position in the list need not be the
    // order in which it was added.
    std::vector<CControlTemplate> c = {
        Control("", IDC_NP_DISPLAY, CtlKind::Static, SS_CENTER | SS_CENTERIMAGE, 7, 7, 426, 44),
        ComboBox(IDC_NP_CURRENCY_LIST, 345, kBlockTop, 88, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        EditText(IDC_NP_EDIT, 345, kBlockTop + kKeyPitchY, 88, 14, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP),
    };
    // 7 8 9 / 4 5 6 / 1 2 3 / 0 00 Clear
    auto key = [](const std::string& text, int id, int column, int row) {
        return PushButton(text, id, 7 + column * kKeyPitchX, kBlockTop + row * kKeyPitchY, kKeyWidth, kKeyHeight);
    };
    // Counts from the bottom row up, as on a calculator: 7 gets column 0 and row 2 - 6 / 3 = 0,
    // while 5 gets column 1 and row 2 - 4 / 3 = 1, at x 61 and y 88.
    for (int digit = 1; digit <= 9; ++digit)
        c.push_back(key(std::to_string(digit), IDC_NP_DIGIT0 + digit, (digit - 1) % 3, 2 - (digit - 1) / 3));
    c.push_back(key("0", IDC_NP_DIGIT0, 0, 3));
    c.push_back(key("00", IDC_NP_DOUBLE_ZERO, 1, 3));
    c.push_back(key("Clear", IDC_NP_CLEAR, 2, 3));
    c.push_back(PushButton("Exact", IDC_NP_EXACT, 175, kBlockTop, 70, kKeyHeight));
    // A check box that looks like a key: it stays down when pressed, so the sign is a state that
    // can be read from the button.
    c.push_back(Control("--", IDC_NP_SIGN, CtlKind::Button, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 175,
                        kBlockTop + kKeyPitchY, 70, kKeyHeight));
    // Two rows high: 30 + 26 = 56, from 58 to 114; Cancel takes the next two rows from 118.
    c.push_back(DefPushButton("OK", IDOK, 255, kBlockTop, 80, kKeyPitchY + kKeyHeight));
    c.push_back(PushButton("Cancel", IDCANCEL, 255, kBlockTop + 2 * kKeyPitchY, 80, kKeyPitchY + kKeyHeight));
    c.push_back(GroupBox("Quick", IDC_NP_QUICK_GROUP, 7, kQuickTop, 426, 70));
    // Index 7 is the second button of the lower row, at x 84 and y 220.
    for (int i = 0; i < 12; ++i)
        c.push_back(PushButton("", IDC_NP_QUICK + i, 14 + (i % 6) * 70, kQuickTop + 12 + (i / 6) * 28, 66, 24));
    for (int i = 0; i < 6; ++i) {
        // Only the first button opens a group, so pressing one of the six releases the others. The
        // group runs on to the next control with WS_GROUP; a control added after these needs that
        // style to stay out of it.
        DWORD style = BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
        c.push_back(Control("", IDC_NP_CURRENCY + i, CtlKind::Button, style, 7 + i * 71, kCurrencyTop, 67, 24));
    }
    return c;
}

const CDialogResource NumberPad({IDD_NUMBERPAD, 0, 0, 440, kCurrencyTop + 40, "",
                                 DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                 0, Controls()});

}  // namespace
