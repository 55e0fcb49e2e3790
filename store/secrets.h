#pragma once
// The store's secrets, kept out of the record fields that once held them in the clear.
//
// Secrets.tlr in the data folder, shared by every register: a 16-byte header (format version
// float 1.0, 32-bit count) and 320-byte records, each a named secret. Passwords that are only
// checked are kept as salted hashes; texts that must be read back (log-in passwords, card
// numbers) are sealed under the store key, a file beside the program that only its owner may
// read and that never lies in the shared data folder. A register without that key cannot read
// a sealed text back and has to ask for it.
//
// The record field that held a plain secret keeps its size and holds kSecretMarker while the
// secret is stored here; empty still means "none". A plain value found in an older record is
// accepted once, then moved here and replaced by the marker. Nothing here ever logs or shows
// a secret.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto.h"

// What a record field holds in place of a secret kept in the secrets file. It starts with a
// control character no one can type into a password box, and fits a 14-byte field.
inline constexpr std::string_view kSecretMarker = "\x01" "secret";

constexpr size_t kSecretNameMax = 46;
constexpr size_t kSecretDataSize = 256;
// The longest text SetSecretText seals.
constexpr size_t kSecretTextMax = kSecretDataSize - kKeyIdSize - kSealOverhead;

enum class SecretResult {
    Ok,
    NotSet,   // no such secret is stored
    NoKey,    // sealed under a store key this register does not have (or no key can be made)
    TooLong,  // the name or the text does not fit its record
    Failed,   // the secrets file could not be read or written (the shared open logged why)
};

#pragma pack(push, 1)
struct CSecretsHeader {
    float Version;
    uint32_t Count;
    uint8_t Reserved[8];
};
struct CSecretRecord {
    uint8_t Kind;                  // kSecretFree, kSecretHash or kSecretSealed
    char Name[kSecretNameMax + 1];
    uint8_t KeyId[kKeyIdSize];     // sealed: the store key it was sealed under
    uint16_t Length;               // bytes of Data in use
    uint8_t Reserved[6];
    uint8_t Data[kSecretDataSize]; // the hash text, or the sealed text
};
#pragma pack(pop)
static_assert(sizeof(CSecretsHeader) == 16);
static_assert(sizeof(CSecretRecord) == 320);

constexpr uint8_t kSecretFree = 0;
constexpr uint8_t kSecretHash = 1;
constexpr uint8_t kSecretSealed = 2;

// Field texts.
bool IsSecretMarker(std::string_view fieldText);
// A non-empty field text that is not the marker: a plain secret of an older record.
bool IsPlainSecret(std::string_view fieldText);

// Check-only passwords. An empty password removes the secret.
SecretResult SetPassword(std::string_view name, std::string_view password);
bool CheckPassword(std::string_view name, std::string_view password);
// The first of names whose password is password (someone told apart by password alone), or -1.
// Reads the secrets file once.
int FindPassword(const std::vector<std::string>& names, std::string_view password);

// Recoverable texts. An empty text removes the secret. The store key is made on first use.
SecretResult SetSecretText(std::string_view name, std::string_view text);
SecretResult RecoverSecretText(std::string_view name, std::string& text);

bool IsSecretSet(std::string_view name);
SecretResult ClearSecret(std::string_view name);

// How a record field's secret is kept.
enum class SecretForm {
    Hashed,          // only checked
    HashedCaseBlind, // only checked, without regard to case (the hash is of the upper-case text)
    Sealed,          // read back
};

// A record field holding a secret: stores value under name in its form and leaves the marker
// in the field, or empties both when value is empty. The field keeps its old content when the
// secret cannot be stored.
SecretResult SetSecretField(char* field, size_t width, std::string_view name, std::string_view value, SecretForm form);
// The one-time upgrade of a field read from an older record: a plain value is stored as above
// and the field gets the marker. True when the field changed.
[[nodiscard]] bool ProtectPlainField(char* field, size_t width, std::string_view name, SecretForm form);
// Checks an entered password against a field of that kind: the stored hash when the field
// holds the marker, the plain text of an older record otherwise. False when none is set.
bool CheckSecretField(const char* field, size_t width, std::string_view name, std::string_view entered, SecretForm form);

// Sealing for secrets kept elsewhere (card numbers in their own records): the result holds
// the key id, nonce, tag and cipher text, kKeyIdSize + kSealOverhead bytes longer than text.
SecretResult SealText(std::string_view text, std::string& sealed);
SecretResult UnsealText(std::string_view sealed, std::string& text);

// Makes sure this register has a store key it can trust, made when missing (saying first that
// what a lost key sealed cannot be opened). Whoever seals while holding a shared file calls it
// before, so that no message is shown while the file is held.
SecretResult PrepareStoreKey();
// While one lives on a thread (a shared file is held), the store key's problems are not
// shown there: a key that is refused, or that could only be made after a message, is not used.
class CQuietStoreKey {
public:
    CQuietStoreKey();
    ~CQuietStoreKey();
    CQuietStoreKey(const CQuietStoreKey&) = delete;
    CQuietStoreKey& operator=(const CQuietStoreKey&) = delete;
};

// Where the store key lives: beside the program, never in the data folder.
std::string StoreKeyPath();
