/*
 * Keeps named secrets as fixed-size records in one shared file and checks them or reads them back.
 * A change goes through StoreRecord, which reads the whole table, alters one record and rewrites
 * the table within a single open; readers take a copy with LoadTable and work on it once the file
 * is closed. Hashes need no key, while sealed texts depend on LoadKey and carry the id of the key
 * that sealed them. The record field functions sit on top and go by the marker to tell whether the
 * field itself or the secrets file holds the value.
 */
#include "store/secrets.h"

#include <algorithm>
#include <cstring>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/text.h"
#include "store/localset.h"

namespace {

constexpr const char* kSecretsFile = "Secrets.tlr";
constexpr const char* kStoreKeyFile = "Store.key";
// Compared with == on reading, which is reliable because 1.0 has an exact float form.
constexpr float kSecretsVersion = 1.0f;
// Also bounds the byte counts: 65535 records of 320 bytes are 20971200 bytes, well within a
// uint32_t.
constexpr uint32_t kSecretsCapacity = 65535;

std::string SecretsPath() { return LocalSet.GetFileName(kSecretsFile); }

// A secrets file as read: its records, with counts and lengths cut to what the file holds.
struct CSecretsTable {
    std::vector<CSecretRecord> Records;

    // Exact, case-sensitive match; the first hit wins. Free records are passed over, so a name
    // left in one is not found. The names need the closing zero that ReadTable puts in.
    int Find(std::string_view name) const {
        for (size_t i = 0; i < Records.size(); ++i)
            if (Records[i].Kind != kSecretFree && FieldText(Records[i].Name) == name) return static_cast<int>(i);
        return -1;
    }
};

void Wipe(CSecretRecord& record) { WipeBytes(&record, sizeof record); }

// Reads from an open file that the caller keeps and closes. A file shorter than its header counts
// as an empty table, which lets the first secret be stored in a file just created.
bool ReadTable(CFile& file, CSecretsTable& table) {
    table.Records.clear();
    int64_t length = file.GetLength();
    if (length < 0) return false;
    if (length < static_cast<int64_t>(sizeof(CSecretsHeader))) return true;  // created, nothing stored yet
    CSecretsHeader header{};
    file.SeekToBegin();
    if (file.Read(&header, sizeof header) != sizeof header) return false;
    // A file of another version is not ours to read, and is never rewritten.
    if (header.Version != kSecretsVersion) return false;
    // The header's count is not taken at its word: a file of 1000 bytes has room for (1000 - 16) /
    // 320 = 3 records, so a count of 5 is cut to 3 and the 24 bytes left over are ignored.
    uint64_t fits = (static_cast<uint64_t>(length) - sizeof header) / sizeof(CSecretRecord);
    uint32_t count = static_cast<uint32_t>(std::min<uint64_t>({header.Count, fits, kSecretsCapacity}));
    table.Records.resize(count);
    if (count && file.Read(table.Records.data(), static_cast<uint32_t>(count * sizeof(CSecretRecord))) !=
                     count * sizeof(CSecretRecord))
        return false;
    // Bounds what came from the disk: the names end within their array, and views made later from
    // Data and Length stay inside the 256 bytes.
    for (auto& record : table.Records) {
        record.Name[kSecretNameMax] = '\0';
        record.Length = std::min<uint16_t>(record.Length, kSecretDataSize);
    }
    return true;
}

// Closes the file whether or not the write succeeded, so the caller must not use it afterwards.
bool WriteTable(CFile& file, const CSecretsTable& table) {
    CSecretsHeader header{};
    header.Version = kSecretsVersion;
    header.Count = static_cast<uint32_t>(table.Records.size());
    const uint32_t bytes = static_cast<uint32_t>(table.Records.size() * sizeof(CSecretRecord));
    // Each step runs only if the one before it succeeded. SetLength cuts off the old tail after a
    // removal: going from three records to two leaves 16 + 640 = 656 bytes.
    bool ok = file.SeekToBegin() == 0 && file.Write(&header, sizeof header) &&
              (bytes == 0 || file.Write(table.Records.data(), bytes)) &&
              file.SetLength(static_cast<int64_t>(sizeof header) + bytes) && file.Flush();
    file.Close();
    return ok;
}

// Reads every stored secret, denying writers meanwhile. NotSet when there is no file.
SecretResult LoadTable(CSecretsTable& table) {
    CFile file;
    int cause = LocalSet.OpenFile(file, SecretsPath(), OpenFlags::ReadShared);
    if (cause == FileCause::NotFound) return SecretResult::NotSet;
    if (cause != 0) return SecretResult::Failed;
    bool ok = ReadTable(file, table);
    // Closed before the table is handed over, so a caller may go on to store a secret, as
    // FindPassword does, without its own read open standing in the way.
    file.Close();
    return ok ? SecretResult::Ok : SecretResult::Failed;
}

// Puts record under its name (or removes the name when record is null) within one exclusive
// open, so that a secret another register stored meanwhile is kept.
SecretResult StoreRecord(std::string_view name, const CSecretRecord* record) {
    const std::string path = SecretsPath();
    CFile file;
    // Only storing creates the file. Removing a name when there is no file is already done and
    // gives Ok.
    int cause = record ? LocalSet.OpenOrCreate(file, path, OpenFlags::ReadWrite)
                       : LocalSet.OpenFile(file, path, OpenFlags::ReadWrite);
    if (cause == FileCause::NotFound && !record) return SecretResult::Ok;
    if (cause != 0) return SecretResult::Failed;

    CSecretsTable table;
    // A file that cannot be read, or is of another version, ends the call here, before anything is
    // written.
    if (!ReadTable(file, table)) return SecretResult::Failed;
    int at = table.Find(name);
    if (record) {
        if (at >= 0) {
            table.Records[at] = *record;
        } else {
            // The limit concerns new names only; a name already in a full table can still be
            // replaced.
            if (table.Records.size() >= kSecretsCapacity) return SecretResult::Failed;
            table.Records.push_back(*record);
        }
    } else if (at >= 0) {
        // Deleting moves the last record into the freed slot.
        table.Records[at] = table.Records.back();
        // When the removed record is the last one, the copy above is onto itself and this step
        // alone removes it.
        table.Records.pop_back();
    }
    bool ok = WriteTable(file, table);
    for (auto& each : table.Records) Wipe(each);
    return ok ? SecretResult::Ok : SecretResult::Failed;
}

// Fails only for a name that is empty or longer than 46 bytes. Zeroing the whole record first
// gives the name its closing zero and keeps stray memory out of the unused bytes that go to the
// file.
bool MakeRecord(std::string_view name, uint8_t kind, CSecretRecord& record) {
    if (name.empty() || name.size() > kSecretNameMax) return false;
    std::memset(&record, 0, sizeof record);
    record.Kind = kind;
    name.copy(record.Name, name.size());
    return true;
}

// A depth rather than a flag, so that nested CQuietStoreKey objects work: messages return when the
// outermost one is gone. Other threads are not affected.
thread_local int quietKeyDepth = 0;

bool HoldsSealedTexts() {
    CSecretsTable table;
    if (LoadTable(table) != SecretResult::Ok) return false;
    bool found = false;
    // Runs on after a hit, so that each record's copy is wiped.
    for (auto& record : table.Records) {
        found = found || record.Kind == kSecretSealed;
        Wipe(record);
    }
    return found;
}

// Callers that seal pass create as true. Those that open pass false, because a newly made key
// could not open a text that is already sealed.
SecretResult LoadKey(bool create, CStoreKey& key) {
    const std::string path = StoreKeyPath();
    switch (ReadKeyFile(path, key)) {
    case KeyFileResult::Ok: return SecretResult::Ok;
    case KeyFileResult::OthersMayRead:
        if (quietKeyDepth == 0)
            AfxMessageBox("The store key " + path + " can be read by other users: it is not used.", MB_ICONSTOP);
        return SecretResult::NoKey;
    case KeyFileResult::OtherOwner:
        if (quietKeyDepth == 0)
            AfxMessageBox("The store key " + path + " belongs to another user: it is not used.", MB_ICONSTOP);
        return SecretResult::NoKey;
    case KeyFileResult::Missing:
        if (!create) return SecretResult::NoKey;
        // A new key cannot open what the lost one sealed: say so before it is made.
        if (HoldsSealedTexts()) {
            // With no way to tell the user, the missing key is left missing instead of being
            // replaced unannounced.
            if (quietKeyDepth > 0) return SecretResult::NoKey;
            AfxMessageBox("The store key " + path +
                              " is missing. The secrets sealed under it cannot be opened without the old key: "
                              "put it back there to open them.\n\nA new key is made now for what is stored from now on.",
                          MB_ICONEXCLAMATION);
        }
        return CreateKeyFile(path, key) ? SecretResult::Ok : SecretResult::NoKey;
    case KeyFileResult::Failed: return SecretResult::NoKey;
    }
    return SecretResult::NoKey;
}

// Compares key ids, not keys; both pointers must have kKeyIdSize bytes behind them.
bool SameKey(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, kKeyIdSize) == 0; }

}  // namespace

CQuietStoreKey::CQuietStoreKey() { ++quietKeyDepth; }
CQuietStoreKey::~CQuietStoreKey() { --quietKeyDepth; }

SecretResult PrepareStoreKey() {
    CStoreKey key;
    return LoadKey(true, key);
}

// The file name is appended directly, so either folder must end with a slash.
std::string StoreKeyPath() {
    std::string folder = LocalSet.ProgramFolder();
    if (folder.empty()) folder = GetProgramFolder();
    return folder + kStoreKeyFile;
}

bool IsSecretMarker(std::string_view fieldText) { return fieldText == kSecretMarker; }

bool IsPlainSecret(std::string_view fieldText) { return !fieldText.empty() && !IsSecretMarker(fieldText); }

SecretResult SetPassword(std::string_view name, std::string_view password) {
    if (password.empty()) return ClearSecret(name);
    CSecretRecord record;
    if (!MakeRecord(name, kSecretHash, record)) return SecretResult::TooLong;
    std::string hash;
    if (!HashPassword(password, hash) || hash.size() > kSecretDataSize) return SecretResult::Failed;
    std::memcpy(record.Data, hash.data(), hash.size());
    record.Length = static_cast<uint16_t>(hash.size());
    return StoreRecord(name, &record);
}

bool CheckPassword(std::string_view name, std::string_view password) {
    // The list has one name, so index 0 is the only possible match.
    return FindPassword({std::string(name)}, password) == 0;
}

int FindPassword(const std::vector<std::string>& names, std::string_view password) {
    if (password.empty()) return -1;
    CSecretsTable table;
    if (LoadTable(table) != SecretResult::Ok) return -1;
    for (size_t i = 0; i < names.size(); ++i) {
        int at = table.Find(names[i]);
        // A sealed text stored under one of the names is skipped: it is not a password to check
        // against.
        if (at < 0 || table.Records[at].Kind != kSecretHash) continue;
        const auto& record = table.Records[at];
        std::string_view hash(reinterpret_cast<const char*>(record.Data), record.Length);
        if (!VerifyPassword(hash, password)) continue;
        // Made at the lower cost of an earlier version: made anew at ours.
        if (!IsCurrentHash(hash)) SetPassword(names[i], password);
        // The answer stands even if the renewed hash could not be stored.
        return static_cast<int>(i);
    }
    return -1;
}

SecretResult SetSecretText(std::string_view name, std::string_view text) {
    if (text.empty()) return ClearSecret(name);
    CSecretRecord record;
    // The text limit leaves room for what sealing adds, so the copy into Data below cannot run
    // past its 256 bytes.
    if (!MakeRecord(name, kSecretSealed, record) || text.size() > kSecretTextMax) return SecretResult::TooLong;
    CStoreKey key;
    if (SecretResult result = LoadKey(true, key); result != SecretResult::Ok) return result;
    std::string sealed;
    if (!SealBytes(key, text, sealed)) return SecretResult::Failed;
    // Stored beside the text so that RecoverSecretText can tell a different key from damaged data.
    GetKeyId(key, record.KeyId);
    std::memcpy(record.Data, sealed.data(), sealed.size());
    record.Length = static_cast<uint16_t>(sealed.size());
    return StoreRecord(name, &record);
}

SecretResult RecoverSecretText(std::string_view name, std::string& text) {
    text.clear();
    CSecretsTable table;
    if (SecretResult result = LoadTable(table); result != SecretResult::Ok) return result;
    int at = table.Find(name);
    // A name that holds a password hash also gives NotSet, since a hash cannot be turned back into
    // text.
    if (at < 0 || table.Records[at].Kind != kSecretSealed) return SecretResult::NotSet;
    const auto& record = table.Records[at];
    CStoreKey key;
    if (LoadKey(false, key) != SecretResult::Ok) return SecretResult::NoKey;
    uint8_t id[kKeyIdSize];
    GetKeyId(key, id);
    // Checked before opening, so that a text sealed under another key gives NoKey and not Failed.
    if (!SameKey(id, record.KeyId)) return SecretResult::NoKey;
    std::string_view sealed(reinterpret_cast<const char*>(record.Data), record.Length);
    bool ok = OpenSealed(key, sealed, text);
    for (auto& each : table.Records) Wipe(each);
    return ok ? SecretResult::Ok : SecretResult::Failed;
}

// True for a hash and for a sealed text alike; a secrets file that cannot be read gives false.
bool IsSecretSet(std::string_view name) {
    CSecretsTable table;
    return LoadTable(table) == SecretResult::Ok && table.Find(name) >= 0;
}

SecretResult ClearSecret(std::string_view name) {
    if (name.empty() || name.size() > kSecretNameMax) return SecretResult::TooLong;
    return StoreRecord(name, nullptr);
}

SecretResult SetSecretField(char* field, size_t width, std::string_view name, std::string_view value, SecretForm form) {
    SecretResult result;
    switch (form) {
    case SecretForm::Hashed: result = SetPassword(name, value); break;
    // "abc" is hashed as "ABC". CheckSecretField must change what is entered in the same way, or
    // no password with lower-case letters would match.
    case SecretForm::HashedCaseBlind: {
        std::string upper = AnsiUpper(value);
        result = SetPassword(name, upper);
        WipeText(upper);
        break;
    }
    case SecretForm::Sealed: result = SetSecretText(name, value); break;
    default: return SecretResult::Failed;
    }
    // The field changes only after the store succeeded; otherwise the marker would point to a
    // secret that is not there and the old value would be lost.
    if (result == SecretResult::Ok) SetFieldText(field, width, value.empty() ? std::string_view("") : kSecretMarker);
    return result;
}

// False covers a field that is empty, one that already has the marker and a failed store; the
// field is unchanged in all three, so a later call can try again.
bool ProtectPlainField(char* field, size_t width, std::string_view name, SecretForm form) {
    std::string plain = FieldText(field, width);
    if (!IsPlainSecret(plain)) return false;
    bool moved = SetSecretField(field, width, name, plain, form) == SecretResult::Ok;
    WipeText(plain);
    return moved;
}

bool CheckSecretField(const char* field, size_t width, std::string_view name, std::string_view entered,
                      SecretForm form) {
    if (entered.empty()) return false;
    std::string stored = FieldText(field, width);
    bool caseBlind = form == SecretForm::HashedCaseBlind;
    bool match;
    // A field with the marker is checked against the stored hash and never compared as text, so
    // entering the marker's own characters does not match it.
    if (IsSecretMarker(stored) && caseBlind) {
        std::string upper = AnsiUpper(entered);
        match = CheckPassword(name, upper);
        WipeText(upper);
    } else if (IsSecretMarker(stored))
        match = CheckPassword(name, entered);
    else
        match = !stored.empty() && (caseBlind ? AnsiEqualNoCase(stored, entered) : stored == entered);
    WipeText(stored);
    return match;
}

// Unlike SetSecretText, this seals an empty text too and sets no length limit; the caller must
// have room for the longer result.
SecretResult SealText(std::string_view text, std::string& sealed) {
    sealed.clear();
    CStoreKey key;
    if (SecretResult result = LoadKey(true, key); result != SecretResult::Ok) return result;
    uint8_t id[kKeyIdSize];
    GetKeyId(key, id);
    std::string box;
    if (!SealBytes(key, text, box)) return SecretResult::Failed;
    sealed.assign(reinterpret_cast<const char*>(id), kKeyIdSize);
    sealed += box;
    return SecretResult::Ok;
}

SecretResult UnsealText(std::string_view sealed, std::string& text) {
    text.clear();
    if (sealed.empty()) return SecretResult::NotSet;
    // Guarantees that the key id can be read and that a nonce and tag follow it. A sealed empty
    // text has exactly this length and passes.
    if (sealed.size() < kKeyIdSize + kSealOverhead) return SecretResult::Failed;
    CStoreKey key;
    if (LoadKey(false, key) != SecretResult::Ok) return SecretResult::NoKey;
    uint8_t id[kKeyIdSize];
    GetKeyId(key, id);
    if (!SameKey(id, reinterpret_cast<const uint8_t*>(sealed.data()))) return SecretResult::NoKey;
    return OpenSealed(key, sealed.substr(kKeyIdSize), text) ? SecretResult::Ok : SecretResult::Failed;
}
