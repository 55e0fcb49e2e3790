// Moving a product button to another place rewrites the product files between the two places.
// Goal: moving the last of 65,000 products to position 0 reads and writes each file's span once,
// so that it costs about one read and one write of both files, not a write per record. The
// reload of all products that follows a move is measured by products_bench, not here.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"

namespace {

constexpr int kProducts = 65000;

struct CMoveStore {
    CBenchFolder Folder;
    CMoveStore() {
        Head.ProductCapacity = kProducts;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.Category = static_cast<uint8_t>(n % 200 + 1);
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(1000000 + n));
            SetFieldText(p.Description, "Generated product number " + std::to_string(n));
        });
        BenchMust(LoadProducts().empty(), "LoadProducts");
    }
};

CMoveStore& Store() {
    static CMoveStore store;
    return store;
}

void MoveLastToFront(benchmark::State& state, CProductChange::MoveMethod method) {
    Store();
    for (auto _ : state) {
        CProductChange change;
        std::string failure;
        BenchMust(change.Open(failure), "Open");
        CProduct last;
        BenchMust(change.Read(kProducts - 1, last), "Read");
        BenchMust(change.Move(kProducts - 1, 0, last, method, failure) == CProductChange::MoveOutcome::Moved, "Move");
        benchmark::DoNotOptimize(change.Close());
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}

void BM_MoveLastToFrontInOneBlock(benchmark::State& state) {
    MoveLastToFront(state, CProductChange::MoveMethod::InOneBlock);
}
BENCHMARK(BM_MoveLastToFrontInOneBlock)->Unit(benchmark::kMillisecond);

// The way taken when the buffer cannot be had, for comparison.
void BM_MoveLastToFrontRecordByRecord(benchmark::State& state) {
    MoveLastToFront(state, CProductChange::MoveMethod::RecordByRecord);
}
BENCHMARK(BM_MoveLastToFrontRecordByRecord)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading and writing both files whole once, alone: what the one-block move is measured against.
void BM_RawReadAndWriteOfBothFiles(benchmark::State& state) {
    Store();
    std::vector<char> bytes;
    for (auto _ : state) {
        for (const char* name : {"Products", "Product Index"}) {
            CFile file;
            BenchMust(file.Open(LocalSet.GetFileName(name), OpenFlags::ReadWrite), "Open");
            bytes.resize(static_cast<size_t>(file.GetLength()));
            BenchMust(file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size(), "Read");
            BenchMust(file.SeekToBegin() >= 0 && file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())), "Write");
        }
    }
}
BENCHMARK(BM_RawReadAndWriteOfBothFiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
