#pragma once
// One pass through the time-card log in large blocks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/file.h"
#include "store/localset.h"
#include "store/timecard.h"

// Each punch (its number and itself) from the last firstFromEnd records (every one when
// negative) to the end of the log, but those whose punch-in surely lies outside starts when
// given; false when the log does not open.
template <class Take>
bool ScanPunches(int64_t firstFromEnd, const CWallRange* starts, Take take) {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("TCLog"), OpenFlags::ReadExclusive) != 0) return false;
    CPunchLogHeader header;
    file.SeekToBegin();
    file.Read(&header, sizeof header);
    const int64_t length = file.GetLength();
    const int64_t room = length < int64_t{sizeof header} ? 0 : (length - int64_t{sizeof header}) / int64_t{sizeof(CPunch)};
    const int64_t count = std::min<int64_t>(header.Count, room);
    const int64_t first = firstFromEnd < 0 ? 0 : std::max<int64_t>(0, count - firstFromEnd);
    constexpr int64_t kBlock = 7281;  // about 256 KB of whole punches: they stay in the cache
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kBlock * sizeof(CPunch)]);
    file.Seek(int64_t{sizeof header} + first * int64_t{sizeof(CPunch)}, CFile::begin);
    CPunch punch;
    for (int64_t done = first; done < count;) {
        const int64_t want = std::min(kBlock, count - done);
        const size_t read = file.Read(buffer.get(), static_cast<uint32_t>(want * int64_t{sizeof(CPunch)}));
        if (read < sizeof(CPunch)) break;
        const int64_t base = done;
        done += static_cast<int64_t>(read / sizeof(CPunch));
        for (size_t at = 0; at + sizeof(CPunch) <= read; at += sizeof(CPunch)) {
            if (starts && starts->SurelyOutside(buffer.get() + at + offsetof(CPunch, PunchIn))) continue;
            std::memcpy(static_cast<void*>(&punch), buffer.get() + at, sizeof punch);
            take(static_cast<uint32_t>(base + static_cast<int64_t>(at / sizeof(CPunch))), punch);
        }
    }
    return true;
}

template <class Take>
bool ScanPunches(int64_t firstFromEnd, Take take) {
    return ScanPunches(firstFromEnd, nullptr, take);
}

