/*
 * Passes access checks, log-in and the password prompt on to functions registered at run time, and
 * saves and restores the security level and user in LocalSet. Until a function is registered, its
 * call gives a fixed answer or does nothing.
 */
#include "store/access_check.h"

#include "store/localset.h"

namespace {

bool RefuseAll(int) { return true; }
bool (*Check)(int) = RefuseAll;

}  // namespace

// Null falls back to refusing, so AccessRefused can call Check without a test.
void SetAccessCheck(bool (*check)(int right)) { Check = check ? check : RefuseAll; }

bool AccessRefused(int right) { return Check(right); }

namespace {
void (*LogInWithPassword)() = nullptr;
}  // namespace

void SetLogIn(void (*logIn)()) { LogInWithPassword = logIn; }

void AskLogIn() {
    if (LogInWithPassword) LogInWithPassword();
}

namespace {
bool (*PasswordPad)(const std::string&, std::string&) = nullptr;
}  // namespace

void SetPasswordPad(bool (*ask)(const std::string& prompt, std::string& entered)) { PasswordPad = ask; }

bool AskPasswordPad(const std::string& prompt, std::string& entered) {
    // Cleared first, so text from an earlier call is gone even when no pad is set.
    entered.clear();
    return PasswordPad && PasswordPad(prompt, entered);
}

CKeepSecurity::CKeepSecurity() : Level(LocalSet.SecurityLevel), User(LocalSet.SecurityUser) {}

CKeepSecurity::~CKeepSecurity() {
    LocalSet.SecurityLevel = Level;
    LocalSet.SecurityUser = User;
}

CSavedSecurity::CSavedSecurity() : Level(LocalSet.SecurityLevel), User(LocalSet.SecurityUser) {}

void CSavedSecurity::Restore() const {
    LocalSet.SecurityLevel = Level;
    LocalSet.SecurityUser = User;
}
