// The bookkeeping windows and what they store: the list of accounts, an account's details, the
// bills list, a ledger and its bills, payments, deposits and charges.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/acc_book.h"
#include "accounts/acc_entries.h"
#include "accounts/acc_list.h"
#include "accounts/accounts.h"
#include "accounts/ledger.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reportview/report_frame.h"
#include "resources/bookkeeping.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Checks two-sided bookkeeping first through the storage functions and then through the windows
// that call them. The base fixture pins the locale and clock and adds six accounts in a fixed
// order; tests write entries with Pair or a scripted dialog, then read the account records and
// ledgers back from disk. Pair takes positive amounts and the kind of entry decides the sign on
// each side, so the assertions follow signs, links and balances together. The account file and
// ledgers are shared state, which is why a CAccount held across another write has to be loaded
// again.
std::string ScreenPng(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(screen ? name + "_" + screen + ".png" : name + ".png").string();
}

// A range past the end gives an empty vector, so a file that is too short fails the comparison
// instead of being read beyond its end.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t offset, size_t size) {
    if (offset + size > bytes.size()) return {};
    return {bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.begin() + static_cast<std::ptrdiff_t>(offset + size)};
}
using Bytes = std::vector<uint8_t>;

// Numbers are handed out in the order of adding, and SetUp asserts each one, so a new account
// belongs after Fees. Accounts added by a test start at 7.
constexpr uint16_t kChecking = 1, kSavings = 2, kRent = 3, kVisa = 4, kOwner = 5, kFees = 6;
// One byte for the middle letter, as the windows' texts hold it. The escape ends at v because v is
// no hex digit; a letter from a to f there would be taken into it.
const std::string kWithdraw = "H\xe6v";

// Danish words, en_US numbers, 14 March 2026. Accounts 1 "Checking" (bank, 500.00), 2 "Savings"
// (bank, under Checking), 3 "Rent" (expense), 4 "Visa Card" (credit card), 5 "Owner" (equity),
// 6 "Fees" (expense), ledgers empty; two customers owe 81.00 between them.
class BookkeepingTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        SetUserLocale("en_US");
        InitNumberFormats();
        Head = CHead();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        int64_t now = 0;
        ASSERT_TRUE(InstantFromLocal(CDateTime::FromParts(2026, 3, 14, 9, 30), false, now));
        SetClockForTests(now);
        ASSERT_EQ(AddAccount("Checking", 3, 0, 500), kChecking);
        ASSERT_EQ(AddAccount("Savings", 3, kChecking), kSavings);
        ASSERT_EQ(AddAccount("Rent", 1), kRent);
        ASSERT_EQ(AddAccount("Visa Card", 5), kVisa);
        ASSERT_EQ(AddAccount("Owner", 4), kOwner);
        ASSERT_EQ(AddAccount("Fees", 1), kFees);
    }
    // Clock and locale outlive a test and are put back before the base class cleans up, or the
    // next test could run in March 2026 with en_US formats.
    void TearDown() override {
        ResetClock();
        SetUserLocale("");
        SaleStoreTest::TearDown();
    }
    // Balance starts equal to StartBalance because the ledger is still empty; entries move Balance
    // alone. Failure is reported with EXPECT, as ASSERT cannot be used in a function that returns
    // a value. The number comes from Add.
    static uint16_t AddAccount(const std::string& name, uint8_t type, uint16_t parent = 0, float start = 0) {
        CAccount account;
        SetFieldText(account.Name, name);
        account.Type = type;
        account.Parent = parent;
        account.StartBalance = account.Balance = start;
        EXPECT_TRUE(account.Add()) << name;
        return account.Number;
    }
    static void OweCustomers() {
        // The index and its entries are globals, so they are emptied and rebuilt before customers
        // are added. 50.00 and 31.00 make the 81.00 that the list of accounts shows.
        CustomerIndex = CCustomerIndexHeader();
        CustomerEntries.clear();
        ASSERT_TRUE(AllocateCustomerIndex());
        RefreshCustomerIndex(true);
        for (auto [name, owed] : {std::pair{"Bent Holm", 50.0f}, std::pair{"Anna Berg", 31.0f}}) {
            CCustomer c;
            SetFieldText(c.Name, name);
            c.Balance = owed;
            ASSERT_TRUE(c.Add());
        }
    }
    // Loads a fresh copy from the file. A copy taken earlier does not see changes made by a window
    // or through the other account of a pair.
    static CAccount Stored(uint16_t number) {
        CAccount account;
        EXPECT_TRUE(account.LoadByNumber(number)) << number;
        return account;
    }
    static float BalanceOf(uint16_t number) { return Stored(number).Balance; }
    // Entries come in ledger order, and a deleted one stays in its place with Status
    // kAccEntryDeleted, so positions do not shift after a delete.
    static std::vector<CAccEntry> Entries(uint16_t number) {
        std::vector<CAccEntry> entries;
        EXPECT_TRUE(ReadLedgerEntries(Stored(number), entries)) << number;
        return entries;
    }
    // The stored bytes of entry i (0-based) of an account's ledger.
    static Bytes EntryBytes(uint16_t number, size_t i) {
        // A 4-byte header comes before records of 24 bytes, so entry 1 starts at 28. In a record
        // the linked account is at byte 8, the linked id at 10 and the amount at 12.
        return Slice(ReadBytes(Stored(number).LedgerPath()), 4 + 24 * i, 24);
    }
    static CAccount Loaded(uint16_t number) { return Stored(number); }

    // A new entry of a pair window, as the window writes it.
    static CEntryWrite Pair(CPairKind kind, uint16_t from, uint16_t to, float amount, const std::string& memo = "") {
        CAccount account = Stored(from);
        CAccEntry entry;
        return AddLinkedEntry(kind, account, entry, to, amount, {"", memo});
    }
};

// ---- What is stored, without the windows ----

TEST_F(BookkeepingTest, APaymentWritesBothSidesLinkedAndMovesBothBalances) {
    CAccount rent = Stored(kRent);
    CAccEntry bill;
    bill.Amount = 750;
    bill.Date = CDateStamp(2026, 3, 31);
    ASSERT_EQ(WriteSingleEntry(rent, bill, {"A-17", "March rent"}), CEntryWrite::Written);
    EXPECT_FLOAT_EQ(BalanceOf(kRent), 750) << "the entry brings its balance change once";

    ASSERT_EQ(Pair(CPairKind::Payment, kRent, kChecking, 100), CEntryWrite::Written);
    const Bytes rentSide = EntryBytes(kRent, 1);
    // Little-endian float: 0xC2C80000 is -100. Both sides of a payment between an expense and a
    // bank account are negative, giving 750 - 100 = 650 and 500 - 100 = 400.
    EXPECT_EQ(Slice(rentSide, 12, 4), (Bytes{0x00, 0x00, 0xC8, 0xC2}));
    EXPECT_EQ(Slice(rentSide, 8, 4), (Bytes{0x01, 0x00, 0x01, 0x00}));
    const Bytes bankSide = EntryBytes(kChecking, 0);
    EXPECT_EQ(Slice(bankSide, 12, 4), (Bytes{0x00, 0x00, 0xC8, 0xC2}));
    // Rent's side names account 1, entry 1; the bank's side names account 3, entry 2, as the bill
    // already took id 1 in Rent's ledger.
    EXPECT_EQ(Slice(bankSide, 8, 4), (Bytes{0x03, 0x00, 0x02, 0x00}));
    EXPECT_FLOAT_EQ(BalanceOf(kRent), 650);
    EXPECT_FLOAT_EQ(BalanceOf(kChecking), 400);

    // To a credit card the other side goes up.
    ASSERT_EQ(Pair(CPairKind::Payment, kRent, kVisa, 100), CEntryWrite::Written);
    EXPECT_FLOAT_EQ(Entries(kVisa).at(0).Amount, 100);
    EXPECT_FLOAT_EQ(Entries(kRent).at(2).Amount, -100);
    EXPECT_FLOAT_EQ(BalanceOf(kVisa), 100);
}

TEST_F(BookkeepingTest, DepositsAndChargesTakeTheSignsOfTheirKind) {
    ASSERT_EQ(Pair(CPairKind::Deposit, kChecking, kOwner, 50), CEntryWrite::Written);
    EXPECT_FLOAT_EQ(Entries(kChecking).at(0).Amount, 50);
    EXPECT_FLOAT_EQ(Entries(kOwner).at(0).Amount, -50);

    // A charge for an expense: a bill there and its payment, linked to the card's entry.
    ASSERT_EQ(Pair(CPairKind::Charge, kVisa, kRent, 30), CEntryWrite::Written);
    // Three entries come of one charge: +30 on the card, then +30 and -30 in Rent, which ends at
    // 0. The card's entry and the payment name each other, while the bill has a linked id of 0.
    const std::vector<CAccEntry> card = Entries(kVisa), rent = Entries(kRent);
    ASSERT_EQ(card.size(), 1u);
    ASSERT_EQ(rent.size(), 2u);
    EXPECT_FLOAT_EQ(card[0].Amount, 30);
    EXPECT_FLOAT_EQ(rent[0].Amount, 30);
    EXPECT_EQ(Slice(EntryBytes(kRent, 0), 8, 4), (Bytes{0x03, 0x00, 0x00, 0x00}));
    EXPECT_FLOAT_EQ(rent[1].Amount, -30);
    EXPECT_EQ(rent[1].LinkAccount, kVisa);
    EXPECT_EQ(rent[1].LinkId, card[0].Id);
    EXPECT_EQ(card[0].LinkAccount, kRent);
    EXPECT_EQ(card[0].LinkId, rent[1].Id);
    EXPECT_FLOAT_EQ(BalanceOf(kRent), 0);
    EXPECT_FLOAT_EQ(BalanceOf(kVisa), 30);

    // Against a bank account a charge makes one entry on each side, both positive: Checking has
    // 500 + 50 + 30 = 580.
    ASSERT_EQ(Pair(CPairKind::Charge, kVisa, kChecking, 30), CEntryWrite::Written);
    EXPECT_FLOAT_EQ(Entries(kVisa).at(1).Amount, 30);
    EXPECT_FLOAT_EQ(Entries(kChecking).at(1).Amount, 30);
    EXPECT_FLOAT_EQ(BalanceOf(kChecking), 580);
}

TEST_F(BookkeepingTest, AnEditChangesBothSidesAndKeepsTheirSignsFromEitherLedger) {
    ASSERT_EQ(Pair(CPairKind::Deposit, kChecking, kOwner, 50), CEntryWrite::Written);
    CAccount checking = Stored(kChecking);
    CAccEntry entry;
    entry.Id = 1;
    ASSERT_TRUE(checking.LoadEntry(entry));
    // The new amount is passed without a sign; each side keeps the sign it had, so 60 becomes +60
    // in Checking and -60 in Owner, and the balances move by the difference of 10.
    ASSERT_EQ(UpdateLinkedEntry(CPairKind::Deposit, checking, entry, 60, {"", "more"}), CEntryWrite::Written);
    EXPECT_FLOAT_EQ(Entries(kChecking).at(0).Amount, 60);
    EXPECT_FLOAT_EQ(Entries(kOwner).at(0).Amount, -60);
    EXPECT_FLOAT_EQ(BalanceOf(kChecking), 560);
    EXPECT_FLOAT_EQ(BalanceOf(kOwner), -60);

    // A deposit from one bank into another, edited in the bank it came from through the
    // payment window, stays a deposit.
    ASSERT_EQ(Pair(CPairKind::Deposit, kSavings, kChecking, 20), CEntryWrite::Written);
    CAccount from = Stored(kChecking);
    CAccEntry withdrawal;
    withdrawal.Id = Entries(kChecking).at(1).Id;
    ASSERT_TRUE(from.LoadEntry(withdrawal));
    // The deposit wrote +20 in Savings and -20 in Checking. Signs have to come from the stored
    // entries: a new payment makes both sides negative when a bank pays an expense, so going by
    // the kind given here could turn Savings to -25.
    ASSERT_EQ(UpdateLinkedEntry(CPairKind::Payment, from, withdrawal, 25, {}), CEntryWrite::Written);
    EXPECT_FLOAT_EQ(Entries(kChecking).at(1).Amount, -25);
    EXPECT_FLOAT_EQ(Entries(kSavings).at(0).Amount, 25);
    EXPECT_FLOAT_EQ(BalanceOf(kSavings), 25);
}

TEST_F(BookkeepingTest, AnEditOrDeleteFollowsOnlyALinkThatLinksBack) {
    // Checking's entry 1 names Owner's entry 1, which belongs to another pair.
    ASSERT_EQ(Pair(CPairKind::Deposit, kOwner, kFees, 5), CEntryWrite::Written);  // Owner 1 <-> Fees 1
    CAccount checking = Stored(kChecking);
    CAccEntry stray;
    stray.Amount = 10;
    stray.LinkAccount = kOwner;
    stray.LinkId = 1;
    // Stored through AddEntry, which leaves the link as it is given. Owner's entry 1 links to
    // Fees, not back to Checking, so the two are no pair.
    ASSERT_TRUE(checking.AddEntry(stray, "", ""));
    ASSERT_EQ(UpdateLinkedEntry(CPairKind::Deposit, checking, stray, 70, {}), CEntryWrite::Written);
    EXPECT_FLOAT_EQ(Entries(kChecking).at(0).Amount, 70);
    EXPECT_FLOAT_EQ(Entries(kOwner).at(0).Amount, 5) << "an unrelated entry of another ledger";
    EXPECT_TRUE(DeleteLedgerEntry(checking, stray.Id));
    EXPECT_EQ(Entries(kOwner).at(0).Status, 0);
    EXPECT_FLOAT_EQ(BalanceOf(kOwner), 5);
    EXPECT_FLOAT_EQ(BalanceOf(kChecking), 500);
}

TEST_F(BookkeepingTest, ACounterEntryThatCannotBeWrittenLeavesThisSideUnlinked) {
    ASSERT_EQ(Pair(CPairKind::Deposit, kOwner, kFees, 5), CEntryWrite::Written);
    // Without its ledger file Rent cannot take the counter entry. Owner's side is kept with its
    // link at 0, rather than naming an entry that does not exist.
    ASSERT_TRUE(std::filesystem::remove(Stored(kRent).LedgerPath()));
    ASSERT_EQ(Pair(CPairKind::Payment, kOwner, kRent, 40), CEntryWrite::OtherNotWritten);
    const CAccEntry written = Entries(kOwner).at(1);
    EXPECT_FLOAT_EQ(written.Amount, -40);
    EXPECT_EQ(written.LinkAccount, 0);
    EXPECT_EQ(written.LinkId, 0);
    EXPECT_EQ(EntryWriteText(CEntryWrite::OtherNotWritten), "The other account's entry could not be written.");

    // A charge for an expense whose payment cannot follow takes back its bill.
    CAccount fees = Stored(kFees);
    CAccLedgerHeader header{};
    std::vector<uint8_t> ledger = ReadBytes(fees.LedgerPath());
    std::memcpy(&header, ledger.data(), sizeof header);
    header.NextId = 0xFFFF;  // the bill takes the last id
    std::memcpy(ledger.data(), &header, sizeof header);
    WriteBytes(fees.LedgerPath(), ledger);
    // The bill takes id 0xFFFF and leaves none for the payment, so the +30 is undone. Fees ends at
    // the -5 it had from the deposit above, the bill stays in the ledger as deleted, and the
    // card's entry has no link.
    ASSERT_EQ(Pair(CPairKind::Charge, kVisa, kFees, 30), CEntryWrite::OtherNotWritten);
    EXPECT_FLOAT_EQ(BalanceOf(kFees), -5);
    EXPECT_EQ(Entries(kFees).back().Status, kAccEntryDeleted);
    EXPECT_EQ(Entries(kVisa).at(0).LinkAccount, 0);
}

TEST_F(BookkeepingTest, DeleteEmptiesBothSidesAndAnAutoDepositAlone) {
    ASSERT_EQ(Pair(CPairKind::Payment, kRent, kChecking, 100, "cheque"), CEntryWrite::Written);
    CAccount checking = Stored(kChecking);
    CAccEntry deposit;
    // An automatic deposit has no counter entry, so deleting it concerns Checking alone. The
    // balance with it is 500 - 100 + 80 = 480.
    deposit.Source = kAccSourceAutoDeposit;
    deposit.Amount = 80;
    ASSERT_TRUE(checking.AddEntry(deposit, "", "Z-out"));
    ASSERT_FLOAT_EQ(BalanceOf(kChecking), 480);

    CAccount rent = Stored(kRent);
    ASSERT_TRUE(DeleteLedgerEntry(rent, 1));
    for (uint16_t side : {kRent, kChecking}) {
        const CAccEntry e = Entries(side).at(0);
        EXPECT_EQ(e.Status, kAccEntryDeleted) << side;
        EXPECT_FLOAT_EQ(e.Amount, 0) << side;
        EXPECT_EQ(AccMemoText(e.MemoIndex), "") << side;
    }
    EXPECT_FLOAT_EQ(BalanceOf(kRent), 0);
    EXPECT_FLOAT_EQ(BalanceOf(kChecking), 580);

    // The copy held since before the delete in Rent's ledger does not have the 100 put back, so it
    // is loaded again; then 580 - 80 = 500.
    checking = Stored(kChecking);
    ASSERT_TRUE(DeleteLedgerEntry(checking, deposit.Id));
    EXPECT_FLOAT_EQ(BalanceOf(kChecking), 500);
    EXPECT_FALSE(DeleteLedgerEntry(checking, 9)) << "an entry the ledger does not have";
}

TEST_F(BookkeepingTest, AccountsAreStoredOrRefusedWithTheReason) {
    CAccount petty;
    SetFieldText(petty.Name, "Petty Cash");
    petty.Type = 3;
    petty.Parent = kChecking;
    petty.StartBalance = petty.Balance = 25;
    ASSERT_EQ(SaveAccount(petty), CAccSave::Saved);
    const Bytes file = ReadBytes(LocalSet.GetFileName("Accounts"));
    // Account 7's record starts at 938, six records of 72 bytes after the first at 506. It opens
    // with type 3, number 7 and parent 1; start balance and balance follow at bytes 8 and 12, each
    // 0x41C80000 for 25.
    EXPECT_EQ(Slice(file, 938, 6), (Bytes{0x03, 0x00, 0x07, 0x00, 0x01, 0x00}));
    EXPECT_EQ(Slice(file, 946, 4), (Bytes{0x00, 0x00, 0xC8, 0x41}));
    EXPECT_EQ(Slice(file, 950, 4), (Bytes{0x00, 0x00, 0xC8, 0x41}));
    // The ledger's name holds number and parent, three digits each, so a change of parent also
    // means a change of file name.
    EXPECT_TRUE(std::filesystem::exists(Data + "Acc007001.tlr"));

    struct Refusal { const char* name; uint16_t number, parent; };
    // Accounts go two levels deep: one with a sub-account, as Checking has Savings, cannot go
    // under another itself.
    const Refusal refusals[] = {{"under itself", kOwner, kOwner}, {"an account with sub-accounts", kChecking, kRent}};
    for (const Refusal& r : refusals) {
        CAccount account = Stored(r.number);
        account.Parent = r.parent;
        EXPECT_EQ(SaveAccount(account), CAccSave::IllegalSubAccount) << r.name;
        EXPECT_EQ(Stored(r.number).Parent, 0) << r.name;
    }
    EXPECT_EQ(AccSaveText(CAccSave::IllegalSubAccount), "Illegal Sub-Account");

    // A ledger name that is taken keeps the account where it is.
    WriteBytes(Data + "Acc006003.tlr", {0, 0, 1, 0});
    CAccount fees = Stored(kFees);
    fees.Parent = kRent;
    // Fees is account 6 and Rent 3, so the move needs the name Acc006003.tlr. That file exists,
    // and the save is refused rather than written over it.
    EXPECT_EQ(SaveAccount(fees), CAccSave::NotMoved);
    EXPECT_EQ(AccSaveText(CAccSave::NotMoved), "The entries of this account could not be moved.\n\nNothing was changed.");

    // Numbers used up.
    Bytes header = ReadBytes(LocalSet.GetFileName("Accounts"));
    header[4] = header[5] = 0;
    WriteBytes(LocalSet.GetFileName("Accounts"), header);
    CAccount more;
    SetFieldText(more.Name, "More");
    EXPECT_EQ(SaveAccount(more), CAccSave::Full);
    EXPECT_EQ(AccSaveText(CAccSave::Full), "The account file is full.\n\nNothing added.");
}

TEST_F(BookkeepingTest, AFullLedgerIsTold) {
    CAccount rent = Stored(kRent);
    WriteBytes(rent.LedgerPath(), {0, 0, 0, 0});  // ids used up
    CAccEntry bill;
    bill.Amount = 5;
    EXPECT_EQ(WriteSingleEntry(rent, bill, {}), CEntryWrite::LedgerFull);
    EXPECT_EQ(EntryWriteText(CEntryWrite::LedgerFull), "This account's ledger is full.\n\nNothing added.");
    EXPECT_FLOAT_EQ(BalanceOf(kRent), 0);
}

TEST_F(BookkeepingTest, TheListsGroupSubAccountsAndLeaveOutOrphans) {
    AddAccount("Deep", 3, kSavings);   // under a sub-account
    AddAccount("Lost", 1, 99);         // under no account
    // 81 is what the customers owe, passed in by the caller and shown as the last row. Rows come
    // in order of account number with a sub-account right after its parent; the window's list
    // shows them sorted by text.
    const std::vector<CAccountRow> rows = AccountListRows(81);
    std::vector<std::string> texts;
    for (const CAccountRow& r : rows) texts.push_back(r.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Bank: Checking", "Bank: Checking: Savings", "Udgift: Rent",
                                               "Kreditkort: Visa Card", "Equity: Owner", "Udgift: Fees", "Kunder"}));
    // A word in place of an account number marks the row that has no ledger; Open on it sends a
    // command to the owner instead.
    EXPECT_EQ(rows.back().Id, "Customers");

    CAccount fees = Stored(kFees);
    CAccEntry bill;
    // One cent is enough for a row. Rent with nothing owed is left out, and so is Checking, whose
    // 500.00 is money in a bank.
    bill.Amount = 0.01f;
    ASSERT_TRUE(fees.AddEntry(bill, "", ""));
    const std::vector<CAccountRow> bills = BillListRows();
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(bills[0].Text, "Udgift: Fees");

    const CReportFields report =
        BillListReport({{"Udgift: A", 10, "1"}, {"Udgift: B", 20, "2"}, {"Udgift: C", 5, "3"}});
    EXPECT_EQ(report.Title, "List of Bills\r\n");
    EXPECT_EQ(report.Header, "Navn\tSaldo\r\n");
    // The second column is a running total, 10, 30, 35, not each bill's own amount, and the last
    // line repeats the final value. With no rows the total line is still printed, with 0.00.
    EXPECT_EQ(report.Body, "Udgift: A\t10.00\r\nUdgift: B\t30.00\r\nUdgift: C\t35.00\r\n__\t__\t--\r\nTotal\t35.00\r\n");
    EXPECT_EQ(report.Slot, 41);
    EXPECT_EQ(report.Aligns[0], 0);
    EXPECT_EQ(report.Aligns[1], 2);
    EXPECT_EQ(BillListReport({}).Body, "__\t__\t--\r\nTotal\t0.00\r\n");
}

// ---- The windows ----

// The back-office window as the list of accounts sees it: it runs the commands sent to it.
struct CommandOwner : CDialog {
    // Borrows the account window's template just to have a real window to send commands to. It is
    // created modeless, so it exists at once and is destroyed in the destructor below.
    CommandOwner() : CDialog(IDD_AC_NEW) { Create(IDD_AC_NEW, nullptr); }
    ~CommandOwner() override { DestroyWindow(); }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        Commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> Commands;
};

class BookkeepingWindowsTest : public BookkeepingTest {
protected:
    void SetUp() override {
        BookkeepingTest::SetUp();
        // Shown is static because the lambda captures nothing, and it therefore has to be emptied
        // for each test. Print then leaves its report here instead of opening a window.
        Shown = {};
        SetReportWindow([](CReportFields& report) { Shown = report; });
    }
    static inline CReportFields Shown;

    // The ledger of an account, run with act inside it.
    static void RunLedger(uint16_t number, const CTestDriver::DialogAction& act, CUiDriver& driver) {
        driver.OnDialog(IDD_LEDGER_LIST, act);
        CLedgerList ledger;
        ledger.Account.Number = number;
        ASSERT_TRUE(ledger.Account.Load());
        ledger.DoModal();
    }
    static std::vector<std::string> Rows(CWindowProbe& d, int id, int column = 0) {
        std::vector<std::string> rows;
        for (int row = 0; row < d.RowCount(id); ++row) rows.push_back(d.RowText(id, row, column));
        return rows;
    }
    static int RowOf(CWindowProbe& d, int id, const std::string& text) {
        for (int row = 0; row < d.RowCount(id); ++row)
            if (d.RowText(id, row) == text) return row;
        return -1;
    }
    static void Look(CWindowProbe& d, UINT templateId, const std::string& png) {
        ExpectTidyWindow(d, templateId, png);
        EXPECT_TRUE(d.SavePng(ScreenPng(png)));
    }
};

TEST_F(BookkeepingWindowsTest, TheListOfAccountsShowsEveryAccountUnderItsParentAndTheCustomers) {
    OweCustomers();
    CUiDriver driver;
    CommandOwner owner;
    driver.OnDialog(IDD_AC_LIST, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "List of Accounts");
        auto* list = static_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_ACC_LIST));
        EXPECT_EQ(list->GetColumnWidth(0), 320);
        EXPECT_EQ(list->GetColumnWidth(1), 70);
        // The third column has no width but holds the row's id, such as Customers in row 4, so a
        // sorted row can still be traced to what it stands for.
        EXPECT_EQ(list->GetColumnWidth(2), 0);
        EXPECT_EQ(list->GetBkColor(), RGB(240, 255, 240));
        EXPECT_TRUE(list->GetExtendedStyle() & LVS_EX_GRIDLINES);
        EXPECT_EQ(Rows(d, IDC_ACC_LIST), (std::vector<std::string>{"Bank: Checking", "Bank: Checking: Savings",
                                                                  "Equity: Owner", "Kreditkort: Visa Card", "Kunder",
                                                                  "Udgift: Fees", "Udgift: Rent"}));
        EXPECT_EQ(d.RowText(IDC_ACC_LIST, 0, 1), "500.00");
        EXPECT_EQ(d.RowText(IDC_ACC_LIST, 4, 1), "81.00");
        EXPECT_EQ(d.RowText(IDC_ACC_LIST, 4, 2), "Customers");
        EXPECT_FALSE(d.IsEnabled(IDC_ACC_EDIT));
        EXPECT_FALSE(d.IsEnabled(IDC_ACC_OPEN));
        Look(d, IDD_AC_LIST, "account_list");

        // The customers' row: Edit does nothing, Open runs Customer Control in the owner.
        ASSERT_TRUE(d.PickRow(IDC_ACC_LIST, 4));
        EXPECT_TRUE(d.IsEnabled(IDC_ACC_EDIT));
        d.Click(IDC_ACC_EDIT);
        d.Click(IDC_ACC_OPEN);
        EXPECT_EQ(owner.Commands, std::vector<UINT>{33037});

        // Edit of Checking, cancelled, still puts the ledger's balance back.
        CAccount checking = Stored(kChecking);
        CAccEntry deposit;
        deposit.Amount = 10;
        ASSERT_TRUE(checking.AddEntry(deposit, "", ""));
        Bytes file = ReadBytes(LocalSet.GetFileName("Accounts"));
        const float wrong = 1;
        // Balance lies 12 bytes into the first record at 506. It is set to 1 in the account file
        // alone, while the ledger still adds up to 500 + 10 = 510.
        std::memcpy(file.data() + 506 + 12, &wrong, 4);
        WriteBytes(LocalSet.GetFileName("Accounts"), file);
        driver.OnDialog(IDD_AC_NEW, [](CWindowProbe& n) {
            EXPECT_EQ(n.Text(IDC_ACC_NAME), "Checking");
            EXPECT_EQ(n.Text(IDC_ACC_TYPE), "Bank");
            EXPECT_EQ(n.Text(IDC_ACC_START_BALANCE), "500.00");
            n.Click(IDCANCEL);
        });
        ASSERT_TRUE(d.PickRow(IDC_ACC_LIST, 0));
        d.Click(IDC_ACC_EDIT);
        // Edit recounts the balance from start balance and entries, and Cancel does not undo that;
        // the row is refreshed as well.
        EXPECT_FLOAT_EQ(BalanceOf(kChecking), 510);
        EXPECT_EQ(d.RowText(IDC_ACC_LIST, 0, 1), "510.00");

        // Open on an account: its ledger.
        driver.OnDialog(IDD_LEDGER_LIST, [](CWindowProbe& l) {
            EXPECT_EQ(l.Caption(), "Checking");
            l.Click(IDOK);
        });
        ASSERT_TRUE(d.DoubleClickRow(IDC_ACC_LIST, 0));
        d.Click(IDOK);
    });
    CACList window(&owner);
    window.DoModal();
}

TEST_F(BookkeepingWindowsTest, NewAccountIsListedUnderItsParentAndAnIllegalParentIsRefused) {
    CUiDriver driver;
    driver.OnDialog(IDD_AC_LIST, [&](CWindowProbe& d) {
        driver.OnDialog(IDD_AC_NEW, [](CWindowProbe& n) {
            EXPECT_EQ(n.Caption(), "Enter Account Information");
            // Not sorted, unlike the lists of accounts: the position is the stored Type, with
            // Expense 1, Bank 3, Equity 4 and Credit Card 5.
            EXPECT_EQ(Rows(n, IDC_ACC_TYPE), (std::vector<std::string>{"", "Expense", "Income", "Bank", "Equity", "Credit Card"}));
            // Savings is missing because a sub-account cannot be a parent.
            EXPECT_EQ(Rows(n, IDC_ACC_PARENT), (std::vector<std::string>{"", "Checking", "Fees", "Owner", "Rent", "Visa Card"}));
            n.SetText(IDC_ACC_NAME, "Petty Cash");
            EXPECT_TRUE(n.PickText(IDC_ACC_TYPE, "Bank"));
            EXPECT_TRUE(n.PickText(IDC_ACC_PARENT, "Checking"));
            n.SetText(IDC_ACC_START_BALANCE, "25.00");
            Look(n, IDD_AC_NEW, "account_new");
            n.Click(IDOK);
        });
        d.Click(IDC_ACC_NEW);
        EXPECT_EQ(d.RowText(IDC_ACC_LIST, 1), "Bank: Checking: Petty Cash");
        EXPECT_EQ(d.RowText(IDC_ACC_LIST, 2), "Bank: Checking: Savings");

        // Set up before the clicks below: the first OK tries to put Owner under itself, is refused
        // and leaves the window open for Cancel.
        driver.ExpectMessageBox("Illegal Sub-Account", IDOK);
        driver.OnDialog(IDD_AC_NEW, [](CWindowProbe& n) {
            EXPECT_TRUE(n.PickText(IDC_ACC_PARENT, "Owner"));
            n.Click(IDOK);
            EXPECT_TRUE(n.IsVisible(IDC_ACC_NAME)) << "the window stays";
            n.Click(IDCANCEL);
        });
        ASSERT_TRUE(d.PickRow(IDC_ACC_LIST, RowOf(d, IDC_ACC_LIST, "Equity: Owner")));
        d.Click(IDC_ACC_EDIT);
        d.Click(IDOK);
    });
    CACList window;
    window.DoModal();
    EXPECT_EQ(Stored(kOwner).Parent, 0);
    EXPECT_EQ(Stored(7).Parent, kChecking);
}

TEST_F(BookkeepingWindowsTest, RentsLedgerTakesABillAndAPaymentToTheBank) {
    CUiDriver driver;
    RunLedger(kRent, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Rent");
        auto* list = static_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_ACC_LIST));
        const int widths[] = {70, 70, 125, 170, 58, 58};
        for (int c = 0; c < 6; ++c) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
        EXPECT_EQ(d.Text(IDC_ACC_START), "Startbalance: $0.00");
        EXPECT_EQ(d.Text(IDC_ACC_BALANCE), "Saldo: $0.00");
        // The two buttons take their words from the kind of account: a bill and a payment here, a
        // deposit and a withdrawal for a bank, Bill and Payment for an equity account.
        EXPECT_EQ(d.Text(IDC_ACC_BILL), "Regning");
        EXPECT_EQ(d.Text(IDC_ACC_PAY), "Betaling");
        EXPECT_FALSE(d.IsEnabled(IDC_ACC_EDIT));
        EXPECT_FALSE(d.IsEnabled(IDC_ACC_DELETE));

        driver.OnDialog(IDD_ACCOUNT_BILL, [](CWindowProbe& b) {
            EXPECT_EQ(b.Caption(), "Regning");
            EXPECT_EQ(b.Text(IDC_ACC_NAME_SHOWN), "Rent");
            b.SetText(IDC_ACC_NUMBER, "A-17");
            b.SetText(IDC_ACC_MEMO, "March rent");
            b.SetText(IDC_ACC_AMOUNT, "750.00");
            b.SetDate(IDC_ACC_DATE, CDateTime::FromParts(2026, 3, 31));
            Look(b, IDD_ACCOUNT_BILL, "account_bill");
            b.Click(IDOK);
        });
        d.Click(IDC_ACC_BILL);
        ASSERT_EQ(d.RowCount(IDC_ACC_LIST), 1);
        // Increases go in the fifth column and decreases in the sixth, both without a sign. A bill
        // has no other account, so the third stays empty.
        const std::vector<std::string> row = {"2026/03/31", "A-17", "", "March rent", "750.00", ""};
        for (int c = 0; c < 6; ++c) EXPECT_EQ(d.RowText(IDC_ACC_LIST, 0, c), row[static_cast<size_t>(c)]) << c;

        driver.OnDialog(IDD_ACC_PAYMENT, [](CWindowProbe& p) {
            EXPECT_EQ(p.Caption(), "Payment");
            EXPECT_EQ(p.Text(IDC_ACC_THIS_LABEL), "Depositum");
            EXPECT_EQ(p.Text(IDC_ACC_OTHER_LABEL), kWithdraw);
            EXPECT_EQ(p.Text(IDC_ACC_THIS), "Rent");
            EXPECT_TRUE(p.PickText(IDC_ACC_OTHER, "Checking"));
            p.SetText(IDC_ACC_AMOUNT, "100.00");
            Look(p, IDD_ACC_PAYMENT, "account_payment");
            p.Click(IDOK);
        });
        d.Click(IDC_ACC_PAY);
        EXPECT_EQ(d.Text(IDC_ACC_BALANCE), "Saldo: $650.00");
        Look(d, IDD_LEDGER_LIST, "ledger_rent");
        d.Click(IDOK);
    }, driver);
    EXPECT_FLOAT_EQ(BalanceOf(kChecking), 400);
    EXPECT_EQ(Slice(EntryBytes(kRent, 1), 8, 8), (Bytes{0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0xC8, 0xC2}));
}

TEST_F(BookkeepingWindowsTest, ABanksLedgerDepositsEditsAWithdrawalAndDeletesBothSides) {
    ASSERT_EQ(Pair(CPairKind::Payment, kRent, kChecking, 100), CEntryWrite::Written);
    CUiDriver driver;
    RunLedger(kChecking, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_ACC_BILL), "Depositum");
        EXPECT_EQ(d.Text(IDC_ACC_PAY), kWithdraw);
        driver.OnDialog(IDD_AC_DEPOSIT, [](CWindowProbe& p) {
            EXPECT_EQ(p.Caption(), "Deposit");
            // In the deposit window this list names the account the money comes from; the ledger's
            // own account is the one that receives it.
            EXPECT_TRUE(p.PickText(IDC_ACC_THIS, "Owner"));
            p.SetText(IDC_ACC_AMOUNT, "50.00");
            Look(p, IDD_AC_DEPOSIT, "account_deposit");
            p.Click(IDOK);
        });
        d.Click(IDC_ACC_BILL);
        EXPECT_FLOAT_EQ(BalanceOf(kOwner), -50);

        // The withdrawal of 100 opens in the payment window, its lists greyed.
        const int withdrawal = 0;
        ASSERT_EQ(d.RowText(IDC_ACC_LIST, withdrawal, 5), "100.00");
        driver.OnDialog(IDD_ACC_PAYMENT, [](CWindowProbe& p) {
            EXPECT_EQ(p.Text(IDC_ACC_AMOUNT), "100.00");
            // An edit may change the amount but not the two accounts, as both entries and their
            // links already exist.
            EXPECT_FALSE(p.IsEnabled(IDC_ACC_THIS));
            EXPECT_FALSE(p.IsEnabled(IDC_ACC_OTHER));
            EXPECT_EQ(p.Text(IDC_ACC_OTHER), "Rent");
            p.SetText(IDC_ACC_AMOUNT, "90");
            p.Click(IDOK);
        });
        ASSERT_TRUE(d.DoubleClickRow(IDC_ACC_LIST, withdrawal));
        EXPECT_FLOAT_EQ(BalanceOf(kRent), -90);
        EXPECT_FLOAT_EQ(BalanceOf(kChecking), 460);

        // The deposit edited to 60 in the deposit window.
        driver.OnDialog(IDD_AC_DEPOSIT, [](CWindowProbe& p) {
            EXPECT_EQ(p.Text(IDC_ACC_THIS), "Owner");
            EXPECT_FALSE(p.IsEnabled(IDC_ACC_THIS));
            p.SetText(IDC_ACC_AMOUNT, "60");
            p.Click(IDOK);
        });
        ASSERT_TRUE(d.PickRow(IDC_ACC_LIST, 1));
        d.Click(IDC_ACC_EDIT);
        EXPECT_FLOAT_EQ(BalanceOf(kOwner), -60);
        EXPECT_FLOAT_EQ(BalanceOf(kChecking), 470);

        ASSERT_TRUE(d.PickRow(IDC_ACC_LIST, withdrawal));
        d.Click(IDC_ACC_DELETE);
        // The row goes, but the entry stays in the ledger file, marked as deleted. Checking is
        // left with 500 + 60 = 560.
        EXPECT_EQ(d.RowCount(IDC_ACC_LIST), 1);
        EXPECT_EQ(d.Text(IDC_ACC_BALANCE), "Saldo: $560.00");
        d.Click(IDOK);
    }, driver);
    EXPECT_EQ(Entries(kRent).at(0).Status, kAccEntryDeleted);
    EXPECT_FLOAT_EQ(BalanceOf(kRent), 0);
}

TEST_F(BookkeepingWindowsTest, AnEquityLedgerShowsNoAmountsAndACardChargesWithItsChecks) {
    CUiDriver driver;
    RunLedger(kOwner, [&](CWindowProbe& d) {
        auto* list = static_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_ACC_LIST));
        EXPECT_EQ(list->GetColumnWidth(4), 0);
        EXPECT_EQ(list->GetColumnWidth(5), 0);
        EXPECT_EQ(d.Text(IDC_ACC_BILL), "Bill");
        EXPECT_EQ(d.Text(IDC_ACC_PAY), "Payment");
        d.Click(IDOK);
    }, driver);

    RunLedger(kVisa, [&](CWindowProbe& d) {
        driver.OnDialog(IDD_CC_CHARGE, [&](CWindowProbe& c) {
            EXPECT_EQ(c.Text(IDC_ACC_PAID_LABEL), "Konto");
            EXPECT_EQ(c.Text(IDC_ACC_CARD_SHOWN), "Visa Card");
            c.SetText(IDC_ACC_AMOUNT, "30.00");
            driver.ExpectMessageBox("Please select account to be paid", IDOK);
            c.Click(IDOK);
            EXPECT_TRUE(c.PickText(IDC_ACC_PAID, "Fees"));
            // Meanwhile the account goes from the file.
            Bytes file = ReadBytes(LocalSet.GetFileName("Accounts"));
            // Byte 2 is the number of accounts in the file. With 5 instead of 6, Fees as the sixth
            // can no longer be found, though the open list still offers it; the 6 is put back
            // afterwards.
            file[2] = 5;
            WriteBytes(LocalSet.GetFileName("Accounts"), file);
            driver.ExpectMessageBox("Account not found", IDOK);
            c.Click(IDOK);
            file[2] = 6;
            WriteBytes(LocalSet.GetFileName("Accounts"), file);
            EXPECT_TRUE(c.PickText(IDC_ACC_PAID, "Rent"));
            Look(c, IDD_CC_CHARGE, "account_charge");
            c.Click(IDOK);
        });
        d.Click(IDC_ACC_BILL);
        EXPECT_EQ(d.RowText(IDC_ACC_LIST, 0, 4), "30.00");
        EXPECT_EQ(d.RowText(IDC_ACC_LIST, 0, 2), "Rent");
        d.Click(IDOK);
    }, driver);
    // Neither refused attempt left an entry. Rent has the bill and its payment, 30 - 30 = 0.
    EXPECT_EQ(Entries(kFees).size(), 0u);
    EXPECT_EQ(Entries(kRent).size(), 2u);
    EXPECT_FLOAT_EQ(BalanceOf(kRent), 0);
    EXPECT_FLOAT_EQ(BalanceOf(kVisa), 30);
}

TEST_F(BookkeepingWindowsTest, NewBillsGoToTheChosenAccountEvenWhenTwoShareAName) {
    const uint16_t secondFees = AddAccount("Fees", 1);
    CUiDriver driver;
    driver.OnDialog(IDD_AC_BILL_NEW2, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Regning");
        EXPECT_EQ(Rows(d, IDC_ACC_SERIES), (std::vector<std::string>{"", "Fees", "Fees", "Rent"}));
        driver.ExpectMessageBox("Select Account", IDOK);
        d.Click(IDC_ACC_SAVE);
        ASSERT_TRUE(d.PickRow(IDC_ACC_SERIES, 2));
        d.SetText(IDC_ACC_NUMBER, "F-1");
        d.SetText(IDC_ACC_MEMO, "bank fee");
        d.SetText(IDC_ACC_TAX, "2.00");
        d.SetText(IDC_ACC_AMOUNT, "12.00");
        Look(d, IDD_AC_BILL_NEW2, "account_bills_new");
        d.Click(IDC_ACC_SAVE);
        // After a save the window is ready for the next bill: number, amount and memo are emptied,
        // the tax stays and the focus returns to the account list.
        EXPECT_EQ(d.Text(IDC_ACC_NUMBER), "");
        EXPECT_EQ(d.Text(IDC_ACC_AMOUNT), "");
        EXPECT_EQ(d.Text(IDC_ACC_MEMO), "");
        EXPECT_EQ(d.Text(IDC_ACC_TAX), "2.00");
        EXPECT_EQ(d.FocusedId(), IDC_ACC_SERIES);
        d.Click(IDOK);
    });
    CACBillNew2 window;
    window.DoModal();
    // The test does not rely on the order of two equal names in the list, so it finds out which
    // Fees got the bill and requires the other to be empty.
    const uint16_t chosen = Entries(kFees).empty() ? secondFees : kFees;
    ASSERT_EQ(Entries(chosen).size(), 1u);
    EXPECT_FLOAT_EQ(Entries(chosen)[0].Amount, 12);
    EXPECT_FLOAT_EQ(Entries(chosen)[0].Tax, 2);
    // The tax of 2 is not added on top of the 12.
    EXPECT_FLOAT_EQ(BalanceOf(chosen), 12);
    EXPECT_EQ(Entries(chosen == kFees ? secondFees : kFees).size(), 0u);
}

TEST_F(BookkeepingWindowsTest, TheBillListShowsWhatIsOwedAndPrintsItsRunningTotal) {
    for (auto [account, amount] : {std::pair{kRent, 10.0f}, std::pair{kFees, 20.0f}}) {
        CAccount a = Stored(account);
        CAccEntry bill;
        bill.Amount = amount;
        ASSERT_TRUE(a.AddEntry(bill, "", ""));
    }
    CUiDriver driver;
    driver.OnDialog(IDD_AC_BILL_LIST, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Bill List");
        EXPECT_EQ(Rows(d, IDC_ACC_LIST), (std::vector<std::string>{"Udgift: Fees", "Udgift: Rent"}));
        EXPECT_FALSE(d.IsEnabled(IDC_ACC_PAY));
        Look(d, IDD_AC_BILL_LIST, "account_bill_list");
        d.Click(IDC_ACC_PRINT);
        // The total runs in the order shown, 20 for Fees and then 20 + 10 = 30, not in the order
        // of adding.
        EXPECT_EQ(Shown.Body, "Udgift: Fees\t20.00\r\nUdgift: Rent\t30.00\r\n__\t__\t--\r\nTotal\t30.00\r\n");
        driver.OnDialog(IDD_LEDGER_LIST, [](CWindowProbe& l) {
            EXPECT_EQ(l.Caption(), "Rent");
            l.Click(IDOK);
        });
        ASSERT_TRUE(d.PickRow(IDC_ACC_LIST, 1));
        d.Click(IDC_ACC_PAY);
        d.Click(IDOK);
    });
    CACBillList window;
    window.DoModal();
}

TEST_F(BookkeepingWindowsTest, ThePaymentWindowPaysFromTheAccountChosenAndParentsGoByNumber) {
    const uint16_t secondChecking = AddAccount("Checking", 3);
    CUiDriver driver;
    RunLedger(kRent, [&](CWindowProbe& d) {
        driver.OnDialog(IDD_ACC_PAYMENT, [](CWindowProbe& p) {
            // The ledger is Rent's, but the payment belongs to the account chosen here. Fees and
            // Owner both go down by 5.
            EXPECT_TRUE(p.PickText(IDC_ACC_THIS, "Fees"));
            EXPECT_TRUE(p.PickText(IDC_ACC_OTHER, "Owner"));
            p.SetText(IDC_ACC_AMOUNT, "5");
            p.Click(IDOK);
        });
        d.Click(IDC_ACC_PAY);
        EXPECT_EQ(d.RowCount(IDC_ACC_LIST), 0) << "the payment is Fees', not Rent's";
        d.Click(IDOK);
    }, driver);
    EXPECT_FLOAT_EQ(BalanceOf(kFees), -5);
    EXPECT_FLOAT_EQ(BalanceOf(kOwner), -5);

    // The second of two accounts named Checking as the parent.
    driver.OnDialog(IDD_AC_NEW, [](CWindowProbe& n) {
        n.SetText(IDC_ACC_NAME, "Till");
        EXPECT_TRUE(n.PickText(IDC_ACC_TYPE, "Bank"));
        EXPECT_EQ(n.RowText(IDC_ACC_PARENT, 2), "Checking");
        EXPECT_TRUE(n.PickRow(IDC_ACC_PARENT, 2));
        n.Click(IDOK);
    });
    CACNew window;
    window.DoModal();
    // The second Checking took number 7, so Till is 8 and Drawer 9. Either parent is accepted here
    // because the order of equal names is left open.
    const uint16_t parent = Stored(8).Parent;
    EXPECT_TRUE(parent == kChecking || parent == secondChecking);
    driver.OnDialog(IDD_AC_NEW, [](CWindowProbe& n) {
        n.SetText(IDC_ACC_NAME, "Drawer");
        EXPECT_TRUE(n.PickRow(IDC_ACC_PARENT, 1));
        n.Click(IDOK);
    });
    CACNew other;
    other.DoModal();
    // Row 2 was picked for Till and row 1 for Drawer. A lookup by name would give both the same
    // parent.
    EXPECT_NE(Stored(9).Parent, parent) << "each item names its own account";
    EXPECT_NE(Stored(9).Parent, 0);
}

}  // namespace
