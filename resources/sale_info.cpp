/*
 * Defines the template of a topmost window that lays out one sale in two columns. The left one
 * holds the customer, shipping, staff and record texts with their picture buttons, the right one
 * the message, notes, tax exemption boxes and a list of totals. The blank texts have their own
 * ids, so they can be filled once the window exists. The object takes its frame and controls
 * together when it is constructed, during static initialization.
 */
#include "resources/sale_info.h"

#include "platform/resource.h"

namespace {

// The picture buttons are drawn by the window's button kit.
constexpr DWORD kPictureButton = BS_OWNERDRAW | WS_TABSTOP;

// WS_VISIBLE shows the window as soon as it is created, without a ShowWindow call. Close carries
// IDOK, while the title bar's close box by default sends IDCANCEL, so the two ways out arrive
// under different ids. LVS_NOSORTHEADER makes the column headers of the totals unclickable, so a
// header click cannot ask for another row order.
const CDialogResource SaleInfo(
    {IDD_SALE_INFO, 0, 0, 390, 262, "Sale Information", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
     "MS Sans Serif", 8, 0,
     {
         PushButton("Customer", IDC_SI_CUSTOMER_BUTTON, 7, 7, 100, 16, kPictureButton),
         PushButton("", IDC_SI_CUSTOMER_MAP, 111, 7, 34, 16, kPictureButton),
         LText("", IDC_SI_CUSTOMER_TEXT, 7, 27, 160, 36),
         LText("", IDC_SI_BILLING, 7, 64, 160, 16),
         LText("", IDC_SI_CUSTOMER_NOTES, 7, 81, 160, 16),
         LText("", IDC_SI_POINTS, 7, 98, 160, 9),
         PushButton("Shipping", IDC_SI_SHIP_BUTTON, 7, 111, 100, 16, kPictureButton),
         PushButton("", IDC_SI_SHIP_MAP, 111, 111, 34, 16, kPictureButton),
         LText("", IDC_SI_SHIP_TEXT, 7, 131, 160, 36),
         LText("Ship Date", IDC_SI_SHIP_DATE_LABEL, 7, 172, 45, 9),
         Control("", IDC_SI_SHIP_DATE, CtlKind::DateTime, WS_TABSTOP, 55, 170, 90, 13),
         LText("", IDC_SI_CASHIER, 7, 188, 160, 9),
         LText("", IDC_SI_STAFF, 7, 199, 160, 9),
         LText("", IDC_SI_RECORD, 7, 210, 160, 9),
         LText(" PO#", IDC_STATIC, 7, 225, 22, 9),
         EditText(IDC_SI_PO, 32, 223, 113, 13, ES_AUTOHSCROLL | WS_TABSTOP),
         LText("Message", IDC_SI_MESSAGE_LABEL, 175, 7, 208, 9),
         EditText(IDC_SI_MESSAGE, 175, 17, 208, 13, ES_AUTOHSCROLL | WS_TABSTOP),
         LText("Notes", IDC_SI_NOTES_LABEL, 175, 34, 208, 9),
         EditText(IDC_SI_NOTES, 175, 44, 208, 13, ES_AUTOHSCROLL | WS_TABSTOP),
         AutoCheckBox("Tax Exempt1", IDC_SI_EXEMPT1, 175, 62, 75, 10, WS_TABSTOP),
         AutoCheckBox("Tax Exempt2", IDC_SI_EXEMPT2, 175, 74, 75, 10, WS_TABSTOP),
         AutoCheckBox("Tax Exempt3", IDC_SI_EXEMPT3, 175, 86, 75, 10, WS_TABSTOP),
         AutoCheckBox("Club Discount", IDC_SI_CLUB, 260, 62, 90, 10, WS_TABSTOP),
         Control("", IDC_SI_TOTALS, CtlKind::ListView, LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | WS_BORDER, 175,
                 100, 208, 130),
         PushButton("Close", IDOK, 313, 236, 70, 20, kPictureButton),
     },
     WS_EX_TOPMOST});

}  // namespace
