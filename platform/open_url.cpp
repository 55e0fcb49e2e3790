/*
 * Hands a link to the desktop, with the registered browser command as the second way, and shapes
 * the texts around that: the links that may be opened, the support mail and the failure messages.
 * OpenUrl tries ShellOpen first, and only when that fails does it look up a command, split it into
 * words and start it. Results are numbers, with success above 32 from ShellOpen and above 31 from
 * StartProgram; ApplicationFailureText words those up to 32.
 */
#include "platform/open_url.h"

#include <cctype>

#include "platform/launch.h"
#include "platform/shell.h"
#include "platform/text.h"

namespace {

constexpr int kClassesRoot = 0;
constexpr int kKeyNotFound = 2;
constexpr int kStartSucceeded = 31;  // a program start succeeds above this

// Only text is lowered, so start has to be given in lower case.
bool StartsWithNoCase(const std::string& text, const std::string& start) {
    if (text.size() < start.size()) return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != start[i]) return false;
    return true;
}

// The command's words: blanks separate them, double quotes group them.
std::vector<std::string> SplitCommand(const std::string& command) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : command) {
        if (c == '"') {
            quoted = !quoted;
            // A quote opens a word even when nothing stands inside, so "" gives an empty word,
            // while blanks in a row give none.
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

}  // namespace

int ReadRegistryValue(int, const std::string&, std::string& value) {
    value.clear();
    return kKeyNotFound;
}

std::vector<std::string> OpenCommandArguments(const std::string& command, const std::string& target) {
    std::vector<std::string> argv;
    for (const std::string& word : SplitCommand(command)) {
        // The word with %1 and those after it are dropped. "/opt/b w" -n "%1" gives /opt/b w, -n
        // and the target, which stays one argument whatever blanks it holds.
        if (word.find("%1") != std::string::npos) break;
        argv.push_back(word);
    }
    argv.push_back(target);
    return argv;
}

int OpenUrl(const std::string& target, int) {
    const int shell = ShellOpen(target);
    if (shell > 32) return shell;
    std::string fileClass;
    std::string command;
    // When no class or command is found, the desktop's own failure number goes back to the caller.
    if (ReadRegistryValue(kClassesRoot, ".htm", fileClass) != 0) return shell;
    if (ReadRegistryValue(kClassesRoot, fileClass + "\\shell\\open\\command", command) != 0) return shell;
    const int started = StartProgram(OpenCommandArguments(command, target));
    return started > kStartSucceeded ? started : kStartFailed;
}

// A link with one of the three schemes comes back unchanged whatever mail says; only a bare
// address depends on it.
std::string StoredLink(const std::string& text, bool mail) {
    if (StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://") || StartsWithNoCase(text, "mailto:"))
        return text;
    // A bare address: no scheme, one '@', nothing that would end the address.
    if (mail && text.find('@') != std::string::npos && text.find(':') == std::string::npos &&
        text.find_first_of(" /\\?#") == std::string::npos)
        return "mailto:" + text;
    return "";
}

std::string SupportMailLink(const std::string& address, const std::string& message) {
    const std::string link = StoredLink(address, true);
    // StoredLink also lets web links through, and those cannot take a mail body.
    if (link.empty() || !StartsWithNoCase(link, "mailto:")) return "";
    static const char kHex[] = "0123456789abcdef";
    std::string result = link + "?subject=Support&body=";
    // Every byte is escaped, letters too, so an & or a line break in the message cannot end the
    // body field: A becomes %41.
    for (unsigned char byte : Utf8FromAnsi(message)) {
        result += '%';
        result += kHex[byte >> 4];
        result += kHex[byte & 0x0F];
    }
    return result;
}

std::string ApplicationFailureText(int result) {
    if (result > 32) return "";
    switch (result) {
    case 2:
    case 3:
    case 32: return "Application not found";
    case 5: return "Application Access denied";
    case 8: return "Application Out of memory";
    case 11: return "Invalid EXE file or error in Application EXE image";
    case 26: return "Application sharing violation occurred";
    case 27: return "Application Incomplete or invalid file association";
    case 28: return "Application DDE Time out";
    case 29: return "Application DDE transaction failed";
    case 30: return "Application DDE busy";
    case 31: return "No Application association for file extension";
    default: return "Application - Unknown error";
    }
}

std::string ProgramWindowTitle(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // Only the last extension goes, app.tar.gz giving app.tar, and a name such as .profile stays
    // whole.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}
