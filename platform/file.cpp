#include "platform/file.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<CFileWatch*> Watch{nullptr};

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool ParentFolderExists(const std::string& path) {
    struct stat st {};
    return stat(FolderOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Locks on the open file description hold between threads as between processes, also on
// network shares (which lock whole-file flock only per process, if at all).
bool TakeLock(int fd, bool shared) {
    struct flock lock {};
    lock.l_type = shared ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A nameless file in the folder of path, or -1 where the folder or the system cannot make one.
int OpenHidden(const std::string& path, int oflags) {
    if (::access("/proc/self/fd", X_OK) != 0)
        return -1;
    int access = oflags & O_ACCMODE;
    return ::open(FolderOf(path).c_str(), O_TMPFILE | access | O_CLOEXEC, 0666);
}

}  // namespace

CFile::~CFile() { Close(); }

int CFile::CauseFromErrno(int err, const std::string& path) {
    switch (err) {
    case ENOENT:
        return ParentFolderExists(path) ? FileCause::NotFound : FileCause::BadPath;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return FileCause::BadPath;
    case EMFILE:
    case ENFILE:
        return FileCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return FileCause::AccessDenied;
    case EIO:
        return FileCause::HardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileCause::DiskFull;
    case EAGAIN:
        return FileCause::SharingViolation;
    case EEXIST:
        return FileCause::AlreadyExists;
    case ESPIPE:
        return FileCause::BadSeek;
    default:
        return FileCause::Generic;
    }
}

std::string CFile::CauseText(int cause) {
    switch (cause) {
    case FileCause::None: return "No error occurred.";
    case FileCause::NotFound: return "The file could not be located.";
    case FileCause::BadPath: return "All or part of the path is invalid.";
    case FileCause::TooManyOpenFiles: return "The permitted number of open files was exceeded.";
    case FileCause::AccessDenied: return "The file could not be accessed.";
    case FileCause::InvalidFile: return "There was an attempt to use an invalid file handle.";
    case FileCause::RemoveCurrentDir: return "The current working directory cannot be removed.";
    case FileCause::DirectoryFull: return "There are no more directory entries.";
    case FileCause::BadSeek: return "There was an error trying to set the file pointer.";
    case FileCause::HardIO: return "There was a hardware error.";
    case FileCause::SharingViolation: return "A sharing violation occurred.";
    case FileCause::LockViolation: return "There was an attempt to lock a region that was already locked.";
    case FileCause::DiskFull: return "The disk is full.";
    case FileCause::EndOfFile: return "The end of file was reached.";
    default: return "An unspecified error occurred.";
    }
}

bool CFile::Open(const std::string& path, unsigned flags, int* cause) {
    Close();
    auto fail = [&](int c) {
        Cause = c;
        if (cause)
            *cause = c;
        return false;
    };
    if (path.empty())
        return fail(FileCause::BadPath);

    unsigned access = flags & 0x3;
    int oflags = O_CLOEXEC;
    if (access == modeRead)
        oflags |= O_RDONLY;
    else if (access == modeWrite)
        oflags |= O_WRONLY;
    else
        oflags |= O_RDWR;
    bool create = (flags & modeCreate) != 0;
    if (create)
        oflags |= O_CREAT;
    if (create && (flags & modeCreateNew))
        oflags |= O_EXCL;
    if (create && (flags & modeCreateNew) && (flags & modeCreateHidden) && access != modeRead) {
        // Folders that cannot hold a nameless file get it made in place, as without the flag.
        int fd = ParentFolderExists(path) ? OpenHidden(path, oflags) : -1;
        if (fd >= 0) {
            if (!TakeLock(fd, false)) {
                int err = errno;
                ::close(fd);
                return fail(CauseFromErrno(err, path));
            }
            Fd = fd;
            Path = path;
            Hidden = true;
            Cause = 0;
            if (cause)
                *cause = 0;
            return true;
        }
    }

    // The data folder is writable by every register: a link put in place of a record file
    // must not lead outside it, and a pipe must not hang the open.
    oflags |= O_NOFOLLOW | O_NONBLOCK;
    // Only a reader that lets others read may share; every other mode holds the file alone.
    bool shared = access == modeRead && (flags & 0x70) == shareDenyWrite;
    // An exclusive lock needs write access: an exclusive reader opens for reading and writing
    // (and only reads). A file it may not write stays read-only with a shared lock, which still
    // keeps every writer out.
    int fd = -1;
    if (access == modeRead && !shared) {
        fd = ::open(path.c_str(), (oflags & ~O_ACCMODE) | O_RDWR, 0666);
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) shared = true;
    }
    if (fd < 0)
        fd = ::open(path.c_str(), oflags, 0666);
    if (fd < 0)
        return fail(errno == ELOOP || errno == ENXIO || errno == EISDIR ? FileCause::AccessDenied
                                                                          : CauseFromErrno(errno, path));
    // Only regular files hold records: a folder, pipe or device is refused.
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(FileCause::AccessDenied);
    }
    int status = fcntl(fd, F_GETFL);
    if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        int err = errno;
        ::close(fd);
        return fail(CauseFromErrno(err, path));
    }

    if (!TakeLock(fd, shared)) {
        int err = errno;
        ::close(fd);
        return fail(err == EAGAIN || err == EACCES ? FileCause::SharingViolation : CauseFromErrno(err, path));
    }
    // Empty only once the lock is held, so a file another opener holds is never cut.
    if (create && ::ftruncate(fd, 0) != 0) {
        int err = errno;
        ::close(fd);
        return fail(CauseFromErrno(err, path));
    }
    Fd = fd;
    Path = path;
    Cause = 0;
    if (cause)
        *cause = 0;
    return true;
}

uint32_t CFile::Read(void* buffer, uint32_t count) {
    if (Fd < 0) {
        Cause = FileCause::InvalidFile;
        return 0;
    }
    auto* out = static_cast<char*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::read(Fd, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Cause = CauseFromErrno(errno, Path);
            break;
        }
        if (n == 0)
            break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

bool CFile::Write(const void* buffer, uint32_t count) {
    if (Fd < 0) {
        Cause = FileCause::InvalidFile;
        return false;
    }
    if (CFileWatch* watch = Watch.load())
        watch->Wrote(Path, ::lseek(Fd, 0, SEEK_CUR), buffer, count);
    const auto* in = static_cast<const char*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::write(Fd, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Cause = CauseFromErrno(errno, Path);
            return false;
        }
        done += static_cast<uint32_t>(n);
    }
    return true;
}

int64_t CFile::Seek(int64_t offset, SeekPosition from) {
    if (Fd < 0) {
        Cause = FileCause::InvalidFile;
        return -1;
    }
    int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    off_t pos = ::lseek(Fd, offset, whence);
    if (pos < 0) {
        Cause = FileCause::BadSeek;
        return -1;
    }
    return pos;
}

int64_t CFile::GetPosition() const {
    return Fd < 0 ? -1 : ::lseek(Fd, 0, SEEK_CUR);
}

int64_t CFile::GetLength() const {
    struct stat st {};
    if (Fd < 0 || fstat(Fd, &st) != 0)
        return -1;
    return st.st_size;
}

bool CFile::SetLength(int64_t length) {
    if (Fd < 0 || ::ftruncate(Fd, length) != 0) {
        Cause = Fd < 0 ? FileCause::InvalidFile : CauseFromErrno(errno, Path);
        return false;
    }
    if (CFileWatch* watch = Watch.load())
        watch->Resized(Path, length);
    return true;
}

bool CFile::Flush() {
    if (Fd < 0) {
        Cause = FileCause::InvalidFile;
        return false;
    }
    // What the user is told is stored must survive a power cut.
    while (::fdatasync(Fd) != 0) {
        if (errno == EINTR)
            continue;
        Cause = CauseFromErrno(errno, Path);
        return false;
    }
    if (CFileWatch* watch = Watch.load())
        watch->Flushed(Path);
    return true;
}

void CFile::StartFlush() {
    // Only a head start: Flush still waits for the disk, also where this is not supported.
    if (Fd >= 0)
        (void)::sync_file_range(Fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool FlushTogether(const std::vector<CFile*>& files) {
    // Every file's writes go to the disk at once; the flushes after wait for the disk once
    // for all of them (one journal commit carries them all) instead of file by file.
    for (CFile* file : files)
        if (file->IsOpen())
            file->StartFlush();
    bool ok = true;
    for (CFile* file : files)
        if (file->IsOpen())
            ok = file->Flush() && ok;
    return ok;
}

void WatchFiles(CFileWatch* watch) {
    Watch.store(watch);
}

void CFile::Close() {
    if (Fd >= 0)
        ::close(Fd);  // closing the description drops its lock
    Fd = -1;
    Hidden = false;
}

int CFile::Publish() {
    if (Fd < 0)
        return FileCause::InvalidFile;
    if (!Hidden)
        return 0;
    // The lock is already held: the file is taken from the moment it has a name.
    if (::linkat(AT_FDCWD, DescriptorPath(Fd).c_str(), AT_FDCWD, Path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        int err = errno;
        Close();
        return Cause = CauseFromErrno(err, Path);
    }
    Hidden = false;
    return 0;
}
