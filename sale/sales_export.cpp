/*
 * Writes sales out as tab-separated text in three formats: a line per sold item, a line per sale,
 * and an accounting transaction per sale. The public functions differ only in the CExportKind they
 * hand to RunExport, which creates the target file, scans the invoices, gathers the text in memory
 * and writes it in one go. With newOnly set, a second pass then sets the format's bit in each
 * exported sale, so the order of scan, write and mark must stay as it is.
 */
#include "sale/sales_export.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "exchange/fields.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/customer_queries.h"
#include "store/employees.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/money.h"
#include "tender/payments.h"

namespace {

constexpr const char* kProductsSoldHeader = "Invoice\tDate\tItem#\tDescription\tQty\tPrice\tAmount\tCost\tCustomer\r\n";
// The column order here must match the order in which SalesSummaryLine appends its values.
constexpr const char* kSalesSummaryHeader =
    "Invoice\tDate\tCustomer\tCashier\tStaff\tSubtotal\tUntaxed\tTax1\tTax2\tTax3\tHandling\tTotal\tCost\tPayType\r\n";

// An invalid date gives an empty text, so the column stays in place but blank.
std::string DateText(const CDateTime& date) {
    CDateTime::Parts p;
    if (!date.GetParts(p)) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", p.Year, p.Month, p.Day, p.Hour, p.Minute);
    return text;
}

// Amounts to the cent as the store rounds them, not as the binary value's digits fall.
std::string Money(double value) { return FormatFixed(RoundCents(value), 2); }

// One export: which sales, what each gives, which bit marks it done.
struct CExportKind {
    const char* Header;
    // One bit of ExportFlags, consulted and set only when newOnly is on.
    uint8_t Bit;
    // Appends to the text it is given, which already holds the header and the earlier sales.
    std::function<void(const CSale&, std::string&)> Lines;
    bool NeedsLines;
};

// Both ends are inclusive and an invalid bound leaves its side open, but a sale without a valid
// time is never in range.
bool InRange(const CSale& sale, const CDateTime& start, const CDateTime& end) {
    if (!sale.SaleTime.IsValid()) return false;
    if (start.IsValid() && sale.SaleTime.Value < start.Value) return false;
    if (end.IsValid() && sale.SaleTime.Value > end.Value) return false;
    return true;
}

// Overwrites just the one flags byte inside the stored record, leaving the rest of the invoice as
// it is on disk.
bool MarkExported(CFile& invoices, int32_t n, uint8_t flags) {
    const int64_t at = kInvoicesFile.Offset(n) + static_cast<int64_t>(offsetof(CSale, ExportFlags));
    return invoices.Seek(at, CFile::begin) >= 0 && invoices.Write(&flags, 1);
}

bool RunExport(const CExportKind& kind, const std::string& path, const CDateTime& start, const CDateTime& end,
               bool newOnly) {
    CFile out;
    if (!out.Open(path, CFile::modeCreate | CFile::modeWrite)) {
        AfxMessageBox(kExportFileError);
        return false;
    }
    std::string text = kind.Header;
    // "Invoices" is held for writing through the scan and the marks, so no sale changes between
    // being written out and being marked.
    CFile invoices;
    int32_t count = 0;
    if (CSale::OpenInvoices(invoices, count, newOnly ? OpenFlags::ReadWrite : OpenFlags::ReadShared) != 0) return false;
    auto sale = std::make_unique<CSale>();
    std::vector<int32_t> exported;
    for (int32_t n = 0; n < count; ++n) {
        // Without NeedsLines only the header is read, so such a kind's Lines must not use
        // sale.Items.
        const bool read = kind.NeedsLines ? sale->ReadItemsAt(invoices, count, n) : sale->ReadBareHeaderAt(invoices, count, n);
        if (!read || sale->IsOpen()) continue;
        // Flags 0x03 with bit 0x04 are still to be exported, while with bit 0x02 the sale is
        // passed over.
        if (newOnly ? (sale->ExportFlags & kind.Bit) != 0 : !InRange(*sale, start, end)) continue;
        kind.Lines(*sale, text);
        if (newOnly) exported.push_back(n);
    }
    // A failure here leaves every bit as it was, so the next newOnly run picks the same sales
    // again.
    if (!out.Write(text.data(), text.size()) || !out.Flush()) return false;
    out.Close();
    // Only a file written whole marks its sales.
    for (int32_t n : exported) {
        // The shared sale object holds the last record scanned by now, so the header is read again
        // for its own flags. The new bit is or-ed in to keep the other formats' marks: 0x03 with
        // 0x04 becomes 0x07.
        if (!sale->ReadBareHeaderAt(invoices, count, n)) continue;
        if (!MarkExported(invoices, n, static_cast<uint8_t>(sale->ExportFlags | kind.Bit))) return false;
    }
    return invoices.Flush();
}

// Taking the array by reference keeps its length N, which a plain pointer would lose.
template <size_t N>
std::string Field(const char (&text)[N]) {
    return RemoveFieldBreaks(FieldText(text));
}

void ProductsSoldLines(const CSale& sale, std::string& text) {
    const std::string invoice = std::to_string(sale.InvoiceNumber);
    const std::string date = DateText(sale.SaleTime);
    const std::string customer = RemoveFieldBreaks(sale.Customer ? CustomerInfoLine(sale.Customer) : "");
    for (const CSaleItem& item : sale.Items) {
        // A slot without an item number gives no line, even if it has a description.
        if (item.ItemNumber[0] == 0) continue;
        // The amount is rounded after multiplying, so it can differ from the printed price times
        // the quantity: 0.333 by 3 prints a price of 0.33 and an amount of 1.00. Cost is printed
        // as stored, not multiplied by the quantity.
        text += invoice + '\t' + date + '\t' + Field(item.ItemNumber) + '\t' + Field(item.Description) + '\t' +
                FormatShortest(item.Qty) + '\t' + Money(item.Price) + '\t' + Money(double(item.Price) * item.Qty) + '\t' +
                Money(item.Cost) + '\t' + customer + "\r\n";
    }
}

// A sale with no customer number shows the name kept in the sale itself.
void SalesSummaryLine(const CSale& sale, std::string& text) {
    text += std::to_string(sale.InvoiceNumber) + '\t' + DateText(sale.SaleTime) + '\t' +
            RemoveFieldBreaks(sale.Customer ? CustomerInfoLine(sale.Customer) : FieldText(sale.Name)) + '\t' +
            RemoveFieldBreaks(TCDB.GetName(sale.Cashier)) + '\t' + RemoveFieldBreaks(TCDB.GetName(sale.Staff)) + '\t' +
            Money(sale.Subtotal) + '\t' + Money(sale.Untaxed) + '\t' + Money(sale.Tax1) + '\t' + Money(sale.Tax2) +
            '\t' + Money(sale.Tax3) + '\t' + Money(sale.Handling) + '\t' + Money(sale.Total) + '\t' +
            Money(sale.CostTotal) + '\t' + RemoveFieldBreaks(PayTypeName(sale.PayType)) + "\r\n";
}

// TRNS and SPL declare the same columns, which lets IifLines build both kinds of row with one
// lambda.
constexpr const char* kIifHeader =
    "!TRNS\tTRNSID\tTRNSTYPE\tDATE\tACCNT\tNAME\tCLASS\tAMOUNT\tDOCNUM\tMEMO\r\n"
    "!SPL\tSPLID\tTRNSTYPE\tDATE\tACCNT\tNAME\tCLASS\tAMOUNT\tDOCNUM\tMEMO\r\n"
    "!ENDTRNS\r\n";

// Month first and without the time, so 9 March 2024 gives 03/09/2024.
std::string IifDate(const CDateTime& date) {
    CDateTime::Parts p;
    if (!date.GetParts(p)) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", p.Month, p.Day, p.Year);
    return text;
}

void IifLines(const CIifAccountNames& names, const CSale& sale, std::string& text) {
    // The doubled tab leaves the ID column empty, as the one after the account does for NAME.
    const std::string head = "\t\tCASH SALE\t" + IifDate(sale.SaleTime) + '\t';
    const std::string invoice = std::to_string(sale.InvoiceNumber);
    const std::string className = RemoveFieldBreaks(names.ClassName);
    const auto line = [&](const char* kind, const std::string& account, double amount, const std::string& memo) {
        text += kind + head + RemoveFieldBreaks(account) + "\t\t" + className + '\t' + Money(amount) + '\t' +
                invoice + '\t' + RemoveFieldBreaks(memo) + "\r\n";
    };
    // Each stored amount to the cent, so that the split lines always balance the transaction line.
    const double total = RoundCents(sale.Total);
    const double tax = RoundCents(sale.Tax1) + RoundCents(sale.Tax2) + RoundCents(sale.Tax3);
    line("TRNS", names.DepositAccount, total, "");
    // Income is whatever of the total is not tax, negated: a total of 108.25 with taxes of 5.00
    // and 3.25 gives 108.25, -100.00 and -8.25, which add up to zero.
    line("SPL", names.IncomeAccount, -(total - tax), names.CategoryName);
    // Rounded again because adding cents in binary can leave a tiny remainder, which would
    // otherwise produce a tax line of zero.
    if (RoundCents(tax) != 0) line("SPL", names.TaxAccount, -tax, "");
    text += "ENDTRNS\r\n";
}

}  // namespace

bool ExportSalesIifWith(const std::string& path, const CDateTime& start, const CDateTime& end, bool newOnly,
                        const CIifAccountNames& names) {
    // Holding names by reference is enough, since RunExport has finished with the lambda before
    // this function returns.
    const auto lines = [&names](const CSale& sale, std::string& text) { IifLines(names, sale, text); };
    return RunExport({kIifHeader, kExportedSalesIif, lines, false}, path, start, end, newOnly);
}

bool ExportProductsSold(const std::string& path, const CDateTime& start, const CDateTime& end, bool newOnly) {
    // The lines are needed here because ProductsSoldLines walks sale.Items.
    return RunExport({kProductsSoldHeader, kExportedProductsSold, ProductsSoldLines, true}, path, start, end, newOnly);
}

bool ExportSalesSummary(const std::string& path, const CDateTime& start, const CDateTime& end, bool newOnly) {
    return RunExport({kSalesSummaryHeader, kExportedSalesSummary, SalesSummaryLine, false}, path, start, end, newOnly);
}

// Given by the program shell at start: the export asks for its account names in a window of
// the bookkeeping, above this folder.
