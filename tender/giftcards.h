#pragma once
// Gift cards: the "Gift Cards" file, an 8-byte header and 76-byte card records. A card's
// balance is the shop's money, so every change of a stored card re-reads it inside the one
// exclusive open that writes it: two registers never spend one balance twice.
//
// A card's money moves with a record of another file: the lines of a finished sale load it, a
// standing gift card payment takes from it. Where an operation changes both, the card is
// marked first, in the same write as its figures, with the invoice or payment the change waits
// for; settling the mark brings the card level with that record. A stop between the card and
// the record so leaves the card marked, and the next start (MendGiftCards) settles it from the
// record as the disk holds it. The files are taken in one order: "Invoices", "Payments", then
// "Gift Cards".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"

class CListCtrl;
class CSaleRecord;
struct CPaymentRecord;
struct CSaleItem;

#pragma pack(push, 1)
struct CGiftCardHeader {
    float Version;     // 0: 1.0
    uint16_t Count;    // 4
    uint16_t NextId;   // 6: 1 in a new file
};
static_assert(sizeof(CGiftCardHeader) == 8);

// What a card's mark names (MarkKind). A marked card's Price and Balance leave out what the
// named record gives it: the loads of the invoice's loaded lines while the sale is stored
// finished, or minus the amount of the payment while it stands.
constexpr uint8_t kGiftCardUnmarked = 0;
constexpr uint8_t kGiftCardMarkInvoice = 1;
constexpr uint8_t kGiftCardMarkPayment = 2;

struct CGiftCard {
    uint8_t Cashier;        // 0
    uint8_t MarkKind;       // 1: kGiftCardUnmarked and the others above; 0 in every unmarked card
    uint16_t Customer;      // 2
    uint16_t Id;            // 4
    uint16_t MarkLow;       // 6: the marked record's number, its low and high halves
    int32_t Invoice;        // 8
    float Price;            // 12
    float Balance;          // 16
    char Number[30];        // 20: spends the balance; shown masked
    uint16_t MarkHigh;      // 50
    CDateTime SoldDate;     // 52
    CDateTime LoadDate;     // 64

    int32_t MarkedRecord() const { return static_cast<int32_t>(uint32_t{MarkHigh} << 16 | MarkLow); }
    bool IsMarked(uint8_t kind, int32_t record) const { return MarkKind == kind && MarkedRecord() == record; }
    void Mark(uint8_t kind, int32_t record) {
        MarkKind = kind;
        MarkLow = static_cast<uint16_t>(static_cast<uint32_t>(record) & 0xFFFF);
        MarkHigh = static_cast<uint16_t>(static_cast<uint32_t>(record) >> 16);
    }
    void Unmark() { Mark(kGiftCardUnmarked, 0); }

    // Every field 0, the dates 0 and valid, the number empty.
    void Clear();
    // Read the first card with that id or number into the record; 0 when found.
    int FindById(uint16_t id, bool showMessages);
    [[nodiscard]] int FindByNumber(const std::string& number, bool showMessages);
    // The writes below keep a stored card's mark: what it waits for is still to come.
    // Rewrites the card with the record's Id; 0 when done.
    [[nodiscard]] int Update();
    // Rewrites the card with the record's Number, or appends it with the next id; 0 when done.
    [[nodiscard]] int Save();
    // Rewrites the card with the record's Id only while the stored price and balance are still
    // those of seen and no other card has the record's number. 0 when done, 1 when the card
    // or the file could not be had, 2 when it changed meanwhile, 3 when the number is taken.
    [[nodiscard]] int UpdateIfUnchanged(const CGiftCard& seen);
    // Redeems the card for a gift card payment (pay type 13, the card's number in Comment): adds
    // the payment and takes its amount off the card together, a negative amount putting it
    // on; a positive amount only while the card holds all of it. 0 when both were done; 1 when
    // the card is not there or holds less, 2 when the files could not be had or written (told
    // either way; nothing taken).
    [[nodiscard]] static int Redeem(CPaymentRecord& payment);
    // Sells every gift card line of the sale that is not loaded yet: every number is asked
    // first; then, in one open, a new number gets an empty card, and every card is marked with
    // the sale's invoice. The lines take their cards' ids and are marked loaded; the loads go
    // on the cards when the finished sale is stored (SettleGiftCards). 0 = done, 1 = stopped
    // (nothing marked).
    int Sell(CSaleRecord& sale);
    // Fills the gift card list, newest first, the numbers masked; the hidden last column
    // holds the card's id.
    void FillList(CListCtrl& list);
};
#pragma pack(pop)
static_assert(sizeof(CGiftCard) == 76);
static_assert(offsetof(CGiftCard, MarkKind) == 1);
static_assert(offsetof(CGiftCard, Id) == 4);
static_assert(offsetof(CGiftCard, MarkLow) == 6);
static_assert(offsetof(CGiftCard, Invoice) == 8);
static_assert(offsetof(CGiftCard, Price) == 12);
static_assert(offsetof(CGiftCard, Number) == 20);
static_assert(offsetof(CGiftCard, MarkHigh) == 50);
static_assert(offsetof(CGiftCard, SoldDate) == 52);
static_assert(offsetof(CGiftCard, LoadDate) == 64);

constexpr const char* kGiftCardsFile = "Gift Cards";
constexpr const char* kGiftCardNotFound = "This Gift Card couldn't be found.";
constexpr const char* kGiftCardFileFailed = "Couldn't open Gift Card file.";
constexpr const char* kGiftCardNotFoundToUpdate = "This Gift Card couldn't be found to update.";
constexpr const char* kGiftCardFileFull = "The gift card file is full.\n\nNo more gift cards can be added.";
constexpr const char* kGiftCardNumberEmpty = "Enter the gift card number.";
constexpr const char* kGiftCardPurchasePrompt = "Enter Gift Card to Purchase";
constexpr const char* kGiftCardExceedsBalance = "Exceeds GiftCard balance.";
constexpr const char* kGiftCardBusy = "This gift card is being changed on another register.\n\nTry again in a moment.";
constexpr const char* kGiftCardSaleElsewhere = "This sale seems to open in another computer";
constexpr size_t kGiftCardNumberLength = 29;

// The sale's cards once the sale is stored as given (stored true): each card marked with the
// sale's invoice takes what the sale loads onto it (its loaded lines when it is finished,
// nothing when it is open) and loses the mark. stored false: what the invoice file holds may
// not be the sale as given, and the marks are settled from the file. The register's marking
// of the sale ends either way.
void SettleGiftCards(const CSaleRecord& sale, bool stored);
// Takes what the sale's loaded lines put on their cards back off them, each card marked with
// the sale's invoice, and unloads the lines (a card no longer there has nothing to give back,
// and is told). Unloaded: the caller stores the sale and settles the marks. Refused: a card
// could not be had (told), and nothing was taken back.
enum class GiftCardUnload { NoneLoaded, Unloaded, Refused };
GiftCardUnload UnloadGiftCards(CSaleRecord& sale);

// What the card with that number could give towards amount now: the smaller of the two in
// cents (nothing from a balance of 0 or below), or a negative amount whole; 0 when the card is
// not there.
double GiftCardAvailable(const std::string& number, double amount);

// Settles what stopped registers left marked, and takes back cards that a count written low
// hid; run at the start. A mark whose operation another register is still in is left to it.
void MendGiftCards();
// Forgets the sale this register was marking cards for (the tests' reset).
void ResetGiftCardMarking();

// Every card in file order; false when the file cannot be read.
bool ReadGiftCards(std::vector<CGiftCard>& cards);
// The sum of every card's balance; 0 when the file cannot be read.
double GiftCardBalanceTotal();
// What a gift card line puts on its card: quantity times price in cents, nothing for a
// quantity of 0 or below.
double GiftCardLineLoad(const CSaleItem& item);
// A line of the sale that sells a gift card (sell mode 9).
bool IsGiftCardLine(const CSaleItem& item);

// Imports cards read from "Gift Cards.txt" in one open: a card whose number is stored
// replaces it, any other is added. An imported id is kept unless it is 0 or another card holds
// it; the next id passes every id kept. 0 when done; 1 when the file could not be had or has no
// room (told), and then nothing changed.
int ImportGiftCards(const std::vector<CGiftCard>& cards);

// "Gift Cards.txt": one line per card, eight tab-separated fields, CR LF.
std::string GiftCardExportLine(const CGiftCard& card);
// The cards of an import text and the numbers (from 1) of the lines skipped: lines without
// eight fields, a number, a whole-number invoice and id, or the closing LF.
struct CGiftCardImport {
    std::vector<CGiftCard> Cards;
    std::vector<int> SkippedLines;
};
CGiftCardImport ParseGiftCardImport(const std::string& text);
// The eight columns of a card's row in the list: date, price, balance, invoice, the masked
// number, customer, cashier and id.
std::vector<std::string> GiftCardListRow(const CGiftCard& card);
// The title, heading and body of the printed list; numbers masked.
struct CGiftCardReport {
    std::string Title;
    std::string Heading;
    std::string Body;
};
CGiftCardReport GiftCardPrintList(const std::vector<CGiftCard>& cards);

// A card number as people may see it: "#####" and its last four characters.
std::string MaskedCardNumber(const std::string& number);
