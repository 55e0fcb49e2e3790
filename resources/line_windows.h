#pragma once
// The register's windows on one rung-up line: "Item Functions" (the line's texts, ten picture
// buttons and Cancel), "Item Edit" (the line's values, the 16 modifier lists and the return
// reason) and "Product Information" (the line's product with its picture).
#include "platform/wintypes.h"

constexpr UINT IDD_ITEM_FUNCTIONS = 665;
constexpr int IDC_IF_DESCRIPTION = 1101;
constexpr int IDC_IF_PRICE_TEXT = 1102;
constexpr int IDC_IF_QTY_TEXT = 1103;
constexpr int IDC_IF_AMOUNT_TEXT = 1104;
// The ten buttons, in this order.
constexpr int IDC_IF_PRICE = 1110;
constexpr int IDC_IF_DISCOUNT = 1111;
constexpr int IDC_IF_MODIFIERS = 1112;
constexpr int IDC_IF_ADDONS = 1113;
constexpr int IDC_IF_DELETE = 1114;
constexpr int IDC_IF_SCALE = 1115;
constexpr int IDC_IF_BACKORDER = 1116;
constexpr int IDC_IF_NOTES = 1117;
constexpr int IDC_IF_PRODUCT_INFO = 1118;
constexpr int IDC_IF_CHANGE_SIZE = 1119;
constexpr int kItemFunctionButtons = 10;

// Their pictures, in the same order.
constexpr UINT IDI_LINE_PRICE = 750;  // 750-759

constexpr UINT IDD_ITEM_EDIT = 668;
constexpr int IDC_IE_QTY_LABEL = 1201;
constexpr int IDC_IE_QTY = 1202;
constexpr int IDC_IE_QTY_BUTTON = 1203;
constexpr int IDC_IE_DESCRIPTION_LABEL = 1204;
constexpr int IDC_IE_DESCRIPTION = 1205;
constexpr int IDC_IE_DESCRIPTION_EDIT = 1206;
constexpr int IDC_IE_DESC2 = 1207;
constexpr int IDC_IE_PRICE_LABEL = 1208;
constexpr int IDC_IE_PRICE = 1209;
constexpr int IDC_IE_PRICE_BUTTON = 1210;
constexpr int IDC_IE_PRICE_EDIT = 1211;
constexpr int IDC_IE_DISCOUNT_LABEL = 1212;
constexpr int IDC_IE_DISCOUNT = 1213;
constexpr int IDC_IE_DISCOUNT_BUTTON = 1214;
constexpr int IDC_IE_AUTO_LABEL = 1215;
constexpr int IDC_IE_AUTO = 1216;
constexpr int IDC_IE_TAX_LABEL = 1217;
constexpr int IDC_IE_TAX = 1218;
constexpr int IDC_IE_SERIAL_LABEL = 1219;
constexpr int IDC_IE_SERIAL = 1220;
constexpr int IDC_IE_REASON_LABEL = 1221;
constexpr int IDC_IE_REASON = 1222;
constexpr int IDC_IE_KEYBOARD = 1223;
constexpr int IDC_IE_MOD_LABEL = 1230;  // 1230-1245
constexpr int IDC_IE_MOD_LIST = 1250;   // 1250-1265
constexpr int IDC_IE_MOD_VALUE = 1270;  // 1270-1285

constexpr UINT IDD_PRODUCT_INFO = 669;
constexpr int IDC_PI_LABEL = 1301;  // 1301-1312: the labels of the rows below
constexpr int IDC_PI_VALUE = 1321;  // 1321-1332: item#, description, UPC, stock, cost,
                                    // department, category, supplier, location, price, retail,
                                    // markup
constexpr int kProductInfoRows = 12;
constexpr int IDC_PI_PICTURE = 1340;
