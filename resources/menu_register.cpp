// The register screen's menu bar.
#include "platform/resource.h"
#include "resources/menus.h"

// A picked entry reaches the window as its number, so a text can change freely but a number must
// change together with its handler. The numbers are not in menu order: the five printers are
// 32783, 32974, 33135, 33152 and 33153, so they cannot be handled as a range or by adding an
// index. Entries made with NoAction are greyed, and Windows sends no command for them. The part of
// a text after the tab is only shown at the right edge; Ctrl-R and Ctrl-E work only if the keys
// are handled separately. The headings and separators have no number here.
static const CMenuResource RegisterMenu(IDR_REGISTER_MENU, {
    Popup("File", {
        MenuItem("Backup Files", 33132),
        MenuSeparator(),
        // A slot without a printer sends the cashier here ("File / Choose Receipt Printer").
        MenuItem("Choose Printer 1...", 32946),
        MenuSeparator(),
        MenuItem("Printer 1", 32783),
        MenuItem("Printer 2", 32974),
        MenuItem("Printer 3", 33135),
        MenuItem("Printer 4", 33152),
        MenuItem("Printer 5", 33153),
        MenuSeparator(),
        MenuItem("Open Drawer", 32947),
        MenuSeparator(),
        MenuItem("Close", 32773),
    }),
    Popup("Products", {
        MenuItem("Product Control", 33165),
        MenuItem("Check Stock", 33071),
        MenuItem("Adjust Stock", 32993),
    }),
    Popup("Sales", {
        MenuItem("Sales Control", 33192),
        MenuItem("Sale Information", 33241),
        MenuSeparator(),
        MenuItem("Clear This Sale", 32872),
        MenuItem("Edit This Sale", 33221),
        MenuItem("Void This Sale", 33226),
        MenuItem("Split Sale", 33161),
        MenuSeparator(),
        MenuItem("Quote Save", 32969),
        MenuItem("Quote Print...", 32968),
        MenuItem("Quote Find...", 32985),
        NoAction("Quote Help", 32971),  // no help text is given for it
    }),
    Popup("Customers", {
        MenuItem("Customer Control", 33037),
        MenuItem("Customer History Window", 33069),
        MenuSeparator(),
        MenuItem("Make Payment", 33219),
        MenuItem("Payment History", 33068),
        MenuSeparator(),
        MenuItem("Find Bad Check", 33062),
        // "Add Bad Check" opens from the New button of "Find a Bad Check".
        NoAction("Add Bad Checks", 33061),
    }),
    Popup("Tools", {
        MenuItem("Z-Out\tCtrl-R", 33000),
        MenuItem("Pay Out", 33141),
        MenuItem("Backorder", 33255),
        MenuItem("Rental Return", 32976),
        MenuSeparator(),
        MenuItem("Table Status", 33345),
        MenuItem("Reservations", 33162),
        MenuItem("To-Go Service", 33243),
        MenuItem("Shipping Status", 33242),
        MenuItem("Set Shipping Address", 33262),
        MenuSeparator(),
        MenuItem("TimeClock", 33131),
        MenuItem("Recipe Builder", 33218),
        MenuSeparator(),
        MenuItem("New Email", 33080),
        MenuItem("Email This Invoice\tCtrl-E", 33263),
        MenuItem("Email Reports", 33098),
        MenuItem("Gift Cards", 33100),
    }),
});
