#pragma once
// The HTTP/1.0 client class of the web windows: one request at a time.
#include <string>

class Request {
public:
    // A form POST (formPost) or a GET of the address. body is sent (a POST without a body when
    // empty) and on return holds the request text that was sent; header and reply receive the
    // reply's header and body. On any failure shows "Retrieve Failed", leaves the three texts
    // as they were and returns false.
    bool Retrieve(bool formPost, const std::string& address, std::string& body, std::string& header,
                  std::string& reply);
};

constexpr const char* kRetrieveFailed = "Retrieve Failed";
