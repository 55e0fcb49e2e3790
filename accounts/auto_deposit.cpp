#include "accounts/auto_deposit.h"

#include "accounts/acc_auto.h"
#include "accounts/accounts.h"
#include "tender/payments.h"

std::vector<int> DepositZOutTotals(const CZOut& zout) {
    std::vector<int> failed;
    CAccAuto settings;
    // Settings that cannot be read leave every total without its deposit: each is told.
    const bool known = settings.LoadState() != CAccAutoLoad::NotRead;
    for (int payType = 0; payType < kZOutPaymentTypes; ++payType) {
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
        CAccEntry entry;
        entry.Source = kAccSourceAutoDeposit;
        entry.Amount = total;
        if (!account.LoadByNumber(number) ||
            !account.AddEntry(entry, "", "Auto Deposit " + PayTypeName(static_cast<uint8_t>(payType))))
            failed.push_back(payType);
    }
    return failed;
}
