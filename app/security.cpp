#include "app/security.h"

#include "store/head.h"
#include "store/localset.h"

bool StoreRightLevel(int right, uint8_t level) {
    if (right < 0 || right >= kRightCount || level >= kLevelCount) return false;
    return ChangeHead([&](CHead& head) { head.RightLevels[right] = level; }, true) == 0;
}

PasswordChange ChangeManagerPassword(std::string_view entered, std::string_view confirmed) {
    if (entered != confirmed) return PasswordChange::Mismatch;
    if (SetManagerPassword(entered.substr(0, kManagerPasswordMax)) != SecretResult::Ok) return PasswordChange::Failed;
    if (!entered.empty()) return PasswordChange::Changed;
    TurnSecurityOff();
    return PasswordChange::Removed;
}

bool TurnSecurityOn() {
    (void)Head.Load();  // unread settings keep the copy in memory, which the check below uses
    if (!IsManagerPasswordSet()) return false;
    LocalSet.SecurityOn = 1;
    LocalSet.Save();
    return true;
}

void TurnSecurityOff() {
    LocalSet.SecurityOn = 0;
    LocalSet.Save();
}

void StoreSecurityOptions(bool requireEmployeePassword, bool noTimeClockLogin) {
    // The options stay in memory for this session when the store settings cannot be written.
    (void)ChangeHead([&](CHead& head) {
        head.RequireEmployeePassword = requireEmployeePassword;
        head.NoTimeClockLogin = noTimeClockLogin;
    });
}
