/*
 * Saves made-up sales through CSaleRecord, so the tests read records written the way the program
 * writes them. StoreSales passes its rows to StoreSale, which copies the figures as given and
 * computes none, so a row has to add up by itself. The rows are initialized by position:
 * reordering the fields of CLine or CStoredSale changes what the numbers mean.
 */
#pragma once
// Stored sales for the report tests: sales written as the register saves them, and the six
// sales of 2-5 March 2026 that the scanners and the reports read.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/text.h"
#include "store/sale_record.h"

inline CDateTime March(int day, int hour = 10, int minute = 0, int second = 0) {
    return CDateTime::FromParts(2026, 3, day, hour, minute, second);
}

struct CLine {
    uint16_t Product;
    float Qty, Price, Amount, Cost = 0, Commission = 0, Discount = 0;
    uint8_t Kind = 0, Category = 0, Excluded = 0, TaxCode = 0;
};

struct CStoredSale {
    CDateTime Date;
    bool Open = false;
    uint8_t Cashier = 0, Staff = 0;
    uint16_t Customer = 0;
    float SaleDiscount = 0, Subtotal = 0, Tax = 0, Cost = 0, Total = 0, TaxRate = 0;
    std::vector<CLine> Lines;
};

// The ASSERT macros return from this function alone: a failed save fails the test, but the caller
// runs on. The lines must fit in sale->Items, since k is not checked against it.
inline void StoreSale(const CStoredSale& s) {
    auto sale = std::make_unique<CSaleRecord>();
    ASSERT_GE(sale->NewInvoice(), 0);
    sale->SaleTime = s.Date;
    sale->Open = s.Open ? 1 : 0;
    sale->Paid = s.Open ? 0 : 1;
    sale->Cashier = s.Cashier;
    sale->Staff = s.Staff;
    sale->Customer = s.Customer;
    sale->SaleDiscountPercent = s.SaleDiscount;
    sale->TaxRate1 = s.TaxRate;
    sale->Subtotal = s.Subtotal;
    sale->Tax1 = s.Tax;
    sale->CostTotal = s.Cost;
    sale->Total = s.Total;
    for (size_t k = 0; k < s.Lines.size(); ++k) {
        const CLine& l = s.Lines[k];
        CSaleItem& item = sale->Items[k];
        item.Product = l.Product;
        item.Qty = l.Qty;
        item.Price = l.Price;
        item.Amount = l.Amount;
        item.Cost = l.Cost;
        item.Commission = l.Commission;
        item.Discount = l.Discount;
        item.Kind = l.Kind;
        item.Category = l.Category;
        item.ReturnCount = l.Excluded;
        item.TaxCode = l.TaxCode;
        SetFieldText(item.ItemNumber, "P" + std::to_string(l.Product));
    }
    ASSERT_GE(sale->Save(), 0);
}

// The six sales of the range 2 March 00:00:00 - 4 March 23:59:59 and around it.
inline void StoreSales() {
    // 2 x 10 less 10 % is 18; with the other line's 5 that makes 23, less the 5 % sale discount
    // 21.85, and with 1.75 tax 23.60.
    StoreSale({March(2), false, 1, 2, 4, 5, 21.85f, 1.75f, 10, 23.60f, 0,
               {{12, 2, 10, 18, 4, 10, 10, 0, 3}, {11, 1, 5, 5, 2, 0, 0, 0, 5}}});
    StoreSale({March(3), true, 1, 0, 0, 0, 10, 0, 4, 10, 0, {{12, 1, 10, 10, 4, 0, 0, 0, 3}}});
    StoreSale({March(3), false, 1, 0, 0, 0, -10, -0.8f, -4, -10.8f, 0, {{12, -1, 10, -10, 4, 0, 0, 0, 3}}});
    StoreSale({March(3), false, 2, 2, 4, 0, 28, 0, 0, 28, 0,
               {{13, 1, 25, 25, 0, 0, 0, 9, 0}, {99, 1, 3, 3, 0, 0, 0, 0, 0}}});
    // Dated on the last second of the range, so it is counted only if the end is inclusive.
    StoreSale({March(4, 23, 59, 59), false, 2, 2, 0, 0, 15, 1.2f, 6, 16.2f, 0,
               {{11, 3, 5, 15, 2, 10, 0, 0, 5, 1}}});
    StoreSale({March(5), false, 1, 0, 0, 0, 50, 0, 20, 50, 0, {{12, 5, 10, 50, 4, 0, 0, 0, 3}}});
}
