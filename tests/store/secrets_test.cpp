/*
 * Checks the storage of secrets against real files in a test folder: salted password hashes, texts
 * sealed under a key file, and fixed-size record fields that show a marker where the secret used
 * to be. The tests store through the calls under test, then read or patch the raw bytes of the
 * secrets file or the key and call again, so they pin the disk layout as well as the return codes.
 * That layout is a 16-byte header followed by 320-byte records, with a record's data at offset 64.
 * Results also tell causes apart: not set, no usable key, or failed.
 */
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/file.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/secrets.h"
#include "support/test_support.h"

namespace {

class SecretsTest : public DataFolderTest {
protected:
    // The retry bound outlives a test, so the short one set by the held-file test is put back here
    // before the folder is cleaned up. Without this, later tests would inherit the short wait.
    void TearDown() override {
        SetSharingRetryBound(30000);
        DataFolderTest::TearDown();
    }
    std::string File() const { return Data + "Secrets.tlr"; }
};

// Text must be plain ASCII: bytes are compared with char by value, and where char is signed a
// character from 0x80 up has a negative value that equals no byte.
bool Contains(const std::vector<uint8_t>& bytes, std::string_view text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

TEST_F(SecretsTest, PasswordsAreCheckedAgainstSaltedHashes) {
    // With no file yet the answer is a plain no; the size of -1 below stands for a file that does
    // not exist.
    EXPECT_FALSE(CheckPassword("Employee 1", "one"));
    EXPECT_EQ(FileSize(File()), -1) << "checking creates nothing";
    ASSERT_EQ(SetPassword("Employee 1", "one"), SecretResult::Ok);
    ASSERT_EQ(SetPassword("Employee 2", "two"), SecretResult::Ok);
    ASSERT_EQ(SetPassword("Employee 3", "one"), SecretResult::Ok);

    EXPECT_TRUE(CheckPassword("Employee 1", "one"));
    EXPECT_FALSE(CheckPassword("Employee 1", "One"));
    EXPECT_FALSE(CheckPassword("Employee 1", ""));
    EXPECT_FALSE(CheckPassword("Employee 9", "one"));

    // The result is an index into this list, not a record number. "one" fits Employee 3 at index 1
    // and Employee 1 at index 2, and the first in the list wins.
    const std::vector<std::string> staff = {"Employee 2", "Employee 3", "Employee 1"};
    EXPECT_EQ(FindPassword(staff, "one"), 1);
    EXPECT_EQ(FindPassword(staff, "two"), 0);
    EXPECT_EQ(FindPassword(staff, "three"), -1);

    auto bytes = ReadBytes(File());
    ASSERT_EQ(bytes.size(), 16u + 3 * 320);
    // The header starts with the version as a float, followed at offset 4 by the record count.
    EXPECT_EQ(ValueAt<float>(bytes, 0), 1.0f);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 4), 3u);
    EXPECT_FALSE(Contains(bytes, "two"));
    // The same password twice gives two different hashes.
    EXPECT_NE(std::memcmp(bytes.data() + 16 + 64, bytes.data() + 16 + 2 * 320 + 64, 64), 0);

    // Changing one password keeps the others; removing moves the last record into the gap.
    ASSERT_EQ(SetPassword("Employee 2", "deux"), SecretResult::Ok);
    EXPECT_TRUE(CheckPassword("Employee 2", "deux"));
    EXPECT_FALSE(CheckPassword("Employee 2", "two"));
    // An empty password removes the record instead of storing a hash of nothing, so three records
    // become two and the file shrinks to 656 bytes.
    ASSERT_EQ(SetPassword("Employee 1", ""), SecretResult::Ok);
    EXPECT_FALSE(IsSecretSet("Employee 1"));
    EXPECT_TRUE(IsSecretSet("Employee 3"));
    EXPECT_EQ(FileSize(File()), 16 + 2 * 320);
    // Clearing a name that has no record counts as success, so callers need not ask first.
    EXPECT_EQ(ClearSecret("Employee 9"), SecretResult::Ok);
}

TEST_F(SecretsTest, SealedTextsComeBackOnlyWithTheStoreKey) {
    // The last byte is not ASCII and not valid UTF-8 by itself, which shows that texts are sealed
    // as raw bytes without conversion.
    ASSERT_EQ(SetSecretText("FTP Password", "ftp pass \xE9"), SecretResult::Ok);
    std::string text;
    EXPECT_EQ(RecoverSecretText("FTP Password", text), SecretResult::Ok);
    EXPECT_EQ(text, "ftp pass \xE9");
    EXPECT_FALSE(Contains(ReadBytes(File()), "ftp pass"));
    // The output still holds the text of the previous call here; a failed recovery must empty it,
    // so that a caller who ignores the result cannot go on with an old secret.
    EXPECT_EQ(RecoverSecretText("Other", text), SecretResult::NotSet);
    EXPECT_TRUE(text.empty());

    // The key lies beside the program, outside the shared data folder, for its owner only.
    const std::string key = StoreKeyPath();
    EXPECT_EQ(key, Root + "Store.key");
    struct stat st {};
    ASSERT_EQ(stat(key.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    // Another register's key, or none, cannot open it.
    auto original = ReadBytes(key);
    auto other = original;
    // One flipped bit still leaves a well-formed key of 32 bytes. The answer must be NoKey and not
    // Failed, so a wrong key is told apart from a damaged record.
    other[0] ^= 1;
    WriteBytes(key, other);
    EXPECT_EQ(RecoverSecretText("FTP Password", text), SecretResult::NoKey);
    std::filesystem::remove(key);
    EXPECT_EQ(RecoverSecretText("FTP Password", text), SecretResult::NoKey);
    EXPECT_EQ(FileSize(key), -1) << "reading never makes a key";
    WriteBytes(key, original);
    // The key was removed and written again as a new file, whose mode need not be 0600. A key that
    // others can read is refused, so the mode has to be set before the last recovery.
    chmod(key.c_str(), 0600);
    EXPECT_EQ(RecoverSecretText("FTP Password", text), SecretResult::Ok);

    // A record changed on disk fails its check.
    auto bytes = ReadBytes(File());
    // This is byte 30 of the data of record 0, at file offset 110. The right key is in place
    // again, so the result is Failed rather than NoKey.
    bytes[16 + 64 + 30] ^= 0x55;
    WriteBytes(File(), bytes);
    EXPECT_EQ(RecoverSecretText("FTP Password", text), SecretResult::Failed);
    EXPECT_TRUE(text.empty());
}

TEST_F(SecretsTest, AKeyOthersCouldHaveReadOrPutThereIsNotUsed) {
    ASSERT_EQ(SetSecretText("FTP Password", "ftp pass"), SecretResult::Ok);
    const std::string key = StoreKeyPath();
    const auto original = ReadBytes(key);
    std::string text;
    {
        // The recorder lives for this block, so the two boxes counted below belong to the two
        // refused calls, one from reading and one from sealing.
        MessageBoxRecorder boxes;
        chmod(key.c_str(), 0644);
        EXPECT_EQ(RecoverSecretText("FTP Password", text), SecretResult::NoKey);
        EXPECT_EQ(SetSecretText("SMTP Password", "x"), SecretResult::NoKey) << "nor used to seal";
        EXPECT_TRUE(text.empty());
        ASSERT_EQ(boxes.Texts.size(), 2u);
        EXPECT_EQ(boxes.Texts[0], "The store key " + key + " can be read by other users: it is not used.");
        struct stat st {};
        ASSERT_EQ(stat(key.c_str(), &st), 0);
        // The refusal must not repair the mode: the key may already have been read, and tightening
        // it would hide that.
        EXPECT_EQ(st.st_mode & 0777, 0644u) << "left as found";
        EXPECT_EQ(ReadBytes(key), original);
    }
    {
        // Said once, before the store settings are taken, never while they are held.
        MessageBoxRecorder boxes;
        // Fresh settings make sure that the check for an unset SMTP password below does not see
        // one left over from earlier.
        Head = CHead();
        EXPECT_EQ(SetSmtpPassword("smtp"), SecretResult::NoKey);
        EXPECT_EQ(boxes.Texts.size(), 1u);
        EXPECT_FALSE(IsSmtpPasswordSet());
    }
    // With the mode right again, the owner is the one thing left that can cause the refusal
    // further down.
    chmod(key.c_str(), 0600);
    if (geteuid() != 0) GTEST_SKIP() << "only root can give the key to another user";
    // Root can open the file whoever owns it, so the refusal that follows comes from comparing the
    // owner and not from a failed read.
    ASSERT_EQ(chown(key.c_str(), 12345, 12345), 0);
    MessageBoxRecorder boxes;
    EXPECT_EQ(RecoverSecretText("FTP Password", text), SecretResult::NoKey);
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0], "The store key " + key + " belongs to another user: it is not used.");
    ASSERT_EQ(chown(key.c_str(), 0, 0), 0);
    EXPECT_EQ(RecoverSecretText("FTP Password", text), SecretResult::Ok);
}

TEST_F(SecretsTest, ALostKeyIsReplacedOnlyAfterSayingWhatItSealedIsLost) {
    // The secrets file already has a record before the first key is made. A hash needs no key, so
    // it must not set off the warning about lost secrets.
    ASSERT_EQ(SetPassword("Employee 1", "one"), SecretResult::Ok);
    {
        MessageBoxRecorder boxes;
        ASSERT_EQ(SetSecretText("FTP Password", "ftp pass"), SecretResult::Ok);
        EXPECT_TRUE(boxes.Texts.empty()) << "nothing was sealed before the first key";
    }
    const std::string key = StoreKeyPath();
    // One sealed record is left behind without its key, which is what makes the next store speak
    // up.
    std::filesystem::remove(key);
    MessageBoxRecorder boxes;
    ASSERT_EQ(SetSecretText("SMTP Password", "smtp"), SecretResult::Ok);
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0], "The store key " + key +
                                  " is missing. The secrets sealed under it cannot be opened without the old key: "
                                  "put it back there to open them.\n\nA new key is made now for what is stored "
                                  "from now on.");
    EXPECT_EQ(FileSize(key), 32);
    std::string text;
    EXPECT_EQ(RecoverSecretText("SMTP Password", text), SecretResult::Ok);
    // The file now holds records sealed under two keys. The older one stays in place and reports
    // NoKey, so it can still be opened if its key is put back.
    EXPECT_EQ(RecoverSecretText("FTP Password", text), SecretResult::NoKey);
}

TEST_F(SecretsTest, HashesOfAnotherCostAreNoMatchAndOlderOnesAreMadeAnew) {
    ASSERT_EQ(SetPassword("Employee 1", "one"), SecretResult::Ok);
    auto bytes = ReadBytes(File());
    std::string hash = TextAt(bytes, 16 + 64);
    ASSERT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    const auto m = hash.find("m="), comma = hash.find(',', m);
    // Holds the memory setting of a current hash, from "m=" up to the comma, for comparison with
    // the remade hash at the end.
    const std::string ours = hash.substr(m, comma - m);

    // Edited to name a far higher cost: refused without being worked out.
    std::string costly = hash;
    costly.replace(m, comma - m, "m=262144");
    // Three characters are replaced, "t=" and one digit, so this relies on the current pass count
    // being below 10. The memory setting above is in KiB, making the edited hash ask for 256 MiB.
    costly.replace(costly.find("t="), 3, "t=6");
    EXPECT_FALSE(VerifyPassword(costly, "one"));
    EXPECT_TRUE(VerifyPassword(hash, "one"));

    // A hash made at the cost an earlier version used still matches, once, and is made anew.
    char older[crypto_pwhash_STRBYTES];
    // The 3 is the length of "one"; the cost is one pass over 64 KiB, which the hash text shows as
    // m=64,t=1.
    ASSERT_EQ(crypto_pwhash_str_alg(older, "one", 3, 1, 64 * 1024, crypto_pwhash_ALG_ARGON2ID13), 0);
    ASSERT_FALSE(IsCurrentHash(older));
    const uint16_t length = static_cast<uint16_t>(std::strlen(older));
    // The whole data area is cleared first because the copy below leaves out the ending zero, and
    // the tail of a longer hash would otherwise remain. The length is rewritten too, as the text
    // length changes with the cost digits.
    std::memset(bytes.data() + 16 + offsetof(CSecretRecord, Data), 0, kSecretDataSize);
    std::memcpy(bytes.data() + 16 + offsetof(CSecretRecord, Data), older, length);
    std::memcpy(bytes.data() + 16 + offsetof(CSecretRecord, Length), &length, sizeof length);
    WriteBytes(File(), bytes);
    // This check also writes: after a match it replaces the stored hash, which is why the file is
    // read again below. It can do so only now, while the plain password is at hand.
    EXPECT_TRUE(CheckPassword("Employee 1", "one"));
    const std::string remade = TextAt(ReadBytes(File()), 16 + 64);
    EXPECT_TRUE(IsCurrentHash(remade));
    EXPECT_NE(remade.find(ours), std::string::npos);
    EXPECT_TRUE(CheckPassword("Employee 1", "one"));
}

TEST_F(SecretsTest, ASecretsFileOfAnotherVersionIsNeverRewritten) {
    ASSERT_EQ(SetPassword("Employee 1", "one"), SecretResult::Ok);
    auto bytes = ReadBytes(File());
    const float other = 2.0f;
    std::memcpy(bytes.data(), &other, sizeof other);
    WriteBytes(File(), bytes);
    EXPECT_EQ(SetPassword("Employee 2", "two"), SecretResult::Failed);
    EXPECT_EQ(ClearSecret("Employee 1"), SecretResult::Failed);
    EXPECT_FALSE(CheckPassword("Employee 1", "one"));
    // Comparing the whole file shows that neither the two refused changes nor the check touched a
    // byte.
    EXPECT_EQ(ReadBytes(File()), bytes);
}

TEST_F(SecretsTest, NamesAndTextsMustFitTheirRecords) {
    // Both limits are tried from each side: one character over is refused and the exact maximum is
    // accepted. At the maximum, the text must still fit its record together with what sealing
    // adds.
    const std::string longName(kSecretNameMax + 1, 'n');
    EXPECT_EQ(SetPassword(longName, "x"), SecretResult::TooLong);
    EXPECT_EQ(SetSecretText(longName, "x"), SecretResult::TooLong);
    EXPECT_EQ(SetSecretText("Text", std::string(kSecretTextMax + 1, 't')), SecretResult::TooLong);
    EXPECT_EQ(SetSecretText("Text", std::string(kSecretTextMax, 't')), SecretResult::Ok);
    std::string text;
    EXPECT_EQ(RecoverSecretText("Text", text), SecretResult::Ok);
    EXPECT_EQ(text.size(), kSecretTextMax);
    EXPECT_EQ(SetPassword(std::string(kSecretNameMax, 'n'), "x"), SecretResult::Ok);
}

TEST_F(SecretsTest, SealedTextsForOtherRecords) {
    std::string sealed;
    ASSERT_EQ(SealText("4111111111111111", sealed), SecretResult::Ok);
    // Sealing adds a fixed amount, the key id and the seal overhead, to the 16 characters, so a
    // record can reserve its space in advance.
    EXPECT_EQ(sealed.size(), 16 + kKeyIdSize + kSealOverhead);
    EXPECT_EQ(sealed.find("4111"), std::string::npos);
    std::string text;
    EXPECT_EQ(UnsealText(sealed, text), SecretResult::Ok);
    EXPECT_EQ(text, "4111111111111111");
    EXPECT_EQ(UnsealText("", text), SecretResult::NotSet);
    EXPECT_EQ(UnsealText("short", text), SecretResult::Failed);
    sealed.back() ^= 1;
    EXPECT_EQ(UnsealText(sealed, text), SecretResult::Failed);
    // The text is still damaged from the step above, yet the result changes from Failed to NoKey:
    // a missing key is reported ahead of the damage.
    std::filesystem::remove(StoreKeyPath());
    EXPECT_EQ(UnsealText(sealed, text), SecretResult::NoKey);
}

TEST_F(SecretsTest, FieldsHoldTheMarkerOrNothing) {
    // Stored is the secret that is set, Entered is what somebody types later, and Match is the
    // expected answer under that form.
    struct FieldCase { SecretForm Form; const char* Stored; const char* Entered; bool Match; };
    const FieldCase cases[] = {
        {SecretForm::Hashed, "Abc", "Abc", true},
        {SecretForm::Hashed, "Abc", "abc", false},
        {SecretForm::HashedCaseBlind, "Abc", "aBC", true},
        {SecretForm::HashedCaseBlind, "Abc", "Abd", false},
    };
    for (const auto& c : cases) {
        char field[14] = {};
        ASSERT_EQ(SetSecretField(field, sizeof field, "Field", c.Stored, c.Form), SecretResult::Ok);
        EXPECT_EQ(FieldText(field), kSecretMarker);
        EXPECT_EQ(CheckSecretField(field, sizeof field, "Field", c.Entered, c.Form), c.Match) << c.Entered;
        // The same answers from the plain field of an older record, until it is protected.
        SetFieldText(field, c.Stored);
        // The field holds plain text now, so the answer must come from the field itself and not
        // from a record called "Other", which exists from the second case on.
        EXPECT_EQ(CheckSecretField(field, sizeof field, "Other", c.Entered, c.Form), c.Match) << c.Entered;
        // Moves the plain value into the store and puts the marker in its place. The second call
        // finds the marker and reports nothing to do; hashing the marker itself would destroy the
        // password.
        EXPECT_TRUE(ProtectPlainField(field, sizeof field, "Other", c.Form));
        EXPECT_FALSE(ProtectPlainField(field, sizeof field, "Other", c.Form)) << "only once";
        EXPECT_EQ(CheckSecretField(field, sizeof field, "Other", c.Entered, c.Form), c.Match) << c.Entered;
    }
    char field[32] = {};
    ASSERT_EQ(SetSecretField(field, sizeof field, "Mail", "pw", SecretForm::Sealed), SecretResult::Ok);
    EXPECT_EQ(FieldText(field), kSecretMarker);
    // An empty value undoes both halves, blanking the field and removing the record, so no marker
    // is left pointing at nothing.
    ASSERT_EQ(SetSecretField(field, sizeof field, "Mail", "", SecretForm::Sealed), SecretResult::Ok);
    EXPECT_EQ(FieldText(field), "");
    EXPECT_FALSE(IsSecretSet("Mail"));
    // No stored password and an empty entry must not count as a match, or leaving the box blank
    // would pass the check.
    EXPECT_FALSE(CheckSecretField(field, sizeof field, "Mail", "", SecretForm::Hashed));
}

TEST_F(SecretsTest, AFieldKeepsItsValueWhenTheSecretCannotBeStored) {
    // A short bound makes the attempts on the held file give up soon instead of waiting for the
    // 30000 that TearDown puts back.
    SetSharingRetryBound(50);
    ASSERT_EQ(SetPassword("First", "1"), SecretResult::Ok);
    const auto stored = ReadBytes(File());
    CFile holder;
    // Open for reading and writing, this handle keeps the other calls out of the file, even from
    // within the same process.
    ASSERT_TRUE(holder.Open(File(), OpenFlags::ReadWrite));
    char field[14] = "plain";
    // The field may take the marker only after the record is stored. In the opposite order, a
    // failed write would lose the password for good.
    EXPECT_FALSE(ProtectPlainField(field, sizeof field, "Field", SecretForm::Hashed));
    EXPECT_EQ(FieldText(field), "plain");
    EXPECT_EQ(SetPassword("Second", "2"), SecretResult::Failed);
    // The right password is refused while the file cannot be read; the same call succeeds after
    // Close, so nothing was lost.
    EXPECT_FALSE(CheckPassword("First", "1"));
    holder.Close();
    EXPECT_EQ(ReadBytes(File()), stored) << "a held file is never replaced";
    EXPECT_TRUE(CheckPassword("First", "1"));
}

TEST_F(SecretsTest, ADamagedHeaderIsCutToTheFile) {
    ASSERT_EQ(SetPassword("One", "1"), SecretResult::Ok);
    ASSERT_EQ(SetPassword("Two", "2"), SecretResult::Ok);
    auto bytes = ReadBytes(File());
    // The header claims 100000 records where the file has room for two, so reading must be bounded
    // by the file size.
    uint32_t count = 100000;
    std::memcpy(bytes.data() + 4, &count, sizeof count);
    uint16_t length = 9999;  // record 0's data length
    std::memcpy(bytes.data() + 16 + 56, &length, sizeof length);
    // The first letter stays and the other 47 bytes of the name are filled, leaving no ending
    // zero. A reader that trusts the zero would run on into the fields behind the name.
    std::memset(bytes.data() + 16 + 1, 'x', 47);  // a name without its end
    WriteBytes(File(), bytes);
    EXPECT_TRUE(CheckPassword("Two", "2"));
    EXPECT_FALSE(CheckPassword("One", "1"));
    ASSERT_EQ(SetPassword("Three", "3"), SecretResult::Ok);
    // The false count is cut to the two records present, and the new one makes three. Record 0 is
    // unreadable but still counts.
    EXPECT_EQ(ValueAt<uint32_t>(ReadBytes(File()), 4), 3u);
    EXPECT_TRUE(CheckPassword("Three", "3"));
}

TEST_F(SecretsTest, RegistersStoringAtOnceKeepEachOthersSecrets) {
    // A fork copies just the calling thread, so a lock held by another thread at that moment would
    // stay locked in the child.
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    // The first use makes the key; two registers starting together must agree on it.
    std::vector<std::function<int()>> registers;
    // Four writers with five names each make 20 records, none sharing a name. The index p is
    // captured by value because the functions run after this loop has ended.
    for (int p = 0; p < 4; ++p)
        registers.push_back([p] {
            for (int i = 0; i < 5; ++i) {
                std::string name = "R" + std::to_string(p) + "-" + std::to_string(i);
                if (SetSecretText(name, name) != SecretResult::Ok) return 1;
            }
            return 0;
        });
    EXPECT_EQ(RunAllTogether(registers), std::vector<int>(4, 0));
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 5; ++i) {
            std::string name = "R" + std::to_string(p) + "-" + std::to_string(i);
            std::string text;
            // NoKey here would mean that two writers had made different keys, and NotSet that one
            // had overwritten the record of another.
            EXPECT_EQ(RecoverSecretText(name, text), SecretResult::Ok) << name;
            EXPECT_EQ(text, name);
        }
}

}  // namespace
