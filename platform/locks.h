#pragma once
// Locks that live exactly as long as the process that holds them: the one-instance guard of
// the program and the per-record locks that registers sharing a data folder hold on a lock
// file. The system dies, the kernel lets go: no stale marker is ever left behind.
#include <cstdint>
#include <string>

// The guard of the single running program per computer, a lock on a file beside the program.
enum class InstanceGuard {
    Acquired,        // this process is the only one; the lock is held until it ends
    AlreadyRunning,  // another process holds it
    Failed,          // the lock file could not be made or locked
};
// Takes the guard on path (created when missing). A second call in the same process answers
// Acquired again without a second lock.
InstanceGuard TakeInstanceGuard(const std::string& path);

// Byte-range locks on one lock file: byte n stands for record n. One object holds any number
// of them; other objects, in this process or another, see them as held elsewhere. Closing
// (or the end of the process) lets all of them go.
class CRecordLocks {
public:
    CRecordLocks() = default;
    ~CRecordLocks();
    CRecordLocks(const CRecordLocks&) = delete;
    CRecordLocks& operator=(const CRecordLocks&) = delete;

    // Opens (creating when missing) the lock file; false when it cannot.
    bool Open(const std::string& path);
    void Close();
    // False in a forked child too: a child takes locks of its own, never its parent's.
    bool IsOpen() const;
    const std::string& Path() const { return FilePath; }

    // Takes record n when nobody else holds it; true when this object holds it afterwards.
    bool Take(int64_t n);
    void Release(int64_t n);
    // True when another holder has record n.
    bool HeldElsewhere(int64_t n) const;

private:
    int Fd = -1;
    int OwnerPid = 0;
    std::string FilePath;
};
