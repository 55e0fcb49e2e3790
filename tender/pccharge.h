#pragma once
// "PPC" (PPC.tlr in the data folder): the store's card-processor settings, one 76-byte record
// and no header, held in the one global PCChargeSettings.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int16_t kDefaultProcessorTimeout = 90;  // seconds

#pragma pack(push, 1)
class CPCChargeSet {
public:
    uint8_t PrintFlags;          // 0: bit 0 set, the card program prints the card receipts
    uint8_t ReceiptCopies;       // 1
    int16_t TimeoutSeconds;      // 2: each wait of an exchange
    int16_t BusinessType;        // 4: 0 retail, 1 restaurant, 2 mail order, 3 internet
    uint8_t Reserved6[2];        // 6
    float GratuityPercent;       // 8
    char ProcessorId[6];         // 12: upper case, at most 5 characters
    char MerchantNumber[34];     // 18
    char AmexDescription[24];    // 52: carried, never used

    CPCChargeSet();

    // Reads the stored record. A missing file is made from the record in memory (the defaults
    // at start-up); any other failure leaves the file and the record as they are. Returns the
    // cause, 0 when read or made.
    [[nodiscard]] int Load();
    // Makes the file from the record in memory when there is none; when another register
    // made it meanwhile, that file is read instead. Returns the cause, 0 when done.
    int WriteDefaults();
    // Writes the record over the existing file; a missing file is left missing (cause 2).
    [[nodiscard]] int Save();

    // The exchange with the card program, in the folder and under the user ID of this
    // register's local settings.
    // -1 when the card program takes requests, its status digit (0-9) while it does not, or
    // 100 + the cause when the status cannot be read (103 for an unusable folder or user ID).
    int CheckStatus();
    // Puts the request in place whole: written as another file, then renamed to U.inx, so the
    // card program never reads half a request. Returns the cause, 0 when in place.
    [[nodiscard]] int WriteRequest(const std::string& text);
    // Removes the request (it holds card data) once the exchange is over.
    void RemoveRequest();
    // Removes an answer left from an earlier exchange. Returns the cause when one is there and
    // cannot be removed, else 0: an old answer must never be taken for the new one.
    [[nodiscard]] int ClearAnswer();
    // 0 when the answer appeared / the busy marker is gone, 1 after the time-out ("chord").
    int WaitAnswer();
    int WaitDone();
    // The whole answer in text; false when it cannot be opened ("chord") or is too long to be
    // a whole answer.
    bool ReadAnswer(std::string& text);
    // Removes the answer that was read; "Unable to delete oux files." when it is gone.
    void DeleteAnswer();

private:
    int Wait(const std::string& path, bool present);
};
#pragma pack(pop)
static_assert(sizeof(CPCChargeSet) == 76);
static_assert(offsetof(CPCChargeSet, TimeoutSeconds) == 2);
static_assert(offsetof(CPCChargeSet, GratuityPercent) == 8);
static_assert(offsetof(CPCChargeSet, ProcessorId) == 12);
static_assert(offsetof(CPCChargeSet, MerchantNumber) == 18);
static_assert(offsetof(CPCChargeSet, AmexDescription) == 52);

extern CPCChargeSet PCChargeSettings;

// An answer this long or longer is not one the card program writes.
constexpr size_t kMaxAnswerLength = 2047;
// How often a wait looks for its file.
constexpr int kExchangePollMilliseconds = 500;

// The folder and user ID of the exchange, as the local settings hold them. A folder must be
// absolute and end with '/'; a user ID names files in it, so it must be a plain name.
bool IsCardFolderUsable(const std::string& folder);
bool IsCardUserIdUsable(const std::string& userId);
// The exchange files: F + U + ".inx" / ".oux" / ".ziz", and F + "SYS.PCC".
std::string CardExchangeFile(const char* extension);
std::string CardStatusFile();

// The link's names for a status digit and for a file cause (outside 0-14: cause 1).
std::string ProcessorStatusText(int status);
const char* FileCauseName(int cause);
