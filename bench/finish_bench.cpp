// Finishing a sale in a store of some age. Goal: a sale of 10 stocked lines paid by 2 payments
// is finished (second payment, stock, the stored invoice, the log, the optimize points and the
// day counters) in under 5 ms beside 65,000 products, 100,000 invoices and 200,000 payments,
// with no window or device configured.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "store/payments.h"
#include "store/products.h"
#include "tender/payments.h"

namespace {

constexpr int kProducts = 65000;
constexpr int32_t kInvoices = 100000;
constexpr int32_t kPayments = 200000;
constexpr int kLines = 10;

void WriteFile(const std::string& name, const void* bytes, size_t count) {
    CFile file;
    BenchMust(file.Open(LocalSet.GetFileName(name), OpenFlags::CreateWrite), "file.Open");
    BenchMust(file.Write(bytes, static_cast<uint32_t>(count)), "file.Write");
}

// Paid invoices and applied payments, two for each invoice, with both optimize points at their
// end, as a store that has been selling for years leaves them.
struct CAgedStore {
    CBenchFolder Folder;
    CAgedStore() {
        Head = CHead();
        Head.ProductCapacity = kProducts;
        Head.MustEnterCashPaid = 0;
        Head.ShowChangeWindow = 0;  // a finish is timed, not the cashier reading the change
        BenchMust(Head.Save() == 0, "Head.Save");
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.Prices[0] = 1.99f + n % 50;
            p.Stock = 1e6f;
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(100000 + n));
            SetFieldText(p.Description, "Generated product " + std::to_string(n));
        });
        BenchMust(LoadProducts().empty(), "LoadProducts");
        BenchMust(AllocateCustomerIndex(), "AllocateCustomerIndex");
        RefreshCustomerIndex(true);

        std::vector<uint8_t> invoices(kInvoicesFile.Offset(kInvoices), 0);
        std::memcpy(invoices.data(), &kInvoices, sizeof kInvoices);
        for (int32_t n = 0; n < kInvoices; ++n) {
            CInvoice& record = *reinterpret_cast<CInvoice*>(invoices.data() + kInvoicesFile.Offset(n));
            record.Header[0] = 1;  // paid, finished
            for (int32_t& sold : record.SoldRecord) sold = -1;
        }
        WriteFile("Invoices", invoices.data(), invoices.size());

        std::vector<uint8_t> payments(PaymentOffset(kPayments), 0);
        const CPaymentHeader header{kPaymentHeaderMark, kPayments};
        std::memcpy(payments.data(), &header, sizeof header);
        for (int32_t n = 0; n < kPayments; ++n) {
            CPayment payment;
            payment.PayType = 1;
            payment.Applied = 1;
            payment.PaymentNumber = n;
            payment.InvoiceNumber = n / 2;
            payment.Amount = 10;
            std::memcpy(payments.data() + PaymentOffset(n), &payment, sizeof payment);
        }
        WriteFile("Payments", payments.data(), payments.size());
        COptSales::Advance();
        COptPay::Advance();
        ReadInvoiceCount(InvoiceCount);
    }
};

// A new invoice of 10 stocked lines with its first payment taken.
bool StartPaidHalf(CSale& sale) {
    sale = CSale();
    if (sale.NewInvoice() < 0) return false;
    for (int slot = 0; slot < kLines; ++slot) {
        CSaleItem& line = sale.Items[slot];
        line.Product = static_cast<uint16_t>(slot * 6000 + 1);
        line.Qty = 2;
        line.Price = 4.99f;
        SetFieldText(line.ItemNumber, "SKU-" + std::to_string(100000 + slot * 6000));
        SetFieldText(line.Description, "Generated product");
    }
    sale.CalcTotals();
    // The totals leave the balance at 0 until it is worked out again from them.
    sale.UpdateBalance();
    CCustomer none;
    CPayment first;
    return !sale.AddPayment(first, none, sale.Total / 2, 0, 1) && sale.PaymentCount == 1 && sale.Balance > 0.01f;
}

int32_t StoredPayments() {
    CPaymentHeader header{kPaymentHeaderMark, 0};
    ReadPaymentHeader(header);
    return header.Count;
}

void BM_FinishTenLinesWithTwoPayments(benchmark::State& state) {
    CAgedStore store;
    LocalSet.Cashier = 1;
    LocalSet.MustSelectSalesperson = 0;
    SetFieldText(LocalSet.SlotDevice[0], "Receipt");
    for (auto& copies : LocalSet.Copies) copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int32_t before = StoredPayments();
        if (!StartPaidHalf(CurrentSale)) {
            state.SkipWithError("no sale");
            return;
        }
        state.ResumeTiming();
        if (!CurrentSale.Finish(1)) {
            state.SkipWithError("not finished");
            return;
        }
        state.PauseTiming();
        if (CurrentSale.PaymentCount != 2 || StoredPayments() != before + 2) {
            state.SkipWithError("the sale was not finished by two payments");
            return;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FinishTenLinesWithTwoPayments)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
