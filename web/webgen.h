#pragma once
// The web generator's settings record, "Default.wgd" in the data folder, read and written
// whole: 1,812 bytes. It also holds the FTP account of the multi-store exchange. The other
// settings of the web generator are not kept by this program yet; their bytes are carried as
// they are.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

constexpr const char* kWebGenFileName = "Default.wgd";
// The sealed FTP password's name in the secrets file; the record field holds the marker.
constexpr const char* kFtpPasswordSecret = "FTP Password";

#pragma pack(push, 1)
struct CWebGenRecord {
    uint8_t Reserved0[8];
    int32_t FtpPort;          // 8: the connection takes the low 16 bits
    int32_t FtpPassive;       // 12
    uint8_t Reserved16[1412];
    char FtpServer[128];      // 1428
    char FtpUser[128];        // 1556
    char FtpPassword[128];    // 1684: the secret's marker, or a plain text of an older file
};
#pragma pack(pop)
static_assert(sizeof(CWebGenRecord) == 1812);
static_assert(offsetof(CWebGenRecord, FtpPort) == 8);
static_assert(offsetof(CWebGenRecord, FtpPassive) == 12);
static_assert(offsetof(CWebGenRecord, FtpServer) == 1428);
static_assert(offsetof(CWebGenRecord, FtpUser) == 1556);
static_assert(offsetof(CWebGenRecord, FtpPassword) == 1684);

class CWebGenSettings : public CWebGenRecord {
public:
    CWebGenSettings();  // the defaults: port 21, passive, no account

    // Reads the record again. A missing file is made with the defaults and gives false; a file
    // that cannot be read whole leaves the defaults in memory and the file alone, false. A plain
    // password of an older file is sealed and the file saved.
    bool Load();
    // Writes the whole record; false when the file cannot be opened or written.
    bool Save() const;

    // Seals password (an empty one removes it) and saves; false when it could not be kept.
    bool SetFtpPassword(const std::string& password);
};
// The one object; Load and Save of it take the lock below themselves, so a transfer on a worker
// thread can reload it while the user-interface thread reads it under the lock.
extern CWebGenSettings WebGenSettings;
std::recursive_mutex& WebGenMutex();

// The FTP account as a transfer opens it, read from the file afresh.
struct CFtpLogin {
    std::string Server, User, Password;
    uint16_t Port = 21;
    bool Passive = true;
};
enum class FtpLoginResult { Ok, NoPassword };
// The password comes from the secrets file; a register without the store key asks for it when
// mayAsk is set (a command someone started; it is not kept) with the password pad
// (AskPasswordPad, store/access_check.h) and otherwise gives NoPassword.
FtpLoginResult LoadFtpLogin(bool mayAsk, CFtpLogin& login);
