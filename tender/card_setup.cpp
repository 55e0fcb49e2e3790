/*
 * Checks and converts what was typed in the setup window, and tries out the exchange folder.
 * TakeCardSetup runs all its tests before its first write, so a refused entry leaves the record as
 * it was. Numbers are read leniently from the start of the text, and whatever follows them is
 * ignored.
 */
#include "tender/card_setup.h"

#include <cctype>
#include <cmath>

#include "platform/file.h"
#include "platform/text.h"
#include "tender/pccharge.h"

namespace {

constexpr const char* kBadTimeout = "Time Out Seconds must be a whole number from 0 to 32767.";
constexpr const char* kBadCopies = "Print Authorize Copies must be a whole number from 0 to 255.";
constexpr const char* kBadUserId = "The User ID names the exchange files: it must not be empty, \".\" or \"..\", nor hold \"/\".";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// " -12abc" gives -12. An empty box gives 0, which both range checks in TakeCardSetup accept.
long long LeadingWholeNumber(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    long long n = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        n = n * 10 + (text[at] - '0');
        // Stopping here keeps a long run of digits from overflowing n.
        if (n > 1'000'000'000'000LL) break;  // far past every range that is checked
    }
    return negative ? -n : n;
}

double LeadingDecimal(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    double n = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) n = n * 10 + (text[at] - '0');
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        // Each decimal weighs a tenth of the one before: "18,5" gives 18 + 5 * 0.1 = 18.5.
        double scale = 0.1;
        for (++at; at < text.size() && IsDigit(text[at]); ++at, scale /= 10) n += (text[at] - '0') * scale;
    }
    return negative ? -n : n;
}

std::string TakeCardSetup(const CCardSetupEntry& entry, int mode, CPCChargeSet& record) {
    const long long timeout = LeadingWholeNumber(entry.Timeout);
    if (timeout < 0 || timeout > 32767) return kBadTimeout;
    const long long copies = LeadingWholeNumber(entry.Copies);
    if (copies < 0 || copies > 255) return kBadCopies;
    // Only the first nine characters are tested. The user ID, the folder and the two switches are
    // not written to the record here.
    if (!IsCardUserIdUsable(entry.UserId.substr(0, 9))) return kBadUserId;

    std::string processor = entry.ProcessorId.substr(0, 5);
    // The cast matters: toupper is undefined for a negative char.
    for (char& c : processor) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string merchant = entry.MerchantNumber.substr(0, 33);
    // Both numbers are required only when cards are processed in this mode; otherwise they may be
    // saved empty.
    if (entry.ProcessCards && mode == kCardSetupPCCharge) {
        if (processor.empty()) return kNoProcessorId;
        if (merchant.empty()) return kNoMerchantNumber;
    }
    SetFieldText(record.ProcessorId, processor);
    SetFieldText(record.MerchantNumber, merchant);
    record.TimeoutSeconds = static_cast<int16_t>(timeout);
    record.ReceiptCopies = static_cast<uint8_t>(copies);
    record.GratuityPercent = static_cast<float>(LeadingDecimal(entry.Gratuity));
    // Only bit 0 follows the Print choice and the other bits are kept: flags of 6 become 7 for the
    // card program, and 7 becomes 6 for this one.
    record.PrintFlags = static_cast<uint8_t>((record.PrintFlags & ~1u) | (entry.Print == 1 ? 1u : 0u));
    record.BusinessType = static_cast<int16_t>(entry.BusinessType);
    return "";
}

std::string TestCardFolder(const std::string& folder) {
    static const char* const kCauses[] = {"generic Exception", "generic Exception", "file Not Found",  "bad Path",
                                          "too Many Open Files", "access Denied",   "invalid File",   "remove Current Dir",
                                          "directory Full",     "bad Seek",         "hard IO",        "sharing Violation",
                                          "lock Violation",     "disk Full",        "end Of File"};
    // An unset folder would put the test file, and later the card data, in the current folder.
    int cause = FileCause::BadPath;
    if (IsCardFolderUsable(folder)) {
        CFile file;
        // The file name is joined on without a separator, so the folder text has to bring its own.
        if (file.Open(folder + "Test.tlr", CFile::modeCreate | CFile::modeReadWrite, &cause)) return kAccessSuccess;
    }
    // A cause outside 1 to 14 is shown as the generic one, which keeps the index inside the table.
    return kCauses[cause >= 1 && cause <= 14 ? cause : 1];
}
