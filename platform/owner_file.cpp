/*
 * Reads and replaces files that belong to the running user alone, and reads a line with the
 * terminal's echo off. Reading checks kind, owner and mode on the opened descriptor before it
 * takes any content. Writing fills a new file beside the old one and renames it over the old name
 * as the last step.
 */
#include "platform/owner_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/crypto.h"

OwnerFileResult ReadOwnerOnlyFile(const std::string& path, std::string& content) {
    content.clear();
    // A symbolic link as the last part of path fails to open, which counts as Failed and not as
    // Missing.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT ? OwnerFileResult::Missing : OwnerFileResult::Failed;
    struct stat st {};
    // Asked of the descriptor and not of the path, so the checks hold for the very file that is
    // read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return OwnerFileResult::Failed;
    }
    if (st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
        ::close(fd);
        return OwnerFileResult::Unsafe;
    }
    char buffer[512];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            WipeText(content);
            ::close(fd);
            return OwnerFileResult::Failed;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<size_t>(n));
    }
    WipeBytes(buffer, sizeof buffer);
    ::close(fd);
    return OwnerFileResult::Ok;
}

bool WriteOwnerOnlyFile(const std::string& path, const std::string& content) {
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    // O_EXCL refuses a name that exists, hence the unlink of a leftover before it.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    bool ok = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    for (size_t done = 0; ok && done < content.size();) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    // The data is flushed before the rename, so path does not come to name a half-written file.
    // With ok standing last, the close below runs after a failure too.
    ok = fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

bool ReadHiddenLine(const std::string& prompt, std::string& line) {
    line.clear();
    std::cerr << prompt << std::flush;
    termios saved {};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    bool ok = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The Enter key was not echoed either, so the line is ended here.
        std::cerr << "\n";
    }
    return ok;
}
