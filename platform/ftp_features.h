#pragma once
// What an FTP server tells before anyone logs in: its greeting and its feature list (FEAT),
// asked on a connection of its own that sends no user name and no password, then quits.
#include <cstdint>
#include <string>

struct CFtpFeatures {
    // The numeric address that answered (no brackets); empty when no connection was made, and
    // then Failure says why.
    std::string Address;
    std::string Failure;
    // The server greeted and answered FEAT with its list.
    bool Listed = false;
    // The list names an AUTH mechanism: the server offers TLS.
    bool ListsAuth = false;
};

// host is a name or an address (an IPv6 one may be in brackets). The connection is allowed
// connectSeconds, each reply replySeconds.
CFtpFeatures AskFtpFeatures(const std::string& host, uint16_t port, long connectSeconds, long replySeconds);

// The host without the brackets of an IPv6 address.
std::string BareHost(const std::string& host);
// True when host is a numeric IPv4 or IPv6 address rather than a name.
bool IsNumericHost(const std::string& host);
