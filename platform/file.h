#pragma once
// Files as the record stores use them: the open flags of the dialog framework's file class
// (access, sharing, create) and its failure causes, with sharing enforced between processes
// and threads through locks on the open file description.
#include <cstdint>
#include <string>
#include <vector>

namespace FileCause {
constexpr int None = 0;
constexpr int Generic = 1;
constexpr int NotFound = 2;
constexpr int BadPath = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int InvalidFile = 6;
constexpr int RemoveCurrentDir = 7;
constexpr int DirectoryFull = 8;
constexpr int BadSeek = 9;
constexpr int HardIO = 10;
constexpr int SharingViolation = 11;
constexpr int LockViolation = 12;
constexpr int DiskFull = 13;
constexpr int EndOfFile = 14;
// Our own: a create that makes only new files found one (another opener made it first).
constexpr int AlreadyExists = 15;
}  // namespace FileCause

class CFile {
public:
    // Access in the low two bits, sharing in 0x70, create in 0x1000.
    static constexpr unsigned modeRead = 0x0000;
    static constexpr unsigned modeWrite = 0x0001;
    static constexpr unsigned modeReadWrite = 0x0002;
    static constexpr unsigned shareCompat = 0x0000;
    static constexpr unsigned shareExclusive = 0x0010;
    static constexpr unsigned shareDenyWrite = 0x0020;
    static constexpr unsigned shareDenyRead = 0x0030;
    static constexpr unsigned shareDenyNone = 0x0040;
    static constexpr unsigned modeCreate = 0x1000;
    // With modeCreate: only a file that does not exist yet is made; an existing one is left
    // alone and the open fails with cause 15.
    static constexpr unsigned modeCreateNew = 0x4000;
    // With modeCreate|modeCreateNew: the new file is made without a name in the path's folder,
    // held alone, and appears at the path only on Publish, so that nobody ever sees it before
    // its header is written.
    static constexpr unsigned modeCreateHidden = 0x8000;

    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // One attempt; a file held by another opener in a conflicting mode gives cause 11.
    // Returns true when open; otherwise *cause (when given) holds the failure cause.
    [[nodiscard]] bool Open(const std::string& path, unsigned flags, int* cause = nullptr);
    bool IsOpen() const { return Fd >= 0; }
    const std::string& GetFilePath() const { return Path; }

    // Reads up to count bytes; fewer at the end of the file. Returns the bytes read, 0 on failure.
    uint32_t Read(void* buffer, uint32_t count);
    // Writes all bytes; false on failure (LastCause() tells why).
    [[nodiscard]] bool Write(const void* buffer, uint32_t count);
    // Returns the new position, or -1 on failure.
    int64_t Seek(int64_t offset, SeekPosition from);
    int64_t SeekToBegin() { return Seek(0, begin); }
    int64_t SeekToEnd() { return Seek(0, end); }
    int64_t GetPosition() const;
    int64_t GetLength() const;
    [[nodiscard]] bool SetLength(int64_t length);
    // Writes what was written through to the disk.
    [[nodiscard]] bool Flush();
    // Sends what was written to the disk without waiting for it; Flush waits.
    void StartFlush();
    void Close();
    // Puts a file opened with modeCreateHidden at its path: 0, or cause 15 when a file is there
    // already (this one is then closed and left unnamed), or the cause of another failure.
    [[nodiscard]] int Publish();

    // Cause of the last failed read, write or seek.
    int LastCause() const { return Cause; }

    // The cause a failed open(2) or I/O call gives, for errno and the path it was about.
    static int CauseFromErrno(int err, const std::string& path);
    // The system's text for a cause, as shown in messages.
    static std::string CauseText(int cause);

private:
    int Fd = -1;
    int Cause = 0;
    bool Hidden = false;
    std::string Path;
};

// Flushes every open file of the list at once, so that the disk is waited on once for all of
// them instead of file by file. False when any flush failed (its LastCause() tells why).
[[nodiscard]] bool FlushTogether(const std::vector<CFile*>& files);

// Sees what every write, length change and flush does to a file, on any thread, in the order
// they reach the system: what a power cut may leave on the disk is played from it.
class CFileWatch {
public:
    virtual ~CFileWatch() = default;
    virtual void Wrote(const std::string& path, int64_t at, const void* bytes, uint32_t count) = 0;
    virtual void Resized(const std::string& path, int64_t length) = 0;
    virtual void Flushed(const std::string& path) = 0;
};
// Watches every file from now on; nullptr stops.
void WatchFiles(CFileWatch* watch);
