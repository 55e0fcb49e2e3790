// The customer index of a full store (65,000 customers), as the windows and the caller-ID
// listener use it. Goals: a search of the customer list in under 50 ms, a find by phone or by
// name in under 10 ms, loading the whole index in under 0.3 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/localset.h"

namespace {

constexpr unsigned kCustomers = 65000;

// A data folder of its own holding both customer files, removed afterwards.
struct CScratchStore {
    std::string Folder;
    CScratchStore() {
        char pattern[] = "/tmp/tillora-bench-XXXXXX";
        Folder = std::string(mkdtemp(pattern)) + "/";
        LocalSet = CLocalSet();
        SetFieldText(LocalSet.LocalFilePath, Folder + "LocalFileNames.plf");
        SetFieldText(LocalSet.DataFolder, Folder);
        Head = CHead();
        Head.CustomerCapacity = kCustomers;
        WriteFiles();
        CustomerIndex = CCustomerIndexHeader();
        CustomerEntries.clear();
        AllocateCustomerIndex();
        RefreshCustomerIndex(true);
    }
    ~CScratchStore() {
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }

    void WriteFiles() const {
        static const char* const kSurnames[] = {"Smith", "Jones", "Brown", "Taylor", "Nielsen", "Hansen", "Miller", "Wilson"};
        CCustomerIndexHeader header;
        header.Count = kCustomers;
        header.NextId = kCustomers + 1;
        std::vector<CCustomerIndexEntry> entries(kCustomers);
        std::vector<CCustomer> records(kCustomers);
        for (unsigned i = 0; i < kCustomers; ++i) {
            CCustomer& c = records[i];
            c.Id = static_cast<uint16_t>(i + 1);
            SetFieldText(c.Name, std::string(kSurnames[i % 8]) + " " + std::to_string(i));
            SetFieldText(c.Company, "Company " + std::to_string(i % 977) + " Ltd");
            SetFieldText(c.Phone, "(55) " + std::to_string(1000000 + i * 7));
            SetFieldText(c.CustomerIdText, "C" + std::to_string(i));
            entries[i] = MakeCustomerIndexEntry(c);
        }
        CFile index, cust;
        index.Open(Folder + "CustIdx.tlr", OpenFlags::CreateWrite);
        index.Write(&header, sizeof header);
        index.Write(entries.data(), static_cast<uint32_t>(entries.size() * sizeof entries[0]));
        cust.Open(Folder + "Cust.tlr", OpenFlags::CreateWrite);
        cust.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof records[0]));
    }
};

void BM_SearchCustomerList(benchmark::State& state) {
    CScratchStore store;
    for (auto _ : state) {
        auto rows = SearchCustomerRows("nothing like it");  // no match: every entry is tested
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_SearchCustomerList)->Unit(benchmark::kMillisecond);

void BM_FindCustomerByPhone(benchmark::State& state) {
    CScratchStore store;
    const std::string last = " (55) " + std::to_string(1000000 + (kCustomers - 1) * 7) + " ";
    for (auto _ : state) {
        uint16_t slot = 0;
        benchmark::DoNotOptimize(FindCustomerByPhone(last, slot));
    }
}
BENCHMARK(BM_FindCustomerByPhone)->Unit(benchmark::kMillisecond);

void BM_FindCustomerSlotByName(benchmark::State& state) {
    CScratchStore store;
    const std::string last = "brown " + std::to_string(kCustomers - 6);  // near the end
    for (auto _ : state) {
        uint16_t slot = 0;
        benchmark::DoNotOptimize(FindCustomerSlotByName(last, slot));
    }
}
BENCHMARK(BM_FindCustomerSlotByName)->Unit(benchmark::kMillisecond);

void BM_LoadCustomerIndex(benchmark::State& state) {
    CScratchStore store;
    for (auto _ : state) RefreshCustomerIndex(true);
}
BENCHMARK(BM_LoadCustomerIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
