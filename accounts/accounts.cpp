#include "accounts/accounts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/recovery.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kAccountsFile = "Accounts";
constexpr uint32_t kMost = 0xFFFF;  // what a 16-bit count, number, id or index can hold
// Records read at a time by a walk over a file: one read per block, not one per record.
constexpr int kScanRecords = 2048;

struct CTextFile {
    const char* Name;
    uint32_t Width;
};
constexpr CTextFile kMemos{"AccMemo.tlr", kAccMemoWidth};
constexpr CTextFile kNumbers{"AccNum.tlr", kAccNumWidth};

int64_t AccountOffset(int i) { return int64_t{sizeof(CAccHeader)} + int64_t{sizeof(CAccount)} * i; }
int64_t EntryOffset(int i) { return int64_t{sizeof(CAccLedgerHeader)} + int64_t{sizeof(CAccEntry)} * i; }
int64_t TextOffset(const CTextFile& texts, uint16_t index) { return 2 + int64_t{texts.Width} * (index - 1); }

// The side files lie beside the accounts file, whatever the catalog makes of its folder.
std::string BesideAccounts(const std::string& name) {
    const std::string accounts = LocalSet.GetFileName(kAccountsFile);
    const size_t slash = accounts.rfind('/');
    return (slash == std::string::npos ? std::string() : accounts.substr(0, slash + 1)) + name;
}

bool WriteAt(CFile& file, int64_t offset, const void* data, uint32_t size) {
    return file.Seek(offset, CFile::begin) >= 0 && file.Write(data, size);
}

bool ReadAt(CFile& file, int64_t offset, void* data, uint32_t size) {
    return file.Seek(offset, CFile::begin) >= 0 && file.Read(data, size) == size;
}

// ---- Acc.tlr ----

// A missing file is made with a new header, so that the type names are the ones of its day.
int OpenAccounts(CFile& file, unsigned flags, bool create) {
    const std::string path = LocalSet.GetFileName(kAccountsFile);
    if (!create) return LocalSet.OpenFile(file, path, flags);
    return LocalSet.OpenOrCreate(file, path, flags, [](CFile& made) {
        const CAccHeader fresh;
        return made.Write(&fresh, sizeof fresh);
    });
}

// The stored header over the defaults (an empty or cut file keeps them); its count clamped to
// the records the file holds.
bool ReadHeader(CFile& file, CAccHeader& header) {
    header = CAccHeader();
    const int64_t length = file.GetLength();
    if (length < 0) return false;
    if (length >= int64_t{sizeof header} && !ReadAt(file, 0, &header, sizeof header)) return false;
    const int64_t fits = std::max<int64_t>((length - int64_t{sizeof header}) / int64_t{sizeof(CAccount)}, 0);
    header.Count = static_cast<uint16_t>(std::min<int64_t>(header.Count, fits));
    return true;
}

uint16_t NumberAt(const uint8_t* record) {
    uint16_t number;
    std::memcpy(&number, record + offsetof(CAccount, Number), sizeof number);
    return number;
}

// Walks the header's records in file order, a block at a time, until stop(bytes) says so:
// the index of that record, -1 when none stopped it or the file could not be read.
template <class Stop>
int ScanAccounts(CFile& file, const CAccHeader& header, Stop stop) {
    std::vector<uint8_t> block(static_cast<size_t>(kScanRecords) * sizeof(CAccount));
    for (int first = 0; first < header.Count; first += kScanRecords) {
        const int n = std::min(kScanRecords, header.Count - first);
        const uint32_t size = static_cast<uint32_t>(n) * sizeof(CAccount);
        if (!ReadAt(file, AccountOffset(first), block.data(), size)) return -1;
        for (int k = 0; k < n; ++k)
            if (stop(block.data() + static_cast<size_t>(k) * sizeof(CAccount))) return first + k;
    }
    return -1;
}

// The stored account of number and its index; false when none has it.
bool FindAccount(CFile& file, const CAccHeader& header, uint16_t number, CAccount& found, int& index) {
    index = ScanAccounts(file, header, [&](const uint8_t* record) {
        if (NumberAt(record) != number) return false;
        std::memcpy(static_cast<void*>(&found), record, sizeof found);
        return true;
    });
    return index >= 0;
}

// Records behind a 16-bit count of a file held for an add (accounts, a ledger's entries): those
// that carry their place, a number rising past every number before them, are counted again and
// the next number passes them; any other record there refuses the add, so that none is written
// over. notice tells the shop.
struct CHiddenTaken {
    bool Refused = false;
    bool Raised = false;  // Count and Next changed: the header is to be written
    uint16_t Count = 0;
    uint16_t Next = 0;    // the next number; 0 once every number is given
};

CHiddenTaken TakeInHidden(CFile& file, const CRecordFrame& frame, size_t numberAt, const std::string& path,
                          uint16_t count, uint16_t next, std::string& notice) {
    CHiddenTaken taken{false, false, count, next};
    uint32_t last = count;
    const CCountCheck check = CheckCount(file, frame, count, [&](int32_t, const void* record) {
        const auto number = FieldOf<uint16_t>(record, numberAt);
        if (number <= last) return false;
        last = number;
        return true;
    });
    if (check.Refused) {
        notice = CountRefusedText(path, count, check.Beyond);
        taken.Refused = true;
    } else if (check.Recovered) {
        notice = CountRecoveredText(path, count, check.Beyond);
        taken.Raised = true;
        taken.Count = static_cast<uint16_t>(std::min<int32_t>(check.Count, kMost));
        if (next != 0 && next <= last) taken.Next = static_cast<uint16_t>(last + 1);
    }
    return taken;
}

// The same for the accounts of Acc.tlr, its header raised on the disk.
bool TakeInHiddenAccounts(CFile& file, CAccHeader& header, std::string& notice) {
    const CHiddenTaken taken = TakeInHidden(file, {sizeof(CAccHeader), sizeof(CAccount)}, offsetof(CAccount, Number),
                                            LocalSet.GetFileName(kAccountsFile), header.Count, header.NextNumber, notice);
    if (taken.Refused) return false;
    if (!taken.Raised) return true;
    header.Count = taken.Count;
    header.NextNumber = taken.Next;
    return WriteAt(file, 0, &header, sizeof header) && file.Flush();
}

// Opens Acc.tlr held alone and finds the stored account of number in it.
bool HoldAccount(CFile& file, uint16_t number, CAccount& stored, int& index) {
    if (number == 0 || OpenAccounts(file, OpenFlags::ReadWrite, false) != 0) return false;
    CAccHeader header;
    return ReadHeader(file, header) && FindAccount(file, header, number, stored, index);
}

bool WriteBalance(CFile& file, int index, float balance) {
    return WriteAt(file, AccountOffset(index) + offsetof(CAccount, Balance), &balance, sizeof balance) && file.Flush();
}

// ---- Ledgers ----

// A ledger is made only by CAccount::Add; every other open leaves a missing one missing.
int OpenLedger(CFile& file, const std::string& path, unsigned flags) { return LocalSet.OpenFile(file, path, flags); }

bool ReadLedgerHeader(CFile& file, CAccLedgerHeader& header) {
    if (!ReadAt(file, 0, &header, sizeof header)) return false;
    const int64_t fits = std::max<int64_t>((file.GetLength() - int64_t{sizeof header}) / int64_t{sizeof(CAccEntry)}, 0);
    header.Count = static_cast<uint16_t>(std::min<int64_t>(header.Count, fits));
    return true;
}

// Calls visit(entry, index) for each entry in file order until it returns true: that index,
// -1 when none did or the file could not be read.
template <class Visit>
int ScanEntries(CFile& file, const CAccLedgerHeader& header, Visit visit) {
    std::vector<uint8_t> block(static_cast<size_t>(kScanRecords) * sizeof(CAccEntry));
    CAccEntry entry;  // made once: a new one asks the clock for today
    for (int first = 0; first < header.Count; first += kScanRecords) {
        const int n = std::min(kScanRecords, header.Count - first);
        const uint32_t size = static_cast<uint32_t>(n) * sizeof(CAccEntry);
        if (!ReadAt(file, EntryOffset(first), block.data(), size)) return -2;
        for (int k = 0; k < n; ++k) {
            std::memcpy(static_cast<void*>(&entry), block.data() + static_cast<size_t>(k) * sizeof(CAccEntry), sizeof entry);
            if (visit(entry)) return first + k;
        }
    }
    return -1;
}

bool FindEntry(CFile& file, uint16_t id, CAccEntry& found, int& index) {
    CAccLedgerHeader header{};
    if (id == 0 || !ReadLedgerHeader(file, header)) return false;
    index = ScanEntries(file, header, [&](const CAccEntry& entry) {
        if (entry.Id != id) return false;
        found = entry;
        return true;
    });
    return index >= 0;
}

// StartBalance and every stored amount added in file order, a deleted entry counted as 0;
// false when the ledger cannot be read.
bool SumLedger(CFile& file, float& balance) {
    CAccLedgerHeader header{};
    if (!ReadLedgerHeader(file, header)) return false;
    // In doubles, each amount to the cent: a year of entries in a float loses cents.
    double sum = RoundCents(balance);
    const bool read = ScanEntries(file, header, [&](const CAccEntry& entry) {
                          if (!(entry.Status & kAccEntryDeleted)) sum += RoundCents(entry.Amount);
                          return false;
                      }) == -1;
    if (read) balance = static_cast<float>(RoundCents(sum));
    return read;
}

// The same for the entries of a ledger.
bool TakeInHiddenEntries(CFile& file, const std::string& path, CAccLedgerHeader& header, std::string& notice) {
    const CHiddenTaken taken = TakeInHidden(file, {sizeof(CAccLedgerHeader), sizeof(CAccEntry)}, offsetof(CAccEntry, Id),
                                            path, header.Count, header.NextId, notice);
    if (taken.Refused) return false;
    if (!taken.Raised) return true;
    header.Count = taken.Count;
    header.NextId = taken.Next;
    return WriteAt(file, 0, &header, sizeof header) && file.Flush();
}

bool LoadEntryOf(const CAccount& account, uint16_t id, CAccEntry& entry) {
    CFile file;
    if (OpenLedger(file, account.LedgerPath(), OpenFlags::ReadShared) != 0) return false;
    int index = 0;
    return FindEntry(file, id, entry, index);
}

// ---- AccMemo.tlr and AccNum.tlr ----

int OpenTexts(CFile& file, const CTextFile& texts, bool create) {
    const std::string path = BesideAccounts(texts.Name);
    if (!create) return LocalSet.OpenFile(file, path, OpenFlags::ReadWrite);
    return LocalSet.OpenOrCreate(file, path, OpenFlags::ReadWrite, [](CFile& made) {
        const uint16_t none = 0;
        return made.Write(&none, sizeof none);
    });
}

// The texts a text file already held holds; its stored count is only told about when it
// disagrees by more than a stopped add leaves (notice, when given). A missing record count
// reads as none.
bool TextsHeld(CFile& file, const CTextFile& texts, uint16_t& count, std::string* notice = nullptr) {
    count = 0;
    const int64_t length = file.GetLength();
    if (length < 0) return false;
    uint16_t stored = 0;
    if (length >= int64_t{sizeof stored} && !ReadAt(file, 0, &stored, sizeof stored)) return false;
    const CPlainCount check = CheckPlainCount(file, {2, texts.Width}, stored);
    count = static_cast<uint16_t>(std::min<int32_t>(check.Count, kMost));
    if (check.Damaged && notice) *notice = CountSetToStoredText(BesideAccounts(texts.Name), stored, check.Count);
    return true;
}

bool WriteText(CFile& file, const CTextFile& texts, uint16_t index, const std::string& text) {
    char record[kAccMemoWidth];
    SetFieldText(record, texts.Width, text);
    return WriteAt(file, TextOffset(texts, index), record, texts.Width);
}

// Writes the text as record count + 1 and the new count; false when the file is full.
bool AppendText(CFile& file, const CTextFile& texts, uint16_t count, const std::string& text) {
    if (count >= kMost) return false;
    const uint16_t added = static_cast<uint16_t>(count + 1);
    return WriteText(file, texts, added, text) && WriteAt(file, 0, &added, sizeof added);
}

uint16_t AddText(const CTextFile& texts, const std::string& text) {
    std::string notice;
    uint16_t added = 0;
    {
        CFile file;
        uint16_t count = 0;
        if (OpenTexts(file, texts, true) == 0 && TextsHeld(file, texts, count, &notice) &&
            AppendText(file, texts, count, text) && file.Flush())
            added = static_cast<uint16_t>(count + 1);
    }
    if (!notice.empty()) AfxMessageBox(notice);
    return added;
}

// Rewrites record index in a file already held; an index it does not hold is refused.
bool RewriteText(CFile& file, const CTextFile& texts, uint16_t index, const std::string& text) {
    uint16_t count = 0;
    if (index == 0 || !TextsHeld(file, texts, count) || index > count) return false;
    return WriteText(file, texts, index, text) && file.Flush();
}

bool UpdateText(const CTextFile& texts, uint16_t index, const std::string& text) {
    CFile file;
    if (index == 0 || OpenTexts(file, texts, false) != 0) return false;
    return RewriteText(file, texts, index, text);
}

std::string TextOf(const CTextFile& texts, uint16_t index) {
    if (index == 0) return {};
    CFile file;
    if (LocalSet.OpenFile(file, BesideAccounts(texts.Name), OpenFlags::ReadShared) != 0) return {};
    char record[kAccMemoWidth];
    if (!ReadAt(file, TextOffset(texts, index), record, texts.Width)) return {};
    return FieldText(record, texts.Width);
}

}  // namespace

CAccHeader::CAccHeader() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Version = 1;
    NextNumber = 1;
    for (int type = 1; type < kAccountTypes; ++type)
        SetFieldText(TypeNames[type], TermTable.Term(kAccountTypeNameTerm + type - 1));
}

CAccEntry::CAccEntry() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Date = CDateStamp();
}

CAccount::CAccount() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Opened = CDateStamp();
}

std::string AccLedgerPath(uint16_t number, uint16_t parent) {
    char name[32];
    std::snprintf(name, sizeof name, "Acc%03u%03u.tlr", unsigned{number}, unsigned{parent});
    return BesideAccounts(name);
}

std::string AccMemoPath() { return BesideAccounts(kMemos.Name); }
std::string AccNumPath() { return BesideAccounts(kNumbers.Name); }
std::string AccAutoPath() { return BesideAccounts("AccAuto.tlr"); }

std::string CAccount::LedgerPath() const { return AccLedgerPath(Number, Parent); }

namespace {

bool AddAccount(CAccount& account, std::string& notice) {
    CFile file;
    if (OpenAccounts(file, OpenFlags::ReadWrite, true) != 0) return false;
    CAccHeader header;
    if (!ReadHeader(file, header) || !TakeInHiddenAccounts(file, header, notice)) return false;
    if (header.Count >= kMost || header.NextNumber == 0) return false;
    // Above 999 the number's digits run into the parent's, so a number can meet a ledger name
    // that another account already has: the next number whose name is free is taken, and a
    // ledger found there is never emptied.
    uint32_t number = header.NextNumber;
    std::string ledgerPath;
    for (;; ++number) {
        if (number > kMost) return false;
        ledgerPath = AccLedgerPath(static_cast<uint16_t>(number), account.Parent);
        if (FileExists(ledgerPath)) continue;
        CFile ledger;
        bool created = false;
        const int cause = LocalSet.OpenOrCreate(ledger, ledgerPath, OpenFlags::ReadShared, [](CFile& made) {
            const CAccLedgerHeader empty{0, 1};
            return made.Write(&empty, sizeof empty) && made.Flush();
        }, &created);
        if (cause != 0) return false;
        if (created) break;
    }
    account.Number = static_cast<uint16_t>(number);
    account.Opened = CDateStamp();
    account.Name[kAccNameWidth - 1] = 0;
    const int slot = header.Count;
    header.Count = static_cast<uint16_t>(slot + 1);
    header.NextNumber = static_cast<uint16_t>(number + 1);  // 0 once every number is given
    // The record goes first: a header that counts it never points past what was written.
    if (!WriteAt(file, AccountOffset(slot), &account, sizeof account) || !WriteAt(file, 0, &header, sizeof header)) {
        (void)RemoveFile(ledgerPath);
        return false;
    }
    return file.Flush();
}

}  // namespace

bool CAccount::Add() {
    std::string notice;
    const bool added = AddAccount(*this, notice);
    if (!notice.empty()) AfxMessageBox(notice);
    return added;
}

bool CAccount::Update() {
    CFile file;
    if (Number == 0 || OpenAccounts(file, OpenFlags::ReadWrite, true) != 0) return false;
    CAccHeader header;
    CAccount stored;
    int index = 0;
    if (!ReadHeader(file, header) || !FindAccount(file, header, Number, stored, index)) return false;
    CAccount changed = *this;
    changed.Name[kAccNameWidth - 1] = 0;
    changed.Balance = stored.Balance + (StartBalance - stored.StartBalance);
    // The ledger's name carries the parent: it moves with the account, in the same hold.
    const std::string oldLedger = AccLedgerPath(Number, stored.Parent);
    const std::string newLedger = AccLedgerPath(Number, Parent);
    bool moved = false;
    if (oldLedger != newLedger) {
        if (FileExists(newLedger)) return false;
        if (FileExists(oldLedger)) {
            if (!RenameFile(oldLedger, newLedger)) return false;
            moved = true;
        }
    }
    if (!WriteAt(file, AccountOffset(index), &changed, sizeof changed) || !file.Flush()) {
        if (moved) (void)RenameFile(newLedger, oldLedger);
        return false;
    }
    Balance = changed.Balance;
    return true;
}

bool CAccount::LoadByNumber(uint16_t number) {
    if (number == 0) return false;
    CFile file;
    if (OpenAccounts(file, OpenFlags::ReadShared, false) != 0) return false;
    CAccHeader header;
    CAccount found;
    int index = 0;
    if (!ReadHeader(file, header) || !FindAccount(file, header, number, found, index)) return false;
    *this = found;
    return true;
}

bool CAccount::Load() { return LoadByNumber(Number); }

bool CAccount::AddToBalance(float amount) {
    CFile file;
    CAccount stored;
    int index = 0;
    if (!HoldAccount(file, Number, stored, index)) return false;
    return WriteBalance(file, index, stored.Balance + amount);
}

bool CAccount::RecalcBalance() {
    // Acc.tlr is held through the sum: an entry another register adds goes in with its balance
    // change, either wholly before the sum or wholly after it.
    CFile file;
    CAccount stored;
    int index = 0;
    if (!HoldAccount(file, Number, stored, index)) return false;
    CFile ledger;
    if (OpenLedger(ledger, AccLedgerPath(stored.Number, stored.Parent), OpenFlags::ReadShared) != 0) return false;
    float balance = stored.StartBalance;
    if (!SumLedger(ledger, balance) || !WriteBalance(file, index, balance)) return false;
    Balance = balance;
    return true;
}

bool SettleAccountBalances() {
    // Acc.tlr is held through the whole walk, as by every add, so no entry goes in meanwhile.
    CFile file;
    const int cause = OpenAccounts(file, OpenFlags::ReadWrite, false);
    if (cause == FileCause::NotFound) return true;
    CAccHeader header;
    if (cause != 0 || !ReadHeader(file, header)) return false;
    std::vector<CAccount> accounts(header.Count);
    const uint32_t size = static_cast<uint32_t>(header.Count) * sizeof(CAccount);
    if (size && !ReadAt(file, AccountOffset(0), accounts.data(), size)) return false;
    bool settled = true, wrote = false;
    for (size_t i = 0; i < accounts.size(); ++i) {
        const CAccount& account = accounts[i];
        CFile ledger;
        float balance = account.StartBalance;
        // An account without a readable ledger keeps what it has.
        if (OpenLedger(ledger, account.LedgerPath(), OpenFlags::ReadShared) != 0 || !SumLedger(ledger, balance)) continue;
        if (std::memcmp(&balance, &account.Balance, sizeof balance) == 0) continue;
        settled = WriteAt(file, AccountOffset(static_cast<int>(i)) + offsetof(CAccount, Balance), &balance, sizeof balance) &&
                  settled;
        wrote = true;
    }
    return (!wrote || file.Flush()) && settled;
}

namespace {

// The entry goes in before its account's balance, each flushed in turn: a stop between them
// leaves a balance short of its ledger, which the next add to the account or the next start
// (SettleAccountBalances) makes the ledger's sum again. Until the entry itself is on the disk
// its ledger's length keeps the count where it was, so a stop never half-adds it.
bool AddEntryHeld(const CAccount& account, CAccEntry& entry, const std::string& number, const std::string& memo,
                  std::string& notice) {
    // Held together, in the store's order, so that the entry and its balance are one step for
    // every other register.
    CFile accounts, ledger, memos, numbers;
    CAccount stored;
    int index = 0;
    if (!HoldAccount(accounts, account.Number, stored, index)) return false;
    const std::string ledgerPath = AccLedgerPath(stored.Number, stored.Parent);
    if (OpenLedger(ledger, ledgerPath, OpenFlags::ReadWrite) != 0) return false;
    CAccLedgerHeader header{};
    if (!ReadLedgerHeader(ledger, header) || !TakeInHiddenEntries(ledger, ledgerPath, header, notice)) return false;
    if (header.Count >= kMost || header.NextId == 0) return false;
    uint16_t memoCount = 0, numberCount = 0;
    if (OpenTexts(memos, kMemos, true) != 0 || !TextsHeld(memos, kMemos, memoCount, &notice) || memoCount >= kMost)
        return false;
    if (OpenTexts(numbers, kNumbers, true) != 0 || !TextsHeld(numbers, kNumbers, numberCount, &notice) ||
        numberCount >= kMost)
        return false;
    float balance = stored.StartBalance;
    if (!SumLedger(ledger, balance)) return false;

    CAccEntry added = entry;
    added.Id = header.NextId;
    added.MemoIndex = static_cast<uint16_t>(memoCount + 1);
    added.NumberIndex = static_cast<uint16_t>(numberCount + 1);
    // Texts no entry names yet are harmless: a stop after them leaves them unused.
    if (!AppendText(memos, kMemos, memoCount, memo) || !memos.Flush()) return false;
    if (!AppendText(numbers, kNumbers, numberCount, number) || !numbers.Flush()) return false;
    const CAccLedgerHeader before = header;
    header.Count = static_cast<uint16_t>(header.Count + 1);
    header.NextId = static_cast<uint16_t>(header.NextId + 1);  // 0 once every id is given
    const int64_t at = EntryOffset(before.Count);
    if (!WriteAt(ledger, 0, &header, sizeof header) || !WriteAt(ledger, at, &added, sizeof added) || !ledger.Flush())
        return false;
    if (!(added.Status & kAccEntryDeleted)) balance += added.Amount;
    if (!WriteBalance(accounts, index, balance)) {
        // An entry whose balance could not be written is taken back, whole.
        (void)WriteAt(ledger, 0, &before, sizeof before);
        (void)ledger.SetLength(at);
        (void)ledger.Flush();
        return false;
    }
    entry = added;
    return true;
}

}  // namespace

bool CAccount::AddEntry(CAccEntry& entry, const std::string& number, const std::string& memo) {
    std::string notice;
    const bool added = AddEntryHeld(*this, entry, number, memo, notice);
    if (!notice.empty()) AfxMessageBox(notice);
    return added;
}

bool CAccount::UpdateEntry(CAccEntry& entry, const std::string& number, const std::string& memo) {
    CFile ledger;
    if (OpenLedger(ledger, LedgerPath(), OpenFlags::ReadWrite) != 0) return false;
    CAccEntry stored;
    int index = 0;
    if (!FindEntry(ledger, entry.Id, stored, index)) return false;
    // The texts stay where the stored entry has them, whatever the caller's copy says.
    CFile memos, numbers;
    if (stored.MemoIndex &&
        (OpenTexts(memos, kMemos, false) != 0 || !RewriteText(memos, kMemos, stored.MemoIndex, memo)))
        return false;
    if (stored.NumberIndex &&
        (OpenTexts(numbers, kNumbers, false) != 0 || !RewriteText(numbers, kNumbers, stored.NumberIndex, number)))
        return false;
    CAccEntry changed = entry;
    changed.MemoIndex = stored.MemoIndex;
    changed.NumberIndex = stored.NumberIndex;
    if (!WriteAt(ledger, EntryOffset(index), &changed, sizeof changed) || !ledger.Flush()) return false;
    entry = changed;
    return true;
}

bool CAccount::LoadEntry(CAccEntry& entry) const { return LoadEntryOf(*this, entry.Id, entry); }

bool CAccount::LoadEntryById(CAccEntry& entry, uint16_t id) const { return LoadEntryOf(*this, id, entry); }

uint16_t AddAccMemo(const std::string& text) { return AddText(kMemos, text); }
bool UpdateAccMemo(uint16_t index, const std::string& text) { return UpdateText(kMemos, index, text); }
std::string AccMemoText(uint16_t index) { return TextOf(kMemos, index); }
uint16_t AddAccNum(const std::string& text) { return AddText(kNumbers, text); }
bool UpdateAccNum(uint16_t index, const std::string& text) { return UpdateText(kNumbers, index, text); }
std::string AccNumText(uint16_t index) { return TextOf(kNumbers, index); }

bool ReadAccHeader(CAccHeader& header) {
    header = CAccHeader();
    CFile file;
    const int cause = OpenAccounts(file, OpenFlags::ReadShared, false);
    if (cause == FileCause::NotFound) return true;
    return cause == 0 && ReadHeader(file, header);
}

std::vector<CAccount> ReadAccounts() {
    std::vector<CAccount> accounts;
    CFile file;
    CAccHeader header;
    if (OpenAccounts(file, OpenFlags::ReadShared, false) != 0 || !ReadHeader(file, header)) return accounts;
    accounts.reserve(header.Count);
    CAccount account;
    const int stopped = ScanAccounts(file, header, [&](const uint8_t* record) {
        std::memcpy(static_cast<void*>(&account), record, sizeof account);
        accounts.push_back(account);
        return false;
    });
    // A file that could not be read through gives what it gave, never a guess.
    if (stopped != -1 || accounts.size() != header.Count) accounts.clear();
    return accounts;
}

bool ReadAccountFile(CAccHeader& header, std::vector<CAccount>& accounts) {
    header = CAccHeader();
    accounts.clear();
    CFile file;
    const int cause = OpenAccounts(file, OpenFlags::ReadShared, false);
    if (cause == FileCause::NotFound) return true;
    if (cause != 0 || !ReadHeader(file, header)) return false;
    accounts.resize(header.Count);
    const uint32_t size = static_cast<uint32_t>(header.Count) * sizeof(CAccount);
    if (size && !ReadAt(file, AccountOffset(0), accounts.data(), size)) {
        accounts.clear();
        header = CAccHeader();
        return false;
    }
    return true;
}

bool ReadLedgerEntries(const CAccount& account, std::vector<CAccEntry>& entries) {
    entries.clear();
    CFile file;
    CAccLedgerHeader header{};
    if (OpenLedger(file, account.LedgerPath(), OpenFlags::ReadShared) != 0 || !ReadLedgerHeader(file, header))
        return false;
    entries.resize(header.Count);
    const uint32_t size = static_cast<uint32_t>(header.Count) * sizeof(CAccEntry);
    if (size && !ReadAt(file, EntryOffset(0), entries.data(), size)) {
        entries.clear();
        return false;
    }
    return true;
}

namespace {

std::vector<std::string> ReadAllTexts(const CTextFile& texts) {
    std::vector<std::string> all;
    CFile file;
    uint16_t count = 0;
    // Every text the file holds, whatever its count says: entries may name texts a damaged
    // count leaves out.
    if (LocalSet.OpenFile(file, BesideAccounts(texts.Name), OpenFlags::ReadShared) != 0 || !TextsHeld(file, texts, count))
        return all;
    std::vector<char> bytes(static_cast<size_t>(count) * texts.Width);
    if (count && !ReadAt(file, 2, bytes.data(), static_cast<uint32_t>(bytes.size()))) return all;
    all.reserve(count);
    for (uint16_t i = 0; i < count; ++i) all.push_back(FieldText(bytes.data() + static_cast<size_t>(i) * texts.Width, texts.Width));
    return all;
}

bool TextsFull(const CTextFile& texts) {
    CFile file;
    uint16_t count = 0;
    if (LocalSet.OpenFile(file, BesideAccounts(texts.Name), OpenFlags::ReadShared) != 0) return false;
    return TextsHeld(file, texts, count) && count >= kMost;
}

}  // namespace

std::vector<std::string> ReadAccMemoTexts() { return ReadAllTexts(kMemos); }
std::vector<std::string> ReadAccNumTexts() { return ReadAllTexts(kNumbers); }

bool AccountsFull() {
    CAccHeader header;
    return ReadAccHeader(header) && (header.Count >= kMost || header.NextNumber == 0);
}

bool AccLedgerFull(const CAccount& account) {
    CFile file;
    CAccLedgerHeader header{};
    if (OpenLedger(file, account.LedgerPath(), OpenFlags::ReadShared) == 0 && ReadLedgerHeader(file, header) &&
        (header.Count >= kMost || header.NextId == 0))
        return true;
    return TextsFull(kMemos) || TextsFull(kNumbers);
}

std::string AccountNameOf(uint16_t number) {
    if (number == 0) return {};
    CFile file;
    CAccHeader header;
    CAccount found;
    int index = 0;
    if (OpenAccounts(file, OpenFlags::ReadShared, false) != 0 || !ReadHeader(file, header)) return {};
    if (!FindAccount(file, header, number, found, index)) return {};
    return FieldText(found.Name);
}

uint16_t AccountNumberOf(const std::string& name) {
    if (name.empty()) return 0;
    CFile file;
    CAccHeader header;
    if (OpenAccounts(file, OpenFlags::ReadShared, false) != 0 || !ReadHeader(file, header)) return 0;
    uint16_t number = 0;
    ScanAccounts(file, header, [&](const uint8_t* record) {
        const char* stored = reinterpret_cast<const char*>(record + offsetof(CAccount, Name));
        const size_t length = strnlen(stored, kAccNameWidth);
        if (length != name.size() || !AnsiEqualNoCase(std::string_view(stored, length), name)) return false;
        number = NumberAt(record);
        return true;
    });
    return number;
}
