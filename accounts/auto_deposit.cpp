#include "accounts/auto_deposit.h"

#include <string>

#include "accounts/acc_auto.h"
#include "accounts/accounts.h"
#include "tender/payments.h"

namespace {

// Every ledger counts 65,535 entries at most; one that is full takes no deposit.
constexpr size_t kMostEntries = 0xFFFF;

std::string DepositMemo(int payType) { return "Auto Deposit " + PayTypeName(static_cast<uint8_t>(payType)); }

CDateStamp DayOf(const CDateTime& date) {
    CDateTime::Parts p;
    if (!date.GetParts(p)) return CDateStamp();
    return CDateStamp(static_cast<uint16_t>(p.Year), static_cast<uint8_t>(p.Month), static_cast<uint8_t>(p.Day));
}

// Whether the ledger holds, from entry from on, the deposit a stop may have left made.
bool LedgerHoldsDeposit(const CAccount& account, size_t from, const CAccEntry& deposit, const std::string& memo) {
    std::vector<CAccEntry> entries;
    if (!ReadLedgerEntries(account, entries)) return false;
    for (size_t i = from; i < entries.size(); ++i) {
        const CAccEntry& e = entries[i];
        if (e.Source == deposit.Source && e.LinkAccount == 0 && e.Amount == deposit.Amount &&
            e.Date.Year == deposit.Date.Year && e.Date.Month == deposit.Date.Month && e.Date.Day == deposit.Date.Day &&
            AccMemoText(e.MemoIndex) == memo)
            return true;
    }
    return false;
}

}  // namespace

std::vector<int> DepositZOutTotals(uint32_t zoutNumber) {
    std::vector<int> failed;
    CZOutHold hold;
    CZOut zout;
    if (!hold.Open()) return failed;
    const int32_t slot = hold.Find(zoutNumber, zout);
    if (slot < 0 || zout.DepositsDue == 0) return failed;
    const int firstDue = zout.DepositsDue - 1;
    const uint16_t begunAt = zout.DepositBegun;

    CAccAuto settings;
    // Settings that cannot be read leave every total without its deposit: each is told.
    const bool known = settings.LoadState() != CAccAutoLoad::NotRead;
    for (int payType = firstDue; payType < kZOutPaymentTypes; ++payType) {
        const float total = zout.Recorded[payType];
        if (total == 0) continue;
        if (!known) {
            failed.push_back(payType);
            continue;
        }
        const uint16_t number = settings.AccountsByPayType[payType];
        if (number == 0) continue;
        // A fresh record each time: a failed load must not leave another account's parent behind.
        CAccount account;
        std::vector<CAccEntry> entries;
        if (!account.LoadByNumber(number) || !ReadLedgerEntries(account, entries) || entries.size() >= kMostEntries) {
            failed.push_back(payType);
            continue;
        }
        CAccEntry entry;
        entry.Source = kAccSourceAutoDeposit;
        entry.Amount = total;
        entry.Date = DayOf(zout.PeriodEnd);
        const std::string memo = DepositMemo(payType);
        // Begun before a stop: made, unless the ledger lacks it.
        if (payType == firstDue && begunAt != 0 && LedgerHoldsDeposit(account, begunAt - 1u, entry, memo)) continue;
        zout.DepositsDue = static_cast<uint8_t>(payType + 1);
        zout.DepositBegun = static_cast<uint16_t>(entries.size() + 1);
        // Unmarked, the deposit is not made: the mark on the disk still says what is owed.
        if (!hold.WriteDepositMark(slot, zout)) return failed;
        if (!account.AddEntry(entry, "", memo)) failed.push_back(payType);
    }
    zout.DepositsDue = 0;
    zout.DepositBegun = 0;
    // Left standing, the mark makes the next call look for the last deposit and find it.
    (void)hold.WriteDepositMark(slot, zout);
    return failed;
}
