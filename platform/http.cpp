/*
 * Runs one HTTP/1.0 request per call on a libcurl handle of its own and gathers what was sent and
 * what came back through callbacks. The pieces grow in a local CHttpExchange that is moved to the
 * caller only after the transfer succeeds, so a failure leaves the caller's texts as they were.
 * The two time-outs are shared by all requests and read when a request is set up, so a change
 * counts from the next one on.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace {

std::atomic<long> ConnectTimeout{10};
std::atomic<long> TotalTimeout{60};

// libcurl calls this once per piece and takes a return value other than the full byte count as an
// error that ends the transfer.
size_t Collect(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

int KeepSent(CURL*, curl_infotype type, char* data, size_t size, void* target) {
    if (type == CURLINFO_HEADER_OUT || type == CURLINFO_DATA_OUT) static_cast<std::string*>(target)->append(data, size);
    return 0;
}

}  // namespace

void SetHttpTimeouts(long connectSeconds, long totalSeconds) {
    ConnectTimeout = connectSeconds;
    TotalTimeout = totalSeconds;
}

// The bytes are taken as unsigned so that c >> 4 stays within 0 to 15: a space (0x20) gives "%20",
// byte 0xE9 gives "%E9".
std::string UrlEncode(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool HttpRetrieve(bool formPost, const std::string& address, const std::string& body, CHttpExchange& exchange) {
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    CHttpExchange got;
    curl_slist* headers = nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeout.load());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TotalTimeout.load());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &got.Body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &got.Header);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, KeepSent);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &got.Request);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);  // the debug callback sees what is sent; nothing is printed
    if (formPost) {
        headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
        // A header with no value takes out the Expect header that libcurl may add to a POST by
        // itself.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps only the pointer, so body must stay alive until the transfer has ended.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // An error status such as 404 is still a reply and returns true; callers read the status from
    // Header.
    if (result != CURLE_OK) return false;
    exchange = std::move(got);
    return true;
}
