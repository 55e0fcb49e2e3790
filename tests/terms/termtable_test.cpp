/*
 * Checks the term table in memory and its file Trmlgy.tlr, which has the same layout: a two-byte
 * count and 556 terms of 80 bytes. BuildDefaultTerms loads the file at start-up and completes it
 * from the built-in words when it is missing, short or has another count. A complete table keeps
 * the shop's words, even emptied ones. Save takes account of what another register stored
 * meanwhile. The tests write and read raw bytes, so the layout itself is held fixed.
 */
#include <cstring>
#include <memory>
#include <vector>

#include "platform/file.h"
#include "store/localset.h"
#include "terms/defaultterms.h"
#include "terms/termtable.h"
#include "support/test_support.h"

namespace {

// The count and all terms: 2 + 556 * 80.
constexpr size_t kFileSize = 44482;

// Terms follow the two-byte count without gaps: term 1 is at 82 and term 555 at 44402.
size_t TermOffset(int n) { return 2 + 80 * static_cast<size_t>(n); }

class TermTableTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        TermTable = CTermTable();
    }
    std::string TablePath() const { return Data + "Trmlgy.tlr"; }

    // A stored table with the given count and words, as another start or register left it.
    void StoreTable(uint16_t count, const std::vector<std::pair<int, std::string>>& words) {
        // The table is over 44 KB, so it is kept on the heap and not on the stack.
        auto table = std::make_unique<CTermTable>();
        // The count is set apart from the words, so a test can store one that does not match them.
        table->Count = count;
        for (const auto& [n, word] : words) table->SetTerm(n, word);
        std::vector<uint8_t> bytes(kFileSize);
        // Copies the object's bytes as the file's contents, which holds only while the table is
        // plain data laid out like the file, count first and no padding.
        std::memcpy(bytes.data(), table.get(), kFileSize);
        WriteBytes(TablePath(), bytes);
    }
    // The start of the next run: a fresh table, then the start-up step.
    void Restart() {
        // Drops what was only in memory, so words found afterwards came from the file or the
        // defaults.
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
    }
};

const char* StoredWord(int n) {
    // The built-in words start at term 1, so term 0 has no entry and is empty; term n is at n - 1.
    return n == 0 ? "" : DefaultTerms[n - 1].Words[kStoredTermColumn - 1];
}

}  // namespace

TEST_F(TermTableTest, FirstStartWritesTheStoredColumn) {
    TermTable.BuildDefaultTerms();
    auto bytes = ReadBytes(TablePath());
    ASSERT_EQ(bytes.size(), kFileSize);
    // The count is stored low byte first: 0x022C is 556.
    EXPECT_EQ(bytes[0], 0x2C);
    EXPECT_EQ(bytes[1], 0x02);
    // The fixed offsets 82, 2562 and 44402 are terms 1, 32 and 555. Written out, they also check
    // TermOffset.
    EXPECT_EQ(TextAt(bytes, 82), "Kontant");
    EXPECT_EQ(TextAt(bytes, 2562), "Moms");
    EXPECT_EQ(TextAt(bytes, 44402), "SLUT");
    EXPECT_EQ(TextAt(bytes, TermOffset(0)), "");
    for (int n = 32; n <= 35; ++n) EXPECT_EQ(TextAt(bytes, TermOffset(n)), "Moms");
    EXPECT_EQ(TextAt(bytes, TermOffset(427)), "Custom Integer");
    for (int n = 0; n < kTermCount; ++n) ASSERT_EQ(TermTable.Term(n), StoredWord(n)) << n;
    EXPECT_EQ(TermTable.Count, 556);
}

TEST_F(TermTableTest, ACompleteTableKeepsTheShopsWords) {
    TermTable.BuildDefaultTerms();
    TermTable.SetTerm(12, "Kollega");
    // An emptied word is the shop's choice. The count stays 556, so start-up must not fill it
    // again.
    TermTable.SetTerm(9, "");
    TermTable.SetTerm(555, "Farvel");
    ASSERT_EQ(TermTable.Save(), 0);
    // The second run shows that the first one did not alter the file.
    for (int run = 0; run < 2; ++run) {
        Restart();
        EXPECT_EQ(TermTable.Term(12), "Kollega");
        EXPECT_EQ(TermTable.Term(9), "");
        EXPECT_EQ(TermTable.Term(555), "Farvel");
    }
    EXPECT_EQ(TextAt(ReadBytes(TablePath()), TermOffset(12)), "Kollega");
}

TEST_F(TermTableTest, AnIncompleteTableIsCompletedAndWrittenWhole) {
    // Only 556 marks a complete table; counts above it are treated like those below.
    for (uint16_t count : {0, 1, 555, 557, 600}) {
        StoreTable(count, {{12, "Kollega"}, {554, "Alder"}, {555, "Farvel"}, {0, "Nul"}});
        Restart();
        EXPECT_EQ(TermTable.Count, 556) << count;
        EXPECT_EQ(TermTable.Term(12), "Kollega") << count;
        // The stored table left term 9 empty. With a wrong count that is a gap, and the default
        // goes in.
        EXPECT_EQ(TermTable.Term(9), "Kunde") << count;
        // The last two terms take the default even over a stored word, here "Alder" and "Farvel".
        EXPECT_EQ(TermTable.Term(554), "Check Age") << count;
        EXPECT_EQ(TermTable.Term(555), "SLUT") << count;
        // No default exists for term 0, so its stored word stays.
        EXPECT_EQ(TermTable.Term(0), "Nul") << count;
        auto bytes = ReadBytes(TablePath());
        ASSERT_EQ(bytes.size(), kFileSize);
        EXPECT_EQ(ValueAt<uint16_t>(bytes, 0), 556);
        EXPECT_EQ(TextAt(bytes, TermOffset(9)), "Kunde");
        EXPECT_EQ(TextAt(bytes, TermOffset(12)), "Kollega");
    }
}

TEST_F(TermTableTest, ShortFilesAreCompleted) {
    // An empty file, and one cut after ten terms whose count still says 556.
    WriteBytes(TablePath(), {});
    Restart();
    EXPECT_EQ(TermTable.Term(1), "Kontant");
    EXPECT_EQ(FileSize(TablePath()), static_cast<int64_t>(kFileSize));

    StoreTable(556, {{5, "Halvdel"}, {20, "Varelager"}});
    auto bytes = ReadBytes(TablePath());
    // Cutting at 802 bytes leaves the count and terms 0 to 9. Term 5 survives and term 20 is lost,
    // so the count of 556 alone must not pass the file as complete.
    bytes.resize(TermOffset(10));
    WriteBytes(TablePath(), bytes);
    Restart();
    EXPECT_EQ(TermTable.Term(5), "Halvdel");
    EXPECT_EQ(TermTable.Term(20), "Lager");
    EXPECT_EQ(FileSize(TablePath()), static_cast<int64_t>(kFileSize));
}

TEST_F(TermTableTest, AStoredTableThatCannotBeReadIsLeftAlone) {
    StoreTable(556, {{1, "Penge"}});
    const auto before = ReadBytes(TablePath());
    // Another register holds the file past our read's patience and lets go the moment the read
    // gives up, when a write would get through.
    CFile held;
    ASSERT_TRUE(held.Open(TablePath(), OpenFlags::ReadWrite));
    // A low bound makes the read give up soon. The setting outlasts the test, so it is raised
    // again below.
    SetSharingRetryBound(20);
    // The file is released at the moment of giving up, so a write tried afterwards would succeed
    // and change the bytes compared at the end. The observer refers to the local file and is
    // removed before that goes out of scope.
    SetSharingWaitObserver([&](const std::string& path, bool gaveUp) {
        if (gaveUp && path == TablePath()) held.Close();
    });
    TermTable.BuildDefaultTerms();
    SetSharingWaitObserver(nullptr);
    SetSharingRetryBound(30000);
    EXPECT_FALSE(held.IsOpen()) << "the read waited for the holder";
    // The defaults serve this run; the shop's file is untouched.
    EXPECT_EQ(TermTable.Count, 556);
    EXPECT_EQ(TermTable.Term(1), "Kontant");
    EXPECT_EQ(ReadBytes(TablePath()), before);
}

TEST_F(TermTableTest, LoadCreatesAnEmptyTableWhenMissing) {
    // A word only in memory; loading must replace it with the empty table.
    TermTable.SetTerm(3, "kept");
    EXPECT_EQ(TermTable.Load(), 0);
    auto bytes = ReadBytes(TablePath());
    ASSERT_EQ(bytes.size(), kFileSize);
    // The newly created table counts 1, not 556, so a later start sees it as incomplete and fills
    // it.
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 0), 1);
    EXPECT_EQ(TextAt(bytes, TermOffset(3)), "");
    EXPECT_EQ(TermTable.Count, 1);
    EXPECT_EQ(TermTable.Term(3), "");
}

TEST_F(TermTableTest, ADamagedTermIsCutToItsWidth) {
    StoreTable(556, {});
    auto bytes = ReadBytes(TablePath());
    // Fills all 80 bytes, closing zero included. Without a cut on loading, the text of term 7
    // would run on into term 8.
    std::memset(bytes.data() + TermOffset(7), 'A', 80);
    WriteBytes(TablePath(), bytes);
    ASSERT_EQ(TermTable.Load(), 0);
    EXPECT_EQ(TermTable.Term(7), std::string(79, 'A'));
    EXPECT_EQ(TermTable.Term(8), "");
}

TEST_F(TermTableTest, SaveWritesTheWholeTable) {
    TermTable.SetTerm(215, "Indk\370b");
    ASSERT_EQ(TermTable.Save(), 0);
    auto bytes = ReadBytes(TablePath());
    ASSERT_EQ(bytes.size(), kFileSize);
    EXPECT_EQ(TextAt(bytes, 17202), "Indk\370b");
    // A longer file left by something else is cut to the table.
    bytes.resize(kFileSize + 100, 'x');
    WriteBytes(TablePath(), bytes);
    ASSERT_EQ(TermTable.Save(), 0);
    EXPECT_EQ(FileSize(TablePath()), static_cast<int64_t>(kFileSize));
}

TEST_F(TermTableTest, SaveKeepsWordsAnotherRegisterSavedMeanwhile) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    TermTable.BuildDefaultTerms();
    // The child has its own copy of memory, so its word reaches the parent only through the file.
    ASSERT_EQ(RunInChild([] {
        TermTable.SetTerm(20, "Theirs");
        return TermTable.Save();
    }), 0);
    // The parent's table still has the default for term 20, so writing it out as it stands would
    // undo "Theirs". Both words have to survive the save.
    TermTable.SetTerm(12, "Mine");
    ASSERT_EQ(TermTable.Save(), 0);
    Restart();
    EXPECT_EQ(TermTable.Term(12), "Mine");
    EXPECT_EQ(TermTable.Term(20), "Theirs");
    EXPECT_EQ(TermTable.Term(13), StoredWord(13));
}

// The offered words differ in each column, so the result also shows that the fifth, the stored
// column, is the one taken.
TEST(TermTable, SetDefaultFillsOnlyGapsButAlwaysTheLastTwo) {
    auto table = std::make_unique<CTermTable>();
    auto offer = [&](int n, const char* stored) {
        table->SetDefault(n, "one", "two", "three", "four", stored, "six", "seven", "eight");
    };
    offer(12, "Medarbejder");
    EXPECT_EQ(table->Term(12), "Medarbejder");
    // A second offer for a filled term changes nothing, which is how the shop's words outlive
    // start-up.
    offer(12, "Other");
    EXPECT_EQ(table->Term(12), "Medarbejder");
    table->SetTerm(554, "Mine");
    table->SetTerm(555, "Mine");
    offer(554, "Check Age");
    offer(555, "SLUT");
    EXPECT_EQ(table->Term(554), "Check Age");
    EXPECT_EQ(table->Term(555), "SLUT");
    // An index outside the table goes to term 0, and only while it is empty.
    offer(600, "first");
    EXPECT_EQ(table->Term(0), "first");
    offer(-1, "second");
    EXPECT_EQ(table->Term(0), "first");
}

TEST(TermTable, WordsKeepAtMost79Characters) {
    auto table = std::make_unique<CTermTable>();
    table->SetTerm(40, std::string(79, 'x'));
    EXPECT_EQ(table->Term(40), std::string(79, 'x'));
    table->SetTerm(40, std::string(90, 'y'));
    EXPECT_EQ(table->Term(40), std::string(79, 'y'));
    // The last byte of the 80 stays zero even for a word that was too long.
    EXPECT_EQ(table->Terms[40][79], 0);
    // Reading outside the table gives an empty text, while SetDefault sends such an index to term
    // 0.
    EXPECT_EQ(table->Term(556), "");
    EXPECT_EQ(table->Term(-1), "");
}

namespace {

// Records what the table asks of a list view that sorts its rows by text.
struct FakeListView {
    struct Row { std::string Text; std::string Index; };
    std::vector<Row> Rows;
    int CountHint = -1;
    void DeleteAllItems() { Rows.clear(); }
    void SetItemCount(int count) { CountHint = count; }
    // The asked position is ignored, as in a sorting list, and the real one is returned. The
    // caller must use that one for the other columns, or the term number lands on another word's
    // row.
    int InsertItem(int, const char* text) {
        size_t at = 0;
        while (at < Rows.size() && Rows[at].Text <= text) ++at;
        // The row goes in before the first greater text, so equal words keep the order in which
        // they came.
        Rows.insert(Rows.begin() + static_cast<long>(at), Row{text, ""});
        return static_cast<int>(at);
    }
    void SetItemText(int item, int column, const char* text) {
        if (column == 3) Rows[static_cast<size_t>(item)].Index = text;
    }
};

}  // namespace

TEST(TermTable, FillListListsCountTermsWithTheirIndexes) {
    auto table = std::make_unique<CTermTable>();
    // The count includes term 0, so 4 lists terms 0 to 3 and leaves out term 4.
    table->Count = 4;
    table->SetTerm(1, "Kontant");
    table->SetTerm(2, "Betingelser");
    table->SetTerm(3, "Depositum");
    table->SetTerm(4, "not listed");
    FakeListView list;
    // A row from an earlier filling, there to show that the list is emptied first.
    list.Rows.push_back({"old", "9"});
    table->FillList(list);
    EXPECT_EQ(list.CountHint, 4);
    ASSERT_EQ(list.Rows.size(), 4u);
    EXPECT_EQ(list.Rows[0].Text, "");   // term 0, empty, sorts first
    EXPECT_EQ(list.Rows[0].Index, "0");
    EXPECT_EQ(list.Rows[1].Text, "Betingelser");
    EXPECT_EQ(list.Rows[1].Index, "2");
    EXPECT_EQ(list.Rows[3].Text, "Kontant");
    EXPECT_EQ(list.Rows[3].Index, "1");

    table->Count = 60000;  // a damaged count lists the table, no further
    table->FillList(list);
    EXPECT_EQ(list.Rows.size(), 556u);
}
