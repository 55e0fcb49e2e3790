/*
 * Works out the main window's template from a few measures: rows of a square-looking button with a
 * label to its right. Picture and Label place one row each, Controls gathers the rows and the
 * hidden buttons, and the template constant takes the finished list while the program starts.
 */
#include "resources/main.h"

#include <vector>

#include "platform/msgbox.h"
#include "platform/resource.h"

namespace {

constexpr int kLeft = 10;
constexpr int kTop = 8;
constexpr int kButtonWidth = 52;
constexpr int kButtonHeight = 50;
// Button height 50 plus a gap of 6; a smaller pitch than the height would make the rows overlap.
constexpr int kPitch = 56;
constexpr int kLabelLeft = kLeft + kButtonWidth + 10;
constexpr int kLabelWidth = 120;
// 72 + 120 + 10 = 202 units, so the right margin equals the left one.
constexpr int kWidth = kLabelLeft + kLabelWidth + 10;

CControlTemplate Picture(const char* text, int id, int row) {
    return Control(text, id, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, kLeft, kTop + row * kPitch,
                   kButtonWidth, kButtonHeight);
}

// The offset of 17 centres the label on its button: (50 - 16) / 2. It must change with either
// height.
CControlTemplate Label(const char* text, int id, int row) {
    return LText(text, id, kLabelLeft, kTop + row * kPitch + 17, kLabelWidth, 16);
}

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> controls = {
        Picture("Invoice", IDC_MAIN_SALES, 0),     Label("Invoice", IDC_MAIN_SALES_LABEL, 0),
        Picture("Help", IDC_MAIN_HELP, 1),      Label("Help", IDC_MAIN_HELP_LABEL, 1),
        Picture("Manager", IDC_MAIN_MANAGER, 2),   Label("Manager", IDC_MAIN_MANAGER_LABEL, 2),
        Picture("TimeClock", IDC_MAIN_TIMECLOCK, 3), Label("TimeClock", IDC_MAIN_TIMECLOCK_LABEL, 3),
        Picture("Exit", IDC_MAIN_EXIT, 4),      Label("Exit", IDC_MAIN_EXIT_LABEL, 4),
    };
    // Hidden from the start: no step of the window shows them.
    for (auto control : {Picture("Kitchen", IDC_MAIN_KITCHEN, 0), Label("Kitchen", IDC_MAIN_KITCHEN_LABEL, 0),
                         Picture("Bar", IDC_MAIN_BAR, 1), Label("Bar", IDC_MAIN_BAR_LABEL, 1),
                         PushButton("Card Terminal Test", IDC_MAIN_CARD_TEST, kLabelLeft, kTop + 2 * kPitch + 8,
                                    kLabelWidth, 20)}) {
        // The hidden controls lie on top of visible rows: Kitchen on row 0, Bar on row 1 and the
        // card test on row 2. Showing one means hiding or moving what is already there. The loop
        // variable is a copy, so the style has to be cleared before it is added.
        control.Style &= ~WS_VISIBLE;
        controls.push_back(control);
    }
    return controls;
}

// The height counts four pitches and one last button between equal margins: 8 + 224 + 50 + 8 =
// 290. A sixth row needs 5 * kPitch here.
const CDialogResource Main({IDD_MAIN, 0, 0, kWidth, kTop + 4 * kPitch + kButtonHeight + kTop, "Main Control",
                            DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION, "MS Sans Serif", 8, 0, Controls()});

}  // namespace
