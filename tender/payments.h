#pragma once
// A payment as the tender and the accounts make and reverse it: the stored record
// (store/payments.h) with its posting through the card processor, and the pay types' names.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "store/payments.h"
#include "tender/giftcard_file.h"

class CSaleRecord;

// The gift card of a payment being deleted; what its change has to tell waits in Card until
// the caller has let the payment file go.
struct CDeletedCard {
    std::optional<CGiftCardPaymentChange> Card;
    bool Missing = false;  // the card is not on file: the amount went back nowhere
    bool Busy = false;     // another register's sale holds the card's mark
    void Clear() {
        Card.reset();
        Missing = Busy = false;
    }
};

#pragma pack(push, 1)
struct CPayment : CPaymentRecord {
    // Records a new payment: takes its share of the current sale's taxes when it pays the
    // current sale, charges a card payment through the card processor when the store and its
    // pay type ask for that, then adds it. True on failure (nothing is written).
    [[nodiscard]] bool Post();
    // Marks payment n deleted in its slot, then reverses its card charge or gift-card
    // redemption. True when done; the record then holds the payment as it was stored. With
    // stillSo given, the stored payment is deleted only when it takes it.
    [[nodiscard]] bool Delete(int32_t n, const std::function<bool(const CPaymentRecord&)>& stillSo = nullptr);
    // The two halves of Delete: the slot marked in a file the caller holds (flushed), a gift
    // card payment's amount given back on its card in the same open; then, once the files are
    // let go, the card charge of the payment as it was stored reversed. sharesCharge and card
    // carry from the first to the second. When card.Busy, nothing was marked: the caller lets
    // the file go, settles the cards (MendGiftCards) and may try once more.
    [[nodiscard]] bool MarkDeleted(CPaymentFile& file, int32_t n, const std::function<bool(const CPaymentRecord&)>& stillSo,
                                   bool& sharesCharge, CDeletedCard& card);
    void ReverseDeleted(bool sharesCharge, const CDeletedCard& card);

private:
    bool PostMarked();
};
#pragma pack(pop)
static_assert(sizeof(CPayment) == 132);

// Stores the first 29 characters of text as the payment info of the sale's first linked
// payment (the change window's note on the current sale). "Error opening Payment file." when
// the file cannot be opened.
void SetFirstPaymentNote(const CSaleRecord& sale, const std::string& text);

// The share of the current sale's taxes a payment posted for it takes: the sale engine gives
// it when the program starts; without one a payment takes no share.
void SetPaymentShare(void (*share)(CPayment& payment));

// Record 0's day at 00:00:00; now when the file is empty or cannot be opened.
CDateTime FirstPaymentDate();
// The first payment dated on or after date; the count when none is, 0 when the file cannot be
// opened.
int32_t FindFirstPaymentByDate(const CDateTime& date);

// The display name of pay type t: the term that the store's pay-type table names for it.
std::string PayTypeName(uint8_t payType);
// For a non-empty text, the first of pay types 0-14 whose name it is, case aside.
bool PayTypeFromName(const std::string& name, uint8_t& payType);
// Empties the combo box and adds the names of pay types 0-14, so that an item's index is its
// pay type.
template <class ComboBox>
void FillPayTypeCombo(ComboBox& combo) {
    combo.ResetContent();
    for (int t = 0; t < kNamedPayTypes; ++t) combo.AddString(PayTypeName(static_cast<uint8_t>(t)).c_str());
}

// True when payments of the pay type go through the card processor: card processing is on for
// the store and the pay type's processor flag is set.
bool UsesCardProcessor(uint8_t payType);
