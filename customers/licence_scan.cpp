/*
 * Tells a licence's tracks from ordinary search text by counting their separator characters, then
 * cuts the name and birth date out of them. The caller owns the held track, which carries track 1
 * from one ScanLicenceText call to the next. LicenceAge works on a scan whose step is Read.
 */
#include "customers/licence_scan.h"

#include <algorithm>
#include <charconv>

#include "tender/card_rules.h"

namespace {

size_t Count(const std::string& text, char c) { return static_cast<size_t>(std::count(text.begin(), text.end(), c)); }

bool IsTrack1(const std::string& text) {
    return Count(text, '^') == 3 && Count(text, '?') == 1 && Count(text, '%') == 1;
}

// The digits at text[at, at + width); 0 when they are not all digits.
int Digits(const std::string& text, size_t at, size_t width) {
    int value = 0;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + width, value);
    return error == std::errc() && end == first + width ? value : 0;
}

}  // namespace

CLicenceScan ScanLicenceText(const std::string& typed, std::string& held) {
    CLicenceScan scan;
    scan.Text = typed;
    if (IsTrack1(typed)) {
        held = typed;
        scan.What = CLicenceScan::Step::Held;
        return scan;
    }
    // Track 2 alone is joined only to a held track 1, and the joined text then goes through the
    // same test as two tracks typed at once.
    if (Count(typed, '?') == 1 && Count(typed, ';') == 1 && IsTrack1(held)) {
        scan.Text = held + typed;
        held.clear();
    }
    const std::string& text = scan.Text;
    if (Count(text, '^') != 3 || Count(text, '?') < 2 || Count(text, '%') < 1 || Count(text, ';') != 1) return scan;
    held.clear();
    // The birth date ends just before the second '?': year, month and day digits.
    const size_t first = text.find('?');
    const size_t second = text.find('?', first + 1);
    // Eight characters must precede the second '?', or the subtraction for the year below would
    // wrap around.
    if (text[0] != '%' || second < 8) {
        scan.What = CLicenceScan::Step::Unreadable;
        return scan;
    }
    const size_t nameStart = text.find('^') + 1;
    scan.Name = text.substr(nameStart, text.find('^', nameStart) - nameStart);
    std::replace(scan.Name.begin(), scan.Name.end(), '$', ' ');
    // With 19800521 before the second '?', the day is 21, the month 5 and the year 1980.
    scan.BirthDay = Digits(text, second - 2, 2);
    scan.BirthMonth = Digits(text, second - 4, 2);
    scan.BirthYear = Digits(text, second - 8, 4);
    scan.What = CLicenceScan::Step::Read;
    return scan;
}

int LicenceAge(const CLicenceScan& scan, const CDateTime& today) {
    CDateTime::Parts now;
    if (!today.GetParts(now)) return 0;
    int age = now.Year - scan.BirthYear;
    // Takes off the year whose birthday is still to come: born 21 May 1980, the age on 20 May 2024
    // is 44 - 1 = 43.
    if (now.Month < scan.BirthMonth || (now.Month == scan.BirthMonth && now.Day < scan.BirthDay)) --age;
    return age;
}

bool IsPaymentCardText(const std::string& text) {
    if (text.rfind("%B", 0) == 0) return true;
    const CCardRead read = ReadCardTracks(text);
    return !read.Account.empty() && LuhnCheck(read.Account) && ResolveCardPayType(text) != 0;
}
