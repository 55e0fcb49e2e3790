#pragma once
// The names the detail reports write beside the figures of a sale, each looked up once a
// report: a report of a year's sales names the same few customers, employees and tables again
// and again.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/datetime.h"

class CListTable;
struct CPaymentRecord;
class CPaymentFile;

class CDetailNames {
public:
    CDetailNames();
    ~CDetailNames();

    std::string Employee(uint8_t id);
    // Empty for 0 and for a customer not on file.
    std::string Customer(uint16_t id);
    std::string Table(uint8_t table);
    int TableSection(uint8_t table);
    // Pay types 0-20 by the store's names; empty for any other.
    const std::string& PayType(uint8_t payType) const;
    // The store's names of price levels 0-7; empty for any other.
    const std::string& PriceLevel(uint8_t level) const;
    // The gift card's number as people may see it; empty when no card has the id.
    std::string GiftCard(uint16_t id);

    // Payment n of "Payments", opened on first use; false when it cannot be read or its pay
    // type is not valid.
    bool Payment(int32_t n, CPaymentRecord& payment);

private:
    std::array<std::optional<std::string>, 256> Employees;
    std::array<std::optional<std::string>, 256> Tables;
    std::array<std::optional<int>, 256> Sections;
    std::unordered_map<uint16_t, std::string> Customers;
    std::unordered_map<uint16_t, std::string> GiftCards;
    std::array<std::string, 21> PayTypes;
    std::array<std::string, 8> PriceLevels;
    std::unique_ptr<CPaymentFile> Payments;
    bool PaymentsTried = false;
};

// The names of a list's ids, read once.
class CListNames {
public:
    explicit CListNames(const CListTable& list);
    const std::string& Of(uint8_t id) const { return Names[id]; }

private:
    std::array<std::string, 256> Names;
};

// The number texts of a report, each value formatted once: a report of a year's lines writes
// the same prices and quantities again and again. The texts are FormatNumber's and FormatQty's.
class CNumberTexts {
public:
    const std::string& Number(float value) { return Held(Numbers, value, false); }
    const std::string& Qty(float value) { return Held(Quantities, value, true); }

private:
    const std::string& Held(std::unordered_map<uint32_t, std::string>& texts, float value, bool qty);
    std::unordered_map<uint32_t, std::string> Numbers;
    std::unordered_map<uint32_t, std::string> Quantities;
};

// A figure that cannot be shown (a division by 0) is an empty text.
std::string FiniteNumber(double value);
