// The daily sales summary and the serial numbers over a large store: 300,000 invoices over one
// year with 1,500,000 sold lines, every tenth line with a serial number, and 300,000 payments.
// Goals: the summary of all 365 days within 4 x the raw read of "Invoices" and "Sold" (and ten
// times faster than SQLite's per-day sums of the lines, 1.5 s on the build machine); Serial# of
// the whole store within 4 x the raw read.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_invoices.h"
#include "bench_store.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/daily_summary.h"
#include "reports/sold_lists.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/payments.h"

namespace {

constexpr int32_t kInvoices = 300000;
constexpr int kLinesPerInvoice = 5;
constexpr int kSerialEvery = 10;

const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);
const CDateTime kLastMoment = CDateTime::FromParts(2024, 12, 31, 23, 59, 59);

CDateTime InvoiceDate(int32_t j) { return CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid}; }

struct CGeneratedStore {
    CBenchFolder Folder;

    CGeneratedStore() {
        BenchMust(Head.Save() == 0, "Head.Save");
        int32_t serials = 0;
        WriteBenchInvoices(
            kInvoices, kLinesPerInvoice,
            [](CSale& sale, int32_t j) {
                sale.SaleTime = InvoiceDate(j);
                sale.Paid = 1;
                sale.Open = 0;
                sale.Tax1 = 1.25f;
                sale.Total = 13.75f;
            },
            [&](CSaleItem& line, int32_t j, int k) {
                SetFieldText(line.ItemNumber, "SKU-" + std::to_string((j * kLinesPerInvoice + k) % 65000));
                SetFieldText(line.Description, "Generated product");
                line.Amount = line.Price * line.Qty;
                if ((j * kLinesPerInvoice + k) % kSerialEvery == 0) line.SerialRecord = serials++;
            });
        // The serial numbers' side file: one 30-byte text a numbered line.
        CFile file;
        BenchMust(file.Open(LocalSet.GetFileName(kSerialFile.Name), OpenFlags::CreateWrite), "serial.Open");
        BenchMust(file.Write(&serials, sizeof serials), "serial.Write");
        std::vector<char> texts(static_cast<size_t>(serials) * 30, 0);
        for (int32_t n = 0; n < serials; ++n) {
            const std::string text = "SN-" + std::to_string(n);
            std::copy(text.begin(), text.end(), texts.begin() + static_cast<std::ptrdiff_t>(n) * 30);
        }
        BenchMust(file.Write(texts.data(), static_cast<uint32_t>(texts.size())), "serial.Write");
        // One payment a sale, in date order.
        CFile payments;
        BenchMust(payments.Open(LocalSet.GetFileName("Payments"), OpenFlags::CreateWrite), "payments.Open");
        const CPaymentHeader header{kPaymentHeaderMark, kInvoices};
        BenchMust(payments.Write(&header, sizeof header), "payments.Write");
        std::vector<CPaymentRecord> records(kInvoices);
        for (int32_t j = 0; j < kInvoices; ++j) {
            CPaymentRecord& p = records[static_cast<size_t>(j)];
            p.PayType = static_cast<uint8_t>(j % 3 == 0 ? kPayVisa : kPayCash);
            p.Amount = 13.75f;
            p.PaymentNumber = j;
            p.InvoiceNumber = j;
            p.Date = InvoiceDate(j);
        }
        BenchMust(payments.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof(CPaymentRecord))),
                  "payments.Write");
    }
};

CGeneratedStore& Store() {
    static CGeneratedStore store;
    return store;
}

void BM_SalesSummaryOfAYear(benchmark::State& state) {
    Store();
    CReportFields fields;
    TimeAgainstRawRead(state, {"Invoices", "Sold"},
                       [&] { SalesSummaryFields(kFirstDay, kLastMoment, kLastMoment, fields); });
    BenchMust(fields.Body.find("Totals\t300000\t") != std::string::npos, "every sale is counted");
}
BENCHMARK(BM_SalesSummaryOfAYear)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SerialNumbersOfTheStore(benchmark::State& state) {
    Store();
    CReportFields fields;
    TimeAgainstRawRead(state, {"Invoices", "Sold"}, [&] {
        BenchMust(SoldListFields(SoldList::SerialNumbers, kFirstDay, kLastMoment, fields), "serial numbers");
    });
    BenchMust(fields.Title.find("Sales Count:   300000") != std::string::npos, "every sale is counted");
}
BENCHMARK(BM_SerialNumbersOfTheStore)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
