#pragma once
// A stop at any moment of an operation: every write, resize and flush the operation asks of the
// files is recorded, and each disk a stop may leave behind is rebuilt from the files as they
// were before it. At each cut, nothing unflushed made it to the disk, everything did (the
// program stopped, the disk kept its cache), or only one file's unflushed writes did.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/file.h"

// The files of a folder by path, with their bytes.
using CDisk = std::map<std::string, std::vector<uint8_t>>;

// Everything asked of the files while it watches, in the order it reached the system.
class CDiskJournal : public CFileWatch {
public:
    struct CEvent {
        enum Kind { Write, Resize, Flush } What;
        std::string Path;
        int64_t At = 0;
        std::vector<uint8_t> Bytes;
    };

    void Wrote(const std::string& path, int64_t at, const void* bytes, uint32_t count) override;
    void Resized(const std::string& path, int64_t length) override;
    void Flushed(const std::string& path) override;

    std::vector<CEvent> Events;

private:
    void Add(CEvent event);
    std::mutex Lock;
};

// Watches every file while it lives.
class CWatchedFiles {
public:
    explicit CWatchedFiles(CDiskJournal& journal) { WatchFiles(&journal); }
    ~CWatchedFiles() { WatchFiles(nullptr); }
    CWatchedFiles(const CWatchedFiles&) = delete;
    CWatchedFiles& operator=(const CWatchedFiles&) = delete;
};

// Every file under folder and its sub-folders, by path.
CDisk ReadDisk(const std::string& folder);
// The bytes of the file at path on the disk; empty when the disk holds none.
const std::vector<uint8_t>& FileOf(const CDisk& disk, const std::string& path);
// The count a file's header stores, as far as the file's length holds its records.
int32_t CountHeld(int64_t stored, size_t size, size_t header, size_t record);
// Puts the folder's files back as the disk holds them; files it does not hold are removed (the
// sub-folders stay).
void WriteDisk(const std::string& folder, const CDisk& disk);

// The disk after a cut before event cut: what each file was flushed with is there; of what
// came after a file's last flush, the files in kept made it to the disk, the others did not.
CDisk DiskAtCut(const CDisk& before, const std::vector<CDiskJournal::CEvent>& events, size_t cut,
                const std::set<std::string>& kept);

// Every disk a stop may leave, each with where it was cut; visit returns false to stop there.
void ForEachStop(const CDisk& before, const CDiskJournal& journal,
                 const std::function<bool(const CDisk& disk, const std::string& where)>& visit);

// Runs body in a child process killed at its stop-th file event, counted from 0 over every
// write, length change and flush of any file: a write or length change is stopped before it
// reaches the file, a flush just after it. The body's exit code when it ends first, -1 when it
// was stopped.
int RunStoppedAtFileEvent(size_t stop, const std::function<int()>& body);
// A stop at each file event of body in turn: before each run the files of folders are put back
// as they are at the call, then after(stop) looks at what the stop left (the files as the child
// left them); last comes the run that ends before its stop, with after(the number of events).
// Returns that number; a body that ends with a code other than 0 fails the test.
size_t StopAtEachFileEvent(const std::vector<std::string>& folders, const std::function<int()>& body,
                           const std::function<void(size_t stop)>& after);
