/*
 * Both the check and the setter take their file from MasterPasswordPath; the setter stores the
 * hash with a newline after it, and the check strips that ending before it verifies an entry.
 */
#include "store/master_password.h"

#include "platform/crypto.h"
#include "platform/owner_file.h"
#include "platform/program.h"
#include "store/localset.h"

namespace {
constexpr const char* kMasterPasswordFile = "Master.pwd";
}

std::string MasterPasswordPath() {
    std::string folder = LocalSet.ProgramFolder();
    if (folder.empty()) folder = GetProgramFolder();
    // Joined with no separator, so the folder must already end in one.
    return folder + kMasterPasswordFile;
}

bool CheckMasterPassword(std::string_view entered) {
    if (entered.empty()) return false;
    std::string hash;
    if (ReadOwnerOnlyFile(MasterPasswordPath(), hash) != OwnerFileResult::Ok) return false;
    while (!hash.empty() && (hash.back() == '\n' || hash.back() == '\0')) hash.pop_back();
    bool match = !hash.empty() && VerifyPassword(hash, entered);
    WipeText(hash);
    return match;
}

bool SetMasterPassword(std::string_view password) {
    const std::string path = MasterPasswordPath();
    // With no file there is nothing to remove, which counts as success.
    if (password.empty()) return !FileExists(path) || RemoveFile(path);
    std::string hash;
    if (!HashPassword(password, hash)) return false;
    return WriteOwnerOnlyFile(path, hash + "\n");
}
