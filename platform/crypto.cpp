#include "platform/crypto.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Several employees are told apart by their password alone, so a check runs over every
// employee's hash: the cost is set so that 256 checks stay within 0.1 s.
constexpr unsigned long long kHashOps = 1;
constexpr size_t kHashMemory = 384 * 1024;
// Hashes made before the cost was raised are still checked, at their lower cost, and made
// anew once they match. Any other cost a stored hash names is refused unchecked, so an edited
// hash cannot make a check take seconds.
struct CHashCost {
    unsigned long long Ops;
    size_t Memory;
};
constexpr CHashCost kAcceptedCosts[] = {{kHashOps, kHashMemory}, {1, 64 * 1024}};

bool NamesCost(const char* hash, const CHashCost& cost) {
    return crypto_pwhash_str_needs_rehash(hash, cost.Ops, cost.Memory) == 0;
}

bool Ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool ReadAll(int fd, uint8_t* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    uint8_t extra;
    return read(fd, &extra, 1) == 0;  // a key file holds the key and nothing else
}

bool WriteAll(int fd, const uint8_t* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

CStoreKey::~CStoreKey() { sodium_memzero(Bytes, sizeof Bytes); }

bool HashPassword(std::string_view password, std::string& hash) {
    static_assert(crypto_pwhash_STRBYTES <= kPasswordHashMax + 1);
    if (!Ready()) return false;
    char text[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(text, password.data(), password.size(), kHashOps, kHashMemory,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return false;
    hash = text;
    return true;
}

bool VerifyPassword(std::string_view hash, std::string_view password) {
    if (!Ready() || hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    char text[crypto_pwhash_STRBYTES] = {};
    hash.copy(text, hash.size());
    bool accepted = false;
    for (const auto& cost : kAcceptedCosts) accepted = accepted || NamesCost(text, cost);
    return accepted && crypto_pwhash_str_verify(text, password.data(), password.size()) == 0;
}

bool IsCurrentHash(std::string_view hash) {
    if (!Ready() || hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    char text[crypto_pwhash_STRBYTES] = {};
    hash.copy(text, hash.size());
    return NamesCost(text, kAcceptedCosts[0]);
}

bool SealBytes(const CStoreKey& key, std::string_view plain, std::string& sealed) {
    static_assert(kSealOverhead == crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    static_assert(kStoreKeySize == crypto_secretbox_KEYBYTES);
    if (!Ready()) return false;
    sealed.assign(kSealOverhead + plain.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    return crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES,
                                 reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), out,
                                 key.Bytes) == 0;
}

bool OpenSealed(const CStoreKey& key, std::string_view sealed, std::string& plain) {
    if (!Ready() || sealed.size() < kSealOverhead) return false;
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.data());
    std::string text(sealed.size() - kSealOverhead, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(text.data()), in + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, in, key.Bytes) != 0)
        return false;
    plain = std::move(text);
    return true;
}

void GetKeyId(const CStoreKey& key, uint8_t (&id)[kKeyIdSize]) {
    static const unsigned char kContext[] = "store key id";
    Ready();
    crypto_generichash(id, sizeof id, key.Bytes, sizeof key.Bytes, kContext, sizeof kContext - 1);
}

KeyFileResult ReadKeyFile(const std::string& path, CStoreKey& key) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? KeyFileResult::Missing : KeyFileResult::Failed;
    struct stat st {};
    KeyFileResult result = KeyFileResult::Failed;
    // A key someone else could have read or put there is no secret of ours: it is not used.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        result = KeyFileResult::Failed;
    else if (st.st_uid != geteuid())
        result = KeyFileResult::OtherOwner;
    else if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        result = KeyFileResult::OthersMayRead;
    else if (ReadAll(fd, key.Bytes, sizeof key.Bytes))
        result = KeyFileResult::Ok;
    close(fd);
    if (result != KeyFileResult::Ok) sodium_memzero(key.Bytes, sizeof key.Bytes);
    return result;
}

bool CreateKeyFile(const std::string& path, CStoreKey& key) {
    if (!Ready()) return false;
    // Written under a name of its own and linked into place, so that a reader never sees half
    // a key and two registers (or two threads of one) starting together end up with the same one.
    std::string temporary =
        path + "." + std::to_string(getpid()) + "." + std::to_string(randombytes_random()) + ".new";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    CStoreKey fresh;
    randombytes_buf(fresh.Bytes, sizeof fresh.Bytes);
    bool written = fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, fresh.Bytes, sizeof fresh.Bytes) && fsync(fd) == 0;
    close(fd);
    bool linked = written && link(temporary.c_str(), path.c_str()) == 0;
    unlink(temporary.c_str());
    // The key's name is on the disk too, so that a power cut never loses the key that sealed
    // what was stored after it.
    if (linked) {
        std::string folder = path.substr(0, path.find_last_of('/') + 1);
        int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        linked = dir >= 0 && fsync(dir) == 0;
        if (dir >= 0) close(dir);
    }
    if (linked) {
        std::copy(std::begin(fresh.Bytes), std::end(fresh.Bytes), key.Bytes);
        return true;
    }
    return ReadKeyFile(path, key) == KeyFileResult::Ok;
}

std::string UniqueNameText() {
    Ready();
    unsigned char bytes[8];
    randombytes_buf(bytes, sizeof bytes);
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

void WipeText(std::string& text) {
    if (!text.empty()) sodium_memzero(text.data(), text.size());
    text.clear();
}

void WipeBytes(void* bytes, size_t size) { sodium_memzero(bytes, size); }
