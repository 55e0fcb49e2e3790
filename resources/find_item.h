#pragma once
// "Find Product": the search box, the list of matching products, Advanced, Alternatives and the
// icon buttons of the online store search, Print and Cancel.
#include "platform/wintypes.h"

constexpr UINT IDD_FIND_ITEM = 336;
constexpr int IDC_FI_TEXT = 1501;
constexpr int IDC_FI_LIST = 1502;
constexpr int IDC_FI_ADVANCED = 1503;
constexpr int IDC_FI_ALTERNATIVES = 1504;
constexpr int IDC_FI_ONLINE = 1505;
constexpr int IDC_FI_PRINT = 1506;

// The register's online-search globe and the printer of the product editor's Print.
constexpr UINT IDI_FIND_ONLINE = 474;
constexpr UINT IDI_FIND_PRINT = 515;
