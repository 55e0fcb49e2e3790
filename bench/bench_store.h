#pragma once
// What the benchmark programs share: a data folder of their own, generated products, and the
// raw read that the store's scans are measured against.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/file.h"
#include "platform/text.h"
#include "store/customers.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/progress.h"

// A benchmark set up on files that could not be written would time nothing: it stops at once.
inline void BenchMust(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "benchmark setup failed: %s\n", what);
    std::abort();
}

// A data folder under the system's temporary folder with LocalSet pointed at it, removed when
// the object goes.
struct CBenchFolder {
    std::string Folder;
    CBenchFolder() {
        char pattern[] = "/tmp/tillora-bench-XXXXXX";
        Folder = std::string(mkdtemp(pattern)) + "/";
        LocalSet = CLocalSet();
        SetFieldText(LocalSet.LocalFilePath, Folder + "LocalFileNames.plf");
        SetFieldText(LocalSet.DataFolder, Folder);
    }
    ~CBenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
    CBenchFolder(const CBenchFolder&) = delete;
    CBenchFolder& operator=(const CBenchFolder&) = delete;
};

// Writes products 1 to count into "Products" and the index that names them. fill(record, n)
// sets the fields of the record at position n, its item number among them.
template <typename Fill>
void WriteBenchProducts(int count, Fill fill) {
    const CProductIndexHeader header{0, static_cast<uint16_t>(count), static_cast<uint16_t>(count + 1), 1, 0};
    std::vector<CProductIndexEntry> entries(static_cast<size_t>(count));
    std::vector<CProduct> records(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n) {
        CProduct& record = records[static_cast<size_t>(n)];
        record.ProductNumber = static_cast<uint16_t>(n + 1);
        fill(record, n);
        CProductIndexEntry& entry = entries[static_cast<size_t>(n)];
        entry = {record.ProductNumber, 1, 0, {}};
        SetFieldText(entry.ItemNumber, FieldText(record.ItemNumber));
    }
    CFile index, products;
    BenchMust(index.Open(LocalSet.GetFileName("Product Index"), OpenFlags::CreateWrite), "index.Open");
    BenchMust(index.Write(&header, sizeof header), "index.Write");
    BenchMust(index.Write(entries.data(), static_cast<uint32_t>(entries.size() * sizeof(CProductIndexEntry))), "index.Write");
    BenchMust(products.Open(LocalSet.GetFileName("Products"), OpenFlags::CreateWrite), "products.Open");
    BenchMust(products.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof(CProduct))), "products.Write");
}

// Loads the customer index of the folder's files, as the start-up does.
inline void LoadBenchCustomerIndex() {
    CustomerIndex = CCustomerIndexHeader();
    CustomerEntries.clear();
    BenchMust(AllocateCustomerIndex(), "AllocateCustomerIndex");
    RefreshCustomerIndex(true);
}

// Reads the logical files through in 1 MB blocks with nothing done to the bytes: what a scan of
// them could cost at best.
inline void ReadRaw(std::initializer_list<const char*> names) {
    static std::vector<char> buffer(1 << 20);
    for (const char* name : names) {
        CFile file;
        BenchMust(file.Open(LocalSet.GetFileName(name), OpenFlags::ReadShared), "file.Open");
        while (file.Read(buffer.data(), static_cast<uint32_t>(buffer.size())) > 0) benchmark::ClobberMemory();
    }
}

// Times work and a raw read in turns, so that both meet the same load of the machine. The
// benchmark's time is the work's (register it with UseManualTime); the counters give the raw
// read's time and the ratio of the two.
template <typename Work, typename Raw>
void TimeAgainstRaw(benchmark::State& state, Work work, Raw raw) {
    using Clock = std::chrono::steady_clock;
    double workSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        work();
        const auto worked = Clock::now();
        raw();
        const auto read = Clock::now();
        const double seconds = std::chrono::duration<double>(worked - start).count();
        state.SetIterationTime(seconds);
        workSeconds += seconds;
        rawSeconds += std::chrono::duration<double>(read - worked).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_read_ms"] = rawSeconds * 1000 / n;
    state.counters["x_raw_read"] = rawSeconds > 0 ? workSeconds / rawSeconds : 0;
}

// The same against the raw read of whole logical files.
template <typename Work>
void TimeAgainstRawRead(benchmark::State& state, std::initializer_list<const char*> names, Work work) {
    TimeAgainstRaw(state, work, [names] { ReadRaw(names); });
}

// The main() of a benchmark program: on Qt's offscreen platform unless told otherwise, with the
// application object made first (the product load's progress window needs it).
// Made for each benchmark by tillora_link_folders: the services of the folders it links.
void InstallLinkedServices();

// What the program's start gives the folders, but the progress window: a benchmark times the
// work alone.
inline void InstallBenchServices() {
    InstallLinkedServices();
    SetProgressMaker(nullptr);
}

inline int RunBenchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformInit(argc, argv);
    InstallBenchServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
