/*
 * Builds the four label dialogs as lists of controls placed in dialog units. Three builder
 * functions each return a full list, and the resource objects at the end pair such a list with a
 * dialog number, size, caption and font while the program's statics are initialized.
 * FormatControls serves two dialogs, which differ in one button, and AddNudges appends the same
 * cross of buttons to whichever list it is given. Some control ids are used by several dialogs, so
 * a change to a shared id or builder reaches more than one window.
 */
#include "resources/label_layouts.h"

#include "platform/resource.h"

namespace {
constexpr DWORD kStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// The nudge buttons, a cross whose left edge is at x; the "5" that moves right ends at x + 92.
void AddNudges(std::vector<CControlTemplate>& c, int x) {
    // The middle column takes x + 36 to x + 56 and the side buttons stay one unit clear of it:
    // left ends at x + 35, right starts at x + 57. The cross spans 4 to 96 vertically whatever x
    // is, so a caller has to keep that band free.
    c.push_back(PushButton("5", IDC_LABEL_UP5, x + 36, 4, 20, 12, WS_TABSTOP));
    c.push_back(PushButton("", IDC_LABEL_UP, x + 36, 18, 20, 20, WS_TABSTOP));
    c.push_back(PushButton("5", IDC_LABEL_LEFT5, x, 40, 14, 20, WS_TABSTOP));
    c.push_back(PushButton("", IDC_LABEL_LEFT, x + 15, 40, 20, 20, WS_TABSTOP));
    c.push_back(PushButton("", IDC_LABEL_RIGHT, x + 57, 40, 20, 20, WS_TABSTOP));
    c.push_back(PushButton("5", IDC_LABEL_RIGHT5, x + 78, 40, 14, 20, WS_TABSTOP));
    c.push_back(PushButton("", IDC_LABEL_DOWN, x + 36, 62, 20, 20, WS_TABSTOP));
    c.push_back(PushButton("5", IDC_LABEL_DOWN5, x + 36, 84, 20, 12, WS_TABSTOP));
}

std::vector<CControlTemplate> FormatControls(bool zeroOrigin) {
    std::vector<CControlTemplate> c;
    c.push_back(GroupBox("Label Fields", IDC_STATIC, 7, 2, 166, 142));
    // Ids are base + n, so row 7 has the list 1848, the button 1904 and the box 1517, at y = 126.
    // Its button ends at 139, inside the group box that ends at 144; a ninth row would run past
    // it.
    for (int n = 0; n < 8; ++n) {
        const int y = 14 + 16 * n;
        c.push_back(AutoCheckBox("", IDC_LABEL_SELECTED + n, 13, y + 2, 10, 10, WS_TABSTOP));
        c.push_back(ComboBox(IDC_LABEL_KIND + n, 26, y, 100, 160, kList));
        c.push_back(PushButton("Font", IDC_LABEL_FONT + n, 130, y, 38, 13, WS_TABSTOP));
    }
    AddNudges(c, 182);
    // WS_GROUP here starts the radio pair and WS_GROUP on ALL ends it, so Move and Resize switch
    // each other off and nothing else.
    c.push_back(AutoRadioButton("Move", IDC_LABEL_MOVE, 182, 102, 42, 10, WS_GROUP | WS_TABSTOP));
    c.push_back(AutoRadioButton("Resize", IDC_LABEL_RESIZE, 228, 102, 46, 10));
    c.push_back(PushButton("ALL", IDC_LABEL_ALL, 182, 116, 42, 14, WS_GROUP | WS_TABSTOP));
    // Without zeroOrigin the place beside ALL stays empty and the other controls keep their
    // positions, so both dialogs can have one size.
    if (zeroOrigin) c.push_back(PushButton("0,0", IDC_LABEL_ZERO, 228, 116, 42, 14, WS_TABSTOP));
    c.push_back(AutoCheckBox("Landscape", IDC_LABEL_LANDSCAPE, 182, 134, 88, 10, WS_TABSTOP));
    c.push_back(LText("Print Copies", IDC_STATIC, 7, 152, 44, 8));
    c.push_back(EditText(IDC_LABEL_COPIES, 52, 150, 30, 13, ES_AUTOHSCROLL | WS_TABSTOP));
    c.push_back(DefPushButton("Done", IDOK, 224, 149, 50, 14));
    c.push_back(Control("", IDC_LABEL_FRAME, CtlKind::Static, SS_BLACKFRAME, 7, 170, 200, 50));
    return c;
}

std::vector<CControlTemplate> CustomerControls() {
    std::vector<CControlTemplate> c;
    c.push_back(LText("Font", IDC_STATIC, 7, 7, 26, 8));
    // CBS_SORT orders the faces by name, so a row's index need not match the order of adding.
    c.push_back(ComboBox(IDC_LABEL_FACES, 34, 5, 120, 160, kList | CBS_SORT));
    c.push_back(LText("Size", IDC_STATIC, 7, 25, 26, 8));
    c.push_back(EditText(IDC_LABEL_SIZE, 34, 23, 30, 13, ES_AUTOHSCROLL | WS_TABSTOP));
    c.push_back(AutoRadioButton("Move", IDC_LABEL_MOVE, 7, 44, 42, 10, WS_GROUP | WS_TABSTOP));
    c.push_back(AutoRadioButton("Resize", IDC_LABEL_RESIZE, 53, 44, 46, 10));
    c.push_back(PushButton("ALL", IDC_LABEL_ALL, 7, 60, 42, 14, WS_GROUP | WS_TABSTOP));
    c.push_back(AutoCheckBox("Landscape", IDC_LABEL_LANDSCAPE, 7, 80, 70, 10, WS_TABSTOP));
    // With x = 168 the cross ends at 260, a 7-unit margin in the 267-wide dialog, and its bottom
    // at 96 stays above the frame at 100.
    AddNudges(c, 168);
    c.push_back(DefPushButton("OK", IDOK, 104, 78, 50, 14));
    c.push_back(Control("", IDC_LABEL_FRAME, CtlKind::Static, SS_BLACKFRAME, 7, 100, 200, 50));
    return c;
}

// The Text label has an id of its own, unlike the other labels, so code can reach it. The
// alignment list is unsorted and keeps its rows in the order they are added.
std::vector<CControlTemplate> FontControls() {
    return {
        LText("Font", IDC_STATIC, 7, 9, 40, 8),
        ComboBox(IDC_LF_FACE, 50, 7, 130, 160, kList | CBS_SORT),
        LText("Size", IDC_STATIC, 7, 27, 40, 8),
        EditText(IDC_LF_SIZE, 50, 25, 30, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        LText("Alignment", IDC_STATIC, 7, 45, 40, 8),
        ComboBox(IDC_LF_ALIGN, 50, 43, 60, 60, kList),
        LText("Text", IDC_LF_TEXT_LABEL, 7, 63, 40, 8),
        EditText(IDC_LF_TEXT, 50, 61, 130, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        AutoCheckBox("Barcode Format", IDC_LF_BARCODE, 50, 80, 80, 10, WS_TABSTOP),
        DefPushButton("OK", IDOK, 76, 98, 50, 14),
        PushButton("Cancel", IDCANCEL, 130, 98, 50, 14, WS_TABSTOP),
    };
}
}  // namespace

static const CDialogResource LabelLayout({IDD_LABEL_LAYOUT, 0, 0, 281, 226, "Label Layout", kStyle, "MS Sans Serif", 8,
                                          0, FormatControls(false)});
static const CDialogResource SalesLabelDef({IDD_SALES_LABEL_DEF, 0, 0, 281, 226, "Sales Label Format", kStyle,
                                            "MS Sans Serif", 8, 0, FormatControls(true)});
static const CDialogResource CustLabelLayout({IDD_CUST_LABEL_LAYOUT, 0, 0, 267, 156, "Customer Label Design", kStyle,
                                              "MS Sans Serif", 8, 0, CustomerControls()});
static const CDialogResource LabelFont({IDD_LABEL_FONT, 0, 0, 187, 119, "Field Text Edit", kStyle, "MS Sans Serif", 8,
                                        0, FontControls()});
