#pragma once
// The caller-ID box: every incoming call comes as one fixed-column text of up to 61 bytes on a
// serial port. A listener thread only opens the port, reads and hands over what came; the
// window that started it reads the records, finds the caller and fills its lists on its own
// thread, so that the listener never waits for the window nor for a data file.
//
//     CallerIdState.SetNotify([window] { ::PostMessage(window, kCallerIdMessage); });
//     StartCallerIdListener(CallerIdState, LocalSet.CallerIdPort, Thread);
//     ...  // on kCallerIdMessage: for (auto& e : CallerIdState.TakeEvents()) ...
//     CallerIdState.Stop = 1; Thread.join();
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What the listener has to say; taken by the window on its own thread.
struct CCallerIdEvent {
    enum class Kind {
        Log,     // a line for the top of the calling log
        Record,  // a received text with the result of its read
        Box,     // a message the serial port would show
        Beep,    // the listener has ended
    };
    Kind What = Kind::Log;
    std::string Text;
    int ReadResult = 0;
};

class CCallerIdState {
public:
    // 1 asks the listener to end; set by the window's close, cleared when the window opens.
    std::atomic<uint8_t> Stop{0};

    // The window's thread only: the texts of the last good record and the customer it matched
    // (0: none).
    std::string FieldA, FieldB, Phone, Caller;
    uint16_t CustomerId = 0;

    // Fills the four texts from a received record; false (texts untouched) unless column 12 of
    // the trimmed text is "G".
    bool ParseCallerRecord(const std::string& record);
    // "%-15s %-14s %-5s" of the caller, the phone and field B.
    std::string LogLine() const;
    // Empties the texts, forgets the customer and the notify; the stop flag stays.
    void Clear();

    // The listener's side, any thread: queued, and the window told.
    void Post(CCallerIdEvent event);
    // The window's side: what was posted, oldest first.
    std::vector<CCallerIdEvent> TakeEvents();
    void SetNotify(std::function<void()> notify);

private:
    std::mutex Lock;
    std::vector<CCallerIdEvent> Events;
    std::function<void()> Notify;
};

extern CCallerIdState CallerIdState;
// 1 from the moment a listener is started until it has ended, 0 otherwise.
extern std::atomic<int> CallerIdListening;

// Starts a listener on port "com<comNumber>" into thread (a finished one there is joined
// first). False, nothing started, while one is listening or when no thread can be made.
bool StartCallerIdListener(CCallerIdState& state, unsigned comNumber, std::thread& thread);
// The listener's work on the calling thread: up to 10 attempts to open and listen, 400 ms
// apart, until the stop flag is set; then the listening flag cleared and a Beep event.
void ListenForCallers(CCallerIdState& state, unsigned comNumber);

