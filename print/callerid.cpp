/*
 * Runs the caller-ID listener on a thread of its own and passes what it finds to a window through
 * a locked queue. StartCallerIdListener takes the listening flag and starts ListenForCallers,
 * which repeats Attempt; what an attempt has to tell goes through Post, which queues it and calls
 * the notify. The window empties the queue with TakeEvents and cuts records into columns with
 * ParseCallerRecord. Lock guards the queue and the notify, but not the caller texts.
 */
#include "print/callerid.h"

#include <chrono>
#include <cstdio>
#include <system_error>
#include <utility>

#include "print/serialport.h"

CCallerIdState CallerIdState;
std::atomic<int> CallerIdListening{0};

namespace {

constexpr int kAttempts = 10;
constexpr int kStartWaitMs = 300;
constexpr int kRetryWaitMs = 400;
// A read gives up after this long without a first byte, so that the stop flag is seen soon.
constexpr unsigned kFirstByteWaitMs = 100;
constexpr int kRecordBytes = 61;
constexpr unsigned kReadMultiplierMs = 30;

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The columns [from, from + width) of text, as far as it reaches, trimmed.
std::string Column(const std::string& text, size_t from, size_t width) {
    if (from >= text.size()) return "";
    return Trimmed(text.substr(from, width));
}

// Waits ms, or less once the stop flag is set.
void Pause(const CCallerIdState& state, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!state.Stop && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void Log(CCallerIdState& state, const char* text) { state.Post({CCallerIdEvent::Kind::Log, text, 0}); }

// One attempt: open, set up, listen until the stop flag or a failed read.
void Attempt(CCallerIdState& state, const std::string& portName) {
    CSerialPort port;
    port.SendMessagesTo([&state](const std::string& text) { state.Post({CCallerIdEvent::Kind::Box, text, 0}); });
    if (state.Stop) return;
    if (!port.Open(portName)) {
        Log(state, "Cannot open Communication Port.");
        return;
    }
    if (state.Stop) return;
    if (!port.SetState(9600, 8, 0, 0, 0)) {
        Log(state, "GetCommState Error");
        return;
    }
    if (state.Stop) return;
    if (!port.SetTimeouts(0, kReadMultiplierMs, 0, 0, 0)) {
        Log(state, "SetCommTimeouts function failed");
        port.Close();
        return;
    }
    if (state.Stop) return;
    Log(state, "Listening");
    while (!state.Stop) {
        std::string text;
        bool failed = false;
        // A read that brings no text is not a failure: the loop goes round and looks at Stop
        // again.
        const int result = port.ReadRecord(text, kRecordBytes, kFirstByteWaitMs, failed);
        if (failed) break;
        if (text.empty() || state.Stop) continue;
        state.Post({CCallerIdEvent::Kind::Record, text, result});
    }
    port.Close();
}

}  // namespace

bool CCallerIdState::ParseCallerRecord(const std::string& record) {
    // Columns count from the first character that is not a blank. Of a full 61-byte text the
    // caller gets columns 47 to 60, 14 characters.
    const std::string text = Trimmed(record);
    // A text too short to reach column 12 has no mark there.
    if (text.size() < 13 || text[12] != 'G') return false;
    FieldA = Column(text, 17, 5);
    FieldB = Column(text, 23, 8);
    Phone = Column(text, 32, 14);
    Caller = Column(text, 47, 15);
    return true;
}

std::string CCallerIdState::LogLine() const {
    char line[128];
    std::snprintf(line, sizeof line, "%-15s %-14s %-5s", Caller.c_str(), Phone.c_str(), FieldB.c_str());
    return line;
}

void CCallerIdState::Clear() {
    FieldA.clear();
    FieldB.clear();
    Phone.clear();
    Caller.clear();
    CustomerId = 0;
    // SetNotify takes Lock itself, and the mutex is not recursive, so this call must come before
    // the lock below.
    SetNotify(nullptr);
    std::lock_guard lock(Lock);
    Events.clear();
}

void CCallerIdState::Post(CCallerIdEvent event) {
    std::function<void()> notify;
    {
        std::lock_guard lock(Lock);
        Events.push_back(std::move(event));
        // Copied here and called after the lock is released, so that the notify may itself call
        // TakeEvents without a deadlock.
        notify = Notify;
    }
    if (notify) notify();
}

std::vector<CCallerIdEvent> CCallerIdState::TakeEvents() {
    std::lock_guard lock(Lock);
    return std::exchange(Events, {});
}

void CCallerIdState::SetNotify(std::function<void()> notify) {
    std::lock_guard lock(Lock);
    Notify = std::move(notify);
}

void ListenForCallers(CCallerIdState& state, unsigned comNumber) {
    Pause(state, kStartWaitMs);
    const std::string portName = "com" + std::to_string(comNumber);
    // The count also covers attempts that did listen before a read failed; it does not start again
    // after a success.
    for (int attempt = 0; attempt < kAttempts && !state.Stop; ++attempt) {
        Attempt(state, portName);
        if (state.Stop) break;
        if (attempt + 1 < kAttempts) Pause(state, kRetryWaitMs);
    }
    // Cleared first, so that whoever hears the beep finds the listener ended.
    CallerIdListening = 0;
    state.Post({CCallerIdEvent::Kind::Beep, "", 0});
}

bool StartCallerIdListener(CCallerIdState& state, unsigned comNumber, std::thread& thread) {
    int idle = 0;
    // Checks and sets the flag in one step, so that of two starts at once only one goes on. Stop
    // is left alone: if it is still 1, the new listener ends at once with a Beep.
    if (!CallerIdListening.compare_exchange_strong(idle, 1)) return false;
    // Assigning to a std::thread that is still joinable would end the program.
    if (thread.joinable()) thread.join();
    try {
        thread = std::thread([&state, comNumber] { ListenForCallers(state, comNumber); });
    } catch (const std::system_error&) {
        // Given back, or no later start could succeed.
        CallerIdListening = 0;
        return false;
    }
    return true;
}
