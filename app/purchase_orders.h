#pragma once
// The purchase-order commands of the Accounts menu: find and edit, new, and receive, over the
// current purchase order.
#include <cstdint>
#include <functional>

struct CPOHeader;

// The windows and stores a command goes through: the program's own are the purchase-order
// windows over CurrentPO; tests give their own.
struct CPurchaseOrderSteps {
    CPOHeader* Header = nullptr;                  // the current order's header
    std::function<bool(uint16_t& number)> Find;   // "Find Purchase Order": true after OK
    std::function<bool(uint16_t number)> Load;    // into the current order; false when absent
    std::function<bool()> Edit;                   // the editor: true after OK
    std::function<bool()> Receive;                // "Receive Purchase Order": true after OK
    std::function<bool()> Save;                   // false on failure
    std::function<bool()> Create;                 // as a new order; false on failure
};
CPurchaseOrderSteps PurchaseOrderWindows();

void FindPurchaseOrder(const CPurchaseOrderSteps& steps);
void NewPurchaseOrder(const CPurchaseOrderSteps& steps);
void ReceivePurchaseOrder(const CPurchaseOrderSteps& steps);
