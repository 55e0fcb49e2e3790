/*
 * Builds the ESC/POS Commands dialog, where printer codes are typed one byte to a box.
 * EscPosTemplate starts with the help text, then adds a group box and the edits from Row for each
 * command, and finally OK and Cancel. A running y carries the position from one step to the next.
 */
#include "resources/escpos.h"

#include <vector>

#include "platform/resource.h"

namespace {

// One row of byte edits, left to right = bytes 0-10.
std::vector<CControlTemplate> Row(int firstId, int y) {
    std::vector<CControlTemplate> edits;
    // Edit k has the ID firstId + k, and the last one ends at 14 + 250 + 22 = 286, inside the box
    // that ends at 291. The four ID ranges adjoin, so a larger kEscPosEdits would make them
    // overlap.
    for (int k = 0; k < kEscPosEdits; ++k) edits.push_back(EditText(firstId + k, 14 + k * 25, y, 22, 13, ES_AUTOHSCROLL | WS_TABSTOP));
    return edits;
}

CDialogTemplate EscPosTemplate() {
    CDialogTemplate t{
        IDD_ESCPOS, 0, 0, 298, 205, "ESC/POS Commands", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        "MS Sans Serif", 8, 0,
        {
            LText("ESC/POS is for sending commands to the printer while using the Generic Text Only Driver. "
                  "The commands vary for each printer. Enter the codes in decimal.",
                  IDC_STATIC, 7, 7, 284, 26),
        }};
    const struct { const char* Name; int FirstId; } rows[] = {
        {"Header", IDC_ESCPOS_HEADER}, {"Body", IDC_ESCPOS_BODY}, {"Footer", IDC_ESCPOS_FOOTER}, {"Open Drawer", IDC_ESCPOS_DRAWER},
    };
    int y = 40;
    for (const auto& row : rows) {
        t.Controls.push_back(GroupBox(row.Name, IDC_STATIC, 7, y, 284, 30));
        for (auto& edit : Row(row.FirstId, y + 11)) t.Controls.push_back(edit);
        // The rows start at 40, 75, 110 and 145, which leaves y at 180 and the buttons at 184.
        y += 35;
    }
    t.Controls.push_back(DefPushButton("OK", IDOK, 187, y + 4, 50, 14));
    t.Controls.push_back(PushButton("Cancel", IDCANCEL, 241, y + 4, 50, 14));
    return t;
}

const CDialogResource EscPos(EscPosTemplate());

}  // namespace
