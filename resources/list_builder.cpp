/*
 * Defines the templates of two dialogs, a large search window over a list and a small window for
 * writing a message. Controls() fills one vector: the list and its commands, the filter groups,
 * the date searches and the row of marks. Many rows are placed by running x and y cursors that are
 * reused, so a new block must set its cursor before its first control and step it after each one.
 * The finished vector goes to the ListBuilder object at static initialization, while EmailMessage
 * lists its few controls in place.
 */
#include "resources/list_builder.h"

#include "platform/resource.h"

namespace {

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> c;
    // LVS_SINGLESEL allows one selected row at a time, and LVS_SHOWSELALWAYS keeps it marked while
    // the focus is in a filter or on a button.
    c.push_back(Control("", IDC_LB_LIST, CtlKind::ListView,
                        LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 7, 7, 466, 150));
    // The list's commands under it.
    const std::pair<const char*, int> listButtons[] = {{"Clear List", IDC_LB_CLEAR_LIST},
                                                       {"Print Labels", IDC_LB_PRINT_LABELS},
                                                       {"Export List", IDC_LB_EXPORT},
                                                       {"Email List", IDC_LB_EMAIL},
                                                       {"Set Mailing#", IDC_LB_SET_MAILING},
                                                       {"Label Def", IDC_LB_LABEL_DEF}};
    int x = 7;
    // Buttons 56 wide every 60: the sixth starts at 307 and ends at 363, clear of Done at 417.
    for (const auto& [text, id] : listButtons) {
        c.push_back(PushButton(text, id, x, 162, 56, 14, WS_TABSTOP));
        x += 60;
    }
    // Done carries IDOK but is a plain button, because the default button of this dialog is Search
    // All. Its right edge, 473, is also the list's.
    c.push_back(PushButton("Done", IDOK, 417, 162, 56, 14, WS_TABSTOP));

    // Customer filters.
    c.push_back(GroupBox("Customer", IDC_STATIC, 7, 182, 150, 150));
    const struct { const char* text; int id; } edits[] = {
        {"Mailing#", IDC_LB_MAILING}, {"Points", IDC_LB_POINTS}, {"Postal Code", IDC_LB_POSTAL}, {"Avg$ >", IDC_LB_AVERAGE}};
    int y = 194;
    for (const auto& e : edits) {
        c.push_back(LText(e.text, IDC_STATIC, 13, y + 2, 50, 8));
        c.push_back(EditText(e.id, 68, y, 82, 12, ES_AUTOHSCROLL | WS_TABSTOP));
        y += 16;
    }
    // y is 258 after the four edits, and the rest of the group goes on from there at 258, 274 and
    // 290; the check box ends at 300, in a group box that ends at 332.
    c.push_back(LText("Price Level", IDC_STATIC, 13, y + 2, 50, 8));
    c.push_back(ComboBox(IDC_LB_LEVEL, 68, y, 82, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    y += 16;
    c.push_back(LText("Customer Type", IDC_STATIC, 13, y + 2, 54, 8));
    c.push_back(ComboBox(IDC_LB_TYPE, 68, y, 82, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    y += 16;
    c.push_back(AutoCheckBox("Has a Balance", IDC_LB_BALANCE, 13, y, 100, 10, WS_TABSTOP));

    // Radio groups.
    c.push_back(GroupBox("Club", IDC_STATIC, 163, 182, 96, 48));
    const char* club[] = {"Ignore", "Club Member", "Not in Club"};
    // The first button alone gets WS_GROUP and WS_TABSTOP: it opens the group, and the arrow keys
    // move among the three. Without WS_GROUP on each first button, Club, Address and Dates would
    // act as one group and clear each other's choice.
    for (int n = 0; n < 3; ++n)
        c.push_back(AutoRadioButton(club[n], IDC_LB_CLUB + n, 169, 193 + n * 12, 84, 10, n ? 0 : WS_GROUP | WS_TABSTOP));
    c.push_back(GroupBox("Address", IDC_STATIC, 163, 234, 96, 48));
    const char* address[] = {"Ignore", "Has Mailing Adr", "Has eMail Adr"};
    for (int n = 0; n < 3; ++n)
        c.push_back(
            AutoRadioButton(address[n], IDC_LB_ADDRESS + n, 169, 245 + n * 12, 84, 10, n ? 0 : WS_GROUP | WS_TABSTOP));

    // Sales filters and Search All.
    c.push_back(GroupBox("Sales", IDC_STATIC, 265, 182, 208, 100));
    const struct { const char* text; int id; } sales[] = {{"Search Days", IDC_LB_DAYS}, {"Total Purchase", IDC_LB_TOTAL}};
    // Back to the top row, level with the customer filters.
    y = 194;
    for (const auto& e : sales) {
        c.push_back(LText(e.text, IDC_STATIC, 271, y + 2, 56, 8));
        c.push_back(EditText(e.id, 330, y, 80, 12, ES_AUTOHSCROLL | WS_TABSTOP));
        y += 16;
    }
    c.push_back(LText("Item#", IDC_STATIC, 271, y + 2, 56, 8));
    c.push_back(EditText(IDC_LB_ITEM, 330, y, 80, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    // One unit higher and 2 taller than the edit box, so the button is centred on it: 225 to 239
    // around 226 to 238.
    c.push_back(PushButton("Find", IDC_LB_FIND, 414, y - 1, 53, 14, WS_TABSTOP));
    y += 16;
    c.push_back(LText("Dept", IDC_STATIC, 271, y + 2, 56, 8));
    c.push_back(ComboBox(IDC_LB_DEPT, 330, y, 80, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    y += 16;
    c.push_back(LText("Category", IDC_STATIC, 271, y + 2, 56, 8));
    c.push_back(ComboBox(IDC_LB_CATEGORY, 330, y, 80, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    // As the default button, this is what Enter presses while the focus is in a filter box, so
    // Enter there does not send Done's IDOK.
    c.push_back(DefPushButton("Search All", IDC_LB_SEARCH_ALL, 414, 193, 53, 14, WS_TABSTOP));
    c.push_back(PushButton("Clear Search", IDC_LB_CLEAR_SEARCH, 414, 211, 53, 14, WS_TABSTOP));

    // Date searches.
    c.push_back(GroupBox("Dates", IDC_STATIC, 163, 286, 310, 46));
    const char* kinds[] = {"Birthday", "Last Mailing", "First Purchase", "Last Purchase"};
    // Steps of 76 put the fourth button at 397 to 469, inside the group box's edge at 473.
    for (int n = 0; n < 4; ++n)
        c.push_back(
            AutoRadioButton(kinds[n], IDC_LB_DATE_KIND + n, 169 + n * 76, 297, 72, 10, n ? 0 : WS_GROUP | WS_TABSTOP));
    const std::pair<const char*, int> dates[] = {{"By Month...", IDC_LB_BY_MONTH}, {"By Year...", IDC_LB_BY_YEAR},
                                                 {"Before...", IDC_LB_BEFORE},     {"After...", IDC_LB_AFTER},
                                                 {"This Date...", IDC_LB_THIS_DATE}, {"Range...", IDC_LB_RANGE}};
    // x still holds 367 from the list's commands, so it is set afresh for this row.
    x = 169;
    for (const auto& [text, id] : dates) {
        c.push_back(PushButton(text, id, x, 312, 48, 14, WS_TABSTOP));
        x += 50;
    }

    // Marks.
    const std::pair<const char*, int> marks[] = {{"Mark", IDC_LB_MARK},
                                                 {"Mark Listed", IDC_LB_MARK_LISTED},
                                                 {"Unmark Listed", IDC_LB_UNMARK_LISTED},
                                                 {"Unmark All", IDC_LB_UNMARK_ALL},
                                                 {"List Marked", IDC_LB_LIST_MARKED}};
    // Five buttons of 60 every 64 end at 323, and the row's bottom at 352 leaves 8 units in the
    // 360-high dialog.
    x = 7;
    for (const auto& [text, id] : marks) {
        c.push_back(PushButton(text, id, x, 338, 60, 14, WS_TABSTOP));
        x += 64;
    }
    return c;
}

const CDialogResource ListBuilder({IDD_LIST_BUILDER, 0, 0, 480, 360, "List Builder",
                                   DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                   0, Controls()});

// ES_WANTRETURN lets Enter start a new line in the message; without it Enter would press the
// default button, OK, as it does from the one-line subject box.
const CDialogResource EmailMessage({IDD_EMAIL_MESSAGE, 0, 0, 260, 170, "Email Message",
                                    DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                    0,
                                    {
                                        LText("Subject", IDC_STATIC, 7, 9, 40, 8),
                                        EditText(IDC_EM_SUBJECT, 50, 7, 203, 12, ES_AUTOHSCROLL | WS_TABSTOP),
                                        LText("Message", IDC_STATIC, 7, 26, 40, 8),
                                        EditText(IDC_EM_MESSAGE, 7, 37, 246, 106,
                                                 ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP),
                                        DefPushButton("OK", IDOK, 149, 149, 50, 14, WS_TABSTOP),
                                        PushButton("Cancel", IDCANCEL, 203, 149, 50, 14, WS_TABSTOP),
                                    }});

}  // namespace
