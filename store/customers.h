#pragma once
// The customer store: "Customers" (Cust.tlr) holds one 1,288-byte record per customer and no
// header; "Customer Index" (CustIdx.tlr) holds a 1,836-byte header and one 148-byte entry per
// customer. Position i is the same customer in both files. Every register keeps the whole index
// in memory and follows other registers' changes through the header's change counter.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "store/secrets.h"

class CWnd;

constexpr uint16_t kMaxCustomers = 65000;
constexpr uint16_t kCustomerCapacityStep = 1000;

// Bits of CCustomer::Flags (copied into the index entry).
constexpr uint8_t kCustomerTaxExempt1 = 0x01;
constexpr uint8_t kCustomerClubMember = 0x02;
constexpr uint8_t kCustomerMarked = 0x04;
constexpr uint8_t kCustomerQuickTerms = 0x08;
constexpr uint8_t kCustomerTaxExempt2 = 0x10;
constexpr uint8_t kCustomerTaxExempt3 = 0x20;

constexpr int kCustomerAddressFields = 18;
constexpr int kCustomerCaptions = 18;
constexpr int kCardsOnFile = 3;

#pragma pack(push, 1)

// A payment card kept on a customer. The number is stored sealed and shown masked; the
// verification number is never stored.
struct CCardOnFile {
    char NameOnCard[22];    // 0
    char Expiry[6];         // 22: MMYY
    char CardNumber[24];    // 28: sealed form; a card is present when not empty
    char Verification[4];   // 52: written empty
    char PostalCode[10];    // 56
    char Street[22];        // 66

    void Clear();
    bool IsPresent() const { return CardNumber[0] != 0; }
};

class CCustomer {
public:
    uint8_t Flags;              // 0
    uint8_t PriceLevel;         // 1: 0-7
    uint8_t PaymentTerms;       // 2: "Terms" entry id, 0 none
    uint8_t MailingList;        // 3
    uint8_t CustomerType;       // 4: "CustType" list id, 0 none
    uint8_t Reserved5;          // 5
    uint16_t Id;                // 6: customer number, 0 = no customer
    int16_t Points;             // 8
    uint16_t PurchaseCount;     // 10
    uint32_t RecentInvoices[3]; // 12: newest first, 0xFFFFFFFF empty
    float DebtLimit;            // 24: 0.001 or less no limit
    float OrderLimit;           // 28
    float Balance;              // 32: positive owed by the customer
    float PurchaseTotal;        // 36
    float Reserved40;           // 40
    char Name[50];              // 44: first of the eighteen address fields
    char Company[50];           // 94
    char Address[50];           // 144
    char City[24];              // 194
    char State[24];             // 218
    char PostalCode[12];        // 242
    char Phone[18];             // 254
    char Phone2[18];            // 272
    char Email[50];             // 290
    char CustomerIdText[24];    // 340
    char TaxId[24];             // 364
    char LicenceDate[24];       // 388
    char Contact1[24];          // 412
    char Contact2[24];          // 436
    char UserFields[4][24];     // 460: last of the address fields
    char Notes[300];            // 556
    char BillingAddress[120];   // 856
    CDateTime Birthday;         // 976
    CDateTime LastMailing;      // 988
    CDateTime FirstPurchase;    // 1000
    CDateTime LastPurchase;     // 1012
    CCardOnFile Cards[kCardsOnFile];  // 1024

    CCustomer();

    // Store operations. Add sets Id and gives true when the customer was stored; a refused add
    // says why and leaves Id as it was. Update gives true when both files were written with
    // everything typed: a card number that could not be sealed is left out, said so, and the
    // update gives false.
    [[nodiscard]] bool Add();
    [[nodiscard]] bool Update();
    // Afterwards this record holds the record that moved into the freed position.
    [[nodiscard]] bool Delete();

    // Reading (each refreshes the index first).
    [[nodiscard]] bool ReadById(uint16_t id);
    [[nodiscard]] bool Reload();
    [[nodiscard]] bool ReadByName();

    std::string AddressBlock() const;
    std::string MarkedName() const;
    std::string MarkText() const;
    void PushRecentValue(uint32_t invoice);

    // The eighteen address fields, name to user field 4, in control order.
    std::vector<std::string> AddressFieldTexts() const;
    // Stores texts into the address fields, each cut to its width less one; missing ones empty.
    void SetAddressFieldTexts(const std::vector<std::string>& texts);
    void ToDialog(CWnd* window, int firstId) const;
    void FromDialog(CWnd* window, int firstId);

    // Cards on file. A number put into Cards[n].CardNumber, or found there in the clear in an
    // older record, is sealed into the secrets file when the record is next stored, and the
    // field then holds the secrets marker. The number itself; NoKey on a register without the
    // store key that sealed it.
    SecretResult GetCardNumber(int card, std::string& number) const;
    // All but the last four digits as '*'; "****" when the number cannot be read back here.
    std::string MaskedCardNumber(int card) const;

    // Bounds and terminates every text field (records read from a file).
    void TerminateTexts();
};

class CCustomerIndexHeader {
public:
    uint16_t FormatMark;         // 0: 7
    uint16_t ChangeCounter;      // 2: raised (wrapping) by every create, add, update, delete
    uint16_t Count;              // 4
    uint16_t NextId;             // 6
    char Captions[kCustomerCaptions][30];  // 8
    CCustomer Template;          // 548: a blank record, kept for the format

    CCustomerIndexHeader();
    void TerminateTexts();
};

struct CCustomerIndexEntry {
    uint8_t Reserved;            // 0
    uint8_t Flags;               // 1
    uint8_t PriceLevel;          // 2
    uint8_t MailingList;         // 3
    uint16_t Id;                 // 4
    char NameKey[50];            // 6: upper case
    char CompanyKey[50];         // 56: upper case
    char PhoneKey[18];           // 106: without blanks, - / . ( )
    char IdKey[24];              // 124: upper case

    void TerminateTexts();
};

#pragma pack(pop)

static_assert(sizeof(CCardOnFile) == 88);
static_assert(offsetof(CCardOnFile, CardNumber) == 28);
static_assert(offsetof(CCardOnFile, Verification) == 52);
static_assert(offsetof(CCardOnFile, Street) == 66);
static_assert(sizeof(CCustomer) == 1288);
static_assert(offsetof(CCustomer, Id) == 6);
static_assert(offsetof(CCustomer, RecentInvoices) == 12);
static_assert(offsetof(CCustomer, Balance) == 32);
static_assert(offsetof(CCustomer, Name) == 44);
static_assert(offsetof(CCustomer, Phone) == 254);
static_assert(offsetof(CCustomer, CustomerIdText) == 340);
static_assert(offsetof(CCustomer, UserFields) == 460);
static_assert(offsetof(CCustomer, Notes) == 556);
static_assert(offsetof(CCustomer, BillingAddress) == 856);
static_assert(offsetof(CCustomer, Birthday) == 976);
static_assert(offsetof(CCustomer, LastPurchase) == 1012);
static_assert(offsetof(CCustomer, Cards) == 1024);
static_assert(sizeof(CCustomerIndexHeader) == 1836);
static_assert(offsetof(CCustomerIndexHeader, Count) == 4);
static_assert(offsetof(CCustomerIndexHeader, NextId) == 6);
static_assert(offsetof(CCustomerIndexHeader, Captions) == 8);
static_assert(offsetof(CCustomerIndexHeader, Template) == 548);
static_assert(sizeof(CCustomerIndexEntry) == 148);
static_assert(offsetof(CCustomerIndexEntry, Id) == 4);
static_assert(offsetof(CCustomerIndexEntry, NameKey) == 6);
static_assert(offsetof(CCustomerIndexEntry, CompanyKey) == 56);
static_assert(offsetof(CCustomerIndexEntry, PhoneKey) == 106);
static_assert(offsetof(CCustomerIndexEntry, IdKey) == 124);

// The index in memory: the header and the entry array (capacity slots; entries 0 to
// CustomerIndex.Count - 1 are valid). Threads that read them directly hold CustomerIndexMutex;
// the operations below take it themselves.
extern CCustomerIndexHeader CustomerIndex;
extern std::vector<CCustomerIndexEntry> CustomerEntries;
extern std::recursive_mutex CustomerIndexMutex;

// The start-up allocation: capacity 1,000 when the store settings hold 0, then an empty array
// of capacity slots. False when the memory is not there (the program ends).
[[nodiscard]] bool AllocateCustomerIndex();

// The slot of the first valid entry with this id, or CustomerIndex.Count when none has it,
// found through a map kept with the entries.
size_t CustomerSlotOf(uint16_t id);

// Makes both files anew and empty ("Delete All Customers").
void CreateCustomerFiles();
// Rereads the header, grows the index when full, reloads the entries when another register
// changed them or when forced. A missing index beside stored records is rebuilt from them.
void RefreshCustomerIndex(bool force);
// Writes the header and the whole entry array (the labels window's captions), the slots behind
// the count empty, with the change counter raised so that other registers take the new captions.
void SaveCustomerIndex();

// The entry made from a record, and the phone key rule on its own.
CCustomerIndexEntry MakeCustomerIndexEntry(const CCustomer& record);
std::string CustomerPhoneKey(const std::string& phone);

// Every read-modify-write of one stored customer: re-reads the record inside one exclusive open,
// applies change and writes it back before the files are let go. False, with nothing written,
// for number 0, an unknown customer or files that cannot be read or written; after (when given)
// then stays as it was, else it holds the record as stored.
bool ChangeCustomer(uint16_t id, const std::function<void(CCustomer&)>& change, CCustomer* after = nullptr);

// Many customers changed inside one exclusive open of both files, with the change counter
// raised once: change is applied to the stored record of every entry that pick takes (entries
// without an id are never taken), read and written in large blocks. Gives how many were
// changed; -1 when the files could not be opened.
int ChangeCustomers(const std::function<bool(const CCustomerIndexEntry&)>& pick,
                    const std::function<void(CCustomer&)>& change);
// Deletes every marked customer inside one exclusive open of both files: the last customer moves
// into each freed position and is looked at in its turn. A customer whose delete fails is
// passed over and counted in failed. Gives how many were deleted; -1 when the files could not
// be opened.
int DeleteMarkedCustomers(unsigned& failed);

// The customers of a file, added in one change of both files: ids in the order given, written
// in large blocks behind the stored ones, the header last. Card numbers put in the clear are
// sealed; one that cannot be sealed is dropped and counted in cardsDropped. Nothing is shown
// (a worker's caller tells the shop); room tells how many more customers the store can keep.
enum class CAddCustomersResult { Stored, NotOpened, Full, NotWritten };
CAddCustomersResult AddCustomers(std::vector<CCustomer>& records, unsigned& cardsDropped, size_t& room);
// The same for count customers made a block at a time, so that a large file is never held
// whole: fill(first, block, n) makes the n customers from the first-th into block, in file
// order. plainCards tells whether any of them carries a card number in the clear.
using CCustomerBlockFill = std::function<void(size_t first, CCustomer* block, size_t n)>;
CAddCustomersResult AddCustomerBlocks(size_t count, bool plainCards, const CCustomerBlockFill& fill,
                                      unsigned& cardsDropped, size_t& room);

// Adds the amount to the customer's balance (float arithmetic) and stores it; the new balance,
// or 0 for number 0, an unknown customer or a record that could not be read or written.
float CustomerAddToBalance(uint16_t id, float amount);
