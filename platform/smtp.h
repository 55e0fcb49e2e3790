#pragma once
// The SMTP client: one connection, one message at a time, on libcurl. Texts come in code page
// 1252 and go out as UTF-8. The connection offers STARTTLS use whenever the server does, and
// every step has a time-out, so a dead server never holds the caller for long.
#include <string>
#include <vector>

// Log-in methods, as the store settings keep them.
constexpr unsigned kSmtpMethodNone = 0;
constexpr unsigned kSmtpMethodCramMd5 = 1;
constexpr unsigned kSmtpMethodLogin = 2;
constexpr unsigned kSmtpMethodPlain = 3;

// One message to send.
struct CSmtpMessage {
    std::string FromAddress;
    std::string FromName;
    std::vector<std::string> To;
    std::string Subject;
    std::string Body;
    bool Html = false;       // the body is an HTML page
    bool Multipart = false;  // sent as a MIME multipart message even without attachments
    std::vector<std::string> Attachments;  // file paths

    // The whole message as it goes over the wire (UTF-8, CRLF line ends, base64 parts).
    // False when an attachment cannot be read.
    bool Compose(std::string& wire) const;
};

class CSmtpConnection {
public:
    CSmtpConnection();
    ~CSmtpConnection();
    CSmtpConnection(const CSmtpConnection&) = delete;
    CSmtpConnection& operator=(const CSmtpConnection&) = delete;

    // Greets and logs in (method 0: no log-in); true when the server took us. bindAddress, when
    // not empty, is the local address or interface the connection leaves from.
    bool Connect(const std::string& server, unsigned loginMethod, const std::string& user,
                 const std::string& password, unsigned port, const std::string& bindAddress);
    // True when the server took the message.
    bool SendMessage(const CSmtpMessage& message);
    // The server's last reply line, or the client's own account of what went wrong.
    std::string GetLastResponse() const { return LastResponse; }
    // The system error of the last failed connection (111 for a refused one), else 0.
    int GetLastError() const { return LastError; }

    // Seconds allowed for the connection and for each whole exchange.
    static void SetTimeouts(long connectSeconds, long totalSeconds);

private:
    struct Settings {
        std::string Url, User, Password, Bind;
        unsigned Method = 0;
    };
    bool Perform(bool connectOnly, const CSmtpMessage* message);

    Settings Server;
    bool Connected = false;
    std::string LastResponse;
    int LastError = 0;
};

// There is no dial-up on this system: a connection is always there.
void SmtpAutodial();
void SmtpHangUp();
