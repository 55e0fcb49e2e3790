#pragma once
// The customer windows that other subsystems open.
#include <cstdint>
#include <string>

class CWnd;

// "Select Customer" preset to customer (0 none) that only picks: a click in its list opens no
// customer window. True after OK, with the chosen customer (0 when none was chosen).
[[nodiscard]] bool PickCustomer(uint16_t& customer);
// "Select Customer" for a sale: the search text in the box, preset to customer (0 none). True
// after OK, with the chosen customer.
[[nodiscard]] bool FindCustomer(const std::string& searchText, uint16_t& customer);

// "Add Sale": the two choice texts; 1 or 2 for the choice made, 0 for none.
int RunAddSaleChoice(const std::string& first, const std::string& second);
// "Discount Levels", modal; every change is stored as it is made.
void RunDiscountLevels();

// The customer history window while it is open, else null; at most one exists.
extern CWnd* CustomerHistoryWindow;
// The history window, made and shown on top when none is open.
CWnd* CreateCustomerHistoryWindow(CWnd* parent);
// The open history window follows the current sale.
void RefreshCustomerHistory();

// "Phone Orders" from the caller-ID box, modal over parent (the main window when none); ends
// when the cashier closes it or a sale was started or filled from it.
void RunPhoneOrders(CWnd* parent = nullptr);
