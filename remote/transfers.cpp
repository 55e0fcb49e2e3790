/*
 * Moves the exchange's files between this register and the FTP server. Each job gets its
 * connection from OpenExchangeConnection, which loads the login and gives a failure text when it
 * can't connect. SendReport builds one report file and uploads it; the three download jobs differ
 * only in file names and row text and share GetStoreFiles. LookForNewStores fetches the store
 * register and replaces the names in Head with it, and tells its failures in message boxes where
 * the others write activity rows.
 */
#include "remote/transfers.h"

#include <charconv>
#include <vector>

#include "platform/crypto.h"
#include "platform/file.h"
#include "platform/ftp.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/ui_thread.h"
#include "platform/wnd.h"
#include "remote/jobs.h"
#include "remote/keyvalue.h"
#include "remote/paths.h"
#include "store/head.h"
#include "store/localset.h"
#include "web/webgen.h"

namespace {

constexpr const char* kNoErrorText = "No error message is available.";
constexpr size_t kStoreNameMax = 23;

// A row of the exchange activity list: no column of its own, the time, the job and the outcome.
void JobRow(const std::string& job, const std::string& outcome) {
    CDateTime::Parts parts;
    std::string time;
    // The row is written even if the time can't be formatted; its time column is then blank.
    if (!CDateTime::Now().GetParts(parts) || !FormatLocaleTime(parts, true, time)) time.clear();
    AddRemoteLog("", time, job, outcome);
}

// A row's outcome names a server that took the password in clear.
std::string Outcome(const CFtpConnection& ftp, const std::string& outcome) {
    return ftp.UsesTls() ? outcome : outcome + " (plain FTP, no TLS)";
}

uint8_t ThisStore() {
    std::lock_guard lock(HeadMutex);
    return Head.StoreNumber;
}

// Clears a job's busy flag when the job ends, after its connection is closed.
class CBusyClear {
public:
    explicit CBusyClear(std::atomic<int32_t>& flag) : Flag(flag) {}
    ~CBusyClear() { Flag = 0; }
    // A copy would clear the flag at its own end, while the job might still be running.
    CBusyClear(const CBusyClear&) = delete;
    CBusyClear& operator=(const CBusyClear&) = delete;

private:
    std::atomic<int32_t>& Flag;
};

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

bool IsAllStores(const std::string& list) {
    if (list.size() != 3) return false;
    // Setting bit 0x20 turns an upper-case letter into its lower-case form ('A' 0x41 becomes
    // 0x61), so "All" and "ALL" both match.
    for (size_t i = 0; i < 3; ++i)
        if ((list[i] | 0x20) != "all"[i]) return false;
    return true;
}

std::vector<std::string> Tokens(const std::string& list) {
    std::vector<std::string> tokens;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        // Empty pieces are dropped, so the outer commas of ",3,7," do no harm and the result is
        // "3" and "7".
        if (end > start) tokens.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

// The token's integer value as the store choice writes it; its low 8 bits name the store.
uint8_t StoreOfToken(const std::string& token) {
    size_t at = 0;
    while (at < token.size() && token[at] == ' ') ++at;
    // Stays 0 when the token has no leading digits, so such a token names store 0. A larger number
    // wraps: 258 gives store 2.
    long value = 0;
    std::from_chars(token.data() + at, token.data() + token.size(), value);
    return static_cast<uint8_t>(value & 0xFF);
}

// The result tells only whether the connection failed. A failed download neither changes it nor
// writes a row, and failureJob is used just for the connection's row.
bool GetStoreFiles(const std::string& stores, std::string (*local)(uint8_t), std::string (*remote)(uint8_t),
                   const char* failureJob) {
    CWaitCursor wait;
    CFtpConnection ftp;
    std::string failure;
    if (!OpenExchangeConnection(ftp, failure)) {
        JobRow(failureJob, failure);
        return true;
    }
    if (IsAllStores(stores)) {
        // The numbers are collected under the lock and the files fetched after its release, so
        // slow transfers don't keep others waiting for Head.
        std::vector<uint8_t> named;
        {
            std::lock_guard lock(HeadMutex);
            for (int n = 0; n < 256; ++n)
                if (Head.StoreNames[n][0] != 0) named.push_back(static_cast<uint8_t>(n));
        }
        for (uint8_t n : named) (void)ftp.GetFile(remote(n), local(n));
    } else {
        for (const std::string& token : Tokens(stores)) {
            const uint8_t n = StoreOfToken(token);
            if (!ftp.GetFile(remote(n), local(n))) break;
        }
    }
    ftp.Close();
    return false;
}

bool HasControlCharacter(const std::string& text) {
    // unsigned char matters here: as signed values, bytes from 0x80 up would be negative, fall
    // below 0x20 and make accented names count as control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// A store number of the register file: decimal digits, 0-255.
bool ParseStoreNumber(const std::string& token, uint8_t& store) {
    // Stricter than StoreOfToken: the whole token must be digits. "12" passes; " 12", "-1", "12a"
    // and "256" are refused and leave store unchanged.
    unsigned value = 0;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    if (result.ec != std::errc() || result.ptr != token.data() + token.size() || value > 255) return false;
    store = static_cast<uint8_t>(value);
    return true;
}

}  // namespace

bool OpenExchangeConnection(CFtpConnection& ftp, std::string& failure) {
    CFtpLogin login;
    // Only on the user-interface thread may the login ask for a password, so the thread test is
    // passed along.
    if (LoadFtpLogin(IsUserInterfaceThread(), login) != FtpLoginResult::Ok) {
        failure = kNoFtpPassword;
        return false;
    }
    const CFtpAccount account{login.Server, login.User, login.Password, login.Port, login.Passive};
    WipeText(login.Password);
    const bool opened = ftp.Open(account);
    std::string password = account.Password;
    WipeText(password);
    if (opened) return true;
    // The fallback keeps the caller's row from having an empty outcome.
    failure = ftp.GetLastError().empty() ? kNoErrorText : ftp.GetLastError();
    return false;
}

unsigned SendReport(const CReportUpload& upload) {
    // Must stay declared before ftp: locals are destroyed in reverse order, so the connection goes
    // first and the flag is cleared last, on every return path. The flag is not set here; whoever
    // starts the upload has to do that, and Busy must not be null.
    CBusyClear clear(*upload.Busy);
    CFtpConnection ftp;
    std::string failure;
    // Connecting comes before Write, so no report is built when the server can't be reached.
    if (!OpenExchangeConnection(ftp, failure)) {
        JobRow(upload.ConnectJob, failure);
        return 1;
    }
    std::string why;
    if (!upload.Write(&why)) {
        // A window only from the user-interface thread; a worker leaves its row alone.
        if (why == kReportLowMemory && IsUserInterfaceThread()) AfxMessageBox(kReportLowMemory);
        // The low-memory text has line breaks, which become blanks to fit one row. Other reasons
        // from Write are shown just as "Failed".
        JobRow(upload.Job, why == kReportLowMemory ? OneLine(why) : "Failed");
        return 1;
    }
    // Read once, so that the local and remote names are for the same store even if Head changes
    // meanwhile.
    const uint8_t store = ThisStore();
    if (!ftp.PutFile(upload.Local(store), upload.Remote(store))) {
        JobRow(upload.Job, "Failed");
        return 1;
    }
    JobRow(upload.Job, Outcome(ftp, "Sent"));
    return 0;
}

bool GetTodaysSales(std::string stores) {
    return GetStoreFiles(stores, TodaySalesFileLocal, TodaySalesFileRemote, "QReport Failed");
}

bool GetDetailedSales(std::string stores) {
    return GetStoreFiles(stores, DailySalesFileLocal, DailySalesFileRemote, "Detail Report Failed");
}

bool GetInventoryData(std::string stores) {
    return GetStoreFiles(stores, InventoryFileLocal, InventoryFileRemote, "Inventory Failed");
}

void LookForNewStores() {
    CWaitCursor wait;
    bool loaded = false;
    {
        CFtpConnection ftp;
        std::string failure;
        if (!OpenExchangeConnection(ftp, failure)) {
            AfxMessageBox("Register connection failed");
            return;
        }
        // The enclosing block closes the connection before the file is read or the message below
        // waits for the user.
        loaded = ftp.GetFile(RegisterFileRemote(), RegisterFileLocal());
    }
    if (!loaded) {
        AfxMessageBox("Failed to load store information");
        return;
    }
    std::string names, numbers;
    {
        CFile file;
        if (LocalSet.OpenFile(file, RegisterFileLocal(), OpenFlags::ReadShared) != 0) {
            AfxMessageBox("Failed to read store information");
            return;
        }
        (void)FindKeyValue(file, "names", names);
        (void)FindKeyValue(file, "numbers", numbers);
    }
    // The two lists are paired by position: names "Main,North" with numbers "0,4" make store 0
    // Main and store 4 North.
    const std::vector<std::string> nameTokens = Tokens(names), numberTokens = Tokens(numbers);
    std::vector<std::pair<uint8_t, std::string>> stores;
    unsigned skipped = 0;
    for (size_t k = 0; k < numberTokens.size(); ++k) {
        uint8_t store = 0;
        // A number without a matching name gets an empty one, which leaves that store unnamed.
        std::string name = k < nameTokens.size() ? nameTokens[k] : std::string();
        if (!ParseStoreNumber(numberTokens[k], store) || HasControlCharacter(name)) {
            ++skipped;
            continue;
        }
        if (name.size() > kStoreNameMax) name.resize(kStoreNameMax);
        stores.emplace_back(store, name);
    }
    (void)ChangeHead([&stores](CHead& head) {
        // Clearing all names first removes stores the register no longer lists. Both loops run in
        // one ChangeHead call, so the table is replaced as one change. If a number occurs twice,
        // its later name wins.
        for (auto& entry : head.StoreNames) std::fill(std::begin(entry), std::end(entry), '\0');
        for (const auto& [store, name] : stores) SetFieldText(head.StoreNames[store], name);
    });
    // Shown after the change, so bad entries don't hold back the good ones.
    if (skipped != 0)
        AfxMessageBox("The store register holds " + std::to_string(skipped) +
                      " entries that are no store number and name; they were left out.");
}
