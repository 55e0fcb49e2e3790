/*
 * Turns the ids stored with a sale into the texts a report prints. Lookups by one-byte id keep
 * their answers in arrays with a place for every possible id, and wider ids use hash tables, so a
 * repeated id costs no second lookup. Pay types and price levels are instead read together when
 * the object is built. The number texts follow the same pattern, keyed by the figure itself.
 */
#include "reports/detail_names.h"

#include <bit>
#include <cmath>
#include <mutex>

#include "platform/text.h"
#include "restaurant/table_layout.h"
#include "store/customer_queries.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/payments.h"
#include "tender/giftcards.h"
#include "tender/payments.h"
#include "terms/numbers.h"

CDetailNames::CDetailNames() {
    for (size_t t = 0; t < PayTypes.size(); ++t) PayTypes[t] = PayTypeName(static_cast<uint8_t>(t));
    // The lock covers just the copying out of Head; the pay type names above are fetched before it
    // is taken.
    std::lock_guard lock(HeadMutex);
    for (size_t l = 0; l < PriceLevels.size(); ++l) PriceLevels[l] = FieldText(Head.PriceLevelNames[l]);
}

// Defaulted here, not in the header, because the unique_ptr member needs the full CPaymentFile
// type to delete it.
CDetailNames::~CDetailNames() = default;

std::string CDetailNames::Employee(uint8_t id) {
    std::optional<std::string>& name = Employees[id];
    // An empty name is kept as well: the optional tells "not asked yet" from "asked, and empty".
    if (!name) name = TCDB.GetName(id);
    return *name;
}

std::string CDetailNames::Customer(uint16_t id) {
    if (id == 0) return {};
    auto found = Customers.find(id);
    if (found == Customers.end()) found = Customers.emplace(id, CustomerNameById(id)).first;
    return found->second;
}

std::string CDetailNames::Table(uint8_t table) {
    std::optional<std::string>& name = Tables[table];
    if (!name) name = GetTableName(table);
    return *name;
}

int CDetailNames::TableSection(uint8_t table) {
    std::optional<int>& section = Sections[table];
    if (!section) section = GetTableSection(table);
    return *section;
}

const std::string& CDetailNames::PayType(uint8_t payType) const {
    // The result is a reference, so an id out of range needs a string that outlives the call.
    static const std::string none;
    return payType < PayTypes.size() ? PayTypes[payType] : none;
}

const std::string& CDetailNames::PriceLevel(uint8_t level) const {
    static const std::string none;
    return level < PriceLevels.size() ? PriceLevels[level] : none;
}

std::string CDetailNames::GiftCard(uint16_t id) {
    auto found = GiftCards.find(id);
    if (found == GiftCards.end()) {
        CGiftCard card;
        const bool known = card.FindById(id, false) == 0;
        // An unknown id is stored as an empty text, so that it is not searched for on every line.
        found = GiftCards.emplace(id, known ? MaskedCardNumber(FieldText(card.Number)) : std::string()).first;
    }
    return found->second;
}

bool CDetailNames::Payment(int32_t n, CPaymentRecord& payment) {
    if (!PaymentsTried) {
        // Set before the open is tried, so a failed open is not repeated for every payment of the
        // report.
        PaymentsTried = true;
        // Taken after "Invoices", which the report holds: the store's order of the two.
        auto file = std::make_unique<CPaymentFile>();
        if (file->Open(OpenFlags::ReadShared) == 0) Payments = std::move(file);
    }
    if (!Payments || !Payments->Read(n, payment)) return false;
    return payment.PayType < kFirstInvalidPayType;
}

CListNames::CListNames(const CListTable& list) {
    std::lock_guard lock(CListTable::ListTableMutex());
    std::array<bool, 256> named{};
    for (int i = 0; i < list.InUse(); ++i) {
        const uint8_t id = list.IDs[i];
        if (named[id]) continue;  // the first entry of an id names it
        named[id] = true;
        Names[id] = list.EntryName(i);
    }
}

const std::string& CNumberTexts::Held(std::unordered_map<uint32_t, std::string>& texts, float value, bool qty) {
    // Amounts of many different values would grow the table without end: it starts again.
    constexpr size_t kMostHeld = 1 << 16;
    // The key is the float's bit pattern, which lets even a NaN be found again, as it never equals
    // itself as a float.
    const uint32_t key = std::bit_cast<uint32_t>(value);
    auto found = texts.find(key);
    if (found != texts.end()) return found->second;
    // Clearing also ends every reference handed out earlier, so callers must not keep one across
    // later calls.
    if (texts.size() >= kMostHeld) texts.clear();
    return texts.emplace(key, qty ? FormatQty(value) : FormatNumber(value)).first->second;
}

std::string FiniteNumber(double value) { return std::isfinite(value) ? FormatNumberD(value) : std::string(); }
