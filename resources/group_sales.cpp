/*
 * Builds the template for the group sales window and keeps it in one constant object made at
 * program start. A function returns the whole window as one value: place, size, styles, font and
 * then the controls. The order of that control list is also the order in which Tab moves.
 */
#include "resources/group_sales.h"

#include "platform/resource.h"

namespace {

// CBS_DROPDOWNLIST allows picking but no typing. CBS_SORT orders entries by text, so an entry's
// index need not match its order of insertion.
constexpr DWORD kFilterBox = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
// Without LVS_SINGLESEL several rows can be selected at once. LVS_NOSORTHEADER keeps the column
// headers from acting as buttons.
constexpr DWORD kList = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP;

CDialogTemplate GroupSalesTemplate() {
    // The right margin is 7 units: the table, Go, Send To and Done end at 472 of 479.
    return {IDD_REPORT_CUSTOM1, 0, 0, 479, 253, "Custom", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            "MS Sans Serif", 8, 0,
            {
                PushButton("Dates", IDC_GS_DATES, 7, 7, 50, 14, WS_TABSTOP),
                LText("Choose Dates", IDC_GS_PERIOD, 62, 10, 200, 8),
                LText("Department", IDC_GS_DEPT_LABEL, 7, 30, 45, 8),
                ComboBox(IDC_GS_DEPT, 55, 28, 120, 120, kFilterBox),
                LText("Category", IDC_GS_CAT_LABEL, 7, 46, 45, 8),
                ComboBox(IDC_GS_CAT, 55, 44, 120, 120, kFilterBox),
                LText("Supplier", IDC_GS_SUPPLIER_LABEL, 7, 62, 45, 8),
                ComboBox(IDC_GS_SUPPLIER, 55, 60, 120, 120, kFilterBox),
                PushButton("Clear", IDC_GS_CLEAR, 180, 60, 40, 14, WS_TABSTOP),
                GroupBox("Separate By", IDC_STATIC, 232, 24, 150, 52),
                AutoCheckBox("Size", IDC_GS_SIZE, 240, 38, 65, 10, WS_TABSTOP),
                AutoCheckBox("Color", IDC_GS_SIZE + 1, 240, 56, 65, 10, WS_TABSTOP),
                AutoCheckBox("Binding", IDC_GS_SIZE + 2, 310, 38, 65, 10, WS_TABSTOP),
                AutoCheckBox("Edition", IDC_GS_SIZE + 3, 310, 56, 65, 10, WS_TABSTOP),
                DefPushButton("Go", IDC_GS_GO, 422, 7, 50, 14, WS_TABSTOP),
                PushButton("Send To...", IDC_GS_SEND_TO, 422, 25, 50, 14, WS_TABSTOP),
                LText("Progress Label", IDC_GS_PROGRESS, 390, 64, 82, 8, 0),
                Control("", IDC_GS_LIST, CtlKind::ListView, kList, 7, 82, 465, 144),
                PushButton("Done", IDOK, 422, 232, 50, 14, WS_TABSTOP),
            }};
}

const CDialogResource GroupSales(GroupSalesTemplate());

}  // namespace
