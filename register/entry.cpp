/*
 * Decides what the text in the register's entry box is and acts on it. TakeEntry shuts out nested
 * calls, lets ReadEntry classify the text, passes the result to the customer, tender or item code,
 * and then wipes the copies it held. ReadEntry goes by counts of framing characters, tries
 * licences before cards and treats what is left as an item code. A read that arrives in two parts
 * spans two calls, with the first part waiting in the register's PendingSwipe.
 */
#include "register/entry.h"

#include <algorithm>

#include "platform/crypto.h"
#include "platform/edit.h"
#include "register/panel.h"
#include "register/touch.h"
#include "resources/touch.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/sounds.h"
#include "tender/card_rules.h"

int32_t EntryBoxBusy = 0;

int CountChar(const std::string& text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

namespace {

// Only counts characters; neither their order nor the data between them is checked.
struct CFraming {
    explicit CFraming(const std::string& t)
        : Carets(CountChar(t, '^')), Questions(CountChar(t, '?')), Percents(CountChar(t, '%')),
          Semicolons(CountChar(t, ';')), Equals(CountChar(t, '=')) {}
    int Carets, Questions, Percents, Semicolons, Equals;

    bool WholeLicence() const { return Carets == 3 && Questions >= 2 && Percents >= 1 && Semicolons == 1; }
    bool LicenceFirst() const { return Carets == 3 && Questions == 1 && Percents == 1; }
    bool LicenceSecond() const { return Questions == 1 && Semicolons == 1; }
    // These are the counts of CardFirst and CardSecond added together: one question mark from each
    // part makes 2, while the semicolon and equals sign come from the second.
    bool WholeCard() const {
        return Questions == 2 && Percents == 1 && Carets == 2 && Semicolons == 1 && Equals == 1;
    }
    bool CardFirst() const { return Carets == 2 && Percents == 1 && Questions == 1; }
    bool CardSecond() const { return Questions == 1 && Semicolons == 1 && Equals == 1; }
};

CEntryDecision Decided(CEntryKind kind, std::string read) { return {kind, std::move(read)}; }

}  // namespace

CEntryDecision ReadEntry(const std::string& text, std::string& pending, bool licences, bool cards) {
    const CFraming t(text);
    if (licences) {
        if (t.WholeLicence()) {
            WipeText(pending);
            return Decided(CEntryKind::Licence, text);
        }
        if (t.LicenceFirst()) {
            pending = text;
            return {};
        }
        // The second part of a card fits LicenceSecond too, having one question mark and one
        // semicolon. Only a waiting first part of a licence makes it a licence; otherwise the text
        // goes on to the card tests.
        if (t.LicenceSecond() && CFraming(pending).LicenceFirst()) {
            std::string whole = pending + text;
            WipeText(pending);
            return Decided(CEntryKind::Licence, std::move(whole));
        }
    }
    const bool card = t.WholeCard() || t.CardFirst() || t.CardSecond();
    if (card && !cards) {
        // Never an item code: the lookup could offer it as a new product and store the number.
        WipeText(pending);
        return Decided(CEntryKind::CardRefused, "");
    }
    if (t.WholeCard()) {
        WipeText(pending);
        return Decided(CEntryKind::Card, text);
    }
    if (t.CardFirst()) {
        WipeText(pending);
        pending = text;
        return {};
    }
    if (t.CardSecond()) {
        // With nothing pending, the second part alone becomes the read.
        std::string whole = pending + text;
        WipeText(pending);
        return Decided(CEntryKind::Card, std::move(whole));
    }
    // Any other text, even an empty one, drops a waiting first part, so the two parts must come in
    // successive calls.
    WipeText(pending);
    std::string code;
    // Tabs and line breaks are removed wherever they stand: "10\t01\r\n" becomes "1001". Spaces
    // stay.
    for (char c : text)
        if (c != '\n' && c != '\r' && c != '\t') code += c;
    if (code.empty()) return {};
    return Decided(CEntryKind::Item, std::move(code));
}

namespace {

void TakeLicence(CTouch& touch, const std::string& read) {
    CurrentSale.SetCustomer(read);
    // The sale is redrawn only if setting the customer has made another invoice current.
    if (CurrentSale.InvoiceNumber == touch.ShownInvoiceNumber) return;
    touch.ShownInvoiceNumber = CurrentSale.InvoiceNumber;
    touch.RefreshSale();
    touch.RefreshSalesList();
}

void TakeCard(CTouch& touch, const std::string& read) {
    // Set before Tender, which runs while the text is still there; TakeEntry clears it after the
    // switch. The card type is read from the full text, not the shortened one, and an unrecognised
    // type starts no tender.
    SetSwipedCardText(read.substr(0, kSwipedCardTextMax));
    if (CardTypeFromTrack2(read)) touch.Tender(0);
}

}  // namespace

void TakeEntry(CTouch& touch) {
    if (EntryBoxBusy) return;
    EntryBoxBusy = 1;
    (void)CurrentSale.StampStartTime();  // a sale without a start time still sells
    std::string text = touch.EntryText();
    CEntryDecision decision = ReadEntry(text, touch.PendingSwipe, Head.CheckDriversLicense, Head.CheckCreditCards);
    // From here on the text lives only in decision.Read or PendingSwipe; the former is wiped after
    // the switch.
    WipeText(text);
    switch (decision.Kind) {
    case CEntryKind::Licence: TakeLicence(touch, decision.Read); break;
    case CEntryKind::Card: TakeCard(touch, decision.Read); break;
    case CEntryKind::CardRefused: PlayChord(); break;
    case CEntryKind::Item: RingUpOne(touch, decision.Read); break;
    case CEntryKind::Nothing: break;
    }
    WipeText(decision.Read);
    ClearSwipedCardText();
    // The box may have held a card read: wiped, not just emptied.
    if (auto* box = static_cast<CEdit*>(touch.GetDlgItem(IDC_TOUCH_ENTRY))) box->Wipe();
    // Released last, because the actions above and the wiping of the box can move the focus and
    // call this function again.
    EntryBoxBusy = 0;
}
