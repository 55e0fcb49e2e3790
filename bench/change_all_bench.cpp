// The commands over every listed product in a full catalogue: 65,000 products, 1,000 of them
// listed. Goals: Change All, the all-listed update flags and Set Avg Cost each within three
// times reading and writing those records raw at their positions (the positions found through
// a hash of the item numbers); the product update file within three times reading them raw
// plus writing its bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_store.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/change_all.h"
#include "products/product_update.h"
#include "remote/paths.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"

namespace {

// Times four commands that work on many products at once against plain reads and writes of the
// same records. The benchmarks share one store, built on the first call of Catalogue(): it fills
// Head, writes and loads the product file, then picks the listed item numbers and notes their
// positions. Each benchmark hands TimeAgainstRaw the command and a raw pass that finds its records
// through those positions. Nothing rebuilds the store between benchmarks, so each starts from the
// product file as the earlier ones left it.
constexpr int kProducts = 65000;
constexpr int kListed = 1000;

std::string ItemOf(int n) { return "ITEM-" + std::to_string(n); }

struct CGeneratedCatalogue {
    // Declared first, so the folder is set up before the constructor body writes into it and is
    // destroyed after the other members.
    CBenchFolder Folder;
    std::vector<std::string> Listed;
    std::unordered_map<std::string, int> Positions;

    CGeneratedCatalogue() {
        Head = CHead();
        Head.ProductCapacity = kProducts;
        Head.UpdateNumber = 1;
        // Positions below takes the n given here as the record's place in the file, counted from
        // zero, and the raw passes never check the item number they read.
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            SetFieldText(p.ItemNumber, ItemOf(n));
            SetFieldText(p.Description, "Generated product " + std::to_string(n));
            p.Prices[0] = 12.5f;
            p.Cost = 8;
            p.Stock = 10;
            p.TaxID = 1;
            p.Date = CDateTime::FromParts(2026, 12, 13, 21, 40, 5);
        });
        BenchMust(LoadProducts().empty(), "LoadProducts");
        // RawReadAndWriteBytes creates raw.txt in this folder, and creating a file does not make
        // its folder.
        std::filesystem::create_directories(LocalSet.GetFileName("Remote Folder"));
        for (int k = 0; k < kListed; ++k) {
            // One product in every 65, starting at 7: k = 0 gives 7 and k = 999 gives 64,942,
            // still below 65,000. The offset has to stay under 65 to keep the last one in range.
            const int n = k * (kProducts / kListed) + 7;
            Listed.push_back(ItemOf(n));
            Positions.emplace(Listed.back(), n);
        }
    }
};

CGeneratedCatalogue& Catalogue() {
    static CGeneratedCatalogue catalogue;
    return catalogue;
}

// The listed records read and written back at their positions, nothing else.
void RawReadWrite() {
    CGeneratedCatalogue& c = Catalogue();
    CFile file;
    BenchMust(file.Open(LocalSet.GetFileName("Products"), OpenFlags::ReadWrite), "products.Open");
    CProduct record;
    for (const std::string& item : c.Listed) {
        const int64_t at = static_cast<int64_t>(c.Positions.at(item)) * sizeof(CProduct);
        file.Seek(at, CFile::begin);
        file.Read(&record, sizeof record);
        // Adding zero leaves the stock as read, so the raw pass can run any number of times
        // without changing the catalogue.
        record.Stock += 0;
        // The read moved the file position on by one record; without this second seek the write
        // would land on the next product.
        file.Seek(at, CFile::begin);
        BenchMust(file.Write(&record, sizeof record), "products.Write");
    }
}

// The listed records read raw and as many bytes as the update file holds written.
void RawReadAndWriteBytes(size_t bytes) {
    CGeneratedCatalogue& c = Catalogue();
    CFile file;
    BenchMust(file.Open(LocalSet.GetFileName("Products"), OpenFlags::ReadShared), "products.Open");
    CProduct record;
    for (const std::string& item : c.Listed) {
        file.Seek(static_cast<int64_t>(c.Positions.at(item)) * sizeof(CProduct), CFile::begin);
        file.Read(&record, sizeof record);
        benchmark::DoNotOptimize(record);
    }
    // Only the length has to match the update file, so the content is filler.
    const std::string text(bytes, 'x');
    CFile out;
    BenchMust(out.Open(LocalSet.GetFileName("Remote Folder") + "raw.txt", OpenFlags::CreateWrite), "raw.Open");
    BenchMust(out.Write(text.data(), static_cast<uint32_t>(text.size())), "raw.Write");
}

void BM_ChangeAllAddStock(benchmark::State& state) {
    CGeneratedCatalogue& c = Catalogue();
    CProductFilter request;
    request.Clear();
    request.ChangeOperation = kChangeAddStock;
    request.ChangeValue = 1;
    TimeAgainstRaw(
        state,
        [&] {
            // Starts at zero in each run, so the check below covers exactly one pass: every listed
            // row must have given a changed cell text.
            int shown = 0;
            const std::string messages = ChangeListedProducts(
                c.Listed, [&](CProduct& p) { ApplyListChange(request, kFirstPriceColumn, p); },
                [&](int, const CProduct& p) { shown += !ChangedCellText(request, 9, p).empty(); },
                [](int row) { benchmark::DoNotOptimize(row); });
            BenchMust(messages.empty() && shown == kListed, "ChangeListedProducts");
        },
        RawReadWrite);
}
BENCHMARK(BM_ChangeAllAddStock)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SetAllUpdateFlags(benchmark::State& state) {
    CGeneratedCatalogue& c = Catalogue();
    // Flipped after each run, so within one call of this function every run asks for the opposite
    // of the run before.
    bool set = true;
    TimeAgainstRaw(
        state,
        [&] {
            BenchMust(SetUpdateFlags(c.Listed, set).empty(), "SetUpdateFlags");
            set = !set;
        },
        RawReadWrite);
}
BENCHMARK(BM_SetAllUpdateFlags)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SetAvgCostToCost(benchmark::State& state) {
    CGeneratedCatalogue& c = Catalogue();
    TimeAgainstRaw(
        state, [&] { BenchMust(SetAvgCostToCost(c.Listed, [](int row) { benchmark::DoNotOptimize(row); }).empty(), "SetAvgCostToCost"); },
        RawReadWrite);
}
BENCHMARK(BM_SetAvgCostToCost)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProductUpdateFile(benchmark::State& state) {
    CGeneratedCatalogue& c = Catalogue();
    std::string messages;
    // The text is built once before the timing, only to learn how many bytes the raw side must
    // write.
    const size_t bytes = ProductUpdateText(c.Listed, "ALL", CDateTime::Now(), messages).size();
    TimeAgainstRaw(
        state,
        [&] {
            std::string failure;
            BenchMust(WriteProductUpdateFile(c.Listed, "ALL", failure), "WriteProductUpdateFile");
        },
        [bytes] { RawReadAndWriteBytes(bytes); });
}
BENCHMARK(BM_ProductUpdateFile)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
