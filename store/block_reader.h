#pragma once
// What walks over the invoice files read through: record blocks and product positions.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/file.h"
#include "store/invoices.h"
#include "store/products.h"

constexpr uint32_t kScanBlock = 1 << 17;  // both buffers stay in the second-level cache

// Reads records of a file held open through a large buffer, so that a walk over the file costs
// one read per block instead of one per record. Records that follow one another, as invoices
// and most sold lines do, come from the buffer.
class CBlockReader {
public:
    explicit CBlockReader(CFile& file) : File(file), Buffer(kScanBlock) {}

    // The size bytes at offset, valid until the next call; nullptr when the file ends before.
    const uint8_t* At(int64_t offset, uint32_t size) {
        if (offset < First || offset + size > First + static_cast<int64_t>(Held)) {
            Held = 0;
            First = offset;
            if (File.Seek(offset, CFile::begin) < 0) return nullptr;
            Held = File.Read(Buffer.data(), static_cast<uint32_t>(Buffer.size()));
            if (Held < size) return nullptr;
        }
        return Buffer.data() + (offset - First);
    }

private:
    CFile& File;
    std::vector<uint8_t> Buffer;
    int64_t First = 0;
    size_t Held = 0;
};

// A little-endian field of a record read as bytes.
template <typename T>
T FieldAt(const uint8_t* record, size_t offset) {
    T value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

// Index positions by product number, each found through the index's hash the first time the
// number comes up. Positions lie below 65,000, so two bytes hold one.
class CPositionCache {
public:
    CPositionCache() : Positions(65536, kUnknown) {}
    int Find(uint16_t number) {
        uint16_t& p = Positions[number];
        if (p == kUnknown) {
            const int found = FindProductIndex(number);
            p = found >= 0 && found < kNone ? static_cast<uint16_t>(found) : kNone;
        }
        return p == kNone ? -1 : p;
    }

private:
    static constexpr uint16_t kUnknown = 0xFFFF;
    static constexpr uint16_t kNone = 0xFFFE;
    std::vector<uint16_t> Positions;
};


// Calls line(bytes) for each "Sold" record an invoice record's table names, read through lines;
// numbers outside the file's soldCount records and records that cannot be read are passed over.
template <typename Line>
void ForEachSoldRecord(const uint8_t* invoice, int32_t soldCount, CBlockReader& lines, Line&& line) {
    // Most slots are empty (-1, the sign bit set): a group of slots whose numbers all have it is
    // passed at once. The table is padded with empty slots to whole groups.
    constexpr int kSlotGroup = 16;
    constexpr int kPaddedSlots = (kSaleItems + kSlotGroup - 1) / kSlotGroup * kSlotGroup;
    int32_t table[kPaddedSlots];
    std::memcpy(table, invoice + offsetof(CInvoice, SoldRecord), sizeof(int32_t) * kSaleItems);
    std::fill(table + kSaleItems, table + kPaddedSlots, -1);
    for (int group = 0; group < kPaddedSlots; group += kSlotGroup) {
        int32_t all = -1;
        for (int slot = group; slot < group + kSlotGroup; ++slot) all &= table[slot];
        if (all < 0) continue;
        for (int slot = group; slot < group + kSlotGroup; ++slot) {
            const int32_t r = table[slot];
            if (r < 0 || r >= soldCount) continue;
            const uint8_t* bytes = lines.At(kSoldFile.Offset(r), sizeof(CSoldItem));
            if (bytes) line(bytes);
        }
    }
}
