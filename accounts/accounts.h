#pragma once
// The bookkeeping accounts. "Accounts" (Acc.tlr) holds a 506-byte header and then the 72-byte
// account records, record i at 506 + 72 x i. Beside it lie one ledger per account,
// "Acc%03u%03u.tlr" of its number and parent (a 4-byte header, then 24-byte entries, entry i at
// 4 + 24 x i), and the entries' texts: AccMemo.tlr (50-byte memos) and AccNum.tlr (30-byte
// number texts), each a 16-bit count and then its records, 1-based.
//
// Files held together are always taken in one order: Acc.tlr, the ledger, AccMemo.tlr,
// AccNum.tlr. Counts, numbers, ids and text indexes are 16-bit and never wrap: an add that
// would pass 65,535 is refused and writes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tender/datestamp.h"

constexpr int kAccountTypes = 6;          // 0-5; 1 expense, 2 income, 3 bank, 4 equity, 5 credit card
constexpr int kAccountTypeNameTerm = 184;  // the words of types 1-5: terms 184-188
constexpr int kAccNameWidth = 50;
constexpr int kAccMemoWidth = 50;
constexpr int kAccNumWidth = 30;
constexpr uint8_t kAccEntryDeleted = 0x04;  // Status bit
constexpr uint8_t kAccSourceAutoDeposit = 2;

#pragma pack(push, 1)
struct CAccHeader {
    uint16_t Version;                             // 0: 1, never tested
    uint16_t Count;                               // 2
    uint16_t NextNumber;                          // 4: 1 in a new file
    char TypeNames[kAccountTypes][kAccNameWidth];  // 6: type 0 empty
    uint8_t Reserved[200];                        // 306

    // A new file's header: version 1, no accounts, next number 1, the type names of the
    // terminology as it is now.
    CAccHeader();
};
static_assert(sizeof(CAccHeader) == 506);
static_assert(offsetof(CAccHeader, TypeNames) == 6);

struct CAccLedgerHeader {
    uint16_t Count;   // entries, deleted ones included
    uint16_t NextId;  // 1 in a new ledger
};
static_assert(sizeof(CAccLedgerHeader) == 4);

class CAccEntry {
public:
    uint8_t Status;         // 0: kAccEntryDeleted; only entries with status 0 are shown
    uint8_t Source;         // 1: kAccSourceAutoDeposit, 0 from the account windows
    uint16_t Id;            // 2: 1 and up within its ledger
    uint16_t MemoIndex;     // 4: in AccMemo.tlr
    uint16_t NumberIndex;   // 6: in AccNum.tlr
    uint16_t LinkAccount;   // 8: the account holding the other side; 0 none
    uint16_t LinkId;        // 10: the other side's id; 0 none
    float Amount;           // 12
    float Tax;              // 16: a bill's tax part, in no balance
    CDateStamp Date;        // 20

    // All 0, dated today.
    CAccEntry();
};
static_assert(sizeof(CAccEntry) == 24);
static_assert(offsetof(CAccEntry, Amount) == 12);
static_assert(offsetof(CAccEntry, Date) == 20);

class CAccount {
public:
    uint8_t Type;             // 0: 0-5
    uint8_t Reserved1;        // 1
    uint16_t Number;          // 2: 1 and up; 0 stands for no account
    uint16_t Parent;          // 4: 0 top-level
    uint8_t Reserved6[2];     // 6
    float StartBalance;       // 8
    float Balance;            // 12: StartBalance and the amounts of the ledger's entries
    CDateStamp Opened;        // 16
    char Name[kAccNameWidth];  // 20
    uint8_t Reserved70[2];    // 70

    // All 0, no name, opened today.
    CAccount();

    // Appends this record as a new account: it gets the next number whose ledger name is free,
    // today as Opened, and its empty ledger. Accounts behind a count that damage lowered are
    // kept (the shop is told once). False, with nothing written, when the file cannot be
    // opened, the numbers are used up or the ledger cannot be made.
    [[nodiscard]] bool Add();
    // Rewrites the stored account of this Number with this record. Balance keeps what the
    // ledger gave it (moved by a changed StartBalance), so that another register's entry is not
    // lost. A changed Parent renames the ledger in the same hold; false, with nothing changed,
    // when the new name is taken or the ledger cannot be renamed.
    [[nodiscard]] bool Update();
    // Fills this record from the stored account of this Number. When there is none this record
    // is left as it was; false.
    [[nodiscard]] bool Load();
    [[nodiscard]] bool LoadByNumber(uint16_t number);
    // Adds amount to the stored Balance of this Number; this record is not changed.
    bool AddToBalance(float amount);
    // Balance = StartBalance and the ledger's amounts, computed and stored while Acc.tlr is
    // held, so that no entry is counted twice or left out; only Balance is written. This
    // record's Balance gets the result. False, storing nothing, when the account or its ledger
    // cannot be read.
    bool RecalcBalance();

    // The ledger of this record's Number and Parent.
    std::string LedgerPath() const;
    // Appends the entry and its two texts and makes the account's Balance its StartBalance and
    // the ledger's amounts with the new one, all in one hold: the entry gets its Id, MemoIndex
    // and NumberIndex. The ledger is the one of the stored account of this Number. Entries and
    // texts behind a count that damage lowered are kept (the shop is told once). False, with no
    // entry written, when the account, its ledger or a text file cannot be written or a count
    // is full.
    [[nodiscard]] bool AddEntry(CAccEntry& entry, const std::string& number, const std::string& memo);
    // Rewrites the stored entry of the entry's Id with the entry and its two texts (the stored
    // text indexes are kept). The balance is not changed: RecalcBalance follows an edit.
    [[nodiscard]] bool UpdateEntry(CAccEntry& entry, const std::string& number, const std::string& memo);
    [[nodiscard]] bool LoadEntry(CAccEntry& entry) const;
    [[nodiscard]] bool LoadEntryById(CAccEntry& entry, uint16_t id) const;
};
#pragma pack(pop)
static_assert(sizeof(CAccount) == 72);
static_assert(offsetof(CAccount, Number) == 2);
static_assert(offsetof(CAccount, StartBalance) == 8);
static_assert(offsetof(CAccount, Balance) == 12);
static_assert(offsetof(CAccount, Opened) == 16);
static_assert(offsetof(CAccount, Name) == 20);

// "Acc%03u%03u.tlr" of number and parent, in the accounts file's folder.
std::string AccLedgerPath(uint16_t number, uint16_t parent);
std::string AccMemoPath();
std::string AccNumPath();
std::string AccAutoPath();

// Texts by 1-based index. An add returns the new index, 0 when it could not be written or the
// file is full; an update of an index the file does not hold is refused. The texts a file holds
// count, whatever its stored count says: an add never writes over one, nor far past them.
uint16_t AddAccMemo(const std::string& text);
bool UpdateAccMemo(uint16_t index, const std::string& text);
std::string AccMemoText(uint16_t index);
uint16_t AddAccNum(const std::string& text);
bool UpdateAccNum(uint16_t index, const std::string& text);
std::string AccNumText(uint16_t index);

// Gives every account whose stored Balance is not StartBalance and its ledger's amounts that
// sum: what a stop between an entry and its balance, or between an edit and its recompute,
// left. Run at the start. False when Acc.tlr or a balance could not be written.
bool SettleAccountBalances();

// The header of Acc.tlr (the defaults when the file is missing or empty); false when it
// cannot be read.
bool ReadAccHeader(CAccHeader& header);
// Every account in file order, read in one open; empty when the file cannot be read.
std::vector<CAccount> ReadAccounts();
// The header and every account in file order, from one open; false (both as for a missing
// file) when the file cannot be read through. A missing file gives the defaults and no accounts.
bool ReadAccountFile(CAccHeader& header, std::vector<CAccount>& accounts);
// Every entry of the account's ledger in file order, from one read; false when it cannot be read.
bool ReadLedgerEntries(const CAccount& account, std::vector<CAccEntry>& entries);
// Every text of AccMemo.tlr or AccNum.tlr, text i at i - 1, from one read; empty when the file
// is missing or cannot be read.
std::vector<std::string> ReadAccMemoTexts();
std::vector<std::string> ReadAccNumTexts();
// No account can be added: the file counts 65,535 accounts or its numbers are used up.
bool AccountsFull();
// No entry can be added to the account's ledger: it or a text file counts 65,535 records, or
// its ids are used up.
bool AccLedgerFull(const CAccount& account);
// The name of account number; empty for 0 (no file is opened) or a number no account has.
std::string AccountNameOf(uint16_t number);
// The number of the first account whose name is the text, case aside; 0 for an empty text or
// a name no account has.
uint16_t AccountNumberOf(const std::string& name);

// The fillers: the box is emptied, then gets an empty item (no account) and the name of every
// account that passes, in file order; each item carries its account number (0 for the empty
// item), so that a box that sorts its items still tells accounts of one name apart.
template <class ComboBox, class Pass>
void FillAccountsComboWhere(ComboBox& combo, Pass pass) {
    combo.ResetContent();
    combo.SetItemData(combo.AddString(""), 0);
    for (const CAccount& account : ReadAccounts())
        if (pass(account)) combo.SetItemData(combo.AddString(FieldText(account.Name)), account.Number);
}
template <class ComboBox>
void FillTopAccountsCombo(ComboBox& combo) {
    FillAccountsComboWhere(combo, [](const CAccount& a) { return a.Parent == 0; });
}
template <class ComboBox>
void FillAccountsCombo(ComboBox& combo) {
    FillAccountsComboWhere(combo, [](const CAccount&) { return true; });
}
template <class ComboBox>
void FillAccountsOfTypeCombo(ComboBox& combo, uint8_t type) {
    FillAccountsComboWhere(combo, [type](const CAccount& a) { return a.Type == type; });
}

// Selects the item of account number in a filled box; the empty item for 0 or a number that
// no item carries.
template <class ComboBox>
void SelectAccountItem(ComboBox& combo, uint16_t number) {
    int empty = -1;
    for (int i = 0; i < combo.GetCount(); ++i) {
        const auto data = combo.GetItemData(i);
        if (data == number && number != 0) {
            combo.SetCurSel(i);
            return;
        }
        if (data == 0 && empty < 0) empty = i;
    }
    combo.SetCurSel(empty);
}
// The account number of the selected item; 0 for none or the empty item.
template <class ComboBox>
uint16_t SelectedAccount(const ComboBox& combo) {
    const int selected = combo.GetCurSel();
    if (selected < 0) return 0;
    const auto data = combo.GetItemData(selected);
    return data <= 0xFFFF ? static_cast<uint16_t>(data) : 0;
}
