/*
 * Builds the account names window by appending one label and edit box per field to a template that
 * starts with the instruction line.
 */
#include "resources/qb_headers.h"

#include "platform/resource.h"

namespace {

CDialogTemplate QBHeadersTemplate() {
    CDialogTemplate t{IDD_QB_HEADERS, 0, 0, 229, 123, "QuickBooks Account Names",
                      DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                      {LText("The account names must already exist in QuickBooks", IDC_STATIC, 7, 7, 215, 8)}};
    // Same order as kQBHeaderEditIds; swapping entries in just one of them would put a name under
    // the wrong label.
    const char* const labels[kQBHeaderFields] = {"Account:", "Income Account:", "Tax Expense Account:", "Class:",
                                                 "Category"};
    for (int row = 0; row < kQBHeaderFields; ++row) {
        // The fifth row gets y = 85 and ends at 98, just above the buttons at 102.
        const int y = 21 + 16 * row;
        t.Controls.push_back(LText(labels[row], IDC_STATIC, 7, y + 3, 78, 8));
        t.Controls.push_back(EditText(kQBHeaderEditIds[row], 88, y, 134, 13, ES_AUTOHSCROLL | WS_TABSTOP));
    }
    t.Controls.push_back(DefPushButton("OK", IDOK, 118, 102, 50, 14));
    t.Controls.push_back(PushButton("Cancel", IDCANCEL, 172, 102, 50, 14));
    return t;
}

const CDialogResource QBHeaders(QBHeadersTemplate());

}  // namespace
