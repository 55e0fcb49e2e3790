/*
 * Tests what a sudden stop leaves behind in two ways. ForEachStop takes the events a CDiskJournal
 * recorded in one run and rebuilds in memory, through DiskAtCut, the disks each cut could leave.
 * StopAtEachFileEvent runs the body again and again in a child that is really killed, one event
 * later each time, with WriteDisk putting the folders back before each run. Only the first way
 * loses unflushed data: a killed process leaves its finished writes with the system.
 */
#include "support/power_cut.h"

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/program.h"
#include "support/test_support.h"

void CDiskJournal::Wrote(const std::string& path, int64_t at, const void* bytes, uint32_t count) {
    const auto* from = static_cast<const uint8_t*>(bytes);
    // The bytes are copied because the caller may reuse its buffer once the call returns.
    Add({CEvent::Write, path, at, std::vector<uint8_t>(from, from + count)});
}

void CDiskJournal::Resized(const std::string& path, int64_t length) { Add({CEvent::Resize, path, length, {}}); }

void CDiskJournal::Flushed(const std::string& path) { Add({CEvent::Flush, path, 0, {}}); }

void CDiskJournal::Add(CEvent event) {
    // Writes from several threads get one order here. Readers of Events take no lock, so read it
    // only when the writing has ended.
    const std::lock_guard<std::mutex> hold(Lock);
    Events.push_back(std::move(event));
}

CDisk ReadDisk(const std::string& folder) {
    CDisk disk;
    // The keys start with folder just as it was passed. Journal paths must be spelled the same
    // way, or DiskAtCut treats one file as two.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) disk[entry.path().string()] = ReadBytes(entry.path().string());
    return disk;
}

const std::vector<uint8_t>& FileOf(const CDisk& disk, const std::string& path) {
    // Static, so that the returned reference outlives the call.
    static const std::vector<uint8_t> none;
    const auto found = disk.find(path);
    return found == disk.end() ? none : found->second;
}

int32_t CountHeld(int64_t stored, size_t size, size_t header, size_t record) {
    // With a header of 8, records of 100 and 250 bytes, (250 - 8) / 100 gives 2: a stored 5
    // becomes 2, a stored -1 becomes 0. The size test keeps the unsigned subtraction from wrapping
    // on a file shorter than its header.
    const int64_t fits = size > header ? static_cast<int64_t>((size - header) / record) : 0;
    return static_cast<int32_t>(std::max<int64_t>(0, std::min(stored, fits)));
}

void WriteDisk(const std::string& folder, const CDisk& disk) {
    // Collected first and removed afterwards, so that the folder does not change under the
    // iterator.
    std::vector<std::filesystem::path> gone;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !disk.count(entry.path().string())) gone.push_back(entry.path());
    for (const auto& path : gone) std::filesystem::remove(path);
    // Only the files that differ are written: most of them the cut never touched.
    for (const auto& [path, bytes] : disk)
        if (FileSize(path) != static_cast<int64_t>(bytes.size()) || ReadBytes(path) != bytes) WriteBytes(path, bytes);
}

namespace {

void Apply(CDisk& disk, const CDiskJournal::CEvent& event) {
    // A path the disk does not hold yet starts here as an empty file.
    std::vector<uint8_t>& file = disk[event.Path];
    if (event.What == CDiskJournal::CEvent::Resize) {
        file.resize(static_cast<size_t>(event.At));
    } else if (event.What == CDiskJournal::CEvent::Write) {
        const size_t at = static_cast<size_t>(event.At);
        // A write past the end fills the gap with zeros: 4 bytes at 12 in a file of 10 make it 16
        // long, with bytes 10 and 11 zero.
        if (file.size() < at + event.Bytes.size()) file.resize(at + event.Bytes.size());
        std::copy(event.Bytes.begin(), event.Bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

}  // namespace

CDisk DiskAtCut(const CDisk& before, const std::vector<CDiskJournal::CEvent>& events, size_t cut,
                const std::set<std::string>& kept) {
    std::map<std::string, size_t> lastFlush;
    for (size_t i = 0; i < cut; ++i)
        if (events[i].What == CDiskJournal::CEvent::Flush) lastFlush[events[i].Path] = i;
    CDisk disk = before;
    for (size_t i = 0; i < cut; ++i) {
        // For write, flush, write of one file and a cut at 3, the last flush is event 1: event 0
        // is applied, event 2 only when the file is in kept.
        const auto flushed = lastFlush.find(events[i].Path);
        if ((flushed != lastFlush.end() && i < flushed->second) || kept.count(events[i].Path)) Apply(disk, events[i]);
    }
    return disk;
}

void ForEachStop(const CDisk& before, const CDiskJournal& journal,
                 const std::function<bool(const CDisk& disk, const std::string& where)>& visit) {
    std::set<std::string> touched;
    for (const auto& event : journal.Events) touched.insert(event.Path);
    std::vector<std::set<std::string>> keeps{{}, touched};
    for (const std::string& path : touched) keeps.push_back({path});
    // The last cut lies after the final event, so a finished operation with unflushed writes is
    // covered too. Two touched files and 3 events make 4 cuts with 4 keeps each, 16 visits.
    for (size_t cut = 0; cut <= journal.Events.size(); ++cut)
        for (const auto& kept : keeps) {
            const std::string where = "cut before event " + std::to_string(cut) + " of " +
                                      std::to_string(journal.Events.size()) + " keeping " +
                                      (kept.size() == 1 ? *kept.begin() : std::to_string(kept.size()) + " file(s)");
            if (!visit(DiskAtCut(before, journal.Events, cut, kept), where)) return;
        }
}

namespace {

// Kills its own process at the stop-th event it sees.
class CStopAtEvent : public CFileWatch {
public:
    explicit CStopAtEvent(size_t stop) : Left(stop) {}
    void Wrote(const std::string&, int64_t, const void*, uint32_t) override { Count(); }
    void Resized(const std::string&, int64_t) override { Count(); }
    void Flushed(const std::string&) override { Count(); }

private:
    void Count() {
        // The old value is tested, so a stop of 0 dies at the first event. SIGKILL cannot be
        // caught: no destructor or exit handler gets to tidy the files.
        if (Left-- == 0) std::raise(SIGKILL);
    }
    size_t Left;
};

}  // namespace

int RunStoppedAtFileEvent(size_t stop, const std::function<int()>& body) {
    return RunInChild([&] {
        CStopAtEvent watch(stop);
        WatchFiles(&watch);
        const int code = body();
        // The watch is taken off before it is destroyed, and events after the body are not
        // counted.
        WatchFiles(nullptr);
        return code;
    });
}

size_t StopAtEachFileEvent(const std::vector<std::string>& folders, const std::function<int()>& body,
                           const std::function<void(size_t stop)>& after) {
    if (const std::string why = WhyForkingIsUnsafe(); !why.empty()) {
        ADD_FAILURE() << why;
        return 0;
    }
    std::vector<CDisk> before;
    for (const std::string& folder : folders) before.push_back(ReadDisk(folder));
    // No operation of the program writes this often; a body that never ends is stopped here.
    constexpr size_t kMostEvents = 10000;
    for (size_t stop = 0; stop < kMostEvents; ++stop) {
        for (size_t f = 0; f < folders.size(); ++f) WriteDisk(folders[f], before[f]);
        const int code = RunStoppedAtFileEvent(stop, body);
        if (code != -1 && code != 0) {
            ADD_FAILURE() << "the body ended with " << code << " when it was to stop at event " << stop;
            return stop;
        }
        after(stop);
        // after has already seen the completed run too. A body with 3 events is killed at stops 0,
        // 1 and 2, ends by itself at stop 3, and 3 is returned. A fatal failure in after ends the
        // loop early.
        if (code == 0 || ::testing::Test::HasFatalFailure()) return stop;
    }
    ADD_FAILURE() << "the body was still writing after " << kMostEvents << " file events";
    return kMostEvents;
}
