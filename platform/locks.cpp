#include "platform/locks.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Locks on the open file description: they hold between descriptions of one process as
// between processes, and go with the last descriptor of the description.
bool SetLock(int fd, short type, int64_t start, int64_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    while (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

int OpenLockFile(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}

std::mutex guardMutex;
int guardFd = -1;
pid_t guardPid = 0;  // a forked child holds no guard of its own until it takes one

}  // namespace

InstanceGuard TakeInstanceGuard(const std::string& path) {
    std::lock_guard lock(guardMutex);
    if (guardFd >= 0 && guardPid == getpid()) return InstanceGuard::Acquired;
    int fd = OpenLockFile(path);
    if (fd < 0) return InstanceGuard::Failed;
    if (!SetLock(fd, F_WRLCK, 0, 0)) {
        int err = errno;
        ::close(fd);
        return err == EAGAIN || err == EACCES ? InstanceGuard::AlreadyRunning : InstanceGuard::Failed;
    }
    guardFd = fd;  // held, on purpose, until the process ends
    guardPid = getpid();
    return InstanceGuard::Acquired;
}

CRecordLocks::~CRecordLocks() { Close(); }

bool CRecordLocks::Open(const std::string& path) {
    Close();
    Fd = OpenLockFile(path);
    if (Fd < 0) return false;
    OwnerPid = getpid();
    FilePath = path;
    return true;
}

// A child shares its parent's open description, and with it the parent's locks: it lets its
// copy go (which leaves the parent's locks alone) and opens one of its own.
bool CRecordLocks::IsOpen() const { return Fd >= 0 && OwnerPid == getpid(); }

void CRecordLocks::Close() {
    if (Fd >= 0) ::close(Fd);
    Fd = -1;
    FilePath.clear();
}

bool CRecordLocks::Take(int64_t n) { return IsOpen() && n >= 0 && SetLock(Fd, F_WRLCK, n, 1); }

void CRecordLocks::Release(int64_t n) {
    if (IsOpen() && n >= 0) SetLock(Fd, F_UNLCK, n, 1);
}

bool CRecordLocks::HeldElsewhere(int64_t n) const {
    if (n < 0) return false;
    int fd = IsOpen() ? Fd : -1;
    bool own = false;
    if (fd < 0) {
        // Asking needs a description of our own; a file nobody made holds no locks.
        fd = ::open(FilePath.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return false;
        own = true;
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = n;
    lock.l_len = 1;
    bool held = fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    if (own) ::close(fd);
    return held;
}
