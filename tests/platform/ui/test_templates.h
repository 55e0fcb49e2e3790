/*
 * Gives the templates and the tests one shared set of ids, so that both sides name the same
 * window, control or command. Ids must be unique within their kind.
 */
#pragma once
// Small templates of the layer's own tests.
#include "platform/wintypes.h"

constexpr UINT IDD_TEST_FORM = 9001;
constexpr UINT IDD_TEST_MENU_WINDOW = 9002;
constexpr UINT IDD_TEST_CHILD = 9003;
constexpr UINT IDD_TEST_LISTS = 9004;
constexpr UINT IDD_TEST_SIZABLE = 9005;
constexpr UINT IDR_TEST_MENU = 9100;
constexpr UINT IDR_TEST_POPUP = 9101;
constexpr UINT IDI_TEST_STAR = 9200;

// Control ids need to differ only within one dialog; IDC_TOTAL, for one, appears in two.
constexpr int IDC_NAME = 101;
constexpr int IDC_TAXABLE = 102;
constexpr int IDC_MANUAL = 103;
constexpr int IDC_CASH = 104;
constexpr int IDC_CARD = 105;
constexpr int IDC_SMALL = 106;
constexpr int IDC_LARGE = 107;
constexpr int IDC_KIND = 108;
constexpr int IDC_ITEMS = 109;
constexpr int IDC_LIST = 110;
constexpr int IDC_TOTAL = 111;
constexpr int IDC_DRAWN = 112;
constexpr int IDC_CLEAR = 113;
constexpr int IDC_KIT = 114;

constexpr int IDC_ASCENDING = 201;
constexpr int IDC_DESCENDING = 202;
constexpr int IDC_SCROLL = 203;
constexpr int IDC_BAR = 204;
constexpr int IDC_TABS = 205;
constexpr int IDC_WHEN = 206;

// Keep Open lowest and Delete highest: CMenuWindow handles everything from the one to the other as
// a range.
constexpr UINT ID_FILE_OPEN = 301;
constexpr UINT ID_FILE_SAVE = 302;
constexpr UINT ID_FILE_EXIT = 303;
constexpr UINT ID_VIEW_GRID = 304;
constexpr UINT ID_VIEW_ZOOM = 305;
constexpr UINT ID_OWNER_ONLY = 306;
constexpr UINT ID_POPUP_EDIT = 310;
constexpr UINT ID_POPUP_DELETE = 311;
