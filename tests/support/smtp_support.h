#pragma once
// A loopback mail server for one test (tests/support/smtp_server.py): it takes one user with a
// password, can refuse every message or offer STARTTLS, and ends with the object or after a minute by itself.
#include <string>

class CSmtpTestServer {
public:
    CSmtpTestServer(const std::string& folder, const std::string& password, bool refuseData = false,
                    bool offerStartTls = false);
    ~CSmtpTestServer();
    CSmtpTestServer(const CSmtpTestServer&) = delete;
    CSmtpTestServer& operator=(const CSmtpTestServer&) = delete;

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
