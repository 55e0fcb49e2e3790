#include "reports/sold_lists.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "platform/file.h"
#include "platform/text.h"
#include "reports/reports.h"
#include "reportview/sales_range.h"
#include "sale/invoice_scans.h"
#include "sale/sale.h"
#include "store/block_reader.h"
#include "store/customers.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/progress.h"
#include "store/sale_record.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {

constexpr int kTermCustomer = 9;
constexpr int kTermDescription = 22;
constexpr int kTermPrice = 26;
constexpr int kTermTotal = 37;
constexpr int kTermDate = 50;
constexpr int kTermSold = 59;
constexpr int kTermItemNumber = 70;
constexpr int kTermReturned = 160;
constexpr int kTermSerial = 163;

constexpr int kSlotSerialNumbers = 0x16;
constexpr int kSlotReturnedItems = 0x33;

// A pass moves its bar about this many times, however many invoices it reads.
constexpr int32_t kProgressMoves = 1000;

// Customers' names by id, each read once for a report; no customer, or one not found, is empty.
class CCustomerNames {
public:
    const std::string& operator[](uint16_t id) {
        auto found = Names.find(id);
        if (found != Names.end()) return found->second;
        std::string name;
        if (id != 0) {
            auto customer = std::make_unique<CCustomer>();
            if (customer->ReadById(id)) name = FieldText(customer->Name);
        }
        return Names.emplace(id, std::move(name)).first->second;
    }

private:
    std::map<uint16_t, std::string> Names;
};

// A side file of 30-byte serial numbers, read through a block buffer.
class CSerialTexts {
public:
    CSerialTexts() : Reader(File) {}
    void Open() {
        if (LocalSet.OpenFile(File, LocalSet.GetFileName(kSerialFile.Name), OpenFlags::ReadShared) != 0) return;
        int32_t count = 0;
        if (File.Read(&count, sizeof count) == sizeof count) Count = kSerialFile.Clamp(count, File.GetLength());
    }
    // Record r's text; empty when the file does not hold it.
    std::string At(int32_t r) {
        if (r < 0 || r >= Count) return "";
        const uint8_t* bytes = Reader.At(kSerialFile.Offset(r), kSerialFile.RecordSize);
        if (!bytes) return "";
        char text[30];
        std::memcpy(text, bytes, sizeof text);
        return FieldText(text);
    }

private:
    CFile File;
    CBlockReader Reader;
    int32_t Count = 0;
};

// "%8s": right-aligned in eight places, longer texts whole.
std::string Width8(const std::string& text) { return text.size() >= 8 ? text : std::string(8 - text.size(), ' ') + text; }

}  // namespace

bool SoldListFields(SoldList list, CDateTime from, CDateTime to, CReportFields& fields) {
    const bool serials = list == SoldList::SerialNumbers;
    // Every invoice from the first of the period on has its date checked in the one pass below,
    // so the invoices after the last of the period are passed over there rather than sought in
    // a pass of their own.
    const int32_t first = FindInvoiceByDateLinear(from);

    CFile invoices;
    int32_t count = 0;
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return false;
    // The side files are taken after "Invoices": with writers denied it, no sale changes its lines.
    CFile sold;
    int32_t soldCount = 0;
    if (LocalSet.OpenFile(sold, LocalSet.GetFileName(kSoldFile.Name), OpenFlags::ReadShared) == 0) {
        CSoldHeader header{};
        if (sold.Read(&header, sizeof header) == sizeof header) soldCount = kSoldFile.Clamp(header.Count, sold.GetLength());
    }
    CSerialTexts serialTexts;
    if (serials) serialTexts.Open();

    CCustomerNames names;
    double total = 0;
    uint32_t sales = 0;
    fields.Body.clear();
    {
        std::unique_ptr<CProgress> progress = NewProgress();
        const int32_t end = count - 1;
        const int32_t step = std::max(1, (end - first + 1) / kProgressMoves);
        progress->Start(std::max(0, end - first + 1), 0, "");
        CBlockReader records(invoices);
        CBlockReader lines(sold);
        CDateTime dayShown = CDateTime::Invalid();
        std::string day;
        for (int32_t n = first; n <= end; ++n) {
            if ((n - first) % step == 0) progress->SetPos(n - first, 0);
            // An invoice that cannot be read is passed over, not taken for the one before.
            const uint8_t* record = records.At(kInvoicesFile.Offset(n), sizeof(CInvoice));
            if (!record || FieldAt<uint8_t>(record, offsetof(CSaleRecord, Open)) != 0) continue;
            const CDateTime date = FieldAt<CDateTime>(record, offsetof(CSaleRecord, SaleTime));
            if (!date.IsValid() || !from.IsValid() || !to.IsValid() || date.Value < from.Value || date.Value > to.Value)
                continue;
            ++sales;
            // Sales come in date order mostly: a day's text is made once for its run of sales.
            if (!dayShown.IsValid() || date.DateOnly().Value != dayShown.Value) {
                dayShown = date.DateOnly();
                day = FormatDateTime(date, 0);
            }
            const uint16_t customer = FieldAt<uint16_t>(record, offsetof(CSaleRecord, Customer));
            ForEachSoldRecord(record, soldCount, lines, [&](const uint8_t* bytes) {
                CSaleItem line;
                std::memcpy(&line, bytes, sizeof line);
                if (line.ItemNumber[0] == 0) return;
                std::string fourth;
                if (serials) {
                    if (line.SerialRecord < 0) return;
                    fourth = serialTexts.At(line.SerialRecord);
                } else {
                    if (line.ReturnReason == 0 || !(line.Qty < 0)) return;
                    fourth = ReturnReasonText(line.ReturnReason);
                }
                const double amount = RoundCents(line.Amount);
                total += amount;
                fields.Body += day + "\t" + names[customer] + "\t" + FieldText(line.ItemNumber) + "\t" + fourth + "\t" +
                               FieldText(line.Description) + "\t" + FormatNumber(line.Price) + "\t" +
                               FormatQty(line.Qty) + "\t" + FormatNumberD(amount) + "\r\n";
            });
        }
    }

    fields.Title = (serials ? Word(kTermSerial) + " Detail" : std::string("Returned Items")) + "\r\n\r\n" +
                   DateLine(from, to) + "\r\n";
    char countText[16];
    std::snprintf(countText, sizeof countText, "%8u", sales);
    // Without sales there is no average.
    const std::string average = sales ? FormatNumberD(RoundCents(total / sales)) : std::string();
    fields.Title += "Sales Total: " + Width8(FormatNumberD(RoundCents(total))) + "\r\nSales Count: " + countText +
                    "\r\nAverage Sale:" + Width8(average) + "\r\n\r\n";
    fields.Header = Word(kTermDate) + "\t" + Word(kTermCustomer) + "\t" + Word(kTermItemNumber) + "\t" +
                    (serials ? Word(kTermSerial) : std::string("Reason")) + "\t" + Word(kTermDescription) + "\t" +
                    Word(kTermPrice) + "\t" + Word(serials ? kTermSold : kTermReturned) + "\t" + Word(kTermTotal) +
                    "\r\n";
    fields.AlignLeftUpTo(5);
    fields.Slot = serials ? kSlotSerialNumbers : kSlotReturnedItems;
    fields.Chart = nullptr;
    return true;
}

namespace {

void RunSoldList(SoldList list) {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    CReportFields fields;
    if (SoldListFields(list, range.Start, range.End, fields)) ShowReport(fields);
}

}  // namespace

void ReportSerialNumbers() { RunSoldList(SoldList::SerialNumbers); }
void ReportReturnedItems() { RunSoldList(SoldList::ReturnedItems); }
