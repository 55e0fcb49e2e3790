/*
 * Turns a filled transaction into a request, exchanges it with the card program through
 * PCChargeSettings and reads the answer back. Transact leads: it checks the status, writes what
 * BuildRequest made, waits twice, then has ParseAnswer file the answer as pairs of tag and value.
 * GetAnswer and the texts built on it read those pairs, so they mean something only after a parse.
 * The RESULT word decides the outcome, and a charge also needs a usable transaction number.
 * Request and answer texts are wiped as soon as they have been used.
 */
#include "tender/card_trans.h"

#include <cstring>
#include <string_view>
#include <algorithm>
#include <cctype>

#include "platform/crypto.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "tender/pccharge.h"

// The position of a text is its result code. kResultError and IsChargedResult hold such positions
// as plain numbers, so inserting or reordering entries changes what counts as charged.
const char* const ChargeResultTexts[kChargeResultCount] = {
    "CAPTURED",       "NOT CAPTURED",   "APPROVED",      "NOT APPROVED", "PROCESSED",        "CANCELLED",
    "VOIDED",         "SALE NOT FOUND", "GRATUITY ADDED", "Error",       "Problem",          "SALE RECOVERED",
    "RETURN RECOVERED", "Settle Error", "Closed",        "not closed",   "OPEN TO BUY",      "INVALID PARAM"};

namespace {

constexpr int kResultError = 9;

bool SameIgnoringCase(const std::string& a, const char* b) {
    const size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

std::string Trimmed(const std::string& text) {
    size_t from = 0, to = text.size();
    while (from < to && IsBlank(text[from])) ++from;
    while (to > from && IsBlank(text[to - 1])) --to;
    return text.substr(from, to - from);
}

// Appends one element, its value escaped as the card program reads it, straight into the
// request: card data makes no copies on the way.
void AppendElement(std::string& text, const char* tag, std::string_view value) {
    text += '<';
    text += tag;
    text += '>';
    for (char c : value) {
        // Characters are taken from the value, not from the output, so the "&" of an added "&lt;"
        // is not escaped again: "A&B" becomes "A&amp;B".
        switch (c) {
            case '&': text += "&amp;"; break;
            case '<': text += "&lt;"; break;
            case '>': text += "&gt;"; break;
            default: text += c;
        }
    }
    text += "</";
    text += tag;
    text += ">\r\n";
}

// Views a character field up to its first zero, or its whole width when it has none, without
// copying. The view is valid only as long as the field is.
template <size_t N>
std::string_view View(const char (&field)[N]) {
    return std::string_view(field, static_cast<size_t>(std::find(field, field + N, '\0') - field));
}


// By the table above these are CAPTURED, APPROVED, PROCESSED, VOIDED and GRATUITY ADDED.
bool IsChargedResult(int code) { return code == 0 || code == 2 || code == 4 || code == 6 || code == 8; }

}  // namespace

// The whole word must match, so "NOT CAPTURED" is never taken for "CAPTURED". An empty or unknown
// word gives -1, the same value as before any answer.
int ChargeResultCode(const std::string& word) {
    for (int i = 0; i < kChargeResultCount; ++i)
        if (SameIgnoringCase(word, ChargeResultTexts[i])) return i;
    return -1;
}

CCardTrans::CCardTrans() {
    // Clears everything declared from Command up to ResultCode in one sweep. This relies on the
    // order of the members, and only plain data may stand between the two: a string placed there
    // would be destroyed.
    std::memset(Command, 0, reinterpret_cast<char*>(&ResultCode) - Command);
    ResultCode = -1;
}

// A new field that holds card data has to be wiped here as well.
CCardTrans::~CCardTrans() {
    WipeBytes(AccountNumber, sizeof AccountNumber);
    WipeBytes(Expiry, sizeof Expiry);
    WipeBytes(TrackData, sizeof TrackData);
    WipeBytes(CardCode, sizeof CardCode);
}

std::string CCardTrans::AppendTag(const char* tag, const std::string& value) {
    std::string text;
    AppendElement(text, tag, value);
    return text;
}

std::string CCardTrans::AppendTagNumber(const char* tag, unsigned n) {
    // Digits need no escaping, so the value is joined in directly.
    return std::string("<") + tag + ">" + std::to_string(n) + "</" + tag + ">\r\n";
}

std::string CCardTrans::BuildRequest(int mode) const {
    std::string text;
    text.reserve(2048);  // one buffer: no card data left behind in a grown-out one
    text += "<XML_FILE><XML_REQUEST>\r\n";
    AppendElement(text, "USER_ID", View(LocalSet.CardUserId));
    AppendElement(text, "PROCESSOR_ID", View(PCChargeSettings.ProcessorId));
    AppendElement(text, "MERCH_NUM", View(PCChargeSettings.MerchantNumber));
    AppendElement(text, "COMMAND", View(Command));
    // An empty field leaves its element out altogether, while the four elements above are sent
    // even when empty.
    const auto optional = [&text](const char* tag, std::string_view value) {
        if (!value.empty()) AppendElement(text, tag, value);
    };
    optional("ACCT_NUM", View(AccountNumber));
    optional("EXP_DATE", View(Expiry));
    optional("MANUAL_FLAG", View(ManualFlag));
    optional("TRANS_AMOUNT", View(Amount));
    optional("TAX_AMOUNT", View(TaxAmount));
    optional("CASHBACK_AMNT", View(CashBack));
    optional("GRATUITY_AMNT", View(Gratuity));
    optional("GRATUITY_AMNT_EST", View(GratuityEstimate));
    optional("CVV2", View(CardCode));
    optional("CARDHOLDER", View(Cardholder));
    optional("ZIP_CODE", View(PostalCode));
    optional("STREET", View(Street));
    // A void goes out without the ticket number, even when the field is filled.
    if (mode != kCardRunVoid) optional("TICKET_NUM", View(TicketNumber));
    optional("TRACK_DATA", View(TrackData));
    optional("TROUTD", View(Troutd));
    optional("PRESENT_FLAG", View(PresentFlag));
    optional("TAX_EXEMPT", View(TaxExempt));
    // Bit 0 is the choice made in the setup that the card program prints; only then is it told the
    // number of copies.
    if (PCChargeSettings.PrintFlags & 1) text += AppendTagNumber("PRINT_RECEIPTS_FLAG", PCChargeSettings.ReceiptCopies);
    text += "</XML_REQUEST></XML_FILE>\r\n";
    return text;
}

void CCardTrans::ClearAnswer() {
    // Both tables go together: a tag left from an earlier answer would be found by GetAnswer and
    // read as part of the new one.
    std::memset(AnswerTags, 0, sizeof AnswerTags);
    std::memset(AnswerValues, 0, sizeof AnswerValues);
}

bool CCardTrans::ParseAnswer(const std::string& text) {
    // Each element takes the next slot in the order met; its text goes to its slot's value.
    // An empty element is filed empty and the reading goes on.
    ClearAnswer();
    int nextSlot = 0;
    // A stack of the elements now open, each with its slot number, or -1 when no slot was left for
    // it.
    int open[kAnswerSlots + 1];
    int depth = 0;
    std::string content;
    size_t at = 0;
    // Files the text gathered so far under the innermost open element. Blank text writes nothing,
    // so in "<A>x<B>y</B></A>" the closing of A leaves its "x" in place.
    const auto fileContent = [&]() {
        if (depth > 0 && open[depth - 1] >= 0) {
            const std::string value = Trimmed(content).substr(0, kAnswerWidth - 1);
            if (!value.empty()) SetFieldText(AnswerValues[open[depth - 1]], value);
        }
        content.clear();
    };
    while (at < text.size()) {
        if (text[at] != '<') {
            const size_t end = text.find('<', at);
            // Past the last tag only blanks may follow; other text there makes the answer
            // unreadable.
            if (end == std::string::npos) return Trimmed(text.substr(at)).empty();
            // Line ends and tabs are dropped but blanks stay, since words such as "NOT CAPTURED"
            // need theirs.
            for (size_t i = at; i < end; ++i)
                if (text[i] != '\r' && text[i] != '\n' && text[i] != '\t') content += text[i];
            at = end;
            continue;
        }
        const size_t close = text.find('>', at);
        if (close == std::string::npos) return false;
        if (text.compare(at, 2, "</") == 0) {
            fileContent();
            // A closing tag with nothing open is passed over, which keeps the depth from going
            // below zero.
            if (depth > 0) --depth;
        } else {
            fileContent();
            int slot = -1;
            // When the slots run out the element is still put on the stack with -1, so its text is
            // dropped instead of landing in the element around it.
            if (nextSlot < kAnswerSlots) {
                slot = nextSlot++;
                SetFieldText(AnswerTags[slot], Trimmed(text.substr(at + 1, close - at - 1)).substr(0, kAnswerWidth - 1));
            }
            if (depth < kAnswerSlots) open[depth++] = slot;
        }
        at = close + 1;
    }
    return true;
}

std::string CCardTrans::GetAnswer(const std::string& tag) const {
    // The first element with the tag wins when a tag is repeated. A missing element and an empty
    // one both give the empty text.
    for (int i = 0; i < kAnswerSlots; ++i)
        if (SameIgnoringCase(FieldText(AnswerTags[i]), tag.c_str())) return FieldText(AnswerValues[i]);
    return "";
}

std::string CCardTrans::AvsText() const {
    const std::string code = GetAnswer("AVS_CODE");
    if (code.empty()) return "";
    // Only the first character of the code counts, and a code not listed gives no text.
    switch (code[0]) {
        case '0': return "No response sent";
        case 'A': return "Address matches, ZIP code does not";
        case 'B': return "Address matches, postal code does not";
        case 'C': return "No match on address or postal code";
        case 'D': return "Street address and postal code matches";
        case 'E': return "AVS error";
        case 'G': return "Service not supported by non-US issuer";
        case 'I': return "Address not verified for international transaction";
        case 'M': return "Street address and postal code matches";
        case 'N': return "No match on address or ZIP code";
        case 'P': return "Postal code matches, address does not";
        case 'R': return "Retry, system is unavailable or timed out";
        case 'S': return "Service not supported by issuer (card type does not support AVS)";
        case 'U': return "Address information is unavailable";
        case 'W': return "9-digit ZIP code matches, address does not";
        case 'X': return "Exact match";
        case 'Y': return "Address and 5-digit ZIP code match";
        case 'Z': return "5-digit ZIP code matches, address does not";
        default: return "";
    }
}

std::string CCardTrans::Cvv2Text() const {
    const std::string code = GetAnswer("CVV2_CODE");
    if (code.empty()) return "";
    switch (code[0]) {
        case 'M': return "CVV2/CVC2/CID match";
        case 'N': return "CVV2/CVC2/CID mismatch";
        case 'P':
            // This code says nothing about the charge itself, so the RESULT word chooses between
            // the two wordings.
            return ChargeResultCode(GetAnswer("RESULT")) == 0
                       ? "The card was processed\n -- Either the expiration date was not provided, or the card does not have a CVV2/CVC2/CID value."
                       : "The card was NOT processed\n -- Either the expiration date was not provided, or the card does not have a CVV2/CVC2/CID value.";
        case 'S':
            return "Issuer indicates that the CVV2/CVC2/CID data should be present on the card, but the merchant has "
                   "indicated that the CVV2/CVC2/CID data is not present on the card. U Issuer has not certified for "
                   "CVV2/CVC2/CID or issuer has not provided Visa/MasterCard with the CVV2/CVC2/CID encryption keys.";
        default: return "";
    }
}

// Returns 0 for "no usable number": an empty text, a non-digit or a value above INT32_MAX, so
// "2147483648" gives 0.
int32_t CCardTrans::TransactionNumber() const {
    const std::string text = FieldText(Troutd);
    if (text.empty() || text.size() > 21) return 0;
    int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
        // Testing after each digit keeps n small enough that the next multiplication by ten cannot
        // overflow 64 bits.
        if (n > INT32_MAX) return 0;
    }
    return static_cast<int32_t>(n);
}

void CCardTrans::Fail(CCardTransLines& window) {
    PlayChord();
    // The reference takes the place of the CVV2 text that Transact has just shown on this line.
    window.SetCardCodeLine(GetAnswer("REFERENCE"));
}

bool CCardTrans::Transact(CCardTransLines& window, int mode) {
    // Reset first, so that a return before any answer is read cannot show the result of an earlier
    // call.
    ResultCode = -1;
    window.SetStatusLine("");
    const int status = PCChargeSettings.CheckStatus();
    // Only -1 lets the charge go on. Any other status is shown and also kept in ResultText, cut to
    // leave room for the terminator.
    if (status != -1) {
        const std::string text = ProcessorStatusText(status);
        SetFieldText(ResultText, text.substr(0, sizeof ResultText - 1));
        window.SetStatusLine(text);
        PlayChord();
        return false;
    }
    // Runs again only when the cashier confirms a duplicate; every other path returns.
    for (;;) {
        std::string request = BuildRequest(mode);
        window.SetStatusLine("Authorizing");
        // The old answer is cleared before the new request is written, so the wait below cannot
        // end on an answer to an earlier request.
        int cause = PCChargeSettings.ClearAnswer();
        if (cause == 0) cause = PCChargeSettings.WriteRequest(request);
        // Wiped before the cause is looked at, so a failed write does not leave the card data in
        // memory either.
        WipeText(request);
        if (cause != 0) {
            window.SetStatusLine(FileCauseName(cause));
            SoundBeep(200, 100);
            SoundBeep(100, 400);
            return false;
        }
        if (PCChargeSettings.WaitAnswer() != 0) {
            // A request that timed out is taken back before returning, here and after the second
            // wait.
            PCChargeSettings.RemoveRequest();
            window.SetStatusLine("TIMED OUT - <user name>.oux did not appear");
            return false;
        }
        if (PCChargeSettings.WaitDone() != 0) {
            PCChargeSettings.RemoveRequest();
            window.SetStatusLine("TIMED OUT - <user name>.ziz was not removed");
            return false;
        }
        std::string answer;
        const bool read = PCChargeSettings.ReadAnswer(answer);
        PCChargeSettings.DeleteAnswer();
        PCChargeSettings.RemoveRequest();
        const bool parsed = read && ParseAnswer(answer);
        WipeText(answer);
        if (!parsed) {
            // Empties what a broken answer had already filed, and also an older answer when
            // nothing could be read and the parse was skipped.
            ClearAnswer();
            PlayChord();
            AfxMessageBox(kUnknownChargeError);
            window.SetCardCodeLine("");
            return false;
        }

        const std::string auth = GetAnswer("AUTH_CODE");
        SetFieldText(ResultText, auth.substr(0, sizeof ResultText - 1));
        // The authorization text is preferred; an answer without one shows its RESULT word
        // instead.
        window.SetStatusLine(auth.empty() ? GetAnswer("RESULT") : auth);
        window.SetAddressLine(AvsText());
        window.SetCardCodeLine(Cvv2Text());
        // A number too long for the field is no number: cut, it would name another transaction.
        const std::string troutd = GetAnswer("TROUTD");
        // Written even when the answer has no number: the field is then empty, and a number it
        // held before cannot pass for this transaction's.
        SetFieldText(Troutd, troutd.size() < sizeof Troutd ? troutd : std::string());

        ResultCode = ChargeResultCode(GetAnswer("RESULT"));
        if (IsChargedResult(ResultCode)) {
            // Without a usable number the call fails although ResultCode keeps its charged value,
            // so callers must go by the return value.
            if (TransactionNumber() != 0) {
                PlayDing();
                return true;
            }
            PlayChord();
            AfxMessageBox(kUnknownChargeError);
            window.SetCardCodeLine(GetAnswer("REFERENCE"));
            return false;
        }
        if (ResultCode == kResultError) {
            // The question is asked only for this one error text; a "no" falls through to the
            // plain error return.
            if (SameIgnoringCase(auth, "Duplicate Trans") && AfxMessageBox(kDuplicateQuestion, MB_YESNO) == IDYES) {
                // Marked in place: the card number is copied nowhere.
                const size_t keep = std::min(View(AccountNumber).size(), sizeof AccountNumber - 2);
                // The ranges overlap, hence memmove. "4111" becomes "F4111": four characters move
                // up by one, and keep leaves two places free for the "F" and the terminator.
                std::memmove(AccountNumber + 1, AccountNumber, keep);
                AccountNumber[0] = 'F';
                AccountNumber[keep + 1] = '\0';
                // The next pass builds a fresh request from the marked number, since the first one
                // has been wiped.
                continue;
            }
            window.SetCardCodeLine(GetAnswer("REFERENCE"));
            return false;
        }
        // What is left are refusals such as NOT CAPTURED and RESULT words not in the table.
        Fail(window);
        return false;
    }
}
