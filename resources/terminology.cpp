/*
 * Builds the window that pairs a currency table with a term editor. Controls makes the currency
 * rows in a loop and then appends the fixed controls. The term list sorts itself, so a line's
 * position doesn't tell the order in which terms were added. Change starts disabled and must be
 * enabled at run time.
 */
#include "resources/terminology.h"

#include <vector>

#include "platform/msgbox.h"
#include "platform/resource.h"

namespace {

constexpr int kRows = 13;
constexpr int kFirstRowY = 17;
constexpr int kRowStep = 15;

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> controls = {GroupBox("Currency", IDC_STATIC, 7, 4, 128, 216)};
    // Row i gets the numbers 1168 + i and 1190 + i. The last row starts at 197 and ends at 210,
    // inside the group box that closes at 220; from a 23rd row on, name numbers would run into
    // value numbers.
    for (int i = 0; i < kRows; ++i) {
        const int y = kFirstRowY + kRowStep * i;
        controls.push_back(EditText(IDC_DENOMINATION_NAME + i, 14, y, 66, 13, ES_AUTOHSCROLL));
        controls.push_back(EditText(IDC_DENOMINATION_VALUE + i, 84, y, 44, 13, ES_RIGHT | ES_AUTOHSCROLL));
    }
    const std::vector<CControlTemplate> rest = {
        GroupBox("Terminology", IDC_STATIC, 141, 4, 128, 216),
        Control("", IDC_TERM_LIST, CtlKind::ListView,
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | WS_BORDER | WS_TABSTOP, 148,
                17, 114, 178),
        EditText(IDC_TERM_TEXT, 148, 200, 80, 13, ES_AUTOHSCROLL),
        DefPushButton("Change", IDC_TERM_CHANGE, 232, 199, 30, 14, WS_DISABLED),
        LText("Country Setting:", IDC_STATIC, 9, 229, 54, 8),
        LText("Country", IDC_COUNTRY, 65, 229, 90, 8),
        PushButton("OK", IDOK, 163, 226, 50, 14),
        PushButton("Cancel", IDCANCEL, 219, 226, 50, 14),
    };
    controls.insert(controls.end(), rest.begin(), rest.end());
    return controls;
}

const CDialogResource Terminology({IDD_TERMINOLOGY, 0, 0, 276, 247, "Terminolgy",
                                   DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                   0, Controls()});

}  // namespace
