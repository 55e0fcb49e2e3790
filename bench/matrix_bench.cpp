// A product matrix of 2,000 products made in a store of 60,000. Goal: within three times the
// raw writing of the same 2,000 records and index entries, all inside one exclusive open of
// both product files.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "products/matrix.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"

namespace fs = std::filesystem;

namespace {

// Clean copies of both product files are kept aside, and each pass restores them, reloads the
// products and adds a placeholder product with the clock paused. CreateMatrix then turns that base
// into 2,000 products, after which the same amount of data is written raw to the kept copies,
// which are cut back afterwards. Two clock spans feed the x_raw_write counter.
constexpr int kStored = 60000;
// 50 times 40 makes 2,000 combinations. With the stored 60,000 the raw numbers end at 62,000,
// within the 16-bit product number.
constexpr int kSizes = 50, kColours = 40;  // 2,000 products

void BM_CreateMatrix(benchmark::State& state) {
    CBenchFolder folder;
    Head.ProductCapacity = 1000;
    WriteBenchProducts(kStored, [](CProduct& p, int n) {
        SetFieldText(p.ItemNumber, "SKU-" + std::to_string(1000000 + n * 7));
        SetFieldText(p.Description, "Generated product number " + std::to_string(n));
    });
    const std::string products = LocalSet.GetFileName("Products"), index = LocalSet.GetFileName("Product Index");
    // Without an overwrite option copy_file fails if the target exists, so this counts on a new
    // folder. The copies are taken before any pass changes the originals.
    fs::copy_file(products, folder.Folder + "keep.prod");
    fs::copy_file(index, folder.Folder + "keep.idx");
    const std::vector<std::vector<std::string>> lists = {std::vector<std::string>(kSizes, "Size"),
                                                         std::vector<std::string>(kColours, "Colour")};
    using Clock = std::chrono::steady_clock;
    double work = 0, raw = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last pass left its products in the files; without this restore the store would grow
        // from pass to pass.
        fs::copy_file(folder.Folder + "keep.prod", products, fs::copy_options::overwrite_existing);
        fs::copy_file(folder.Folder + "keep.idx", index, fs::copy_options::overwrite_existing);
        // Removing a file that does not exist is no error, so the first pass needs no special
        // case.
        fs::remove(LocalSet.GetFileName("Matrix"));
        // The files were replaced behind the loaded products, so those are dropped before the
        // reload.
        ForgetProducts();
        BenchMust(LoadProducts().empty(), "LoadProducts");
        CProduct base;
        SetFieldText(base.ItemNumber, kMatrixBaseItem);
        SetFieldText(base.Description, "Shirt");
        // Must follow the reload and come before CreateMatrix, which is given the number of this
        // product.
        BenchMust(base.Add(), "placeholder");
        state.ResumeTiming();

        // The library's own time runs on through the raw writing too, so the counters are what
        // separates the two.
        const auto start = Clock::now();
        BenchMust(CreateMatrix(base, base.ProductNumber, "Shirts", "TS", lists) != 0, "CreateMatrix");
        const auto made = Clock::now();
        // The same records and entries written raw at the end of copies of the files.
        {
            CFile prod, idx;
            BenchMust(prod.Open(folder.Folder + "keep.prod", CFile::modeReadWrite), "raw products");
            BenchMust(idx.Open(folder.Folder + "keep.idx", CFile::modeReadWrite), "raw index");
            // Appending starts after the 60,000 stored records. The closing SetLength calls cut
            // the copies back to that size, so the next pass restores the same store.
            prod.Seek(0, CFile::end);
            idx.Seek(0, CFile::end);
            CProduct record = base;
            CProductIndexEntry entry{};
            for (int k = 0; k < kSizes * kColours; ++k) {
                // Numbers run from 60,001 to 62,000, and the index entry takes the same one.
                record.ProductNumber = static_cast<uint16_t>(kStored + 1 + k);
                BenchMust(prod.Write(&record, sizeof record), "raw write");
                entry.Number = record.ProductNumber;
                BenchMust(idx.Write(&entry, sizeof entry), "raw entry");
            }
            (void)prod.SetLength(static_cast<int64_t>(kStored) * sizeof(CProduct));
            (void)idx.SetLength(8 + static_cast<int64_t>(kStored) * sizeof(CProductIndexEntry));
        }
        // Read after the block has ended, so cutting the files back and destroying both file
        // objects count as raw time.
        const auto wrote = Clock::now();
        work += std::chrono::duration<double>(made - start).count();
        raw += std::chrono::duration<double>(wrote - made).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_write_ms"] = raw * 1000 / n;
    state.counters["x_raw_write"] = raw > 0 ? work / raw : 0;
}
// The count is fixed at three because restoring and reloading the store makes a pass far longer
// than its timed part.
BENCHMARK(BM_CreateMatrix)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
