#pragma once
// The access check: every protected function names its right (0-106) and asks before it does
// anything. The level and user that a password raises live in LocalSet.SecurityLevel and
// SecurityUser for the command in progress; the command puts them back afterwards. The folders
// below input/ ask through store/access_check.h, which InstallInputServices gives this check.
#include <string>

#include "store/access_check.h"

constexpr int kRightSecurityWindow = 0;
constexpr int kRightStartProgram = 59;
constexpr int kRightExitProgram = 60;
constexpr int kRightOpenSales = 106;
constexpr int kManagerLevel = 7;

// False when the right is allowed, true when refused. May ask for a password in front of the
// backdrop and show a message; always writes one activity-log entry.
bool CheckSecurity(int right);
// The register's "Log In": asks for a password and takes its level and user (the later of
// two employees with one password); no message, no log entry.
void LogIn();

// The password prompt: the backdrop with the password pad; false when cancelled. entered
// holds what was typed; the caller wipes it.
bool AskPassword(const std::string& prompt, std::string& entered);

// The caption of a right: the word of the term its caption id names.
std::string RightCaption(int right);

// Gives the folders below the check, the log-in and the password prompt (store/access_check.h).
// The program's start calls it once.
void InstallInputServices();
