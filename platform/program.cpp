#include "platform/program.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string programFolderOverride;
}

void SetProgramFolder(const std::string& folder) { programFolderOverride = folder; }

std::string GetProgramFolder() {
    if (!programFolderOverride.empty()) return programFolderOverride;
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    std::string path(buffer, static_cast<size_t>(n));
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    return path.substr(0, slash + 1);
}

bool CreateFolder(const std::string& path) {
    return mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RenameFile(const std::string& from, const std::string& to) {
    // link + unlink refuses an existing target, so two registers cannot both claim one file.
    if (link(from.c_str(), to.c_str()) == 0) {
        // Two callers can each link the same file under names of their own; only the one whose
        // unlink of the old name succeeds has it.
        if (unlink(from.c_str()) == 0) return true;
        unlink(to.c_str());
        return false;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
    // Shares without hard links: rename only onto a name nobody holds yet.
    struct stat st {};
    if (stat(to.c_str(), &st) == 0) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }
