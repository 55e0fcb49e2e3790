// Loading, saving and the start-up check of the store settings record; the defaults live in
// head_defaults.cpp.
#include "store/head.h"

#include <algorithm>
#include <cstdlib>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "store/localset.h"
#include "store/secrets.h"

CHead Head;
std::recursive_mutex HeadMutex;

namespace {

constexpr const char* kManagerPasswordSecret = "Manager Password";
constexpr const char* kSmtpPasswordSecret = "SMTP Password";

std::string HeadPath() { return LocalSet.GetFileName("Head"); }

// "%5.2f" in the C locale.
std::string VersionText(float version) {
    std::string text = FormatFixed(version, 2);
    return text.size() < 5 ? std::string(5 - text.size(), ' ') + text : text;
}

bool WriteRecord(CFile& file, const CHead& record) {
    bool ok = file.SeekToBegin() == 0 && file.Write(&record, sizeof record) && file.SetLength(sizeof record);
    file.Close();
    return ok;
}

constexpr size_t kStampsAt = offsetof(CHead, ClientStamps);
constexpr size_t kStampsEnd = kStampsAt + sizeof(CHead::ClientStamps);

// A record written from memory: the start stamps stored meanwhile by other clients stay, so a
// whole record is written only into a file too short to hold them.
bool WriteRecordKeepingStamps(CFile& file, const CHead& record) {
    if (file.GetLength() < static_cast<int64_t>(sizeof record)) return WriteRecord(file, record);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    bool ok = file.SeekToBegin() == 0 && file.Write(bytes, kStampsAt) &&
              file.Seek(kStampsEnd, CFile::begin) == static_cast<int64_t>(kStampsEnd) &&
              file.Write(bytes + kStampsEnd, static_cast<uint32_t>(sizeof record - kStampsEnd)) &&
              file.SetLength(sizeof record);
    file.Close();
    return ok;
}

// This client's start stamp, 0 until CheckVersion stored one.
uint32_t OwnClientStamp = 0;

constexpr const char* kDuplicateClient = "Duplicate Client detected.\n\nThis program will shutdown now.";

// Stores a new stamp for the register: in its own slot, else a free one, else in place of the
// register that started longest ago. Stamps count up, so the largest is the newest.
uint32_t StampClient(CHead& head, uint8_t registerNumber) {
    uint32_t newest = 0;
    for (const CClientStamp& slot : head.ClientStamps) {
        const uint32_t stored = slot.Stamp;  // a packed field is read by value
        newest = std::max(newest, stored);
    }
    const uint32_t stamp = newest == UINT32_MAX ? 1 : newest + 1;
    CClientStamp* chosen = nullptr;
    for (CClientStamp& slot : head.ClientStamps)
        if (slot.Stamp != 0 && slot.Register == registerNumber) chosen = &slot;
    for (CClientStamp& slot : head.ClientStamps)
        if (!chosen && slot.Stamp == 0) chosen = &slot;
    if (!chosen) {
        chosen = &head.ClientStamps[0];
        for (CClientStamp& slot : head.ClientStamps)
            if (slot.Stamp < chosen->Stamp) chosen = &slot;
    }
    chosen->Register = registerNumber;
    chosen->Stamp = stamp;
    return stamp;
}

// A record file made missing gets the record at once, so no register ever reads it empty.
std::function<bool(CFile&)> WriteInitial(const CHead& record) {
    return [&record](CFile& made) { return made.Write(&record, sizeof record); };
}

int WriteCause(const CFile& file) { return file.LastCause() ? file.LastCause() : FileCause::Generic; }

// Stores the secret (cut to what the field once held) and its marker in the freshly read record.
template <size_t N>
SecretResult SetHeadSecret(char (CHead::*field)[N], const char* name, std::string_view secret, SecretForm form) {
    SecretResult result = SecretResult::Failed;
    if (form == SecretForm::Sealed && !secret.empty())
        if (SecretResult key = PrepareStoreKey(); key != SecretResult::Ok) return key;
    std::string cut(secret.substr(0, N - 1));
    int cause = ChangeHead([&](CHead& head) { result = SetSecretField(head.*field, N, name, cut, form); }, true);
    WipeText(cut);
    return cause == 0 ? result : SecretResult::Failed;
}

}  // namespace

bool CHead::HasPlainSecrets() const {
    return IsPlainSecret(FieldText(ManagerPassword)) || IsPlainSecret(FieldText(SmtpPassword));
}

bool CHead::ProtectPlainSecrets() {
    bool manager = ProtectPlainField(ManagerPassword, sizeof ManagerPassword, kManagerPasswordSecret,
                                     SecretForm::HashedCaseBlind);
    bool smtp = ProtectPlainField(SmtpPassword, sizeof SmtpPassword, kSmtpPasswordSecret, SecretForm::Sealed);
    return manager || smtp;
}

int CHead::Load() {
    std::lock_guard lock(HeadMutex);
    CFile file;
    int cause = LocalSet.OpenFile(file, HeadPath(), OpenFlags::ReadShared);
    if (cause == 0) {
        file.Read(this, sizeof *this);  // a shorter file keeps what the rest held
        file.Close();
    }
    ApplyForcedValues();
    // Secrets that an older program left in the clear move to the secrets file at once; a
    // record of another version is never written.
    if (cause == 0 && Version == kHeadVersion && this == &Head && HasPlainSecrets())
        (void)ChangeHead([](CHead&) {});  // secrets that stay plain are protected at the next save
    return cause;
}

int CHead::Save() {
    std::lock_guard lock(HeadMutex);
    CFile file;
    // Written in place, not truncated first, so a failed write never leaves an empty record;
    // only a missing file is created.
    int cause = LocalSet.OpenOrCreate(file, HeadPath(), OpenFlags::Write, WriteInitial(*this));
    if (cause != 0) return cause;
    return WriteRecordKeepingStamps(file, *this) ? 0 : WriteCause(file);
}

int CHead::Update() {
    std::lock_guard lock(HeadMutex);
    CFile file;
    int cause = LocalSet.OpenFile(file, HeadPath(), OpenFlags::Write);
    if (cause != 0) return cause;
    return WriteRecordKeepingStamps(file, *this) ? 0 : WriteCause(file);
}

void ForgetClientStamp() {
    std::lock_guard lock(HeadMutex);
    OwnClientStamp = 0;
}

void CHead::CheckClient() {
    uint32_t own = 0;
    uint8_t registerNumber = 0;
    CClientStamp stored[kClientStampSlots] = {};
    {
        std::lock_guard lock(HeadMutex);
        own = OwnClientStamp;
        registerNumber = LocalSet.RegisterNumber;
        if (own == 0) return;  // no stamp was stored at start
        CFile file;
        if (LocalSet.OpenFile(file, HeadPath(), OpenFlags::ReadShared) != 0) return;
        if (file.Seek(kStampsAt, CFile::begin) != static_cast<int64_t>(kStampsAt) ||
            file.Read(stored, sizeof stored) != sizeof stored)
            return;
    }
    // A register whose slot another took while more registers started than there are slots
    // cannot be told apart any more, and goes on.
    for (const CClientStamp& slot : stored) {
        if (slot.Stamp == 0 || slot.Register != registerNumber || slot.Stamp == own) continue;
        AfxMessageBox(kDuplicateClient, MB_OK | MB_ICONSTOP);
        PostQuitMessage(EXIT_FAILURE);
        return;
    }
}

int CHead::CheckVersion() {
    std::lock_guard lock(HeadMutex);
    const CHead program;
    float found = program.Version;
    // A missing record is made from the defaults with the forced values, as a load gives them.
    Head.ApplyForcedValues();
    // Read, checked and written back within one exclusive open, so that a change another
    // register stores meanwhile is never undone; a record of another version is left as it is.
    uint32_t stamp = 0;
    int cause = ChangeStoredHead([&](CHead& head) {
        found = head.Version;
        if (head.Version != program.Version) return false;
        stamp = StampClient(head, LocalSet.RegisterNumber);
        return true;
    }, true);
    if (cause == 0) OwnClientStamp = stamp;
    if (this != &Head) *this = Head;
    if (cause != kNotWritten) return cause;
    AfxMessageBox("File version incompatable.\n\nOther Version: " + VersionText(found) +
                  "\nThis Version: " + VersionText(program.Version) +
                  "\n\nPlease contact us for a file translator.\nOr, move this new version to a new folder.\n\n");
    return FileCause::NotFound;
}

char* CHead::StoreInfoLine(int n) {
    static constexpr int kSlot[6] = {4, 0, 1, 2, 3, 5};
    return StoreInfoLines[kSlot[std::clamp(n, 1, 6) - 1]];
}

const char* CHead::StoreInfoLine(int n) const { return const_cast<CHead*>(this)->StoreInfoLine(n); }

int ChangeHead(const std::function<void(CHead&)>& change, bool storedOnly) {
    return ChangeStoredHead([&change](CHead& head) {
        change(head);
        return true;
    }, storedOnly);
}

int ChangeStoredHead(const std::function<bool(CHead&)>& change, bool storedOnly) {
    std::lock_guard lock(HeadMutex);
    CQuietStoreKey quiet;  // no message while Retail.pos is held
    const std::string path = HeadPath();
    CFile file;
    bool created = false;
    int cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadWrite, WriteInitial(Head), &created);
    if (cause == 0 && !created) {
        file.Read(&Head, sizeof Head);
        Head.ApplyForcedValues();
    }
    if (cause != 0) {
        if (!storedOnly) change(Head);
        return cause;
    }
    // Inside our exclusive open: the secrets file is always taken after Retail.pos.
    if (Head.Version == kHeadVersion) {
        // Secrets that stay plain are protected at the next save.
        (void)Head.ProtectPlainSecrets();
    }
    if (!change(Head)) return kNotWritten;
    return WriteRecord(file, Head) ? 0 : WriteCause(file);
}

bool IsManagerPasswordSet() {
    std::lock_guard lock(HeadMutex);
    return Head.ManagerPassword[0] != '\0';
}

SecretResult SetManagerPassword(std::string_view password) {
    return SetHeadSecret(&CHead::ManagerPassword, kManagerPasswordSecret, password, SecretForm::HashedCaseBlind);
}

bool CheckManagerPassword(std::string_view entered) {
    std::lock_guard lock(HeadMutex);
    if (!CheckSecretField(Head.ManagerPassword, sizeof Head.ManagerPassword, kManagerPasswordSecret, entered,
                          SecretForm::HashedCaseBlind))
        return false;
    if (IsPlainSecret(FieldText(Head.ManagerPassword))) {
        // The password stays plain until a later save protects it.
        (void)ChangeHead([](CHead&) {});
    }
    return true;
}

bool IsSmtpPasswordSet() {
    std::lock_guard lock(HeadMutex);
    return Head.SmtpPassword[0] != '\0';
}

SecretResult SetSmtpPassword(std::string_view password) {
    return SetHeadSecret(&CHead::SmtpPassword, kSmtpPasswordSecret, password, SecretForm::Sealed);
}

SecretResult RecoverSmtpPassword(std::string& password) {
    std::lock_guard lock(HeadMutex);
    password.clear();
    std::string stored = FieldText(Head.SmtpPassword);
    if (stored.empty()) return SecretResult::NotSet;
    if (IsSecretMarker(stored)) return RecoverSecretText(kSmtpPasswordSecret, password);
    // An older record's plain password: used this once and protected from now on.
    password = stored;
    WipeText(stored);
    (void)ChangeHead([](CHead&) {});  // the password stays plain until a later save protects it
    return SecretResult::Ok;
}

std::string ReportLeadLine() { return "Tillora"; }
