#pragma once
// A loopback mail server for one test (tests/support/smtp_server.py): it takes one user with a
// password, can refuse every message, offer STARTTLS or stall, and ends with the object or after a minute by itself.
#include <string>

class CSmtpTestServer {
public:
    struct Options {
        bool RefuseData = false;
        bool OfferStartTls = false;
        bool UntrustedTls = false;  // STARTTLS offered and taken, with a certificate no one trusts
        bool Stall = false;         // nothing answered, not even the greeting, until Answer()
    };
    CSmtpTestServer(const std::string& folder, const std::string& password, bool refuseData = false,
                    bool offerStartTls = false);
    CSmtpTestServer(const std::string& folder, const std::string& password, const Options& options);
    ~CSmtpTestServer();
    CSmtpTestServer(const CSmtpTestServer&) = delete;
    CSmtpTestServer& operator=(const CSmtpTestServer&) = delete;

    // A stalled server starts answering.
    void Answer() const;
    // 0 when the server did not come up.
    unsigned Port() const { return ListenPort; }
    // The log-ins as "<mechanism> <user> ok|bad" lines.
    std::string AuthLog() const;
    // Message n (from 1): envelope, headers and decoded parts; empty when there is none.
    std::string Message(int n) const;

private:
    std::string Folder;
    int Pid = -1;
    unsigned ListenPort = 0;
};

// A port on 127.0.0.1 where nothing listens.
unsigned UnusedLoopbackPort();
