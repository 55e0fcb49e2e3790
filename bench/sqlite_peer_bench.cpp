// The store beside SQLite: the same rows (65,000 products, 2,000 customers, 300,000 invoices
// with 1,500,000 sold lines and 600,000 payments) in our files and in an SQLite database (WAL,
// synchronous=FULL) with the indexes its questions need: invoices by sale time and by customer
// and sale time, sold lines by item number and by department, products by item number. Each
// benchmark asks both the same question in turns in one run and reports `x_sqlite` (our time
// over SQLite's) beside `x_raw_read` where the goal is a ratio to a raw read. The one SQLite
// peer of the project: a question measured against SQLite is added here, with the indexes it
// needs. The sales scanners' sums per product are asked of both; their passes are measured
// against a raw read.
// The List Builder's Search All asks which customers bought an item number or in a department.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench_invoices.h"
#include "bench_store.h"
#include "customers/list_builder.h"
#include "inventory/low_qty.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/daily_summary.h"
#include "reports/product_sums.h"
#include "reports/scanners.h"
#include "sale/sale.h"
#include "sale/sales_search.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "store/payments.h"
#include "store/products.h"
#include "store/scans.h"
#include "tender/payments.h"

namespace {

constexpr int kProducts = 65000;
constexpr int32_t kInvoices = 300000;
constexpr int kLinesPerInvoice = 5;
constexpr unsigned kCustomers = 2000;
constexpr int kFinishLines = 10;

const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);
const CDateTime kSecondMonth = CDateTime::FromParts(2024, 2, 1);

CDateTime InvoiceDate(int32_t j) { return CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid}; }
// The last moment of a search's last day, as the search takes it.
double LastMoment(const CDateTime& end) { return end.DateOnly().Value + 86399.0 / 86400.0; }
std::string ItemNumber(int n) { return "SKU-" + std::to_string(100000 + n); }

// SQLite ---------------------------------------------------------------------------------------

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return;
    std::fprintf(stderr, "sqlite: %s: %s\n", sql, error ? error : "");
    std::abort();
}

class CStatement {
public:
    CStatement(sqlite3* db, const char* sql) {
        BenchMust(sqlite3_prepare_v2(db, sql, -1, &Stmt, nullptr) == SQLITE_OK, sql);
    }
    ~CStatement() { sqlite3_finalize(Stmt); }
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;
    CStatement& Bind(int i, double v) { return Check(sqlite3_bind_double(Stmt, i, v)); }
    CStatement& Bind(int i, int64_t v) { return Check(sqlite3_bind_int64(Stmt, i, v)); }
    CStatement& Bind(int i, int v) { return Bind(i, int64_t{v}); }
    CStatement& Bind(int i, const std::string& v) {
        return Check(sqlite3_bind_text(Stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    }
    bool Step() {
        const int rc = sqlite3_step(Stmt);
        BenchMust(rc == SQLITE_ROW || rc == SQLITE_DONE, sqlite3_sql(Stmt));
        return rc == SQLITE_ROW;
    }
    void Run() {
        while (Step()) {
        }
        sqlite3_reset(Stmt);
    }
    void Reset() { sqlite3_reset(Stmt); }
    double Double(int c) const { return sqlite3_column_double(Stmt, c); }
    int64_t Int(int c) const { return sqlite3_column_int64(Stmt, c); }
    const char* Text(int c) const { return reinterpret_cast<const char*>(sqlite3_column_text(Stmt, c)); }

private:
    CStatement& Check(int rc) {
        BenchMust(rc == SQLITE_OK, "sqlite3_bind");
        return *this;
    }
    sqlite3_stmt* Stmt = nullptr;
};

// A sold line keeps its department, as ours do: its product's (the generated products' rule),
// worked out and stored when the line is written, so that every insert of a line (the finish's
// too) gives the values it gave before.
constexpr const char* kSchema = R"(
CREATE TABLE products(position INTEGER PRIMARY KEY, number INTEGER, item_number TEXT, upc TEXT,
    description TEXT, department INTEGER, category INTEGER, price REAL, stock REAL, picture TEXT);
CREATE TABLE customers(id INTEGER PRIMARY KEY, name TEXT, company TEXT, phone TEXT, id_text TEXT);
CREATE TABLE invoices(number INTEGER PRIMARY KEY, sale_time REAL, customer INTEGER, subtotal REAL,
    total REAL, paid INTEGER, open INTEGER, cashier INTEGER, staff INTEGER, register INTEGER);
CREATE TABLE sold(invoice INTEGER, slot INTEGER, product INTEGER, item_number TEXT, description TEXT,
    qty REAL, price REAL, cost REAL,
    department INTEGER AS ((product - 1) % 20 + 1) STORED,
    PRIMARY KEY(invoice, slot)) WITHOUT ROWID;
CREATE TABLE payments(number INTEGER PRIMARY KEY, invoice INTEGER, customer INTEGER, pay_type INTEGER,
    amount REAL, sale_time REAL);
)";
// Made once the rows are in, as a store that had them all along would hold them.
constexpr const char* kIndexes = R"(
CREATE INDEX products_item ON products(item_number);
CREATE INDEX invoices_time ON invoices(sale_time);
CREATE INDEX invoices_customer ON invoices(customer, sale_time);
CREATE INDEX sold_item ON sold(item_number);
CREATE INDEX sold_department ON sold(department);
)";

sqlite3* OpenDatabase(const std::string& path, const char* journal) {
    sqlite3* db = nullptr;
    BenchMust(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "sqlite3_open");
    Exec(db, (std::string("PRAGMA journal_mode=") + journal + "; PRAGMA synchronous=FULL;").c_str());
    return db;
}

void InsertProducts(sqlite3* db) {
    CStatement insert(db, "INSERT INTO products VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, '')");
    for (int n = 0; n < kProducts; ++n) {
        insert.Bind(1, n).Bind(2, n + 1).Bind(3, ItemNumber(n)).Bind(4, std::to_string(4000000000000LL + n));
        insert.Bind(5, "Generated product " + std::to_string(n)).Bind(6, n % 20 + 1).Bind(7, n % 200 + 1);
        insert.Bind(8, 1.99 + n % 50).Bind(9, 1e6).Run();
    }
}

// Both stores ----------------------------------------------------------------------------------

struct CPeerStore {
    CBenchFolder Folder;
    sqlite3* Db = nullptr;        // WAL, synchronous=FULL: every question and the WAL finish
    sqlite3* Rollback = nullptr;  // rollback journal, synchronous=FULL: the other finish

    CPeerStore() {
        Head = CHead();
        Head.ProductCapacity = kProducts;
        Head.CustomerCapacity = kCustomers;
        Head.MustEnterCashPaid = 0;
        Head.ShowChangeWindow = 0;  // a finish is timed, not the cashier reading the change
        BenchMust(Head.Save() == 0, "Head.Save");
        Db = OpenDatabase(Folder.Folder + "peer.db", "WAL");
        Exec(Db, kSchema);
        Exec(Db, "BEGIN");
        WriteProducts();
        WriteCustomers();
        WriteInvoices();
        WritePayments();
        Exec(Db, kIndexes);
        Exec(Db, "COMMIT");
        Exec(Db, "ANALYZE");
        Rollback = OpenDatabase(Folder.Folder + "rollback.db", "DELETE");
        Exec(Rollback, kSchema);
        Exec(Rollback, "BEGIN");
        InsertProducts(Rollback);
        Exec(Rollback, kIndexes);
        Exec(Rollback, "COMMIT");
        BenchMust(LoadProducts().empty(), "LoadProducts");
        LoadBenchCustomerIndex();
        COptSales::Advance();
        COptPay::Advance();
        ReadInvoiceCount(InvoiceCount);
        TCDB = CEmployeeTable();
        TCDB.Employees[TCDB.EmployeeCount++].EmployeeId = 1;
    }
    ~CPeerStore() {
        sqlite3_close(Db);
        sqlite3_close(Rollback);
    }

    void WriteProducts() const {
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.Department = static_cast<uint8_t>(n % 20 + 1);
            p.Category = static_cast<uint8_t>(n % 200 + 1);
            p.Prices[0] = 1.99f + n % 50;
            p.Stock = 1e6f;
            SetFieldText(p.ItemNumber, ItemNumber(n));
            SetFieldText(p.UPC, std::to_string(4000000000000LL + n));
            SetFieldText(p.Description, "Generated product " + std::to_string(n));
        });
        InsertProducts(Db);
    }

    void WriteCustomers() const {
        CCustomerIndexHeader header;
        header.Count = kCustomers;
        header.NextId = kCustomers + 1;
        std::vector<CCustomerIndexEntry> entries(kCustomers);
        std::vector<CCustomer> records(kCustomers);
        CStatement insert(Db, "INSERT INTO customers VALUES(?1, ?2, ?3, ?4, '')");
        for (unsigned i = 0; i < kCustomers; ++i) {
            CCustomer& c = records[i];
            c.Id = static_cast<uint16_t>(i + 1);
            SetFieldText(c.Name, "Customer " + std::to_string(i));
            SetFieldText(c.Company, "Company " + std::to_string(i % 97) + " Ltd");
            SetFieldText(c.Phone, "555-" + std::to_string(1000 + i));
            entries[i] = MakeCustomerIndexEntry(c);
            insert.Bind(1, c.Id).Bind(2, FieldText(c.Name)).Bind(3, FieldText(c.Company)).Bind(4, FieldText(c.Phone)).Run();
        }
        CFile index, cust;
        BenchMust(index.Open(Folder.Folder + "CustIdx.tlr", OpenFlags::CreateWrite), "index.Open");
        BenchMust(index.Write(&header, sizeof header), "index.Write");
        BenchMust(index.Write(entries.data(), static_cast<uint32_t>(entries.size() * sizeof entries[0])), "index.Write");
        BenchMust(cust.Open(Folder.Folder + "Cust.tlr", OpenFlags::CreateWrite), "cust.Open");
        BenchMust(cust.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof records[0])), "cust.Write");
    }

    // Invoice j: dated over one year, for customer j % 2000 + 1, with 5 lines of random products.
    void WriteInvoices() const {
        CStatement invoice(Db, "INSERT INTO invoices VALUES(?1, ?2, ?3, 12.5, 12.5, 1, 0, 1, 0, 1)");
        CStatement line(Db, "INSERT INTO sold VALUES(?1, ?2, ?3, ?4, 'Generated product', ?5, 2.5, 0)");
        uint32_t random = 12345;
        WriteBenchInvoices(
            kInvoices, kLinesPerInvoice,
            [&](CSale& sale, int32_t j) {
                sale.SaleTime = InvoiceDate(j);
                sale.Paid = 1;
                sale.Open = 0;
                sale.Cashier = 1;
                sale.Customer = static_cast<uint16_t>(j % kCustomers + 1);
                invoice.Bind(1, j).Bind(2, sale.SaleTime.Value).Bind(3, sale.Customer).Run();
            },
            [&](CSaleItem& line_, int32_t j, int k) {
                random = random * 1103515245u + 12345u;
                const int product = static_cast<int>(random % kProducts);
                line_.Product = static_cast<uint16_t>(product + 1);
                line_.Qty = static_cast<float>(random % 3 + 1);
                line_.Amount = line_.Price * line_.Qty;
                line_.Department = static_cast<uint8_t>(product % 20 + 1);  // its product's, as SQLite's
                SetFieldText(line_.ItemNumber, "SKU-" + std::to_string(random % 65000));
                line.Bind(1, j).Bind(2, k).Bind(3, product + 1).Bind(4, FieldText(line_.ItemNumber));
                line.Bind(5, double{line_.Qty}).Run();
            });
    }

    // Two applied payments for each invoice, with the optimize points at their end.
    void WritePayments() const {
        const int32_t count = kInvoices * 2;
        std::vector<uint8_t> bytes(static_cast<size_t>(PaymentOffset(count)), 0);
        const CPaymentHeader header{kPaymentHeaderMark, count};
        std::memcpy(bytes.data(), &header, sizeof header);
        CStatement insert(Db, "INSERT INTO payments VALUES(?1, ?2, 0, 1, 6.25, ?3)");
        for (int32_t n = 0; n < count; ++n) {
            CPayment payment;
            payment.PayType = 1;
            payment.Applied = 1;
            payment.PaymentNumber = n;
            payment.InvoiceNumber = n / 2;
            payment.Amount = 6.25f;
            std::memcpy(bytes.data() + PaymentOffset(n), &payment, sizeof payment);
            insert.Bind(1, n).Bind(2, n / 2).Bind(3, InvoiceDate(n / 2).Value).Run();
        }
        CFile file;
        BenchMust(file.Open(LocalSet.GetFileName("Payments"), OpenFlags::CreateWrite), "payments.Open");
        BenchMust(file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())), "payments.Write");
    }
};

CPeerStore& Store() {
    static CPeerStore store;
    return store;
}

// Times ours, SQLite's and (when given) the raw read in turns, so that all three meet the same
// load of the machine; prepare runs untimed before each turn. The benchmark's time is ours.
void TimeAgainstPeer(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& peer,
                     const std::function<void()>& raw = {}, const std::function<void()>& prepare = {}) {
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, peerSeconds = 0, rawSeconds = 0;
    auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    for (auto _ : state) {
        if (prepare) prepare();
        const auto start = Clock::now();
        ours();
        const auto done = Clock::now();
        peer();
        const auto asked = Clock::now();
        if (raw) raw();
        const auto read = Clock::now();
        state.SetIterationTime(seconds(start, done));
        oursSeconds += seconds(start, done);
        peerSeconds += seconds(done, asked);
        rawSeconds += seconds(asked, read);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sqlite_ms"] = peerSeconds * 1000 / n;
    state.counters["x_sqlite"] = peerSeconds > 0 ? oursSeconds / peerSeconds : 0;
    if (raw) {
        state.counters["raw_read_ms"] = rawSeconds * 1000 / n;
        state.counters["x_raw_read"] = rawSeconds > 0 ? oursSeconds / rawSeconds : 0;
    }
}

// Quantities sold -------------------------------------------------------------------------------

void QuantitiesFromSqlite(const CDateTime& first, const CDateTime& last, std::vector<float>& quantities) {
    static CStatement query(Store().Db,
                            "SELECT s.product, SUM(s.qty) FROM invoices i JOIN sold s ON s.invoice = i.number "
                            "WHERE i.sale_time BETWEEN ?1 AND ?2 GROUP BY s.product");
    quantities.assign(kProducts, 0.0f);
    query.Bind(1, first.Value).Bind(2, last.Value);
    while (query.Step()) {
        const int64_t product = query.Int(0);
        if (product >= 1 && product <= kProducts) quantities[static_cast<size_t>(product - 1)] = static_cast<float>(query.Double(1));
    }
    query.Reset();
}

void QuantitiesSold(benchmark::State& state, const CDateTime& last) {
    Store();
    std::vector<float> ours, theirs;
    TimeAgainstPeer(
        state, [&] { ScanQuantitiesSold(kFirstDay, last, ours); }, [&] { QuantitiesFromSqlite(kFirstDay, last, theirs); },
        [] { ReadRaw({"Invoices", "Sold"}); });
}

void BM_QuantitiesSoldInAYear(benchmark::State& state) { QuantitiesSold(state, InvoiceDate(kInvoices)); }
BENCHMARK(BM_QuantitiesSoldInAYear)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_QuantitiesSoldInAMonth(benchmark::State& state) { QuantitiesSold(state, kSecondMonth); }
BENCHMARK(BM_QuantitiesSoldInAMonth)->UseManualTime()->Unit(benchmark::kMillisecond);

// The Low Inventory Check's third rule: stock below what the period's sales would use in Days.
int LowStockFromSqlite(const CDateTime& first, const CDateTime& last, int periodDays, int days) {
    static CStatement query(Store().Db,
                            "SELECT p.position FROM products p LEFT JOIN (SELECT s.product AS product, SUM(s.qty) AS sold "
                            "FROM invoices i JOIN sold s ON s.invoice = i.number WHERE i.sale_time BETWEEN ?1 AND ?2 "
                            "GROUP BY s.product) q ON q.product = p.number "
                            "WHERE p.stock < COALESCE(q.sold, 0) / ?3 * ?4 ORDER BY p.position LIMIT 1001");
    int rows = 0;
    query.Bind(1, first.Value).Bind(2, last.Value).Bind(3, static_cast<double>(periodDays)).Bind(4, days);
    while (query.Step()) ++rows;
    query.Reset();
    return rows;
}

// Goals: within 3 x a raw read of the same bytes, and faster than SQLite with its indexes.
void BM_LowStockBySalesInAYear(benchmark::State& state) {
    Store();
    const CDateTime last = InvoiceDate(kInvoices);
    const int periodDays = SalesPeriodDays(kFirstDay, last);
    CLowQtyRules rules;
    rules.BelowDays = true;
    size_t ours = 0;
    int theirs = 0;
    TimeAgainstPeer(
        state,
        [&] {
            std::vector<float> sold(kProducts, 0);
            ScanQuantitiesSold(kFirstDay, last, sold);
            bool full = false;
            ours = FindLowStock(rules, sold, periodDays, full).size() + (full ? 1 : 0);
        },
        [&] { theirs = LowStockFromSqlite(kFirstDay, last, periodDays, rules.Days); },
        [] { ReadRaw({"Invoices", "Sold", "Products"}); });
    BenchMust(ours == static_cast<size_t>(theirs), "both find the same products");
}
BENCHMARK(BM_LowStockBySalesInAYear)->UseManualTime()->Unit(benchmark::kMillisecond);

// The sales scanners --------------------------------------------------------------------------

// The per-product sums of the finished sales of a range, as one GROUP BY over both indexes.
struct CProductSums {
    std::vector<double> List, Cost, Discount, Qty, Commission;
    void Clear() {
        for (auto* v : {&List, &Cost, &Discount, &Qty, &Commission}) v->assign(kProducts, 0.0);
    }
    CLineSums Sums() { return {List, Cost, Discount, Qty, Commission}; }
};

void ProductSumsFromSqlite(const CDateTime& first, const CDateTime& last, CProductSums& sums) {
    static CStatement query(Store().Db,
                            "SELECT s.product, SUM(s.price * s.qty), SUM(s.cost * s.qty), SUM(s.qty) "
                            "FROM invoices i JOIN sold s ON s.invoice = i.number "
                            "WHERE i.sale_time BETWEEN ?1 AND ?2 AND i.open = 0 GROUP BY s.product");
    sums.Clear();
    query.Bind(1, first.Value).Bind(2, last.Value);
    while (query.Step()) {
        const int64_t product = query.Int(0);
        if (product < 1 || product > kProducts) continue;
        const auto at = static_cast<size_t>(product - 1);
        sums.List[at] = query.Double(1);
        sums.Cost[at] = query.Double(2);
        sums.Qty[at] = query.Double(3);
    }
    query.Reset();
}

bool SameToTheCent(const std::vector<double>& a, const std::vector<double>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (std::llround(a[i] * 100) != std::llround(b[i] * 100)) return false;
    return a.size() == b.size();
}

// Goals: within 3 x the raw read of "Invoices" and "Sold", and no slower than SQLite.
void BM_SalesByProductInAYear(benchmark::State& state) {
    Store();
    CProductSums ours, theirs;
    const CDateTime last = InvoiceDate(kInvoices);
    TimeAgainstPeer(
        state, [&] { ScanSalesByProduct(kFirstDay, last, ours.Sums()); },
        [&] { ProductSumsFromSqlite(kFirstDay, last, theirs); }, [] { ReadRaw({"Invoices", "Sold"}); },
        [&] { ours.Clear(); });
    BenchMust(SameToTheCent(ours.List, theirs.List) && SameToTheCent(ours.Cost, theirs.Cost) &&
                  SameToTheCent(ours.Qty, theirs.Qty),
              "both give the same sums per product");
}
BENCHMARK(BM_SalesByProductInAYear)->UseManualTime()->Unit(benchmark::kMillisecond);

// Goal: within 3 x the raw read of "Invoices".
void BM_CashierTotalsInAYear(benchmark::State& state) {
    Store();
    std::vector<double> subtotal(kEmployeeSlots), cost(kEmployeeSlots), taxes(kEmployeeSlots), total(kEmployeeSlots);
    std::vector<int32_t> sales(kEmployeeSlots);
    const CDateTime last = InvoiceDate(kInvoices);
    TimeAgainstRawRead(state, {"Invoices"}, [&] {
        std::fill(sales.begin(), sales.end(), 0);
        ScanCashierTotals(kFirstDay, last, {subtotal, cost, taxes, sales, total});
    });
    BenchMust(sales[0] == kInvoices, "every sale is the first cashier's");
}
BENCHMARK(BM_CashierTotalsInAYear)->UseManualTime()->Unit(benchmark::kMillisecond);

// The daily sales summary ------------------------------------------------------------------------

// Per-day sales and line gross of the finished sales of a range, as one GROUP BY.
int SalesDaysFromSqlite(const CDateTime& first, const CDateTime& last) {
    static CStatement query(Store().Db,
                            "SELECT CAST(i.sale_time - ?1 AS INTEGER) AS day, COUNT(DISTINCT i.number), "
                            "SUM(s.price * s.qty) FROM invoices i JOIN sold s ON s.invoice = i.number "
                            "WHERE i.sale_time BETWEEN ?1 AND ?2 AND i.open = 0 GROUP BY day");
    query.Bind(1, first.Value).Bind(2, last.Value);
    int days = 0;
    while (query.Step()) ++days;
    query.Reset();
    return days;
}

// Goals: within 4 x the raw read of "Invoices" and "Sold", and ten times faster than SQLite.
void BM_SalesSummaryOfAYear(benchmark::State& state) {
    Store();
    const CDateTime last{LastMoment(InvoiceDate(kInvoices - 1)), CDateTime::valid};
    CReportFields fields;
    int days = 0;
    TimeAgainstPeer(
        state, [&] { SalesSummaryFields(kFirstDay, last, last, fields); },
        [&] { days = SalesDaysFromSqlite(kFirstDay, last); }, [] { ReadRaw({"Invoices", "Sold"}); });
    BenchMust(days > 0 && fields.Body.find("Totals\t" + std::to_string(kInvoices) + "\t") != std::string::npos,
              "both count the sales");
}
BENCHMARK(BM_SalesSummaryOfAYear)->UseManualTime()->Unit(benchmark::kMillisecond);

// The sales search ------------------------------------------------------------------------------

int RunSearch(const CSaleSearchFields& fields) {
    CProductFilter criteria;
    BuildSaleCriteria(fields, criteria);
    CSaleTest test;
    test.DatesOn = true;
    int rows = 0;
    SearchSales(criteria, test, [&](const CSale&) { ++rows; });
    return rows;
}

CSaleSearchFields WideDates() {
    CSaleSearchFields fields;
    fields.LastTwoThousandOnly = false;
    fields.Start = kFirstDay;
    fields.End = InvoiceDate(kInvoices);
    return fields;
}

// The rows a search lists, newest first, at most a full list.
int SqliteRows(CStatement& query) {
    int rows = 0;
    while (query.Step()) ++rows;
    query.Reset();
    return rows;
}

void BM_SearchByCustomerAndDates(benchmark::State& state) {
    Store();
    CSaleSearchFields fields = WideDates();
    fields.Address = "customer 1999,";
    CStatement query(Store().Db,
                     "SELECT i.number, i.total, i.sale_time FROM customers c JOIN invoices i ON i.customer = c.id "
                     "WHERE (c.name || ', ' || c.company || ', ' || c.phone || ', ' || c.id_text) LIKE ?1 "
                     "AND i.sale_time BETWEEN ?2 AND ?3 ORDER BY i.number DESC LIMIT 2000");
    query.Bind(1, std::string("%customer 1999,%")).Bind(2, kFirstDay.Value).Bind(3, LastMoment(fields.End));
    int ours = 0, theirs = 0;
    TimeAgainstPeer(
        state, [&] { ours = RunSearch(fields); }, [&] { theirs = SqliteRows(query); }, [] { ReadRaw({"Invoices"}); });
    BenchMust(ours == theirs, "both searches list the same sales");
}
BENCHMARK(BM_SearchByCustomerAndDates)->UseManualTime()->Unit(benchmark::kMillisecond);

// One customer's sales in one month: the search that picks few rows.
void BM_SearchByCustomerInAMonth(benchmark::State& state) {
    Store();
    CSaleSearchFields fields = WideDates();
    fields.Address = "customer 1999,";
    fields.End = kSecondMonth;
    CStatement query(Store().Db,
                     "SELECT i.number, i.total, i.sale_time FROM customers c JOIN invoices i ON i.customer = c.id "
                     "WHERE (c.name || ', ' || c.company || ', ' || c.phone || ', ' || c.id_text) LIKE ?1 "
                     "AND i.sale_time BETWEEN ?2 AND ?3 ORDER BY i.number DESC LIMIT 2000");
    query.Bind(1, std::string("%customer 1999,%")).Bind(2, kFirstDay.Value).Bind(3, LastMoment(fields.End));
    int ours = 0, theirs = 0;
    TimeAgainstPeer(
        state, [&] { ours = RunSearch(fields); }, [&] { theirs = SqliteRows(query); }, [] { ReadRaw({"Invoices"}); });
    BenchMust(ours == theirs, "both searches list the same sales");
}
BENCHMARK(BM_SearchByCustomerInAMonth)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SearchByItemNumber(benchmark::State& state) {
    Store();
    CSaleSearchFields fields = WideDates();
    fields.ItemNumber = "SKU-64999";
    // Ours tests whether a line's item number holds the text; no generated number holds
    // "SKU-64999" but that one, so SQLite's look-up by the whole number lists the same sales.
    CStatement query(Store().Db,
                     "SELECT DISTINCT s.invoice FROM sold s JOIN invoices i ON i.number = s.invoice "
                     "WHERE s.item_number = ?1 AND i.sale_time BETWEEN ?2 AND ?3 ORDER BY s.invoice DESC LIMIT 2000");
    query.Bind(1, std::string("SKU-64999")).Bind(2, kFirstDay.Value).Bind(3, LastMoment(fields.End));
    int ours = 0, theirs = 0;
    TimeAgainstPeer(
        state, [&] { ours = RunSearch(fields); }, [&] { theirs = SqliteRows(query); },
        [] { ReadRaw({"Invoices", "Sold"}); });
    BenchMust(ours == theirs, "both searches list the same sales");
}
BENCHMARK(BM_SearchByItemNumber)->UseManualTime()->Unit(benchmark::kMillisecond);

// The List Builder's Search All -----------------------------------------------------------------

// The customers whose finished sales since the start hold lines that match, the lines' amounts
// not netting to 0: Search All with one sales filter. Goals: within 3 x the raw read of
// "Invoices" and "Sold", and no slower than SQLite. CROSS JOIN keeps SQLite on its quicker plan,
// the matching lines through their index first; left to itself it walks the invoices by customer
// (four times slower by department).
template <typename Value>
void SearchAll(benchmark::State& state, const CSalesFilter& filter, const char* match, const Value& value) {
    Store();
    const std::string sql =
        std::string("SELECT i.customer FROM sold s CROSS JOIN invoices i ON i.number = s.invoice WHERE ") + match +
        " AND i.customer <> 0 AND i.open = 0 AND i.sale_time >= ?2 GROUP BY i.customer"
        " HAVING abs(sum(s.price * s.qty)) >= 0.005 ORDER BY i.customer";
    CStatement query(Store().Db, sql.c_str());
    query.Bind(1, value).Bind(2, filter.Start.Value);
    std::vector<uint16_t> ours, theirs;
    TimeAgainstPeer(
        state, [&] { BenchMust(SearchAllCustomers(filter, ours) == CSearchResult::Listed, "SearchAllCustomers"); },
        [&] {
            theirs.clear();
            while (query.Step()) theirs.push_back(static_cast<uint16_t>(query.Int(0)));
            query.Reset();
        },
        [] { ReadRaw({"Invoices", "Sold"}); });
    BenchMust(!ours.empty() && ours == theirs, "both list the same customers");
}

// SQLite finds the lines through its item index. The generated item numbers are in capitals, so
// its look-up by the number as stored lists the customers ours finds with letter case aside.
void BM_SearchAllByItemNumber(benchmark::State& state) {
    CSalesFilter filter;
    filter.ItemNumber = "sku-12345";
    filter.Start = SearchStart("", CDateTime::Now());
    SearchAll(state, filter, "s.item_number = ?1", std::string("SKU-12345"));
}
BENCHMARK(BM_SearchAllByItemNumber)->UseManualTime()->Unit(benchmark::kMillisecond);

// A twentieth of the lines: SQLite through its department index.
void BM_SearchAllByDepartment(benchmark::State& state) {
    CSalesFilter filter;
    filter.Department = 7;
    filter.Start = SearchStart("", CDateTime::Now());
    SearchAll(state, filter, "s.department = ?1", 7);
}
BENCHMARK(BM_SearchAllByDepartment)->UseManualTime()->Unit(benchmark::kMillisecond);

// Products ----------------------------------------------------------------------------------------

void BM_ProductLookupByCode(benchmark::State& state) {
    Store();
    CStatement query(Store().Db, "SELECT position FROM products WHERE item_number = ?1");
    int n = 0;
    int64_t found = 0;
    TimeAgainstPeer(
        state, [&] { benchmark::DoNotOptimize(FindProductByItemNumber(ItemNumber(n))); },
        [&] {
            query.Bind(1, ItemNumber(n));
            if (query.Step()) found += query.Int(0);
            query.Reset();
            n = (n + 7919) % kProducts;
        });
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_ProductLookupByCode)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What the load keeps of a product in memory, filled from SQLite's rows.
struct CLoadedProduct {
    uint16_t Number;
    uint8_t Department, Category;
    float Price, Stock;
    char ItemNumber[20], UPC[18], Description[50], Picture[30];
};

void BM_ProductLoad(benchmark::State& state) {
    Store();
    CStatement query(Store().Db,
                     "SELECT number, item_number, upc, description, department, category, price, stock, picture "
                     "FROM products ORDER BY position");
    std::vector<CLoadedProduct> loaded(kProducts);
    auto copy = [](char* to, size_t width, const char* from) {
        std::strncpy(to, from ? from : "", width - 1);
        to[width - 1] = 0;
    };
    TimeAgainstPeer(
        state, [] { BenchMust(LoadProducts().empty(), "LoadProducts"); },
        [&] {
            size_t n = 0;
            while (query.Step() && n < loaded.size()) {
                CLoadedProduct& p = loaded[n++];
                p.Number = static_cast<uint16_t>(query.Int(0));
                copy(p.ItemNumber, sizeof p.ItemNumber, query.Text(1));
                copy(p.UPC, sizeof p.UPC, query.Text(2));
                copy(p.Description, sizeof p.Description, query.Text(3));
                p.Department = static_cast<uint8_t>(query.Int(4));
                p.Category = static_cast<uint8_t>(query.Int(5));
                p.Price = static_cast<float>(query.Double(6));
                p.Stock = static_cast<float>(query.Double(7));
                copy(p.Picture, sizeof p.Picture, query.Text(8));
            }
            query.Reset();
            benchmark::DoNotOptimize(loaded.data());
        },
        [] { ReadRaw({"Product Index", "Products"}); });
}
BENCHMARK(BM_ProductLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

// A finished sale -------------------------------------------------------------------------------

// A new invoice of 10 stocked lines with its first payment taken, as bench/finish_bench.cpp.
void StartPaidHalf(CSale& sale) {
    sale = CSale();
    BenchMust(sale.NewInvoice() >= 0, "NewInvoice");
    for (int slot = 0; slot < kFinishLines; ++slot) {
        CSaleItem& line = sale.Items[slot];
        line.Product = static_cast<uint16_t>(slot * 6000 + 1);
        line.Qty = 2;
        line.Price = 4.99f;
        SetFieldText(line.ItemNumber, ItemNumber(slot * 6000));
        SetFieldText(line.Description, "Generated product");
    }
    sale.CalcTotals();
    sale.UpdateBalance();
    CCustomer none;
    CPayment first;
    BenchMust(!sale.AddPayment(first, none, sale.Total / 2, 0, 1) && sale.PaymentCount == 1, "first payment");
}

// The same sale in SQLite: the invoice, its 10 lines, 2 payments and the stock of each line's
// product, in one transaction.
class CSqliteFinish {
public:
    explicit CSqliteFinish(sqlite3* db)
        : Db(db),
          Invoice(db, "INSERT INTO invoices VALUES(?1, ?2, 0, 49.9, 49.9, 1, 0, 1, 0, 1)"),
          Line(db, "INSERT INTO sold VALUES(?1, ?2, ?3, ?4, 'Generated product', 2, 4.99, 0)"),
          Payment(db, "INSERT INTO payments VALUES(NULL, ?1, 0, 1, 24.95, ?2)"),
          Stock(db, "UPDATE products SET stock = stock - 2 WHERE position = ?1") {}
    void Finish() {
        const int64_t number = Next++;
        const double now = CDateTime::Now().Value;
        Exec(Db, "BEGIN");
        Invoice.Bind(1, number).Bind(2, now).Run();
        for (int slot = 0; slot < kFinishLines; ++slot) {
            Line.Bind(1, number).Bind(2, slot).Bind(3, slot * 6000 + 1).Bind(4, ItemNumber(slot * 6000)).Run();
            Stock.Bind(1, slot * 6000).Run();
        }
        for (int p = 0; p < 2; ++p) Payment.Bind(1, number).Bind(2, now).Run();
        Exec(Db, "COMMIT");
    }

private:
    sqlite3* Db;
    CStatement Invoice, Line, Payment, Stock;
    static inline int64_t Next = kInvoices * 2;  // above every stored invoice in either database
};

// Counts the flushes of the files, and the distinct files flushed.
class CFlushCount : public CFileWatch {
public:
    void Wrote(const std::string&, int64_t, const void*, uint32_t) override {}
    void Resized(const std::string&, int64_t) override {}
    void Flushed(const std::string& path) override {
        ++Flushes;
        Files.push_back(path);
    }
    int Flushes = 0;
    std::vector<std::string> Files;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 != 0 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The finish is timed against the peer's in pairs whose order alternates, so that neither
// always meets the disk right after the other's flushes; the medians are reported, since a
// shared disk gives a few very long flushes that would rule a mean.
void FinishAgainst(benchmark::State& state, sqlite3* db) {
    Store();
    LocalSet.Cashier = 1;
    LocalSet.MustSelectSalesperson = 0;
    SetFieldText(LocalSet.SlotDevice[0], "Receipt");
    for (auto& copies : LocalSet.Copies) copies = 0;
    CSqliteFinish peer(db);
    auto finish = [] { BenchMust(CurrentSale.Finish(1) && CurrentSale.PaymentCount == 2, "Finish with two payments"); };

    // One finish watched, untimed: the flushes it waits for.
    StartPaidHalf(CurrentSale);
    CFlushCount count;
    WatchFiles(&count);
    finish();
    WatchFiles(nullptr);
    std::sort(count.Files.begin(), count.Files.end());
    const auto files = std::unique(count.Files.begin(), count.Files.end()) - count.Files.begin();

    using Clock = std::chrono::steady_clock;
    auto timed = [](const std::function<void()>& run) {
        const auto start = Clock::now();
        run();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<double> ours, theirs, ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        StartPaidHalf(CurrentSale);
        double mine = 0, peers = 0;
        if (oursFirst) {
            mine = timed(finish);
            peers = timed([&] { peer.Finish(); });
        } else {
            peers = timed([&] { peer.Finish(); });
            mine = timed(finish);
        }
        oursFirst = !oursFirst;
        state.SetIterationTime(mine);
        ours.push_back(mine);
        theirs.push_back(peers);
        ratios.push_back(peers > 0 ? mine / peers : 0);
    }
    state.counters["ms"] = Median(ours) * 1000;
    state.counters["sqlite_ms"] = Median(theirs) * 1000;
    state.counters["x_sqlite"] = Median(theirs) > 0 ? Median(ours) / Median(theirs) : 0;
    state.counters["x_sqlite_pairs"] = Median(ratios);
    state.counters["flushes"] = count.Flushes;
    state.counters["files_flushed"] = static_cast<double>(files);
}

// Goal: within 1.5 x SQLite in WAL mode (the medians).
void BM_FinishAgainstWal(benchmark::State& state) { FinishAgainst(state, Store().Db); }
BENCHMARK(BM_FinishAgainstWal)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FinishAgainstRollbackJournal(benchmark::State& state) { FinishAgainst(state, Store().Rollback); }
BENCHMARK(BM_FinishAgainstRollbackJournal)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
