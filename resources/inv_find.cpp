/*
 * Builds the template of the product search window in code. A table describes the read-only
 * details pane, and a function turns each entry into a label and a field while moving y downwards,
 * then puts the picture frame below. The lists and buttons on the right have fixed positions. The
 * finished list of controls goes into one constant object at program start.
 */
#include "resources/inv_find.h"

#include <vector>

#include "platform/resource.h"

namespace {

using Controls = std::vector<CControlTemplate>;

// There is no WS_TABSTOP, so Tab goes from the search box past the details to the search list.
constexpr DWORD kShown = ES_AUTOHSCROLL | ES_READONLY;
constexpr int kLabelX = 4, kFieldX = 52, kFieldWidth = 124, kRowStep = 14, kFirstRow = 24;

struct CDetail {
    int Id;
    int Label;  // 0: none
    const char* Caption;
};
// The order of the entries is the order on screen, and each ordinary one adds 14 units to the
// height of the pane.
const CDetail kDetails[] = {
    {IDC_IF_ITEM, IDC_IF_ITEM_LABEL, "Item#"},
    {IDC_IF_DESC, IDC_IF_DESC_LABEL, "Description"},
    {IDC_IF_LONG_DESC, 0, ""},
    {IDC_IF_STOCK, IDC_IF_STOCK_LABEL, "Stock"},
    {IDC_IF_PRICE, IDC_IF_PRICE_LABEL, "Price"},
    {IDC_IF_DEPT, IDC_IF_DEPT_LABEL, "Department"},
    {IDC_IF_CATEGORY, IDC_IF_CATEGORY_LABEL, "Category"},
    {IDC_IF_SUPPLIER, IDC_IF_SUPPLIER_LABEL, "Supplier"},
    {IDC_IF_SIZE, IDC_IF_SIZE_LABEL, "Size"},
    {IDC_IF_COLOR, IDC_IF_COLOR_LABEL, "Color"},
    {IDC_IF_STYLE, IDC_IF_STYLE_LABEL, "Binding"},
    {IDC_IF_SEASON, IDC_IF_SEASON_LABEL, "Edition"},
    {IDC_IF_CUSTOM1, IDC_IF_CUSTOM1_LABEL, "Author"},
    {IDC_IF_CUSTOM2, IDC_IF_CUSTOM2_LABEL, "Feature"},
};

Controls InvFindControls() {
    Controls c;
    c.push_back(LText("Item# or UPC", IDC_IF_TEXT_LABEL, kLabelX, 8, kFieldX - kLabelX - 2, 8));
    c.push_back(EditText(IDC_IF_TEXT, kFieldX, 6, kFieldWidth, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    int y = kFirstRow;
    for (const CDetail& d : kDetails) {
        // The long description has no label and is two lines high; it moves y by 28, the same as
        // two ordinary rows.
        if (d.Id == IDC_IF_LONG_DESC) {
            c.push_back(EditText(d.Id, kFieldX, y, kFieldWidth, 24, ES_MULTILINE | ES_READONLY));
            y += 28;
            continue;
        }
        c.push_back(LText(d.Caption, d.Label, kLabelX, y + 2, kFieldX - kLabelX - 2, 8));
        c.push_back(EditText(d.Id, kFieldX, y, kFieldWidth, 12, kShown));
        y += kRowStep;
    }
    // After 13 ordinary rows and the long one, y is 24 + 13 * 14 + 28 = 234. The frame spans 236
    // to 300 in a window 304 high, so another row needs a taller window or a smaller frame.
    c.push_back(Control("", IDC_IF_PICTURE, CtlKind::Static, SS_BLACKFRAME, kFieldX, y + 2, kFieldWidth, 64));

    constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP;
    c.push_back(Control("", IDC_IF_SEARCH_LIST, CtlKind::ListView, kList, 184, 6, 266, 150));
    c.push_back(Control("", IDC_IF_ALTERNATES, CtlKind::ListView, kList, 184, 162, 266, 96));
    c.push_back(LText("Press Add button or click on item in list to add to order.", IDC_IF_HINT, 184, 264, 266, 8));
    c.push_back(PushButton("Advanced", IDC_IF_ADVANCED, 184, 280, 60, 18, WS_TABSTOP));
    c.push_back(DefPushButton("Add", IDOK, 324, 280, 60, 18, WS_TABSTOP));
    c.push_back(PushButton("Done", IDCANCEL, 390, 280, 60, 18, WS_TABSTOP));
    return c;
}

const CDialogResource InvFind({IDD_INV_FIND, 0, 0, 456, 304, "Inventory Find",
                               DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                               InvFindControls()});

}  // namespace
