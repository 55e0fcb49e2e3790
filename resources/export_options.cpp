/*
 * Builds the Export dialog, one radio group of twelve choices with OK and Cancel. Controls()
 * creates a button for every choice, including the hidden ones, so that the ID minus
 * IDC_EX_FIRST_CHOICE is always the choice number.
 */
#include "resources/export_options.h"

#include <vector>

#include "platform/resource.h"

namespace {

// In threes, one export kind per line: n / 3 gives the kind and n % 3 the scope. The order must
// follow the choice numbers.
const char* const kCaptions[kExportChoices] = {
    "Products Sold ...",  "Products Sold (new sales)",       "Products from This Sale",
    "Sales Summary ...",  "Sales Summary (new sales)",       "This Sale Summary",
    "Sales in QuickBooks format ...", "Sales in QuickBooks (new sales)", "This Sale in QuickBooks format",
    "Sales ...",          "Sales (new sales)",               "This Sale"};

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> controls{GroupBox("Export Options", IDC_STATIC, 7, 7, 176, 140)};
    int y = 20;
    for (int n = 0; n < kExportChoices; ++n) {
        // Choices 2, 5, 8 and 11 act on one sale and are never shown.
        const bool shown = n % 3 != 2;
        DWORD style = n == 0 ? WS_GROUP | WS_TABSTOP : 0;
        CControlTemplate radio = AutoRadioButton(kCaptions[n], IDC_EX_FIRST_CHOICE + n, 16, shown ? y : 20, 160, 10, style);
        if (!shown) radio.Style &= ~WS_VISIBLE;
        controls.push_back(radio);
        // Only shown choices use up a line, so the eight of them run from 20 to 125 without holes.
        if (shown) y += 15;
    }
    // WS_GROUP here ends the radio group begun by choice 0.
    controls.push_back(DefPushButton("OK", IDOK, 190, 11, 50, 16, WS_TABSTOP | WS_GROUP));
    controls.push_back(PushButton("Cancel", IDCANCEL, 190, 31, 50, 16, WS_TABSTOP));
    return controls;
}

const CDialogResource ExportOptions({IDD_EXPORT_OPTIONS, 0, 0, 248, 154, "Export",
                                     DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                                     Controls()});

}  // namespace
