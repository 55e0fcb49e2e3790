#pragma once
// A stand-in for the card program, for tests only: a thread that watches an exchange folder,
// claims each U.inx, keeps U.ziz while it works, writes U.oux whole and records every request
// it read. It answers from its script first; then CAPTURED with TROUTD 1, 2, ..., VOIDED for a
// void, and the duplicate warning for a repeated account and amount.
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CCardProgramStub {
public:
    CCardProgramStub(std::string folder, std::string userId);
    ~CCardProgramStub();

    // The next answers, whole texts, in the order given.
    void Script(std::string answer);
    // Writes SYS.PCC with this text; RemoveStatus takes it away.
    void WriteStatus(const std::string& text);
    void RemoveStatus();
    // Every request read, in order.
    std::vector<std::string> Requests() const;

    // An answer laid out like a request, one element a pair.
    static std::string Answer(const std::vector<std::pair<std::string, std::string>>& elements);

private:
    void Run();
    std::string Respond(const std::string& request);

    std::string Folder, UserId;
    mutable std::mutex Lock;
    std::deque<std::string> Scripted;
    std::vector<std::string> Read;
    std::vector<std::string> Charged;  // account and amount of each charge
    int NextTroutd = 1;
    std::atomic<bool> Stop{false};
    std::thread Worker;
};
