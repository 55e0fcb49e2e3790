#pragma once
// The pop-up menus a right-click on a column of the "Products" list opens, each changing that
// column's field of every listed product.
#include "platform/wintypes.h"

constexpr UINT IDR_CHANGE_QTY = 131, IDR_CHANGE_COST = 133, IDR_CHANGE_PRICE = 134, IDR_CHANGE_MARKDOWN = 135;
constexpr UINT IDR_CHANGE_TAX = 136, IDR_CHANGE_SUPPLIER = 137, IDR_CHANGE_CATEGORY = 138;
constexpr UINT IDR_CHANGE_DEPARTMENT = 155, IDR_CHANGE_SHIP_COST = 188, IDR_CHANGE_LOW_QTY = 242;
constexpr UINT IDR_CHANGE_HIDE = 243, IDR_CHANGE_COMMISSION = 244, IDR_CHANGE_PRINTER = 284;
