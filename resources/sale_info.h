/*
 * Names the window's template and its controls for the template and for the code that drives the
 * window; the control ids run from 4431 to 4454 without a gap or a repeat.
 */
#pragma once
// "Sale Information": the sale's customer, shipping, staff, texts, tax exemptions and totals.
#include "platform/wintypes.h"

constexpr UINT IDD_SALE_INFO = 443;
constexpr int IDC_SI_CUSTOMER_BUTTON = 4431;
constexpr int IDC_SI_CUSTOMER_MAP = 4432;
constexpr int IDC_SI_CUSTOMER_TEXT = 4433;
constexpr int IDC_SI_BILLING = 4434;
constexpr int IDC_SI_CUSTOMER_NOTES = 4435;
constexpr int IDC_SI_POINTS = 4436;
constexpr int IDC_SI_SHIP_BUTTON = 4437;
constexpr int IDC_SI_SHIP_MAP = 4438;
constexpr int IDC_SI_SHIP_TEXT = 4439;
constexpr int IDC_SI_SHIP_DATE_LABEL = 4440;
constexpr int IDC_SI_SHIP_DATE = 4441;
constexpr int IDC_SI_CASHIER = 4442;
constexpr int IDC_SI_STAFF = 4443;
constexpr int IDC_SI_RECORD = 4444;
constexpr int IDC_SI_PO = 4445;
constexpr int IDC_SI_MESSAGE_LABEL = 4446;
constexpr int IDC_SI_MESSAGE = 4447;
constexpr int IDC_SI_NOTES_LABEL = 4448;
constexpr int IDC_SI_NOTES = 4449;
// The three exemption boxes have consecutive ids, so box n is IDC_SI_EXEMPT1 + n - 1: the third is
// 4450 + 2 = 4452.
constexpr int IDC_SI_EXEMPT1 = 4450;
constexpr int IDC_SI_EXEMPT2 = 4451;
constexpr int IDC_SI_EXEMPT3 = 4452;
constexpr int IDC_SI_CLUB = 4453;
constexpr int IDC_SI_TOTALS = 4454;
