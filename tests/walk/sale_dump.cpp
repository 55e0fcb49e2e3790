// Prints what a program folder's data folder holds, for the walk through the real program: it
// reads the files the program left, as another register would. One line a record, its kind
// first: the sales with their lines and payments, the payment records, the gift cards, the
// products, the customers, the Z-outs, the purchase orders with their lines, the jobs, the
// employees and their punches.
//     walk_sale_dump <program folder>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "inventory/purchase_order.h"
#include "platform/file.h"
#include "platform/text.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/jobs.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/payments.h"
#include "store/products.h"
#include "store/sale_record.h"
#include "store/timecard.h"
#include "store/vendors.h"
#include "store/zout.h"
#include "tender/giftcards.h"

namespace {

// A field that fills its whole array has no closing zero, so strnlen stops at the array's size.
// "ABCD" in a four-byte field comes back as those four characters, and nothing after the field is
// read.
std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
// Takes the size from the array's own type, so the bound follows the field when its length
// changes. A plain pointer does not match this overload and needs the one above, with its size
// given.
template <size_t N>
std::string Text(const char (&field)[N]) {
    return Text(field, N);
}

// "2024-05-01 10:15:00", or "-" for a date that is not set.
std::string When(const CDateTime& time) {
    CDateTime::Parts p;
    // The order matters: p has no values until GetParts succeeds, and it is asked only for a valid
    // time. Either failure gives "-", so the column never stands empty.
    if (!time.IsValid() || !time.GetParts(p)) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.Year, p.Month, p.Day, p.Hour, p.Minute,
                  p.Second);
    return text;
}

// Reads a file of a fixed header and records whole; false when it is not there.
template <typename Header, typename Record>
bool ReadTable(const std::string& path, Header& header, std::vector<Record>& records, size_t count(const Header&)) {
    CFile file;
    if (LocalSet.OpenFile(file, path, OpenFlags::ReadShared) != 0) return false;
    // A short read counts as failure, here and for each record below, just like a missing file. By
    // then records may already be resized and partly filled, so callers must drop it when the
    // result is false.
    if (file.Read(&header, sizeof header) != sizeof header) return false;
    // The header has to be read first because the number of records comes out of it. count is a
    // plain function pointer, so callers pass lambdas without captures and spell out the template
    // arguments, which cannot be deduced from a lambda.
    records.resize(count(header));
    for (Record& record : records)
        if (file.Read(&record, sizeof record) != sizeof record) return false;
    return true;
}

void Sales() {
    // Starting at -1 tells "no count" apart from a count of 0: the first prints nothing, the
    // second prints "invoices 0" and no sales.
    int32_t count = -1;
    ReadInvoiceCount(count);
    if (count < 0) return;
    std::printf("invoices %d\n", count);
    // One record on the heap is reused for each invoice, so nothing of a sale may be kept past its
    // turn in the loop.
    auto sale = std::make_unique<CSaleRecord>();
    for (int32_t n = 0; n < count; ++n) {
        // An unreadable invoice gets a line of its own and the loop goes on, so one bad record
        // does not hide the sales after it.
        if (!sale->ReadInvoice(n)) {
            std::printf("invoice %d unreadable\n", n);
            continue;
        }
        // Only slot 0's tendered and change amounts stand on this line; the payment lines below
        // give them for each slot. The three taxes are added into one figure.
        std::printf("invoice %d open %d paid %d register %d total %.2f balance %.2f tendered %.2f change %.2f "
                    "customer %u paytype %d terms %d subtotal %.2f tax %.2f\n",
                    n, sale->Open, sale->Paid, sale->Register, sale->Total, sale->Balance, sale->SlotTendered[0],
                    sale->SlotChange[0], sale->Customer, sale->PayType, sale->TermsId, sale->Subtotal,
                    sale->Tax1 + sale->Tax2 + sale->Tax3);
        for (const CSaleItem& item : sale->Items) {
            // An empty item number marks an unused line. It is skipped and does not end the loop,
            // so items after a gap are still printed.
            if (item.ItemNumber[0] == 0) continue;
            std::printf("item %s|%s|%.3f|%.2f|%.2f|%d|%.2f|%d|%d\n", Text(item.ItemNumber).c_str(),
                        Text(item.Description).c_str(), item.Qty, item.Price, item.Amount, item.Kind, item.Discount,
                        item.ReturnReason, item.ReturnCount);
        }
        // The payments bound to the sale, slot by slot, with their stored records.
        for (int slot = 0; slot < sale->PaymentCount && slot < 6; ++slot) {
            // Zeroed for each slot, so a failed read cannot show the record of the slot before.
            CPaymentRecord payment{};
            bool stored = false;
            {
                // The block closes over the file object, which is opened afresh for each slot and
                // is gone before the line is printed. Open reports success as 0 but Read as true,
                // hence the two different tests.
                CPaymentFile file;
                stored = file.Open(OpenFlags::ReadShared) == 0 && file.Read(sale->SlotPayment[slot], payment);
            }
            // The first three values come from the sale, the last three from the payment file, so
            // a disagreement between them shows on one line. Without a stored record the line ends
            // in -1, 0.00 and an empty comment, as in "payment 1|20.00|0.00|-1|0.00|".
            std::printf("payment %d|%.2f|%.2f|%d|%.2f|%s\n", sale->SlotPayType[slot], sale->SlotTendered[slot],
                        sale->SlotChange[slot], stored ? payment.PayType : -1, stored ? payment.Amount : 0.0f,
                        stored ? Text(payment.Comment).c_str() : "");
        }
    }
}

// Goes through the payment file by position and not by sale, so records that no sale points to are
// printed too. The number printed is the position in the file; a record that cannot be read leaves
// a gap in the numbers.
void PaymentRecords() {
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared) != 0) return;
    for (int32_t n = 0; n < file.Count(); ++n) {
        CPaymentRecord p{};
        if (!file.Read(n, p)) continue;
        std::printf("paymentrecord %d|%d|%.2f|%d|%d|%u|%s\n", n, p.PayType, p.Amount, p.InvoiceNumber, p.Applied,
                    p.CustomerId, Text(p.Comment).c_str());
    }
}

void GiftCards() {
    std::vector<CGiftCard> cards;
    if (ReadGiftCards(cards))
        for (const CGiftCard& card : cards)
            std::printf("giftcard %u|%s|%d|%.2f|%.2f\n", card.Id, Text(card.Number).c_str(), card.Invoice, card.Price,
                        card.Balance);
}

// The three name lists are loaded first because each product line turns its department, category
// and vendor into names. The number of products comes from the index file and the records from a
// second file, so ReadTable, which expects both in one file, does not fit.
void Products() {
    DeptList.Load("Product Dept");
    CatList.Load("Product Cat");
    LoadVendorList();
    CProductIndexHeader index{};
    std::vector<CProduct> products;
    const auto count = [](const CProductIndexHeader& h) { return static_cast<size_t>(h.Count); };
    {
        CFile file;
        if (LocalSet.OpenFile(file, LocalSet.GetFileName("Product Index"), OpenFlags::ReadShared) != 0 ||
            file.Read(&index, sizeof index) != sizeof index)
            return;
    }
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("Products"), OpenFlags::ReadShared) != 0) return;
    products.resize(count(index));
    // Each product is printed as soon as it is read, so a file that ends early still shows the
    // products before the break. ReadTable would give up the whole table there.
    for (CProduct& record : products) {
        if (file.Read(&record, sizeof record) != sizeof record) return;
        std::printf("product %u|%s|%s|%s|%s|%s|%.3f|%.2f|%.3f|%d|%d|%s\n", record.ProductNumber,
                    Text(record.ItemNumber).c_str(), Text(record.Description).c_str(),
                    DeptList.GetName(record.Department).c_str(), CatList.GetName(record.Category).c_str(),
                    VendorList.GetName(record.Vendors[0]).c_str(), record.Stock, record.Prices[0], record.OrderPoint,
                    record.Options2, record.TaxID, Text(record.PromptMessage).c_str());
    }
}

void Customers() {
    CCustomerIndexHeader header;
    std::vector<CCustomerIndexEntry> entries;
    if (!ReadTable<CCustomerIndexHeader, CCustomerIndexEntry>(
            LocalSet.GetFileName("Customer Index"), header, entries,
            [](const CCustomerIndexHeader& h) { return static_cast<size_t>(h.Count); }))
        return;
    // Comes before the first ReadById; if it fails, no customer is printed at all. The entries
    // read above serve only to give the ids to walk through.
    if (!AllocateCustomerIndex()) return;
    for (const CCustomerIndexEntry& entry : entries) {
        CCustomer customer;
        if (!customer.ReadById(entry.Id)) continue;
        std::printf("customer %u|%s|%d|%.2f|%u|%.2f|%.2f\n", customer.Id, Text(customer.Name).c_str(),
                    customer.PaymentTerms, customer.Balance, customer.PurchaseCount, customer.PurchaseTotal,
                    customer.DebtLimit);
    }
}

void ZOuts() {
    CZOutHeader header{};
    std::vector<CZOut> records;
    if (!ReadTable<CZOutHeader, CZOut>(LocalSet.GetFileName("Z Out"), header, records,
                                       [](const CZOutHeader& h) { return static_cast<size_t>(h.Count); }))
        return;
    std::printf("zouts %d next %u\n", header.Count, header.NextNumber);
    for (const CZOut& z : records) {
        // The line is left open after its last bar; the loop adds the amounts by payment type and
        // the final printf ends it.
        std::printf("zout %u|%d|%.2f|%s|%s|", z.ZOutNumber, z.Drawer, z.Total, When(z.PeriodStart).c_str(),
                    When(z.PeriodEnd).c_str());
        // The comma goes before each amount but the first, so 1 and 2.5 come out as "1.00,2.50"
        // with none at the end.
        for (int type = 0; type < kZOutPaymentTypes; ++type) std::printf("%s%.2f", type ? "," : "", z.Recorded[type]);
        std::printf("\n");
    }
}

void PurchaseOrders() {
    CPOIndexHeader header{};
    std::vector<CPOIndexEntry> entries;
    if (!ReadTable<CPOIndexHeader, CPOIndexEntry>(CPOFile::IndexPath(), header, entries,
                                                  [](const CPOIndexHeader& h) { return static_cast<size_t>(h.Count); }))
        return;
    auto order = std::make_unique<CPOFile>();
    for (const CPOIndexEntry& entry : entries) {
        if (!order->Load(entry.OrderNumber)) {
            std::printf("order %u unreadable\n", entry.OrderNumber);
            continue;
        }
        // The status is printed twice, from the index entry and from the order's own header, so
        // that a difference between the two files can be seen.
        std::printf("order %u|%s|%d|%d|%.2f\n", entry.OrderNumber, Text(order->Header.PONumber).c_str(),
                    entry.Status, order->Header.Status, order->Header.Total);
        for (int i = 0; i < order->Header.LineCount; ++i) {
            const CPOLine& line = order->Lines[i];
            std::printf("orderline %s|%.3f|%.3f|%.3f\n", Text(line.ItemNumber).c_str(), line.Ordered, line.Received,
                        line.Backordered);
        }
    }
}

void Staff() {
    CJobList jobs;
    // Jobs that do not load are passed over without a word, and the employees and punches still
    // follow. A job's values lie in parallel arrays, all taken at the same index.
    if (jobs.Load())
        for (int i = 0; i < jobs.Count; ++i)
            std::printf("job %u|%s|%.2f|%.2f|%d\n", jobs.JobId[i], Text(jobs.Name[i]).c_str(), jobs.PayRate[i],
                        jobs.OvertimeRate[i], jobs.Status[i]);
    TCDB.Load();
    for (int i = 0; i < TCDB.EmployeeCount; ++i) {
        const CEmployee& e = TCDB.Employees[i];
        std::printf("employee %u|%s|%u|%d|%d\n", e.EmployeeId, Text(e.Name).c_str(), e.JobId[0], e.JobStatus[0],
                    e.ClockedIn);
    }
    CPunchLogHeader header;
    std::vector<CPunch> punches;
    if (!ReadTable<CPunchLogHeader, CPunch>(LocalSet.GetFileName("TCLog"), header, punches,
                                            [](const CPunchLogHeader& h) { return static_cast<size_t>(h.Count); }))
        return;
    for (size_t n = 0; n < punches.size(); ++n) {
        const CPunch& p = punches[n];
        // A punch whose State is not 0 gets "-" for its end and 0 seconds, so neither PunchOut nor
        // the worked time is taken from it. The cast makes the seconds match %lld on every
        // platform.
        std::printf("punch %zu|%d|%u|%.2f|%.2f|%s|%s|%lld\n", n, p.State, p.EmployeeId, p.PayRate, p.OvertimeRate,
                    When(p.PunchIn).c_str(), p.State ? "-" : When(p.PunchOut).c_str(),
                    static_cast<long long>(p.State ? 0 : p.WorkedSeconds()));
    }
}

}  // namespace

// Ends with 2 for a wrong call, 1 when there is no invoice count and 0 otherwise, even if single
// tables were missing or broken off.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: walk_sale_dump <program folder>\n");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/') folder += '/';
    // Has to come before the first read, since the file paths are made from LocalSet. "/tmp/shop"
    // gets its slash above and becomes "/tmp/shop/tlr/".
    SetFieldText(LocalSet.DataFolder, folder + "tlr/");
    // The count is read here, before anything is printed, so a wrong folder ends as an error and
    // not as an empty dump.
    int32_t count = -1;
    ReadInvoiceCount(count);
    if (count < 0) {
        std::fprintf(stderr, "no invoice count in %stlr/\n", folder.c_str());
        return 1;
    }
    (void)Head.Load();
    Sales();
    PaymentRecords();
    GiftCards();
    Products();
    Customers();
    ZOuts();
    PurchaseOrders();
    Staff();
    return 0;
}
