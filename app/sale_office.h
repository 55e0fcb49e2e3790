#pragma once
// The back office's sale commands (app/sale_office.cpp) by their menu ids, with their rights.
#include "platform/wintypes.h"

class CMain;
class CMenu;

constexpr UINT ID_SALES_CONTROL = 33192;
constexpr UINT ID_SALES_INFORMATION = 33241;
constexpr UINT ID_SALES_CLEAR = 32872;
constexpr UINT ID_SALES_EDIT = 33221;
constexpr UINT ID_SALES_VOID = 33226;
constexpr UINT ID_SALES_SPLIT = 33161;
constexpr UINT ID_SALES_QUOTE_SAVE = 32969;
constexpr UINT ID_SALES_QUOTE_PRINT = 32968;
constexpr UINT ID_SALES_QUOTE_FIND = 32985;
constexpr UINT ID_SALES_DISCOUNT_LEVELS = 33038;
constexpr UINT ID_SALES_RENTAL_RETURN = 32976;
constexpr UINT ID_CUSTOMER_BALANCE = 33229;
constexpr UINT ID_TOOLS_ACTIVITY_LOG = 33143;
constexpr UINT ID_TOOLS_RESERVATIONS = 33162;

constexpr int kRightRentalReturn = 25;
constexpr int kRightDiscountLevels = 65;
constexpr int kRightCustomerBalance = 70;
constexpr int kRightSalesControl = 78;
constexpr int kRightSplitSale = 85;

// Runs the sale command of the id (the chord when its window is not in the program); false
// for any other id.
bool RunBackOfficeSaleCommand(CMain& main, UINT id);
// Greys the sale commands whose window is not in the program yet.
void GreyMissingSaleCommands(CMenu& menu);
