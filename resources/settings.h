/*
 * Holds the ids shared by the settings windows' templates and the code that runs them, plus the
 * table type of the option boxes. Where a comment gives a range, the constant is its first id and
 * the others are reached by adding an index. Two sets of six that do not run on are arrays
 * instead. Numbers return from window to window, since a control id has to be unique only within
 * its dialog.
 */
#pragma once
// The templates of the settings windows: "Tax & Precision", "General Settings" with "Select
// Invoice field to show", "Equipment Settings", "Printer Options" and "Settings Starter".
#include "platform/wintypes.h"

constexpr UINT IDD_TAXTABLE = 261;
constexpr int IDC_TAX_LABEL1 = 1200;     // 1200-1202
// Each rate box is three above its label: the second label is 1201 and its rate 1204.
constexpr int IDC_TAX_RATE1 = 1203;      // 1203-1205
constexpr int IDC_TAX_QUEBEC = 1206;
constexpr int IDC_TAX_SEPARATELY = 1207;
constexpr int IDC_TAX_ROUNDING = 1208;
constexpr int IDC_TAX_ADDED = 1209;
constexpr int IDC_TAX_INCLUDED = 1210;
constexpr int IDC_TAX_QTY_DECIMALS = 1211;
constexpr int IDC_TAX_TAX_DECIMALS = 1212;
constexpr int IDC_TAX_PERCENT_DECIMALS = 1213;
constexpr int IDC_TAX_SAMPLE1 = 1214;    // 1214-1216: quantity, tax percent, percent

constexpr UINT IDD_SETTINGS = 260;
// The option boxes: id, caption ("%s" takes a term at opening), shown or kept hidden, and the
// column: 0 local, 1 global, 2 sales screen, 3 product watch, 4 new product action.
struct CGeneralOptionPlace {
    int Id;
    const char* Caption;
    bool Shown;
    int Column;
};
// Must equal the number of rows in the definition. With this bound, a surplus row does not
// compile, but a missing one does and leaves an entry with Id 0 and a null Caption.
constexpr int kGeneralOptionPlaces = 51;
// A const array at namespace scope is private to its source file unless it is declared extern, so
// the source that defines the table needs this declaration in view.
extern const CGeneralOptionPlace kGeneralOptionPlace[kGeneralOptionPlaces];
constexpr int IDC_SET_MARGIN = 1300;
constexpr int IDC_SET_REGISTER = 1301;
constexpr int IDC_SET_FONTSIZE = 1302;
constexpr int IDC_SET_HOURS = 1303;
constexpr int IDC_SET_AUTOTIP = 1304;
constexpr int IDC_SET_TIPGROUP = 1305;
constexpr int IDC_SET_CATEGORIES = 1306;
constexpr int IDC_SET_FONT = 1307;
constexpr int IDC_SET_SEARCH = 1308;
constexpr int IDC_SET_AFTERSALE = 1309;
constexpr int IDC_SET_FIRSTDAY = 1310;
constexpr int IDC_SET_APP1 = 1311;
constexpr int IDC_SET_APP2 = 1312;
constexpr int IDC_SET_LOCATE1 = 1313;
constexpr int IDC_SET_LOCATE2 = 1314;
constexpr int IDC_SET_SHOWFIELD = 1315;
constexpr int IDC_SET_MAPKEY = 1316;

constexpr UINT IDD_SHOWXTRAFIELD = 262;
constexpr int IDC_XTRA_FIRST = 1330;     // 1330-1343: the fourteen choices

constexpr UINT IDD_SETEQUIPMENT = 226;
constexpr int IDC_EQ_FONT1 = 2597;       // 2597-2602
constexpr int IDC_EQ_STYLE1 = 2605;      // 2605-2610
constexpr int IDC_EQ_ITEMS1 = 2613;      // 2613-2618
// The sixth, 2457, is also IDC_PO_BARCODESIZE in Printer Options, just as 2601 in the font run is
// IDC_PO_COMPANYFONT; each is unique in its own window.
constexpr int IDC_EQ_COPIES1 = 2452;     // 2452-2457
// The sizes have gaps, so a row's box is found by index and not by adding to the first id: the
// fifth is 2971, because 2970 is the drawer's port text.
constexpr int kEquipmentSizeIds[6] = {2965, 2967, 2968, 2969, 2971, 2972};
// The first caption stands apart from the other five, which run from 2649 to 2653.
constexpr int kEquipmentCaptionIds[6] = {2834, 2649, 2650, 2651, 2652, 2653};
constexpr int IDC_EQ_DRAWER = 2591;
constexpr int IDC_EQ_DRAWERPORT = 2970;
constexpr int IDC_EQ_POLETYPE = 2611;
constexpr int IDC_EQ_POLEPORT = 2619;
constexpr int IDC_EQ_POLELINES = 2621;
constexpr int IDC_EQ_SCALEPORT = 1600;
constexpr int IDC_EQ_MONITOR = 2210;
constexpr int IDC_EQ_CUTPAPER = 1510;
constexpr int IDC_EQ_ESCPOS = 2980;
constexpr int IDC_EQ_UPC = 2981;

constexpr UINT IDD_SETTINGSPRINTER = 453;
// Stored value v is button 1702 + v, whatever its place on screen: value 5 is 1707. Subtracting
// this constant from the checked button's id gives the value back.
constexpr int IDC_PO_ROLL1 = 1702;       // 1702-1707 by stored value
constexpr int IDC_PO_REPORTFONT = 2593;
constexpr int IDC_PO_REPORTSIZE = 2469;
constexpr int IDC_PO_COMPANYFONT = 2601;
constexpr int IDC_PO_COMPANYSIZE = 2451;
constexpr int IDC_PO_BARCODEFONT = 2604;
constexpr int IDC_PO_BARCODESIZE = 2457;
constexpr int IDC_PO_SMALLSIZE = 2459;
constexpr int IDC_PO_ROLLWIDTH = 2461;
constexpr int IDC_PO_FEEDSAFTER = 2463;
constexpr int IDC_PO_FEEDSBEFORE = 2465;
constexpr int IDC_PO_STARTSTOP = 2464;
constexpr int IDC_PO_OFFER = 3210;
constexpr int IDC_PO_SET = 3211;

constexpr UINT IDD_SETTINGSSTARTER = 402;
constexpr int IDC_ST_TAX = 1897;
constexpr int IDC_ST_PRINTER = 1898;
constexpr int IDC_ST_ADDPRODUCTS = 1899;
constexpr int IDC_ST_EMPLOYEES = 1900;
constexpr int IDC_ST_GENERAL = 1901;
constexpr int IDC_ST_PAYTYPES = 1902;
constexpr int IDC_ST_JOBS = 1903;
constexpr int IDC_ST_SECURITY = 1904;
constexpr int IDC_ST_PRODUCTCONTROL = 1905;
constexpr int IDC_ST_TOOLS = 1906;
constexpr int IDC_ST_TOOLS_TEXT = 2896;
// The service choices are 1702, 1703, 1707 and 1708, the kitchen choices 1704, 1705, 1706 and
// 1709. The numbers interlock, so a first-to-last range for one group, as CheckRadioButton takes,
// would span buttons of the other.
constexpr int IDC_ST_SERVICE_UNCHANGED = 1702;
constexpr int IDC_ST_TABLE = 1703;
constexpr int IDC_ST_FAST = 1707;
constexpr int IDC_ST_BAR = 1708;
constexpr int IDC_ST_KITCHEN_UNCHANGED = 1704;
constexpr int IDC_ST_KITCHEN_PRINTER = 1706;
constexpr int IDC_ST_REGISTER_PRINTER = 1705;
constexpr int IDC_ST_MONITOR = 1709;
// 1510 is also Cut Paper in Equipment Settings and Compact Add-ons in Printer Options.
constexpr int IDC_ST_SHOWATSTART = 1510;
