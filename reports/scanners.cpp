/*
 * Adds stored sales up by product, category, supplier, customer or employee. The public functions
 * only choose a filter and a grouping: line figures go through ScanLines, whole-sale figures
 * through AddSale, and both get their sales from CInvoiceScan::ForEachSale. For line figures a
 * sale's sold records are gathered first, its discounts are shared out over them, and AddLine then
 * books each line at its position. Positions of list entries and employees are read into tables
 * before the pass, while products and customers are looked up during it. If the invoices cannot be
 * opened, the arrays stay as they were.
 */
#include "reports/scanners.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <mutex>

#include "platform/file.h"
#include "sale/prices.h"
#include "store/employees.h"
#include "store/block_reader.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/progress.h"
#include "store/sale_record.h"

namespace {

constexpr uint8_t kTaxContained = 1;  // TaxMode: the prices hold their taxes
constexpr uint8_t kGiftCardSold = 9;  // sell mode of a line that sold a gift card

// An empty span takes nothing, so a caller can leave out the sums it does not want. T is deduced
// from both the span and the value, so their types must match exactly.
template <typename T>
void AddAt(std::span<T> sums, size_t at, T value) {
    if (at < sums.size()) sums[at] += value;
}

template <typename T>
T HeaderField(const uint8_t* record, size_t offset) {
    return FieldAt<T>(record, offset);
}

// Compares times as well as days: with a bound of 45000.0 as to, a sale at 45000.5 is outside. One
// invalid date among the three rejects the sale.
bool Within(const uint8_t* record, const CDateTime& from, const CDateTime& to) {
    const CDateTime date = HeaderField<CDateTime>(record, offsetof(CSaleRecord, SaleTime));
    return date.IsValid() && from.IsValid() && to.IsValid() && from.Value <= date.Value && date.Value <= to.Value;
}

bool IsOpen(const uint8_t* record) { return HeaderField<uint8_t>(record, offsetof(CSaleRecord, Open)) != 0; }

// Whose sales a scanner counts.
enum class Party { Any, Customer, Cashier, Staff };

// Serves two ends: Picks selects sales by party, while Of alone yields the party's id as a key, as
// ScanEmployeeTotals uses it.
struct CPartyFilter {
    Party By = Party::Any;
    int32_t Id = 0;

    int32_t Of(const uint8_t* record) const {
        switch (By) {
        case Party::Customer: return HeaderField<uint16_t>(record, offsetof(CSaleRecord, Customer));
        case Party::Cashier: return HeaderField<uint8_t>(record, offsetof(CSaleRecord, Cashier));
        case Party::Staff: return HeaderField<uint8_t>(record, offsetof(CSaleRecord, Staff));
        case Party::Any: break;
        }
        return 0;
    }
    // Any is tested first, so its Id is ignored and sales of every party pass.
    bool Picks(const uint8_t* record) const { return By == Party::Any || Of(record) == Id; }
};

// The tax that a tax-inclusive price holds, to the cent, as the sale engine takes it out.
float ContainedTax(float price, uint8_t code, const float (&rates)[3]) {
    // Bit k stands for rates[k]. Code 4, for example, gives 0x1 | 0x2, the first two rates added
    // together; code 0 and codes above 7 hold no tax.
    static constexpr uint8_t kTaxesOfCode[8] = {0, 0x1, 0x2, 0x4, 0x1 | 0x2, 0x1 | 0x4, 0x2 | 0x4, 0x7};
    const uint8_t taxes = code < 8 ? kTaxesOfCode[code] : 0;
    if (!taxes) return 0;
    double rate = 0;
    for (int k = 0; k < 3; ++k)
        if (taxes & (1 << k)) rate += rates[k];
    // Rates are percentages: a price of 11.00 at 10 holds 11 - 11 / 1.1 = 1.00, or 100 cents.
    const double cents = (price - price / (1 + rate / 100)) * 100;
    // Rounding to a millionth of a cent first removes the division's noise, so 12.49999999 cents
    // becomes 12.5 and then 13, not 12.
    return static_cast<float>(std::floor(std::round(cents * 1e6) / 1e6 + 0.5) / 100);
}

// What every line adds needs of its sale: the tax rates, and each line's share of the sale
// discounts, to the cent and adding up to them.
struct CSaleShares {
    float Rates[3];
    double Share[kSaleItems];

    // Share[n] belongs to lines[n], so the caller must keep the order of the lines it passed in
    // when it reads the shares.
    CSaleShares(const uint8_t* record, std::span<const CSaleItem> lines)
        : Rates{HeaderField<float>(record, offsetof(CSaleRecord, TaxRate1)),
                HeaderField<float>(record, offsetof(CSaleRecord, TaxRate2)),
                HeaderField<float>(record, offsetof(CSaleRecord, TaxRate3))} {
        const double discount = RoundCents(HeaderField<float>(record, offsetof(CSaleRecord, AutoDiscountAmount))) +
                                RoundCents(HeaderField<float>(record, offsetof(CSaleRecord, SaleDiscountAmount)));
        SaleDiscountShares(HeaderField<float>(record, offsetof(CSaleRecord, AutoDiscountPercent)),
                           HeaderField<float>(record, offsetof(CSaleRecord, SaleDiscountPercent)), discount, lines, Share);
    }
};

// The unit price less the line's two discounts, one after the other.
float NetUnitPrice(const CSaleItem& line) {
    // The second percentage applies to what the first leaves: 100 less 10 and then 20 percent is
    // 72, not 70.
    if (line.AutoDiscount == 0 && line.Discount == 0) return line.Price;
    float price = line.Price;
    price = price - price * line.AutoDiscount / 100;
    price = price - price * line.Discount / 100;
    return price;
}

// With taxes contained, the list amount is net of tax but the discount is not: price 11.00,
// quantity 2, amount 19.80 and a 10 percent tax add 20.00 and 2.20. Otherwise price 10 with 10
// percent off and quantity 3 adds 30.00 and 3.00.
void AddLine(const CLineSums& sums, size_t at, const CSaleItem& line, double share, const float (&rates)[3],
             bool taxContained, bool commission) {
    const double qty = line.Qty;
    double listAmount = 0, lineDiscount = 0;
    if (taxContained) {
        lineDiscount = line.Price * qty - RoundCents(line.Amount);
        listAmount = (line.Price - ContainedTax(line.Price, line.TaxCode, rates)) * qty;
    } else {
        lineDiscount = (line.Price - NetUnitPrice(line)) * qty;
        listAmount = line.Price * qty;
    }
    AddAt(sums.ListAmount, at, RoundCents(listAmount));
    AddAt(sums.Cost, at, RoundCents(line.Cost * qty));
    AddAt(sums.Discount, at, RoundCents(lineDiscount) + share);
    AddAt(sums.Quantity, at, qty);
    // A line of no units earns nothing, whatever its amount.
    if (commission && line.Amount > 0 && qty != 0) {
        // Amount 100, share 10, commission 5 percent and 2 of 4 units in ReturnCount earn 90 * 5 /
        // 100 * 2 / 4 = 2.25. Lines with a negative amount never get here, so they take no
        // commission back.
        const double earned = (RoundCents(line.Amount) - share) * line.Commission / 100 * (qty - line.ReturnCount) / qty;
        AddAt(sums.Commission, at, RoundCents(earned));
    }
}

// Decides what the positions in the caller's arrays mean: the product index, or the entries of
// CatList or VendorList. The arrays must be sized to match.
enum class Grouping { Product, Category, Supplier };

// List positions by id, read once: the lists do not change while a scan holds the files.
std::array<uint8_t, 256> ListPositions(const CListTable& list) {
    std::array<uint8_t, 256> positions{};
    // The counter is an int because a uint8_t would wrap at 255 and the loop would not end. With
    // all 256 ids filled, a one-byte id can index the table unchecked.
    for (int id = 0; id < 256; ++id) positions[static_cast<size_t>(id)] = list.GetIndex(static_cast<uint8_t>(id));
    return positions;
}

// The progress window of one scan and the invoice file it holds.
class CInvoiceScan {
public:
    // The progress window starts without a range, since the count is known only once the file is
    // open. After a failed open, ForEachSale does nothing.
    CInvoiceScan() : Progress(NewProgress()) {
        Progress->Start(0, 0, "");
        Opened = CSaleRecord::OpenInvoices(Invoices, Count, OpenFlags::ReadShared) == 0;
        if (Opened) Progress->Start(Count, 0, "");
    }

    // Calls sale(record) for each finished sale dated within from..to that filter picks; an
    // invoice that cannot be read is passed over.
    template <typename Sale>
    void ForEachSale(const CDateTime& from, const CDateTime& to, const CPartyFilter& filter, Sale sale) {
        if (!Opened) return;
        CBlockReader records(Invoices);
        for (int32_t j = 0; j < Count; ++j) {
            Progress->SetPos(j, 0);
            const uint8_t* record = records.At(kInvoicesFile.Offset(j), sizeof(CInvoice));
            // The null test must stay first, because the other tests read through the pointer.
            if (!record || !filter.Picks(record) || IsOpen(record) || !Within(record, from, to)) continue;
            sale(record);
        }
    }

    bool Opened = false;
    CFile Invoices;

private:
    std::unique_ptr<CProgress> Progress;
    int32_t Count = 0;
};

void ScanLines(const CDateTime& from, const CDateTime& to, const CLineSums& sums, const CPartyFilter& filter,
               Grouping grouping, bool commission = false) {
    bool taxContained = false;
    {
        // The mode is copied once, so one rule holds for the whole scan and the lock is not kept
        // during it.
        std::lock_guard lock(HeadMutex);
        taxContained = Head.TaxMode == kTaxContained;
    }
    CInvoiceScan scan;
    if (!scan.Opened) return;
    // "Sold" is taken after "Invoices" and read with it; while writers are denied "Invoices",
    // no sale can change its lines.
    CFile sold;
    // Stays 0 when the file cannot be opened or its header is cut short.
    int32_t soldCount = 0;
    if (LocalSet.OpenFile(sold, LocalSet.GetFileName(kSoldFile.Name), OpenFlags::ReadShared) == 0) {
        CSoldHeader header{};
        if (sold.Read(&header, sizeof header) == sizeof header) soldCount = kSoldFile.Clamp(header.Count, sold.GetLength());
    }
    std::array<uint8_t, 256> listPositions{};
    if (grouping == Grouping::Category) listPositions = ListPositions(CatList);
    if (grouping == Grouping::Supplier) listPositions = ListPositions(VendorList);
    CBlockReader lines(sold);
    CPositionCache products;

    // A sale's lines are read whole first: their shares of the sale discounts add up to it.
    auto saleLines = std::make_unique<std::array<CSaleItem, kSaleItems>>();
    scan.ForEachSale(from, to, filter, [&](const uint8_t* record) {
        // The buffer is reused from sale to sale, so only its first count entries belong to this
        // one. Records beyond its size are dropped.
        size_t count = 0;
        ForEachSoldRecord(record, soldCount, lines, [&](const uint8_t* bytes) {
            if (count < saleLines->size()) std::memcpy(&(*saleLines)[count++], bytes, sizeof(CSaleItem));
        });
        const CSaleShares sale(record, std::span<const CSaleItem>(saleLines->data(), count));
        for (size_t n = 0; n < count; ++n) {
            const CSaleItem& line = (*saleLines)[n];
            // Skipped only now, after the shares are worked out over all the lines read, so that n
            // still matches sale.Share.
            if (line.ItemNumber[0] == 0 || line.Kind == kGiftCardSold) continue;
            size_t at = 0;
            if (grouping == Grouping::Product) {
                const int position = products.Find(line.Product);
                // Must be tested before the cast, which would turn a negative position into a huge
                // one.
                if (position < 0) continue;
                at = static_cast<size_t>(position);
            } else {
                at = listPositions[grouping == Grouping::Category ? line.Category : line.Supplier];
            }
            AddLine(sums, at, line, sale.Share[n], sale.Rates, taxContained, commission);
        }
    });
}

void AddSale(const CPartySums& sums, size_t at, const uint8_t* record) {
    const auto field = [record](size_t offset) { return double{HeaderField<float>(record, offset)}; };
    AddAt(sums.Subtotal, at, RoundCents(field(offsetof(CSaleRecord, Subtotal))));
    AddAt(sums.Cost, at, RoundCents(field(offsetof(CSaleRecord, CostTotal))));
    // Each tax is rounded by itself before adding: three taxes of 0.004 come to 0.00, not 0.01.
    AddAt(sums.Taxes, at,
          RoundCents(field(offsetof(CSaleRecord, Tax1))) + RoundCents(field(offsetof(CSaleRecord, Tax2))) +
              RoundCents(field(offsetof(CSaleRecord, Tax3))));
    AddAt(sums.Sales, at, int32_t{1});
    AddAt(sums.Total, at, RoundCents(field(offsetof(CSaleRecord, Total))));
}

// Employee record indexes by id, read once for the scan.
std::array<int, 256> EmployeeIndexes() {
    std::array<int, 256> indexes{};
    // Held only while the table is filled; the scan then works from the copy without the lock.
    std::lock_guard lock(TCDBMutex);
    for (int id = 0; id < 256; ++id) indexes[static_cast<size_t>(id)] = TCDB.GetIndex(static_cast<uint8_t>(id));
    return indexes;
}

// The value of by must be Cashier or Staff: their ids are one byte and fit the 256 entries, while
// a customer id has 16 bits and could run past them.
void ScanEmployeeTotals(const CDateTime& from, const CDateTime& to, const CPartySums& sums, Party by) {
    const std::array<int, 256> indexes = EmployeeIndexes();
    // Used only for its Of; the scan itself gets an empty filter, so all parties' sales come
    // through.
    const CPartyFilter party{by, 0};
    CInvoiceScan scan;
    scan.ForEachSale(from, to, CPartyFilter{}, [&](const uint8_t* record) {
        const int at = indexes[static_cast<size_t>(party.Of(record))];
        if (at >= 0) AddSale(sums, static_cast<size_t>(at), record);
    });
}

}  // namespace

void ScanSalesByProduct(CDateTime from, CDateTime to, const CLineSums& sums) {
    ScanLines(from, to, sums, CPartyFilter{}, Grouping::Product);
}

void ScanCustomerByProduct(CDateTime from, CDateTime to, const CLineSums& sums, int32_t customer) {
    ScanLines(from, to, sums, CPartyFilter{Party::Customer, customer}, Grouping::Product);
}

void ScanCashierByProduct(CDateTime from, CDateTime to, const CLineSums& sums, uint8_t cashier) {
    ScanLines(from, to, sums, CPartyFilter{Party::Cashier, cashier}, Grouping::Product);
}

void ScanStaffByProduct(CDateTime from, CDateTime to, const CLineSums& sums, uint8_t staff) {
    // The one scan that passes true for commission; the others leave sums.Commission untouched.
    ScanLines(from, to, sums, CPartyFilter{Party::Staff, staff}, Grouping::Product, true);
}

void ScanCashierByCategory(CDateTime from, CDateTime to, const CLineSums& sums, uint8_t cashier) {
    ScanLines(from, to, sums, CPartyFilter{Party::Cashier, cashier}, Grouping::Category);
}

void ScanCashierBySupplier(CDateTime from, CDateTime to, const CLineSums& sums, uint8_t cashier) {
    ScanLines(from, to, sums, CPartyFilter{Party::Cashier, cashier}, Grouping::Supplier);
}

void ScanStaffByCategory(CDateTime from, CDateTime to, const CLineSums& sums, uint8_t staff) {
    ScanLines(from, to, sums, CPartyFilter{Party::Staff, staff}, Grouping::Category);
}

void ScanStaffBySupplier(CDateTime from, CDateTime to, const CLineSums& sums, uint8_t staff) {
    ScanLines(from, to, sums, CPartyFilter{Party::Staff, staff}, Grouping::Supplier);
}

void ScanCustomerTotals(CDateTime from, CDateTime to, const CPartySums& sums) {
    // Comes before the scan because the slots found below are positions in this index.
    RefreshCustomerIndex(false);
    CInvoiceScan scan;
    scan.ForEachSale(from, to, CPartyFilter{}, [&](const uint8_t* record) {
        const uint16_t customer = HeaderField<uint16_t>(record, offsetof(CSaleRecord, Customer));
        uint16_t slot = 0;
        // Id 0 means no customer, and slot holds a usable value only when the lookup succeeds.
        if (customer != 0 && FindCustomerSlotById(customer, slot)) AddSale(sums, slot, record);
    });
}

void ScanCashierTotals(CDateTime from, CDateTime to, const CPartySums& sums) {
    ScanEmployeeTotals(from, to, sums, Party::Cashier);
}

void ScanStaffTotals(CDateTime from, CDateTime to, const CPartySums& sums) {
    ScanEmployeeTotals(from, to, sums, Party::Staff);
}
