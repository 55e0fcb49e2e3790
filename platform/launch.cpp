/*
 * Finds a program on the search path and spawns it without waiting for its end. FindProgram and
 * StartProgram share Resolve, so a name found by the one is started from the same place by the
 * other as long as path and files stay the same. Causes of failure are turned into the kStart
 * values.
 */
#include "platform/launch.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

std::string searchPathOverride;

std::string SearchPath() {
    if (!searchPathOverride.empty()) return searchPathOverride;
    const char* path = std::getenv("PATH");
    return path ? path : "/usr/local/bin:/usr/bin:/bin";
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Resolve(const std::string& name) {
    if (name.empty()) return "";
    if (name.find('/') != std::string::npos) return IsFile(name) ? name : "";
    const std::string path = SearchPath();
    size_t start = 0;
    // The <= lets an empty last entry be seen, and an empty entry means the current folder: "a:"
    // tries "a/name", then "./name".
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string folder = path.substr(start, end - start);
        if (folder.empty()) folder = ".";
        const std::string candidate = folder + "/" + name;
        if (IsFile(candidate)) return candidate;
        start = end + 1;
    }
    return "";
}

int CauseOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return kStartNotFound;
    case EACCES:
    case EPERM: return kStartAccessDenied;
    case ENOMEM:
    case E2BIG: return kStartOutOfMemory;
    case ENOEXEC:
    case ELIBBAD:
    case ETXTBSY: return kStartBadExe;
    default: return kStartFailed;
    }
}

}  // namespace

void SetProgramSearchPath(const std::string& path) { searchPathOverride = path; }

std::string FindProgram(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (std::string path = Resolve(name); !path.empty()) return path;
    return "";
}

int StartProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return kStartNotFound;
    const std::string path = Resolve(argv[0]);
    if (path.empty()) return kStartNotFound;
    // Resolve asks only for a regular file, so a file without execute permission is sorted out
    // here.
    if (access(path.c_str(), X_OK) != 0) return kStartAccessDenied;
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which outlive the spawn call; the list must end
    // with a null.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so errno is not consulted.
    const int error = posix_spawn(&pid, path.c_str(), nullptr, nullptr, args.data(), environ);
    if (error != 0) return CauseOf(error);
    // The program outlives the call; a watcher collects its exit so that no zombie stays.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return kStartDone;
}
