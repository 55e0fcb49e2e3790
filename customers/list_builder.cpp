/*
 * Finds, filters, formats and changes the customers of a mailing list. A list travels as a vector
 * of 16-bit ids: SearchAllCustomers and MarkedCustomers produce one, and ReadCustomersOf,
 * SetMailingNumber, MarkCustomers and ListBuilderExport take one. Ids are matched to slots through
 * the shared customer index, which is refreshed and read under CustomerIndexMutex; customer
 * records are then read in blocks after that lock is released.
 */
#include "customers/list_builder.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>

#include "customers/customer_text.h"
#include "platform/file.h"
#include "platform/text.h"
#include "store/block_reader.h"
#include "store/customer_queries.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/progress.h"
#include "store/sale_record.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {

bool Empty(const char* field) { return field[0] == 0; }

// A typed number that is whole and nothing else.
bool ReadWhole(const std::string& text, long& value) {
    // Blanks around the number are dropped, so " 12 " gives 12, while "12a", "12.5" and a number
    // too large for a long fail. A minus sign is accepted, so the caller checks the range.
    const size_t from = text.find_first_not_of(" \t");
    const size_t to = text.find_last_not_of(" \t");
    const std::string trimmed = from == std::string::npos ? "" : text.substr(from, to - from + 1);
    if (trimmed.empty()) return false;
    const char* end = trimmed.data() + trimmed.size();
    const auto [at, error] = std::from_chars(trimmed.data(), end, value);
    return error == std::errc() && at == end;
}


// A line's item number against one in upper case, letter case aside; the length is looked at
// first, as most lines hold another item.
bool SameItem(const char* number, const std::string& upper) {
    constexpr size_t kWidth = sizeof(CSaleItem::ItemNumber);
    // The width test comes first because it keeps number[upper.size()] inside the field. The zero
    // found there proves that the stored number is no longer than the one sought.
    if (upper.size() >= kWidth || number[upper.size()] != 0) return false;
    const auto& fold = AnsiUpperTable();
    for (size_t i = 0; i < upper.size(); ++i)
        if (fold[static_cast<unsigned char>(number[i])] != upper[i]) return false;
    return true;
}

}  // namespace

// The filters are joined by "and": the first one that is set and not met rejects the customer.
bool PassesCustomerFilter(const CCustomer& c, const CListBuilderFilter& f) {
    if (f.Address == 1 && Empty(c.Address)) return false;
    if (f.Address == 2 && Empty(c.Email)) return false;
    if (f.Club == 1 && !(c.Flags & kCustomerClubMember)) return false;
    if (f.Club == 2 && (c.Flags & kCustomerClubMember)) return false;
    if (f.MailingNumber > 0 && c.MailingList != f.MailingNumber) return false;
    if (!f.PostalCode.empty() && f.PostalCode != FieldText(c.PostalCode)) return false;
    // The small tolerance lets an average equal to the limit pass despite rounding. A customer
    // without purchases is not tested, which also avoids a division by zero.
    if (f.Average > 0 && c.PurchaseCount != 0 && double{c.PurchaseTotal} / c.PurchaseCount < f.Average - 1e-6)
        return false;
    if (f.Points >= 1 && c.Points < f.Points) return false;
    // The filter counts from 1 and the record from 0: price level 2 matches filter value 3.
    if (f.Level >= 1 && c.PriceLevel + 1 != f.Level) return false;
    if (f.Type >= 1 && c.CustomerType != f.Type) return false;
    // Less than a tenth of a cent counts as no balance, and so does a negative one.
    if (f.Balance && c.Balance < 0.001f) return false;
    return true;
}

// The order of the texts is the column order; the id has to stay at kListBuilderIdColumn, counted
// from 0.
std::vector<std::string> ListBuilderRow(const CCustomer& c) {
    std::string level;
    {
        std::lock_guard lock(HeadMutex);
        // The mask keeps the index within 0-7 whatever the record holds. The lock covers just the
        // copying of this name.
        level = FieldText(Head.PriceLevelNames[c.PriceLevel & 7]);
    }
    return {
        FieldText(c.Name),
        FieldText(c.Email),
        c.LastMailing.IsValid() ? FormatDateTime(c.LastMailing, 0) : "",
        std::to_string(c.MailingList),
        level,
        c.CustomerType ? CustTypeList.GetName(c.CustomerType) : "",
        FormatMoney(c.PurchaseTotal),
        std::to_string(c.PurchaseCount),
        c.PurchaseCount ? FormatMoneyD(double{c.PurchaseTotal} / c.PurchaseCount) : "",
        (c.Flags & kCustomerMarked) ? "*" : "",
        FormatMoney(c.Balance),
        std::to_string(c.Id),
    };
}

// The reference points into the given customer, so it must not outlive that record. Kind 0 and
// unknown kinds give the birthday.
const CDateTime& CustomerDate(const CCustomer& c, int kind) {
    switch (kind) {
        case 1: return c.LastMailing;
        case 2: return c.FirstPurchase;
        case 3: return c.LastPurchase;
        default: return c.Birthday;
    }
}

bool DateMatches(CDateSearch search, const CDateTime& d, const CDateTime& chosen, const CDateTime& end) {
    if (!d.IsValid()) return false;
    CDateTime::Parts dp, cp;
    d.GetParts(dp);
    chosen.GetParts(cp);
    switch (search) {
        // The year is ignored: a chosen day in May 2024 matches a birthday in May 1980.
        case CDateSearch::ByMonth: return dp.Month == cp.Month;
        case CDateSearch::ByYear: return dp.Year == cp.Year;
        case CDateSearch::Before: return d.Value < chosen.Value;
        // After includes the chosen moment itself, and Range includes both ends. These comparisons
        // and Before take the time of day into account, unlike ThisDate.
        case CDateSearch::After: return d.Value >= chosen.Value;
        case CDateSearch::ThisDate: return dp.Year == cp.Year && dp.Month == cp.Month && dp.Day == cp.Day;
        case CDateSearch::Range: return d.Value >= chosen.Value && d.Value <= end.Value;
    }
    return false;
}

CDateTime SearchStart(const std::string& searchDays, CDateTime now) {
    if (searchDays.empty()) return CDateTime::FromParts(1900, 1, 1, 1, 1, 1);
    // A fraction is cut off, so 7.9 goes back 7 days. The time of day of now is kept: from 10 June
    // 14:30, 7 days lead to 3 June 14:30.
    const double days = std::trunc(double{ParseNumber(searchDays)});
    return CDateTime{now.Value - days, CDateTime::valid};
}

// Works in two passes: the sales are summed per customer slot, then the slots are tested against
// the sums in index order. As ids is cleared first, the early returns leave it empty.
CSearchResult SearchAllCustomers(const CSalesFilter& sales, std::vector<uint16_t>& ids, CWnd* progressParent) {
    ids.clear();
    // The index's ids, taken once: the sums are kept by slot, found by id through a table.
    std::vector<uint16_t> indexed;
    std::vector<double> totals, items, departments, categories;
    std::vector<int32_t> slotOf;
    try {
        indexed = IndexedCustomers();
        const size_t slots = indexed.size();
        ids.reserve(slots);
        totals.assign(slots, 0);
        items.assign(slots, 0);
        departments.assign(slots, 0);
        categories.assign(slots, 0);
        // One entry for each 16-bit value, so that any customer number read from an invoice can
        // index the table without a range check; -1 means not in the index.
        slotOf.assign(65536, -1);
    } catch (const std::bad_alloc&) {
        return CSearchResult::LowMemory;
    }
    const size_t slots = indexed.size();
    // Free slots are skipped, and the first slot holding an id receives its sums.
    for (size_t s = 0; s < slots; ++s)
        if (indexed[s] != 0 && slotOf[indexed[s]] < 0) slotOf[indexed[s]] = static_cast<int32_t>(s);
    if (sales.Any()) {
        // "Invoices" is held denying writers for the whole scan, so "Sold" cannot change under it;
        // both are read in blocks.
        CFile invoices, sold;
        int32_t count = 0;
        if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return CSearchResult::NoInvoices;
        if (LocalSet.OpenFile(sold, LocalSet.GetFileName(kSoldFile.Name), OpenFlags::ReadShared) != 0)
            return CSearchResult::NoInvoices;
        CSoldHeader soldHeader{};
        // A header that cannot be read whole counts as no lines, so the line loop below stops at
        // once. Otherwise the count is limited by the file's length.
        const int32_t soldCount = sold.Read(&soldHeader, sizeof soldHeader) == sizeof soldHeader
                                      ? kSoldFile.Clamp(soldHeader.Count, sold.GetLength())
                                      : 0;
        const std::unique_ptr<CProgress> progress = NewProgress(progressParent);
        progress->Start(count, 0, "");
        const std::string item = AnsiUpper(sales.ItemNumber);
        // With a filter on the total alone, the invoice's subtotal is enough and no line of "Sold"
        // is read.
        const bool lines = !item.empty() || sales.Department || sales.Category;
        CBlockReader records(invoices), soldLines(sold);
        for (int32_t i = 0; i < count; ++i) {
            progress->SetPos(i, 0);
            const uint8_t* record = records.At(kInvoicesFile.Offset(i), sizeof(CInvoice));
            if (!record) continue;
            const auto customer = FieldAt<uint16_t>(record, offsetof(CSaleRecord, Customer));
            // Passes over invoices without a customer and those still open; only finished sales
            // count.
            if (customer == 0 || FieldAt<uint8_t>(record, offsetof(CSaleRecord, Open)) != 0) continue;
            const auto date = FieldAt<CDateTime>(record, offsetof(CSaleRecord, SaleTime));
            if (!date.IsValid() || date.Value < sales.Start.Value) continue;
            const int32_t s = slotOf[customer];
            if (s < 0) continue;
            // Each subtotal is rounded to cents before it is added, so that the inexactness of the
            // stored floats does not build up over many sales.
            totals[static_cast<size_t>(s)] += RoundCents(FieldAt<float>(record, offsetof(CSaleRecord, Subtotal)));
            if (!lines) continue;
            // The lines in slot order, up to the first without an item number.
            for (int slot = 0; slot < kSaleItems; ++slot) {
                const auto r = FieldAt<int32_t>(record, offsetof(CInvoice, SoldRecord) + sizeof(int32_t) * static_cast<size_t>(slot));
                if (r < 0 || r >= soldCount) break;
                const uint8_t* line = soldLines.At(kSoldFile.Offset(r), sizeof(CSaleItem));
                if (!line) break;
                const char* number = reinterpret_cast<const char*>(line + offsetof(CSaleItem, ItemNumber));
                if (number[0] == 0) break;
                const double amount = RoundCents(FieldAt<float>(line, offsetof(CSaleItem, Amount)));
                // The three sums are kept apart, so one line may add to several of them, and a
                // customer may meet the item filter by one sale and the department filter by
                // another.
                if (!item.empty() && SameItem(number, item)) items[static_cast<size_t>(s)] += amount;
                if (sales.Department && line[offsetof(CSaleItem, Department)] == sales.Department)
                    departments[static_cast<size_t>(s)] += amount;
                if (sales.Category && line[offsetof(CSaleItem, Category)] == sales.Category)
                    categories[static_cast<size_t>(s)] += amount;
            }
        }
    }
    for (size_t s = 0; s < slots; ++s) {
        if (indexed[s] == 0) continue;
        if (sales.Any()) {
            if (sales.HasTotal && totals[s] < sales.Total - 1e-9) continue;
            // Less than half a cent counts as nothing bought. Lines of 12.50 and -12.50 cancel out
            // and do not list the customer, while a negative sum of a cent or more does.
            if (sales.Department && std::abs(departments[s]) < 0.005) continue;
            if (sales.Category && std::abs(categories[s]) < 0.005) continue;
            if (!sales.ItemNumber.empty() && std::abs(items[s]) < 0.005) continue;
        }
        ids.push_back(indexed[s]);
    }
    return CSearchResult::Listed;
}

// Slots are looked up under the index lock, but the records are read after it is released. A
// record may move in between, which is why each slot goes to ReadCustomerSlots with the id
// expected there. An id given twice is read twice.
bool ReadCustomersOf(const std::vector<uint16_t>& ids, const std::function<void(const CCustomer&)>& take) {
    std::vector<CCustomerSlot> slots;
    slots.reserve(ids.size());
    {
        std::lock_guard lock(CustomerIndexMutex);
        RefreshCustomerIndex(false);
        std::vector<int32_t> slotOf(65536, -1);
        for (uint32_t i = 0; i < CustomerIndex.Count && i < CustomerEntries.size(); ++i)
            if (CustomerEntries[i].Id != 0) slotOf[CustomerEntries[i].Id] = static_cast<int32_t>(i);
        for (uint16_t id : ids)
            if (id != 0 && slotOf[id] >= 0) slots.push_back({static_cast<uint32_t>(slotOf[id]), id});
    }
    CFile records;
    if (LocalSet.OpenFile(records, LocalSet.GetFileName("Customers"), OpenFlags::ReadShared) != 0) return false;
    return ReadCustomerSlots(records, slots, take);
}

bool SetMailingNumber(const std::vector<uint16_t>& ids, const std::string& text) {
    long number = -1;
    // Text and range are checked before the first customer is touched, so "256" changes nobody.
    // The range is that of the one-byte field, which the cast below relies on.
    if (!ReadWhole(text, number) || number < 0 || number > 255) return false;
    for (uint16_t id : ids)
        ChangeCustomer(id, [number](CCustomer& c) { c.MailingList = static_cast<uint8_t>(number); });
    return true;
}

// Toggle flips each customer's own bit, so a list with some marked and some not stays mixed, the
// other way round.
void MarkCustomers(const std::vector<uint16_t>& ids, CMarkChange change) {
    for (uint16_t id : ids)
        ChangeCustomer(id, [change](CCustomer& c) {
            if (change == CMarkChange::Set)
                c.Flags |= kCustomerMarked;
            else if (change == CMarkChange::Clear)
                c.Flags &= static_cast<uint8_t>(~kCustomerMarked);
            else
                c.Flags ^= kCustomerMarked;
        });
}

std::vector<uint16_t> IndexedCustomers() {
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    std::vector<uint16_t> ids;
    // Free slots stay in as 0, so a position in the result is the slot number.
    for (size_t i = 0; i < CustomerIndex.Count && i < CustomerEntries.size(); ++i) ids.push_back(CustomerEntries[i].Id);
    return ids;
}

// Goes by the flags kept in the index entries and leaves out free slots, so positions here are not
// slot numbers.
std::vector<uint16_t> MarkedCustomers() {
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    std::vector<uint16_t> ids;
    for (size_t i = 0; i < CustomerIndex.Count && i < CustomerEntries.size(); ++i)
        if (CustomerEntries[i].Id != 0 && (CustomerEntries[i].Flags & kCustomerMarked)) ids.push_back(CustomerEntries[i].Id);
    return ids;
}

// When "Customers" cannot be opened the text is empty, the same as for a list without readable
// customers.
std::string ListBuilderExport(const std::vector<uint16_t>& ids) {
    std::string text;
    (void)ReadCustomersOf(ids, [&text](const CCustomer& customer) { text += CustomerAddressLine(customer); });
    return text;
}
