// Products > Detail: every sold line of a period with the ten columns chosen in "Report Fields".
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>

#include "platform/text.h"
#include "reports/column_choosers.h"
#include "reports/detail_names.h"
#include "reports/invoice_walk.h"
#include "reports/reports.h"
#include "reports/sales_detail.h"
#include "reportview/sales_range.h"
#include "sale/prices.h"
#include "sale/sale.h"
#include "sale/totals.h"
#include "store/globalsettings.h"
#include "store/lists.h"
#include "store/money.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {

constexpr int kShortDate = 0;
constexpr uint8_t kGiftCardSold = 9;
constexpr int kTermProducts = 10;
constexpr int kTermDetail = 357;

enum ProductCode : uint8_t {
    kDate = 0, kCustomer, kItemNumber, kCategory, kDescription, kListPrice, kSellingPrice, kQtySold, kTax, kTotal,
    kDepartment, kSupplier, kConsignment, kDescription2, kSerial, kRegister, kPriceLevel, kCashier, kStaff, kTable,
    kShippedBy, kPaymentType, kInvoice, kCost, kReturns, kBackordered, kSubCategory, kGiftCardNumber, kDash,
};

// Header term of each code; 0 for the empty "-" column.
constexpr int kHeaderTerms[kLastProductDetailCode + 1] = {50, 9,  70,  45,  22,  133, 26, 59,  32, 37,
                                                          58, 87, 445, 23,  163, 126, 337, 8,  12, 56,
                                                          142, 69, 52, 88, 384, 391, 504, 118, 0};

std::string ProductHeader(uint8_t code) {
    if (code > kLastProductDetailCode || code == kDash) return {};
    if (code == kConsignment) return Word(kHeaderTerms[code]) + "%";
    return Word(kHeaderTerms[code]);
}

// What a report of the store's sales names over and over, looked up once.
struct CProductNames {
    CDetailNames People;
    CListNames Categories{CatList};
    CListNames Departments{DeptList};
    CListNames Suppliers{VendorList};
    CListNames SubCategories{SubCatList};
    CListNames ShipBy{ShipByList};
    CNumberTexts Texts;
};

// What every line of a sale writes the same.
struct CSaleTexts {
    std::string Date;
    std::string Customer;
};

std::string Cell(uint8_t code, const CSale& sale, int slot, float net, const CSaleTexts& texts, CProductNames& n) {
    const CSaleItem& line = sale.Items[slot];
    switch (code) {
    case kDate: return texts.Date;
    case kCustomer: return texts.Customer;
    case kItemNumber: return FieldText(line.ItemNumber);
    case kCategory: return n.Categories.Of(line.Category);
    case kDescription: return FieldText(line.Description);
    case kListPrice: return n.Texts.Number(line.Price);
    // A line of no units has no price per unit.
    case kSellingPrice: return line.Qty != 0 ? n.Texts.Number(net / line.Qty) : std::string();
    case kQtySold: return n.Texts.Qty(line.Qty);
    case kTax: return n.Texts.Number(TaxOf(sale, net, line.TaxCode));
    case kTotal: return n.Texts.Number(net);
    case kDepartment: return n.Departments.Of(line.Department);
    case kSupplier: return n.Suppliers.Of(line.Supplier);
    case kConsignment: return std::to_string(line.ConsignPercent);
    case kDescription2: return FieldText(sale.Desc2[slot]);
    case kSerial: return FieldText(sale.Serial[slot]);
    case kRegister: return std::to_string(sale.Register);
    case kPriceLevel: return n.People.PriceLevel(sale.PriceLevel);
    case kCashier: return n.People.Employee(sale.Cashier);
    case kStaff: return n.People.Employee(sale.Staff);
    case kTable: return n.People.Table(sale.TableNumber);
    case kShippedBy: return n.ShipBy.Of(sale.Reserved14);
    case kPaymentType: return n.People.PayType(sale.SlotPayType[0]);
    case kInvoice: return std::to_string(sale.InvoiceNumber);
    case kCost: return n.Texts.Number(line.Cost);
    case kReturns: return ReturnReasonText(line.ReturnReason);
    case kBackordered: return n.Texts.Qty(line.QtyBackordered);
    case kSubCategory: return n.SubCategories.Of(line.SubCategory);
    case kGiftCardNumber:
        return line.Kind == kGiftCardSold && line.GiftCard > 0 ? n.People.GiftCard(line.GiftCard) : std::string();
    default: return {};  // "-" and codes past the table: an empty column
    }
}

bool Uses(const uint8_t (&codes)[10], std::initializer_list<uint8_t> wanted) {
    for (uint8_t code : codes)
        for (uint8_t w : wanted)
            if (code == w) return true;
    return false;
}

}  // namespace

void BuildProductDetail(CDateTime start, CDateTime end, std::string& header, std::string& body, std::string& title) {
    uint8_t codes[kChosenColumns];
    std::copy(std::begin(GlobalSettings.ReportFields), std::end(GlobalSettings.ReportFields), codes);
    int32_t first = 0, last = 0;
    InvoiceRange(start, end, first, last);
    CInvoiceWalk walk(true);
    if (!walk.Opened()) return;
    CProductNames names;
    const bool lineTexts = Uses(codes, {kDescription2, kSerial});
    const bool customers = Uses(codes, {kCustomer});
    auto sale = std::make_unique<CSale>();
    double salesTotal = 0;
    uint32_t salesCount = 0;
    walk.ForEachSale(first, last, start, end, [&](const uint8_t* record) {
        CSale& s = *sale;
        walk.ReadSale(record, s, lineTexts);
        ++salesCount;
        const CSaleTexts texts{FormatDateTime(s.SaleTime, kShortDate),
                               customers ? names.People.Customer(s.Customer) : std::string()};
        const CSaleDiscountShares shares(s);
        for (int slot = 0; slot < kSaleItems; ++slot) {
            const CSaleItem& line = s.Items[slot];
            if (line.ItemNumber[0] == 0) continue;
            // To the cent, the line's share of the sale discounts among the shares that add up to them.
            const double netCents = RoundCents(static_cast<double>(ItemNetPrice(s, slot)) * line.Qty) - shares[slot];
            const float net = static_cast<float>(netCents);
            for (int c = 0; c < kChosenColumns; ++c) {
                if (c) body += "\t";
                body += Cell(codes[c], s, slot, net, texts, names);
            }
            body += "\r\n";
            salesTotal += netCents;
        }
    });

    salesTotal = RoundCents(salesTotal);
    // Without a sale the average has nothing to divide: it is left empty.
    const std::string average = salesCount ? FiniteNumber(static_cast<float>(salesTotal) / static_cast<float>(salesCount)) : "";
    char figures[160];
    std::snprintf(figures, sizeof figures, "Sales Total: %8s\r\nSales Count: %8u\r\nAverage Sale:%8s\r\n\r\n",
                  FormatNumberD(salesTotal).c_str(), salesCount, average.c_str());
    title = Word(kTermProducts) + " " + Word(kTermDetail) + "\r\n\r\n" + DateLine(start, end) + "\r\n" + figures;
    for (int c = 0; c < kChosenColumns; ++c) header += (c ? "\t" : "") + ProductHeader(codes[c]);
    header += "\r\n";
}

void ReportProductDetail() {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    CReport16 chooser;
    if (chooser.DoModal() != IDOK) return;
    CReportFields fields;
    BuildProductDetail(range.Start, range.End, fields.Header, fields.Body, fields.Title);
    fields.AlignLeftUpTo(5);
    fields.Slot = kProductDetailSlot;
    fields.Chart = nullptr;
    ShowReport(fields);
}
