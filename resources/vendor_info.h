#pragma once
// "Supplier Information" (its File menu) and "Edit Supplier Labels".
#include "platform/wintypes.h"

constexpr UINT IDD_VENDOR_INFO = 142;
constexpr UINT IDR_VENDOR_INFO_MENU = 145;
constexpr UINT IDD_VENDOR_LABELS = 153;

// The nineteen texts of a supplier, text k in edit IDC_VI_TEXT + k (the labels window uses the
// first sixteen for its captions).
constexpr int IDC_VI_TEXT = 1122;
constexpr int IDC_VI_LABEL = 1726;  // the sixteen captions of the form, row i adding i
constexpr int IDC_VI_ID = 2165;
constexpr int IDC_VI_LIST = 2408;
constexpr int IDC_VI_NEW = 2166;
constexpr int IDC_VI_SAVE = 2167;
constexpr int IDC_VI_DELETE = 2168;
constexpr int IDC_VI_LABELS = 2169;
constexpr int IDC_VI_MAP = 2170;

constexpr UINT ID_VI_NEW = 34601;
constexpr UINT ID_VI_SAVE = 34602;
constexpr UINT ID_VI_SAVE_NEW = 34603;
constexpr UINT ID_VI_DELETE = 34604;
constexpr UINT ID_VI_IMPORT = 34605;
constexpr UINT ID_VI_EXPORT = 34606;
constexpr UINT ID_VI_PRINT = 34607;
constexpr UINT ID_VI_PRINT_ALL = 34608;
constexpr UINT ID_VI_CLOSE = 34609;
