#pragma once
// What the Security Control window stores. Every change of Head goes through ChangeHead, so
// that what other registers changed meanwhile is kept; the security switch is this computer's.
#include <cstdint>
#include <string_view>

constexpr int kSecurityRows = 20;
constexpr int kSecurityLastTop = 87;  // the scroll position that shows the last right
constexpr uint8_t kLevelCount = 8;
constexpr size_t kManagerPasswordMax = 13;

// Stores the level one right needs, and no other right's.
bool StoreRightLevel(int right, uint8_t level);

enum class PasswordChange {
    Mismatch,  // the two entries differ: nothing stored
    Changed,   // the new manager password is stored (cut to 13 characters)
    Removed,   // the empty password removed it and turned security off on this computer
    Failed,    // it could not be stored
};
PasswordChange ChangeManagerPassword(std::string_view entered, std::string_view confirmed);

// Turns security on for this computer; false (and left off) while no manager password is set.
bool TurnSecurityOn();
void TurnSecurityOff();

void StoreSecurityOptions(bool requireEmployeePassword, bool noTimeClockLogin);
