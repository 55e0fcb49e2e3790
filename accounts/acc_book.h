#pragma once
// The bookkeeping that the account windows do: the rows of the list of accounts, the bills list
// and a ledger, the bills list's printout, storing an account, and writing, changing and
// deleting entries with their linked counter entries. The windows only show and ask.
#include <cstdint>
#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "reportview/report_frame.h"

constexpr int kBillListLayoutSlot = 41;
constexpr char kCustomersRowId[] = "Customers";

// A row of the list of accounts or the bills list: its text, balance and the ID column (the
// account number as "%u", or kCustomersRowId).
struct CAccountRow {
    std::string Text;
    float Balance = 0;
    std::string Id;
};

// Every top-level account as "type: name" with, after it, its sub-accounts as "type: parent:
// sub" (the parent's type), then the customers' row; from one read of the accounts file. A
// sub-account whose parent is missing or itself a sub-account is not listed.
std::vector<CAccountRow> AccountListRows(float customersTotal);
// Every expense account whose balance is above 0, sub-accounts as rows of their own.
std::vector<CAccountRow> BillListRows();
// The bills list's printout of the rows from top to bottom, with their running total.
CReportFields BillListReport(const std::vector<CAccountRow>& rows);

// A shown row of a ledger: an entry that is not deleted and its texts.
struct CLedgerRow {
    CAccEntry Entry;
    std::string Number;
    std::string Other;  // the name of the linked account
    std::string Memo;
};
// The ledger's shown entries in file order, from one read each of the ledger, the accounts file
// and the two text files; false when the ledger cannot be read.
bool LedgerRows(const CAccount& account, std::vector<CLedgerRow>& rows);

// Storing an account from "Enter Account Information".
enum class CAccSave : uint8_t { Saved, IllegalSubAccount, Full, NotAdded, NotMoved, NotChanged };
// account carries the typed fields and its chosen Parent. Refused, with nothing stored, when the
// parent is the account itself or the account has sub-accounts of its own (they would vanish
// from every list).
CAccSave SaveAccount(CAccount& account);
// The message of a refusal; empty for Saved.
std::string AccSaveText(CAccSave result);
constexpr char kIllegalSubAccountText[] = "Illegal Sub-Account";

// Writing an entry.
enum class CEntryWrite : uint8_t { Written, LedgerFull, NotWritten, OtherNotWritten };
std::string EntryWriteText(CEntryWrite result);

struct CEntryTexts {
    std::string Number;
    std::string Memo;
};

// A bill, or any entry without a counter entry: added (new, entry.Id 0) or rewritten over the
// stored entry of entry.Id, the balance following.
CEntryWrite WriteSingleEntry(CAccount& account, CAccEntry& entry, const CEntryTexts& texts);

// The windows that write both sides.
enum class CPairKind : uint8_t { Payment, Deposit, Charge };

// A new entry of amount on account and, when other is not 0, its counter entry in other, each
// side linked to the other. The signs follow the kind and the other account's type; a charge to
// an expense account first records the expense there as a bill. When the counter entry cannot
// be written this side keeps no link.
CEntryWrite AddLinkedEntry(CPairKind kind, CAccount& account, CAccEntry& entry, uint16_t other, float amount,
                           const CEntryTexts& texts);
// The stored entry of entry.Id changed to amount with the entry's date and texts; each side keeps
// the sign it was stored with. Its counter entry is the one its link names, changed only when
// that entry links back. Both balances are recomputed.
CEntryWrite UpdateLinkedEntry(CPairKind kind, CAccount& account, CAccEntry& entry, float amount,
                              const CEntryTexts& texts);

// Marks the entry deleted (amount 0, texts emptied) and its counter entry too when that links
// back; both balances recomputed. False when the entry is not found.
bool DeleteLedgerEntry(CAccount& account, uint16_t id);
