#pragma once
// The FTP client of the multi-store exchange, on libcurl: one connection a job, logged in when
// it is opened, binary transfers, time-outs on connecting and on a stalled transfer.
//
// TLS (1.2 at most) is used whenever the server offers it, with the certificate verified; a
// failed check is a failed connection, never a reason to go on in plain. Before the log-in the
// server is asked for its features on a connection that sends no login: a server that lists
// AUTH and then refuses it is refused. One that lists no AUTH and refuses it gets plain FTP,
// unless it has spoken TLS to this register before by the name typed or by the address reached
// (both are kept in a small file beside the program), so a stripped offer cannot downgrade it.
// Over TLS the data connection is always passive: in active mode libcurl sends the data in
// clear after PROT P.
//
// Server paths are sent as given, percent-encoded in the request and without changing folders;
// a path with a control character is refused. A download lands beside the local file under a
// name of its own and takes its place only when whole; an upload goes to a name of its own on
// the server (no other register or store picks it at the same time) and is renamed when whole,
// so a reader on either side never sees half a file, and two transfers of one file never
// write into each other.
#include <cstdint>
#include <string>

struct CFtpAccount {
    std::string Server;
    std::string User;
    std::string Password;
    uint16_t Port = 21;
    bool Passive = true;
};

class CFtpConnection {
public:
    CFtpConnection();
    ~CFtpConnection();
    CFtpConnection(const CFtpConnection&) = delete;
    CFtpConnection& operator=(const CFtpConnection&) = delete;

    // Connects and logs in, moving nothing. False with the reason in GetLastError.
    bool Open(const CFtpAccount& account);
    // serverPath over localPath. False (the local file untouched) when it is not there whole.
    bool GetFile(const std::string& serverPath, const std::string& localPath);
    // The last GetFile failed because the server has no such file, not for another reason.
    bool FileWasMissing() const { return Missing; }
    // localPath to serverPath. False when it is not on the server whole under its name.
    bool PutFile(const std::string& localPath, const std::string& serverPath);
    // Makes a folder on the server: false when it cannot, also when it is there already, so that
    // of two registers making one folder at the same moment only one succeeds.
    bool MakeFolder(const std::string& serverPath);
    // Removes an empty folder on the server.
    bool RemoveFolder(const std::string& serverPath);
    // Logs out and closes; the object may be opened again.
    void Close();

    bool IsOpen() const { return Curl != nullptr; }
    // The connection speaks TLS (known once Open succeeded).
    bool UsesTls() const { return Tls; }
    // libcurl's text of the last failure (at most 255 characters), or our own.
    const std::string& GetLastError() const { return LastError; }

private:
    int Perform();
    bool Fail(int code);
    // The connection is open and serverPath may go to the server; else false with the reason.
    bool CanSend(const std::string& serverPath);
    void PrepareTransfer(const std::string& serverPath);
    void PinAddress(const std::string& address);
    void RemoveServerFile(const std::string& serverPath);
    bool Command(const std::string& command);
    bool FolderCommand(const char* verb, const std::string& serverPath);

    void* Curl = nullptr;
    void* Resolve = nullptr;  // the address every connection of the handle goes to
    CFtpAccount Account;
    bool Tls = false;
    bool Missing = false;
    std::string LastError;
    char ErrorBuffer[256] = {};
};

// Seconds allowed for the connection and for a transfer that moves nothing.
void SetFtpTimeouts(long connectSeconds, long stallSeconds);
// The certificates to trust in place of the system's (tests trust their own server); empty
// for the system's.
void SetFtpCaFile(const std::string& path);
// The file of hosts that have spoken TLS to this register; empty for "FtpTlsHosts.txt" beside
// the program.
void SetFtpTlsHostsFile(const std::string& path);
// Puts the three settings above back to their defaults.
void ResetFtpSettings();
