/*
 * Holds two templates: the report, with a date range, an employee choice and a list, and the
 * editor for a single entry's in and out times. They share the style constants, and also some
 * control numbers: 1378 is the first day in one and the in date in the other, so a number means
 * something only together with its window. The employee list sorts itself, so an index in it can't
 * stand for the order in which names were added.
 */
#include "resources/time_card.h"

#include "platform/resource.h"

namespace {

// Both windows have a close box, which arrives as IDCANCEL; the report has no Cancel button of its
// own, so this is its only way to differ from OK.
constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Shows the date in the user's regional short format and drops down a calendar.
constexpr DWORD kDay = DTS_SHORTDATEFORMAT | WS_TABSTOP;
// One entry can be selected at a time, and it stays highlighted while another control has the
// focus.
constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// 407 x 204: the range and the employee across the top, the list, the total and the buttons.
const CDialogResource TimeClockReport(
    {IDD_TIME_CLOCK_REPORT, 0, 0, 407, 204, "TimeClock Report", kModal, "MS Sans Serif", 8, 0,
     {
         LText("First Day:", IDC_STATIC, 7, 9, 36, 9),
         Control("", IDC_TR_FIRST, CtlKind::DateTime, kDay, 45, 7, 70, 14),
         LText("Last Day:", IDC_STATIC, 124, 9, 34, 9),
         Control("", IDC_TR_LAST, CtlKind::DateTime, kDay, 160, 7, 70, 14),
         LText("Employee:", IDC_STATIC, 240, 9, 36, 9),
         ComboBox(IDC_TR_EMPLOYEE, 278, 7, 122, 200, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
         Control("", IDC_TR_LIST, CtlKind::ListView, kList, 7, 26, 393, 136),
         CText("Total", IDC_TR_TOTAL, 7, 167, 90, 12, SS_SUNKEN),
         LText("Click on a date to edit", IDC_TR_HINT, 104, 169, 100, 9),
         PushButton("Print List", IDC_TR_PRINT, 7, 184, 60, 14, WS_TABSTOP),
         PushButton("Summary", IDC_TR_SUMMARY, 72, 184, 60, 14, WS_TABSTOP),
         PushButton("Payroll", IDC_TR_PAYROLL, 137, 184, 60, 14, WS_TABSTOP),
         DefPushButton("OK", IDOK, 350, 184, 50, 14, WS_TABSTOP),
     }});

// A Windows picker holds a full date and time even when it shows only one of them. An in or out
// moment is therefore put together from the date of its kDay picker and the time of day of its
// kTime picker; the hidden half of each has to be ignored.
constexpr DWORD kTime = DTS_TIMEFORMAT | DTS_UPDOWN | WS_TABSTOP;

// 140 x 170: In and Out, each a date and a time, the name, the two rates, OK and Cancel.
const CDialogResource TimeLogEdit({IDD_TIME_LOG_EDIT, 0, 0, 140, 170, "Time Log Edit", kModal, "MS Sans Serif", 8, 0,
                                   {
                                       GroupBox("In", IDC_STATIC, 5, 4, 130, 36),
                                       Control("", IDC_TL_IN_DATE, CtlKind::DateTime, kDay, 10, 16, 65, 14),
                                       Control("", IDC_TL_IN_TIME, CtlKind::DateTime, kTime, 80, 16, 50, 14),
                                       GroupBox("Out", IDC_STATIC, 5, 44, 130, 36),
                                       Control("", IDC_TL_OUT_DATE, CtlKind::DateTime, kDay, 10, 56, 65, 14),
                                       Control("", IDC_TL_OUT_TIME, CtlKind::DateTime, kTime, 80, 56, 50, 14),
                                       CText("", IDC_TL_NAME, 5, 86, 130, 10),
                                       LText("Pay Rate / Hr", IDC_STATIC, 5, 104, 60, 9),
                                       EditText(IDC_TL_PAY, 70, 102, 65, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
                                       LText("OT Rate / Hr", IDC_STATIC, 5, 122, 60, 9),
                                       EditText(IDC_TL_OT, 70, 120, 65, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
                                       DefPushButton("OK", IDOK, 15, 148, 50, 14, WS_TABSTOP),
                                       PushButton("Cancel", IDCANCEL, 75, 148, 50, 14, WS_TABSTOP),
                                   }});

}  // namespace
