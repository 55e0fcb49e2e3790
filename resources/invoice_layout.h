#pragma once
// The "Invoice Layout" window's template. The page is drawn at the top left of the window,
// 330 x 433 pixels; the number fields stand right of it.
#include "platform/wintypes.h"

constexpr UINT IDD_INVOICE_LAYOUT = 374;
// The 55 number fields, in the order of the rows: Margin, Logo, Invoice, Paid (x, y); Company,
// Title, Date, Shipping, Billing, Message, Info Bar, Products, Terms, Payments (top, left,
// bottom, right); Totals; Columns (six).
constexpr int IDC_IL_FIELD0 = 1000;
constexpr int IDC_IL_FIELD_LAST = 1054;
constexpr int IDC_IL_DEFAULT = 1100;
