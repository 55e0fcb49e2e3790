#pragma once
// The add-on windows: "Add-ons" (a product's add-ons), "Add-On Groups" (a saved set to load)
// and "Select Add-ons" (the cashier's choice at the register).
#include "platform/wintypes.h"

constexpr UINT IDD_ADD_MOD_EDIT = 294;
constexpr UINT IDD_ADD_ON_GROUPS = 503;
constexpr UINT IDD_ADD_MOD_SEL = 304;

// "Add-ons" and "Add-On Groups".
constexpr int IDC_AO_FILTER = 1600;
constexpr int IDC_AO_PRODUCTS = 2407;  // also the list of "Add-On Groups"
constexpr int IDC_AO_ADD_ONS = 2409;
constexpr int IDC_AO_MAX = 1841;
constexpr int IDC_AO_FREE = 1842;
constexpr int IDC_AO_DONT_ASK = 1843;
constexpr int IDC_AO_ROLL_UP = 1844;
constexpr int IDC_AO_LOAD = 1897;
constexpr int IDC_AO_SAVE = 1898;

// "Select Add-ons".
constexpr int IDC_AS_FIRST = 1791;
constexpr int IDC_AS_LAST = 1822;
constexpr int IDC_AS_MAX_TEXT = 2861;
constexpr int IDC_AS_CLEAR_ALL = 1897;
constexpr int IDC_AS_SET_ALL = 1898;
