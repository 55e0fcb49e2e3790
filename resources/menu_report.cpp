// The "Report Center"'s menu bar; all but Sales > Sales Summary run in the back-office main
// window.
#include "platform/resource.h"
#include "resources/menus.h"

// Texts repeat between the headings, so only the number tells the entries apart: "Sales Summary"
// is 33298 under Sales, 32950 under Cashier, 32951 under Sales Staff, 32879 under Supplier and
// 32878 under Category. The two nested menus list their periods in the same order, from day to
// year, and each "last" number is its "this" number plus 5, for example 33021 for this month and
// 33026 for last month; keep that in mind when inserting a period. Elsewhere the numbers do not
// follow the menu order. The doubled ampersand in "Taxes && Payments" shows as one.
static const CMenuResource ReportMenu(IDR_REPORT_MENU, {
    Popup("Sales", {
        Popup("Sales This ...", {
            MenuItem("Sales Today", 33019),
            MenuItem("Sales This Week", 33020),
            MenuItem("Sales This Month", 33021),
            MenuItem("Sales This Quarter", 33022),
            MenuItem("Sales This Year", 33023),
        }),
        Popup("Sales Last ...", {
            MenuItem("Sales Yesterday", 33024),
            MenuItem("Sales Last Week", 33025),
            MenuItem("Sales Last Month", 33026),
            MenuItem("Sales Last Quarter", 33027),
            MenuItem("Sales Last Year", 33028),
        }),
        MenuItem("Sales...", 33029),
        MenuSeparator(),
        MenuItem("Detail", 33240),
        MenuItem("Sales Summary", 33298),
        MenuSeparator(),
        MenuItem("Z-Out History", 33067),
        MenuItem("Daily Reconciliation", 32885),
        MenuItem("Taxes && Payments", 33357),
        MenuItem("Payouts", 33358),
        MenuItem("Accounts Report", 33160),
    }),
    Popup("Cashier", {
        MenuItem("Sales Summary", 32950),
        MenuItem("Detail", 33233),
        MenuItem("Sales By Product", 32952),
        MenuItem("Sales By Categories", 32953),
        MenuItem("Sales By Supplier", 32954),
    }),
    Popup("Sales Staff", {
        MenuItem("Sales Detail", 33047),
        MenuItem("Sales Summary", 32951),
        MenuItem("Sales By Product", 32956),
        MenuItem("Sales By Categories", 32957),
        MenuItem("Sales By Supplier", 32958),
        MenuItem("Sales By Pay Type", 33222),
    }),
    Popup("Customer", {
        MenuItem("Summary", 32955),
        MenuItem("Balance", 33229),
        MenuItem("Detail", 32892),
        MenuItem("Product Detail", 33359),
        MenuItem("By Product", 32893),
        MenuItem("By Categories", 32894),
        MenuItem("By Supplier", 32895),
        MenuItem("Customers per Hour", 33360),
    }),
    Popup("Supplier", {
        MenuItem("Sales Summary", 32879),
        MenuItem("Sales By Product", 32881),
        MenuItem("Valuation by Supplier", 33076),
    }),
    Popup("Category", {
        MenuItem("Sales Summary", 32878),
        MenuItem("Sales By Product", 32882),
    }),
    Popup("Products", {
        MenuItem("Summary", 32884),
        MenuItem("Detail", 33048),
        MenuItem("Serial#", 33177),
        MenuItem("Group Sales", 33116),
        MenuItem("Returned Products", 33361),
    }),
    Popup("Inventory", {
        MenuItem("Value", 33001),
        MenuItem("Stock Status", 33094),
        MenuItem("Shortage", 33130),
        MenuItem("Price List", 33159),
        MenuItem("Product by Location", 33356),
    }),
    Popup("Remote", {
        MenuItem("Store Reports", 33327),
        MenuSeparator(),
        MenuItem("Send Inventory Report", 33333),
        MenuItem("Send Today's Sales Report", 33329),
        MenuItem("Send Sales Summary Report", 33331),
        MenuSeparator(),
        MenuItem("Check For Product Updates", 33321),
        MenuItem("Exchange Activity", 33336),
    }),
});
