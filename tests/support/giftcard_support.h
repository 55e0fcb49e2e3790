#pragma once
// The gift cards as the stop tests read them back: every card level with what the stored
// records give and take.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "store/invoices.h"
#include "store/payments.h"
#include "store/sale_record.h"
#include "tender/giftcards.h"
#include "tender/payments.h"

// A card's price and balance less what the stored records give it, in cents.
struct CCardLevel {
    int64_t Price = 0;
    int64_t Balance = 0;
    bool Marked = false;
    bool operator==(const CCardLevel&) const = default;
};
using CCardLevels = std::map<std::string, CCardLevel>;

inline int64_t InCents(double amount) { return std::llround(amount * 100); }

// Every card by number: its figures less the loads of the finished stored sales' loaded lines,
// its balance plus what the standing gift card payments took.
inline CCardLevels GiftCardLevels() {
    std::map<uint16_t, double> loads;
    CFile invoices;
    int32_t count = 0;
    EXPECT_EQ(CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared), 0);
    auto sale = std::make_unique<CSaleRecord>();
    for (int32_t n = 0; n < count; ++n) {
        if (!sale->ReadItemsAt(invoices, count, n)) ADD_FAILURE() << "invoice " << n << " cannot be read";
        if (sale->IsOpen() || (sale->VoidFlags & kSaleVoided)) continue;
        for (const CSaleItem& item : sale->Items)
            if (IsGiftCardLine(item) && item.GiftCardLoaded) loads[item.GiftCard] += GiftCardLineLoad(item);
    }
    // A payment behind a count written low stands: the next payment takes it back in.
    std::map<std::string, double> taken;
    CPaymentFile payments;
    if (payments.Open(OpenFlags::ReadShared) == 0) {
        payments.Header.Count = payments.CheckCount().Count;
        for (int32_t n = 0; n < payments.Count(); ++n) {
            CPaymentRecord payment;
            if (payments.Read(n, payment) && payment.PaymentNumber == n && payment.PayType == kPayTypeGiftCard)
                taken[FieldText(payment.Comment)] += payment.Amount;
        }
    }
    std::vector<CGiftCard> cards;
    EXPECT_TRUE(ReadGiftCards(cards));
    CCardLevels levels;
    for (const CGiftCard& card : cards) {
        const std::string number = FieldText(card.Number);
        levels[number] = {InCents(card.Price - loads[card.Id]), InCents(card.Balance - loads[card.Id] + taken[number]),
                          card.MarkKind != 0};
    }
    return levels;
}

// Why the cards are not level as in base (a new card from 0); empty when they are.
inline std::string GiftCardFault(const CCardLevels& base) {
    for (const auto& [number, level] : GiftCardLevels()) {
        const auto known = base.find(number);
        const CCardLevel want = known == base.end() ? CCardLevel{} : known->second;
        if (level == want) continue;
        return "card " + number + " is off by " + std::to_string(level.Price - want.Price) + " cents of price and " +
               std::to_string(level.Balance - want.Balance) + " cents of balance" + (level.Marked ? ", still marked" : "");
    }
    return "";
}
