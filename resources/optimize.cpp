/*
 * Lays out the number-optimizing window as one constant built from literals. Its static linkage
 * hides the name from other files, so they can reach the template only through what its
 * constructor does.
 */
#include "resources/optimize.h"

#include "platform/resource.h"

// The zero and empty texts with their own control numbers are starting values that code can
// replace at run time.
static const CDialogResource Optimize({
    IDD_OPTIMIZE, 0, 0, 190, 118, "Optimize Numbers", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    "MS Sans Serif", 8, 0,
    {
        LText("First unpaid record is at:", IDC_STATIC, 7, 9, 96, 8),
        LText("0", IDC_OPTIMIZE_SALES_POINT, 106, 9, 77, 8),
        LText("", IDC_OPTIMIZE_SALES_COUNT, 106, 20, 77, 8),
        LText("First unused payment is at:", IDC_STATIC, 7, 37, 96, 8),
        LText("0", IDC_OPTIMIZE_PAY_POINT, 106, 37, 77, 8),
        LText("", IDC_OPTIMIZE_PAY_COUNT, 106, 48, 77, 8),
        LText("Customers: 00000", IDC_OPTIMIZE_CUSTOMERS, 7, 66, 96, 8),
        LText("Products: 00000", IDC_OPTIMIZE_PRODUCTS, 7, 78, 96, 8),
        PushButton("Reset", IDC_OPTIMIZE_RESET, 7, 97, 50, 14),
        DefPushButton("OK", IDOK, 133, 97, 50, 14),
    }});
