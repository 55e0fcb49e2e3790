#pragma once
// Sales built line by line for the sale engine's tests, and products kept in a table.
#include <map>
#include <memory>
#include <string>

#include "platform/text.h"
#include "sale/sale.h"
#include "sale/totals.h"

// A line as the register leaves it: item number, product, quantity and price, the rest 0.
inline CSaleItem& PutLine(CSale& sale, int slot, uint16_t product, float qty, float price,
                          uint8_t taxCode = 1, uint8_t parent = kTopLine) {
    CSaleItem& item = sale.Items[slot];
    item.Clear();
    item.Product = product;
    item.Qty = qty;
    item.Price = price;
    item.TaxCode = taxCode;
    item.Parent = parent;
    SetFieldText(item.ItemNumber, "P" + std::to_string(product));
    SetFieldText(item.Description, "Line " + std::to_string(slot));
    return item;
}

inline std::unique_ptr<CSale> NewSale() {
    auto sale = std::make_unique<CSale>();
    sale->TaxRate1 = sale->TaxRate2 = sale->TaxRate3 = 0;
    return sale;
}

inline int UsedLines(const CSale& sale) {
    int n = 0;
    for (const auto& item : sale.Items)
        if (item.Product) ++n;
    return n;
}

// Products and club percents from tables instead of the store.
class CTableLookup : public CTotalsLookup {
public:
    std::map<uint16_t, CTotalsProduct> Products;
    std::map<uint8_t, float> Club;
    int Passes = 0;
    void BeginPass() override { ++Passes; }
    const CTotalsProduct* Product(uint16_t number) override {
        auto found = Products.find(number);
        return found == Products.end() ? nullptr : &found->second;
    }
    float ClubPercent(uint8_t category) override {
        auto found = Club.find(category);
        return found == Club.end() ? 0 : found->second;
    }
};
