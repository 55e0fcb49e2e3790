// A ledger of 10,000 entries shown in its window, against inserting the same rows alone, and the
// list of accounts over 10,000 accounts. Goal: the ledger fill within 3 times the rows' insert
// (the ledger, the accounts file and the two text files read once each, not once per row).
// The Z-out's deposit into that ledger (its balance the ledger's sum), and the start's settling
// of 100 accounts of 1,000 entries each on their ledgers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "accounts/acc_book.h"
#include "accounts/accounts.h"
#include "accounts/ledger.h"
#include "bench_store.h"
#include "platform/file.h"
#include "platform/listview.h"
#include "platform/text.h"
#include "resources/bookkeeping.h"
#include "store/localset.h"

namespace {

// Record images are built in memory and written straight into a bench folder, so the setup skips a
// call per entry and the timed loops meet files of a known size. The two window benchmarks fill
// the same kind of list from the same ledger, one through FillList and the other from rows read
// beforehand, so their times can be divided. The deposit benchmark changes its ledger as it runs,
// while the settling and account list ones repeat one call over accounts prepared before the loop.
constexpr int kEntries = 10000;
constexpr int kAccounts = 10000;

// The length is narrowed to 32 bits, so an image must stay below 4 GiB.
void WriteFile(const std::string& path, const std::string& bytes) {
    CFile file;
    BenchMust(file.Open(path, OpenFlags::CreateWrite), "open");
    BenchMust(file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())), "write");
}

// Copies the object's bytes as they lie in memory, padding included. T must therefore be trivially
// copyable and laid out exactly as the record in the file.
template <class T>
void Put(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Makes a text file's image: a 16-bit count, then one record of width bytes for each number from
// 1. Text n starts at byte 2 + (n - 1) * width. The count must not exceed 65,535, and the format
// must take exactly one int.
std::string Texts(int count, size_t width, const char* format) {
    std::string bytes;
    Put(bytes, static_cast<uint16_t>(count));
    for (int i = 0; i < count; ++i) {
        // Starting from zeros leaves no stray bytes behind a text shorter than its field.
        std::string record(width, '\0');
        char text[32];
        std::snprintf(text, sizeof text, format, i + 1);
        SetFieldText(record.data(), width, text);
        bytes += record;
    }
    return bytes;
}

// Account 1 "Checking" with 10,000 entries linked to account 2 "Rent", each with its texts.
struct CBigLedger : CBenchFolder {
    // The base class is constructed first, so the bench folder exists before the constructor body
    // adds accounts and writes files.
    CAccount Checking;
    CBigLedger() {
        // The order matters: account 1 is loaded below as the ledger's owner, and the entries name
        // account 2 as their other side.
        for (const char* name : {"Checking", "Rent"}) {
            CAccount account;
            SetFieldText(account.Name, name);
            account.Type = 3;
            BenchMust(account.Add(), "account");
        }
        BenchMust(Checking.LoadByNumber(1), "load");
        std::string ledger;
        // The second value is one past the highest Id written, 10,001 after entries 1 to 10,000.
        Put(ledger, CAccLedgerHeader{kEntries, kEntries + 1});
        for (int i = 0; i < kEntries; ++i) {
            CAccEntry entry;
            entry.Id = static_cast<uint16_t>(i + 1);
            // Both indexes count from 1 in the order Texts writes its records, so entry 1 has
            // "Memo of entry 1" and "N-1", and no two entries share a text.
            entry.MemoIndex = entry.NumberIndex = static_cast<uint16_t>(i + 1);
            entry.LinkAccount = 2;
            entry.LinkId = static_cast<uint16_t>(i + 1);
            // The signs alternate, so half the rows fall in each amount column. The 5,000 pairs of
            // -7.25 and 12.50 sum to 26,250, and both values are exact in a float.
            entry.Amount = i % 2 ? 12.5f : -7.25f;
            // Days stop at 28, so the date exists in any month. Entry i = 27 gets year 2001, month
            // 4, day 28; the entries are not in date order.
            entry.Date = CDateStamp(static_cast<uint16_t>(2000 + i % 26), static_cast<uint8_t>(1 + i % 12),
                                    static_cast<uint8_t>(1 + i % 28));
            Put(ledger, entry);
        }
        // The path comes from the loaded account, so this has to follow LoadByNumber.
        WriteFile(Checking.LedgerPath(), ledger);
        WriteFile(AccMemoPath(), Texts(kEntries, kAccMemoWidth, "Memo of entry %d"));
        WriteFile(AccNumPath(), Texts(kEntries, kAccNumWidth, "N-%d"));
    }
};

// Opens FillList and the list control to the benchmarks, so both window benchmarks work on the
// ledger window's own list and columns.
struct CBenchLedger : CLedgerList {
    using CLedgerList::FillList;
    CListCtrl& Rows() { return List; }
};

// The window is made once, outside the loop, so a pass measures a refill and not the window's
// creation.
void BM_LedgerFill(benchmark::State& state) {
    CBigLedger folder;
    CBenchLedger window;
    window.Account = folder.Checking;
    BenchMust(window.Create(IDD_LEDGER_LIST, nullptr), "window");
    for (auto _ : state) {
        window.FillList();
        benchmark::DoNotOptimize(window.Rows().GetItemCount());
    }
    window.DestroyWindow();
}
BENCHMARK(BM_LedgerFill)->Unit(benchmark::kMillisecond);

// The same rows put in the same list, read beforehand.
void BM_LedgerRowsInsertedAlone(benchmark::State& state) {
    CBigLedger folder;
    CBenchLedger window;
    window.Account = folder.Checking;
    BenchMust(window.Create(IDD_LEDGER_LIST, nullptr), "window");
    std::vector<CLedgerRow> rows;
    // Reading the ledger and its texts here keeps file work out of the timed loop.
    BenchMust(LedgerRows(folder.Checking, rows), "rows");
    CListCtrl& list = window.Rows();
    for (auto _ : state) {
        list.DeleteAllItems();
        // Announces the row count so that the list can allocate once instead of growing while rows
        // are added.
        list.SetItemCount(static_cast<int>(rows.size()));
        for (const CLedgerRow& row : rows) {
            const int item = list.InsertItem(list.GetItemCount(), row.Entry.Date.Text());
            list.SetItemText(item, 1, row.Number);
            list.SetItemText(item, 2, row.Other);
            list.SetItemText(item, 3, row.Memo);
            // The sign picks column 4 or 5. The amount is a fixed text, which keeps number
            // formatting out of this baseline; the date above is still formatted in the loop.
            list.SetItemText(item, row.Entry.Amount >= 0 ? 4 : 5, "12.50");
            for (int column = 6; column < 10; ++column) list.SetItemText(item, column, "1");
        }
        benchmark::DoNotOptimize(list.GetItemCount());
    }
    window.DestroyWindow();
}
BENCHMARK(BM_LedgerRowsInsertedAlone)->Unit(benchmark::kMillisecond);

// The ledger is not restored between passes, so it grows by an entry a pass: the first deposit
// meets 10,000 entries, the hundredth 10,099. The account is loaded anew for each deposit, and a
// failed load skips AddEntry.
void BM_ZOutDepositIntoTheLedger(benchmark::State& state) {
    CBigLedger folder;
    for (auto _ : state) {
        CAccount account;
        CAccEntry entry;
        entry.Source = kAccSourceAutoDeposit;
        entry.Amount = 250;
        BenchMust(account.LoadByNumber(1) && account.AddEntry(entry, "", "Auto Deposit Cash"), "deposit");
    }
}
BENCHMARK(BM_ZOutDepositIntoTheLedger)->Unit(benchmark::kMillisecond);

void BM_SettleTheBalancesAtTheStart(benchmark::State& state) {
    CBenchFolder folder;
    constexpr int kSettled = 100, kEach = 1000;
    for (int i = 0; i < kSettled; ++i) {
        CAccount account;
        SetFieldText(account.Name, "Account " + std::to_string(i + 1));
        account.Type = 3;
        account.StartBalance = 100;
        BenchMust(account.Add(), "account");
        std::string ledger;
        Put(ledger, CAccLedgerHeader{kEach, kEach + 1});
        for (int e = 0; e < kEach; ++e) {
            CAccEntry entry;
            entry.Id = static_cast<uint16_t>(e + 1);
            entry.Amount = 12.5f;
            Put(ledger, entry);
        }
        WriteFile(account.LedgerPath(), ledger);
        // Needs the ledger just written, whose entries sum to 12,500 beside the start balance of
        // 100. The timed settling thus begins with balances already recalculated.
        BenchMust(account.RecalcBalance(), "balance");
    }
    for (auto _ : state) BenchMust(SettleAccountBalances(), "settle");
}
BENCHMARK(BM_SettleTheBalancesAtTheStart)->Unit(benchmark::kMillisecond);

// 10,000 accounts, every tenth top-level with nine sub-accounts under it.
void BM_AccountListRows(benchmark::State& state) {
    CBenchFolder folder;
    CAccHeader header;
    header.Count = kAccounts;
    header.NextNumber = kAccounts + 1;
    std::string bytes;
    Put(bytes, header);
    for (int i = 0; i < kAccounts; ++i) {
        CAccount account;
        account.Number = static_cast<uint16_t>(i + 1);
        // Indexes divisible by ten get parent 0 and the next nine point to them: i = 13 is account
        // 14 under account 11, since 13 - 3 + 1 = 11.
        account.Parent = i % 10 ? static_cast<uint16_t>(i - i % 10 + 1) : 0;
        account.Type = static_cast<uint8_t>(1 + i % 5);
        SetFieldText(account.Name, "Account " + std::to_string(i + 1));
        Put(bytes, account);
    }
    WriteFile(LocalSet.GetFileName("Accounts"), bytes);
    for (auto _ : state) benchmark::DoNotOptimize(AccountListRows(0).size());
}
BENCHMARK(BM_AccountListRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
