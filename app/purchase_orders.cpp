#include "app/purchase_orders.h"

#include <cstring>

#include "inventory/purchase_order.h"
#include "platform/msgbox.h"

namespace {

constexpr const char* kNotFound = "PO not found";
constexpr const char* kSaveFailed = "Failed to save PO";
constexpr uint8_t kStatusReceiving = 1;

}  // namespace

CPurchaseOrderSteps PurchaseOrderWindows() {
    CPurchaseOrderSteps steps;
    steps.Header = &CurrentPO.Header;
    steps.Find = [](uint16_t& number) {
        CPOFind find;
        if (find.DoModal() != IDOK) return false;
        number = find.ChosenNumber;
        return true;
    };
    steps.Load = [](uint16_t number) { return CurrentPO.Load(number); };
    steps.Edit = [] { return CPOEdit().DoModal() == IDOK; };
    steps.Receive = [] { return CPOReceive().DoModal() == IDOK; };
    // Each is handed a fresh index header, which stands for the index file's until that file
    // exists.
    steps.Save = [] {
        CPOIndexHeader index;
        return CurrentPO.Save(index);
    };
    steps.Create = [] {
        CPOIndexHeader index;
        return CurrentPO.Create(index);
    };
    return steps;
}

void FindPurchaseOrder(const CPurchaseOrderSteps& steps) {
    uint16_t number = 0;
    if (!steps.Find(number)) return;
    if (!steps.Load(number)) {
        AfxMessageBox(kNotFound);
        return;
    }
    if (steps.Edit() && !steps.Save()) AfxMessageBox(kSaveFailed);
}

void NewPurchaseOrder(const CPurchaseOrderSteps& steps) {
    CPOHeader& header = *steps.Header;
    header.LineCount = 0;
    header.TopLine = 0;
    std::memset(header.Description, 0, sizeof header.Description);
    std::memset(header.PONumber, 0, sizeof header.PONumber);
    header.Status = 0;
    // The order last held would lend its discount and shipping to the new one.
    header.Subtotal = header.Discount = header.Shipping = header.Total = 0;
    header.Created = header.Modified = CDateTime::Now();
    if (steps.Edit() && !steps.Create()) AfxMessageBox(kSaveFailed);
}

void ReceivePurchaseOrder(const CPurchaseOrderSteps& steps) {
    uint16_t number = 0;
    // An order that does not load ends it without a word.
    if (!steps.Find(number) || !steps.Load(number)) return;
    steps.Header->Status = kStatusReceiving;
    if (steps.Receive() && !steps.Save()) AfxMessageBox(kSaveFailed);
}
