#include "terms/termtable.h"

#include <cstring>
#include <memory>

#include "platform/file.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/defaultterms.h"

CTermTable TermTable;

namespace {

constexpr uint32_t kTableSize = sizeof(CTermTable);
constexpr int kLastTerm = kTermCount - 1;
// Terms whose default words are written again every time the defaults are applied.
constexpr int kAlwaysDefault1 = 554;
constexpr int kAlwaysDefault2 = 555;

std::string TableFileName() { return LocalSet.GetFileName("Trmlgy"); }

int WriteTable(CFile& file, const CTermTable& table) {
    if (file.SeekToBegin() != 0 || !file.Write(&table, kTableSize) || !file.SetLength(kTableSize)) {
        int cause = file.LastCause();
        return cause ? cause : FileCause::Generic;
    }
    file.Close();
    return 0;
}

// The shared table as this register last read or wrote it: a save stores only the terms
// changed since, so a word another register saved meanwhile is kept.
CTermTable& Baseline() {
    static CTermTable* baseline = new CTermTable;
    return *baseline;
}

bool WriteFresh(CFile& made) {
    CTermTable fresh;
    return made.Write(&fresh, kTableSize) && made.SeekToBegin() == 0;
}

}  // namespace

void ForgetTermTable() {
    TermTable = CTermTable();
    Baseline() = CTermTable();
}

CTermTable::CTermTable() : Count(1) { std::memset(Terms, 0, sizeof Terms); }

std::string CTermTable::Term(int n) const {
    if (n < 0 || n > kLastTerm) return std::string();
    return std::string(Terms[n], strnlen(Terms[n], kTermWidth));
}

void CTermTable::SetTerm(int n, std::string_view text) {
    if (n < 0 || n > kLastTerm) return;
    size_t length = text.size() < kTermWidth - 1 ? text.size() : kTermWidth - 1;
    std::memset(Terms[n], 0, kTermWidth);
    std::memcpy(Terms[n], text.data(), length);
}

int CTermTable::Load() {
    const std::string path = TableFileName();
    CFile file;
    int cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadShared, WriteFresh);
    if (cause != 0) return cause;
    return ReadFrom(file);
}

int CTermTable::ReadFrom(CFile& file) {
    file.SeekToBegin();
    uint32_t read = file.Read(this, kTableSize);
    if (file.LastCause() != 0) return file.LastCause();
    if (read < kTableSize) {
        // A short file holds fewer terms than its count may say.
        uint32_t held = read >= sizeof Count ? (read - sizeof Count) / kTermWidth : 0;
        if (Count > held) Count = static_cast<uint16_t>(held);
    }
    // A damaged term without its zero is cut to 79 characters.
    for (auto& term : Terms) term[kTermWidth - 1] = 0;
    if (this == &TermTable) Baseline() = *this;
    return 0;
}

int CTermTable::Save() {
    CFile file;
    int cause = LocalSet.OpenOrCreate(file, TableFileName(), OpenFlags::ReadWrite, WriteFresh);
    if (cause != 0) return cause;
    if (this != &TermTable) return WriteTable(file, *this);

    // Re-read under our exclusive open and change only what was edited here.
    auto stored = std::make_unique<CTermTable>();
    std::memset(static_cast<void*>(stored.get()), 0, kTableSize);
    file.Read(stored.get(), kTableSize);
    if (file.LastCause() != 0) return file.LastCause();
    const CTermTable& base = Baseline();
    if (Count != base.Count) stored->Count = Count;
    for (int n = 0; n < kTermCount; ++n)
        if (std::memcmp(Terms[n], base.Terms[n], kTermWidth) != 0) std::memcpy(stored->Terms[n], Terms[n], kTermWidth);
    for (auto& term : stored->Terms) term[kTermWidth - 1] = 0;
    cause = WriteTable(file, *stored);
    if (cause == 0) Baseline() = *this;
    return cause;
}

void CTermTable::SetDefault(int n, std::string word1, std::string word2, std::string word3, std::string word4,
                            std::string word5, std::string word6, std::string word7, std::string word8) {
    if (n < 0 || n > kLastTerm) n = 0;
    const std::string* words[kDefaultTermColumns] = {&word1, &word2, &word3, &word4,
                                                     &word5, &word6, &word7, &word8};
    if (n == kAlwaysDefault1 || n == kAlwaysDefault2 || Terms[n][0] == 0)
        SetTerm(n, *words[kStoredTermColumn - 1]);
}

void CTermTable::BuildDefaultTerms() {
    Count = 0;
    std::memset(Terms, 0, sizeof Terms);
    if (this == &TermTable) Baseline() = *this;

    CFile probe;
    int cause = LocalSet.OpenFile(probe, TableFileName(), OpenFlags::ReadShared);
    if (cause == 0) {
        probe.Close();
        cause = Load();
    }
    if (cause == 0 && Count == kTermCount) return;

    // Only a missing table or one read whole but incomplete is written back: a stored table
    // that could not be read keeps the shop's words, and this run uses the defaults. The
    // table is completed from what is stored within one exclusive open, so words another
    // register stored meanwhile are kept.
    CFile file;
    bool held = (cause == 0 || cause == FileCause::NotFound) &&
                LocalSet.OpenOrCreate(file, TableFileName(), OpenFlags::ReadWrite, WriteFresh) == 0;
    if (held) {
        Count = 0;
        std::memset(Terms, 0, sizeof Terms);
        held = ReadFrom(file) == 0;
    }
    for (const CDefaultTerm& entry : DefaultTerms) {
        const auto& w = entry.Words;
        SetDefault(entry.Index, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
    }
    Count = kTermCount;
    if (held && WriteTable(file, *this) == 0 && this == &TermTable) Baseline() = *this;

    std::lock_guard<std::recursive_mutex> lock(HeadMutex);
    Head.SetCaptionIds();
}
