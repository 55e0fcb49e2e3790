#pragma once
// A power cut at any moment of an operation: every write, length change and flush it asks of the
// files is recorded, and each disk a cut may leave behind is rebuilt from the files as they were
// before it. At each cut nothing unflushed made it, everything did (the program stopped, the
// disk kept its cache), or only one file's unflushed writes did.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/file.h"
#include "support/test_support.h"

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

    CDiskJournal() { WatchFiles(this); }
    ~CDiskJournal() override { Stop(); }
    void Stop() { WatchFiles(nullptr); }

    void Wrote(const std::string& path, int64_t at, const void* bytes, uint32_t count) override {
        const auto* from = static_cast<const uint8_t*>(bytes);
        Add({CEvent::Write, path, at, std::vector<uint8_t>(from, from + count)});
    }
    void Resized(const std::string& path, int64_t length) override { Add({CEvent::Resize, path, length, {}}); }
    void Flushed(const std::string& path) override { Add({CEvent::Flush, path, 0, {}}); }

    std::vector<CEvent> Events;

private:
    void Add(CEvent event) {
        const std::lock_guard<std::mutex> hold(Lock);
        Events.push_back(std::move(event));
    }
    std::mutex Lock;
};

// Every file under folder and its sub-folders, by path.
inline CDisk ReadDisk(const std::string& folder) {
    CDisk disk;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) disk[entry.path().string()] = ReadBytes(entry.path().string());
    return disk;
}

// Makes folder hold exactly the files of disk (the sub-folders stay).
inline void PutDisk(const std::string& folder, const CDisk& disk) {
    std::vector<std::filesystem::path> gone;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !disk.count(entry.path().string())) gone.push_back(entry.path());
    for (const auto& path : gone) std::filesystem::remove(path);
    // Only the files that differ are written: most of them the cut never touched.
    for (const auto& [path, bytes] : disk)
        if (FileSize(path) != static_cast<int64_t>(bytes.size()) || ReadBytes(path) != bytes) WriteBytes(path, bytes);
}

inline void ApplyEvent(CDisk& disk, const CDiskJournal::CEvent& event) {
    std::vector<uint8_t>& file = disk[event.Path];
    if (event.What == CDiskJournal::CEvent::Resize) {
        file.resize(static_cast<size_t>(event.At));
    } else if (event.What == CDiskJournal::CEvent::Write) {
        const size_t at = static_cast<size_t>(event.At);
        if (file.size() < at + event.Bytes.size()) file.resize(at + event.Bytes.size());
        std::copy(event.Bytes.begin(), event.Bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

// The disk after a cut before event cut: what each file was flushed with is there; of what
// came after a file's last flush, the files in kept made it to the disk, the others did not.
inline CDisk DiskAtCut(const CDisk& before, const std::vector<CDiskJournal::CEvent>& events, size_t cut,
                       const std::set<std::string>& kept) {
    std::map<std::string, size_t> lastFlush;
    for (size_t i = 0; i < cut; ++i)
        if (events[i].What == CDiskJournal::CEvent::Flush) lastFlush[events[i].Path] = i;
    CDisk disk = before;
    for (size_t i = 0; i < cut; ++i) {
        const auto flushed = lastFlush.find(events[i].Path);
        if ((flushed != lastFlush.end() && i < flushed->second) || kept.count(events[i].Path))
            ApplyEvent(disk, events[i]);
    }
    return disk;
}

// Hands every disk a cut during the journal may leave to check, with where the cut fell; check
// returns false to stop.
inline void ForEachCut(const CDisk& before, const CDiskJournal& journal,
                       const std::function<bool(const CDisk& disk, const std::string& where)>& check) {
    std::set<std::string> touched;
    for (const auto& event : journal.Events) touched.insert(event.Path);
    std::vector<std::set<std::string>> keeps{{}, touched};
    for (const std::string& path : touched) keeps.push_back({path});
    for (size_t cut = 0; cut <= journal.Events.size(); ++cut)
        for (const auto& kept : keeps) {
            const std::string where = "cut before event " + std::to_string(cut) + " of " +
                                      std::to_string(journal.Events.size()) + " keeping " +
                                      std::to_string(kept.size()) + " file(s)";
            if (!check(DiskAtCut(before, journal.Events, cut, kept), where)) return;
        }
}
