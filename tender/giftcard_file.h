#pragma once
// "Gift Cards" held for a change, as the gift card routines of tender/ share it: one exclusive
// open, the header and every card read. What the open finds to tell waits until the file is
// let go, so that no register waits on the file while the cashier reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "tender/giftcards.h"

class CGiftCardFile {
public:
    CGiftCardFile() = default;
    ~CGiftCardFile();  // lets go, then tells
    CGiftCardFile(const CGiftCardFile&) = delete;
    CGiftCardFile& operator=(const CGiftCardFile&) = delete;

    // Opens the file for a change and reads it; a missing file is made unless onlyIfThere.
    // Cards that a count written low left behind the count are counted again, and the count
    // stored so. False when it could not be had (told, unless onlyIfThere found no file).
    bool Open(bool onlyIfThere = false);
    // Opens the file for a change of the cards at those positions only, which alone are read
    // (Cards in that order; a position past the count is left out), without a word when it
    // cannot be had. Write then writes each where it was read; Add and WriteHeader are not for
    // this open.
    bool OpenAt(const std::vector<size_t>& positions);
    // Lets go of the file; what waits to be told is told when the object goes.
    void Release() { File.Close(); }

    // The position of the first card with that id or number; -1 for none.
    int Find(uint16_t id) const;
    int Find(const std::string& number) const;
    // Puts a new card at the count with the next id, or with its own (keepId: no stored card
    // has it); the next id then passes it. Its position, or -1 (told) when the file has no
    // room or what lies past the count could not be taken back.
    int Add(CGiftCard card, bool keepId = false);
    // The next id passes id, which a stored card took.
    void PassId(uint16_t id);

    bool Write(size_t k);
    // The header, counting every card held.
    bool WriteHeader();
    bool Flush() { return File.Flush(); }
    // Writes cards from position from on and the header, then flushes; told when it fails.
    bool WriteNew(size_t from);

    void Tell(std::string text, unsigned type = 0) { Told.emplace_back(std::move(text), type); }
    void TellFailed();

    CGiftCardHeader Header{};
    std::vector<CGiftCard> Cards;

private:
    void TakeBackHidden(const std::string& path);

    CFile File;
    std::vector<size_t> At;  // with OpenAt: where each card of Cards lies
    uint32_t NextFree = 1;   // past the header's next id and every stored id
    std::string Refused;  // why nothing may go at the count, when something past it is no card
    std::vector<std::pair<std::string, unsigned>> Told;
};

// Rounded to cents, as every amount on a card is.
float GiftCardCents(double amount);

class CPaymentFile;

// The card side of a gift card payment's add or delete, made while "Payments" is held for it.
class CGiftCardPaymentChange {
public:
    explicit CGiftCardPaymentChange(std::string number) : Number(std::move(number)) {}

    // Marks the card that has the number with payment n and puts put on its balance now (a
    // delete gives the amount back at once; an add takes it when it stands). Short: the card is
    // not there, or with need above 0 holds less than need. Failed: the card file could not be
    // had or written (told). Busy: the card carries an invoice's mark, which only MendGiftCards
    // settles. Any other payment's mark is settled first from the held payment file.
    enum Outcome { Marked, Short, Failed, Busy };
    Outcome Begin(int32_t n, CPaymentFile& payments, double put, double need);
    // Settles the mark once the payment's record is written: stands says whether payment n
    // now stands, taking amount off the card. Lets go of the card file.
    void End(bool stands, double amount);
    void Release() { Cards.Release(); }
    void Tell(std::string text) { Cards.Tell(std::move(text)); }

private:
    std::string Number;
    CGiftCardFile Cards;
    int Card = -1;
    int32_t Payment = -1;
};
