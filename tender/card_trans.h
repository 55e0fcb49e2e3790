#pragma once
// One card transaction as it travels to the card program and back: the request fields, the
// tagged request built from them, one exchange through the folder link, the answer's tags and
// values, and the verdict.
#include <cstdint>
#include <string>

// The run kinds of the charge window; a void sends no ticket number.
constexpr int kCardRunCharge = 0x8000;
constexpr int kCardRunVoid = 0x8002;

constexpr int kAnswerSlots = 80;
constexpr int kAnswerWidth = 80;

// The charge window's three text lines, which a transaction fills as it goes.
class CCardTransLines {
public:
    virtual ~CCardTransLines() = default;
    virtual void SetStatusLine(const std::string& text) = 0;
    virtual void SetAddressLine(const std::string& text) = 0;
    virtual void SetCardCodeLine(const std::string& text) = 0;
};

// The 18 result words; the index is the result code.
constexpr int kChargeResultCount = 18;
extern const char* const ChargeResultTexts[kChargeResultCount];
// The index of the word (ignoring case), or -1.
int ChargeResultCode(const std::string& word);

class CCardTrans {
public:
    CCardTrans();
    // The card data is wiped, not just released.
    ~CCardTrans();
    CCardTrans(const CCardTrans&) = delete;
    CCardTrans& operator=(const CCardTrans&) = delete;

    // Runs the exchange; true when the card was charged or voided.
    bool Transact(CCardTransLines& window, int mode);

    // The tagged request text (values escaped).
    std::string BuildRequest(int mode) const;
    static std::string AppendTag(const char* tag, const std::string& value);
    static std::string AppendTagNumber(const char* tag, unsigned n);
    // Files the answer's elements into the tables from slot 0. False when the text ends inside
    // a tag or a content: such an answer is not read at all.
    bool ParseAnswer(const std::string& text);
    std::string GetAnswer(const std::string& tag) const;
    std::string AvsText() const;
    std::string Cvv2Text() const;
    // The transaction number read strictly: 1-21 digits up to 2,147,483,647, else 0.
    int32_t TransactionNumber() const;

    char Command[4];
    char Troutd[22];
    char AccountNumber[22];
    char Expiry[6];
    char ManualFlag[2];
    char Amount[10];
    char TrackData[42];
    char TaxAmount[10];
    char PostalCode[10];
    char Street[22];
    char TicketNumber[10];
    char Cardholder[22];
    char CardCode[6];
    char PresentFlag[2];
    char Gratuity[10];
    char GratuityEstimate[10];
    char ResultText[22];
    char TaxExempt[2];
    char CashBack[10];
    char AnswerTags[kAnswerSlots][kAnswerWidth];
    char AnswerValues[kAnswerSlots][kAnswerWidth];
    int32_t ResultCode;

private:
    std::string ParseFrom(const std::string& text, int slot, size_t& position, bool& whole);
    void ClearAnswer();
    void Fail(CCardTransLines& window);
};

constexpr const char* kUnknownChargeError = "Unknown PCCharge Error!\n\nThis card may not have been charged.\n\n";
constexpr const char* kDuplicateQuestion =
    "Duplicate Transaction Warning!\n\nThis card has been charged today for the same amount.\n\nCharge again?";
