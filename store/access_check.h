#pragma once
// The access check as the folders below input/ ask it: every protected function names its
// right (0-106). The check itself (CheckSecurity, input/access.h) is given when the program
// starts (InstallInputServices); until then every right is refused.
#include <string>

void SetAccessCheck(bool (*check)(int right));
// False when the right is allowed, true when refused, as CheckSecurity answers.
bool AccessRefused(int right);

// The register's password log-in (LogIn, input/access.h), given with the check;
// until then nothing is asked and the level stays.
void SetLogIn(void (*logIn)());
void AskLogIn();

// The password pad in front of the backdrop (AskPassword, input/access.h), given with the
// check: true after OK with what was typed in entered (the caller wipes it). Until then nothing
// is asked and it is false.
void SetPasswordPad(bool (*ask)(const std::string& prompt, std::string& entered));
bool AskPasswordPad(const std::string& prompt, std::string& entered);

// Remembers the level and user of the command in progress and puts them back when it ends,
// so that a password given for one command never outlasts it.
class CKeepSecurity {
public:
    CKeepSecurity();
    ~CKeepSecurity();
    CKeepSecurity(const CKeepSecurity&) = delete;
    CKeepSecurity& operator=(const CKeepSecurity&) = delete;

private:
    unsigned char Level;
    unsigned char User;
};

// The level and user of a command in progress, put back only when it ends normally: a refused
// check has already taken them away, and that stays so.
class CSavedSecurity {
public:
    CSavedSecurity();
    void Restore() const;

private:
    unsigned char Level;
    unsigned char User;
};
