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
    };
    // refuseDownload: a file name whose downloads fail as a busy server's do (451).
    CFtpTestServer(const std::string& folder, const std::string& password, const Options& options,
                   const std::string& refuseDownload = "");
    ~CFtpTestServer();
    CFtpTestServer(const CFtpTestServer&) = delete;
    CFtpTestServer& operator=(const CFtpTestServer&) = delete;

    // 0 when the server did not come up.
    unsigned Port() const { return ListenPort; }
    // The user's home folder on the local disk, ending with '/'.
    std::string Home() const { return Folder + "/root/"; }
    // The certificate to trust for this server (TLS only).
    std::string CaFile() const { return Folder + "/ca.pem"; }
    // The commands received, one a line, passwords left out.
    std::string Commands() const;

private:
    std::string Folder;
    int Pid = -1;
    unsigned ListenPort = 0;
};
