/*
 * Lays out three dialogs for one line of a sale. Each has a function that returns its control list
 * and a constant resource object that takes the list at static initialization, with a height
 * worked out from the same pitch constants as the repeated controls. Two small helpers shape
 * single controls: one makes an owner-drawn button, the other takes a finished control and clears
 * its visible bit. Repeated controls get consecutive ids, base + index, so the loops depend on the
 * id blocks in the header staying unbroken.
 */
#include "resources/line_windows.h"

#include <vector>

#include "platform/msgbox.h"
#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// BS_OWNERDRAW leaves the drawing to the dialog, which Windows asks through WM_DRAWITEM; the
// template itself supplies no caption.
CControlTemplate Picture(int id, int x, int y, int cx, int cy) {
    return Control("", id, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, x, y, cx, cy);
}

// Works on its own copy and clears just WS_VISIBLE, so the control keeps its place, id and other
// styles and can be shown later.
CControlTemplate Hidden(CControlTemplate control) {
    control.Style &= ~WS_VISIBLE;
    return control;
}

// Item Functions: five buttons a row.
constexpr int kIfButtonWidth = 68;
constexpr int kIfButtonHeight = 46;
constexpr int kIfPitchX = 72;
constexpr int kIfPitchY = 50;
constexpr int kIfTop = 62;
// Five pitches count one gap too many, so 4 is taken off: 7 + 360 - 4 + 7 = 370.
constexpr int kIfWidth = 7 + 5 * kIfPitchX - 4 + 7;

std::vector<CControlTemplate> ItemFunctionControls() {
    std::vector<CControlTemplate> controls;
    const int texts[] = {IDC_IF_DESCRIPTION, IDC_IF_PRICE_TEXT, IDC_IF_QTY_TEXT, IDC_IF_AMOUNT_TEXT};
    for (int i = 0; i < 4; ++i) controls.push_back(LText("", texts[i], 7, 6 + i * 13, kIfWidth - 14, 12));
    // The column is k % 5 and the row k / 5: k = 7 gives id 1117 at x = 7 + 2 * 72 = 151, y = 62 +
    // 50 = 112.
    for (int k = 0; k < kItemFunctionButtons; ++k)
        controls.push_back(Picture(IDC_IF_PRICE + k, 7 + (k % 5) * kIfPitchX, kIfTop + (k / 5) * kIfPitchY,
                                   kIfButtonWidth, kIfButtonHeight));
    // Cancel goes under the last column, at x = 370 - 7 - 68 = 295, in a third row that the
    // dialog's height allows for: 162 + 40 + 7 = 209.
    controls.push_back(Picture(IDCANCEL, kIfWidth - 7 - kIfButtonWidth, kIfTop + 2 * kIfPitchY, kIfButtonWidth, 40));
    return controls;
}

const CDialogResource ItemFunctions({IDD_ITEM_FUNCTIONS, 0, 0, kIfWidth, kIfTop + 2 * kIfPitchY + 47,
                                     "Item Functions", kModal, "MS Sans Serif", 8, 0, ItemFunctionControls()});

// Item Edit: the line's values on the left, the modifier lists on the right.
constexpr int kIeLabelX = 7;
constexpr int kIeBoxX = 62;
constexpr int kIeModX = 276;
constexpr int kIeModPitch = 15;
constexpr int kIeWidth = kIeModX + 228;

std::vector<CControlTemplate> ItemEditControls() {
    // The value labels have ids of their own, so code can reach them. Both Edit buttons start
    // hidden. SS_NOTIFY on the keyboard icon is what makes a static control report clicks to the
    // dialog.
    std::vector<CControlTemplate> controls = {
        LText("Qty", IDC_IE_QTY_LABEL, kIeLabelX, 10, 52, 9),
        EditText(IDC_IE_QTY, kIeBoxX, 8, 60, 14, ES_AUTOHSCROLL | WS_TABSTOP),
        Picture(IDC_IE_QTY_BUTTON, kIeBoxX + 64, 4, 26, 22),
        LText("Description", IDC_IE_DESCRIPTION_LABEL, kIeLabelX, 34, 52, 9),
        EditText(IDC_IE_DESCRIPTION, kIeBoxX, 32, 160, 14, ES_AUTOHSCROLL | WS_TABSTOP),
        Hidden(PushButton("Edit", IDC_IE_DESCRIPTION_EDIT, kIeBoxX + 164, 32, 30, 14, WS_TABSTOP)),
        EditText(IDC_IE_DESC2, kIeBoxX, 50, 194, 32, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP),
        LText("Price", IDC_IE_PRICE_LABEL, kIeLabelX, 92, 52, 9),
        EditText(IDC_IE_PRICE, kIeBoxX, 90, 60, 14, ES_AUTOHSCROLL | WS_TABSTOP),
        Picture(IDC_IE_PRICE_BUTTON, kIeBoxX + 64, 86, 26, 22),
        Hidden(PushButton("Edit", IDC_IE_PRICE_EDIT, kIeBoxX + 94, 90, 30, 14, WS_TABSTOP)),
        LText("Discount%", IDC_IE_DISCOUNT_LABEL, kIeLabelX, 116, 52, 9),
        EditText(IDC_IE_DISCOUNT, kIeBoxX, 114, 60, 14, ES_AUTOHSCROLL | WS_TABSTOP),
        Picture(IDC_IE_DISCOUNT_BUTTON, kIeBoxX + 64, 110, 26, 22),
        LText("Discount%", IDC_IE_AUTO_LABEL, kIeBoxX + 94, 116, 44, 9),
        EditText(IDC_IE_AUTO, kIeBoxX + 140, 114, 54, 14, ES_AUTOHSCROLL | ES_READONLY),
        LText("Taxes", IDC_IE_TAX_LABEL, kIeLabelX, 140, 52, 9),
        ComboBox(IDC_IE_TAX, kIeBoxX, 138, 110, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        LText("Serial#", IDC_IE_SERIAL_LABEL, kIeLabelX, 162, 52, 9),
        EditText(IDC_IE_SERIAL, kIeBoxX, 160, 130, 14, ES_AUTOHSCROLL | WS_TABSTOP),
        LText("Return Reason", IDC_IE_REASON_LABEL, kIeLabelX, 184, 52, 9),
        ComboBox(IDC_IE_REASON, kIeBoxX, 182, 130, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        Control("", IDC_IE_KEYBOARD, CtlKind::Static, SS_ICON | SS_NOTIFY, kIeLabelX, 214, 34, 18),
        Picture(IDOK, 150, 204, 50, 36),
        Picture(IDCANCEL, 206, 204, 50, 36),
        GroupBox("Modifiers", IDC_STATIC, kIeModX - 6, 2, 228, 18 + 16 * kIeModPitch),
    };
    // The three controls of a modifier share the index k. For k = 15 the ids are 1245, 1265 and
    // 1285 and y is 239, within the group box that ends at 260.
    for (int k = 0; k < 16; ++k) {
        const int y = 14 + k * kIeModPitch;
        controls.push_back(LText("", IDC_IE_MOD_LABEL + k, kIeModX, y + 2, 56, 9));
        controls.push_back(ComboBox(IDC_IE_MOD_LIST + k, kIeModX + 58, y, 104, 120,
                                    CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        controls.push_back(RText("", IDC_IE_MOD_VALUE + k, kIeModX + 166, y + 2, 44, 9));
    }
    return controls;
}

const CDialogResource ItemEdit({IDD_ITEM_EDIT, 0, 0, kIeWidth, 18 + 16 * kIeModPitch + 8, "Item Edit", kModal,
                                "MS Sans Serif", 8, 0, ItemEditControls()});

// Product Information: twelve rows of label and value beside the picture.
constexpr int kPiPitch = 13;

std::vector<CControlTemplate> ProductInfoControls() {
    // The labels must stay in the row order of the IDC_PI_VALUE ids. The array takes its length
    // from kProductInfoRows, so raising that number without adding a label would pass a null
    // pointer to LText.
    const char* labels[kProductInfoRows] = {"Item#",    "Description", "UPC",      "Stock", "Cost",   "Department",
                                            "Category", "Supplier",    "Location", "Price", "Retail", "Markup%"};
    std::vector<CControlTemplate> controls;
    for (int i = 0; i < kProductInfoRows; ++i) {
        controls.push_back(LText(labels[i], IDC_PI_LABEL + i, 7, 8 + i * kPiPitch, 56, 9));
        // SS_NOPREFIX shows an ampersand in the product's data as it is; without it Windows would
        // drop the sign and underline the next letter.
        controls.push_back(LText("", IDC_PI_VALUE + i, 66, 8 + i * kPiPitch, 130, 9, SS_NOPREFIX));
    }
    controls.push_back(Control("", IDC_PI_PICTURE, CtlKind::Static, SS_BLACKFRAME, 204, 8, 120, 120));
    controls.push_back(Picture(IDOK, 274, 134, 50, 32));
    return controls;
}

const CDialogResource ProductInfo({IDD_PRODUCT_INFO, 0, 0, 332, 8 + kProductInfoRows * kPiPitch + 6,
                                   "Product Information", kModal, "MS Sans Serif", 8, 0, ProductInfoControls()});

}  // namespace
