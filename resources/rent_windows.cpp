/*
 * Lays out two small dialogs for a rental: one asks whether a line is rented or sold, the other
 * takes the start and return times. Both number their controls from 1001, so an id means something
 * only together with the dialog it belongs to.
 */
#include "resources/rent_windows.h"

#include "platform/resource.h"

namespace {

constexpr DWORD kFrame = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Three 66-unit buttons with 7-unit gaps and margins fill the width exactly: 4 * 7 + 3 * 66 = 226.
// The description starts empty and is 24 units high, which lets a long text wrap.
const CDialogResource RentChoose({IDD_RENT_CHOOSE, 0, 0, 226, 86, "Rent or Sale?", kFrame, "MS Sans Serif", 8, 0,
                                  {
                                      CText("", IDC_RC_DESCRIPTION, 7, 7, 212, 24),
                                      DefPushButton("Rent", IDC_RC_RENT, 7, 40, 66, 36, WS_TABSTOP),
                                      PushButton("Sale", IDC_RC_SALE, 80, 40, 66, 36, WS_TABSTOP),
                                      PushButton("Cancel", IDCANCEL, 153, 40, 66, 36, WS_TABSTOP),
                                  }});

// Each moment is split over two pickers. A date-time control holds a full date and time whatever
// its format shows, so the reader must take the day from the date picker and the hour from the
// time picker.
const CDialogResource RentAsk({IDD_RENT_ASK, 0, 0, 236, 92, "Select Rent Information", kFrame, "MS Sans Serif", 8, 0,
                               {
                                   LText("From:", IDC_STATIC, 7, 10, 36, 10),
                                   Control("", IDC_RA_FROM_DATE, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP,
                                           46, 7, 100, 15),
                                   Control("", IDC_RA_FROM_TIME, CtlKind::DateTime, DTS_TIMEFORMAT | WS_TABSTOP, 152,
                                           7, 77, 15),
                                   LText("To:", IDC_STATIC, 7, 32, 36, 10),
                                   Control("", IDC_RA_TO_DATE, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, 46,
                                           29, 100, 15),
                                   Control("", IDC_RA_TO_TIME, CtlKind::DateTime, DTS_TIMEFORMAT | WS_TABSTOP, 152, 29,
                                           77, 15),
                                   DefPushButton("OK", IDOK, 98, 62, 62, 22, WS_TABSTOP),
                                   PushButton("Cancel", IDCANCEL, 167, 62, 62, 22, WS_TABSTOP),
                               }});

}  // namespace
