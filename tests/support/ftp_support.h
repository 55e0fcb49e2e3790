#pragma once
// A loopback FTP server for one test (tests/support/ftp_server.py on pyftpdlib): one user with
// a password, plain or offering TLS with a certificate made for the run; it ends with the
// object or after a minute by itself.
#include <string>

class CFtpTestServer {
public:
    struct Options {
        bool Tls = false;
        bool UntrustedTls = false;  // TLS with a certificate that CaFile() does not vouch for
        bool TlsRequired = false;   // with Tls: no log-in and no data connection outside TLS
        bool TlsRefused = false;    // AUTH TLS listed in its features, then AUTH answered 534
        // Downloads of a file of these names fail: a passing failure (451), half the file and
        // then a dropped connection, or no answer at all.
        std::string RefuseDownload = {};
        std::string DropDownload = {};
        std::string StallDownload = {};
    };
    CFtpTestServer(const std::string& folder, const std::string& password, const Options& options);
    ~CFtpTestServer();
    CFtpTestServer(const CFtpTestServer&) = delete;
    CFtpTestServer& operator=(const CFtpTestServer&) = delete;

    // 0 when the server did not come up.
    unsigned Port() const { return ListenPort; }
    // The user's home folder on the local disk, ending with '/'.
    std::string Home() const { return Folder + "/root/"; }
    // The certificate to trust for this server (TLS only).
    std::string CaFile() const { return Folder + "/ca.pem"; }
    // The commands received, one a line, passwords left out; USER and PASS end in "(TLS)" or
    // "(plain)", the channel they came on.
    std::string Commands() const;

private:
    std::string Folder;
    int Pid = -1;
    unsigned ListenPort = 0;
};
