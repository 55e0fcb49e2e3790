/*
 * Builds the "Auto Task" window's template in a function, because its eight label and list rows
 * come from a loop over the id arrays, and keeps the result in a namespace-scope CDialogResource.
 */
#include "resources/auto_task.h"

#include "platform/resource.h"

namespace {

CDialogTemplate AutoTaskTemplate() {
    CDialogTemplate t{
        IDD_AUTO_TASK, 0, 0, 181, 185, "Auto Task", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        "MS Sans Serif", 8, 0,
        {GroupBox("Z-Out Auto Deposit", IDC_STATIC, 7, 7, 167, 148)}};
    const char* const labels[kAutoTaskRows] = {"Cash", "Visa", "MC", "Discover", "AMEX", "Check", "Undef 1", "Undef 3"};
    for (int row = 0; row < kAutoTaskRows; ++row) {
        // Rows are 16 units apart: row 0 starts at 22 and row 7 at 134, inside the group box that
        // ends at 155.
        const int y = 22 + 16 * row;
        t.Controls.push_back(LText(labels[row], kAutoTaskLabelIds[row], 15, y + 2, 52, 8));
        t.Controls.push_back(ComboBox(kAutoTaskListIds[row], 70, y, 96, 100,
                                      CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP));
    }
    t.Controls.push_back(DefPushButton("OK", IDOK, 70, 162, 50, 14));
    t.Controls.push_back(PushButton("Cancel", IDCANCEL, 124, 162, 50, 14));
    return t;
}

const CDialogResource AutoTask(AutoTaskTemplate());

}  // namespace
