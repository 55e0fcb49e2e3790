#pragma once
// Trmlgy.tlr: the 556 words ("terms") that windows, reports, receipts and menus show and that a
// shop may rename. Each index has one fixed role everywhere; code takes term n straight from
// TermTable when it needs the word, so a changed word shows at its next use. The block is the
// same in memory and in the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CFile;

constexpr int kTermCount = 556;
constexpr int kTermWidth = 80;  // 79 characters and the terminating zero

#pragma pack(push, 1)
class CTermTable {
public:
    uint16_t Count;                      // 0: 556 in a complete table
    char Terms[kTermCount][kTermWidth];  // 2 + 80 x n: term n, zero-terminated

    // A new table: count 1, every term empty.
    CTermTable();

    // Term n as a text; an index outside the table gives an empty text.
    std::string Term(int n) const;
    // Stores a word into term n: at most 79 characters and the zero. Indexes outside are ignored.
    void SetTerm(int n, std::string_view text);

    // Reads the file into the table, creating it (count 1, empty terms) when it is missing. A
    // shorter file fills only its own length and its count is cut to the terms it holds.
    // Returns the open or read cause: 0 when the table was read.
    [[nodiscard]] int Load();
    // Writes the table to the file, made when missing. For TermTable, the stored table is read
    // again under the same exclusive open and only the terms (and count) changed here since the
    // last load or save are put in, so words another register saved meanwhile stay. Returns
    // the open or write cause: 0 when saved.
    [[nodiscard]] int Save();

    // Fills a report-style list view with the first Count terms, each inserted at position 0
    // (the list keeps them sorted by text) with its index in column 3.
    template <class ListView>
    void FillList(ListView& list) const;

    // Offers the eight default words of term n (one per column); the stored column's word
    // goes into the term when the term is empty, and always into terms 554 and 555. An index
    // outside the table is taken as 0.
    void SetDefault(int n, std::string word1, std::string word2, std::string word3, std::string word4,
                    std::string word5, std::string word6, std::string word7, std::string word8);

    // The start-up step: loads the stored table and, when there is none or it holds a count
    // other than 556, completes it from the default words and writes it back. A stored table
    // that cannot be read is left alone; the defaults then serve this run only.
    void BuildDefaultTerms();

    int ListedCount() const { return Count < kTermCount ? Count : kTermCount; }

private:
    // Reads the open file into the table (a short file as Load says); the read cause.
    int ReadFrom(CFile& file);
};
#pragma pack(pop)
static_assert(sizeof(CTermTable) == 44482);
static_assert(offsetof(CTermTable, Terms) == 2);

extern CTermTable TermTable;
// Empties TermTable and forgets the stored table as this register last read or wrote it, as a
// new start finds them.
void ForgetTermTable();

template <class ListView>
void CTermTable::FillList(ListView& list) const {
    list.DeleteAllItems();
    const int count = ListedCount();
    list.SetItemCount(count);
    for (int i = 0; i < count; ++i) {
        int item = list.InsertItem(0, Terms[i]);
        list.SetItemText(item, 3, std::to_string(i).c_str());
    }
}
