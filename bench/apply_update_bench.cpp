// A remote store applying the main store's update file of 1,000 products to its 65,000.
// Goal: within three times reading the file raw plus reading and writing those records raw.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_update.h"
#include "remote/apply_update.h"
#include "remote/paths.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"

namespace {

constexpr int kProducts = 65000;
constexpr int kListed = 1000;
constexpr uint8_t kNumber = 4;

std::string ItemOf(int n) { return "ITEM-" + std::to_string(n); }

// The store and the update text are made once and used by both sides of the comparison. The text
// is built from this same catalogue, so the item numbers it is asked to list are ones the products
// hold.
struct CRemoteCatalogue {
    CBenchFolder Folder;
    std::vector<int> Positions;
    std::string Text;

    CRemoteCatalogue() {
        Head = CHead();
        Head.ProductCapacity = kProducts;
        Head.StoreNumber = 2;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            SetFieldText(p.ItemNumber, ItemOf(n));
            SetFieldText(p.Description, "Generated product " + std::to_string(n));
            p.Prices[0] = 12.5f;
            p.Cost = 8;
            p.Stock = 10;
        });
        BenchMust(LoadProducts().empty(), "LoadProducts");
        std::filesystem::create_directories(LocalSet.GetFileName("Remote Folder"));
        std::vector<std::string> listed;
        for (int k = 0; k < kListed; ++k) {
            // One product in every 65000 / 1000 = 65, from position 7: 7, 72, 137 and so on to 999
            // * 65 + 7 = 64942, inside the file. The records to update are thus spread over the
            // whole of "Products".
            Positions.push_back(k * (kProducts / kListed) + 7);
            listed.push_back(ItemOf(Positions.back()));
        }
        std::string messages;
        Text = ProductUpdateText(listed, "ALL", CDateTime::Now(), messages);
    }
    // Puts the same text in place before each run. The timed work and the raw side both call it,
    // so its cost stands on both sides of the ratio.
    void PutFile() const {
        CFile out;
        BenchMust(out.Open(UpdateFileLocal(kNumber), OpenFlags::CreateWrite), "update.Open");
        BenchMust(out.Write(Text.data(), static_cast<uint32_t>(Text.size())), "update.Write");
    }
};

CRemoteCatalogue& Catalogue() {
    static CRemoteCatalogue catalogue;
    return catalogue;
}

// The yardstick: the update file written and read whole, then each listed record read and written
// back with its bytes unchanged, so the catalogue stays as it was for the next run.
void RawReadWrite() {
    CRemoteCatalogue& c = Catalogue();
    c.PutFile();
    {
        CFile in;
        BenchMust(in.Open(UpdateFileLocal(kNumber), OpenFlags::ReadShared), "update.Read");
        std::string bytes(c.Text.size(), '\0');
        in.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
        benchmark::DoNotOptimize(bytes);
    }
    CFile file;
    BenchMust(file.Open(LocalSet.GetFileName("Products"), OpenFlags::ReadWrite), "products.Open");
    CProduct record;
    for (int position : c.Positions) {
        const int64_t at = static_cast<int64_t>(position) * sizeof(CProduct);
        file.Seek(at, CFile::begin);
        file.Read(&record, sizeof record);
        // The read moved the position past the record; without this second seek the write would
        // land on the next product.
        file.Seek(at, CFile::begin);
        BenchMust(file.Write(&record, sizeof record), "products.Write");
    }
}

void BM_ApplyUpdateFile(benchmark::State& state) {
    // Taken before the timing starts, so building the catalogue isn't counted in the first run.
    CRemoteCatalogue& c = Catalogue();
    TimeAgainstRaw(
        state,
        [&] {
            c.PutFile();
            ApplyUpdateFile(kNumber);
        },
        RawReadWrite);
}
BENCHMARK(BM_ApplyUpdateFile)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
