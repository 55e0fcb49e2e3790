/*
 * Describes the window for choosing how a UPC carries an embedded price or weight, with a field
 * for trying a code. The whole layout is one static template. Plain captions share IDC_STATIC,
 * while the value label, example and answer have ids of their own so that code can address them.
 */
#include "resources/upc.h"

#include "platform/resource.h"

namespace {
// CBS_DROPDOWNLIST limits the user to the listed entries. A combo box's height in the template
// includes its dropped list.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kNumber = ES_AUTOHSCROLL | WS_TABSTOP;
}  // namespace

// WS_GROUP on the price button starts the radio group that the weight button joins, so checking
// one clears the other.
static const CDialogResource Upc({
    IDD_UPC, 0, 0, 236, 178, "UPC Embeded Format", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    "MS Sans Serif", 8, 0,
    {
        LText("Format:", IDC_STATIC, 7, 9, 50, 8),
        ComboBox(IDC_UPC_FORMAT, 60, 7, 60, 60, kList),
        LText("Item# Size:", IDC_STATIC, 7, 27, 50, 8),
        EditText(IDC_UPC_ITEMSIZE, 60, 25, 30, 13, kNumber),
        LText("Price Size:", IDC_UPC_VALUELABEL, 7, 45, 50, 8),
        EditText(IDC_UPC_VALUESIZE, 60, 43, 30, 13, kNumber),
        AutoRadioButton("Embeded Total Price", IDC_UPC_PRICE, 128, 9, 100, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Embeded Total Weight", IDC_UPC_WEIGHT, 128, 23, 100, 10),
        AutoCheckBox("Omit price check sum \"V\"", IDC_UPC_OMITV, 128, 45, 104, 10, WS_TABSTOP),
        LText("Preset:", IDC_STATIC, 7, 65, 50, 8),
        ComboBox(IDC_UPC_PRESET, 60, 63, 120, 100, kList),
        LText("  Example:  02IIIIIVPPPPC", IDC_UPC_EXAMPLE, 7, 85, 222, 9, SS_NOPREFIX),
        PushButton("Check UPC", IDC_UPC_CHECK, 7, 100, 60, 14, WS_TABSTOP),
        LText("", IDC_UPC_ANSWER, 7, 118, 222, 34, SS_NOPREFIX),
        PushButton("Cancel", IDCANCEL, 114, 157, 55, 14, WS_TABSTOP),
        DefPushButton("OK", IDOK, 174, 157, 55, 14, WS_TABSTOP),
    }});
