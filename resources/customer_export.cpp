/*
 * Builds the export window from a table of choices: Controls turns each entry into a button with
 * its description beside it, between a group box and Cancel, and the result goes into a static
 * template.
 */
#include "resources/customer_export.h"

#include <vector>

#include "platform/resource.h"

namespace {

struct CChoice {
    const char* Button;
    const char* Description;
};
// An entry's place here is its choice number, so the order must match the code that acts on the
// buttons. The entry at index 2 gets the id 1211 + 2 = 1213.
const CChoice kChoices[kCustomerExportChoices] = {
    {"Export All Addresses", "Export address information for all the customers . (Name, Address, City, State, Zip)"},
    {"Export Listed Address", "Export address information for only the customers listed."},
    {"Export All Information", "Export more information for all the customers. (Name, Adr, Ctiy, St, Zip, Ph, Email)"},
    {"Export Listed Information", "Export more information for only the customers listed."},
};

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> c{GroupBox("Export Customer Information", IDC_STATIC, 7, 7, 306, 132)};
    for (int n = 0; n < kCustomerExportChoices; ++n) {
        // Rows fall at 22, 50, 78 and 106; the last description ends at 126, inside the group box,
        // which ends at 139. A fifth would end at 154 and run into Cancel at 146.
        const int y = 22 + n * 28;
        c.push_back(PushButton(kChoices[n].Button, IDC_CE_FIRST_CHOICE + n, 16, y, 100, 18, WS_TABSTOP));
        c.push_back(LText(kChoices[n].Description, IDC_STATIC, 124, y, 182, 20));
    }
    c.push_back(PushButton("Cancel", IDCANCEL, 135, 146, 50, 14, WS_TABSTOP));
    return c;
}

const CDialogResource CustomerExport({IDD_CUSTOMER_EXPORT, 0, 0, 320, 166, "Export Customer Information",
                                      DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif",
                                      8, 0, Controls()});

}  // namespace
