#pragma once
// The payment file and the invoices' links to it as the stop tests read them from the files.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "store/payments.h"
#include "store/sale_record.h"
#include "support/power_cut.h"
#include "support/test_support.h"

inline std::string CentsText(double amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

// The payments as the payment file's bytes hold them: those within its count, each in its own
// place.
inline std::vector<CPaymentRecord> CountedPaymentRecords(const std::vector<uint8_t>& file) {
    std::vector<CPaymentRecord> counted;
    const int32_t count = CountHeld(ValueAt<int32_t>(file, 4), file.size(), 8, sizeof(CPaymentRecord));
    for (int32_t n = 0; n < count; ++n) {
        CPaymentRecord p;
        std::memcpy(static_cast<void*>(&p), file.data() + PaymentOffset(n), sizeof p);
        if (p.PaymentNumber == n) counted.push_back(p);
    }
    return counted;
}

// A payment that counts for the invoice it names.
inline bool PaysInvoice(const CPaymentRecord& p, int32_t n) { return p.InvoiceNumber == n && std::fabs(p.Amount) > 0.009; }

// Why invoice n (its stored header) disagrees with the payments that pay it: its balance is not
// its total less their amounts, its link count not their number, or one of them is not marked
// applied; empty when it agrees.
inline std::string InvoicePaymentsFault(int32_t n, const CSaleRecord& sale, const std::vector<CPaymentRecord>& paying) {
    double owed = sale.Total;
    int links = 0;
    for (const CPaymentRecord& p : paying) {
        owed -= p.Amount;
        ++links;
        if (p.Applied != 1) return "a payment of invoice " + std::to_string(n) + " is not marked applied";
    }
    if (std::fabs(owed) < 0.01) owed = 0;
    if (std::fabs(sale.Balance - owed) >= 0.005 || sale.PaymentCount != links)
        return "invoice " + std::to_string(n) + " holds " + CentsText(sale.Balance) + " with " +
               std::to_string(sale.PaymentCount) + " links, its payments leave " + CentsText(owed) + " with " +
               std::to_string(links);
    return "";
}
