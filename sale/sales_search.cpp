#include "sale/sales_search.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "sale/prices.h"
#include "restaurant/table_layout.h"
#include "store/customer_queries.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/progress.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int32_t kProgressStep = 512;  // invoices walked between two steps of the progress window
constexpr double kSecondsPerDay = 86400.0;
// A walk that reads the lines too keeps a block of each file in the second-level cache, where
// the tests of the lines read them again; one that reads the invoices alone takes larger blocks.
constexpr uint32_t kBlockBytes = 1 << 17;
constexpr int32_t kInvoicesPerBlock = 512;
constexpr int32_t kInvoicesPerBlockWithLines = kBlockBytes / sizeof(CInvoice);
constexpr int32_t kLinesPerBlock = kBlockBytes / sizeof(CSaleItem);

bool Contains(const std::string& haystack, const char* needle) { return haystack.find(needle) != std::string::npos; }

// A text in upper case looked for in fixed-width fields, letter case aside. A scan tests every
// line, so a field is folded where it lies, and a place is looked at only when the field holds
// the text's last letter where the text would end there.
class CFieldSearch {
public:
    explicit CFieldSearch(const char* text) : Text(text), Length(std::strlen(text)), UpperOf(AnsiUpperTable()) {}

    template <size_t N>
    bool In(const char (&field)[N]) const {
        if (Length == 0) return true;
        const char last = Text[Length - 1];
        for (size_t at = 0; at + Length <= N; ++at) {
            const char end = field[at + Length - 1];
            if (end == 0) return false;  // the field ends before the text could
            if (Fold(end) != last) continue;
            size_t k = 0;
            while (k + 1 < Length && Fold(field[at + k]) == Text[k]) ++k;
            if (k + 1 == Length) return true;
        }
        return false;
    }

private:
    char Fold(char c) const { return UpperOf[static_cast<unsigned char>(c)]; }
    const char* Text;
    size_t Length;
    const std::array<char, 256>& UpperOf;
};

template <size_t N>
bool UpperFieldContains(const char (&field)[N], const char* text) {
    return CFieldSearch(text).In(field);
}

// Reads invoice records a block at a time, newest or oldest first, from one open of "Invoices".
class CInvoiceBlocks {
public:
    CInvoiceBlocks(CFile& invoices, int32_t perBlock)
        : Invoices(invoices), PerBlock(perBlock), Block(std::make_unique<CInvoice[]>(static_cast<size_t>(perBlock))) {}
    // The record of invoice n, or nullptr when its block could not be read; blocks end at
    // [first, last).
    const CInvoice* At(int32_t n, int32_t first, int32_t last, bool backwards) {
        if (n < Start || n >= Start + Length) {
            Start = backwards ? std::max(first, n - PerBlock + 1) : n;
            Length = backwards ? n - Start + 1 : std::min(PerBlock, last - n);
            const uint32_t bytes = static_cast<uint32_t>(Length) * sizeof(CInvoice);
            if (Invoices.Seek(kInvoicesFile.Offset(Start), CFile::begin) < 0 || Invoices.Read(Block.get(), bytes) != bytes) {
                Length = 0;
                return nullptr;
            }
        }
        return &Block[static_cast<size_t>(n - Start)];
    }

private:
    CFile& Invoices;
    int32_t PerBlock;
    std::unique_ptr<CInvoice[]> Block;
    int32_t Start = 0, Length = 0;
};

// Calls visit(slot, record number) for the slots of an invoice that name a "Sold" record below
// count, from the last slot to the first, until visit returns false. Most slots are empty (-1,
// the sign bit set), so a group of slots whose numbers all have it is passed at once. Going
// down, a scan from the newest sale reads every byte it needs downwards, and the block that
// ends at a sale's last line holds the lines before it.
template <typename Visit>
void ForEachUsedSlot(const CInvoice& record, int32_t count, Visit visit) {
    constexpr int kGroup = 16;
    const int32_t* table = record.SoldRecord;
    auto take = [&](int from, int to) {
        for (int slot = to - 1; slot >= from; --slot) {
            const int32_t r = table[slot];
            if (r >= 0 && r < count && !visit(slot, r)) return false;
        }
        return true;
    };
    int slot = kSaleItems - kSaleItems % kGroup;
    if (!take(slot, kSaleItems)) return;
    for (slot -= kGroup; slot >= 0; slot -= kGroup) {
        int32_t all = -1;
        for (int k = slot; k < slot + kGroup; ++k) all &= table[k];
        if (all >= 0 && !take(slot, slot + kGroup)) return;
    }
}

// Fills the line slots of the sales of a scan from "Sold", newest first: the records come
// through a block buffer, and only the slots that the previous sale filled are cleared (a sale
// line by line would cost more than the reads themselves).
class CLineReader {
public:
    CLineReader(CFile& sold, int32_t count) : Sold(sold), Count(count), Block(std::make_unique<CSaleItem[]>(kLinesPerBlock)) {}

    void Read(CSale& sale, const CInvoice& record) {
        for (int slot = 0; slot < kSaleItems; ++slot) {
            // A scan's sale never holds second descriptions, serial numbers or periods.
            if (Filled[static_cast<size_t>(slot)]) sale.Items[slot].Clear();
        }
        Filled.reset();
        ForEachUsedSlot(record, Count, [&](int slot, int32_t r) {
            if (const CSaleItem* item = At(r)) {
                sale.Items[slot] = *item;
                Filled[static_cast<size_t>(slot)] = true;
            }
            return true;
        });
    }

    // Whether a line of the invoice passes test, read straight from the block, so that a sale
    // that fails a line test is never copied.
    template <typename Test>
    bool AnyLine(const CInvoice& record, Test test) {
        bool found = false;
        ForEachUsedSlot(record, Count, [&](int, int32_t r) {
            const CSaleItem* item = At(r);
            found = item && test(*item);
            return !found;
        });
        return found;
    }

private:
    // A block ends at the line asked for, since the lines read next lie below it.
    const CSaleItem* At(int32_t r) {
        if (r < Start || r >= Start + Length) {
            Start = std::max(0, r + 1 - kLinesPerBlock);
            Length = std::min(kLinesPerBlock, Count - Start);
            const uint32_t bytes = static_cast<uint32_t>(Length) * sizeof(CSaleItem);
            if (Sold.Seek(kSoldFile.Offset(Start), CFile::begin) < 0 || Sold.Read(Block.get(), bytes) != bytes) {
                Length = 0;
                return nullptr;
            }
        }
        return &Block[static_cast<size_t>(r - Start)];
    }

    CFile& Sold;
    int32_t Count;
    std::unique_ptr<CSaleItem[]> Block;
    int32_t Start = 0, Length = 0;
    std::bitset<kSaleItems> Filled;
};

int32_t ReadSoldCount(CFile& sold) {
    CSoldHeader header{};
    if (sold.Seek(0, CFile::begin) < 0 || sold.Read(&header, sizeof header) != sizeof header) return 0;
    return std::max(header.Count, 0);
}

// Walks invoices of one open of "Invoices" behind the progress window: the last 2000 or all
// of them, newest or oldest first. skip(record, lines) may pass a record over before its header
// is copied into the scan's sale (with its lines when lines is set); visit(sale) returns false
// to stop.
template <typename Skip, typename Visit>
CSaleScan WalkInvoices(bool lastOnly, bool newestFirst, bool lines, Skip skip, Visit visit) {
    CSaleScan scan;
    CFile invoices;
    int32_t count = 0;
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return scan;
    scan.Opened = true;
    CFile sold;
    int32_t soldCount = 0;
    if (lines && LocalSet.OpenFile(sold, LocalSet.GetFileName(kSoldFile.Name), OpenFlags::ReadShared) == 0)
        soldCount = ReadSoldCount(sold);
    const int32_t first = lastOnly ? std::max(count - kSalesScanLast, 0) : 0;
    std::unique_ptr<CProgress> progress = NewProgress();
    progress->Start(count - first, 0, "");
    CInvoiceBlocks blocks(invoices, lines ? kInvoicesPerBlockWithLines : kInvoicesPerBlock);
    CLineReader lineReader(sold, soldCount);
    auto sale = std::make_unique<CSale>();
    for (int32_t k = 0; k < count - first; ++k) {
        const int32_t i = newestFirst ? count - 1 - k : first + k;
        if (k % kProgressStep == 0) progress->SetPos(k, 0);
        const CInvoice* record = blocks.At(i, first, count, newestFirst);
        if (!record) break;
        if (skip(*record, lineReader)) continue;
        std::memcpy(static_cast<void*>(sale.get()), record->Header, kSaleHeaderSize);
        if (lines) lineReader.Read(*sale, *record);
        if (!visit(*sale, scan)) break;
    }
    progress.reset();
    return scan;
}

bool SkipNone(const CInvoice&, CLineReader&) { return false; }

}  // namespace

void BuildSaleCriteria(const CSaleSearchFields& in, CProductFilter& c) {
    c = CProductFilter();
    SetFieldText(c.SaleText, AnsiUpper(in.Address));
    SetFieldText(c.SaleTexts[0], AnsiUpper(in.Cashier));
    SetFieldText(c.SaleTexts[1], AnsiUpper(in.Staff));
    SetFieldText(c.Description, AnsiUpper(in.Description));
    SetFieldText(c.ItemNumber, AnsiUpper(in.ItemNumber));
    c.CategoryEnable = CatList.Find(in.Category, c.Category) ? 1 : 0;
    c.SupplierEnable = VendorList.Find(in.Supplier, c.Supplier) ? 1 : 0;
    c.DepartmentEnable = DeptList.Find(in.Department, c.Department) ? 1 : 0;
    c.SaleFlags[3] = TCDB.FindByName(in.Cashier, c.SaleBytes2[1]) ? 1 : 0;
    c.SaleFlags[4] = TCDB.FindByName(in.Staff, c.SaleByte1) ? 1 : 0;
    c.SaleValue1 = in.SaleType;
    c.SaleValue4 = in.Margin.empty() ? 0.0f : ParseNumber(in.Margin);
    c.LowQtyEnable = c.SaleValue4 > 0.001f ? 1 : 0;
    c.FromDate = in.Start.DateOnly();
    c.ToDate = CDateTime{in.End.DateOnly().Value + 86399.0 / kSecondsPerDay, CDateTime::valid};
    c.SaleFlags[2] = (!in.PayType.empty() && PayTypeFromName(in.PayType, c.SaleBytes2[0])) ? 1 : 0;
    const bool both = in.OpenOnly && in.ClosedOnly;
    c.SaleFlags[0] = in.OpenOnly && !both ? 1 : 0;
    c.SaleFlags[1] = in.ClosedOnly && !both ? 1 : 0;
    c.LocationEnable = in.LastTwoThousandOnly ? 1 : 0;
    if (!in.Record.empty()) {
        // A text that is not a number reads as 0.
        c.SaleSearchId = static_cast<int32_t>(ParseNumber(in.Record));
        c.SaleFlag = 1;
    }
}

bool CriteriaNeedLines(const CProductFilter& c) {
    return c.Description[0] || c.ItemNumber[0] || c.CategoryEnable || c.SupplierEnable || c.DepartmentEnable ||
           c.LowQtyEnable;
}

const CSaleTest::CAddress& CSaleTest::Address(uint16_t customer) {
    auto found = AddressLines.find(customer);
    if (found == AddressLines.end()) {
        std::string line = CustomerInfoLine(customer);
        std::string upper = AnsiUpper(line);
        found = AddressLines.emplace(customer, CAddress{std::move(line), std::move(upper)}).first;
    }
    return found->second;
}

void CSaleTest::ReadAllAddresses() {
    AddressLines.clear();
    MatchedText.clear();
    Matched.assign(Matched.size(), kNotTested);
    // A customer the pass missed (deleted, or moved by a delete meanwhile) is still read on
    // its own when a sale names it.
    for (CCustomerInfoLine& customer : AllCustomerInfoLines()) {
        std::string upper = AnsiUpper(customer.Line);
        AddressLines.emplace(customer.Id, CAddress{std::move(customer.Line), std::move(upper)});
    }
}

const std::string& CSaleTest::AddressLine(uint16_t customer) { return Address(customer).Line; }

void CSaleTest::PrepareAddressText(const char* text) {
    if (MatchedText == text) return;
    MatchedText = text;
    Matched.assign(Matched.size(), kNotTested);
}

bool CSaleTest::PreparedAddressMatches(uint16_t customer) {
    int8_t& known = Matched[customer];
    if (known == kNotTested) known = Contains(Address(customer).Upper, MatchedText.c_str()) ? 1 : 0;
    return known == 1;
}

bool CSaleTest::AddressMatches(uint16_t customer, const char* text) {
    PrepareAddressText(text);
    return PreparedAddressMatches(customer);
}

// An empty slot's texts hold nothing, so only slots in use are upper-cased.
bool LinesContainDescription(const CSale& sale, const char* text) {
    for (const CSaleItem& item : sale.Items)
        if (item.Description[0] && UpperFieldContains(item.Description, text)) return true;
    return false;
}

bool LinesContainItemNumber(const CSale& sale, const char* text) {
    for (const CSaleItem& item : sale.Items)
        if (item.ItemNumber[0] && UpperFieldContains(item.ItemNumber, text)) return true;
    return false;
}

bool HasLowMarginLine(const CSale& sale, float threshold) {
    for (const CSaleItem& item : sale.Items) {
        if (!item.ItemNumber[0] || item.Cost == 0) continue;
        if ((item.Price - item.Cost) / item.Cost * 100 < threshold) return true;
    }
    return false;
}

bool CSaleTest::Match(const CSale& sale, const CProductFilter& c) {
    if (DatesOn && sale.SaleTime.IsValid() &&
        (sale.SaleTime.Value < c.FromDate.Value || sale.SaleTime.Value > c.ToDate.Value))
        return false;
    if (c.SaleText[0] && !AddressMatches(sale.Customer, c.SaleText)) return false;
    if (c.SaleValue1 != -1 && sale.PriceLevel != c.SaleValue1) return false;
    if (c.Description[0] && !LinesContainDescription(sale, c.Description)) return false;
    if (c.ItemNumber[0] && !LinesContainItemNumber(sale, c.ItemNumber)) return false;
    if (c.SaleFlags[3] && sale.Cashier != c.SaleBytes2[1]) return false;
    if (c.SaleFlags[4] && sale.Staff != c.SaleByte1) return false;
    if (c.CategoryEnable && !HasItemOfCategory(sale, c.Category)) return false;
    if (c.DepartmentEnable && !HasItemOfDepartment(sale, c.Department)) return false;
    if (c.SupplierEnable && !HasItemOfSupplier(sale, c.Supplier)) return false;
    if (c.SaleFlag && sale.InvoiceNumber != c.SaleSearchId) return false;
    if (c.SaleFlags[2]) {
        const int used = std::min<int>(sale.PaymentCount, 6);
        if (std::none_of(sale.SlotPayType, sale.SlotPayType + used, [&](uint8_t t) { return t == c.SaleBytes2[0]; }))
            return false;
    }
    if (c.SaleFlags[0] && sale.Paid != 0) return false;
    if (c.SaleFlags[1] && sale.Paid == 0) return false;
    if (c.LowQtyEnable && !HasLowMarginLine(sale, c.SaleValue4)) return false;
    return true;
}

CSalesListRow SaleRowCells(const CSale& sale, bool searchRow, CSaleTest& test) {
    CSalesListRow row;
    char number[16];
    std::snprintf(number, sizeof number, "%05i", sale.InvoiceNumber);
    row[0] = number;
    row[1] = FormatNumber(sale.Total);
    row[2] = FormatDateTime(sale.SaleTime, 1);
    row[3] = TCDB.GetName(sale.Cashier);
    row[4] = TCDB.GetName(sale.Staff);
    if (!searchRow) {
        row[5] = PayTypeName(sale.PayType);
    } else if (sale.PaymentCount == 0) {
        row[5] = kNotPaidText;
    } else {
        for (int p = 0; p < std::min<int>(sale.PaymentCount, 6); ++p) row[5] += PayTypeName(sale.SlotPayType[p]) + " ";
    }
    row[6] = sale.PriceLevel < 8 ? FieldText(Head.PriceLevelNames[sale.PriceLevel]) : std::string();
    row[7] = sale.Customer ? test.AddressLine(sale.Customer) : std::string();
    row[8] = std::to_string(sale.Register);
    return row;
}

CSaleScan SearchSales(const CProductFilter& c, CSaleTest& test, const std::function<void(const CSale&)>& add) {
    // Most sales of a customer or item-number search fail on their customer or their lines:
    // those are tested before the copy.
    if (c.SaleText[0]) test.ReadAllAddresses();
    test.PrepareAddressText(c.SaleText);
    const CFieldSearch itemNumber(c.ItemNumber);
    const auto fails = [&](const CInvoice& record, CLineReader& lines) {
        if (c.SaleText[0]) {
            uint16_t customer = 0;
            std::memcpy(&customer, record.Header + offsetof(CSale, Customer), sizeof customer);
            if (!test.PreparedAddressMatches(customer)) return true;
        }
        return c.ItemNumber[0] && !lines.AnyLine(record, [&](const CSaleItem& item) { return itemNumber.In(item.ItemNumber); });
    };
    return WalkInvoices(c.LocationEnable != 0, true, CriteriaNeedLines(c), fails,
                        [&](const CSale& sale, CSaleScan& scan) {
                            if (!test.Match(sale, c)) return true;
                            add(sale);
                            scan.Full = ++scan.Rows == kSalesListRows;
                            return !scan.Full;
                        });
}

CSaleScan ScanTodaysSales(const std::function<void(const CSale&)>& add) {
    const double after = CDateTime::Now().DateOnly().Value + 3661.0 / kSecondsPerDay;
    return WalkInvoices(true, false, false, SkipNone, [&](const CSale& sale, CSaleScan& scan) {
        if (!sale.SaleTime.IsValid() || sale.SaleTime.Value <= after || sale.Open != 0) return true;
        add(sale);
        ++scan.Rows;
        return true;
    });
}

std::string SalesListTitle(const CDateTime& today) { return "\r\nSales Summary\r\n" + FormatDateTime(today, 2) + "\r\n"; }

std::string SalesListReport(const std::vector<CSalesListRow>& rows) {
    std::string text = "#";
    for (int term : {37, 50, 8, 12, 69, 45, 9}) text += "\t" + TermTable.Term(term);
    text += "\n";
    for (const CSalesListRow& row : rows) {
        for (int c = 0; c < 8; ++c) {
            if (c) text += '\t';
            text += row[static_cast<size_t>(c)];
        }
        text += "\n";
    }
    return text;
}

int32_t ListedInvoice(const std::string& text) {
    if (text.empty() || text == kListFullItem) return -1;
    int32_t number = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return -1;
        number = number * 10 + (ch - '0');
        if (number > 99999999) return -1;
    }
    return number;
}

uint8_t StoredColumnWidth(int width) { return static_cast<uint8_t>(std::clamp(width, 0, 255)); }

CSalesTotals SumListedSales(const std::vector<int32_t>& numbers) {
    CSalesTotals sums;
    CFile invoices;
    int32_t count = 0;
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return sums;
    int32_t low = INT32_MAX, high = -1, listed = 0;
    for (int32_t n : numbers) {
        if (n < 0 || n >= count) continue;
        low = std::min(low, n);
        high = std::max(high, n);
        ++listed;
    }
    // A list of sales that lie close together is read in blocks, a scattered one sale by sale.
    const bool inBlocks = high >= 0 && int64_t{high} - low < int64_t{listed} * 4;
    // Each listed sale is read once, at most 2000 of them: over before a progress window
    // could be drawn, so none is shown.
    CInvoiceBlocks blocks(invoices, kInvoicesPerBlock);
    auto sale = std::make_unique<CSale>();
    for (size_t row = 0; row < numbers.size(); ++row) {
        const int32_t n = numbers[row];
        if (n < 0 || n >= count) continue;
        if (inBlocks) {
            const CInvoice* record = blocks.At(n, low, high + 1, true);
            if (!record) continue;
            std::memcpy(static_cast<void*>(sale.get()), record->Header, kSaleHeaderSize);
        } else if (!sale->ReadBareHeaderAt(invoices, count, n)) {
            continue;
        }
        ++sums.Count;
        // Each stored amount to the cent as it is added.
        sums.Subtotal += RoundCents(sale->Subtotal);
        sums.Untaxed += RoundCents(sale->Untaxed);
        sums.Tax1 += RoundCents(sale->Tax1);
        sums.Tax2 += RoundCents(sale->Tax2);
        sums.Tax3 += RoundCents(sale->Tax3);
        sums.Handling += RoundCents(sale->Handling);
        sums.Total += RoundCents(sale->Total);
        sums.Cost += RoundCents(sale->CostTotal);
        sums.Gross += RoundCents(sale->Subtotal) - RoundCents(sale->CostTotal);
    }
    return sums;
}

CSaleScan ScanOpenSales(const CProductFilter& c, CSaleTest& test, const std::vector<int32_t>& excluded,
                        const std::function<void(const CSale&)>& add) {
    return WalkInvoices(true, false, false, SkipNone, [&](const CSale& sale, CSaleScan& scan) {
        if (sale.Open == 0 || !test.Match(sale, c)) return true;
        if (std::find(excluded.begin(), excluded.end(), sale.InvoiceNumber) != excluded.end()) return true;
        add(sale);
        ++scan.Rows;
        return true;
    });
}

CSaleScan ScanMiniSales(const CMiniListOptions& options, const std::function<void(const CSale&)>& add) {
    CSaleScan scan;
    CFile invoices;
    int32_t count = 0;
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return scan;
    scan.Opened = true;
    const int32_t last = std::max(count - kMiniSaleScan, 0);
    auto sale = std::make_unique<CSale>();
    for (int32_t i = count - 1; i >= last; --i) {
        if (!sale->ReadBareHeaderAt(invoices, count, i)) continue;
        if ((options.Flags & kListTodayOnly) && (!sale->SaleTime.IsValid() || sale->SaleTime.Value <= options.Today.Value))
            continue;
        if ((options.Flags & kListStaffOnly) && sale->Staff != options.Staff) continue;
        if ((options.Flags & kListCashierOnly) && sale->Cashier != options.Cashier) continue;
        if (sale->Flags & kSaleWaiting) continue;
        add(*sale);
        if (++scan.Rows == kMiniSaleRows) {
            scan.Full = true;
            break;
        }
    }
    return scan;
}

CSaleScan ScanSalesWithItem(uint16_t product, const std::function<void(const CSale&, int slot)>& add) {
    return WalkInvoices(true, true, true, SkipNone, [&](const CSale& sale, CSaleScan& scan) {
        for (int slot = 0; slot < kSaleItems; ++slot) {
            const CSaleItem& item = sale.Items[slot];
            if (item.ItemNumber[0] == 0 || item.Product != product) continue;
            add(sale, slot);
            ++scan.Rows;
        }
        return true;
    });
}

COpenSaleRow OpenSaleRowCells(const CSale& sale, CSaleTest& test) {
    COpenSaleRow row;
    char number[16];
    std::snprintf(number, sizeof number, "%05d", sale.InvoiceNumber);
    row[0] = number;
    row[1] = FormatNumber(sale.Total);
    row[2] = FormatDateTime(sale.SaleTime, 1);
    row[3] = TCDB.GetName(sale.Cashier);
    row[4] = TCDB.GetName(sale.Staff);
    row[5] = sale.PriceLevel < 8 ? FieldText(Head.PriceLevelNames[sale.PriceLevel]) : std::string();
    row[6] = sale.Customer ? test.AddressLine(sale.Customer) : std::string();
    row[7] = std::to_string(sale.Register);
    return row;
}

CMiniSaleRow MiniSaleRowCells(const CSale& sale, const CDateTime& now) {
    CMiniSaleRow row;
    row[0] = std::to_string(sale.InvoiceNumber);
    row[1] = sale.Paid ? "Yes" : "No";
    row[2] = FormatNumber(sale.Total);
    row[3] = sale.Customer != 0 ? CustomerNameById(sale.Customer) : FieldText(sale.Name);
    const std::string table = sale.TableNumber ? GetTableName(sale.TableNumber) : std::string();
    const std::string staff = sale.Staff ? TCDB.GetName(sale.Staff) : std::string();
    row[4] = !table.empty() && !staff.empty() ? table + " " + staff : table + staff;
    if (sale.SaleTime.IsValid() && now.IsValid()) {
        const long long minutes = static_cast<long long>((now.Value - sale.SaleTime.Value) * 1440.0 + 0.5);
        row[5] = std::to_string(((minutes % 60) + 60) % 60);
    }
    return row;
}

CItemSaleRow ItemSaleRowCells(const CSale& sale, int slot) {
    const CSaleItem& item = sale.Items[slot];
    CItemSaleRow row;
    char number[16];
    std::snprintf(number, sizeof number, "%06i", sale.InvoiceNumber);
    row[0] = number;
    row[1] = FormatQty(item.Qty);
    row[2] = FormatNumber(item.Price);
    if (sale.Customer != 0) row[3] = CustomerNameById(sale.Customer);
    return row;
}
