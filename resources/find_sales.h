/*
 * Gives the dialog, its controls and its menu commands their numbers, shared by the template and
 * the code that handles the window. Controls run without a hole from 1601 to 1639 and commands
 * from 5120 to 5130, so a new one goes after the end of its range. The Options popup also names
 * its controls IDC_FS_, so a new name must differ from those too.
 */
#pragma once
// "Sales Control": the search fields, the list of sales and the buttons beside it.
#include "platform/wintypes.h"

constexpr UINT IDD_FIND_SALES = 341;
constexpr int IDC_FS_LIST = 1601;
constexpr int IDC_FS_ADDRESS = 1602, IDC_FS_ADDRESS_LABEL = 1603;
constexpr int IDC_FS_DESC = 1604, IDC_FS_DESC_LABEL = 1605;
constexpr int IDC_FS_ITEM = 1606, IDC_FS_ITEM_LABEL = 1607;
constexpr int IDC_FS_RECORD = 1608, IDC_FS_RECORD_LABEL = 1609;
constexpr int IDC_FS_CASHIER = 1610, IDC_FS_CASHIER_LABEL = 1611;
constexpr int IDC_FS_STAFF = 1612, IDC_FS_STAFF_LABEL = 1613;
constexpr int IDC_FS_PAYTYPE = 1614, IDC_FS_PAYTYPE_LABEL = 1615;
constexpr int IDC_FS_CATEGORY = 1616, IDC_FS_CATEGORY_LABEL = 1617;
constexpr int IDC_FS_SUPPLIER = 1618, IDC_FS_SUPPLIER_LABEL = 1619;
constexpr int IDC_FS_DEPT = 1620, IDC_FS_DEPT_LABEL = 1621;
// The caption beside this box is a plain IDC_STATIC, so unlike the fields above it has no label
// ID.
constexpr int IDC_FS_TYPE = 1622;
constexpr int IDC_FS_MARGIN = 1623, IDC_FS_MARGIN_LABEL = 1624;
constexpr int IDC_FS_DATES_ON = 1625, IDC_FS_START = 1626, IDC_FS_END = 1627;
constexpr int IDC_FS_OPEN = 1628, IDC_FS_CLOSED = 1629, IDC_FS_LAST2000 = 1630;
constexpr int IDC_FS_SEARCH = 1631, IDC_FS_CLEAR = 1632, IDC_FS_TOTAL = 1633, IDC_FS_PRINT = 1634;
constexpr int IDC_FS_VIEW = 1635, IDC_FS_DUPLICATE = 1636, IDC_FS_OVERDUE = 1637, IDC_FS_BALANCE = 1638;
constexpr int IDC_FS_LIMIT_LABEL = 1639;

// Its menu bar: File (absent in find mode) and Tools.
constexpr UINT IDR_FIND_SALES_MENU = 348;
// Menu commands and control notifications both arrive as WM_COMMAND, so these values must stay
// clear of the control IDs.
constexpr UINT ID_FS_IMPORT = 5120, ID_FS_EXPORT = 5121, ID_FS_DELETE_ALL = 5122, ID_FS_OPTIMIZE = 5123;
constexpr UINT ID_FS_PRINT_LIST = 5124, ID_FS_DUPLICATE = 5125, ID_FS_VOID = 5126, ID_FS_EDIT = 5127;
constexpr UINT ID_FS_REFUND = 5128, ID_FS_PRINT_RECEIPT = 5129, ID_FS_RECALCULATE = 5130;
