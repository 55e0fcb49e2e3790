/*
 * Defines thirteen right-click menus as static objects. Each holds a single Popup, since a menu
 * resource loads as a bar and a right-click menu is shown from one of its submenus. Picking an
 * item yields its command number and nothing more, so the handler must know which field and value
 * go with it. The numbers are plain literals here, so a change to one must be matched where the
 * command is handled.
 */
#include "resources/change_popups.h"

#include "platform/resource.h"

namespace {

const CMenuResource Qty(IDR_CHANGE_QTY, {
    Popup("Qty", {
        MenuItem("Add to Stock from Change All", 32856),
        MenuItem("Fill Stock with Change All", 32855),
    }),
});

const CMenuResource Cost(IDR_CHANGE_COST, {
    Popup("Change Cost", {
        MenuItem("Add to Cost from Change All", 32857),
        MenuItem("Fill Cost with Change All", 32852),
        MenuItem("Multiply Cost by % from Change All", 32853),
    }),
});

// By their captions the last two items start from the cost, while Add and Multiply start from the
// price itself.
const CMenuResource Price(IDR_CHANGE_PRICE, {
    Popup("Change Price", {
        MenuItem("Add to Price from Change All", 33179),
        MenuItem("Fill Price with Change All", 32849),
        MenuItem("Multiply Price by % from Change All", 33180),
        MenuItem("Price = Cost * Change All%", 33260),
        MenuItem("Price = Cost * Margin%", 33261),
    }),
});

const CMenuResource MarkDown(IDR_CHANGE_MARKDOWN, {
    Popup("Change MarkDown", {MenuItem("Fill Sale% with Change All", 32869)}),
});

// The command numbers do not follow the tax codes: 0 is 32887, 1 is 32886 and 7 is 33185, so a
// code cannot be had by subtracting a base. A doubled && shows as one ampersand; a single one
// would underline the next character.
const CMenuResource Tax(IDR_CHANGE_TAX, {
    Popup("Change Tax", {
        MenuItem("Set All to \"0 - No Tax\"", 32887),
        MenuItem("Set All to \"1 - Tax 1\"", 32886),
        MenuItem("Set All to \"2 - Tax 2\"", 32959),
        MenuItem("Set All to \"3 - Tax 3\"", 33206),
        MenuItem("Set All to \"4 - Tax 1 && 2\"", 33203),
        MenuItem("Set All to \"5 - Tax 1 && 3\"", 33204),
        MenuItem("Set All to \"6 - Tax 2 && 3\"", 33205),
        MenuItem("Set All to \"7 - All Taxes\"", 33185),
    }),
});

const CMenuResource Supplier(IDR_CHANGE_SUPPLIER, {
    Popup("Change Supplier", {MenuItem("Fill Supplier with Change All", 32889)}),
});

// A dialog object in category.cpp is called Category too; the unnamed namespace in both files
// keeps the two from clashing at link time.
const CMenuResource Category(IDR_CHANGE_CATEGORY, {
    Popup("Change Category", {MenuItem("Fill Category with Change All", 32891)}),
});

const CMenuResource Department(IDR_CHANGE_DEPARTMENT, {
    Popup("Change Department", {MenuItem("Fill Department with Change All", 32945)}),
});

const CMenuResource ShipCost(IDR_CHANGE_SHIP_COST, {
    Popup("Change Ship Cost", {
        MenuItem("Add to Ship Cost from Change All", 33012),
        MenuItem("Fill Ship Cost with Change All", 33011),
        MenuItem("Multiply Ship Cost by % from Change All", 33013),
    }),
});

const CMenuResource LowQty(IDR_CHANGE_LOW_QTY, {
    Popup("Change Low Qty", {MenuItem("Fill Low Qty with Change All", 33105)}),
});

const CMenuResource Hide(IDR_CHANGE_HIDE, {
    Popup("Hide Product", {
        MenuItem("Show Product", 33106),
        MenuItem("Hide Product", 33107),
    }),
});

const CMenuResource Commission(IDR_CHANGE_COMMISSION, {
    Popup("Commission", {MenuItem("Set Commission to Change All", 33108)}),
});

// The pairs are not in numeric order: 1,2 is 33235 and 1,3 is 33234.
const CMenuResource Printer(IDR_CHANGE_PRINTER, {
    Popup("Printer", {
        MenuItem("Choose Printers", 33136),
        MenuItem("No Printers", 33137),
        MenuItem("All Printers", 33138),
        MenuItem("Printer 1", 33139),
        MenuItem("Printers 1,2", 33235),
        MenuItem("Printers 1,3", 33234),
    }),
});

}  // namespace
