#pragma once
// The bookkeeping as the stop tests set it up and read it back from the files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "accounts/acc_auto.h"
#include "accounts/accounts.h"
#include "platform/text.h"
#include "store/head.h"
#include "support/power_cut.h"
#include "support/test_support.h"
#include "terms/termtable.h"

// Why the disk's accounts are off their ledgers or an entry is not whole; empty when none.
inline std::string LedgerFault(const CDisk& disk, const std::string& data) {
    const std::vector<uint8_t>& acc = FileOf(disk, data + "Acc.tlr");
    const std::vector<uint8_t>& memos = FileOf(disk, data + "AccMemo.tlr");
    const int32_t memoCount = CountHeld(ValueAt<uint16_t>(memos, 0), memos.size(), 2, 50);
    const int32_t accounts = CountHeld(ValueAt<uint16_t>(acc, 2), acc.size(), 506, 72);
    for (int32_t i = 0; i < accounts; ++i) {
        const size_t at = 506 + 72 * static_cast<size_t>(i);
        const auto number = ValueAt<uint16_t>(acc, at + 2);
        const std::vector<uint8_t>& ledger = FileOf(disk, AccLedgerPath(number, ValueAt<uint16_t>(acc, at + 4)));
        float sum = ValueAt<float>(acc, at + 8);  // added up as the store adds it
        const int32_t entries = CountHeld(ValueAt<uint16_t>(ledger, 0), ledger.size(), 4, 24);
        for (int32_t e = 0; e < entries; ++e) {
            const size_t entry = 4 + 24 * static_cast<size_t>(e);
            if (ledger[entry] & kAccEntryDeleted) continue;
            sum += ValueAt<float>(ledger, entry + 12);
            const auto memo = ValueAt<uint16_t>(ledger, entry + 4);
            if (memo == 0 || memo > memoCount) return "an entry of account " + std::to_string(number) + " names no memo";
        }
        const float balance = ValueAt<float>(acc, at + 12);
        if (std::fabs(balance - sum) >= 0.005)
            return "account " + std::to_string(number) + " holds " + std::to_string(balance) + ", its ledger " +
                   std::to_string(sum);
    }
    return "";
}

// Accounts 1 "Checking" (500.00, entries of 120.00 and -20.50) and 2 "Savings" (500.00); the
// Z-out deposits cash into 1 and VISA into 2.
inline void SetUpCheckingAndSavings() {
    Head = CHead();
    TermTable = CTermTable();
    TermTable.BuildDefaultTerms();
    for (const char* name : {"Checking", "Savings"}) {
        CAccount account;
        SetFieldText(account.Name, name);
        account.Type = 3;
        account.StartBalance = account.Balance = 500;
        ASSERT_TRUE(account.Add());
    }
    for (float amount : {120.0f, -20.5f}) {
        CAccount account;
        CAccEntry entry;
        entry.Amount = amount;
        ASSERT_TRUE(account.LoadByNumber(1) && account.AddEntry(entry, "N-1", "before"));
    }
    CAccAuto settings;
    ASSERT_EQ(settings.SaveAccounts({{1, 1}, {6, 2}}), 0);
}
