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
#include "store/sale_record.h"
#include "tender/giftcard_num.h"

namespace {

constexpr float kGiftCardVersion = 1.0f;
constexpr uint8_t kKindGiftCardLine = 9;
// Count and next id are 16-bit; the last value is never handed out, so neither wraps.
constexpr uint16_t kGiftCardLimit = std::numeric_limits<uint16_t>::max();

int64_t CardOffset(int64_t k) { return int64_t{sizeof(CGiftCardHeader)} + int64_t{sizeof(CGiftCard)} * k; }

float Cents(double amount) { return static_cast<float>(std::round(amount * 100.0) / 100.0); }

int OpenCards(CFile& file, unsigned flags) {
    return LocalSet.OpenOrCreate(file, LocalSet.GetFileName(kGiftCardsFile), flags, [](CFile& made) {
        const CGiftCardHeader empty{kGiftCardVersion, 0, 1};
        return made.Write(&empty, sizeof empty) && made.SeekToBegin() == 0;
    });
}

// The header, its count clamped to the records the file holds.
bool ReadHeader(CFile& file, CGiftCardHeader& header) {
    if (file.SeekToBegin() != 0 || file.Read(&header, sizeof header) != sizeof header) return false;
    const int64_t fits = std::max<int64_t>((file.GetLength() - CardOffset(0)) / int64_t{sizeof(CGiftCard)}, 0);
    header.Count = static_cast<uint16_t>(std::min<int64_t>(header.Count, fits));
    return true;
}

bool ReadAll(CFile& file, CGiftCardHeader& header, std::vector<CGiftCard>& cards) {
    if (!ReadHeader(file, header)) return false;
    cards.resize(header.Count);
    if (cards.empty()) return true;
    const uint32_t bytes = static_cast<uint32_t>(cards.size() * sizeof(CGiftCard));
    return file.Seek(CardOffset(0), CFile::begin) >= 0 && file.Read(cards.data(), bytes) == bytes;
}

// Opens the cards for a change and reads them all; on failure the file is let go before the
// message, so no other register waits on it while the cashier reads.
bool OpenCardsToChange(CFile& file, CGiftCardHeader& header, std::vector<CGiftCard>& cards) {
    if (OpenCards(file, OpenFlags::ReadWrite) == 0 && ReadAll(file, header, cards)) return true;
    if (file.IsOpen()) file.Close();
    AfxMessageBox(kGiftCardFileFailed);
    return false;
}

bool WriteCard(CFile& file, int64_t k, const CGiftCard& card) {
    return file.Seek(CardOffset(k), CFile::begin) >= 0 && file.Write(&card, sizeof card);
}

bool WriteHeader(CFile& file, const CGiftCardHeader& header) {
    return file.SeekToBegin() == 0 && file.Write(&header, sizeof header);
}

// Finds a card in a shared open; 0 when found, 1 not found, 2 the file could not be read.
int FindCard(CGiftCard& record, const std::function<bool(const CGiftCard&)>& wanted) {
    CFile file;
    CGiftCardHeader header{};
    if (OpenCards(file, OpenFlags::ReadShared) != 0 || !ReadHeader(file, header)) return 2;
    CGiftCard card{};
    for (int64_t k = 0; k < header.Count; ++k) {
        if (file.Seek(CardOffset(k), CFile::begin) < 0 || file.Read(&card, sizeof card) != sizeof card) return 2;
        if (wanted(card)) {
            record = card;
            return 0;
        }
    }
    return 1;
}

int Found(int result, bool showMessages) {
    if (result != 0 && showMessages) AfxMessageBox(result == 1 ? kGiftCardNotFound : kGiftCardFileFailed);
    return result == 0 ? 0 : 1;
}

// Changes the stored card with that id inside one exclusive open: change sees the card as
// stored and returns 0 to have it written. 0 when written; 1 when the file or the card could
// not be had (told); otherwise what change returned.
int ChangeCard(uint16_t id, CGiftCard& record, const std::function<int(CGiftCard&, const std::vector<CGiftCard>&)>& change) {
    CFile file;
    CGiftCardHeader header{};
    std::vector<CGiftCard> cards;
    if (!OpenCardsToChange(file, header, cards)) return 1;
    const auto at = std::find_if(cards.begin(), cards.end(), [id](const CGiftCard& c) { return c.Id == id; });
    if (at == cards.end()) {
        AfxMessageBox(kGiftCardNotFoundToUpdate);
        return 1;
    }
    CGiftCard card = *at;
    if (const int refused = change(card, cards); refused != 0) {
        record = *at;
        return refused;
    }
    if (!WriteCard(file, at - cards.begin(), card) || !file.Flush()) {
        file.Close();  // let go before the message
        AfxMessageBox(kGiftCardFileFailed);
        return 1;
    }
    record = card;
    return 0;
}

bool SameNumber(const CGiftCard& card, const std::string& number) { return FieldText(card.Number) == number; }

}  // namespace

void CGiftCard::Clear() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    SoldDate = CDateTime{0, CDateTime::valid};
    LoadDate = CDateTime{0, CDateTime::valid};
}

int CGiftCard::FindById(uint16_t id, bool showMessages) {
    return Found(FindCard(*this, [id](const CGiftCard& c) { return c.Id == id; }), showMessages);
}

int CGiftCard::FindByNumber(const std::string& number, bool showMessages) {
    const std::string wanted = number.substr(0, kGiftCardNumberLength);
    return Found(FindCard(*this, [&wanted](const CGiftCard& c) { return SameNumber(c, wanted); }), showMessages);
}

int CGiftCard::Update() {
    const CGiftCard wanted = *this;
    CGiftCard stored{};
    const int result = ChangeCard(Id, stored, [&wanted](CGiftCard& card, const std::vector<CGiftCard>&) {
        card = wanted;
        return 0;
    });
    return result == 0 ? 0 : 1;
}

int CGiftCard::UpdateIfUnchanged(const CGiftCard& seen) {
    const CGiftCard wanted = *this;
    const std::string number = FieldText(Number);
    if (number.empty()) return 3;
    CGiftCard stored{};
    return ChangeCard(Id, stored, [&](CGiftCard& card, const std::vector<CGiftCard>& all) {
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
    CFile file;
    CGiftCardHeader header{};
    std::vector<CGiftCard> cards;
    if (!OpenCardsToChange(file, header, cards)) return 1;
    const auto at = std::find_if(cards.begin(), cards.end(), [&](const CGiftCard& c) { return SameNumber(c, number); });
    if (at != cards.end()) {
        if (!WriteCard(file, at - cards.begin(), *this) || !file.Flush()) return 1;
        return 0;
    }
    if (header.Count >= kGiftCardLimit || header.NextId >= kGiftCardLimit) {
        AfxMessageBox(kGiftCardFileFull, MB_ICONEXCLAMATION);
        return 1;
    }
    Id = header.NextId;
    // The record goes first: a header that counts it never points past what was written.
    if (!WriteCard(file, header.Count, *this)) return 1;
    header.Count += 1;
    header.NextId += 1;
    return WriteHeader(file, header) && file.Flush() ? 0 : 1;
}

double CGiftCard::Redeem(double amount) {
    double taken = 0;
    CGiftCard stored = *this;
    const int result = ChangeCard(Id, stored, [&](CGiftCard& card, const std::vector<CGiftCard>&) {
        if (amount >= 0) taken = card.Balance > 0 ? std::min<double>(amount, card.Balance) : 0;
        else taken = amount;
        taken = Cents(taken);
        if (taken == 0) return 4;
        card.Balance = Cents(double{card.Balance} - taken);
        return 0;
    });
    *this = stored;
    return result == 0 ? taken : 0;
}

int CGiftCard::Unload(double amount) {
    CGiftCard stored = *this;
    const int result = ChangeCard(Id, stored, [amount](CGiftCard& card, const std::vector<CGiftCard>&) {
        card.Price = Cents(double{card.Price} - amount);
        card.Balance = Cents(double{card.Balance} - amount);
        return 0;
    });
    *this = stored;
    return result == 0 ? 0 : 1;
}

int CGiftCard::Sell(CSaleRecord& sale) {
    // Every number is asked before the file is held: no question waits while other
    // registers are shut out, and a Cancel leaves every card as it was.
    struct CLoad {
        int Slot;
        double Amount;
        uint16_t Id;
        std::string Number;
    };
    std::vector<CLoad> loads;
    for (int slot = 0; slot < kSaleItems; ++slot) {
        CSaleItem& item = sale.Items[slot];
        if (!IsGiftCardLine(item) || item.GiftCardLoaded) continue;
        const double amount = GiftCardLineLoad(item);
        if (amount <= 0) continue;
        CGiftCard known{};
        if (item.GiftCard > 0 && known.FindById(item.GiftCard, false) == 0) {
            loads.push_back({slot, amount, item.GiftCard, {}});
            continue;
        }
        std::string number;
        if (!AskGiftCardNumber(kGiftCardPurchasePrompt, static_cast<float>(amount), number)) return 1;
        number = number.substr(0, kGiftCardNumberLength);
        if (number.empty()) return 1;
        loads.push_back({slot, amount, 0, number});
    }
    if (loads.empty()) return 0;

    CFile file;
    CGiftCardHeader header{};
    std::vector<CGiftCard> cards;
    if (!OpenCardsToChange(file, header, cards)) return 1;
    const size_t stored = cards.size();
    std::vector<bool> changed(stored, false);
    const CDateTime now = CDateTime::Now();
    for (CLoad& load : loads) {
        auto at = cards.end();
        if (load.Id > 0) at = std::find_if(cards.begin(), cards.end(), [&](const CGiftCard& c) { return c.Id == load.Id; });
        if (at == cards.end() && !load.Number.empty())
            at = std::find_if(cards.begin(), cards.end(), [&](const CGiftCard& c) { return SameNumber(c, load.Number); });
        if (at == cards.end() && load.Number.empty()) {
            // The card was there a moment ago; it is found again by nothing else.
            AfxMessageBox(kGiftCardNotFoundToUpdate);
            return 1;
        }
        if (at == cards.end()) {
            if (cards.size() >= kGiftCardLimit || header.NextId >= kGiftCardLimit) {
                AfxMessageBox(kGiftCardFileFull, MB_ICONEXCLAMATION);
                return 1;
            }
            CGiftCard card{};
            card.Clear();
            card.Id = header.NextId++;
            SetFieldText(card.Number, load.Number);
            card.Customer = sale.Customer;
            card.Cashier = sale.Cashier;
            card.Invoice = sale.InvoiceNumber;
            card.Price = card.Balance = Cents(load.Amount);
            card.SoldDate = card.LoadDate = now;
            cards.push_back(card);
            load.Id = card.Id;
            continue;
        }
        at->Price = Cents(double{at->Price} + load.Amount);
        at->Balance = Cents(double{at->Balance} + load.Amount);
        at->LoadDate = now;
        load.Id = at->Id;
        const size_t k = static_cast<size_t>(at - cards.begin());
        if (k < stored) changed[k] = true;
    }
    for (size_t k = 0; k < cards.size(); ++k) {
        if (k < stored && !changed[k]) continue;
        if (!WriteCard(file, static_cast<int64_t>(k), cards[k])) {
            file.Close();  // let go before the message
            AfxMessageBox(kGiftCardFileFailed);
            return 1;
        }
    }
    header.Count = static_cast<uint16_t>(cards.size());
    if (!WriteHeader(file, header) || !file.Flush()) {
        file.Close();  // let go before the message
        AfxMessageBox(kGiftCardFileFailed);
        return 1;
    }
    for (const CLoad& load : loads) {
        sale.Items[load.Slot].GiftCard = load.Id;
        sale.Items[load.Slot].GiftCardLoaded = 1;
    }
    return 0;
}

bool ReadGiftCards(std::vector<CGiftCard>& cards) {
    CFile file;
    CGiftCardHeader header{};
    cards.clear();
    return OpenCards(file, OpenFlags::ReadShared) == 0 && ReadAll(file, header, cards);
}

double GiftCardBalanceTotal() {
    std::vector<CGiftCard> cards;
    if (!ReadGiftCards(cards)) return 0;
    double total = 0;
    for (const CGiftCard& card : cards) total += RoundCents(card.Balance);
    return total;
}

bool IsGiftCardLine(const CSaleItem& item) { return item.Product != 0 && item.Kind == kKindGiftCardLine; }

double GiftCardLineLoad(const CSaleItem& item) {
    if (item.Qty <= 0) return 0;
    return Cents(double{item.Qty} * item.Price);
}

int ImportGiftCards(const std::vector<CGiftCard>& imported) {
    CFile file;
    CGiftCardHeader header{};
    std::vector<CGiftCard> cards;
    if (!OpenCardsToChange(file, header, cards)) return 1;
    for (CGiftCard card : imported) {
        const std::string number = FieldText(card.Number);
        if (number.empty()) continue;
        const auto same = std::find_if(cards.begin(), cards.end(), [&](const CGiftCard& c) { return SameNumber(c, number); });
        const bool heldElsewhere = std::any_of(cards.begin(), cards.end(), [&](const CGiftCard& c) {
            return c.Id == card.Id && !SameNumber(c, number);
        });
        // An id of 0, the last one, or another card's would make two cards one.
        if (card.Id == 0 || card.Id >= kGiftCardLimit || heldElsewhere) {
            if (same != cards.end()) card.Id = same->Id;
            else if (header.NextId >= kGiftCardLimit) card.Id = kGiftCardLimit;
            else card.Id = header.NextId++;
        }
        if (same != cards.end()) {
            *same = card;
        } else {
            if (cards.size() >= kGiftCardLimit || card.Id >= kGiftCardLimit) {
                AfxMessageBox(kGiftCardFileFull, MB_ICONEXCLAMATION);
                return 1;
            }
            cards.push_back(card);
        }
        if (card.Id >= header.NextId) header.NextId = static_cast<uint16_t>(card.Id + 1);
    }
    header.Count = static_cast<uint16_t>(cards.size());
    for (size_t k = 0; k < cards.size(); ++k)
        if (!WriteCard(file, static_cast<int64_t>(k), cards[k])) {
            file.Close();  // let go before the message
            AfxMessageBox(kGiftCardFileFailed);
            return 1;
        }
    if (!WriteHeader(file, header) || !file.Flush()) {
        file.Close();  // let go before the message
        AfxMessageBox(kGiftCardFileFailed);
        return 1;
    }
    return 0;
}
