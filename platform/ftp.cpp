#include "platform/ftp.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <vector>

#include "platform/crypto.h"
#include "platform/ftp_features.h"
#include "platform/http.h"
#include "platform/program.h"

namespace {

constexpr size_t kErrorTextMax = 255;
constexpr const char* kPartSuffix = ".part";

std::atomic<long> ConnectTimeout{15};
std::atomic<long> StallTimeout{60};
std::mutex SettingsLock;  // guards the two paths below and the hosts file
std::string CaFile;
std::string TlsHostsFile;

CURL* Handle(void* curl) { return static_cast<CURL*>(curl); }

std::string HostsFilePath() {
    return TlsHostsFile.empty() ? GetProgramFolder() + "FtpTlsHosts.txt" : TlsHostsFile;
}

std::string HostKey(const std::string& host) {
    std::string key = BareHost(host);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return key;
}

// A host is kept by the name typed and by the address reached: "localhost" and "127.0.0.1"
// are one server, and so is a name whose address another name reached.
bool HasSpokenTls(const std::string& host, const std::string& address) {
    std::lock_guard lock(SettingsLock);
    std::ifstream in(HostsFilePath());
    std::string line;
    while (std::getline(in, line))
        if (line == HostKey(host) || (!address.empty() && line == HostKey(address))) return true;
    return false;
}

void RememberTls(const std::string& host, const std::string& address) {
    std::lock_guard lock(SettingsLock);
    std::vector<std::string> keys = {HostKey(host)};
    if (!address.empty() && HostKey(address) != keys[0]) keys.push_back(HostKey(address));
    {
        std::ifstream in(HostsFilePath());
        std::string line;
        while (std::getline(in, line)) std::erase(keys, line);
    }
    if (keys.empty()) return;
    std::ofstream out(HostsFilePath(), std::ios::app);
    for (const std::string& key : keys) out << key << '\n';
}

// A host name, an IPv4 address or a bracketed IPv6 address: nothing that could end the host
// part of the address or start another.
bool IsHostText(const std::string& host) {
    if (host.empty()) return false;
    return std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_' || c == ':' || c == '[' || c == ']';
    });
}

bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

size_t ReadFromFile(char* data, size_t size, size_t count, void* file) {
    return std::fread(data, size, count, static_cast<FILE*>(file)) * size;
}

}  // namespace

void SetFtpTimeouts(long connectSeconds, long stallSeconds) {
    ConnectTimeout = connectSeconds;
    StallTimeout = stallSeconds;
}

void SetFtpCaFile(const std::string& path) {
    std::lock_guard lock(SettingsLock);
    CaFile = path;
}

void SetFtpTlsHostsFile(const std::string& path) {
    std::lock_guard lock(SettingsLock);
    TlsHostsFile = path;
}

void ResetFtpSettings() {
    SetFtpTimeouts(15, 60);
    SetFtpCaFile("");
    SetFtpTlsHostsFile("");
}

CFtpConnection::CFtpConnection() {
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CFtpConnection::~CFtpConnection() { Close(); }

int CFtpConnection::Perform() {
    ErrorBuffer[0] = 0;
    return curl_easy_perform(Handle(Curl));
}

bool CFtpConnection::Fail(int code) {
    LastError = ErrorBuffer[0] ? ErrorBuffer : curl_easy_strerror(static_cast<CURLcode>(code));
    if (LastError.size() > kErrorTextMax) LastError.resize(kErrorTextMax);
    return false;
}

bool CFtpConnection::Open(const CFtpAccount& account) {
    Close();
    LastError.clear();
    if (!IsHostText(account.Server)) {
        LastError = "The server name is not a host name or address.";
        return false;
    }
    if (HasControlCharacter(account.User) || HasControlCharacter(account.Password)) {
        LastError = "The login holds a control character.";
        return false;
    }
    // Asked before the log-in, as libcurl sends AUTH straight after the greeting and logs in
    // in plain when AUTH is refused: a server that lists AUTH and then refuses it gets nothing.
    const CFtpFeatures features = AskFtpFeatures(account.Server, account.Port, ConnectTimeout, StallTimeout);
    if (features.Address.empty()) {
        LastError = features.Failure;
        return false;
    }
    Account = account;
    Curl = curl_easy_init();
    if (!Curl) {
        LastError = "The connection could not be made.";
        return false;
    }
    CURL* curl = Handle(Curl);
    std::string caFile;
    {
        std::lock_guard lock(SettingsLock);
        caFile = CaFile;
    }
    const std::string url = "ftp://" + account.Server + ":" + std::to_string(account.Port) + "/";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, account.User.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, account.Password.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, ErrorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeout.load());
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, StallTimeout.load());
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, StallTimeout.load() * 1000);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, StallTimeout.load());
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // TLS 1.2 at most: over TLS 1.3 libcurl's data connections end in a way that vsftpd takes
    // for a broken upload (426), and every second upload to it failed.
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_DEFAULT) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2));
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);  // the log-in alone
    // The log-in goes to the server that listed its features, not to another address of its name.
    const std::string& reached = features.Address;
    PinAddress(reached);

    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    int code = Perform();
    Tls = code == CURLE_OK;
    if (code == CURLE_USE_SSL_FAILED) {
        // The server refused AUTH: plain FTP, but never with a server that offers TLS or one
        // that has spoken TLS here, by either its name or its address.
        const char* refusal = features.ListsAuth ? "The server offers TLS and then refuses it; nothing was sent."
                              : HasSpokenTls(account.Server, reached)
                                  ? "The server has spoken TLS before and now refuses it; nothing was sent."
                                  : nullptr;
        if (refusal) {
            Close();
            LastError = refusal;
            return false;
        }
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
        code = Perform();
    }
    if (code != CURLE_OK) {
        Fail(code);
        Close();
        return false;
    }
    if (Tls) RememberTls(account.Server, reached);
    return true;
}

// Every connection of this handle (the log-ins, the transfers) goes to address.
void CFtpConnection::PinAddress(const std::string& address) {
    if (IsNumericHost(Account.Server)) return;
    const std::string bare = BareHost(address);
    const std::string entry = Account.Server + ":" + std::to_string(Account.Port) + ":" +
                              (bare.find(':') != std::string::npos ? "[" + bare + "]" : bare);
    Resolve = curl_slist_append(nullptr, entry.c_str());
    curl_easy_setopt(Handle(Curl), CURLOPT_RESOLVE, static_cast<curl_slist*>(Resolve));
}

bool CFtpConnection::CanSend(const std::string& serverPath) {
    if (!Curl) {
        LastError = "The connection is not open.";
        return false;
    }
    if (HasControlCharacter(serverPath) || serverPath.empty()) {
        LastError = "The server path holds a control character.";
        return false;
    }
    return true;
}

void CFtpConnection::PrepareTransfer(const std::string& serverPath) {
    CURL* curl = Handle(Curl);
    // Every byte but the unreserved ones as %XX, the slashes too: libcurl decodes the path and,
    // told not to change folders, sends it whole.
    const std::string url = "ftp://" + Account.Server + ":" + std::to_string(Account.Port) + "/" + UrlEncode(serverPath);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
    // Active mode only in plain: over TLS libcurl's active data connection goes unprotected.
    curl_easy_setopt(curl, CURLOPT_FTPPORT, !Tls && !Account.Passive ? "-" : nullptr);
}

bool CFtpConnection::GetFile(const std::string& serverPath, const std::string& localPath) {
    Missing = false;
    if (!CanSend(serverPath)) return false;
    const std::string part = localPath + "." + UniqueNameText() + kPartSuffix;
    FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) {
        LastError = "The local file could not be made.";
        return false;
    }
    CURL* curl = Handle(Curl);
    PrepareTransfer(serverPath);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    const int code = Perform();
    const bool closed = std::fclose(file) == 0;
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    if (code != CURLE_OK || !closed || !ReplaceFile(part, localPath)) {
        RemoveFile(part);
        Missing = code == CURLE_REMOTE_FILE_NOT_FOUND;
        if (code != CURLE_OK) return Fail(code);
        LastError = "The local file could not be written.";
        return false;
    }
    return true;
}

bool CFtpConnection::PutFile(const std::string& localPath, const std::string& serverPath) {
    if (!CanSend(serverPath)) return false;
    FILE* file = std::fopen(localPath.c_str(), "rb");
    if (!file) {
        LastError = "The local file could not be read.";
        return false;
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    const std::string part = serverPath + "." + UniqueNameText() + kPartSuffix;
    curl_slist* rename = curl_slist_append(nullptr, ("RNFR " + part).c_str());
    rename = curl_slist_append(rename, ("RNTO " + serverPath).c_str());
    CURL* curl = Handle(Curl);
    PrepareTransfer(part);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadFromFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, file);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size < 0 ? 0 : size));
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, rename);
    const int code = Perform();
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
    curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    curl_slist_free_all(rename);
    std::fclose(file);
    if (code == CURLE_OK) return true;
    Fail(code);
    RemoveServerFile(part);
    return false;
}

// Takes away what a failed upload left under its temporary name, while the connection that
// made it is still there; failing that, the file stays.
void CFtpConnection::RemoveServerFile(const std::string& serverPath) {
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(Handle(Curl), CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK || socket == CURL_SOCKET_BAD) return;
    const std::string told = LastError;
    (void)Command("DELE " + serverPath);
    LastError = told;  // the upload's failure stays the one told
}

bool CFtpConnection::Command(const std::string& command) {
    CURL* curl = Handle(Curl);
    curl_slist* commands = curl_slist_append(nullptr, command.c_str());
    const std::string url = "ftp://" + Account.Server + ":" + std::to_string(Account.Port) + "/";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, commands);
    const int code = Perform();
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(commands);
    return code == CURLE_OK || Fail(code);
}

bool CFtpConnection::FolderCommand(const char* verb, const std::string& serverPath) {
    if (!CanSend(serverPath)) return false;
    return Command(verb + std::string(" ") + serverPath);
}

bool CFtpConnection::MakeFolder(const std::string& serverPath) { return FolderCommand("MKD", serverPath); }

bool CFtpConnection::RemoveFolder(const std::string& serverPath) { return FolderCommand("RMD", serverPath); }

void CFtpConnection::Close() {
    WipeText(Account.Password);
    if (!Curl) return;
    curl_easy_cleanup(Handle(Curl));  // sends QUIT on the open connection
    Curl = nullptr;
    curl_slist_free_all(static_cast<curl_slist*>(Resolve));
    Resolve = nullptr;
    Tls = false;
}
