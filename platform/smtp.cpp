/*
 * Turns a message into MIME text and hands it to libcurl, which speaks SMTP. Connect stores the
 * server settings and tries them with a connect-only run of Perform; SendMessage needs that
 * success first, then runs Perform again with the message. Each run builds its own curl handle
 * from the stored settings and drops it at the end, so no session is kept between calls. While
 * libcurl works, it calls ReadUpload for the outgoing bytes and OnDebug with the server's replies,
 * from which Perform fills LastResponse.
 */
#include "platform/smtp.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/text.h"

namespace {

// Seconds, shared by all connections in the process; atomic, so one thread may set them while
// another sends.
std::atomic<long> ConnectTimeout{15};
std::atomic<long> TotalTimeout{120};

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Takes three bytes at a time as one 24-bit number and cuts it into four 6-bit indexes into
// kBase64. Empty data gives an empty string.
std::string Base64(std::string_view data) {
    std::string out;
    // Rounds up to whole groups of four characters: 5 bytes give (5 + 2) / 3 * 4 = 8.
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        const unsigned v = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8) | uint8_t(data[i + 2]);
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    if (i < data.size()) {
        // One or two bytes are left, padded with zero bits and "=". "Ma" is 0x4D6100, which gives
        // the indexes 19, 22 and 4 and so "TWE="; a single byte gives two characters and "==".
        unsigned v = uint8_t(data[i]) << 16;
        if (i + 1 < data.size()) v |= uint8_t(data[i + 1]) << 8;
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < data.size() ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Base64 in lines of 76 characters, as mail wants them.
std::string Base64Lines(std::string_view data) {
    // Encoded as a whole and cut afterwards, so padding can stand only at the very end: 60 bytes
    // become 80 characters, a line of 76 and one of 4.
    const std::string flat = Base64(data);
    std::string out;
    for (size_t i = 0; i < flat.size(); i += 76) out += flat.substr(i, 76) + "\r\n";
    return out;
}

// Line breaks count as not plain too, since a raw one would end the header.
bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\r' || c == '\n') return false;
    return true;
}

// A header value; anything beyond plain ASCII goes as a UTF-8 encoded word.
std::string HeaderText(std::string_view ansi) {
    std::string clean;
    for (char c : ansi)
        if (c != '\r' && c != '\n') clean += c;  // no header can be smuggled in
    if (IsAscii(clean)) return clean;
    // The text is converted before encoding, because the word declares UTF-8: "Café" becomes
    // "=?UTF-8?B?Q2Fmw6k=?=".
    return "=?UTF-8?B?" + Base64(Utf8FromAnsi(clean)) + "?=";
}

// A display name as a header phrase: one that holds a mail special (a comma would split it
// into two addresses) goes as a quoted string; beyond ASCII as an encoded word.
std::string DisplayName(std::string_view ansi) {
    // HeaderText runs first, so line breaks are gone and the quoting below sees only plain ASCII.
    // The name "Shop, Main" comes back in quotes.
    const std::string text = HeaderText(ansi);
    // An encoded word carries its specials encoded.
    if (text.rfind("=?UTF-8?B?", 0) == 0 || text.find_first_of("()<>[]:;@\\,.\"") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // Inside a quoted string these two need a backslash, or the string would end early or
        // swallow the next character.
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// An address as it may stand in a header: no line breaks, no angle brackets of its own.
std::string CleanAddress(std::string_view address) {
    // Callers add their own angle brackets and join recipients with ", ", so a bracket or comma
    // left in an address would change how the list is read.
    std::string clean;
    for (char c : address)
        if (c != '\r' && c != '\n' && c != '<' && c != '>' && c != ',') clean += c;
    return clean;
}

// Brings both line-end styles to CRLF: "a\nb" and "a\r\nb" both give "a\r\nb". Dropping each
// carriage return first keeps an existing pair from being doubled.
std::string CrLf(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') continue;
        if (text[i] == '\n') out += "\r\n";
        else out += text[i];
    }
    // Any lone carriage return is dropped above; a pair came back as CRLF.
    return out;
}

// Day and month names come from fixed tables because mail dates are English whatever the locale
// is. The time is UTC, which is why the offset is a constant; time 0 would read "Thu, 01 Jan 1970
// 00:00:00 +0000".
std::string DateHeader() {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// A message's own id, unique by time and chance, in the sender's domain.
std::string MessageId(const std::string& fromAddress) {
    // The last "@" counts, and without a domain after it a fixed one is used, so the id keeps its
    // left@right form.
    const size_t at = fromAddress.rfind('@');
    std::string domain = at == std::string::npos ? "" : fromAddress.substr(at + 1);
    if (domain.empty()) domain = "tillora.invalid";
    std::random_device random;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char text[64];
    std::snprintf(text, sizeof text, "<%llx.%08x%08x@", static_cast<unsigned long long>(
                  std::chrono::duration_cast<std::chrono::microseconds>(now).count()), random(), random());
    return text + domain + ">";
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The underscore does not occur in the Base64 alphabet, so no encoded part can contain this line
// by chance.
std::string Boundary() {
    std::random_device random;
    char text[48];
    std::snprintf(text, sizeof text, "=_Tillora_%08x%08x", random(), random());
    return text;
}

// The reading position in a composed message. Data is borrowed: the string must stay alive and
// unchanged until the transfer ends.
struct CUpload {
    const std::string* Data;
    size_t Sent = 0;
};

// libcurl calls this until it gets 0, which marks the end. With 100 bytes to send and room for 64
// the calls return 64, 36 and 0. Sent never passes the size, so the subtraction cannot wrap.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<CUpload*>(user);
    const size_t n = std::min(size * count, upload->Data->size() - upload->Sent);
    std::memcpy(buffer, upload->Data->data() + upload->Sent, n);
    upload->Sent += n;
    return n;
}

// What OnDebug gathers during one run. Last serves a run that succeeded, FirstFailure one that
// failed.
struct CReplies {
    std::string Last;
    std::string FirstFailure;  // the first 4xx or 5xx reply: later ones (QUIT) say less
    bool OffersStartTls = false;  // EHLO's answer listed STARTTLS
};

// "250-STARTTLS" or "250 STARTTLS", a line of EHLO's answer.
bool ListsStartTls(std::string_view line) {
    constexpr std::string_view kWord = "STARTTLS";
    // The shortest match is 12 characters, the code, a separator and the word; checking that first
    // keeps the indexing below in range.
    if (line.size() < 4 + kWord.size() || line.substr(0, 3) != "250" || (line[3] != '-' && line[3] != ' ')) return false;
    const std::string_view word = line.substr(4, kWord.size());
    // Compared without regard to case, and the word must end there or be followed by a space, so
    // "250-STARTTLSX" does not match.
    return std::equal(word.begin(), word.end(), kWord.begin(),
                      [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 32 : a) == b; }) &&
           (line.size() == 4 + kWord.size() || line[4 + kWord.size()] == ' ');
}

// Collects the server's reply lines; what we send (credentials included) is never looked at.
int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    if (type != CURLINFO_HEADER_IN) return 0;
    auto* replies = static_cast<CReplies*>(user);
    // The data has no terminating zero, so its size must bound it. One call may hold several
    // lines, which the loop takes one by one.
    std::string_view text(data, size);
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        if (line.empty()) continue;
        // Each line overwrites the one before, so Last ends as the final reply, in the program's
        // code page.
        replies->Last = AnsiFromUtf8(line);
        if (ListsStartTls(line)) replies->OffersStartTls = true;
        if ((line[0] == '4' || line[0] == '5') && replies->FirstFailure.empty()) replies->FirstFailure = replies->Last;
    }
    return 0;
}

}  // namespace

// Builds the headers, then either a single text part or a multipart body with one part per
// attachment. wire is assigned only on success, so a false return leaves it as it was.
bool CSmtpMessage::Compose(std::string& wire) const {
    std::string head;
    head += "Date: " + DateHeader() + "\r\n";
    const std::string from = CleanAddress(FromAddress);
    head += "From: " + (FromName.empty() ? "" : DisplayName(FromName) + " ") + "<" + from + ">\r\n";
    std::string to;
    for (const auto& address : To) to += (to.empty() ? "" : ", ") + CleanAddress(address);
    head += "To: " + to + "\r\n";
    head += "Subject: " + HeaderText(Subject) + "\r\n";
    head += "Message-ID: " + MessageId(from) + "\r\n";
    head += "MIME-Version: 1.0\r\n";
    const std::string type = std::string(Html ? "text/html" : "text/plain") + "; charset=UTF-8";
    // Line ends are settled before encoding; afterwards they are hidden inside the Base64.
    const std::string text = Base64Lines(CrLf(Utf8FromAnsi(Body)));
    if (!Multipart && Attachments.empty()) {
        wire = head + "Content-Type: " + type + "\r\nContent-Transfer-Encoding: base64\r\n\r\n" + text;
        return true;
    }
    const std::string boundary = Boundary();
    std::string body = "--" + boundary + "\r\nContent-Type: " + type +
                       "\r\nContent-Transfer-Encoding: base64\r\n\r\n" + text;
    for (const auto& path : Attachments) {
        std::ifstream file(path, std::ios::binary);
        if (!file) return false;
        const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::string name = HeaderText(BaseName(path));
        std::string quoted;
        for (char c : name)
            if (c != '"' && c != '\\') quoted += c;
        body += "--" + boundary + "\r\nContent-Type: application/octet-stream; name=\"" + quoted +
                "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" + quoted +
                "\"\r\n\r\n" + Base64Lines(data);
    }
    // The two trailing dashes mark the last boundary; without them a reader cannot tell that the
    // message is complete.
    body += "--" + boundary + "--\r\n";
    wire = head + "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n" + body;
    return true;
}

CSmtpConnection::CSmtpConnection() { curl_global_init(CURL_GLOBAL_DEFAULT); }
CSmtpConnection::~CSmtpConnection() { std::fill(Server.Password.begin(), Server.Password.end(), '\0'); }

// Applies from the next Perform on, for every connection object. The first value also limits the
// wait for each server reply.
void CSmtpConnection::SetTimeouts(long connectSeconds, long totalSeconds) {
    ConnectTimeout = connectSeconds;
    TotalTimeout = totalSeconds;
}

// A failed attempt leaves the object not connected, even if an earlier one had succeeded. The
// settings stay stored because SendMessage logs in again with them. Port 0 means 25.
bool CSmtpConnection::Connect(const std::string& server, unsigned loginMethod, const std::string& user,
                              const std::string& password, unsigned port, const std::string& bindAddress) {
    Connected = false;
    // Port 465 speaks TLS from the first byte; every other port offers STARTTLS or nothing.
    const char* scheme = port == 465 ? "smtps://" : "smtp://";
    Server.Url = scheme + server + ":" + std::to_string(port ? port : 25);
    Server.Method = loginMethod;
    Server.User = Utf8FromAnsi(user);
    Server.Password = Utf8FromAnsi(password);
    Server.Bind = bindAddress;
    Connected = Perform(true, nullptr);
    return Connected;
}

// A failed send does not clear Connected, so the caller may try the next message without a new
// Connect.
bool CSmtpConnection::SendMessage(const CSmtpMessage& message) {
    if (!Connected) {
        LastResponse = "Not connected";
        return false;
    }
    return Perform(false, &message);
}

// Does one run, either the log-in alone or a whole message; message may be null only when
// connectOnly is true. Both results are cleared first, so they describe this run alone.
bool CSmtpConnection::Perform(bool connectOnly, const CSmtpMessage* message) {
    LastError = 0;
    LastResponse.clear();
    std::string wire;
    // Composing comes before any network use, so an unreadable attachment costs no connection.
    if (message && !message->Compose(wire)) {
        LastResponse = "An attachment could not be read";
        return false;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        LastResponse = "No connection could be made";
        return false;
    }
    CReplies replies;
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, Server.Url.c_str());
    // Keeps libcurl from using signals for time-outs, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeout.load());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TotalTimeout.load());
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, ConnectTimeout.load());
    // With a log-in TLS is required first: libcurl would send the password in plain to a server
    // that offers STARTTLS and then refuses it. One that offers no STARTTLS is asked again below.
    const bool login = Server.Method >= 1 && Server.Method <= 3;
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(login ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // libcurl calls the debug function only in verbose mode, so without this no reply would be
    // collected.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, OnDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &replies);
    if (!Server.Bind.empty()) curl_easy_setopt(curl, CURLOPT_INTERFACE, Server.Bind.c_str());
    // Indexed by the log-in method. Entry 0 is never used, as the range test lets only 1 to 3
    // through; other values mean no log-in.
    static const char* const kMechanisms[] = {nullptr, "AUTH=CRAM-MD5", "AUTH=LOGIN", "AUTH=PLAIN"};
    if (Server.Method >= 1 && Server.Method <= 3) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, Server.User.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, Server.Password.c_str());
        curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, kMechanisms[Server.Method]);
    }
    // libcurl does not copy this list, so it is freed only after the handle is gone.
    curl_slist* recipients = nullptr;
    std::string from;
    CUpload upload{&wire};
    if (connectOnly) {
        curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    } else {
        from = "<" + CleanAddress(message->FromAddress) + ">";
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
        for (const auto& to : message->To)
            recipients = curl_slist_append(recipients, ("<" + CleanAddress(to) + ">").c_str());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
        curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(wire.size()));
    }
    CURLcode result = curl_easy_perform(curl);
    // True only if the server listed STARTTLS and TLS still failed. That excludes the retry below,
    // which needs a server that listed none.
    const bool refusedTls = login && result == CURLE_USE_SSL_FAILED && replies.OffersStartTls;
    if (login && result == CURLE_USE_SSL_FAILED && !replies.OffersStartTls) {
        // The second run starts afresh: old replies must not count as its failure, and the upload
        // goes back to byte 0. Both objects are assigned in place because the handle holds their
        // addresses.
        replies = CReplies();
        upload = CUpload{&wire};
        error[0] = 0;
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
        result = curl_easy_perform(curl);
    }
    long osError = 0;
    // Has to be read before the cleanup, which destroys the handle.
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osError);
    curl_easy_cleanup(curl);
    curl_slist_free_all(recipients);
    if (result == CURLE_OK) {
        LastResponse = replies.Last;
        return true;
    }
    LastError = static_cast<int>(osError);
    // The most telling account wins: the refused TLS, then the server's first 4xx or 5xx reply,
    // then libcurl's own text.
    if (refusedTls) LastResponse = "The server offers TLS and then refuses it (" + replies.FirstFailure + "); the password was not sent";
    else if (!replies.FirstFailure.empty()) LastResponse = replies.FirstFailure;
    else LastResponse = error[0] ? error : curl_easy_strerror(result);
    return false;
}

void SmtpAutodial() {}
void SmtpHangUp() {}
