/*
 * Keeps the card processor's settings in a file and talks to the processor through small files in
 * an exchange folder. A request goes out as .inx, the answer comes back as .oux, and both names
 * are built from the folder and user id in LocalSet. ClearAnswer belongs before WriteRequest,
 * because WaitAnswer takes whatever .oux file it finds for the reply. Several steps reload the
 * settings first, which replaces unsaved changes in the object. Most results are file causes, with
 * 0 for success.
 */
#include "tender/pccharge.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "store/localset.h"
#include "store/sounds.h"

CPCChargeSet PCChargeSettings;

CPCChargeSet::CPCChargeSet() {
    // The object is written to the file as raw bytes, so the fill gives every byte a defined
    // value, gaps between fields included.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    TimeoutSeconds = kDefaultProcessorTimeout;
}

int CPCChargeSet::Load() {
    CFile file;
    // Settings another register is saving are waited for, never replaced by the defaults.
    int cause = LocalSet.OpenFile(file, LocalSet.GetFileName("PPC"), OpenFlags::ReadShared);
    if (cause == FileCause::NotFound) return WriteDefaults();
    if (cause != 0) return cause;
    file.Read(this, sizeof *this);  // a shorter file fills only what it holds
    return 0;
}

int CPCChargeSet::WriteDefaults() {
    CFile file;
    bool created = false;
    int cause = LocalSet.OpenOrCreate(
        file, LocalSet.GetFileName("PPC"), OpenFlags::ReadWrite,
        [this](CFile& made) { return made.Write(this, sizeof *this) && made.Flush(); }, &created);
    if (cause != 0) return cause;
    // Another register may have made the file since Load failed to find it. Its settings are then
    // read and not overwritten.
    if (!created) {
        file.SeekToBegin();
        file.Read(this, sizeof *this);
    }
    return 0;
}

int CPCChargeSet::Save() {
    CFile file;
    int cause = LocalSet.OpenFile(file, LocalSet.GetFileName("PPC"), OpenFlags::ReadWrite);
    if (cause != 0) return cause;
    // LastCause can be 0 even though a step failed; Generic then keeps the failure from being
    // returned as success.
    if (file.SeekToBegin() != 0 || !file.Write(this, sizeof *this) || !file.Flush())
        return file.LastCause() ? file.LastCause() : FileCause::Generic;
    return 0;
}

// ---- The exchange folder ----

bool IsCardFolderUsable(const std::string& folder) {
    // CardExchangeFile joins the parts without adding a separator, so the folder must end in a
    // slash. A lone "/" is refused by the size test.
    return folder.size() > 1 && folder.front() == '/' && folder.back() == '/';
}

bool IsCardUserIdUsable(const std::string& userId) {
    // The id becomes the start of a file name, so a slash in it would point to another folder.
    return !userId.empty() && userId != "." && userId != ".." && userId.find('/') == std::string::npos;
}

namespace {

bool ExchangeUsable() {
    return IsCardFolderUsable(FieldText(LocalSet.CardFolder)) && IsCardUserIdUsable(FieldText(LocalSet.CardUserId));
}

// 0 when the file is gone or was never there, else the cause it stays for.
int RemoveExchangeFile(const std::string& path) {
    std::error_code error;
    // remove returns false without an error when there was nothing to remove, which counts as
    // success here.
    if (std::filesystem::remove(path, error) || !error) return 0;
    if (error == std::errc::no_such_file_or_directory) return 0;
    const int cause = CFile::CauseFromErrno(error.value(), path);
    return cause ? cause : FileCause::Generic;
}

// An error while looking counts as not there.
bool IsThere(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Sleeps one poll interval, letting the windows repaint (no input) meanwhile.
void PausePoll() {
    using namespace std::chrono;
    const auto until = steady_clock::now() + milliseconds(kExchangePollMilliseconds);
    for (auto now = steady_clock::now(); now < until; now = steady_clock::now()) {
        PumpPaintMessages();
        // Slices of at most 50 ms keep the windows repainting, and the last one is shortened to
        // end on time.
        std::this_thread::sleep_for(std::min<steady_clock::duration>(milliseconds(50), until - now));
    }
}

}  // namespace

// With folder "/pcc/" and id "reg1", the extension ".inx" gives "/pcc/reg1.inx".
std::string CardExchangeFile(const char* extension) {
    return FieldText(LocalSet.CardFolder) + FieldText(LocalSet.CardUserId) + extension;
}

std::string CardStatusFile() { return FieldText(LocalSet.CardFolder) + "SYS.PCC"; }

std::string ProcessorStatusText(int status) {
    static const char* const kTexts[] = {"PCCharge is not running",      "Batch Function in progress",
                                         "Repair / Compact in progress", "Backup or restore in progress",
                                         "Unable to initialize modem",   "Database backup in progress"};
    if (status >= 0 && status <= 5) return kTexts[status];
    // CheckStatus adds 100 to a file cause to keep it apart from the processor's own digits: 105
    // is cause 5, "accessDenied".
    if (status >= 101 && status <= 114) return FileCauseName(status - 100);
    return "Unknown PC Charge System Error";
}

const char* FileCauseName(int cause) {
    static const char* const kNames[] = {"no error",     "generic error",    "fileNotFound",     "badPath",
                                         "tooManyOpenFiles", "accessDenied", "invalidFile",      "removeCurrentDir",
                                         "directoryFull", "badSeek",         "hardIO",           "sharingViolation",
                                         "lockViolation", "diskFull",        "endOfFile"};
    // Causes outside the table are named as the generic error, so the index stays within its 15
    // names.
    if (cause < 0 || cause > 14) cause = 1;
    return kNames[cause];
}

// Gives -1 when there is no status file, 0 to 9 from the file's first character, or 100 plus a
// file cause when the folder or file cannot be used. A first character that is no digit counts as
// 0.
int CPCChargeSet::CheckStatus() {
    if (!ExchangeUsable()) return 100 + FileCause::BadPath;
    CFile file;
    int cause = 0;
    if (!file.Open(CardStatusFile(), CFile::modeRead | CFile::shareDenyWrite, &cause)) {
        if (cause == FileCause::NotFound) return -1;
        return 100 + (cause >= 3 && cause <= 14 ? cause : FileCause::Generic);
    }
    char digit = 0;
    if (file.Read(&digit, 1) != 1) return 0;  // an empty status file: not running
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

int CPCChargeSet::WriteRequest(const std::string& text) {
    if (!ExchangeUsable()) return FileCause::BadPath;
    const std::string target = CardExchangeFile(".inx");
    // The text is written under a name the processor does not look for and renamed when complete,
    // so it cannot pick up half a request.
    const std::string partial = CardExchangeFile(".inx.new");
    {
        CFile file;
        int cause = 0;
        if (!file.Open(partial, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &cause)) return cause;
        if (!file.Write(text.data(), static_cast<uint32_t>(text.size())) || !file.Flush()) {
            cause = file.LastCause() ? file.LastCause() : FileCause::Generic;
            // Closed before it is removed, as it was opened for exclusive use. On success the end
            // of the block closes it ahead of the rename.
            file.Close();
            RemoveExchangeFile(partial);
            return cause;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, target, error);
    if (!error) return 0;
    RemoveExchangeFile(partial);
    const int cause = CFile::CauseFromErrno(error.value(), target);
    return cause ? cause : FileCause::Generic;
}

void CPCChargeSet::RemoveRequest() {
    if (ExchangeUsable()) RemoveExchangeFile(CardExchangeFile(".inx"));
}

// A leftover answer that cannot be removed gives a nonzero cause; a request sent regardless could
// be matched with that old answer.
int CPCChargeSet::ClearAnswer() {
    (void)Load();
    if (!ExchangeUsable()) return FileCause::BadPath;
    return RemoveExchangeFile(CardExchangeFile(".oux"));
}

// Returns 0 once the file's presence is as wanted, or 1 with a sound after the timeout. The loop
// tests at its end, so even a timeout of 0 looks once.
int CPCChargeSet::Wait(const std::string& path, bool present) {
    (void)Load();
    // A steady clock: a clock set back or forward during the wait changes nothing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::max<int>(TimeoutSeconds, 0));
    do {
        if (IsThere(path) == present) return 0;
        PausePoll();
    } while (std::chrono::steady_clock::now() < deadline);
    PlayChord();
    return 1;
}

int CPCChargeSet::WaitAnswer() { return Wait(CardExchangeFile(".oux"), true); }
// Waits for the .ziz file to go; when there is none it returns at once.
int CPCChargeSet::WaitDone() { return Wait(CardExchangeFile(".ziz"), false); }

bool CPCChargeSet::ReadAnswer(std::string& text) {
    (void)Load();
    text.clear();
    CFile file;
    if (!file.Open(CardExchangeFile(".oux"), CFile::modeRead | CFile::shareDenyWrite)) {
        PlayChord();
        return false;
    }
    // The one extra byte reveals an answer that is too long: exactly kMaxAnswerLength characters
    // are accepted, one more gives false, with the text cut at that point.
    text.resize(kMaxAnswerLength + 1);
    const uint32_t got = file.Read(text.data(), static_cast<uint32_t>(text.size()));
    text.resize(got);
    return got <= kMaxAnswerLength;
}

void CPCChargeSet::DeleteAnswer() {
    (void)Load();
    const std::string path = CardExchangeFile(".oux");
    // An answer file that is already gone brings the message as well, although RemoveExchangeFile
    // alone would count that as success.
    if (!IsThere(path) || RemoveExchangeFile(path) != 0) AfxMessageBox("Unable to delete oux files.");
}
