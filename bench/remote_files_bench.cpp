// The remote store's daily sales file over a large store: 300,000 invoices over one year with
// 1,500,000 sold lines and 300,000 payments. Goal: one build within three times the time of
// reading "Invoices", "Sold" and "Payments" raw in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench_invoices.h"
#include "bench_store.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/payments.h"
#include "storereports/report_files.h"

namespace {

constexpr int32_t kInvoices = 300000;
constexpr int kLinesPerInvoice = 5;

const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);

// Spreads the invoices evenly over 365 days, about 822 a day. Invoice 150,000 falls 182.5 days
// after the first, at noon on 1 July 2024. The floating-point step keeps the fraction, which gives
// each invoice its time of day.
CDateTime InvoiceDate(int32_t j) { return CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid}; }

struct CGeneratedStore {
    CBenchFolder Folder;

    CGeneratedStore() {
        // Head is reset first, so the store number set next survives.
        Head = CHead();
        Head.StoreNumber = 3;
        std::filesystem::create_directories(LocalSet.GetFileName("Remote Folder"));
        WriteBenchInvoices(
            kInvoices, kLinesPerInvoice,
            [](CSale& sale, int32_t j) {
                sale.SaleTime = InvoiceDate(j);
                sale.Paid = 1;
                sale.Open = 0;
                // These header amounts are fixed and not summed from the lines. Subtotal 12.50
                // plus tax 1.00 gives 13.50, the same amount that WritePayments records for each
                // invoice.
                sale.Subtotal = 12.5f;
                sale.Tax1 = 1;
                sale.Total = 13.5f;
                sale.CostTotal = 6;
                sale.CustomersServed = 1;
            },
            [](CSaleItem& line, int32_t j, int k) {
                SetFieldText(line.ItemNumber, "SKU");
                line.Product = static_cast<uint16_t>(k + 1);
                line.Discount = (j + k) % 4 == 0 ? 10.0f : 0.0f;
                line.Amount = line.Price * (1 - line.Discount / 100);
            });
        WritePayments();
    }

    static void WritePayments() {
        CFile file;
        BenchMust(file.Open(LocalSet.GetFileName("Payments"), OpenFlags::CreateWrite), "payments.Open");
        // The header states the record count ahead of the records, so the loop below must write
        // exactly kInvoices of them.
        const CPaymentHeader header{kPaymentHeaderMark, kInvoices};
        BenchMust(file.Write(&header, sizeof header), "payments.Write");
        std::vector<CPaymentRecord> block(10000);
        // Whole blocks of 10,000 are written, 30 in all. kInvoices must stay a multiple of the
        // block size, or the file would hold more records than its header says.
        for (int32_t base = 0; base < kInvoices; base += 10000) {
            for (int32_t i = 0; i < 10000; ++i) {
                CPaymentRecord& p = block[static_cast<size_t>(i)];
                p.PaymentNumber = base + i;
                // Payment and invoice numbers are equal, giving each invoice one payment.
                p.InvoiceNumber = base + i;
                // The block base is even, so the parity of i is that of the invoice: even ones pay
                // cash without a tip, odd ones by Visa with a tip of 1.
                p.PayType = static_cast<uint8_t>(i % 2 == 0 ? kPayCash : kPayVisa);
                p.Amount = 13.5f;
                p.Tip = i % 2 == 0 ? 0 : 1;
                p.Date = InvoiceDate(base + i);
            }
            BenchMust(file.Write(block.data(), static_cast<uint32_t>(block.size() * sizeof(CPaymentRecord))),
                      "payments.Write");
        }
    }
};

CGeneratedStore& Store() {
    static CGeneratedStore store;
    return store;
}

void BM_WriteDailySalesFile(benchmark::State& state) {
    Store();
    // The build is checked on each run, so a failed one cannot pass for a fast one.
    TimeAgainstRawRead(state, {"Invoices", "Sold", "Payments"}, [] { BenchMust(WriteDailySalesFile(), "WriteDailySalesFile"); });
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_WriteDailySalesFile)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
