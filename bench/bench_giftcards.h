/*
 * Builds the whole card file in memory, header first and records straight after it, and writes it
 * in one go. LocalSet must already point at the benchmark's own folder, since the file name comes
 * from there and an existing file is replaced.
 */
#pragma once
// Stored gift cards for the benchmarks: count cards, ids 1 to count, each loaded with balance.
#include <cstring>
#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/file.h"
#include "platform/text.h"
#include "store/localset.h"
#include "tender/giftcards.h"

// Card 1 is "GC-700001"; a benchmark can rebuild a stored card's number from its id alone.
inline std::string BenchGiftCardNumber(int id) { return "GC-" + std::to_string(700000 + id); }

inline void WriteBenchGiftCards(int count, float balance) {
    std::vector<uint8_t> bytes(sizeof(CGiftCardHeader) + sizeof(CGiftCard) * static_cast<size_t>(count));
    // Both fields are 16 bits wide, so count can be at most 65,534 before count + 1 wraps to 0.
    const CGiftCardHeader header{1.0f, static_cast<uint16_t>(count), static_cast<uint16_t>(count + 1)};
    std::memcpy(bytes.data(), &header, sizeof header);
    for (int n = 0; n < count; ++n) {
        CGiftCard card{};
        card.Clear();
        card.Id = static_cast<uint16_t>(n + 1);
        card.Price = card.Balance = balance;
        SetFieldText(card.Number, BenchGiftCardNumber(n + 1));
        std::memcpy(bytes.data() + sizeof header + sizeof card * static_cast<size_t>(n), &card, sizeof card);
    }
    CFile file;
    BenchMust(file.Open(LocalSet.GetFileName(kGiftCardsFile), OpenFlags::CreateWrite), "gift cards open");
    BenchMust(file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())), "gift cards write");
}
