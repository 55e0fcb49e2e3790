/*
 * Looks up paths and changes files through POSIX and Linux calls, and reports failure by return
 * value: false, -1, an empty string or an invalid time. The functions stand alone, except that
 * SetProgramFolder leaves an override for GetProgramFolder to find, and both file-time functions
 * turn their seconds into local time through LocalTimeOf.
 */
#include "platform/program.h"

#include "platform/datetime.h"

#include <cerrno>
#include <ctime>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string programFolderOverride;
}

// The folder is handed back exactly as given, so the caller supplies the closing '/'. An empty
// string brings back the lookup of the executable.
void SetProgramFolder(const std::string& folder) { programFolderOverride = folder; }

std::string GetProgramFolder() {
    if (!programFolderOverride.empty()) return programFolderOverride;
    char buffer[4096];
    // readlink writes no terminating NUL, so the string below is built from the count n.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    std::string path(buffer, static_cast<size_t>(n));
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    // The slash is kept: "/opt/app/run" gives "/opt/app/".
    return path.substr(0, slash + 1);
}

bool CreateFolder(const std::string& path) {
    // Only the last part of the path is made; a missing parent makes the call fail.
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

int64_t FileSize(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}

bool RenameFile(const std::string& from, const std::string& to) {
    // link + unlink refuses an existing target, so two registers cannot both claim one file.
    if (link(from.c_str(), to.c_str()) == 0) {
        // Two callers can each link the same file under names of their own; only the one whose
        // unlink of the old name succeeds has it.
        if (unlink(from.c_str()) == 0) return true;
        // The old name could not be removed, so the new link is taken back and no second name
        // stays behind.
        unlink(to.c_str());
        return false;
    }
    // errno is still link's here; a taken target (EEXIST) ends in false at this point.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
    // Shares without hard links: rename only onto a name nobody holds yet.
    struct stat st {};
    if (stat(to.c_str(), &st) == 0) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool ReplaceFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool IsSameFolder(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    // Inode numbers are unique only within one device, so both are compared. Testing one side for
    // being a folder is enough, as equal pairs mean the same object.
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && S_ISDIR(first.st_mode) &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

namespace {
CDateTime LocalTimeOf(time_t seconds) {
    std::tm local {};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return CDateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                local.tm_sec);
}
}  // namespace

CDateTime FileModifiedTime(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return CDateTime::Invalid();
    return LocalTimeOf(st.st_mtime);
}

CDateTime FileCreatedTime(const std::string& path) {
    struct statx st {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &st) != 0) return CDateTime::Invalid();
    // statx can succeed without a creation time; the returned mask tells whether the field was
    // filled.
    if (st.stx_mask & STATX_BTIME) return LocalTimeOf(static_cast<time_t>(st.stx_btime.tv_sec));
    return LocalTimeOf(static_cast<time_t>(st.stx_mtime.tv_sec));
}
