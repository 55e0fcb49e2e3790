/*
 * Computes the password pad's layout from a key size and a pitch instead of fixed coordinates.
 * Controls() places the heading, entry box and picture, then asks Key() for the buttons by grid
 * cell, and Pad takes the finished list. The dialog's size comes from the same constants, so a
 * changed pitch moves keys and frame together.
 */
#include "resources/pad.h"

#include <vector>

#include "platform/msgbox.h"
#include "platform/resource.h"

namespace {

constexpr int kKey = 36;     // a key's width and height
constexpr int kPitch = 40;   // key and gap
constexpr int kLeft = 7;
constexpr int kTop = 42;

// A key that spans cells also covers the gaps between them: two rows give 36 + 40 = 76 units. The
// keys are owner-drawn with no caption, so the window has to paint their faces.
CControlTemplate Key(int id, int column, int row, int columns = 1, int rows = 1) {
    return Control("", id, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, kLeft + column * kPitch, kTop + row * kPitch,
                   kKey + (columns - 1) * kPitch, kKey + (rows - 1) * kPitch);
}

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> controls = {
        CText("Password", IDC_PAD_PROMPT, kLeft, 7, 4 * kPitch - 4, 10),
        EditText(IDC_PAD_ENTRY, kLeft, 21, 3 * kPitch - 4, 14, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
        Control("", IDC_PAD_KEYBOARD, CtlKind::Static, SS_ICON | SS_CENTERIMAGE | SS_NOTIFY, kLeft + 3 * kPitch, 19,
                kKey, 18),
    };
    // 7 8 9 / 4 5 6 / 1 2 3 / Clear and 0; OK and Cancel down the right.
    for (int digit = 1; digit <= 9; ++digit)
        controls.push_back(Key(IDC_PAD_DIGIT0 + digit, (digit - 1) % 3, 2 - (digit - 1) / 3));
    // The loop above counts rows from the top: digit 1 gets column 0, row 2, and digit 9 gets
    // column 2, row 0. Row 3 is left for these two keys.
    controls.push_back(Key(IDC_PAD_CLEAR, 0, 3));
    controls.push_back(Key(IDC_PAD_DIGIT0, 1, 3, 2));
    controls.push_back(Key(IDOK, 3, 0, 1, 2));  // the default button: Enter presses it
    controls.push_back(Key(IDCANCEL, 3, 2, 1, 2));
    return controls;
}

// The last column ends at 7 + 4 * 40 - 4 = 163, so the width of 170 leaves a right margin of 7,
// equal to kLeft.
const CDialogResource Pad({IDD_PAD, 0, 0, kLeft + 4 * kPitch + 3, kTop + 4 * kPitch + 3, "Password",
                           DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                           Controls()});

}  // namespace
