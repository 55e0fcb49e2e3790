/*
 * Turns the typed text of a card swipe into an accepted read or a reason for rejecting it.
 * ReadSwipe joins a read that comes in two parts and hands the whole to Check, which counts the
 * separators, checks their positions and tests the card number. Bad reads leave through Fail,
 * which starts over; Accepted and Refused keep SwipePart as it is, so the next card needs a Reset
 * first.
 */
#include "tender/swipe_read.h"

#include <algorithm>

#include "platform/crypto.h"
#include "tender/card_rules.h"

namespace {

int Count(const std::string& text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

// Drops one blank of the first pair until no pair is left: three blanks in a row become two, then
// one.
void CollapseBlanks(std::string& text) {
    for (size_t at = text.find("  "); at != std::string::npos; at = text.find("  ")) text.erase(at, 1);
}

constexpr const char* kMalformed = "Malformed Read";

}  // namespace

CSwipeReader::~CSwipeReader() {
    WipeText(Collected);
    WipeText(Read);
}

// Read is left alone, so an accepted read survives a Reset; the next ReadSwipe wipes it.
void CSwipeReader::Reset() {
    WipeText(Collected);
    SwipePart = 0;
}

CSwipeResult CSwipeReader::Fail(std::string problem) {
    Problem = std::move(problem);
    Reset();
    return CSwipeResult::Failed;
}

CSwipeResult CSwipeReader::ReadSwipe(const std::string& text, bool processing) {
    WipeText(Read);
    ++SwipePart;
    const int questions = Count(text, '?');
    // Exactly one '?' in the first text means that a second part is to follow. Text with none, or
    // with two or more, goes straight to Check.
    if (SwipePart == 1 && questions == 1) {
        WipeText(Collected);
        Collected = text + "\r\n";
        return CSwipeResult::Waiting;
    }
    std::string read;
    if (SwipePart == 2) {
        // The kept part has one '?', so one more makes the two that Check asks for at least.
        if (questions != 1) return Fail("Pass 2, ?=" + std::to_string(questions));
        read = Collected + text;
        WipeText(Collected);
    } else {
        read = text;
    }
    const CSwipeResult result = Check(read, processing);
    WipeText(read);
    return result;
}

CSwipeResult CSwipeReader::Check(std::string& read, bool processing) {
    // Done before the length test, so runs of blanks do not count towards the limit.
    CollapseBlanks(read);
    // SwipedCardText holds no more; a longer text is no read of ours.
    if (read.size() > kSwipedCardTextMax) return Fail("Read too long");
    const int percents = Count(read, '%'), carets = Count(read, '^'), questions = Count(read, '?');
    const int semicolons = Count(read, ';'), equals = Count(read, '=');
    // Applies to the '%' and '^' messages only: "%=0" or "% = 0". The '?' and ';' messages have
    // blanks in either window.
    const char* const equalsSign = SpacedCounts ? " = " : "=";
    if (percents != 1) return Fail("%" + (equalsSign + std::to_string(percents)));
    if (carets != 2) return Fail("^" + (equalsSign + std::to_string(carets)));
    if (questions < 2 || questions > 3) return Fail("? = " + std::to_string(questions));
    if (semicolons < 1 || semicolons > 2) return Fail("; = " + std::to_string(semicolons));
    if (equals < 1) return Fail("= eq " + std::to_string(equals));

    // The counts above guarantee that ';', '=' and both '^' are found. The '?' is searched from
    // the ';' onwards and can still be missing when each one stands before it.
    const size_t semicolon = read.find(';');
    if (semicolon == std::string::npos) return Fail("';' not found");
    const size_t equal = read.find('=');
    if (equal == std::string::npos) return Fail("= not found");
    // Also catches an '=' ahead of the ';'. With ';' at 60 the '=' must stand at 62 or later,
    // leaving at least one character of number.
    if (equal <= semicolon + 1) return Fail(kMalformed);
    const size_t question = read.find('?', semicolon);
    if (question == std::string::npos) return Fail("? not found");
    if (question <= semicolon + 1) return Fail(kMalformed);
    const size_t caret1 = read.find('^');
    if (caret1 == std::string::npos) return Fail("^1 not found");
    const size_t caret2 = read.find('^', caret1 + 1);
    if (caret2 == std::string::npos) return Fail("^2 not found");
    // At least two characters must stand between the carets: with the first at 18, the second may
    // come at 21 but not at 20.
    if (caret2 < caret1 + 3) return Fail(kMalformed);

    // With ';' at 60 and '=' at 77 this takes the 16 characters from 61 on.
    std::string number = read.substr(semicolon + 1, equal - semicolon - 1);
    // The number is tested even when processing is off, so a beep from the test can come in both
    // cases.
    const bool accepted = CardTypeFromNumber(number);
    WipeText(number);
    if (!accepted || !processing) return CSwipeResult::Refused;
    Read = read;
    return CSwipeResult::Accepted;
}
