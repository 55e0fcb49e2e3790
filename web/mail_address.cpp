/*
 * Decides whether a text is one bare mail address, refusing separators and control characters
 * before requiring a single inner '@'.
 */
#include "web/mail_send.h"

bool IsSingleMailAddress(const std::string& address) {
    if (address.empty() || address.find_first_of(" ,;<>\"") != std::string::npos) return false;
    for (const unsigned char ch : address)
        if (ch < 0x20 || ch == 0x7f) return false;
    const size_t at = address.find('@');
    return at != std::string::npos && at > 0 && at + 1 < address.size() && address.find('@', at + 1) == std::string::npos;
}
