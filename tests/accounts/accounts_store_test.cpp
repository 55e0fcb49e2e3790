// The bookkeeping accounts on file: accounts, ledgers, the entries' texts, lookups and the
// Z-out's automatic deposits.
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "accounts/acc_auto.h"
#include "accounts/accounts.h"
#include "accounts/auto_deposit.h"
#include "platform/file.h"
#include "platform/program.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "terms/termtable.h"

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> bytes) { return bytes; }

std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t offset, size_t size) {
    // A range past the end gives an empty vector, so a file that came out too short fails the
    // comparison instead of being read out of bounds.
    if (offset + size > bytes.size()) return {};
    return {bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.begin() + static_cast<std::ptrdiff_t>(offset + size)};
}

// Copies the stamp as it lies in memory, which is also its form on file: 31 March 2026 is 1F 03 EA
// 07, that is day, month and a low-byte-first year.
std::vector<uint8_t> StampBytes(const CDateStamp& stamp) {
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &stamp, 4);
    return bytes;
}

// Gives each test fresh store settings and default terms. The helpers work through the account
// classes, while File and Poke reach the raw bytes, so a test can check both what the classes
// report and what lies on disk.
class AccountsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Head and TermTable are globals that outlive a test. Without this reset, a term renamed
        // in one test could turn up in the type names or memos another test expects.
        Head = CHead();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();  // the Danish words
    }

    // Gives back the number that Add assigned. The balance starts equal to the start balance
    // because a new account has no entries yet. A failure is reported with EXPECT, since ASSERT
    // cannot be used in a function that returns a value.
    static uint16_t AddAccount(const std::string& name, uint8_t type, uint16_t parent = 0, float start = 0) {
        CAccount account;
        SetFieldText(account.Name, name);
        account.Type = type;
        account.Parent = parent;
        account.StartBalance = account.Balance = start;
        EXPECT_TRUE(account.Add()) << name;
        return account.Number;
    }
    // Reads the record from the file each time, so an expectation on it checks what was stored and
    // not what a CAccount in the test still holds.
    static CAccount Stored(uint16_t number) {
        CAccount account;
        EXPECT_TRUE(account.LoadByNumber(number)) << number;
        return account;
    }
    // Loads the account afresh before adding, so the entry does not depend on an older copy. It
    // reports failure by its result instead of an expectation: some tests want the refusal, and a
    // forked child turns it into its exit code.
    static bool AddAmount(uint16_t number, float amount, const std::string& memo = "", uint8_t status = 0) {
        CAccount account;
        if (!account.LoadByNumber(number)) return false;
        CAccEntry entry;
        entry.Amount = amount;
        entry.Status = status;
        return account.AddEntry(entry, "", memo);
    }
    std::vector<uint8_t> File(const std::string& name) const { return ReadBytes(DataPath(name)); }
    // Writes a 16-bit value into a stored file, as a damaged or full file would hold it.
    void Poke(const std::string& name, int64_t offset, uint16_t value, int64_t length = -1) const {
        CFile file;
        ASSERT_TRUE(file.Open(DataPath(name), OpenFlags::ReadWrite));
        // The length is set before the value is written, so a test can pair a full count with a
        // file long enough to hold that many records. At -1 the length stays as it is.
        if (length >= 0) {
            ASSERT_TRUE(file.SetLength(length));
        }
        ASSERT_EQ(file.Seek(offset, CFile::begin), offset);
        ASSERT_TRUE(file.Write(&value, sizeof value));
    }
};

TEST_F(AccountsTest, AddWritesTheHeaderTheRecordAndAnEmptyLedger) {
    const CDateStamp today;
    EXPECT_EQ(AddAccount("Checking", 3, 0, 500), 1);
    std::vector<uint8_t> acc = File("Acc.tlr");
    // The header takes 506 bytes and each account 72, so one account makes 578 and two make 650.
    ASSERT_EQ(acc.size(), 578u);
    // The count of accounts is at offset 2 and the next number at offset 4. The type names follow
    // from offset 6, 50 bytes each; type 0 has an empty name, so type 1 starts at 56.
    EXPECT_EQ(Slice(acc, 0, 7), Bytes({1, 0, 1, 0, 2, 0, 0}));
    const char* const typeNames[] = {"Udgift", "Indkomst", "Bank", "Equity", "Kreditkort"};
    for (int t = 0; t < 5; ++t) EXPECT_EQ(TextAt(acc, 56 + 50 * t), typeNames[t]);
    // Within a record the type comes first, the number is at 2, the parent at 4, the start balance
    // at 8, the balance at 12, the date at 16 and the name at 20. The bytes 00 00 FA 43 are the
    // float 500.
    EXPECT_EQ(Slice(acc, 506, 6), Bytes({3, 0, 1, 0, 0, 0}));
    EXPECT_EQ(Slice(acc, 514, 4), Bytes({0x00, 0x00, 0xFA, 0x43}));
    EXPECT_EQ(Slice(acc, 518, 4), Bytes({0x00, 0x00, 0xFA, 0x43}));
    EXPECT_EQ(Slice(acc, 522, 4), StampBytes(today));
    EXPECT_EQ(TextAt(acc, 526), "Checking");
    // An empty ledger is four bytes: a count of 0 and the next entry id, 1.
    EXPECT_EQ(File("Acc001000.tlr"), Bytes({0, 0, 1, 0}));

    EXPECT_EQ(AddAccount("Savings", 3, 1), 2);
    EXPECT_TRUE(FileExists(DataPath("Acc002001.tlr")));
    acc = File("Acc.tlr");
    ASSERT_EQ(acc.size(), 650u);
    EXPECT_EQ(Slice(acc, 2, 4), Bytes({2, 0, 3, 0}));
    EXPECT_EQ(Slice(acc, 578, 6), Bytes({3, 0, 2, 0, 1, 0}));
    EXPECT_EQ(AddAccount("Rent", 1), 3);
    EXPECT_TRUE(FileExists(DataPath("Acc003000.tlr")));

    // A ledger's name joins number and parent, each padded to at least three digits: 14 under 3
    // gives 014003. A longer number is not cut, so 1234 under 0 gives 1234000.
    struct NameCase { uint16_t number, parent; const char* file; };
    const NameCase names[] = {{14, 3, "Acc014003.tlr"}, {1234, 0, "Acc1234000.tlr"}, {7, 2, "Acc007002.tlr"}};
    for (const auto& c : names) EXPECT_EQ(AccLedgerPath(c.number, c.parent), DataPath(c.file)) << c.file;
}

TEST_F(AccountsTest, TypeNamesAreCutAndStayAsFirstWritten) {
    // Term 184 names type 1 and term 185 type 2. The first is changed before the header exists and
    // shows up in it, cut to 49 characters and the zero; the second is changed after the first Add
    // wrote the header, so the old word stays.
    TermTable.SetTerm(184, std::string(70, 'x'));
    AddAccount("Checking", 3);
    TermTable.SetTerm(185, "Later");
    AddAccount("Rent", 1);
    CAccHeader header;
    ASSERT_TRUE(ReadAccHeader(header));
    EXPECT_EQ(FieldText(header.TypeNames[1]), std::string(49, 'x'));
    EXPECT_EQ(FieldText(header.TypeNames[2]), "Indkomst");
    EXPECT_EQ(FieldText(header.TypeNames[0]), "");
}

TEST_F(AccountsTest, AnEntryGoesInWithItsTextsAndItsBalance) {
    AddAccount("Checking", 3, 0, 500);
    AddAccount("Savings", 3, 1);
    const uint16_t rent = AddAccount("Rent", 1);
    CAccount account = Stored(rent);
    CAccEntry entry;
    entry.Amount = 750;
    entry.Date = CDateStamp(2026, 3, 31);
    ASSERT_TRUE(account.AddEntry(entry, "A-17", "March rent"));
    EXPECT_EQ(entry.Id, 1);
    EXPECT_EQ(entry.MemoIndex, 1);
    EXPECT_EQ(entry.NumberIndex, 1);

    const std::vector<uint8_t> memos = File("AccMemo.tlr");
    // Both text files start with a two-byte count. Memo records take 50 bytes and number texts 30,
    // so one record makes 52 and 32 bytes, and two make 102 and 62.
    ASSERT_EQ(memos.size(), 52u);
    EXPECT_EQ(Slice(memos, 0, 2), Bytes({1, 0}));
    EXPECT_EQ(TextAt(memos, 2), "March rent");
    const std::vector<uint8_t> numbers = File("AccNum.tlr");
    ASSERT_EQ(numbers.size(), 32u);
    EXPECT_EQ(Slice(numbers, 0, 2), Bytes({1, 0}));
    EXPECT_EQ(TextAt(numbers, 2), "A-17");
    // Count 1 and next id 2, then the 24-byte entry: status and source, id, memo index, number
    // index, four link bytes, the amount 750 as 00 80 3B 44 at offset 12, four more bytes, and the
    // date at 20.
    EXPECT_EQ(File("Acc003000.tlr"), Bytes({0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
                                            0x00, 0x00, 0x00, 0x80, 0x3B, 0x44, 0x00, 0x00, 0x00, 0x00, 0x1F, 0x03, 0xEA, 0x07}));
    // The third account's balance: 506 + 2 x 72 + 12 = 662.
    EXPECT_EQ(Slice(File("Acc.tlr"), 662, 4), Bytes({0x00, 0x80, 0x3B, 0x44}));

    // Empty texts still take a record in each file; a long memo is cut to 49 characters.
    CAccEntry blank;
    ASSERT_TRUE(account.AddEntry(blank, "", ""));
    EXPECT_EQ(blank.Id, 2);
    EXPECT_EQ(FileSize(DataPath("AccMemo.tlr")), 102);
    EXPECT_EQ(FileSize(DataPath("AccNum.tlr")), 62);
    CAccEntry longer;
    ASSERT_TRUE(account.AddEntry(longer, std::string(40, '7'), std::string(60, 'm')));
    EXPECT_EQ(AccMemoText(longer.MemoIndex), std::string(49, 'm'));
    EXPECT_EQ(AccNumText(longer.NumberIndex), std::string(29, '7'));
    // Text indexes count from 1; 0 stands for no text.
    EXPECT_EQ(AccMemoText(0), "");
    EXPECT_EQ(AccMemoText(9), "") << "an index the file does not hold";

    CAccEntry loaded;
    ASSERT_TRUE(account.LoadEntryById(loaded, 1));
    EXPECT_EQ(loaded.Amount, 750);
    EXPECT_EQ(loaded.Date.Day, 31);
    // LoadEntry finds the entry by the id in the record passed in, and this ledger has given out
    // ids 1 to 3.
    loaded.Id = 7;
    EXPECT_FALSE(account.LoadEntry(loaded));
}

TEST_F(AccountsTest, AnEditKeepsItsTextRecordsAndARecomputeCountsADeletedEntryAsZero) {
    const uint16_t checking = AddAccount("Checking", 3, 0, 500);
    ASSERT_TRUE(AddAmount(checking, 100, "first"));
    ASSERT_TRUE(AddAmount(checking, 20, "second"));
    EXPECT_FLOAT_EQ(Stored(checking).Balance, 620);

    CAccount account = Stored(checking);
    CAccEntry entry;
    ASSERT_TRUE(account.LoadEntryById(entry, 1));
    entry.Status = kAccEntryDeleted;
    entry.Amount = 0;
    entry.MemoIndex = 2;  // a stale copy: the stored indexes are the ones rewritten
    ASSERT_TRUE(account.UpdateEntry(entry, "", ""));
    EXPECT_EQ(entry.MemoIndex, 1);
    EXPECT_EQ(AccMemoText(1), "");
    EXPECT_EQ(AccMemoText(2), "second");
    EXPECT_FLOAT_EQ(Stored(checking).Balance, 620) << "an edit leaves the balance to the recompute";
    // The recompute starts from the start balance and adds the entries that are not deleted: 500 +
    // 20 = 520.
    ASSERT_TRUE(account.RecalcBalance());
    EXPECT_FLOAT_EQ(account.Balance, 520);
    EXPECT_FLOAT_EQ(Stored(checking).Balance, 520);

    // A deleted entry that still carries an amount counts as 0 too.
    CAccEntry marked;
    ASSERT_TRUE(account.LoadEntryById(marked, 2));
    // The amount of 20 is left in place on purpose, so the result of 500 shows that the status
    // decides and not a zeroed amount.
    marked.Status = kAccEntryDeleted;
    ASSERT_TRUE(account.UpdateEntry(marked, "", ""));
    ASSERT_TRUE(account.RecalcBalance());
    EXPECT_FLOAT_EQ(Stored(checking).Balance, 500);

    CAccEntry missing;
    missing.Id = 9;
    EXPECT_FALSE(account.UpdateEntry(missing, "", ""));
    EXPECT_FALSE(UpdateAccMemo(0, "x"));
    // Two entries were added and the edits reused their records, so the memo file holds indexes 1
    // and 2 and index 3 is the first one outside.
    EXPECT_FALSE(UpdateAccMemo(3, "x")) << "an index the file does not hold";
    EXPECT_TRUE(UpdateAccNum(2, "N-2"));
    EXPECT_EQ(AccNumText(2), "N-2");
}

TEST_F(AccountsTest, LookupsAndFillers) {
    AddAccount("Checking", 3, 0, 500);
    AddAccount("Savings", 3, 1);
    AddAccount("Rent", 1);
    struct NumberCase { const char* name; uint16_t number; };
    // The whole name must match and letter case is ignored: "Check" and "Savings " with its
    // trailing space find nothing. An empty name gives 0, the number of no account.
    const NumberCase numbers[] = {{"checking", 1}, {"RENT", 3}, {"", 0}, {"Check", 0}, {"Savings ", 0}};
    for (const auto& c : numbers) EXPECT_EQ(AccountNumberOf(c.name), c.number) << c.name;
    EXPECT_EQ(AccountNameOf(2), "Savings");
    EXPECT_EQ(AccountNameOf(0), "");
    EXPECT_EQ(AccountNameOf(99), "");
    AddAccount("checking", 2);
    EXPECT_EQ(AccountNumberOf("CHECKING"), 1) << "the first of equal names";

    // Stands in for a combo box with just the calls the fillers make. It starts with an old item,
    // so a filler that did not clear the box first would leave it in the names.
    struct FakeCombo {
        std::vector<std::pair<std::string, uintptr_t>> Items{{"old", 9}};
        int Selected = -1;
        void ResetContent() { Items.clear(); }
        int AddString(const std::string& text) {
            Items.emplace_back(text, 0);
            return static_cast<int>(Items.size()) - 1;
        }
        void SetItemData(int i, uintptr_t data) { Items[static_cast<size_t>(i)].second = data; }
        std::vector<std::string> Names() const {
            std::vector<std::string> names;
            for (const auto& item : Items) names.push_back(item.first);
            return names;
        }
    };
    using Names = std::vector<std::string>;
    FakeCombo combo;
    FillTopAccountsCombo(combo);
    // Savings has parent 1 and is therefore left out of the top accounts. The empty first item
    // stands for no account and carries the number 0.
    EXPECT_EQ(combo.Names(), (Names{"", "Checking", "Rent", "checking"}));
    EXPECT_EQ(combo.Items[3].second, 4u) << "items carry their account numbers";
    FillAccountsCombo(combo);
    EXPECT_EQ(combo.Names(), (Names{"", "Checking", "Savings", "Rent", "checking"}));
    FillAccountsOfTypeCombo(combo, 1);
    EXPECT_EQ(combo.Names(), (Names{"", "Rent"}));
    EXPECT_EQ(combo.Items[0].second, 0u);
    // Without an accounts file the filler still clears the box and adds the empty item.
    RemoveFile(DataPath("Acc.tlr"));
    FillAccountsCombo(combo);
    EXPECT_EQ(combo.Names(), (Names{""}));
}

TEST_F(AccountsTest, WhatHasNoAccountChangesNothing) {
    AddAccount("Checking", 3, 0, 500);
    const std::vector<uint8_t> before = File("Acc.tlr");
    CAccount nobody;
    nobody.Number = 99;
    EXPECT_FALSE(nobody.AddToBalance(10));
    EXPECT_FALSE(nobody.RecalcBalance());
    CAccEntry entry;
    entry.Amount = 5;
    EXPECT_FALSE(nobody.AddEntry(entry, "", ""));
    EXPECT_FALSE(nobody.Update());
    EXPECT_EQ(File("Acc.tlr"), before);
    // The entry must be refused before its texts are stored; otherwise the memo file would now
    // exist with a text that belongs to no entry.
    EXPECT_FALSE(FileExists(DataPath("AccMemo.tlr")));

    // A failed load leaves the record as it was.
    CAccount record = Stored(1);
    record.Number = 99;
    EXPECT_FALSE(record.Load());
    EXPECT_EQ(record.Number, 99);
    EXPECT_EQ(FieldText(record.Name), "Checking");

    CAccount checking = Stored(1);
    EXPECT_TRUE(checking.AddToBalance(10.5f));
    EXPECT_FLOAT_EQ(checking.Balance, 500) << "the record in memory is not changed";
    EXPECT_FLOAT_EQ(Stored(1).Balance, 510.5f);

    // A ledger that is missing is never made again: no entry, no balance change.
    RemoveFile(DataPath("Acc001000.tlr"));
    EXPECT_FALSE(AddAmount(1, 5));
    EXPECT_FALSE(FileExists(DataPath("Acc001000.tlr")));
    EXPECT_FLOAT_EQ(Stored(1).Balance, 510.5f);
    EXPECT_FALSE(checking.RecalcBalance());
    EXPECT_FLOAT_EQ(Stored(1).Balance, 510.5f);
}

TEST_F(AccountsTest, FullCountsAreRefusedAndWriteNothing) {
    AddAccount("Checking", 3, 0, 500);
    ASSERT_TRUE(AddAmount(1, 1, "one"));
    struct FullCase {
        const char* what;
        const char* file;
        int64_t offset;
        uint16_t value;
        int64_t length;  // -1: as it is
        bool account;    // the add refused is an account's, else an entry's
    };
    // Counts, numbers and ids take 16 bits. A count of 65,535 cannot grow, and a next number or id
    // of 0 means that 65,535 was already given. The full counts come with matching file lengths,
    // because a count that disagrees with its file is corrected instead of being taken as full.
    const FullCase cases[] = {
        {"65,535 accounts", "Acc.tlr", 2, 0xFFFF, 506 + 72 * 65535ll, true},
        {"every number given", "Acc.tlr", 4, 0, -1, true},
        {"65,535 entries", "Acc001000.tlr", 0, 0xFFFF, 4 + 24 * 65535ll, false},
        {"every id given", "Acc001000.tlr", 2, 0, -1, false},
        {"65,535 memos", "AccMemo.tlr", 0, 0xFFFF, 2 + 50 * 65535ll, false},
        {"65,535 number texts", "AccNum.tlr", 0, 0xFFFF, 2 + 30 * 65535ll, false},
    };
    const char* const files[] = {"Acc.tlr", "Acc001000.tlr", "AccMemo.tlr", "AccNum.tlr"};
    for (const auto& c : cases) {
        // Each case keeps the four files, damages one, and takes a second copy to compare with
        // after the refused add. The first copy is written back at the end, so the cases do not
        // build on each other.
        std::vector<std::vector<uint8_t>> kept;
        for (const char* f : files) kept.push_back(File(f));
        Poke(c.file, c.offset, c.value, c.length);
        std::vector<std::vector<uint8_t>> full;
        for (const char* f : files) full.push_back(File(f));
        if (c.account) {
            CAccount account;
            SetFieldText(account.Name, "More");
            EXPECT_FALSE(account.Add()) << c.what;
        } else {
            EXPECT_FALSE(AddAmount(1, 5, "refused")) << c.what;
        }
        for (size_t f = 0; f < full.size(); ++f) EXPECT_EQ(File(files[f]), full[f]) << c.what << ": " << files[f];
        // A refused account must not leave an empty ledger behind either.
        EXPECT_FALSE(FileExists(DataPath("Acc002000.tlr"))) << c.what;
        for (size_t f = 0; f < kept.size(); ++f) WriteBytes(DataPath(files[f]), kept[f]);
    }
    Poke("AccMemo.tlr", 0, 0xFFFF, 2 + 50 * 65535ll);
    // Index 0 tells the caller that no memo was stored.
    EXPECT_EQ(AddAccMemo("x"), 0);

    // The last number is given once; then the numbers are used up.
    Poke("Acc.tlr", 4, 0xFFFF);
    EXPECT_EQ(AddAccount("Last", 3), 0xFFFF);
    CAccount after;
    EXPECT_FALSE(after.Add());
    // Checking and Last are counted; the refused third account left the count alone.
    EXPECT_EQ(ValueAt<uint16_t>(File("Acc.tlr"), 2), 2);
}

TEST_F(AccountsTest, ACountWrittenLowOrHighNeverLetsAnAddWriteOverOrFarPastWhatItsFileHolds) {
    // Three accounts; account 1 holds entries of 10, 20 and 30 with memos "a", "b" and "c".
    struct CountCase {
        const char* what;
        const char* file;
        int64_t offset;
        uint16_t value;
        bool account;  // the add that follows is an account's, else an entry's
        std::function<void()> expect;
    };
    const CountCase cases[] = {
        {"entries a ledger's count hides", "Acc001000.tlr", 0, 1, false,
         [this] {
             // Three entries lie in the ledger but its count says 1. The add goes by what the file
             // holds: the new entry becomes the fourth with id 4, and the count and next id become
             // 4 and 5.
             const std::vector<uint8_t> ledger = File("Acc001000.tlr");
             EXPECT_EQ(ValueAt<uint16_t>(ledger, 0), 4);
             EXPECT_EQ(ValueAt<uint16_t>(ledger, 2), 5) << "the next id passes the hidden ones";
             EXPECT_EQ(ValueAt<uint16_t>(ledger, 4 + 24 * 3 + 2), 4);
             // Offset 4 + 24 x 2 + 12 = 64 is the third entry's amount. An add that trusted the
             // count of 1 would have written over the second entry.
             EXPECT_FLOAT_EQ(ValueAt<float>(ledger, 4 + 24 * 2 + 12), 30) << "kept";
             // 10 + 20 + 30 + 5 = 65, so the balance includes the entries that the count had
             // hidden.
             EXPECT_FLOAT_EQ(Stored(1).Balance, 65) << "and counted";
         }},
        {"memos a count hides", "AccMemo.tlr", 0, 1, false,
         [this] {
             EXPECT_EQ(ValueAt<uint16_t>(File("AccMemo.tlr"), 0), 4);
             EXPECT_EQ(AccMemoText(3), "c");
             EXPECT_EQ(AccMemoText(4), "d");
         }},
        {"a memo count far past the memos", "AccMemo.tlr", 0, 47000, false,
         [this] {
             // Writing at the place the count of 47,000 names would stretch the file to over two
             // million bytes; the memo goes in as the fourth instead.
             EXPECT_EQ(File("AccMemo.tlr").size(), 2u + 50 * 4);
             EXPECT_EQ(AccMemoText(4), "d");
         }},
        {"number texts a count hides", "AccNum.tlr", 0, 0, false,
         [this] { EXPECT_EQ(ValueAt<uint16_t>(File("AccNum.tlr"), 0), 4); }},
        {"accounts a count hides", "Acc.tlr", 2, 1, true,
         [] {
             // With a count of 1 the new account could have replaced Savings, the second record.
             // Rent keeps number 3 and the new account gets 4.
             EXPECT_EQ(FieldText(Stored(3).Name), "Rent");
             EXPECT_EQ(FieldText(Stored(4).Name), "More");
             EXPECT_EQ(ReadAccounts().size(), 4u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the account files makes numbering start at 1 again for each case, which the
        // offsets and numbers expected above rely on.
        for (const auto& entry : std::filesystem::directory_iterator(Data))
            if (entry.path().filename().string().rfind("Acc", 0) == 0) std::filesystem::remove(entry.path());
        AddAccount("Checking", 3);
        AddAccount("Savings", 3);
        AddAccount("Rent", 1);
        // The memo letter sets the amount: "a" gives 10 x 1, "b" 20 and "c" 30.
        for (const char* memo : {"a", "b", "c"}) ASSERT_TRUE(AddAmount(1, 10.0f * static_cast<float>(memo[0] - 'a' + 1), memo));
        Poke(c.file, c.offset, c.value);
        MessageBoxRecorder messages;
        if (c.account) {
            CAccount account;
            SetFieldText(account.Name, "More");
            ASSERT_TRUE(account.Add());
            EXPECT_EQ(account.Number, 4);
        } else {
            ASSERT_TRUE(AddAmount(1, 5, "d"));
        }
        ASSERT_EQ(messages.Texts.size(), 1u) << "the shop is told";
        EXPECT_NE(messages.Texts[0].find(DataPath(c.file)), std::string::npos) << messages.Texts[0];
        // Runs before the second add below, because its expectations count exactly one added
        // record.
        c.expect();
        if (c.account) {
            ASSERT_EQ(AddAccount("Once", 3), 5);
        } else {
            ASSERT_TRUE(AddAmount(1, 5, "e"));
        }
        // The first add put the count right, so the second finds nothing to report.
        EXPECT_EQ(messages.Texts.size(), 1u) << "once";
    }

    // A record behind a ledger's count that cannot be its entry: nothing is written over it.
    Poke("Acc001000.tlr", 0, 3);
    // The last case leaves three entries here, 4 + 3 x 24 = 76 bytes. Writing at 4 + 24 x 5 + 2 =
    // 126 stretches the file to 128, so records with id 0 now lie behind the count. Ids start at
    // 1, so these cannot be entries.
    Poke("Acc001000.tlr", 4 + 24 * 5 + 2, 0);
    const std::vector<uint8_t> before = File("Acc001000.tlr");
    MessageBoxRecorder messages;
    EXPECT_FALSE(AddAmount(1, 5, "refused"));
    EXPECT_EQ(File("Acc001000.tlr"), before);
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_NE(messages.Texts[0].find("cannot be told apart from damage"), std::string::npos);
}

TEST_F(AccountsTest, AddNeverEmptiesALedgerAndTakesTheNextFreeName) {
    // A ledger with one entry, but no accounts file that knows it. A new accounts file would start
    // at number 1 and with it take this ledger's name.
    WriteBytes(DataPath("Acc001000.tlr"), {1, 0, 2, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0, 1, 1, 0xEA, 0x07});
    const std::vector<uint8_t> lost = File("Acc001000.tlr");
    // Number 1 is passed over because its ledger exists; the account gets 2, and the next number
    // stored is 3.
    EXPECT_EQ(AddAccount("Checking", 3), 2);
    EXPECT_EQ(File("Acc001000.tlr"), lost);
    EXPECT_EQ(File("Acc002000.tlr"), Bytes({0, 0, 1, 0}));
    EXPECT_EQ(ValueAt<uint16_t>(File("Acc.tlr"), 4), 3);

    // Past 999 the digits run together: 5,678 under 1,234 and 56,781 under 234 share a name.
    WriteText(DataPath("Acc56781234.tlr"), "kept");
    // Number 56781 under parent 234 would get the name that already exists, so the account moves
    // on to 56782.
    Poke("Acc.tlr", 4, 56781);
    EXPECT_EQ(AddAccount("Far", 3, 234), 56782);
    EXPECT_EQ(ReadText(DataPath("Acc56781234.tlr")), "kept");
    EXPECT_TRUE(FileExists(DataPath("Acc56782234.tlr")));
}

TEST_F(AccountsTest, AChangedParentMovesTheLedgerOrIsRefused) {
    AddAccount("Checking", 3, 0, 500);
    AddAccount("Savings", 3);
    ASSERT_TRUE(AddAmount(2, 40, "kept"));
    CAccount savings = Stored(2);
    savings.Parent = 1;
    // An update with another parent renames the ledger from 002000 to 002001, since the name
    // contains the parent. The entry added before the move must be found under the new name, and
    // later entries must go there.
    ASSERT_TRUE(savings.Update());
    EXPECT_FALSE(FileExists(DataPath("Acc002000.tlr")));
    CAccEntry entry;
    ASSERT_TRUE(Stored(2).LoadEntryById(entry, 1));
    EXPECT_FLOAT_EQ(entry.Amount, 40);
    ASSERT_TRUE(AddAmount(2, 2));
    EXPECT_EQ(ValueAt<uint16_t>(File("Acc002001.tlr"), 0), 2);
    EXPECT_FLOAT_EQ(Stored(2).Balance, 42);

    // A name another file has already: the change is refused, the ledger stays.
    WriteText(DataPath("Acc002000.tlr"), "taken");
    const std::vector<uint8_t> before = File("Acc.tlr");
    savings = Stored(2);
    savings.Parent = 0;
    SetFieldText(savings.Name, "Renamed");
    EXPECT_FALSE(savings.Update());
    // The new name "Renamed" is not stored either: an update whose ledger cannot move writes no
    // part of the record.
    EXPECT_EQ(File("Acc.tlr"), before);
    EXPECT_EQ(ReadText(DataPath("Acc002000.tlr")), "taken");
    EXPECT_TRUE(FileExists(DataPath("Acc002001.tlr")));
}

TEST_F(AccountsTest, StaleRecordsLoseNoEntryAndUndoNoChange) {
    AddAccount("Checking", 3, 0, 500);
    CAccount window = Stored(1);   // an account window's copy, read before the others' work
    ASSERT_TRUE(AddAmount(1, 100));
    CAccount other = Stored(1);
    SetFieldText(other.Name, "Main Checking");
    ASSERT_TRUE(other.Update());

    // This copy still has the old name and a balance of 500. The recompute takes the entries from
    // the ledger, 500 + 100 = 600, and must not write the old name back.
    ASSERT_TRUE(window.RecalcBalance());
    EXPECT_FLOAT_EQ(window.Balance, 600);
    EXPECT_EQ(FieldText(Stored(1).Name), "Main Checking") << "a recompute writes only the balance";

    window = Stored(1);
    ASSERT_TRUE(AddAmount(1, 25));
    window.StartBalance = 450;
    SetFieldText(window.Name, "Checking");
    ASSERT_TRUE(window.Update());
    // The window's copy holds a balance of 600, while the file has 625 after the entry of 25. The
    // start balance goes from 500 to 450, so the stored balance moves by -50 to 575; writing the
    // copy's balance would lose the entry.
    EXPECT_FLOAT_EQ(Stored(1).Balance, 575) << "the other register's entry stays counted";
    ASSERT_TRUE(window.RecalcBalance());
    // Counting again from the ledger agrees: 450 + 100 + 25 = 575.
    EXPECT_FLOAT_EQ(Stored(1).Balance, 575);
}

TEST_F(AccountsTest, ZOutTotalsGoIntoTheirAccounts) {
    AddAccount("Checking", 3, 0, 500);
    AddAccount("Savings", 3, 1);
    CAccAuto settings;
    // Each pair is a pay type and the account its total goes to: types 1, 7 and 10 to Checking,
    // type 6 to Savings.
    ASSERT_EQ(settings.SaveAccounts({{1, 1}, {7, 1}, {10, 1}, {6, 2}}), 0);
    CZOut zout;
    zout.Recorded[1] = 250;
    zout.Recorded[6] = 120;
    zout.Recorded[7] = -15;
    // A total of 0 makes no entry although an account is chosen, so the ledger below holds two
    // entries and not three.
    zout.Recorded[10] = 0;
    zout.Recorded[3] = 80;  // no account chosen
    // Each call deposits a stored Z-out that still owes its deposits.
    const auto stored = [&zout] {
        // Works on a copy, so each call appends a separate Z-out with its own number and the same
        // totals.
        CZOut owing = zout;
        owing.OweDeposits();
        EXPECT_TRUE(owing.Append());
        return owing.ZOutNumber;
    };
    const uint32_t first = stored();
    EXPECT_EQ(DepositZOutTotals(first), std::vector<int>{});
    EXPECT_EQ(DepositZOutTotals(first), std::vector<int>{}) << "made once: the ledgers below hold them once";

    const std::vector<uint8_t> checking = File("Acc001000.tlr");
    ASSERT_EQ(checking.size(), 4u + 2 * 24);
    const CDateStamp today;
    struct EntryCase { const std::vector<uint8_t>* ledger; int at; float amount; std::vector<uint8_t> bytes; const char* memo; };
    const std::vector<uint8_t> savings = File("Acc002001.tlr");
    const EntryCase entries[] = {
        {&checking, 0, 250, {0x00, 0x00, 0x7A, 0x43}, "Auto Deposit Kontant"},
        {&checking, 1, -15, {0x00, 0x00, 0x70, 0xC1}, "Auto Deposit MC"},
        {&savings, 0, 120, {0x00, 0x00, 0xF0, 0x42}, "Auto Deposit VISA"},
    };
    for (const auto& e : entries) {
        const std::vector<uint8_t> entry = Slice(*e.ledger, 4 + 24 * static_cast<size_t>(e.at), 24);
        // The offsets are those within a 24-byte entry: status and source at 0, memo index at 4,
        // number index at 6, link at 8, amount at 12 and date at 20.
        EXPECT_EQ(Slice(entry, 0, 2), Bytes({0, 2})) << e.memo << ": status 0, source 2";
        EXPECT_EQ(Slice(entry, 8, 4), Bytes({0, 0, 0, 0})) << e.memo << ": no link";
        EXPECT_EQ(Slice(entry, 12, 4), e.bytes) << e.memo;
        EXPECT_EQ(Slice(entry, 20, 4), StampBytes(today)) << e.memo;
        EXPECT_EQ(AccMemoText(ValueAt<uint16_t>(entry, 4)), e.memo);
        EXPECT_EQ(AccNumText(ValueAt<uint16_t>(entry, 6)), "") << e.memo;
    }
    EXPECT_EQ(savings.size(), 4u + 24);
    // The bytes are the float 735, from 500 + 250 - 15.
    EXPECT_EQ(Slice(File("Acc.tlr"), 518, 4), Bytes({0x00, 0xC0, 0x37, 0x44}));
    EXPECT_FLOAT_EQ(Stored(2).Balance, 120);

    // An account that is gone: its type is told, and no other account's ledger gets the entry.
    ASSERT_EQ(settings.SaveAccounts({{1, 9}}), 0);
    EXPECT_EQ(DepositZOutTotals(stored()), std::vector<int>{1});
    EXPECT_EQ(File("Acc001000.tlr").size(), 4u + 3 * 24) << "MC went in, cash did not";
    // The second Z-out adds -15 to Checking, 735 - 15 = 720, and another 120 to Savings.
    EXPECT_FLOAT_EQ(Stored(1).Balance, 720);
    EXPECT_FLOAT_EQ(Stored(2).Balance, 240);
    // A ledger that is missing: that type is told too.
    RemoveFile(DataPath("Acc002001.tlr"));
    const std::vector<int> failed = DepositZOutTotals(stored());
    // Type 1 still points at account 9, and type 6 now lacks its ledger. Type 7 goes into Checking
    // and is not listed.
    EXPECT_EQ(failed, (std::vector<int>{1, 6}));
    // Settings that cannot be read: every type with a total is told.
    WriteText(DataPath("AccAuto.tlr"), "short");
    // Type 3 is listed now because without the settings nobody can tell whether it has an account.
    // Type 10 stays out, as its total is 0.
    EXPECT_EQ(DepositZOutTotals(stored()), (std::vector<int>{1, 3, 6, 7}));
    EXPECT_EQ(ReadText(DataPath("AccAuto.tlr")), "short");
}

TEST_F(AccountsTest, AutoDepositSettingsAreWrittenInPlace) {
    const CDateStamp today;
    CAccAuto fresh;
    fresh.AccountsByPayType[23] = 5;
    EXPECT_EQ(fresh.Load(), 1) << "a missing file is made of the record";
    std::vector<uint8_t> bytes = File("AccAuto.tlr");
    // The accounts by pay type start at offset 1504, two bytes each: type 1 is at 1506, type 2 at
    // 1508 and type 23 at 1550, which ends the file at 1552.
    ASSERT_EQ(bytes.size(), 1552u);
    for (size_t at = 0; at < 102; ++at) EXPECT_EQ(bytes[at], 0) << at;
    for (size_t at = 102; at < 902; at += 4) EXPECT_EQ(Slice(bytes, at, 4), StampBytes(today)) << at;
    for (size_t at = 902; at < 1550; ++at) EXPECT_EQ(bytes[at], 0) << at;
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 1550), 5);

    CAccAuto read;
    EXPECT_EQ(read.Load(), 0);
    EXPECT_EQ(read.AccountsByPayType[23], 5);
    read.AccountsByPayType[1] = 3;
    EXPECT_EQ(read.Save(), 0);
    EXPECT_EQ(ValueAt<uint16_t>(File("AccAuto.tlr"), 1506), 3);

    // Another register's choice meanwhile stays: only the given types are written.
    CAccAuto other;
    ASSERT_EQ(other.Load(), 0);
    ASSERT_EQ(other.SaveAccounts({{2, 8}}), 0);
    // This record was loaded before the other one stored type 2 and still holds the old choice for
    // it. Saving the whole record here would undo the 8.
    ASSERT_EQ(read.SaveAccounts({{1, 4}}), 0);
    bytes = File("AccAuto.tlr");
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 1506), 4);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 1508), 8);
    // The save also brings the record up to date with the choice the other one stored.
    EXPECT_EQ(read.AccountsByPayType[2], 8);

    // A short file loads as not read and is left alone; the record keeps what it held.
    WriteBytes(DataPath("AccAuto.tlr"), std::vector<uint8_t>(1000, 7));
    CAccAuto kept;
    kept.AccountsByPayType[1] = 6;
    // The result 1 is the same as for a file just made; LoadState is what tells a file that was
    // not read.
    EXPECT_EQ(kept.Load(), 1);
    EXPECT_EQ(kept.LoadState(), CAccAutoLoad::NotRead);
    EXPECT_EQ(kept.AccountsByPayType[1], 6);
    EXPECT_EQ(File("AccAuto.tlr"), std::vector<uint8_t>(1000, 7));
}

// ---- Registers sharing the data folder ----

TEST_F(AccountsTest, TwoRegistersAddingAccountsTakeEachNumberOnce) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    // Builds one child's work: it adds 50 accounts and returns 1 at the first refusal, which
    // RunTogether passes back as that child's result.
    auto adds = [](const char* prefix) {
        return [prefix] {
            for (int k = 0; k < 50; ++k) {
                CAccount account;
                SetFieldText(account.Name, prefix + std::to_string(k));
                account.Type = 3;
                if (!account.Add()) return 1;
            }
            return 0;
        };
    };
    EXPECT_EQ(RunTogether(adds("A"), adds("B")), (std::pair<int, int>{0, 0}));
    // 506 + 100 x 72 = 7,706 bytes: no record was written over another and none was written twice.
    EXPECT_EQ(FileSize(DataPath("Acc.tlr")), 7706);
    const std::vector<CAccount> accounts = ReadAccounts();
    ASSERT_EQ(accounts.size(), 100u);
    std::vector<int> seen(101, 0);
    // Numbers above 100 are gathered in slot 0, which keeps the index in range; the check after
    // the loop expects that slot to be empty.
    for (const CAccount& a : accounts) ++seen[a.Number <= 100 ? a.Number : 0];
    for (int n = 1; n <= 100; ++n) {
        EXPECT_EQ(seen[static_cast<size_t>(n)], 1) << n;
        EXPECT_EQ(ReadBytes(AccLedgerPath(static_cast<uint16_t>(n), 0)), Bytes({0, 0, 1, 0})) << n;
    }
    EXPECT_EQ(seen[0], 0);
}

TEST_F(AccountsTest, EntriesAddedDuringRecomputesAreCountedOnce) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    AddAccount("Checking", 3, 0, 500);
    auto adds = [] {
        for (int k = 0; k < 100; ++k)
            if (!AddAmount(1, 1.0f)) return 1;
        return 0;
    };
    // Loads the account again in each round, as a window opened afresh would, while the other
    // process adds entries.
    auto recomputes = [] {
        for (int k = 0; k < 100; ++k) {
            CAccount account;
            if (!account.LoadByNumber(1) || !account.RecalcBalance()) return 1;
        }
        return 0;
    };
    EXPECT_EQ(RunTogether(adds, recomputes), (std::pair<int, int>{0, 0}));
    // 500 + 100 x 1 = 600. An entry stored between a recompute's reading and writing would make
    // this lower if lost, or higher if counted twice.
    EXPECT_FLOAT_EQ(Stored(1).Balance, 600);
    EXPECT_EQ(ValueAt<uint16_t>(File("Acc001000.tlr"), 0), 100);
}

TEST_F(AccountsTest, TheNameOfNoAccountIsGivenWhileAnotherRegisterHoldsTheFile) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    AddAccount("Checking", 3);
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(WhyForkingIsUnsafe(), "");
    // Empties the output buffers before the fork; otherwise the child would hold a copy of the
    // pending text and it could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // With its own copy of the write end closed, the child's read ends when the parent closes
        // the pipe, even if no byte was sent.
        close(go[1]);
        CFile held;
        if (!held.Open(DataPath("Acc.tlr"), OpenFlags::ReadWrite)) _exit(9);
        // Written after the open has succeeded, so once the parent sees this file, the child is
        // holding Acc.tlr.
        WriteText(DataPath("ready"), "1");
        char byte = 0;
        // The child keeps the file open until a byte arrives. _exit leaves at once, without
        // running the test program's own clean-up in the child; the codes 9 and 8 tell a failed
        // open from a missing byte.
        _exit(read(go[0], &byte, 1) == 1 ? 0 : 8);
    }
    close(go[0]);
    while (!FileExists(DataPath("ready"))) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    int waits = 0;
    // Called when an open has to wait for another holder. The first call sends the byte that lets
    // the child go, so the waiting lookup can finish; later calls are counted but send nothing.
    SetSharingWaitObserver([&](const std::string&, bool) {
        if (waits++ > 0) return;
        const char byte = 1;
        EXPECT_EQ(write(go[1], &byte, 1), 1);
    });
    EXPECT_EQ(AccountNameOf(0), "");
    EXPECT_EQ(AccountNumberOf(""), 0);
    // Checked before the real lookup below, which does raise the count.
    EXPECT_EQ(waits, 0) << "no file is opened for no account";
    EXPECT_EQ(AccountNameOf(1), "Checking") << "a real lookup waits for the holder";
    EXPECT_GT(waits, 0);
    // The observer refers to local variables of this test, so it must be removed before they go
    // out of scope.
    SetSharingWaitObserver(nullptr);
    // Also releases the child when no byte was sent, so the wait for its exit below cannot hang on
    // the pipe.
    close(go[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
