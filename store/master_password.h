#pragma once
// The master password of the installation: it opens every protected function on this
// computer. Only its hash is kept, in "Master.pwd" beside the program (never in the shared
// data folder), a file only its owner may read; the installation tool sets it. It is matched
// exactly (letter case counts) and never shown or logged.
#include <string>
#include <string_view>

std::string MasterPasswordPath();
// True when entered is the master password; false for an empty entry, when none is set, or
// when the file could be read or changed by others.
bool CheckMasterPassword(std::string_view entered);
// Stores the hash of password; an empty password removes the master password. False when it
// cannot be stored.
[[nodiscard]] bool SetMasterPassword(std::string_view password);
