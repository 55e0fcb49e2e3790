// The product settings menu of the product edit, bulk, case and kit windows; its commands go on
// to the window's owner.
#include "platform/resource.h"
#include "resources/menus.h"

static const CMenuResource ProductMenu(IDR_PRODUCT_MENU, {
    Popup("Settings", {
        MenuItem("Supplier", 33049),
        MenuItem("Categories", 33050),
        MenuItem("Departments", 33051),
        MenuSeparator(),
        MenuItem("Product Size", 33052),
        MenuItem("Product Color", 33053),
        MenuItem("Product Style", 33054),
        MenuItem("Product Extra", 33055),
        MenuItem("Extra ", 33129),
        MenuItem("Extra ", 33128),
        MenuItem("Extra ", 33127),
        MenuItem("Extra ", 33126),
        MenuSeparator(),
        MenuItem("Club Discounts", 33056),
        MenuItem("Currency && Terminology", 32990),
    }),
});
