/*
 * Builds the templates of the small windows that ask for a number, a text, a date or a choice.
 * Each is a file-local object made during static initialization, so other files cannot use its
 * name and the IDD_ number inside it identifies it. Windows with a regular grid get their controls
 * from a function that computes ids and positions, while the others list them by hand. Entry,
 * text, calendar and list ids are shared between windows, which works because a control id is
 * looked up within one window.
 */
#include "resources/prompts.h"

#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "platform/resource.h"

namespace {

// WS_SYSMENU adds the close box, which a standard dialog reports as IDCANCEL, so even the windows
// without a Cancel button can be dismissed that way.
constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Width of a key; KitButton makes it 4 less in height. With a pitch of 40, keys stand 4 units
// apart across and 8 apart down.
constexpr int kKey = 36;

// BS_OWNERDRAW means Windows paints nothing itself and sends WM_DRAWITEM to the parent, so a
// caption set on the result shows only if that handler draws it. The caption starts empty;
// AskNumberControls fills it in for the digits and leaves OK blank.
CControlTemplate KitButton(int id, int x, int y, int cx = kKey, int cy = kKey - 4) {
    return Control("", id, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, x, y, cx, cy);
}

// SS_NOTIFY is what makes a static control report clicks to its parent; without it the picture
// could not act as a button.
CControlTemplate KeyboardPicture(int x, int y) {
    return Control("", IDC_PROMPT_KEYBOARD, CtlKind::Static, SS_ICON | SS_CENTERIMAGE | SS_NOTIFY, x, y, kKey, 18);
}

// "0", the entry box, OK and the keyboard on top; then rows of four numbers.
std::vector<CControlTemplate> AskNumberControls() {
    // The top line follows the grid below: the entry starts at 47, the second column, and its 76
    // units span two keys and the gap between them, while OK at 127 sits in the fourth column.
    std::vector<CControlTemplate> c = {
        KitButton(IDC_ASKNUMBER_0, 7, 7),
        EditText(IDC_PROMPT_ENTRY, 47, 9, 76, 14, ES_AUTOHSCROLL | ES_CENTER | WS_TABSTOP),
        KeyboardPicture(67, 25),
        KitButton(IDOK, 127, 7),
    };
    // Relies on the "0" key being first in the list; a control put before it would take the
    // caption instead.
    c[0].Caption = "0";
    // The count goes with the ids 1010 to 1030 and with the five rows in the window's height
    // below.
    for (int n = 1; n <= 20; ++n) {
        // Counting from n - 1 puts 1 in the first column. For n = 7, column is 2 and row is 1, so
        // the key with id 1017 lands at x = 87, y = 87.
        const int column = (n - 1) % 4, row = (n - 1) / 4;
        CControlTemplate b = KitButton(IDC_ASKNUMBER_0 + n, 7 + column * kAskNumberPitch,
                                       kAskNumberFirstRow + row * kAskNumberPitch);
        b.Caption = std::to_string(n);
        c.push_back(b);
    }
    return c;
}

// The height is 47 + 5 * 40 = 247. The last row starts at 207 and ends at 239, which leaves 8
// units below it.
const CDialogResource AskNumber({IDD_ASKNUMBER, 0, 0, 170, kAskNumberFirstRow + 5 * kAskNumberPitch, "Select Number",
                                 kModal, "MS Sans Serif", 8, 0, AskNumberControls()});

const CDialogResource AskDesc2({IDD_ASKDESC2, 0, 0, 260, 90, "Enter Information", kModal, "MS Sans Serif", 8, 0,
                                {
                                    LText("", IDC_PROMPT_TEXT, 7, 7, 246, 20),
                                    EditText(IDC_PROMPT_ENTRY, 7, 30, 246, 14, ES_AUTOHSCROLL | WS_TABSTOP),
                                    KeyboardPicture(7, 51),
                                    DefPushButton("OK", IDOK, 183, 50, 70, 34),
                                }});

const CDialogResource GetName({IDD_GETNAME, 0, 0, 260, 56, "Enter Description", kModal, "MS Sans Serif", 8, 0,
                               {
                                   EditText(IDC_PROMPT_ENTRY, 7, 7, 246, 14, ES_AUTOHSCROLL | WS_TABSTOP),
                                   KeyboardPicture(7, 30),
                                   DefPushButton("OK", IDOK, 139, 30, 54, 18),
                                   PushButton("Cancel", IDCANCEL, 199, 30, 54, 18),
                               }});

const CDialogResource Prompt({IDD_PROMPT, 0, 0, 240, 52, "Message", kModal, "MS Sans Serif", 8, 0,
                              {
                                  CText("", IDC_PROMPT_TEXT, 7, 9, 226, 12),
                                  DefPushButton("OK", IDOK, 93, 28, 54, 16),
                              }});

const CDialogResource GetDate({IDD_GETDATE, 0, 0, 160, 150, "Enter Date", kModal, "MS Sans Serif", 8, 0,
                               {
                                   Control("", IDC_PROMPT_CALENDAR, CtlKind::MonthCal, WS_TABSTOP, 7, 7, 146, 112),
                                   DefPushButton("OK", IDOK, 53, 126, 54, 17),
                               }});

// The date can be typed or picked from the calendar. "YYYY/MM/DD" is just a label: the entry has
// no style that restricts what is typed, so its text needs checking before use.
const CDialogResource AskDate({IDD_ASKDATE, 0, 0, 290, 150, "Select Date", kModal, "MS Sans Serif", 8, 0,
                               {
                                   LText("YYYY/MM/DD", IDC_STATIC, 7, 9, 50, 8),
                                   EditText(IDC_PROMPT_ENTRY, 60, 7, 70, 14, ES_AUTOHSCROLL | WS_TABSTOP),
                                   PushButton("?", IDC_ASKDATE_DAY, 7, 30, 38, 26, WS_TABSTOP),
                                   PushButton("?", IDC_ASKDATE_MONTH, 50, 30, 38, 26, WS_TABSTOP),
                                   PushButton("?", IDC_ASKDATE_YEAR, 93, 30, 38, 26, WS_TABSTOP),
                                   LText("Day", IDC_STATIC, 7, 58, 38, 8),
                                   LText("Month", IDC_STATIC, 50, 58, 38, 8),
                                   LText("Year", IDC_STATIC, 93, 58, 38, 8),
                                   LText("", IDC_ASKDATE_AGE, 7, 78, 124, 16),
                                   Control("", IDC_PROMPT_CALENDAR, CtlKind::MonthCal, WS_TABSTOP, 137, 7, 146, 112),
                                   DefPushButton("OK", IDOK, 229, 126, 54, 17),
                               }});

// Twelve buttons, four to a row, a label each.
std::vector<CControlTemplate> ChoiceButtons(int width) {
    std::vector<CControlTemplate> c;
    // For i = 6 and a width of 40, the button captioned "7" gets id 1056 at x = 95, y = 41.
    // Callers can tell the choice by subtracting IDC_CHOICE_1 from the id.
    for (int i = 0; i < 12; ++i)
        c.push_back(PushButton(std::to_string(i + 1), IDC_CHOICE_1 + i, 7 + (i % 4) * (width + 4), 7 + (i / 4) * 34, width,
                               30, WS_TABSTOP));
    return c;
}

// The 44 is the button width of 40 plus the gap of 4 used in ChoiceButtons, so both must change
// together. The width comes to 186 and the last button ends at 179, which keeps the 7 unit margin.
const CDialogResource AskMonth({IDD_ASKMONTH, 0, 0, 7 + 4 * 44 + 3, 7 + 3 * 34 + 3, "Select Month", kModal,
                                "MS Sans Serif", 8, 0, ChoiceButtons(40)});
const CDialogResource AskYear({IDD_ASKYEAR, 0, 0, 7 + 4 * 50 + 3, 7 + 3 * 34 + 3, "Select Year", kModal,
                               "MS Sans Serif", 8, 0, ChoiceButtons(46)});
const CDialogResource AskTblNum({IDD_ASKTBLNUM, 0, 0, 7 + 4 * 64 + 3, 7 + 3 * 34 + 3, "Select Area", kModal,
                                 "MS Sans Serif", 8, 0, ChoiceButtons(60)});

// The combo's 120 is its height with the list dropped down, so it may exceed the window's 52.
// CBS_SORT orders the entries by text, so a position in the list does not tell the order in which
// they were added.
const CDialogResource AskVendor({IDD_ASKVENDOR, 0, 0, 200, 52, "Supplier", kModal, "MS Sans Serif", 8, 0,
                                 {
                                     ComboBox(IDC_PROMPT_LIST, 7, 7, 186, 120,
                                              CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
                                     DefPushButton("OK", IDOK, 79, 29, 54, 16),
                                     PushButton("Cancel", IDCANCEL, 139, 29, 54, 16),
                                 }});

// Uses the first three choice ids, 1050 to 1052, with blank captions, since the template itself
// names no label format.
const CDialogResource AskLabelFormat({IDD_ASKLABELFORMAT, 0, 0, 204, 46, "Choose Label", kModal, "MS Sans Serif", 8, 0,
                                      {
                                          PushButton("", IDC_CHOICE_1, 7, 7, 60, 32, WS_TABSTOP),
                                          PushButton("", IDC_CHOICE_1 + 1, 72, 7, 60, 32, WS_TABSTOP),
                                          PushButton("", IDC_CHOICE_1 + 2, 137, 7, 60, 32, WS_TABSTOP),
                                      }});

const CDialogResource ChangeSize({IDD_CHANGESIZE, 0, 0, 184, 60, "Change Size", kModal, "MS Sans Serif", 8, 0,
                                  {
                                      PushButton("", IDC_SIZE_SMALLER, 7, 7, 52, 34, WS_TABSTOP),
                                      PushButton("", IDC_SIZE_BIGGER, 66, 7, 52, 34, WS_TABSTOP),
                                      PushButton("", IDCANCEL, 125, 7, 52, 34, WS_TABSTOP),
                                      CText("Smaller", IDC_STATIC, 7, 44, 52, 9),
                                      CText("Bigger", IDC_STATIC, 66, 44, 52, 9),
                                      CText("Cancel", IDC_STATIC, 125, 44, 52, 9),
                                  }});

// Edit is the default button, so Enter picks it rather than Delete. Neither uses IDOK, so a
// handler must treat each id separately.
const CDialogResource EditDelete({IDD_EDITDELETE, 0, 0, 184, 40, "Edit or Delete", kModal, "MS Sans Serif", 8, 0,
                                  {
                                      DefPushButton("Edit", IDC_EDIT_EDIT, 7, 7, 52, 24),
                                      PushButton("Delete", IDC_EDIT_DELETE, 66, 7, 52, 24),
                                      PushButton("Cancel", IDCANCEL, 125, 7, 52, 24),
                                  }});

// Uses plain WS_POPUP instead of kModal, so there is no caption bar or close box. No button is the
// default either, and in that case the dialog manager turns Enter into IDOK.
const CDialogResource Simple({IDD_SIMPLE, 0, 0, 240, 180, "", WS_POPUP, "MS Sans Serif", 8, 0,
                              {
                                  ListBox(IDC_PROMPT_LIST, 7, 7, 226, 120),
                                  LText("Total", IDC_SIMPLE_TOTAL, 7, 132, 100, 10),
                                  PushButton("Finish Sale", IDC_SIMPLE_FINISH, 163, 130, 70, 18),
                                  LText("UPC or Item#", IDC_STATIC, 7, 155, 60, 8),
                                  EditText(IDC_SIMPLE_CODE, 70, 153, 90, 14),
                              }});

}  // namespace
