#pragma once
// Password hashes and sealed texts for the store's secrets, and the store key file that the
// sealed texts need. The system reaches the crypto library only through here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t kStoreKeySize = 32;
constexpr size_t kKeyIdSize = 8;
// What sealing adds to a text: the nonce and the authentication tag.
constexpr size_t kSealOverhead = 24 + 16;
// The longest hash text HashPassword makes.
constexpr size_t kPasswordHashMax = 127;

// The key is wiped when it goes out of scope.
struct CStoreKey {
    uint8_t Bytes[kStoreKeySize] = {};
    ~CStoreKey();
};

// A salted hash text (algorithm, cost and salt included) of password; false on failure.
bool HashPassword(std::string_view password, std::string& hash);
// True when password gives hash. A hash naming a cost other than ours (or the one we used
// before) is no match, and is refused without being worked out.
bool VerifyPassword(std::string_view hash, std::string_view password);
// True when hash was made at our present cost; a matching older one should be made anew.
bool IsCurrentHash(std::string_view hash);

// Seals plain under key: nonce, tag and cipher text, kSealOverhead bytes longer than plain.
bool SealBytes(const CStoreKey& key, std::string_view plain, std::string& sealed);
// Opens what SealBytes made; false when it was not made under key or was changed since.
bool OpenSealed(const CStoreKey& key, std::string_view sealed, std::string& plain);
// A short tag naming the key, stored beside what it sealed.
void GetKeyId(const CStoreKey& key, uint8_t (&id)[kKeyIdSize]);

enum class KeyFileResult { Ok, Missing, Failed, OtherOwner, OthersMayRead };
// Reads the key file. A file owned by another user, or that others may read or write, is not
// read.
KeyFileResult ReadKeyFile(const std::string& path, CStoreKey& key);
// Makes a new random key file readable by its owner only. When another process made one
// meanwhile, that one is read instead. False when neither works.
bool CreateKeyFile(const std::string& path, CStoreKey& key);

// Sixteen random hex digits: a name part that no other process or register picks at the same
// moment.
std::string UniqueNameText();

// Overwrites the bytes of a text that held a secret, then empties it.
void WipeText(std::string& text);
// Overwrites memory that held a secret with zeros (never optimised away).
void WipeBytes(void* bytes, size_t size);
