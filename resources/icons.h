#pragma once
// The pictures of the touch windows' buttons: OK, Cancel, Smaller, Bigger, the numbers 0 to 20,
// Clear and the keyboard; and those of the product editor's buttons (previous, next, clear all,
// print). All are drawn by our own code at their size.
#include "platform/wintypes.h"

constexpr UINT IDI_BIGGER = 323;
constexpr UINT IDI_SMALLER = 324;
constexpr UINT IDI_NEXT = 343;
constexpr UINT IDI_PREVIOUS = 344;
constexpr UINT IDI_CANCEL = 376;
constexpr UINT IDI_OK = 379;
constexpr UINT IDI_CLEAR_ALL = 384;
constexpr UINT IDI_PRINT = 515;
// The "Products" window's buttons.
constexpr UINT IDI_NEW_PRODUCT = 321;
constexpr UINT IDI_SEARCH = 322;
constexpr UINT IDI_PRINT_LIST = 326;
constexpr UINT IDI_LIST_ALL = 327;
constexpr UINT IDI_DELETE = 334;
constexpr UINT IDI_SEE_MORE = 383;
constexpr UINT IDI_EDIT = 671;
constexpr UINT IDI_NUMBER0 = 673;  // 673-693: the numbers 0 to 20
constexpr UINT IDI_CLEAR = 700;
constexpr UINT IDI_KEYBOARD = 701;

// The customer windows' pictures: a customer, a new customer, a parcel to ship and a map.
constexpr UINT IDI_CUSTOMER = 760;
constexpr UINT IDI_NEW_CUSTOMER = 761;
constexpr UINT IDI_SHIPPING = 762;
constexpr UINT IDI_MAP = 451;

constexpr int kIconSize = 48;
constexpr int kKeyboardWidth = 48;
constexpr int kKeyboardHeight = 24;
