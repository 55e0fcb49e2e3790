/*
 * Keeps the gift cards in one file, a header followed by records of fixed size, and finds,
 * changes, adds and imports them there. Lookups copy all the cards out of a shared open and search
 * the copy. Changes go through CGiftCardFile, which keeps the file open from reading to writing:
 * open first, change Cards in memory, then write the records and flush. New cards also need the
 * header written, after the records. Messages wait until the file is closed, so nobody is kept
 * from it by an open message box.
 */
#include "tender/giftcards.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/recovery.h"
#include "store/sale_record.h"
#include "tender/giftcard_file.h"

namespace {

constexpr float kGiftCardVersion = 1.0f;
constexpr uint8_t kKindGiftCardLine = 9;
// Count and next id are 16-bit; the last value is never handed out, so neither wraps.
constexpr uint16_t kGiftCardLimit = std::numeric_limits<uint16_t>::max();
constexpr CRecordFrame kCardFrame{sizeof(CGiftCardHeader), sizeof(CGiftCard)};

int64_t CardOffset(int64_t k) { return kCardFrame.Offset(k); }

int OpenCards(CFile& file, unsigned flags) {
    return LocalSet.OpenOrCreate(file, LocalSet.GetFileName(kGiftCardsFile), flags, [](CFile& made) {
        // Next id starts at 1 because an id of 0 is not a usable one: the import replaces it and
        // TakeBackHidden passes it over.
        const CGiftCardHeader empty{kGiftCardVersion, 0, 1};
        return made.Write(&empty, sizeof empty) && made.SeekToBegin() == 0;
    });
}

// The header, its count clamped to the records the file holds.
bool ReadHeader(CFile& file, CGiftCardHeader& header) {
    if (file.SeekToBegin() != 0 || file.Read(&header, sizeof header) != sizeof header) return false;
    // With a count of 10 over 7 stored records this gives 7. Without it ReadCards would ask for
    // more bytes than there are, and the whole read would fail.
    header.Count = static_cast<uint16_t>(std::min<int64_t>(header.Count, kCardFrame.Stored(file)));
    return true;
}

// Appends to cards instead of replacing them, so TakeBackHidden can add to those already read.
// After a failed read the vector keeps its new length, and a caller that goes on must cut it back.
bool ReadCards(CFile& file, int64_t from, int64_t count, std::vector<CGiftCard>& cards) {
    const size_t first = cards.size();
    cards.resize(first + static_cast<size_t>(count));
    if (count == 0) return true;
    const uint32_t bytes = static_cast<uint32_t>(count * int64_t{sizeof(CGiftCard)});
    return file.Seek(CardOffset(from), CFile::begin) >= 0 && file.Read(cards.data() + first, bytes) == bytes;
}

bool ReadAll(CFile& file, CGiftCardHeader& header, std::vector<CGiftCard>& cards) {
    cards.clear();
    return ReadHeader(file, header) && ReadCards(file, 0, header.Count, cards);
}

// Finds a card in a shared open, the cards read in one go; 0 when found, 1 not found, 2 the
// file could not be read.
int FindCard(CGiftCard& record, const std::function<bool(const CGiftCard&)>& wanted) {
    CFile file;
    CGiftCardHeader header{};
    std::vector<CGiftCard> cards;
    if (OpenCards(file, OpenFlags::ReadShared) != 0 || !ReadAll(file, header, cards)) return 2;
    const auto found = std::find_if(cards.begin(), cards.end(), wanted);
    if (found == cards.end()) return 1;
    // Written only on a match, so a failed search leaves the caller's record as it was. With
    // several matches the first in file order wins.
    record = *found;
    return 0;
}

// Callers learn only found or not, 0 or 1; the message alone tells a missing card from an
// unreadable file.
int Found(int result, bool showMessages) {
    if (result != 0 && showMessages) AfxMessageBox(result == 1 ? kGiftCardNotFound : kGiftCardFileFailed);
    return result == 0 ? 0 : 1;
}

bool SameNumber(const CGiftCard& card, const std::string& number) { return FieldText(card.Number) == number; }

// A card written whole from a record read earlier keeps the stored card's mark.
void KeepMark(CGiftCard& card, const CGiftCard& stored) {
    card.MarkKind = stored.MarkKind;
    card.MarkLow = stored.MarkLow;
    card.MarkHigh = stored.MarkHigh;
}

// Changes the stored card with that id inside one exclusive open: change sees the card as
// stored and returns 0 to have it written. 0 when written; 1 when the file or the card could
// not be had (told); otherwise what change returned.
int ChangeCard(uint16_t id, const std::function<int(CGiftCard&, const std::vector<CGiftCard>&)>& change) {
    CGiftCardFile file;
    if (!file.Open()) return 1;
    const int k = file.Find(id);
    if (k < 0) {
        file.Tell(kGiftCardNotFoundToUpdate);
        return 1;
    }
    // A copy, not a reference: change overwrites this same slot, and KeepMark needs the mark as it
    // was stored.
    const CGiftCard stored = file.Cards[static_cast<size_t>(k)];
    CGiftCard& card = file.Cards[static_cast<size_t>(k)];
    // A refusal leaves before the write, so the file keeps the old card whatever change did to the
    // one in memory.
    if (const int refused = change(card, file.Cards); refused != 0) return refused;
    KeepMark(card, stored);
    if (!file.Write(static_cast<size_t>(k)) || !file.Flush()) {
        file.TellFailed();
        return 1;
    }
    return 0;
}

}  // namespace

float GiftCardCents(double amount) { return static_cast<float>(std::round(amount * 100.0) / 100.0); }

// The held file --------------------------------------------------------------------------------

CGiftCardFile::~CGiftCardFile() {
    // Closed before the messages, as each box waits for someone to answer it.
    File.Close();
    for (const auto& [text, type] : Told) AfxMessageBox(text, type);
}

// With onlyIfThere a missing file is an ordinary false without a message, and none is made; other
// failures are told.
bool CGiftCardFile::Open(bool onlyIfThere) {
    const std::string path = LocalSet.GetFileName(kGiftCardsFile);
    const int cause = onlyIfThere ? LocalSet.OpenFile(File, path, OpenFlags::ReadWrite) : OpenCards(File, OpenFlags::ReadWrite);
    if (cause == 0 && ReadAll(File, Header, Cards)) {
        // Must come before NextFree is worked out, so that the ids of cards taken back count as
        // used.
        TakeBackHidden(path);
        // A next id written low must not give a stored card's id again.
        NextFree = std::max<uint32_t>(Header.NextId, 1);
        for (const CGiftCard& card : Cards) NextFree = std::max<uint32_t>(NextFree, uint32_t{card.Id} + 1);
        return true;
    }
    File.Close();
    if (!(onlyIfThere && cause == FileCause::NotFound)) Tell(kGiftCardFileFailed);
    return false;
}

void CGiftCardFile::TakeBackHidden(const std::string& path) {
    // A count written low must not let the next card take the place of a stored one. Cards
    // carry their own ids: those behind the count that no counted card has are taken back in.
    NumberSet ids;
    for (const CGiftCard& card : Cards) ids[card.Id] = true;
    const int32_t counted = Header.Count;
    const CCountCheck check = CheckCount(File, kCardFrame, counted, [&ids](int32_t, const void* bytes) {
        const auto& card = *static_cast<const CGiftCard*>(bytes);
        // Leftover bytes pass as a card only with a usable id, a number and an id not met before.
        // Each id accepted is noted too, so a second hidden record with the same id is turned
        // down.
        if (card.Id == 0 || card.Id == kGiftCardLimit || card.Number[0] == 0 || ids[card.Id]) return false;
        ids[card.Id] = true;
        return true;
    });
    if (check.Refused || (check.Recovered && check.Count >= kGiftCardLimit)) {
        // The counted cards can still be found and changed, but Add refuses while this text is
        // set: a new card would be written right behind the counted ones, over records that may be
        // cards.
        Refused = CountRefusedText(path, counted, check.Beyond);
        return;
    }
    if (!check.Recovered) return;
    // Reads just the records behind the count: with 10 counted and 12 found, numbers 10 and 11.
    if (!ReadCards(File, counted, check.Count - counted, Cards)) {
        // Drops the places ReadCards made for cards it could not read.
        Cards.resize(static_cast<size_t>(counted));
        Refused = CountRefusedText(path, counted, check.Beyond);
        return;
    }
    // Stored at once, so that the shop is told once.
    (void)WriteHeader();
    Tell(CountRecoveredText(path, counted, check.Beyond));
}

// Reads only the cards at the given file positions, into a fresh object. Cards is then a
// selection, and At holds the file position of each, so only Write fits this open; WriteHeader
// would store the size of the selection as the file's count. Positions that cannot be read are
// left out, so Cards may be shorter than positions. Failure is returned without a message.
bool CGiftCardFile::OpenAt(const std::vector<size_t>& positions) {
    const std::string path = LocalSet.GetFileName(kGiftCardsFile);
    if (LocalSet.OpenFile(File, path, OpenFlags::ReadWrite) != 0 || !ReadHeader(File, Header)) {
        File.Close();
        return false;
    }
    Cards.clear();
    for (size_t k : positions) {
        if (k >= Header.Count) continue;  // taken away by a clear meanwhile
        CGiftCard card{};
        if (File.Seek(CardOffset(static_cast<int64_t>(k)), CFile::begin) < 0 || File.Read(&card, sizeof card) != sizeof card)
            continue;
        Cards.push_back(card);
        At.push_back(k);
    }
    return true;
}

// Gives the index in Cards, which is not the id, or -1.
int CGiftCardFile::Find(uint16_t id) const {
    for (size_t k = 0; k < Cards.size(); ++k)
        if (Cards[k].Id == id) return static_cast<int>(k);
    return -1;
}

int CGiftCardFile::Find(const std::string& number) const {
    for (size_t k = 0; k < Cards.size(); ++k)
        if (SameNumber(Cards[k], number)) return static_cast<int>(k);
    return -1;
}

// Changes memory only; WriteNew must follow to store the card. Gives the card's index, or -1 with
// a message when the file is full or new cards are refused.
int CGiftCardFile::Add(CGiftCard card, bool keepId) {
    if (!Refused.empty()) {
        Tell(Refused);
        return -1;
    }
    const uint32_t id = keepId ? uint32_t{card.Id} : NextFree;
    if (Cards.size() >= kGiftCardLimit || id >= kGiftCardLimit) {
        Tell(kGiftCardFileFull, MB_ICONEXCLAMATION);
        return -1;
    }
    card.Id = static_cast<uint16_t>(id);
    // The next id only moves up. With 7 free, a new card gets 7 and leaves 8; an imported card
    // keeping id 20 leaves 21. The header's copy stops at 65535, a value the test above refuses as
    // an id.
    NextFree = std::max(NextFree, id + 1);
    Header.NextId = static_cast<uint16_t>(std::min<uint32_t>(NextFree, kGiftCardLimit));
    Cards.push_back(card);
    return static_cast<int>(Cards.size() - 1);
}

// For a card that replaces a stored one and so does not go through Add: its id may lie above those
// given out so far and must not be given again.
void CGiftCardFile::PassId(uint16_t id) {
    NextFree = std::max(NextFree, uint32_t{id} + 1);
    Header.NextId = static_cast<uint16_t>(std::min<uint32_t>(NextFree, kGiftCardLimit));
}

bool CGiftCardFile::Write(size_t k) {
    // After Open the index is also the file position; after OpenAt the position comes from At.
    const int64_t at = static_cast<int64_t>(At.empty() ? k : At[k]);
    return File.Seek(CardOffset(at), CFile::begin) >= 0 && File.Write(&Cards[k], sizeof(CGiftCard));
}

bool CGiftCardFile::WriteHeader() {
    Header.Count = static_cast<uint16_t>(Cards.size());
    return File.SeekToBegin() == 0 && File.Write(&Header, sizeof Header);
}

// Stores the cards from index from onwards, then the header. With 10 stored and 2 added, records
// 10 and 11 are written before the count becomes 12. If it stops in between, the old count still
// stands and the next Open examines the records behind it. With nothing added, it still stores the
// header and flushes.
bool CGiftCardFile::WriteNew(size_t from) {
    // The cards go first: a header that counts them never points past what was written.
    for (size_t k = from; k < Cards.size(); ++k)
        if (!Write(k)) {
            TellFailed();
            return false;
        }
    if (WriteHeader() && Flush()) return true;
    TellFailed();
    return false;
}

void CGiftCardFile::TellFailed() {
    File.Close();  // let go before the message
    Tell(kGiftCardFileFailed);
}

// The routines ---------------------------------------------------------------------------------

void CGiftCard::Clear() {
    // Zeroes the whole record, the unused end of the number included, as these bytes go to the
    // file as they are. The dates are then set to 0 with a valid state explicitly.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    SoldDate = CDateTime{0, CDateTime::valid};
    LoadDate = CDateTime{0, CDateTime::valid};
}

int CGiftCard::FindById(uint16_t id, bool showMessages) {
    return Found(FindCard(*this, [id](const CGiftCard& c) { return c.Id == id; }), showMessages);
}

int CGiftCard::FindByNumber(const std::string& number, bool showMessages) {
    // Cut to the length a stored number can have, as the import does, so that both sides compare
    // alike.
    const std::string wanted = number.substr(0, kGiftCardNumberLength);
    return Found(FindCard(*this, [&wanted](const CGiftCard& c) { return SameNumber(c, wanted); }), showMessages);
}

// Overwrites the stored card with this id without looking at what changed since it was read;
// UpdateIfUnchanged is the one that compares.
int CGiftCard::Update() {
    const CGiftCard wanted = *this;
    const int result = ChangeCard(Id, [&wanted](CGiftCard& card, const std::vector<CGiftCard>&) {
        card = wanted;
        return 0;
    });
    return result == 0 ? 0 : 1;
}

// Gives 0 when written, 1 when the file or card could not be had, 2 when price or balance is no
// longer as seen, and 3 when the number is empty or on another card. The comparison runs in the
// same open as the write, so no change fits between them. If seen had a balance of 50 and the file
// now has 30, the result is 2 and nothing is written.
int CGiftCard::UpdateIfUnchanged(const CGiftCard& seen) {
    const CGiftCard wanted = *this;
    const std::string number = FieldText(Number);
    if (number.empty()) return 3;
    return ChangeCard(Id, [&](CGiftCard& card, const std::vector<CGiftCard>& all) {
        if (card.Price != seen.Price || card.Balance != seen.Balance) return 2;
        for (const CGiftCard& other : all)
            if (other.Id != card.Id && SameNumber(other, number)) return 3;
        card = wanted;
        return 0;
    });
}

int CGiftCard::Save() {
    const std::string number = FieldText(Number);
    if (number.empty()) return 1;
    CGiftCardFile file;
    if (!file.Open()) return 1;
    // The number decides, not Id: a card with this number is replaced in its place, otherwise a
    // new one is added.
    if (const int k = file.Find(number); k >= 0) {
        CGiftCard& stored = file.Cards[static_cast<size_t>(k)];
        CGiftCard card = *this;
        KeepMark(card, stored);
        stored = card;
        if (file.Write(static_cast<size_t>(k)) && file.Flush()) return 0;
        file.TellFailed();
        return 1;
    }
    CGiftCard card = *this;
    card.Unmark();
    const size_t before = file.Cards.size();
    const int k = file.Add(card);
    if (k < 0 || !file.WriteNew(before)) return 1;
    // Set only after the card is in the file, so a failed save leaves the caller's Id alone.
    Id = file.Cards[static_cast<size_t>(k)].Id;
    return 0;
}

bool ReadGiftCards(std::vector<CGiftCard>& cards) {
    CFile file;
    CGiftCardHeader header{};
    // Cleared before the open, so that a failure to open does not leave the caller with cards from
    // an earlier read.
    cards.clear();
    return OpenCards(file, OpenFlags::ReadShared) == 0 && ReadAll(file, header, cards);
}

double GiftCardBalanceTotal() {
    std::vector<CGiftCard> cards;
    // A total of 0 can therefore also mean that the file could not be read.
    if (!ReadGiftCards(cards)) return 0;
    double total = 0;
    for (const CGiftCard& card : cards) total += RoundCents(card.Balance);
    return total;
}

bool IsGiftCardLine(const CSaleItem& item) { return item.Product != 0 && item.Kind == kKindGiftCardLine; }

double GiftCardLineLoad(const CSaleItem& item) {
    // Lines with no quantity or a negative one load nothing. Otherwise 2 at 25.00 loads 50.00,
    // multiplied in double and rounded once.
    if (item.Qty <= 0) return 0;
    return GiftCardCents(double{item.Qty} * item.Price);
}

// Merges by card number, all in memory first; the imported cards are written only after the loop.
// If Add refuses one, none of them reaches the file.
int ImportGiftCards(const std::vector<CGiftCard>& imported) {
    CGiftCardFile file;
    if (!file.Open()) return 1;
    const size_t stored = file.Cards.size();
    std::vector<CGiftCard>& cards = file.Cards;
    for (CGiftCard card : imported) {
        const std::string number = FieldText(card.Number);
        if (number.empty()) continue;
        const int same = file.Find(number);
        // Looks for the same id under another number. If the file has card A with id 4 and the
        // import brings B with id 4, B keeps its stored id when it is already there, and otherwise
        // gets the next free one.
        const bool heldElsewhere = std::any_of(cards.begin(), cards.end(), [&](const CGiftCard& c) {
            return c.Id == card.Id && !SameNumber(c, number);
        });
        if (same >= 0) {
            // An id of 0, the last one, or another card's would make two cards one.
            if (card.Id == 0 || card.Id >= kGiftCardLimit || heldElsewhere) card.Id = cards[static_cast<size_t>(same)].Id;
            KeepMark(card, cards[static_cast<size_t>(same)]);
            cards[static_cast<size_t>(same)] = card;
            file.PassId(card.Id);
        } else {
            card.Unmark();
            const bool keepId = !(card.Id == 0 || card.Id >= kGiftCardLimit || heldElsewhere);
            if (file.Add(card, keepId) < 0) return 1;
        }
    }
    // Any stored card may have been replaced, so all are written again in place. WriteNew then
    // adds the new ones and stores the header, whose next id may have moved even when no card was
    // added.
    for (size_t k = 0; k < stored; ++k)
        if (!file.Write(k)) {
            file.TellFailed();
            return 1;
        }
    return file.WriteNew(stored) ? 0 : 1;
}
