// Paying by gift card beside 5,000 stored cards and 200,000 payments: the payment is added and
// its amount comes off the card together, which costs the card file's write and flush and the
// payment's own flush.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_giftcards.h"
#include "bench_store.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/customers.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/payments.h"
#include "tender/giftcards.h"
#include "tender/payments.h"

namespace {

// Times a gift card payment of 1 on a fresh one-line sale. CCardStore first writes the card and
// payment files and sets up the customer index and invoice count. Each pass then builds
// CurrentSale and reads the card with the clock stopped, times the availability check and
// AddPayment, and reads the card again, untimed, to prove that it paid.
constexpr int kGiftCards = 5000;
constexpr int32_t kPayments = 200000;

void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    CFile file;
    BenchMust(file.Open(LocalSet.GetFileName(name), OpenFlags::CreateWrite), "file.Open");
    BenchMust(file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())), "file.Write");
}

struct CCardStore {
    CBenchFolder Folder;
    CCardStore() {
        WriteBenchGiftCards(kGiftCards, 1000);
        // PaymentOffset(kPayments) is the place just past the last record, so the buffer holds the
        // header and every payment.
        std::vector<uint8_t> payments(PaymentOffset(kPayments), 0);
        const CPaymentHeader paymentHeader{kPaymentHeaderMark, kPayments};
        std::memcpy(payments.data(), &paymentHeader, sizeof paymentHeader);
        for (int32_t n = 0; n < kPayments; ++n) {
            CPaymentRecord payment;
            payment.PayType = kPayCash;
            payment.Applied = 1;
            payment.PaymentNumber = n;
            // Two payments share an invoice: 0 and 1 go to invoice 0, and the last, 199,999, to
            // invoice 99,999.
            payment.InvoiceNumber = n / 2;
            payment.Amount = 10;
            std::memcpy(payments.data() + PaymentOffset(n), &payment, sizeof payment);
        }
        WriteFile("Payments", payments);
        BenchMust(AllocateCustomerIndex(), "AllocateCustomerIndex");
        ReadInvoiceCount(InvoiceCount);
    }
};

void BM_PayOneDollarByGiftCard(benchmark::State& state) {
    CCardStore store;
    LocalSet.Cashier = 1;
    int card = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Card numbers run from 1 to 5,000 and wrap: 5,000 % 5,000 + 1 is 1 again.
        card = card % kGiftCards + 1;
        CurrentSale = CSale();
        if (CurrentSale.NewInvoice() < 0) {
            state.SkipWithError("no sale");
            return;
        }
        CSaleItem& line = CurrentSale.Items[0];
        line.Product = 1;
        line.Qty = 1;
        // The price is above the payment of 1, so the payment covers just part of the sale.
        line.Price = 5;
        SetFieldText(line.ItemNumber, "SKU");
        CurrentSale.CalcTotals();
        CurrentSale.UpdateBalance();
        CGiftCard before{};
        BenchMust(before.FindByNumber(BenchGiftCardNumber(card), false) == 0, "card");
        CCustomer none;
        CPayment payment;
        // The comment carries the card's number into AddPayment; no other argument names the card.
        SetFieldText(payment.Comment, BenchGiftCardNumber(card));
        state.ResumeTiming();
        // As the tender pays: what the card can give, then the payment, which takes it.
        if (GiftCardAvailable(BenchGiftCardNumber(card), 1) != 1 ||
            CurrentSale.AddPayment(payment, none, 1, 0, kPayTypeGiftCard)) {
            state.SkipWithError("not paid");
            return;
        }
        state.PauseTiming();
        CGiftCard after{};
        // A payment that left the card untouched must end the run as an error, not count as a fast
        // pass.
        if (after.FindByNumber(BenchGiftCardNumber(card), false) != 0 || after.Balance != before.Balance - 1 ||
            CurrentSale.PaymentCount != 1) {
            state.SkipWithError("the card did not pay");
            return;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PayOneDollarByGiftCard)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
