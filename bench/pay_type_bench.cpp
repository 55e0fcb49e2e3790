// Sales By Pay Type over a generated year of 300,000 sales of ten staff members, each sale paid
// by one or two payments (450,000 in "Payments"). Goal: one staff member's report within 3 x a
// raw read of the invoice file and the payment file, whose records it reads. The report of
// everyone's sales (no staff member chosen) writes ten times the rows; it is measured beside it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_invoices.h"
#include "bench_store.h"
#include "platform/locale.h"
#include "reports/pay_type.h"
#include "reportview/report_frame.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/payments.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// A year of sales is generated once, and the payments are collected while the sales are being
// written, so that sale and payment refer to each other by number. Both benchmarks build the same
// report over the whole year, for one staff member and for everyone, and hand the work to
// TimeAgainstRawRead with the names of the two files to compare against.
constexpr int32_t kInvoices = 300000;
const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);
// Ends at the last second of the day, so sales made during 31 December are within the period.
const CDateTime kLastDay = CDateTime::FromParts(2024, 12, 31, 23, 59, 59);

// Sets the global locale, settings, terms and staff before writing any sale, since the reports
// work from these globals as well as from the files.
struct CPayTypeStore {
    CBenchFolder Folder;
    CPayTypeStore() {
        SetUserLocale("en_US");
        Head = CHead();
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        TCDB = CEmployeeTable();
        // Ids 1 to 10 match the staff numbers given to the sales below.
        for (uint8_t id = 1; id <= 10; ++id) {
            CEmployee& e = TCDB.Employees[TCDB.EmployeeCount++];
            e.EmployeeId = id;
            SetFieldText(e.Name, "Server " + std::to_string(id));
        }
        std::vector<CPaymentRecord> payments;
        // Half the sales have one payment and half have two, 450,000 in all, so the vector need
        // not grow again.
        payments.reserve(kInvoices * 3 / 2);
        WriteBenchInvoices(
            kInvoices, 0,
            [&](CSale& sale, int32_t j) {
                // Spreads the sales evenly, about 105 seconds apart. 2024 has 366 days, so the
                // last one still falls before 31 December and inside the report's period.
                sale.SaleTime = CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid};
                sale.Paid = 1;
                sale.Open = 0;
                sale.Staff = static_cast<uint8_t>(j % 10 + 1);
                sale.CustomersServed = static_cast<uint8_t>(j % 4 + 1);
                // Even sales get one payment, odd ones two. Staff member 3 has sales 2, 12, 22 and
                // so on, all even, so that report covers 30,000 sales with a single cash payment
                // each.
                const int links = j % 2 + 1;
                sale.PaymentCount = static_cast<uint8_t>(links);
                // Unused slots need -1, because 0 is the number of the first payment.
                for (int k = 0; k < 6; ++k) sale.SlotPayment[k] = -1;
                for (int k = 0; k < links; ++k) {
                    CPaymentRecord p;
                    p.PayType = k == 0 ? kPayCash : kPayVisa;
                    p.Amount = 20.0f + static_cast<float>(j % 50);
                    p.Tip = static_cast<float>(j % 5);
                    p.InvoiceNumber = j;
                    p.Applied = 1;
                    // The number is the payment's position in the file and must be taken before
                    // push_back; the sale's slot then holds the same value.
                    p.PaymentNumber = static_cast<int32_t>(payments.size());
                    p.Date = sale.SaleTime;
                    sale.SlotPayment[k] = p.PaymentNumber;
                    payments.push_back(p);
                }
            },
            [](CSaleItem&, int32_t, int) {});
        CFile file;
        // The count is known only after WriteBenchInvoices has run the callback for the sales, so
        // the payment file is written second.
        const CPaymentHeader header{kPaymentHeaderMark, static_cast<int32_t>(payments.size())};
        BenchMust(file.Open(LocalSet.GetFileName("Payments"), OpenFlags::CreateWrite), "payments.Open");
        BenchMust(file.Write(&header, sizeof header), "payments.Write");
        BenchMust(file.Write(payments.data(), static_cast<uint32_t>(payments.size() * sizeof(CPaymentRecord))),
                  "payments.Write");
    }
};

// Keeps one store for both benchmarks; building it stays outside the timed reports because Store
// is called first.
CPayTypeStore& Store() {
    static CPayTypeStore store;
    return store;
}

void BM_SalesByPayTypeOfOneServer(benchmark::State& state) {
    Store();
    // The benchmark is registered with manual time, so the reported figure is whatever this helper
    // sets, not the length of the whole call.
    TimeAgainstRawRead(state, {"Invoices", "Payments"}, [] {
        CReportFields fields;
        // The fields are new in each run, so no rows pile up from an earlier report.
        SalesByPayTypeFields(3, kFirstDay, kLastDay, fields);
        benchmark::DoNotOptimize(fields.Body.size());
    });
}
BENCHMARK(BM_SalesByPayTypeOfOneServer)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SalesByPayTypeOfEveryone(benchmark::State& state) {
    Store();
    TimeAgainstRawRead(state, {"Invoices", "Payments"}, [] {
        CReportFields fields;
        // Staff number 0 stands for everyone, which brings in the sales with two payments as well.
        SalesByPayTypeFields(0, kFirstDay, kLastDay, fields);
        benchmark::DoNotOptimize(fields.Body.size());
    });
}
BENCHMARK(BM_SalesByPayTypeOfEveryone)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
