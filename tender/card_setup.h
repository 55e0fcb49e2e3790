#pragma once
// The card processing setup window, for the card processor link of mode 0 (the file exchange
// program) or 1 (the terminal): the "Process Credit Cards" switch among its settings.
#include <string>

class CWnd;
class CPCChargeSet;

constexpr int kCardSetupPCCharge = 0;
constexpr int kCardSetupHypercom = 1;

// Runs the window modally; its settings are saved when it closes with OK.
void RunCardProcessingSetup(CWnd* parent, int mode);

// What the window's boxes hold, as typed.
struct CCardSetupEntry {
    std::string ProcessorId, MerchantNumber, UserId, Folder;
    std::string Timeout, Gratuity, Copies;
    int BusinessType = 0;  // 0-3
    int Print = 0;         // 0 this program prints, 1 the card program
    bool ProcessCards = false;
    bool PauseAfterPrint = false;
};

// The leading whole number of a text (0 when it starts with no digit; a '-' is kept), and
// the leading decimal number ('.' or ',' before the decimals).
long long LeadingWholeNumber(const std::string& text);
double LeadingDecimal(const std::string& text);

// Takes the entry into the record (which holds what the file holds). Returns the message that
// refuses the entry, empty when it is taken.
std::string TakeCardSetup(const CCardSetupEntry& entry, int mode, CPCChargeSet& record);

// "Test": makes "Test.tlr" in the folder; the message that tells how it went.
std::string TestCardFolder(const std::string& folder);

constexpr const char* kNoProcessorId = "No Processor ID?";
constexpr const char* kNoMerchantNumber = "No Merchant Number?";
constexpr const char* kAccessSuccess = "Access successfully!";
