#pragma once
// The HTTP/1.0 client: one request, one reply, on libcurl, with time-outs so a dead server
// never holds the caller for long.
#include <string>

struct CHttpExchange {
    std::string Request;  // the request as sent: request line and headers, then the body
    std::string Header;   // the reply's status line and headers
    std::string Body;     // the reply's body
};

// A GET, or with formPost a POST of body as "application/x-www-form-urlencoded" (no body
// when empty). Only http addresses are taken. True when a reply came; the texts are filled
// only then.
bool HttpRetrieve(bool formPost, const std::string& address, const std::string& body, CHttpExchange& exchange);

// Seconds allowed for the connection and for the whole exchange.
void SetHttpTimeouts(long connectSeconds, long totalSeconds);

// A value as it goes into a URL's query: everything but letters, digits and "-._~" as %XX.
std::string UrlEncode(const std::string& value);
