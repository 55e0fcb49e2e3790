/*
 * Keeps the one settings record in memory in step with its file and draws the FTP login from it.
 * Loading, saving and setting the password run under one lock; LoadFtpLogin reloads the record,
 * copies its fields out under that lock and resolves the password after releasing it.
 */
#include "web/webgen.h"

#include <cstring>

#include "platform/crypto.h"
#include "platform/file.h"
#include "platform/text.h"
#include "store/access_check.h"
#include "store/localset.h"
#include "store/secrets.h"

CWebGenSettings WebGenSettings;

// Recursive because Load and SetFtpPassword call Save while already holding it; a plain mutex
// would deadlock there.
std::recursive_mutex& WebGenMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

namespace {

constexpr int kCauseNotFound = 2;

std::string WebGenPath() { return LocalSet.GetDataFolder() + kWebGenFileName; }

}  // namespace

CWebGenSettings::CWebGenSettings() : CWebGenRecord{} {
    FtpPort = 21;
    FtpPassive = 1;
}

bool CWebGenSettings::Load() {
    std::lock_guard lock(WebGenMutex());
    // Read into a local, so a short read cannot leave half a record in the object.
    CWebGenSettings read;
    CFile file;
    const int cause = LocalSet.OpenFile(file, WebGenPath(), CFile::modeRead | CFile::shareDenyWrite);
    if (cause == kCauseNotFound) {
        *this = read;
        (void)Save();
        return false;
    }
    if (cause != 0 || file.Read(static_cast<CWebGenRecord*>(&read), sizeof(CWebGenRecord)) != sizeof(CWebGenRecord)) {
        *this = CWebGenSettings();
        return false;
    }
    // Closed before the Save below, which opens the same file for exclusive use.
    file.Close();
    *this = read;
    // The file's bytes may lack a terminator; a field filled to all 128 bytes loses its last one.
    FtpServer[sizeof FtpServer - 1] = 0;
    FtpUser[sizeof FtpUser - 1] = 0;
    FtpPassword[sizeof FtpPassword - 1] = 0;
    // An older file's plain password is sealed now and blanked in the file.
    if (ProtectPlainField(FtpPassword, sizeof FtpPassword, kFtpPasswordSecret, SecretForm::Sealed)) (void)Save();
    return true;
}

bool CWebGenSettings::Save() const {
    std::lock_guard lock(WebGenMutex());
    CFile file;
    if (LocalSet.OpenFile(file, WebGenPath(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive) != 0)
        return false;
    return file.Write(static_cast<const CWebGenRecord*>(this), sizeof(CWebGenRecord)) && file.Flush();
}

bool CWebGenSettings::SetFtpPassword(const std::string& password) {
    std::lock_guard lock(WebGenMutex());
    // The secret goes first: if that fails, the file is not written.
    if (SetSecretField(FtpPassword, sizeof FtpPassword, kFtpPasswordSecret, password, SecretForm::Sealed) !=
        SecretResult::Ok)
        return false;
    return Save();
}

FtpLoginResult LoadFtpLogin(bool mayAsk, CFtpLogin& login) {
    std::string stored;
    {
        // This lock ends with the block, so it is not held while the password pad waits for an
        // answer.
        std::lock_guard lock(WebGenMutex());
        // A missing file leaves the defaults in force.
        (void)WebGenSettings.Load();
        login.Server = FieldText(WebGenSettings.FtpServer);
        login.User = FieldText(WebGenSettings.FtpUser);
        // Low 16 bits only: 65557 becomes 21, and -1 becomes 65535.
        login.Port = static_cast<uint16_t>(WebGenSettings.FtpPort & 0xFFFF);
        login.Passive = WebGenSettings.FtpPassive != 0;
        stored = FieldText(WebGenSettings.FtpPassword);
    }
    login.Password.clear();
    if (stored.empty()) return FtpLoginResult::Ok;
    if (!IsSecretMarker(stored)) {
        login.Password = stored;  // could not be sealed (no key): used as it is
        WipeText(stored);
        return FtpLoginResult::Ok;
    }
    switch (RecoverSecretText(kFtpPasswordSecret, login.Password)) {
    case SecretResult::Ok: return FtpLoginResult::Ok;
    case SecretResult::NoKey:
        if (mayAsk && AskPasswordPad("Password for the FTP server", login.Password)) return FtpLoginResult::Ok;
        login.Password.clear();
        return FtpLoginResult::NoPassword;
    default: login.Password.clear(); return FtpLoginResult::NoPassword;
    }
}
