/*
 * Plays the card program for the tests on a thread of its own. The thread polls the folder for the
 * user's .inx request, claims it by renaming, marks itself busy with a .ziz file and puts the
 * answer in place as .oux. Scripted answers are used up first, in order; after that it captures
 * charges, refuses repeated ones and confirms voids. The test thread and the worker share the
 * script and the recorded requests under Lock.
 */
#include "card_program_stub.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Element(const std::string& text, const std::string& tag) {
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    const size_t from = text.find(open);
    if (from == std::string::npos) return "";
    const size_t to = text.find(close, from);
    return to == std::string::npos ? "" : text.substr(from + open.size(), to - from - open.size());
}

// Writes under another name and renames when the stream is closed, so a reader polling for path
// never sees half a file.
void WriteWhole(const std::string& path, const std::string& text) {
    const std::string partial = path + ".part";
    { std::ofstream(partial, std::ios::binary) << text; }
    fs::rename(partial, path);
}

}  // namespace

// Run starts inside the initializer list, and members are initialized in the order the class
// declares them, so Worker has to be declared after everything Run uses.
CCardProgramStub::CCardProgramStub(std::string folder, std::string userId)
    : Folder(std::move(folder)), UserId(std::move(userId)), Worker([this] { Run(); }) {}

CCardProgramStub::~CCardProgramStub() {
    // Run tests Stop only between exchanges, so a request already claimed is still answered before
    // join returns.
    Stop = true;
    Worker.join();
}

void CCardProgramStub::Script(std::string answer) {
    std::lock_guard hold(Lock);
    Scripted.push_back(std::move(answer));
}

void CCardProgramStub::WriteStatus(const std::string& text) { WriteWhole(Folder + "SYS.PCC", text); }
void CCardProgramStub::RemoveStatus() { fs::remove(Folder + "SYS.PCC"); }

std::vector<std::string> CCardProgramStub::Requests() const {
    std::lock_guard hold(Lock);
    return Read;
}

// Values are inserted as they are, without escaping.
std::string CCardProgramStub::Answer(const std::vector<std::pair<std::string, std::string>>& elements) {
    std::string text = "<XML_FILE><XML_REQUEST>\r\n";
    for (const auto& [tag, value] : elements) text += "<" + tag + ">" + value + "</" + tag + ">\r\n";
    return text + "</XML_REQUEST></XML_FILE>\r\n";
}

std::string CCardProgramStub::Respond(const std::string& request) {
    std::lock_guard hold(Lock);
    Read.push_back(request);
    if (!Scripted.empty()) {
        std::string answer = std::move(Scripted.front());
        Scripted.pop_front();
        return answer;
    }
    const std::string command = Element(request, "COMMAND");
    if (command == "3" || command == "43")
        return Answer({{"RESULT", "VOIDED"}, {"AUTH_CODE", "VOIDED"}, {"TROUTD", Element(request, "TROUTD")}});
    const std::string charge = Element(request, "ACCT_NUM") + "|" + Element(request, "TRANS_AMOUNT");
    // Account and amount together identify a charge, such as "4111111111111111|25.00". An account
    // resent with a leading F is therefore a new charge.
    for (const std::string& earlier : Charged)
        if (earlier == charge)
            return Answer({{"RESULT", "Error"}, {"AUTH_CODE", "DUPLICATE TRANS"}, {"REFERENCE", "DUP"}});
    Charged.push_back(charge);
    // Braced lists are evaluated left to right, so both elements carry the same number, "OK1" and
    // "1", before it moves on.
    return Answer({{"RESULT", "CAPTURED"}, {"AUTH_CODE", "OK" + std::to_string(NextTroutd)},
                   {"TROUTD", std::to_string(NextTroutd++)}});
}

void CCardProgramStub::Run() {
    const std::string request = Folder + UserId + ".inx";
    const std::string claimed = Folder + UserId + ".inx.stub";
    const std::string busy = Folder + UserId + ".ziz";
    while (!Stop) {
        std::error_code error;
        // The rename fails while there is no request, and otherwise takes it in one step.
        fs::rename(request, claimed, error);
        if (error) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        { std::ofstream(busy) << "busy"; }
        std::stringstream text;
        text << std::ifstream(claimed, std::ios::binary).rdbuf();
        fs::remove(claimed);
        const std::string answer = Respond(text.str());
        WriteWhole(Folder + UserId + ".oux", answer);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fs::remove(busy);
    }
}
