#pragma once
// A driver's licence read by a card reader that types its tracks into the customer finder's
// search box. Track 1 may come alone; the finder holds it until track 2 follows, even in a
// later finder.
#include <string>

#include "platform/datetime.h"

struct CLicenceScan {
    enum class Step {
        Search,      // not a licence: search for Text as typed
        Held,        // track 1 alone, now held
        Unreadable,  // both tracks, but not a licence this finder reads: empty the box, beep
        Read,        // Name and the birth date read
    };
    Step What = Step::Search;
    std::string Text;  // Search: the text (both tracks joined when track 2 completed a held track 1)
    std::string Name;
    int BirthYear = 0;
    int BirthMonth = 0;
    int BirthDay = 0;
};

// Examines the search box's text with the track held from before, and updates the held track.
CLicenceScan ScanLicenceText(const std::string& text, std::string& held);
// Whole years between the birth date and today.
int LicenceAge(const CLicenceScan& scan, const CDateTime& today);
// A payment card's tracks typed into the box (a bank card's track 1, or a track 2 whose account
// number is a card brand's with a right check digit): never searched, shown or kept.
bool IsPaymentCardText(const std::string& text);
