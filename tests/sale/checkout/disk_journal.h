#pragma once
// What a power cut may leave on the disk: every write, length change and flush the program asks
// of its files is recorded in order, and any moment of it can be played back onto the files as
// they were before.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "support/test_support.h"

using CDisk = std::map<std::string, std::vector<uint8_t>>;

// Everything the finish asks of the files, in the order it reached the system.
class CDiskJournal : public CFileWatch {
public:
    struct CEvent {
        enum Kind { Write, Resize, Flush } What;
        std::string Path;
        int64_t At = 0;
        std::vector<uint8_t> Bytes;
    };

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

inline CDisk ReadDisk(const std::string& folder) {
    CDisk disk;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) disk[entry.path().string()] = ReadBytes(entry.path().string());
    return disk;
}

inline void Apply(CDisk& disk, const CDiskJournal::CEvent& event) {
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
        if ((flushed != lastFlush.end() && i < flushed->second) || kept.count(events[i].Path)) Apply(disk, events[i]);
    }
    return disk;
}

// What a cut may keep of the writes after each file's last flush: nothing, everything (the
// program stopped, the disk kept its cache), or only one file's.
inline std::vector<std::set<std::string>> KeptAtCuts(const CDiskJournal& journal) {
    std::set<std::string> touched;
    for (const auto& event : journal.Events) touched.insert(event.Path);
    std::vector<std::set<std::string>> keeps{{}, touched};
    for (const std::string& path : touched) keeps.push_back({path});
    return keeps;
}

// Puts disk back on the folder: each of its files as it holds them, every other file gone.
inline void PutDisk(const std::string& folder, const CDisk& disk) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && !disk.count(entry.path().string())) std::filesystem::remove(entry.path());
    for (const auto& [path, bytes] : disk) WriteBytes(path, bytes);
}
