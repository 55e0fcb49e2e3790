#pragma once
// Gift cards: the "Gift Cards" file, an 8-byte header and 76-byte card records. A card's
// balance is the shop's money, so every change of a stored card re-reads it inside the one
// exclusive open that writes it: two registers never spend one balance twice.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"

class CListCtrl;
class CSaleRecord;
struct CSaleItem;

#pragma pack(push, 1)
struct CGiftCardHeader {
    float Version;     // 0: 1.0
    uint16_t Count;    // 4
    uint16_t NextId;   // 6: 1 in a new file
};
static_assert(sizeof(CGiftCardHeader) == 8);

struct CGiftCard {
    uint8_t Cashier;        // 0
    uint8_t Unused1;        // 1
    uint16_t Customer;      // 2
    uint16_t Id;            // 4
    uint8_t Unused6[2];     // 6
    int32_t Invoice;        // 8
    float Price;            // 12
    float Balance;          // 16
    char Number[30];        // 20: spends the balance; shown masked
    uint8_t Unused50[2];    // 50
    CDateTime SoldDate;     // 52
    CDateTime LoadDate;     // 64

    // Every field 0, the dates 0 and valid, the number empty.
    void Clear();
    // Read the first card with that id or number into the record; 0 when found.
    int FindById(uint16_t id, bool showMessages);
    [[nodiscard]] int FindByNumber(const std::string& number, bool showMessages);
    // Rewrites the card with the record's Id; 0 when done.
    [[nodiscard]] int Update();
    // Rewrites the card with the record's Number, or appends it with the next id; 0 when done.
    [[nodiscard]] int Save();
    // Takes the smaller of amount and the stored balance off the card with the record's Id
    // (nothing from a balance of 0 or below; a negative amount adds to it) and returns what
    // was taken. The record then holds the card as stored.
    double Redeem(double amount);
    // Takes a load back from the card with the record's Id: its price and balance go down by
    // amount. 0 when done.
    [[nodiscard]] int Unload(double amount);
    // Rewrites the card with the record's Id only while the stored price and balance are still
    // those of seen and no other card has the record's number. 0 when done, 1 when the card
    // or the file could not be had, 2 when it changed meanwhile, 3 when the number is taken.
    [[nodiscard]] int UpdateIfUnchanged(const CGiftCard& seen);
    // Loads every gift card line of the sale onto its card: every number is asked first,
    // then all are loaded in one open. 0 = done, 1 = stopped (nothing loaded).
    int Sell(CSaleRecord& sale);
    // Fills the gift card list, newest first, the numbers masked; the hidden last column
    // holds the card's id.
    void FillList(CListCtrl& list);
};
#pragma pack(pop)
static_assert(sizeof(CGiftCard) == 76);
static_assert(offsetof(CGiftCard, Id) == 4);
static_assert(offsetof(CGiftCard, Invoice) == 8);
static_assert(offsetof(CGiftCard, Price) == 12);
static_assert(offsetof(CGiftCard, Number) == 20);
static_assert(offsetof(CGiftCard, SoldDate) == 52);
static_assert(offsetof(CGiftCard, LoadDate) == 64);

constexpr const char* kGiftCardsFile = "Gift Cards";
constexpr const char* kGiftCardNotFound = "This Gift Card couldn't be found.";
constexpr const char* kGiftCardFileFailed = "Couldn't open Gift Card file.";
constexpr const char* kGiftCardNotFoundToUpdate = "This Gift Card couldn't be found to update.";
constexpr const char* kGiftCardFileFull = "The gift card file is full.\n\nNo more gift cards can be added.";
constexpr const char* kGiftCardNumberEmpty = "Enter the gift card number.";
constexpr const char* kGiftCardPurchasePrompt = "Enter Gift Card to Purchase";
constexpr size_t kGiftCardNumberLength = 29;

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
