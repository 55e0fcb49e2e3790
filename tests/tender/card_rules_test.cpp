// Card numbers and card reads: the brand rules, the check digit, the beeps of a refusal and the
// layout of a reader's text.
#include <gtest/gtest.h>

#include "platform/sound.h"
#include "store/head.h"
#include "support/test_support.h"
#include "tender/card_rules.h"
#include "tender/swipe_read.h"

namespace {

// Checks how typed and swiped card numbers are taken or refused, with a recording sound service in
// place so that a refusal can be told by its beep. SetUp gives each test a default store head and
// TearDown undoes it, because the head, the sound service and the swiped card text are globals
// that outlive a test. The cases run from a typed number, through track 2 and brand lookup, to the
// text limit and the track layout. The last ones use a CSwipeReader, whose part count and text
// carry over from one ReadSwipe to the next.
class CardRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Head = CHead();
        SetSoundService(&Sound);
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so the global pointer to it has to go before
        // the fixture is destroyed.
        SetSoundService(nullptr);
        Head = CHead();
        ClearSwipedCardText();
    }
    int Beeps() const {
        int beeps = 0;
        for (const auto& call : Sound.Calls()) beeps += call.What == "Beep" && call.Frequency == 100 && call.Milliseconds == 200;
        return beeps;
    }
    CRecordingSoundService Sound;
    CSwipeReader Reader;
};

// The check digit doubles every second digit from the right, takes 9 off a result above 9, and
// wants a sum that divides by 10. 79927398713 sums to 70 and passes; with a last digit of 0 it
// sums to 67 and fails.
TEST_F(CardRulesTest, KeyedNumbersAreCleanedAndTestedByBrandLengthAndCheckDigit) {
    struct Case { const char* Number; bool Accepted; bool Beeps; };
    const Case kCases[] = {
        {"4111-1111 1111.1111", true, false},
        {" 4111111111111111 ", true, false},
        {"4222222222222", true, false},       // 13 digits
        {"411111111111", false, true},        // 12 digits
        {"4111111111111112", false, true},    // check digit
        {"5555555555554444", true, false},
        {"5655555555554444", false, true},    // 56 is no MasterCard
        {"6011111111111117", true, false},
        {"6511111111111118", false, true},    // check digit
        {"378282246310005", true, false},
        {"30569309025904", false, true},      // 14 digits: not taken here
        {"79927398713", true, false},         // other first digits: the check digit only
        {"79927398710", false, true},
        {"X", false, true},                   // a letter is no digit of 0
        {"7992739871X", false, true},
        {"", false, true},
        {" - ", false, true},
    };
    for (const auto& c : kCases) {
        // The recorder keeps the calls of the earlier cases, so a beep shows as a rise over the
        // count taken here.
        const int before = Beeps();
        EXPECT_EQ(CardTypeFromNumber(c.Number), c.Accepted) << c.Number;
        EXPECT_EQ(Beeps() > before, c.Beeps) << c.Number;
    }
}

// The lone "3" is too short for a card, yet it gives no beep either: the offer is looked up before
// the length and the check digit are tested.
TEST_F(CardRulesTest, ABrandThatIsNotOfferedIsRefusedWithoutABeep) {
    for (uint8_t t : {kPayVisa, kPayMasterCard, kPayDiscover, kPayAmex})
        Head.PayTypeTable[kPayOffered][t] = 0;
    for (const char* number : {"4111111111111111", "5555555555554444", "6011111111111117", "378282246310005", "3"})
        EXPECT_FALSE(CardTypeFromNumber(number)) << number;
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(CardRulesTest, TrackTwoGivesTheAccountBetweenTheSemicolonAndTheEquals) {
    EXPECT_TRUE(CardTypeFromTrack2("%B4111111111111111^CARD/TEST^2812101?;4111111111111111=2812101?"));
    EXPECT_TRUE(CardTypeFromTrack2("4111111111111111=2812"));  // no ";": from the start
    EXPECT_FALSE(CardTypeFromTrack2(";4111111111111111?"));      // no "=": no beep
    EXPECT_EQ(Beeps(), 0);
    // Both marks are present, so the two blanks reach the number test, are cleaned away and beep
    // once like an empty number.
    EXPECT_FALSE(CardTypeFromTrack2(";  =2812?"));
    EXPECT_EQ(Beeps(), 1);
}

// The lookup answers with a pay type, or 0 for no brand. The first row fails its check digit and
// Visa is switched off, yet it still resolves to Visa. A swipe is resolved from its track 2, so
// track 1 alone gives 0.
TEST_F(CardRulesTest, ResolvingABrandNeedsNoOfferAndNoCheckDigit) {
    Head.PayTypeTable[kPayOffered][kPayVisa] = 0;
    struct Case { const char* Text; uint8_t PayType; };
    const Case kCases[] = {
        {"4111 1111 1111 1112", kPayVisa},
        {"5100000000000000", kPayMasterCard},
        {"6500000000000000", kPayDiscover},
        {"341111111111111", kPayAmex},
        {"36111111111111", kPaySpareCard},
        {"30111111111111", kPaySpareCard},
        {"30611111111111", 0},
        {"5611111111111111", 0},
        {"7111111111111111", 0},
        {"%B4111111111111111^CARD/TEST^2812101?;4111111111111111=2812101?", kPayVisa},
        {"%B4111111111111111^CARD/TEST^2812101?", 0},  // track 1 alone
        {";4111111111111111=25121010000000000?", kPayVisa},  // track 2 alone
        {"5555-5555-5555-4444", kPayMasterCard},
        {"", 0},
    };
    for (const auto& c : kCases) EXPECT_EQ(ResolveCardPayType(c.Text), c.PayType) << c.Text;
}

TEST_F(CardRulesTest, TheCardTextKeepsAtMostItsSizeAndIsWipedEmpty) {
    EXPECT_TRUE(SetSwipedCardText(std::string(kSwipedCardTextMax, '1')));
    EXPECT_EQ(SwipedCardText.size(), kSwipedCardTextMax);
    // One character over the limit is refused outright, not cut, and the text stored just before
    // is gone as well.
    EXPECT_FALSE(SetSwipedCardText(std::string(kSwipedCardTextMax + 1, '1')));
    EXPECT_TRUE(SwipedCardText.empty());
}

TEST_F(CardRulesTest, TheReaderTakesAccountExpiryNameAndTrackTwoWithinTheText) {
    const CCardRead card = ReadCardTracks(
        "%B4111111111111111^DOE/JOHN ^25121010000000000000?;4111111111111111=25121010000000000?");
    EXPECT_EQ(card.Account, "4111111111111111");
    EXPECT_EQ(card.ExpiryYear, "25");
    EXPECT_EQ(card.ExpiryMonth, "12");
    EXPECT_EQ(card.Name, "DOE JOHN");
    EXPECT_EQ(card.Track2Data, "4111111111111111=25121010000000000");

    EXPECT_EQ(ReadCardTracks("%B4111^DOE/JOHN^2512?").Name, "DOE JOHN");  // no padding: the last letter stays
    // The closing "?" is missing here, so the track 2 data runs to the end of the text.
    const CCardRead shortRead = ReadCardTracks(";4111111111111111=251");
    EXPECT_EQ(shortRead.Account, "4111111111111111");
    EXPECT_EQ(shortRead.ExpiryYear, "");  // fewer than four characters follow
    EXPECT_EQ(shortRead.Track2Data, "4111111111111111=251");
    const CCardRead none = ReadCardTracks("012345678905");
    EXPECT_EQ(none.Account + none.ExpiryYear + none.Name + none.Track2Data, "");
}

constexpr const char* kTrack1 = "%B4111111111111111^CARD/TEST^2812101?";
constexpr const char* kTrack2 = ";4111111111111111=2812101?";


// Track 1 alone leaves the reader waiting at part 1, and the second part completes the read. The
// line break goes in only between two parts, so a read that comes whole is kept without one; a run
// of blanks shrinks to a single blank.
TEST_F(CardRulesTest, TwoPartsAreJoinedWithCrLfAndOneWholeReadIsCheckedAtOnce) {
    EXPECT_EQ(Reader.ReadSwipe(kTrack1, true), CSwipeResult::Waiting);
    EXPECT_EQ(Reader.SwipePart, 1);
    EXPECT_EQ(Reader.ReadSwipe(kTrack2, true), CSwipeResult::Accepted);
    EXPECT_EQ(Reader.Read, std::string(kTrack1) + "\r\n" + kTrack2);

    CSwipeReader whole;
    EXPECT_EQ(whole.ReadSwipe(std::string(kTrack1) + kTrack2, true), CSwipeResult::Accepted);
    EXPECT_EQ(whole.Read, std::string(kTrack1) + kTrack2);
    CSwipeReader blanks;
    EXPECT_EQ(blanks.ReadSwipe("%B4111111111111111^CARD    TEST^2812101?;4111111111111111=2812101?", true),
              CSwipeResult::Accepted);
    EXPECT_EQ(blanks.Read, "%B4111111111111111^CARD TEST^2812101?;4111111111111111=2812101?");
}

// The problem text names the first check that fails and the count it found: the empty text lacks
// all the marks but reports just "%=0".
TEST_F(CardRulesTest, BadReadsFailWithTheirProblemAndStartOver) {
    struct Case { std::string Text; const char* Problem; };
    const Case kCases[] = {
        {"", "%=0"},
        {"%%B^x^?;1=?", "%=2"},
        {"%B4111^CARD^?;4111=?^", "^=3"},
        {"%B4111^CARD^;4111=", "? = 0"},
        {"%B4111^CARD^?4111=?", "; = 0"},
        {"%B4111^CARD^?;4111?", "= eq 0"},
        {"%B4111^CARD^?;=4111?", "Malformed Read"},
        {"%B4111^CARD^=?;4111?", "Malformed Read"},   // the "=" before the ";"
        {"%B4111^CARD^?;4111=1234?x?", "? = 3"},      // three "?" pass, then the number is tested
        {"%B4111^C^?;4111=1?", "Malformed Read"},     // one character between the "^"
        {"%B" + std::string(1100, '4') + "^CARD^?;4111=1?", "Read too long"},
    };
    for (const auto& c : kCases) {
        CSwipeReader reader;
        const CSwipeResult result = reader.ReadSwipe(c.Text, true);
        // This text is a marker, not a problem to compare: three "?" get through the count, and
        // then the account 4111 is refused as a number.
        if (std::string(c.Problem) == "? = 3") {
            EXPECT_EQ(result, CSwipeResult::Refused) << c.Text;
            continue;
        }
        EXPECT_EQ(result, CSwipeResult::Failed) << c.Text;
        EXPECT_EQ(reader.Problem, c.Problem) << c.Text;
        EXPECT_EQ(reader.SwipePart, 0) << c.Text;
    }
    EXPECT_EQ(Reader.ReadSwipe(kTrack1, true), CSwipeResult::Waiting);
    // The count covers the second part alone: track 2 brings one "?" and the added one makes two,
    // while the joined text would hold three.
    EXPECT_EQ(Reader.ReadSwipe(std::string(kTrack2) + "?", true), CSwipeResult::Failed);
    EXPECT_EQ(Reader.Problem, "Pass 2, ?=2");
}

TEST_F(CardRulesTest, ARefusedNumberOrProcessingOffLeavesTheReadOpenWithItsCount) {
    EXPECT_EQ(Reader.ReadSwipe(std::string(kTrack1) + kTrack2, false), CSwipeResult::Refused);
    EXPECT_EQ(Reader.SwipePart, 1);
    EXPECT_TRUE(Reader.Read.empty());
    // The count goes on: a second whole read counts as a second part.
    EXPECT_EQ(Reader.ReadSwipe(std::string(kTrack1) + kTrack2, true), CSwipeResult::Failed);
    EXPECT_EQ(Reader.Problem, "Pass 2, ?=2");
    // A new reader is used below, so that the part count left in the first one cannot turn the
    // refusal into a failure.
    Head.PayTypeTable[kPayOffered][kPayVisa] = 0;
    CSwipeReader notOffered;
    EXPECT_EQ(notOffered.ReadSwipe(std::string(kTrack1) + kTrack2, true), CSwipeResult::Refused);
}

}  // namespace
