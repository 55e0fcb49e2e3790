/*
 * Decides whether a right may be used, asking for a password when the level held in LocalSet is
 * too low, and logs the outcome. CheckSecurity tries the typed text against the manager and master
 * passwords first and then against the employees. Head and TCDB are read under their own mutexes.
 */
#include "input/access.h"

#include "input/hide.h"
#include "platform/crypto.h"
#include "platform/msgbox.h"
#include "store/access_check.h"
#include "store/activitylog.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/master_password.h"
#include "store/sounds.h"
#include "terms/termtable.h"

namespace {

constexpr int kPasswordTerm = 428;
constexpr int kRefusalBeepHz = 100;
constexpr int kRefusalBeepMs = 200;

uint8_t RequiredLevel(int right) {
    std::lock_guard lock(HeadMutex);
    return right >= 0 && right < kRightCount ? Head.RightLevels[right] : 0;
}

bool IsManagerOrMaster(const std::string& entered) {
    // The emptiness test comes first, so a blank entry reaches neither password check.
    return !entered.empty() && (CheckManagerPassword(entered) || CheckMasterPassword(entered));
}

// Also drops a level raised earlier, so the next check starts from 0. The true it returns is
// CheckSecurity's answer for refused.
bool Refuse(int right) {
    LogActivity(LocalSet.Cashier, static_cast<uint8_t>(right), 0);
    LocalSet.SecurityUser = 0;
    LocalSet.SecurityLevel = 0;
    return true;
}

bool Allow(uint8_t employee, int right) {
    LogActivity(employee, static_cast<uint8_t>(right), 1);
    return false;
}

}  // namespace

bool AskPassword(const std::string& prompt, std::string& entered) {
    entered.clear();
    CHide hide;
    hide.Mode = kHidePassword;
    hide.Text = prompt;
    if (hide.DoModal() != IDOK) {
        WipeText(hide.Text);
        return false;
    }
    entered = hide.Text;
    WipeText(hide.Text);
    return true;
}

std::string RightCaption(int right) {
    uint16_t term = 0;
    {
        // The lock ends with this block, so the term is looked up without holding HeadMutex.
        std::lock_guard lock(HeadMutex);
        if (right < 0 || right >= kRightCount) return {};
        term = Head.RightCaptionIds[right];
    }
    return TermTable.Term(term);
}

bool CheckSecurity(int right) {
    const uint8_t required = RequiredLevel(right);
    if (LocalSet.SecurityOn == 0 || required == 0 || LocalSet.SecurityLevel >= required)
        return Allow(LocalSet.Cashier, right);

    std::string entered;
    if (!AskPassword(RightCaption(right), entered)) {
        SoundBeep(kRefusalBeepHz, kRefusalBeepMs);
        return Refuse(right);
    }
    if (IsManagerOrMaster(entered)) {
        WipeText(entered);
        LocalSet.SecurityLevel = kManagerLevel;
        LocalSet.SecurityUser = 0;
        return Allow(0, right);
    }
    int at = TCDB.FindPasswordIndex(entered);
    // Wiped as soon as the index is known, before a message box can wait for the cashier.
    WipeText(entered);
    if (at < 0) {
        AfxMessageBox("Password doesn't match.");
        SoundBeep(kRefusalBeepHz, kRefusalBeepMs);
        return Refuse(right);
    }
    uint8_t id = 0, level = 0;
    {
        std::lock_guard lock(TCDBMutex);
        id = TCDB.Employees[at].EmployeeId;
        level = TCDB.Employees[at].EmployeeLevel;
    }
    // Set before the levels are compared: an employee of level 3 asking for a right of level 5 is
    // entered here, and Refuse then puts both fields back to 0.
    LocalSet.SecurityUser = id;
    LocalSet.SecurityLevel = level;
    if (level >= required) return Allow(id, right);
    AfxMessageBox("Access Denied!");
    return Refuse(right);
}

void LogIn() {
    // Cleared first, so a cancelled prompt or an unknown password leaves nobody logged in.
    LocalSet.SecurityUser = 0;
    LocalSet.SecurityLevel = 0;
    std::string entered;
    if (!AskPassword(TermTable.Term(kPasswordTerm), entered)) return;
    if (IsManagerOrMaster(entered)) {
        WipeText(entered);
        LocalSet.SecurityLevel = kManagerLevel;
        return;
    }
    int at = TCDB.FindPasswordIndex(entered, true);
    WipeText(entered);
    if (at < 0) return;
    std::lock_guard lock(TCDBMutex);
    LocalSet.SecurityUser = TCDB.Employees[at].EmployeeId;
    LocalSet.SecurityLevel = TCDB.Employees[at].EmployeeLevel;
}

void InstallInputServices() {
    SetAccessCheck(CheckSecurity);
    SetLogIn(LogIn);
    SetPasswordPad(AskPassword);
}
