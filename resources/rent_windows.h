#pragma once
// "Rent or Sale?" (the line's description, Rent, Sale, Cancel) and "Select Rent Information"
// (the rental's start and return, each a date and a time of day).
#include "platform/wintypes.h"

constexpr UINT IDD_RENT_CHOOSE = 611;
constexpr int IDC_RC_DESCRIPTION = 1001;
constexpr int IDC_RC_RENT = 1002;
constexpr int IDC_RC_SALE = 1003;

constexpr UINT IDD_RENT_ASK = 612;
constexpr int IDC_RA_FROM_DATE = 1001;
constexpr int IDC_RA_FROM_TIME = 1002;
constexpr int IDC_RA_TO_DATE = 1003;
constexpr int IDC_RA_TO_TIME = 1004;
