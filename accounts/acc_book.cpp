/*
 * Turns the stored accounts and ledgers into rows and a printout, and carries out the changes that
 * the windows ask for. The row builders read whole files and join them in memory by account
 * number. A linked entry touches two ledgers in turn: this account's side is written first,
 * because the counter entry has to carry its Id, and this side's link is completed last. The two
 * writes are separate steps, so the results tell which side failed, and a stored link is followed
 * only when both sides name each other.
 */
#include "accounts/acc_book.h"

#include <cstdio>
#include <map>
#include <unordered_map>

#include "platform/text.h"
#include "store/money.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kNameTerm = 144;
constexpr int kBalanceTerm = 53;
constexpr int kCustomersTerm = 168;
constexpr int kTotalTerm = 37;
constexpr uint8_t kExpense = 1;
constexpr uint8_t kCreditCard = 5;

std::string NumberText(uint16_t number) { return std::to_string(unsigned{number}); }

// The type is a byte from the file, so it is checked before it indexes the header's names; an
// unknown type gives an empty name.
std::string TypeName(const CAccHeader& header, uint8_t type) {
    return type < kAccountTypes ? FieldText(header.TypeNames[type]) : std::string();
}

// Text indexes count from 1, with 0 for no text: index 3 gives texts[2]. An index past the end
// gives an empty text too.
std::string TextAt(const std::vector<std::string>& texts, uint16_t index) {
    return index >= 1 && index <= texts.size() ? texts[index - 1] : std::string();
}

// The sign each side of a pair gets in a new entry: this side, then the other by its type.
float ThisSign(CPairKind kind) { return kind == CPairKind::Payment ? -1.0f : 1.0f; }

// Depends on the other account's type as well as the kind. A charge of 50 to an expense or credit
// card account puts -50 there, to any other type +50; a deposit of 50 takes 50 from the other
// account whatever its type.
float OtherSign(CPairKind kind, uint8_t otherType) {
    switch (kind) {
    case CPairKind::Payment: return otherType == kCreditCard ? 1.0f : -1.0f;
    case CPairKind::Deposit: return -1.0f;
    case CPairKind::Charge: return otherType == kExpense || otherType == kCreditCard ? -1.0f : 1.0f;
    }
    return 1.0f;
}

// An edit keeps the sign the entry was stored with; an entry of 0 takes the window's own.
float KeptSign(float stored, float fallback) { return stored < 0 ? -1.0f : stored > 0 ? 1.0f : fallback; }

// Called after AddEntry has failed, to tell a full ledger from any other failed write.
CEntryWrite AddFailure(const CAccount& account) {
    return AccLedgerFull(account) ? CEntryWrite::LedgerFull : CEntryWrite::NotWritten;
}

// The counter entry of a stored entry, found only where it names this entry in return.
bool FindCounterEntry(const CAccount& account, const CAccEntry& entry, CAccount& other, CAccEntry& counter) {
    // An entry without a complete link has no pair. This also covers the bill that AddLinkedEntry
    // makes for a charge, which names an account but has LinkId 0.
    if (entry.LinkAccount == 0 || entry.LinkId == 0) return false;
    if (!other.LoadByNumber(entry.LinkAccount) || !other.LoadEntryById(counter, entry.LinkId)) return false;
    return counter.LinkAccount == account.Number && counter.LinkId == entry.Id;
}

// The entry stays in the ledger with its deleted bit set, and LedgerRows passes over it. The
// balance is recomputed only after the update has succeeded, since it follows from the stored
// entries.
void MarkDeleted(CAccount& account, CAccEntry& entry) {
    entry.Status |= kAccEntryDeleted;
    entry.Amount = 0;
    if (account.UpdateEntry(entry, "", "")) (void)account.RecalcBalance();
}

}  // namespace

std::vector<CAccountRow> AccountListRows(float customersTotal) {
    std::vector<CAccountRow> rows;
    CAccHeader header;
    std::vector<CAccount> accounts;
    if (ReadAccountFile(header, accounts)) {
        // Sub-accounts are grouped by parent number in one pass, so each top account finds its own
        // without another scan. The map points into accounts, which must not change while the rows
        // are built.
        std::unordered_map<uint16_t, std::vector<const CAccount*>> children;
        for (const CAccount& account : accounts)
            if (account.Parent != 0) children[account.Parent].push_back(&account);
        for (const CAccount& top : accounts) {
            if (top.Parent != 0) continue;
            const std::string prefix = TypeName(header, top.Type) + ": " + FieldText(top.Name);
            rows.push_back({prefix, top.Balance, NumberText(top.Number)});
            const auto found = children.find(top.Number);
            if (found == children.end()) continue;
            for (const CAccount* sub : found->second)
                rows.push_back({prefix + ": " + FieldText(sub->Name), sub->Balance, NumberText(sub->Number)});
        }
    }
    // Added even when the accounts file cannot be read, so the list then holds this row alone.
    rows.push_back({TermTable.Term(kCustomersTerm), customersTotal, kCustomersRowId});
    return rows;
}

std::vector<CAccountRow> BillListRows() {
    std::vector<CAccountRow> rows;
    CAccHeader header;
    std::vector<CAccount> accounts;
    if (!ReadAccountFile(header, accounts)) return rows;
    for (const CAccount& account : accounts)
        if (account.Type == kExpense && account.Balance > 0)
            rows.push_back({TypeName(header, account.Type) + ": " + FieldText(account.Name), account.Balance,
                            NumberText(account.Number)});
    return rows;
}

// The second column is the running total, not the row's own balance: bills of 10.00 and 5.50 print
// as 10.00 and 15.50, and the total line repeats 15.50.
CReportFields BillListReport(const std::vector<CAccountRow>& rows) {
    CReportFields report;
    report.Title = "List of Bills\r\n";
    report.Header = TermTable.Term(kNameTerm) + "\t" + TermTable.Term(kBalanceTerm) + "\r\n";
    double total = 0;
    for (const CAccountRow& row : rows) {
        // Each balance is rounded to cents before it is added, so the total agrees with the
        // amounts as shown in cents.
        total += RoundCents(row.Balance);
        report.Body += row.Text + "\t" + FormatNumberD(RoundCents(total)) + "\r\n";
    }
    report.Body += "__\t__\t--\r\n";
    report.Body += TermTable.Term(kTotalTerm) + "\t" + FormatNumberD(RoundCents(total)) + "\r\n";
    for (int column = 1; column < kReportColumns; ++column) report.Aligns[column] = 2;
    report.Slot = kBillListLayoutSlot;
    return report;
}

bool LedgerRows(const CAccount& account, std::vector<CLedgerRow>& rows) {
    rows.clear();
    std::vector<CAccEntry> entries;
    // Only an unreadable ledger fails the call. If the accounts file cannot be read, the names map
    // has nothing to offer and the rows just lack the other account's name.
    if (!ReadLedgerEntries(account, entries)) return false;
    CAccHeader header;
    std::vector<CAccount> accounts;
    (void)ReadAccountFile(header, accounts);
    std::unordered_map<uint16_t, std::string> names;
    for (const CAccount& a : accounts) names.emplace(a.Number, FieldText(a.Name));
    const std::vector<std::string> memos = ReadAccMemoTexts();
    const std::vector<std::string> numbers = ReadAccNumTexts();
    rows.reserve(entries.size());
    for (const CAccEntry& entry : entries) {
        // Any status bit hides the entry, not just the deleted one.
        if (entry.Status != 0) continue;
        CLedgerRow row;
        row.Entry = entry;
        row.Number = TextAt(numbers, entry.NumberIndex);
        row.Memo = TextAt(memos, entry.MemoIndex);
        if (const auto name = names.find(entry.LinkAccount); entry.LinkAccount != 0 && name != names.end())
            row.Other = name->second;
        rows.push_back(std::move(row));
    }
    return true;
}

// Number 0 means a new account, which is added; any other number updates the stored one. The
// sub-account checks come before any write, so a refusal leaves the file as it was.
CAccSave SaveAccount(CAccount& account) {
    CAccount stored;
    // The stored copy is taken before the update, so that a failure can be told apart below by
    // comparing the old parent with the new one.
    const bool existing = account.Number != 0 && stored.LoadByNumber(account.Number);
    if (account.Parent != 0 && account.Number != 0) {
        // Only two levels are listed. If account 4 has sub-account 7, putting 4 under 2 would
        // leave 7 below a sub-account, and AccountListRows would show it nowhere.
        if (account.Parent == account.Number) return CAccSave::IllegalSubAccount;
        CAccHeader header;
        std::vector<CAccount> accounts;
        (void)ReadAccountFile(header, accounts);
        for (const CAccount& other : accounts)
            if (other.Parent == account.Number && other.Number != account.Number) return CAccSave::IllegalSubAccount;
    }
    if (account.Number == 0) return account.Add() ? CAccSave::Saved : AccountsFull() ? CAccSave::Full : CAccSave::NotAdded;
    if (account.Update()) return CAccSave::Saved;
    // A failed update that was to change the parent is reported as a failed move, every other one
    // as not changed.
    return existing && stored.Parent != account.Parent ? CAccSave::NotMoved : CAccSave::NotChanged;
}

std::string AccSaveText(CAccSave result) {
    switch (result) {
    case CAccSave::Saved: return {};
    case CAccSave::IllegalSubAccount: return kIllegalSubAccountText;
    case CAccSave::Full: return "The account file is full.\n\nNothing added.";
    case CAccSave::NotAdded: return "The account file could not be written.\n\nNothing added.";
    case CAccSave::NotMoved: return "The entries of this account could not be moved.\n\nNothing was changed.";
    case CAccSave::NotChanged: return "The account file could not be written.\n\nNothing was changed.";
    }
    return {};
}

std::string EntryWriteText(CEntryWrite result) {
    switch (result) {
    case CEntryWrite::Written: return {};
    case CEntryWrite::LedgerFull: return "This account's ledger is full.\n\nNothing added.";
    case CEntryWrite::NotWritten: return "This account's ledger could not be written.\n\nNothing was stored.";
    case CEntryWrite::OtherNotWritten: return "The other account's entry could not be written.";
    }
    return {};
}

CEntryWrite WriteSingleEntry(CAccount& account, CAccEntry& entry, const CEntryTexts& texts) {
    if (entry.Id == 0) return account.AddEntry(entry, texts.Number, texts.Memo) ? CEntryWrite::Written : AddFailure(account);
    CAccEntry stored;
    // The stored entry is loaded and only date, amount and tax are replaced, so its links and
    // status survive whatever the caller's copy holds. The caller gets the merged entry back.
    if (!account.LoadEntryById(stored, entry.Id)) return CEntryWrite::NotWritten;
    stored.Date = entry.Date;
    stored.Amount = entry.Amount;
    stored.Tax = entry.Tax;
    if (!account.UpdateEntry(stored, texts.Number, texts.Memo)) return CEntryWrite::NotWritten;
    (void)account.RecalcBalance();
    entry = stored;
    return CEntryWrite::Written;
}

// Writes this side, then for a charge to an expense the bill, then the counter entry, and last
// this side again with its link. A charge of 50 on a card to an expense gives +50 on the card, and
// +50 and -50 on the expense, which leaves the expense's balance unchanged.
CEntryWrite AddLinkedEntry(CPairKind kind, CAccount& account, CAccEntry& entry, uint16_t other, float amount,
                           const CEntryTexts& texts) {
    entry.Id = 0;
    entry.LinkAccount = other;
    // The counter entry has no Id yet, so the link stays open until the update at the end.
    entry.LinkId = 0;
    entry.Amount = ThisSign(kind) * amount;
    // The entry brings its balance change with it: no separate balance step.
    if (!account.AddEntry(entry, texts.Number, texts.Memo)) return AddFailure(account);
    if (other == 0) return CEntryWrite::Written;

    CAccount otherAccount;
    bool written = otherAccount.LoadByNumber(other);
    uint16_t billId = 0;
    if (written && kind == CPairKind::Charge && otherAccount.Type == kExpense) {
        // The expense is recorded as a bill of its own, then paid by the charge.
        CAccEntry bill = entry;
        // The Id is cleared because the bill is copied from an entry that already has one;
        // AddEntry fills in the new one, kept in billId in case the bill must be taken back.
        bill.Id = 0;
        bill.Amount = amount;
        bill.LinkAccount = other;
        bill.LinkId = 0;
        written = otherAccount.AddEntry(bill, texts.Number, texts.Memo);
        billId = bill.Id;
    }
    // True only when the bill itself was stored, so the clean-up below never looks for a bill that
    // was not written.
    const bool billed = written && kind == CPairKind::Charge && otherAccount.Type == kExpense;
    CAccEntry counter = entry;
    if (written) {
        counter.Id = 0;
        counter.Amount = OtherSign(kind, otherAccount.Type) * amount;
        counter.LinkAccount = account.Number;
        // Relies on the Id that AddEntry gave this side above; FindCounterEntry later compares the
        // two.
        counter.LinkId = entry.Id;
        written = otherAccount.AddEntry(counter, texts.Number, texts.Memo);
    }
    // A bill whose payment could not follow would leave the expense owed twice over.
    if (billed && !written) {
        CAccEntry bill;
        if (otherAccount.LoadEntryById(bill, billId)) MarkDeleted(otherAccount, bill);
    }
    // Linked to nothing rather than to an entry of the other ledger that is not its pair.
    entry.LinkAccount = written ? other : 0;
    entry.LinkId = written ? counter.Id : 0;
    (void)account.UpdateEntry(entry, texts.Number, texts.Memo);
    // This side is stored in either case, so a failure here is reported as the other side's and
    // not as NotWritten.
    return written ? CEntryWrite::Written : CEntryWrite::OtherNotWritten;
}

CEntryWrite UpdateLinkedEntry(CPairKind kind, CAccount& account, CAccEntry& entry, float amount,
                              const CEntryTexts& texts) {
    CAccEntry stored;
    if (!account.LoadEntryById(stored, entry.Id)) return CEntryWrite::NotWritten;
    CAccount other;
    CAccEntry counter;
    // The pair is looked up from the stored link, not from the caller's entry, and before anything
    // is written.
    const bool paired = FindCounterEntry(account, stored, other, counter);
    stored.Date = entry.Date;
    stored.Amount = KeptSign(stored.Amount, ThisSign(kind)) * amount;
    if (!account.UpdateEntry(stored, texts.Number, texts.Memo)) return CEntryWrite::NotWritten;
    (void)account.RecalcBalance();
    entry = stored;
    // Without a pair that links back, this side's change is the whole job.
    if (!paired) return CEntryWrite::Written;
    counter.Date = stored.Date;
    counter.Amount = KeptSign(counter.Amount, OtherSign(kind, other.Type)) * amount;
    if (!other.UpdateEntry(counter, texts.Number, texts.Memo)) return CEntryWrite::OtherNotWritten;
    (void)other.RecalcBalance();
    return CEntryWrite::Written;
}

bool DeleteLedgerEntry(CAccount& account, uint16_t id) {
    CAccEntry entry;
    if (id == 0 || !account.LoadEntryById(entry, id)) return false;
    CAccount other;
    CAccEntry counter;
    // The pair is found before either entry is marked, while both are as stored.
    const bool paired = FindCounterEntry(account, entry, other, counter);
    MarkDeleted(account, entry);
    if (paired) MarkDeleted(other, counter);
    return true;
}
