#pragma once
// "Backorders": ten rows over the current sale's lines, each split between what stays on
// backorder and what ships now.
#include "platform/wintypes.h"

constexpr UINT IDD_BACKORDER = 454;

constexpr int IDC_BO_SCROLL = 2405;
constexpr int IDC_BO_AUTO = 1510;
constexpr int IDC_BO_MESSAGE = 1511;
constexpr int IDC_BO_NOTES = 1512;
constexpr int IDC_BO_HEAD_ORDER = 1513;
constexpr int IDC_BO_HEAD_STOCK = 1514;
constexpr int IDC_BO_HEAD_SHIPPED = 1515;
constexpr int IDC_BO_HEAD_BACKORDER = 1516;
constexpr int IDC_BO_HEAD_SHIP = 1517;

// The ten rows: the first id of each column, row r adding r.
constexpr int IDC_BO_ROW_ORDER = 1260;
constexpr int IDC_BO_ROW_STOCK = 1448;
constexpr int IDC_BO_ROW_SHIPPED = 1017;
constexpr int IDC_BO_ROW_BACKORDER = 1320;
constexpr int IDC_BO_ROW_SHIP = 1600;
constexpr int IDC_BO_ROW_DESCRIPTION = 1245;
constexpr int kBackorderRows = 10;
