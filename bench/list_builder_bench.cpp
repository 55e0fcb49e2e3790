// The List Builder on a full store: 65,000 customers, 300,000 invoices with 1,500,000 sold
// lines. Goals: Search All within 3x a raw read of "Invoices" and "Sold" and no slower than
// SQLite answering the same question on the same rows (x_raw_read, x_sqlite); the 65,000 rows
// it then adds within 2x inserting the same rows alone (x_insert).
//
// The SQLite rows carry the indexes a store holding them would have: sold lines by item number
// and by invoice. The item question is the one that index answers without reading the lines; the
// department question must look at every line in both stores.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_invoices.h"
#include "bench_store.h"
#include "customers/list_builder.h"
#include "customers/list_builder_dlg.h"
#include "platform/controls.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "store/customers.h"
#include "store/head.h"

namespace {

constexpr unsigned kCustomers = 65000;
constexpr int32_t kInvoices = 300000;
constexpr int kLinesPerInvoice = 5;
constexpr uint8_t kDepartments = 40;
const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);

uint16_t CustomerOf(int32_t j) { return static_cast<uint16_t>(j % kCustomers + 1); }
std::string ItemNumber(int32_t n) { return "SKU-" + std::to_string(100000 + n % 20000); }
uint8_t DepartmentOf(int32_t j, int k) { return static_cast<uint8_t>((j * 7 + k) % kDepartments + 1); }
float AmountOf(int k) { return 2.5f * static_cast<float>(k + 1); }

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return;
    std::fprintf(stderr, "sqlite: %s: %s\n", sql, error ? error : "");
    std::abort();
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    BenchMust(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK, sql);
    return stmt;
}

struct CListStore {
    CBenchFolder Folder;
    sqlite3* Db = nullptr;

    CListStore() {
        Head = CHead();
        Head.CustomerCapacity = kCustomers;
        WriteCustomers();
        WriteBenchInvoices(
            kInvoices, kLinesPerInvoice,
            [](CSale& sale, int32_t j) {
                sale.Customer = CustomerOf(j);
                sale.SaleTime = CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid};
                sale.Subtotal = 37.5f;
                sale.Open = 0;
            },
            [](CSaleItem& line, int32_t j, int k) {
                SetFieldText(line.ItemNumber, ItemNumber(j * kLinesPerInvoice + k));
                line.Department = DepartmentOf(j, k);
                line.Amount = AmountOf(k);
                line.Product = 1;
            });
        WriteDatabase();
    }
    ~CListStore() { sqlite3_close(Db); }
    CListStore(const CListStore&) = delete;
    CListStore& operator=(const CListStore&) = delete;

    void WriteCustomers() {
        CCustomerIndexHeader header;
        header.Count = kCustomers;
        header.NextId = kCustomers + 1;
        std::vector<CCustomerIndexEntry> entries(kCustomers);
        std::vector<CCustomer> records(kCustomers);
        for (unsigned i = 0; i < kCustomers; ++i) {
            CCustomer& c = records[i];
            c.Id = static_cast<uint16_t>(i + 1);
            SetFieldText(c.Name, "Customer " + std::to_string(i));
            SetFieldText(c.Email, "customer" + std::to_string(i) + "@example.com");
            c.PurchaseCount = static_cast<uint16_t>(i % 40);
            c.PurchaseTotal = static_cast<float>(i % 40) * 37.5f;
            c.Balance = static_cast<float>(i % 100);
            entries[i] = MakeCustomerIndexEntry(c);
        }
        CFile index, cust;
        BenchMust(index.Open(Folder.Folder + "CustIdx.tlr", OpenFlags::CreateWrite), "index.Open");
        BenchMust(index.Write(&header, sizeof header), "index.Write");
        BenchMust(index.Write(entries.data(), static_cast<uint32_t>(entries.size() * sizeof entries[0])), "index.Write");
        BenchMust(cust.Open(Folder.Folder + "Cust.tlr", OpenFlags::CreateWrite), "cust.Open");
        BenchMust(cust.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof records[0])), "cust.Write");
        cust.Close();
        index.Close();
        LoadBenchCustomerIndex();
    }

    void WriteDatabase() {
        BenchMust(sqlite3_open((Folder.Folder + "peer.db").c_str(), &Db) == SQLITE_OK, "sqlite3_open");
        Exec(Db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
        Exec(Db, "CREATE TABLE invoices(number INTEGER PRIMARY KEY, customer INTEGER, open INTEGER, sale_time REAL,"
                 " subtotal REAL);"
                 "CREATE TABLE sold(invoice INTEGER, slot INTEGER, item_number TEXT, department INTEGER, amount REAL,"
                 " PRIMARY KEY(invoice, slot)) WITHOUT ROWID;");
        Exec(Db, "BEGIN");
        sqlite3_stmt* invoice = Prepare(Db, "INSERT INTO invoices VALUES(?1, ?2, 0, ?3, 37.5)");
        sqlite3_stmt* line = Prepare(Db, "INSERT INTO sold VALUES(?1, ?2, ?3, ?4, ?5)");
        for (int32_t j = 0; j < kInvoices; ++j) {
            sqlite3_bind_int64(invoice, 1, j);
            sqlite3_bind_int64(invoice, 2, CustomerOf(j));
            sqlite3_bind_double(invoice, 3, kFirstDay.Value + j * (365.0 / kInvoices));
            BenchMust(sqlite3_step(invoice) == SQLITE_DONE, "insert invoice");
            sqlite3_reset(invoice);
            for (int k = 0; k < kLinesPerInvoice; ++k) {
                const std::string item = ItemNumber(j * kLinesPerInvoice + k);
                sqlite3_bind_int64(line, 1, j);
                sqlite3_bind_int64(line, 2, k);
                sqlite3_bind_text(line, 3, item.data(), static_cast<int>(item.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(line, 4, DepartmentOf(j, k));
                sqlite3_bind_double(line, 5, AmountOf(k));
                BenchMust(sqlite3_step(line) == SQLITE_DONE, "insert line");
                sqlite3_reset(line);
            }
        }
        sqlite3_finalize(invoice);
        sqlite3_finalize(line);
        Exec(Db, "COMMIT");
        Exec(Db, "CREATE INDEX sold_item ON sold(item_number COLLATE NOCASE); ANALYZE;");
    }
};

CListStore& Store() {
    static CListStore store;
    return store;
}

// The same question of SQLite: the customers whose finished sales since the start hold lines
// that match, with their amounts not netting to 0.
size_t AskSqlite(const char* where, const std::string& value) {
    const std::string sql =
        std::string("SELECT i.customer FROM sold s JOIN invoices i ON i.number = s.invoice WHERE ") + where +
        " AND i.customer <> 0 AND i.open = 0 AND i.sale_time >= ?2 GROUP BY i.customer"
        " HAVING abs(sum(s.amount)) >= 0.005 ORDER BY i.customer";
    sqlite3_stmt* stmt = Prepare(Store().Db, sql.c_str());
    sqlite3_bind_text(stmt, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(stmt, 2, CDateTime::FromParts(1900, 1, 1, 1, 1, 1).Value);
    size_t rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) ++rows;
    sqlite3_finalize(stmt);
    return rows;
}

// Search All, a raw read of both files and SQLite in turns, so that all three meet the same load.
void TimeSearch(benchmark::State& state, const CSalesFilter& filter, const char* where, const std::string& value) {
    using Clock = std::chrono::steady_clock;
    Store();
    double work = 0, raw = 0, peer = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::vector<uint16_t> ids;
        BenchMust(SearchAllCustomers(filter, ids) == CSearchResult::Listed && !ids.empty(), "SearchAllCustomers");
        const auto searched = Clock::now();
        ReadRaw({"Invoices", "Sold"});
        const auto read = Clock::now();
        BenchMust(AskSqlite(where, value) == ids.size(), "the same customers from SQLite");
        const auto asked = Clock::now();
        const double seconds = std::chrono::duration<double>(searched - start).count();
        state.SetIterationTime(seconds);
        work += seconds;
        raw += std::chrono::duration<double>(read - searched).count();
        peer += std::chrono::duration<double>(asked - read).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_read_ms"] = raw * 1000 / n;
    state.counters["sqlite_ms"] = peer * 1000 / n;
    state.counters["x_raw_read"] = raw > 0 ? work / raw : 0;
    state.counters["x_sqlite"] = peer > 0 ? work / peer : 0;
}

void BM_SearchAllByItem(benchmark::State& state) {
    CSalesFilter filter;
    filter.ItemNumber = "sku-100123";
    filter.Start = CDateTime::FromParts(1900, 1, 1, 1, 1, 1);
    TimeSearch(state, filter, "s.item_number = ?1 COLLATE NOCASE", filter.ItemNumber);
}
BENCHMARK(BM_SearchAllByItem)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SearchAllByDepartment(benchmark::State& state) {
    CSalesFilter filter;
    filter.Department = 7;
    filter.Start = CDateTime::FromParts(1900, 1, 1, 1, 1, 1);
    TimeSearch(state, filter, "s.department = ?1 + 0", "7");
}
BENCHMARK(BM_SearchAllByDepartment)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- the rows ----

constexpr UINT IDD_BENCH_LIST = 9901;
constexpr int IDC_BENCH_LIST = 1000;
const CDialogResource ListWindow({
    IDD_BENCH_LIST, 0, 0, 400, 200, "List Builder", DS_CENTER | WS_CAPTION, "MS Sans Serif", 8, 0,
    {Control("", IDC_BENCH_LIST, CtlKind::ListView, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, 0, 0, 400, 200)}});

CListCtrl* OpenList(CDialog& dialog) {
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_BENCH_LIST));
    for (int c = 0; c < kListBuilderColumns; ++c) list->InsertColumn(c, "Column", LVCFMT_LEFT, 60);
    return list;
}

// Adding every customer (no filter, as Search All without one) against inserting the same rows'
// texts, made beforehand, into a list of their own.
void BM_AddRows(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Store();
    std::vector<uint16_t> ids;
    BenchMust(SearchAllCustomers(CSalesFilter{}, ids) == CSearchResult::Listed && ids.size() == kCustomers, "ids");
    std::vector<std::vector<std::string>> texts;
    BenchMust(ReadCustomersOf(ids, [&](const CCustomer& c) { texts.push_back(ListBuilderRow(c)); }), "texts");
    const CListBuilderFilter filter;
    double work = 0, alone = 0;
    for (auto _ : state) {
        CDialog first(IDD_BENCH_LIST);
        CListCtrl* list = OpenList(first);
        const auto start = Clock::now();
        CListBuilderRows rows(*list);
        BenchMust(ReadCustomersOf(ids,
                                  [&](const CCustomer& c) {
                                      if (PassesCustomerFilter(c, filter)) rows.Add(c);
                                  }),
                  "ReadCustomersOf");
        const auto added = Clock::now();
        BenchMust(list->GetItemCount() == static_cast<int>(kCustomers), "rows");
        CDialog second(IDD_BENCH_LIST);
        CListCtrl* plain = OpenList(second);
        const auto begin = Clock::now();
        for (const auto& row : texts) {
            const int r = plain->InsertItem(plain->GetItemCount(), row[0]);
            for (int c = 1; c < kListBuilderColumns; ++c) plain->SetItemText(r, c, row[static_cast<size_t>(c)]);
        }
        const auto inserted = Clock::now();
        const double seconds = std::chrono::duration<double>(added - start).count();
        state.SetIterationTime(seconds);
        work += seconds;
        alone += std::chrono::duration<double>(inserted - begin).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["insert_ms"] = alone * 1000 / n;
    state.counters["x_insert"] = alone > 0 ? work / alone : 0;
}
BENCHMARK(BM_AddRows)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
