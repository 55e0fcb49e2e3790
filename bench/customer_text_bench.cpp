// Customers to and from text on a full store (65,000 customers). Goals: the full export within
// 3x a raw read of Cust.tlr plus writing the output's bytes; the import of that file within 3x
// reading the file plus writing both customer files raw. The x_raw_read counter is the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_store.h"
#include "customers/customer_text.h"
#include "platform/file.h"
#include "platform/text.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/localset.h"

namespace {

constexpr unsigned kCustomers = 65000;

struct CFullStore : CBenchFolder {
    CFullStore() {
        Head = CHead();
        Head.CustomerCapacity = kCustomers;
        CCustomerIndexHeader header;
        header.Count = kCustomers;
        header.NextId = kCustomers + 1;
        std::vector<CCustomerIndexEntry> entries(kCustomers);
        std::vector<CCustomer> records(kCustomers);
        for (unsigned i = 0; i < kCustomers; ++i) {
            CCustomer& c = records[i];
            c.Id = static_cast<uint16_t>(i + 1);
            SetFieldText(c.Name, "Customer " + std::to_string(i));
            SetFieldText(c.Company, "Company " + std::to_string(i % 977) + " Ltd");
            SetFieldText(c.Address, std::to_string(i % 300) + " Main Street");
            SetFieldText(c.City, "Aarhus");
            SetFieldText(c.PostalCode, std::to_string(8000 + i % 100));
            SetFieldText(c.Phone, "(55) " + std::to_string(1000000 + i * 7));
            SetFieldText(c.Notes, "First line\r\nSecond line");
            c.Balance = static_cast<float>(i % 1000) / 4;
            c.PurchaseTotal = static_cast<float>(i);
            entries[i] = MakeCustomerIndexEntry(c);
        }
        CFile index, cust;
        BenchMust(index.Open(Folder + "CustIdx.tlr", OpenFlags::CreateWrite), "index.Open");
        BenchMust(index.Write(&header, sizeof header), "index.Write");
        BenchMust(index.Write(entries.data(), static_cast<uint32_t>(entries.size() * sizeof entries[0])), "index.Write");
        BenchMust(cust.Open(Folder + "Cust.tlr", OpenFlags::CreateWrite), "cust.Open");
        BenchMust(cust.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof records[0])), "cust.Write");
        cust.Close();
        index.Close();
        LoadBenchCustomerIndex();
    }
    std::string Text() const { return Folder + "Customer.txt"; }
};

// Writes bytes to a scratch file in 1 MB blocks, as the least any writer of them costs.
void WriteRaw(const std::string& path, size_t bytes) {
    static std::vector<char> buffer(1 << 20, 'x');
    CFile file;
    BenchMust(file.Open(path, OpenFlags::CreateWrite), "scratch.Open");
    for (size_t left = bytes; left > 0;) {
        const size_t n = std::min(left, buffer.size());
        BenchMust(file.Write(buffer.data(), static_cast<uint32_t>(n)), "scratch.Write");
        left -= n;
    }
}

size_t LengthOf(const std::string& path) {
    CFile file;
    BenchMust(file.Open(path, OpenFlags::ReadShared), "length.Open");
    return static_cast<size_t>(file.GetLength());
}

void ExportAll(const std::string& path) {
    std::string failure;
    BenchMust(WriteCustomerText(path, true, PickCustomerSlots(CCustomerExportPick{}), {}, failure), "WriteCustomerText");
}

void BM_ExportCustomers(benchmark::State& state) {
    CFullStore store;
    ExportAll(store.Text());
    const size_t bytes = LengthOf(store.Text());
    TimeAgainstRaw(state, [&] { ExportAll(store.Text()); },
                   [&] {
                       ReadRaw({"Customers"});
                       WriteRaw(store.Folder + "scratch.bin", bytes);
                   });
    state.counters["file_mb"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ExportCustomers)->UseManualTime()->Unit(benchmark::kMillisecond);

// The import as the customer list runs it: the file checked whole, then its good lines stored
// a block at a time. The store is emptied before each import and the raw side's files removed, so that both
// write into files that hold nothing yet; the raw side reads the file and writes as many bytes
// as both customer files then hold.
void BM_ImportCustomers(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    CFullStore store;
    ExportAll(store.Text());
    const size_t indexBytes = sizeof(CCustomerIndexHeader) + kCustomers * sizeof(CCustomerIndexEntry);
    const size_t recordBytes = kCustomers * sizeof(CCustomer);
    const std::string scratchIndex = store.Folder + "scratch1.bin", scratchRecords = store.Folder + "scratch2.bin";
    double workSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        CreateCustomerFiles();
        std::filesystem::remove(scratchIndex);
        std::filesystem::remove(scratchRecords);
        const auto start = Clock::now();
        std::string bytes, failure;
        BenchMust(ReadCustomerTextFile(store.Text(), bytes, failure), "ReadCustomerTextFile");
        CCustomerTextCheck check = CheckCustomerText(bytes);
        BenchMust(check.Good.size() == kCustomers, "CheckCustomerText");
        BenchMust(StoreCheckedCustomers(bytes, check).empty(), "StoreCheckedCustomers");
        check = {};
        const auto imported = Clock::now();
        std::string again;
        BenchMust(ReadCustomerTextFile(store.Text(), again, failure), "raw read");
        benchmark::DoNotOptimize(again.data());
        WriteRaw(scratchIndex, indexBytes);
        WriteRaw(scratchRecords, recordBytes);
        const auto raw = Clock::now();
        const double seconds = std::chrono::duration<double>(imported - start).count();
        state.SetIterationTime(seconds);
        workSeconds += seconds;
        rawSeconds += std::chrono::duration<double>(raw - imported).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_read_ms"] = rawSeconds * 1000 / n;
    state.counters["x_raw_read"] = rawSeconds > 0 ? workSeconds / rawSeconds : 0;
}
BENCHMARK(BM_ImportCustomers)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
