/*
 * Builds two dialog templates, the supplier form and the window that edits its captions, along
 * with the form's menu. InfoControls() and LabelControls() compute the control lists during static
 * initialization. Both number their edits from IDC_VI_TEXT, which works because they belong to
 * different dialogs. The form has one caption per row but more texts than rows, so a text's number
 * is not its row number.
 */
#include "resources/vendor_info.h"

#include <vector>

#include "platform/resource.h"
#include "resources/menus.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP;
// Captions start at 214 and boxes at 272; the boxes share a right edge at 272 + 160 = 432, and
// rows are 14 apart.
constexpr int kLabelX = 214;
constexpr int kEditX = 272;
constexpr int kEditCx = 160;
constexpr int kPitch = 14;

std::vector<CControlTemplate> InfoControls() {
    std::vector<CControlTemplate> c = {
        Control("", IDC_VI_LIST, CtlKind::ListView,
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | WS_BORDER | WS_TABSTOP, 5, 5,
                202, 238),
    };
    // Row i: caption i, then its boxes; rows 3 and 4 hold more than one text.
    int text = 0;
    // Text numbers run ahead of rows: rows 0 to 2 hold texts 0 to 2, row 3 holds 3 to 5, row 4
    // holds 6 and 7, and row 5 holds 8. From there a text is its row plus 3, so row 15 holds text
    // 18, the nineteenth.
    for (int row = 0; row < 16; ++row) {
        const int y = 5 + row * kPitch;
        // Captions start empty and sit 2 units lower than the box, to line up with the text inside
        // it.
        c.push_back(LText("", IDC_VI_LABEL + row, kLabelX, y + 2, 56, 9));
        if (row == 3) {
            c.push_back(EditText(IDC_VI_TEXT + text++, kEditX, y, 82, 12, kEdit));
            c.push_back(EditText(IDC_VI_TEXT + text++, kEditX + 84, y, 28, 12, kEdit));
            // The last box takes what is left of the width, 160 - 114 = 46, and so ends level with
            // the single boxes.
            c.push_back(EditText(IDC_VI_TEXT + text++, kEditX + 114, y, kEditCx - 114, 12, kEdit));
        } else if (row == 4) {
            c.push_back(EditText(IDC_VI_TEXT + text++, kEditX, y, 79, 12, kEdit));
            c.push_back(EditText(IDC_VI_TEXT + text++, kEditX + 81, y, kEditCx - 81, 12, kEdit));
        } else if (row == 15) {
            // The last row is at y = 215 and is 24 high, so it ends at 239, above the buttons at
            // 250. Making it taller or adding rows would run into them.
            c.push_back(EditText(IDC_VI_TEXT + text++, kEditX, y, kEditCx, 24,
                                 ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP));
        } else {
            c.push_back(EditText(IDC_VI_TEXT + text++, kEditX, y, kEditCx, 12, kEdit));
        }
    }
    const int y = 250;
    c.push_back(LText("ID#", IDC_STATIC, 5, y + 4, 14, 9));
    // Read-only, so the number can be selected and copied but not typed over.
    c.push_back(EditText(IDC_VI_ID, 21, y + 2, 26, 12, ES_AUTOHSCROLL | ES_READONLY));
    c.push_back(Control("", IDC_VI_MAP, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, 53, y, 34, 16));
    c.push_back(PushButton("New", IDC_VI_NEW, 160, y, 42, 16, WS_TABSTOP));
    c.push_back(PushButton("Save", IDC_VI_SAVE, 206, y, 42, 16, WS_TABSTOP));
    c.push_back(PushButton("Delete", IDC_VI_DELETE, 252, y, 42, 16, WS_TABSTOP));
    c.push_back(PushButton("Labels", IDC_VI_LABELS, 298, y, 42, 16, WS_TABSTOP));
    c.push_back(DefPushButton("Done", IDOK, 390, y, 42, 16, WS_TABSTOP));
    return c;
}

std::vector<CControlTemplate> LabelControls() {
    std::vector<CControlTemplate> c;
    // One edit per caption of the form, in two columns of eight: caption 11 goes to x = 115, y = 5
    // + 3 * 15 = 50.
    for (int i = 0; i < 16; ++i) {
        const int x = 5 + (i / 8) * 110;
        const int y = 5 + (i % 8) * 15;
        c.push_back(EditText(IDC_VI_TEXT + i, x, y, 104, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    }
    c.push_back(DefPushButton("OK", IDOK, 115, 128, 50, 15, WS_TABSTOP));
    c.push_back(PushButton("Cancel", IDCANCEL, 169, 128, 50, 15, WS_TABSTOP));
    return c;
}

const CDialogResource Info({IDD_VENDOR_INFO, 0, 0, 437, 272, "Supplier Information", kModal, "MS Sans Serif", 8,
                            IDR_VENDOR_INFO_MENU, InfoControls()});
const CDialogResource Labels({IDD_VENDOR_LABELS, 0, 0, 224, 148, "Edit Supplier Labels", kModal, "MS Sans Serif",
                              8, 0, LabelControls()});

// The menu commands have ids separate from the form's buttons: New is ID_VI_NEW here and
// IDC_VI_NEW on the button, so a handler for one does not cover the other.
const CMenuResource InfoMenu(IDR_VENDOR_INFO_MENU, {
    Popup("File", {
        MenuItem("New", ID_VI_NEW),
        MenuItem("Save", ID_VI_SAVE),
        MenuItem("Save and New...", ID_VI_SAVE_NEW),
        MenuItem("Delete", ID_VI_DELETE),
        MenuSeparator(),
        MenuItem("Import", ID_VI_IMPORT),
        MenuItem("Export", ID_VI_EXPORT),
        MenuSeparator(),
        NoAction("Print", ID_VI_PRINT),
        NoAction("Print All", ID_VI_PRINT_ALL),
        MenuSeparator(),
        MenuItem("Close", ID_VI_CLOSE),
    }),
});

}  // namespace
