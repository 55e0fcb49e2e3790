#include "terms/termtable.h"

#include <cstring>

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
    if (!file.Write(&table, kTableSize) || !file.SetLength(kTableSize) || !file.Flush()) {
        int cause = file.LastCause();
        return cause ? cause : FileCause::Generic;
    }
    file.Close();
    return 0;
}

}  // namespace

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
    int cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadShared, [](CFile& made) {
        CTermTable fresh;
        return made.Write(&fresh, kTableSize) && made.SeekToBegin() == 0;
    });
    if (cause != 0) return cause;

    uint32_t read = file.Read(this, kTableSize);
    if (file.LastCause() != 0) return file.LastCause();
    if (read < kTableSize) {
        // A short file holds fewer terms than its count may say.
        uint32_t held = read >= sizeof Count ? (read - sizeof Count) / kTermWidth : 0;
        if (Count > held) Count = static_cast<uint16_t>(held);
    }
    // A damaged term without its zero is cut to 79 characters.
    for (auto& term : Terms) term[kTermWidth - 1] = 0;
    return 0;
}

int CTermTable::Save() {
    const std::string path = TableFileName();
    CFile file;
    int cause = LocalSet.OpenFile(file, path, OpenFlags::Write);
    if (cause == FileCause::NotFound) cause = LocalSet.OpenFile(file, path, OpenFlags::CreateWrite);
    if (cause != 0) return cause;
    return WriteTable(file, *this);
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

    CFile probe;
    int cause = LocalSet.OpenFile(probe, TableFileName(), OpenFlags::ReadShared);
    if (cause == 0) {
        probe.Close();
        cause = Load();
    }
    if (cause == 0 && Count == kTermCount) return;

    for (const CDefaultTerm& entry : DefaultTerms) {
        const auto& w = entry.Words;
        SetDefault(entry.Index, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
    }
    Count = kTermCount;
    // Only a missing table or one read whole but incomplete is written back: a stored table
    // that could not be read keeps the shop's words, and this run uses the defaults.
    if (cause == 0 || cause == FileCause::NotFound) Save();

    std::lock_guard<std::recursive_mutex> lock(HeadMutex);
    Head.SetCaptionIds();
}
