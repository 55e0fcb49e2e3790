#pragma once
// "Add or Edit", the lookup-list editor, and "Sort", the button order of departments and
// categories.
#include "platform/wintypes.h"

constexpr UINT IDD_CATEGORY = 121;
constexpr int IDC_CAT_LIST = 2407;
constexpr int IDC_CAT_NAME_LABEL = 2124, IDC_CAT_NAME = 2261;
constexpr int IDC_CAT_TEXT_LABEL = 1727, IDC_CAT_TEXT = 1246;
constexpr int IDC_CAT_VALUE_LABEL = 1728, IDC_CAT_VALUE = 1247;
constexpr int IDC_CAT_COMBO_LABEL = 1729, IDC_CAT_COMBO = 1841;
constexpr int IDC_CAT_NOTE = 2350;
constexpr int IDC_CAT_SORT = 1897, IDC_CAT_NEW = 2372, IDC_CAT_SAVE = 2368, IDC_CAT_DELETE = 2272;

constexpr UINT IDD_CATEGORY_SORT = 555;
constexpr int IDC_SORT_DEPTS = 2408, IDC_SORT_CATS = 2409;
constexpr int IDC_SORT_HINT = 3300;  // of our own
