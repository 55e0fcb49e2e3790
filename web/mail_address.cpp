#include "web/mail_send.h"

bool IsSingleMailAddress(const std::string& address) {
    if (address.empty() || address.find_first_of("\r\n\t ,;<>\"") != std::string::npos) return false;
    const size_t at = address.find('@');
    return at != std::string::npos && at > 0 && at + 1 < address.size() && address.find('@', at + 1) == std::string::npos;
}
