// Finishing a sale in a store of some age. Goal: a sale of 10 stocked lines paid by 2 payments
// is finished (second payment, stock, the stored invoice, the log, the optimize points and the
// day counters) in under 5 ms beside 65,000 products, 100,000 invoices and 200,000 payments,
// with no window or device configured. The same with one of the lines reloading one of 5,000
// stored gift cards: that load costs one more write of the card file and its flush.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_giftcards.h"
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
constexpr int kGiftCards = 5000;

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

// A new invoice of 10 stocked lines with its first payment taken; with giftCard above 0 the
// last line reloads that card with 20.00.
bool StartPaidHalf(CSale& sale, uint16_t giftCard = 0) {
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
    if (giftCard > 0) {
        CSaleItem& line = sale.Items[kLines - 1];
        line.Kind = 9;
        line.Qty = 1;
        line.Price = 20;
        line.GiftCard = giftCard;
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

// The register as the benchmarks finish on it: no cashier to choose, a receipt printer that
// prints no copy.
void SetUpRegister() {
    LocalSet.Cashier = 1;
    LocalSet.MustSelectSalesperson = 0;
    SetFieldText(LocalSet.SlotDevice[0], "Receipt");
    for (auto& copies : LocalSet.Copies) copies = 0;
}

// Times the finish of each sale start makes (false: none made); done says afterwards whether
// the finish did all its work, and why not.
template <typename Start, typename Done>
void TimeFinishes(benchmark::State& state, Start start, Done done) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!start()) {
            state.SkipWithError("no sale");
            return;
        }
        state.ResumeTiming();
        if (!CurrentSale.Finish(1)) {
            state.SkipWithError("not finished");
            return;
        }
        state.PauseTiming();
        if (const char* why = done()) {
            state.SkipWithError(why);
            return;
        }
        state.ResumeTiming();
    }
}

void BM_FinishTenLinesWithTwoPayments(benchmark::State& state) {
    CAgedStore store;
    SetUpRegister();
    int32_t before = 0;
    TimeFinishes(
        state,
        [&] {
            before = StoredPayments();
            return StartPaidHalf(CurrentSale);
        },
        [&]() -> const char* {
            if (CurrentSale.PaymentCount != 2 || StoredPayments() != before + 2)
                return "the sale was not finished by two payments";
            return nullptr;
        });
}
BENCHMARK(BM_FinishTenLinesWithTwoPayments)->Unit(benchmark::kMicrosecond);

void BM_FinishTenLinesReloadingAGiftCard(benchmark::State& state) {
    CAgedStore store;
    WriteBenchGiftCards(kGiftCards, 25);
    SetUpRegister();
    uint16_t card = 0;
    CGiftCard before{};
    TimeFinishes(
        state,
        [&] {
            card = static_cast<uint16_t>(card % kGiftCards + 1);
            return StartPaidHalf(CurrentSale, card) && before.FindById(card, false) == 0;
        },
        [&]() -> const char* {
            CGiftCard after{};
            if (after.FindById(card, false) != 0 || after.Balance != before.Balance + 20) return "the card was not loaded";
            return nullptr;
        });
}
BENCHMARK(BM_FinishTenLinesReloadingAGiftCard)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
