/*
 * Keeps track of which numbered product updates were published and which were applied, in arrays
 * of the store settings that are changed through ChangeHead. For sending, WriteCommandStatus puts
 * the published numbers and the current one into a PUID line, and AddPublishedUpdate appends a
 * number and moves the current one on. For fetching, GetNextUpdate reads such a line,
 * PublishedOrder restores the sequence and NextToFetch picks the number after the last applied
 * one. AddAppliedUpdate advances the ring, and only then does GetNextUpdate move past that number.
 */
#include "remote/updates.h"

#include <algorithm>
#include <mutex>

#include "platform/datetime.h"
#include "platform/file.h"
#include "platform/locale.h"
#include "remote/jobs.h"
#include "remote/key_lines.h"
#include "remote/keyvalue.h"
#include "remote/paths.h"
#include "remote/product_send.h"
#include "store/head.h"
#include "store/localset.h"

namespace {

constexpr uint8_t kSlots = 16;

void StatusRow(const std::string& job, const std::string& outcome) {
    CDateTime::Parts parts;
    std::string time;
    // A clock that cannot be read or formatted costs the row its time, not the row itself.
    if (!CDateTime::Now().GetParts(parts) || !FormatLocaleTime(parts, true, time)) time.clear();
    AddRemoteLog("", time, job, outcome);
}

// Takes one or two digits worth 0-15: "07" gives 7, while "16" and "1a" are refused and leave
// number untouched.
bool ParseToken(const std::string& token, uint8_t& number) {
    if (token.empty() || token.size() > 2) return false;
    int value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > 15) return false;
    number = static_cast<uint8_t>(value);
    return true;
}

// The last applied number: the ring slot before AppliedPosition; -1 for a ring never filled.
int LastApplied(const CHead& head) {
    const uint8_t position = head.AppliedPosition % kSlots;
    const bool empty = std::all_of(std::begin(head.AppliedUpdates), std::end(head.AppliedUpdates),
                                   [](uint8_t n) { return n == 0; });
    if (empty && position == 0) return -1;
    // Adding kSlots - 1 steps back without going negative: position 5 reads slot 4, position 0
    // reads slot 15.
    return head.AppliedUpdates[(position + kSlots - 1) % kSlots];
}

}  // namespace

std::string StatusFileLocal() { return RemoteLocalPath(kCommandStatusFile); }
std::string StatusFileRemote() { return RemoteServerPath(kCommandStatusFile); }
std::string UpdateFileRemote(uint8_t number) { return RemoteServerPath(ProductUpdateFile(number)); }

bool WriteCommandStatus() {
    std::string puid;
    {
        std::lock_guard lock(HeadMutex);
        // The cap keeps a stored count above 16 from reading past the array.
        const uint8_t count = std::min(Head.PublishedCount, kSlots);
        for (uint8_t slot = 0; slot < count; ++slot)
            if (Head.PublishedUpdates[slot] != 0) puid += "," + std::to_string(Head.PublishedUpdates[slot]);
        // The current number goes last even when it is 0. Published 14, 15, 0 with 1 current gives
        // ",14,15,1,"; the outer commas only make empty tokens, which PublishedOrder skips.
        puid += "," + std::to_string(Head.UpdateNumber) + ",";
    }
    const std::string text = KeyLineInt("version %i", 1) + KeyLineStr("PUID %s", puid);
    return PutFileInPlace(StatusFileLocal(), text) == CPutOutcome::Done;
}

bool AddPublishedUpdate(uint8_t number) {
    return ChangeHead([number](CHead& head) {
               if (head.PublishedCount < kSlots) {
                   head.PublishedUpdates[head.PublishedCount++] = number;
               } else {
                   // A full list drops its oldest number, so the order stays oldest first.
                   std::copy(head.PublishedUpdates + 1, head.PublishedUpdates + kSlots, head.PublishedUpdates);
                   head.PublishedUpdates[kSlots - 1] = number;
               }
               head.UpdateNumber = static_cast<uint8_t>((head.UpdateNumber + 1) % kSlots);
           }) == 0;
}

bool AddAppliedUpdate(uint8_t number) {
    return ChangeHead([number](CHead& head) {
               const uint8_t slot = head.AppliedPosition % kSlots;
               head.AppliedUpdates[slot] = number;
               // Clears the failures of the slot just filled, so the count starts at 0 when the
               // ring comes round to it again.
               head.UpdateFailures[slot] = 0;
               head.AppliedPosition = static_cast<uint8_t>((slot + 1) % kSlots);
           }) == 0;
}

int AddUpdateFailure() {
    int failures = 0;
    (void)ChangeHead([&failures](CHead& head) {
        uint8_t& count = head.UpdateFailures[head.AppliedPosition % kSlots];
        // Stops at 255, since one more would wrap the byte to 0 and lose the failures.
        if (count < 255) ++count;
        failures = count;
    });
    return failures;
}

// Turns ",14,15,1," into 14, 15, 0, 1. In ",15,0," the 0 is already there and is not doubled.
bool PublishedOrder(const std::string& puid, std::vector<uint8_t>& order) {
    order.clear();
    size_t at = 0;
    while (at <= puid.size()) {
        size_t comma = puid.find(',', at);
        if (comma == std::string::npos) comma = puid.size();
        const std::string token = puid.substr(at, comma - at);
        at = comma + 1;
        if (token.empty()) continue;
        uint8_t number = 0;
        if (!ParseToken(token, number)) return false;
        // The list leaves out a published 0; the number being sent stands last.
        if (!order.empty() && order.back() == 15 && number != 0) order.push_back(0);
        order.push_back(number);
    }
    return true;
}

int NextToFetch(const std::vector<uint8_t>& order, int lastApplied) {
    if (order.empty()) return -1;
    if (lastApplied == order.back()) return -1;
    if (lastApplied >= 0) {
        const auto found = std::find(order.begin(), order.end(), static_cast<uint8_t>(lastApplied));
        // The step forward stays inside the list: the last entry differs from lastApplied, so the
        // match cannot be the last one.
        if (found != order.end()) return *(found + 1);
    }
    // From the start; a first number that comes again at the end is the older use of it.
    if (order.size() > 1 && order.front() == order.back()) return order[1];
    return order.front();
}

bool GetNextUpdate(uint8_t& number) {
    std::string version, puid;
    {
        CFile file;
        if (LocalSet.OpenFile(file, StatusFileLocal(), OpenFlags::ReadShared) != 0) return false;
        (void)FindKeyValue(file, "version", version);
        if (!FindKeyValue(file, "PUID", puid)) return false;
    }
    // The shortest list with a number in it is three characters long, as in ",5,".
    if (puid.size() <= 2) return false;
    std::vector<uint8_t> order;
    if (!PublishedOrder(puid, order)) {
        StatusRow("Product Update", "Bad status file");
        return false;
    }
    int last = -1;
    {
        std::lock_guard lock(HeadMutex);
        last = LastApplied(Head);
    }
    const int next = NextToFetch(order, last);
    if (next < 0) return false;
    number = static_cast<uint8_t>(next);
    return true;
}
