/*
 * Checks the lists of departments, categories, club percents and the like, which live in memory as
 * a CListTable and on disk as files of 21,680 bytes. Changes are made to the stored list, and
 * memory then follows it, so entries from another register survive. An entry is known by its
 * one-byte id and not by its place, because deleting and sorting move entries. Several tests read
 * the file directly: the count is at byte 0, ids start at 2, names of 50 bytes at 257, texts of 30
 * bytes at 13007 and float values at 20660.
 */
#include <algorithm>
#include <set>
#include <string>

#include "platform/text.h"
#include "store/lists.h"
#include "store/localset.h"
#include "support/test_support.h"

namespace {

class ListTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // These lists are global and would otherwise carry entries from one test into the next.
        for (CListTable* list : {&DeptList, &CatList, &ClubList}) list->Clear();
    }
    std::string CatFile() const { return Data + "PCatg.tlr"; }

    // A stored list with the given ids, named "n<id>".
    void StoreIds(const std::string& listName, std::initializer_list<int> ids) {
        // Saves through a table of its own, so the global lists know nothing of these entries
        // until they load them or follow a change.
        CListTable list;
        for (int id : ids) {
            list.IDs[list.Count] = static_cast<uint8_t>(id);
            SetFieldText(list.Names[list.Count], "n" + std::to_string(id));
            list.Values[list.Count] = static_cast<float>(id);
            ++list.Count;
        }
        list.Save(listName);
    }
    void StoreFull(const std::string& listName) {
        CListTable list;
        for (int i = 0; i < kListMaxEntries; ++i) {
            // Ids run from 1 upwards without a gap, so id 0 stays unused.
            list.IDs[i] = static_cast<uint8_t>(i + 1);
            SetFieldText(list.Names[i], "e" + std::to_string(i));
        }
        list.Count = kListMaxEntries;
        list.Save(listName);
    }
};

}  // namespace

TEST_F(ListTest, FindOrAddCleansTheNameAndAppendsIt) {
    // Starts as true to prove that a success clears it.
    bool failed = true;
    EXPECT_EQ(CatList.FindOrAdd(" Shoes\r\n", "Product Cat", failed), 1);
    EXPECT_FALSE(failed);
    auto bytes = ReadBytes(CatFile());
    ASSERT_EQ(bytes.size(), 21680u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(TextAt(bytes, 257), "Shoes");

    // Found in memory: the file is not even opened.
    std::remove(CatFile().c_str());
    // The match ignores case. The file was removed above, so its size of -1 afterwards shows that
    // it was not created again.
    EXPECT_EQ(CatList.FindOrAdd("SHOES", "Product Cat", failed), 1);
    EXPECT_FALSE(failed);
    EXPECT_EQ(FileSize(CatFile()), -1);
}

TEST_F(ListTest, FindOrAddRefusesEmptyNamesWithoutTouchingTheFile) {
    // Quotes, blanks and line ends are stripped, so all four names come down to nothing. The
    // answer is then id 0 with failed set.
    for (const char* name : {"\"\"\"", "   ", "\r\n", ""}) {
        bool failed = false;
        EXPECT_EQ(CatList.FindOrAdd(name, "Product Cat", failed), 0) << name;
        EXPECT_TRUE(failed) << name;
    }
    EXPECT_EQ(FileSize(CatFile()), -1);
}

TEST_F(ListTest, FindOrAddFindsWhatAnotherRegisterStored) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    bool failed = false;
    ASSERT_EQ(CatList.FindOrAdd("Shoes", "Product Cat", failed), 1);
    // A child process has its own memory, so "Boots" reaches this process through the file alone.
    ASSERT_EQ(RunInChild([] {
                  CListTable other;
                  other.Load("Product Cat");
                  bool f = false;
                  return other.FindOrAdd("Boots", "Product Cat", f) == 2 && !f ? 0 : 1;
              }),
              0);
    // This register's list does not know "Boots" yet; the stored one does.
    EXPECT_EQ(CatList.FindOrAdd("boots", "Product Cat", failed), 2);
    EXPECT_FALSE(failed);
    auto bytes = ReadBytes(CatFile());
    EXPECT_EQ(bytes[0], 2) << "no second Boots";
    // The search also brought the stored list into memory, which held only "Shoes" before.
    EXPECT_EQ(CatList.Count, 2);
}

TEST_F(ListTest, LongNamesAreCutBeforeTheyAreCompared) {
    const std::string longName(60, 'x');
    bool failed = false;
    uint8_t first = CatList.FindOrAdd(longName, "Product Cat", failed);
    CatList.Clear();  // as after a restart: the stored name is the cut one
    CatList.Load("Product Cat");
    // The 60 letters are cut to 49, which leaves room for the end mark in a 50-byte name.
    // Comparing the uncut name would miss the stored one and add a second entry.
    EXPECT_EQ(CatList.FindOrAdd(longName, "Product Cat", failed), first);
    EXPECT_EQ(CatList.Count, 1);
    EXPECT_EQ(CatList.EntryName(0), std::string(49, 'x'));
}

TEST_F(ListTest, DeleteMovesTheLastEntryIntoTheGap) {
    StoreIds("Product Dept", {3, 5, 7, 9});
    // Id 5 stands at place 1, so the last entry, 9, is moved there and the ids become 3, 9, 7. Its
    // name and value have to move with it, as the offsets for place 1 below check.
    DeptList.Delete(5, "Product Dept");
    auto bytes = ReadBytes(Data + "PDept.tlr");
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(bytes[3], 9);
    EXPECT_EQ(bytes[4], 7);
    EXPECT_EQ(TextAt(bytes, 257 + 50), "n9");
    EXPECT_EQ(ValueAt<float>(bytes, 20660 + 4), 9.0f);
    EXPECT_EQ(DeptList.Count, 3) << "memory follows the stored list";
    EXPECT_EQ(DeptList.GetName(9), "n9");
}

TEST_F(ListTest, AFreedIdIsGivenAgain) {
    StoreIds("Product Dept", {1, 2, 3});
    DeptList.Delete(1, "Product Dept");
    // After the delete, ids 2 and 3 are in use, so the new entry gets 1 again and not 4.
    DeptList.Add("new", "", 0, "Product Dept");
    EXPECT_EQ(DeptList.GetID("new"), 1);
}

TEST_F(ListTest, AFullListRefusesEveryWayOfAdding) {
    StoreFull("Product Cat");
    const auto before = ReadBytes(CatFile());
    MessageBoxRecorder boxes;
    CatList.Add("more", "", 0, "Product Cat");
    // Id 0 is not in the list, so this edit would have to append an entry and is refused like an
    // add.
    CatList.Edit("more", "", 0, 0, "Product Cat");
    CatList.Clear();  // a stale memory list: the stored one decides
    bool failed = false;
    EXPECT_EQ(CatList.FindOrAdd("more", "Product Cat", failed), 0);
    EXPECT_TRUE(failed);
    EXPECT_EQ(boxes.Texts, (std::vector<std::string>{"Modifier is full", "This field is full-3", "This field is full-3"}));
    EXPECT_EQ(ReadBytes(CatFile()), before);
    // Even a refused add leaves memory with the stored list, though it was cleared just before.
    EXPECT_EQ(CatList.Count, kListMaxEntries);
}

TEST_F(ListTest, EditChangesInPlaceOrAppendsWithTheGivenId) {
    StoreIds("Product Dept", {3, 5});
    // Id 5 exists and is changed at place 1. Id 40 does not, so the next edit appends it under
    // that id instead of choosing a free one.
    DeptList.Edit("five", "t", 5, 2.5f, "Product Dept");
    DeptList.Edit("forty", "", 40, 0, "Product Dept");
    EXPECT_EQ(DeptList.Count, 3);
    EXPECT_EQ(DeptList.GetIndex(5), 1);
    EXPECT_EQ(DeptList.GetName(5), "five");
    EXPECT_EQ(DeptList.EntryText(1), "t");
    EXPECT_EQ(DeptList.GetValue(5), 2.5f);
    EXPECT_EQ(DeptList.IDs[2], 40);

    // Id 255 is "nothing selected": the file is not opened.
    std::remove((Data + "PDept.tlr").c_str());
    DeptList.Edit("x", "", 255, 0, "Product Dept");
    DeptList.Delete(255, "Product Dept");
    EXPECT_EQ(FileSize(Data + "PDept.tlr"), -1);
}

TEST_F(ListTest, AddCutsTextsAndCreatesTheFile) {
    DeptList.Add(std::string(70, 'n'), std::string(40, 't'), 1.5f, "Product Dept");
    auto bytes = ReadBytes(Data + "PDept.tlr");
    ASSERT_EQ(bytes.size(), 21680u);
    EXPECT_EQ(bytes[2], 1);
    // One byte of the field is kept for the end mark: 49 of 50 for names, 29 of 30 for texts.
    EXPECT_EQ(TextAt(bytes, 257), std::string(49, 'n'));
    EXPECT_EQ(TextAt(bytes, 13007), std::string(29, 't'));
    EXPECT_EQ(ValueAt<float>(bytes, 20660), 1.5f);
}

TEST_F(ListTest, LookupsOfAnAbsentId) {
    StoreIds("Product Dept", {3, 5});
    DeptList.Load("Product Dept");
    // Index 0 is also the place of id 3, so the index alone does not say whether an id exists.
    // GetName and GetValue answer with an empty name and 0 instead of the first entry's data.
    EXPECT_EQ(DeptList.GetIndex(9), 0);
    EXPECT_EQ(DeptList.GetName(9), "");
    EXPECT_EQ(DeptList.GetValue(9), 0.0f);
    EXPECT_EQ(DeptList.GetValueByName("N5"), 5.0f);
    uint8_t id = 0;
    EXPECT_FALSE(DeptList.Find("", id));
    float value = 4;
    // Raises the value to that of the given id: 4 becomes 5, and the value 3 of the next id then
    // leaves it at 5.
    DeptList.MaxValue(5, value);
    EXPECT_EQ(value, 5.0f);
    DeptList.MaxValue(3, value);
    EXPECT_EQ(value, 5.0f) << "a smaller value leaves it";
}

TEST_F(ListTest, SortIsByBytesAndKeepsEqualNamesInOrder) {
    CListTable list;
    const char* names[] = {"b", "C", "a", "b"};
    for (int i = 0; i < 4; ++i) {
        list.IDs[i] = static_cast<uint8_t>(10 + i);
        SetFieldText(list.Names[i], names[i]);
        list.Values[i] = static_cast<float>(i);
    }
    list.Count = 4;
    list.Sort();
    // Capital letters come before small ones in byte order, so "C" precedes "a". The two "b"
    // entries keep ids 10 and 13 in that order, and values travel with their names.
    EXPECT_EQ(list.EntryName(0), "C");
    EXPECT_EQ(list.EntryName(1), "a");
    EXPECT_EQ(list.IDs[2], 10);
    EXPECT_EQ(list.IDs[3], 13);
    EXPECT_EQ(list.Values[0], 1.0f);
}

TEST_F(ListTest, ClubListFollowsTheCategoriesById) {
    StoreIds("Product Cat", {1, 2, 3});
    CatList.Load("Product Cat");
    RefreshClubList();
    for (int i = 0; i < 3; ++i) ClubList.Values[i] = 10.0f * (i + 1);
    ClubList.Save("Club");

    CatList.Delete(2, "Product Cat");  // 3 moves into position 1
    // Matching by place would give category 3 the 20 percent of the deleted one. Matching by id
    // keeps its 30.
    RefreshClubList();
    EXPECT_EQ(ClubList.Count, 2);
    EXPECT_EQ(ClubList.Values[0], 10.0f);
    EXPECT_EQ(ClubList.IDs[1], 3);
    EXPECT_EQ(ClubList.EntryName(1), "n3");
    EXPECT_EQ(ClubList.Values[1], 30.0f) << "moved, kept its percent";
    EXPECT_EQ(ReadBytes(Data + "Club.tlr")[0], 2) << "saved";
}

TEST_F(ListTest, AlphabetizedCategoriesKeepTheirClubPercents) {
    CatList.Add("Sko", "", 0, "Product Cat");
    CatList.Add("St\xf8vler", "", 0, "Product Cat");
    CatList.Add("Sandaler", "", 0, "Product Cat");
    RefreshClubList();
    // The percents are 10, 20 and 30 for ids 1, 2 and 3, in the order of adding.
    for (int i = 0; i < 3; ++i) ClubList.Values[i] = 10.0f * (i + 1);
    ClubList.Save("Club");
    CatList.SortStored("Product Cat");
    // Added after the sort, so it stays at the end with the next free id, 4, and starts at 0
    // percent.
    CatList.Add("Clogs", "", 0, "Product Cat");
    RefreshClubList();
    const struct { const char* name; uint8_t id; float percent; } kExpected[] = {
        {"Sandaler", 3, 30}, {"Sko", 1, 10}, {"St\xf8vler", 2, 20}, {"Clogs", 4, 0}};
    ASSERT_EQ(ClubList.Count, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ClubList.EntryName(i), kExpected[i].name) << i;
        EXPECT_EQ(ClubList.IDs[i], kExpected[i].id) << i;
        EXPECT_EQ(ClubList.Values[i], kExpected[i].percent) << i;
    }
}

// Another register adds "Sandaler" after this one loaded the list: the sort and the saved order
// keep it.
TEST_F(ListTest, StoredOrderChangesKeepEntriesAddedElsewhere) {
    CatList.Add("Sko", "", 0, "Product Cat");
    CatList.Add("B\xf8vler", "", 0, "Product Cat");
    // A second table in the same process plays the other register; CatList does not see what it
    // adds.
    CListTable other;
    other.Add("Sandaler", "", 3, "Product Cat");

    CatList.SortStored("Product Cat");
    // Sorting only the two entries in memory and saving them would have dropped "Sandaler".
    ASSERT_EQ(CatList.Count, 3);
    EXPECT_EQ(CatList.EntryName(0), "B\xf8vler");
    EXPECT_EQ(CatList.EntryName(1), "Sandaler");
    EXPECT_EQ(CatList.IDs[1], 3);

    CListTable loaded;
    loaded.Load("Product Cat");
    loaded.Swap(0, 1);  // this register's order: Sandaler, Bovler, Sko
    // The stored list now holds "Clogs" and no longer "Sko", while the loaded one still has the
    // opposite.
    other.Add("Clogs", "", 0, "Product Cat");
    other.Delete(1, "Product Cat");  // Sko goes elsewhere
    // Saves the order and not the entries: known ones take this register's order, "Clogs" follows
    // at the end, and "Sko" is not brought back.
    loaded.SaveOrder("Product Cat");
    CListTable stored;
    stored.Load("Product Cat");
    const char* kOrder[] = {"Sandaler", "B\xf8vler", "Clogs"};
    ASSERT_EQ(stored.Count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stored.EntryName(i), kOrder[i]) << i;
    EXPECT_EQ(stored.Values[0], 3.0f);
    EXPECT_EQ(loaded.Count, 3) << "memory holds the stored list";
}

TEST_F(ListTest, EveryListHasItsFile) {
    const char* files[24] = {"PDept.tlr", "PCatg.tlr", "PCat2.tlr", "ProdLoc.tlr", "mod1.tlr", "mod2.tlr",
                             "mod3.tlr", "mod4.tlr", "mod5.tlr", "mod6.tlr", "mod7.tlr", "mod8.tlr",
                             "mod9.tlr", "mod10.tlr", "mod11.tlr", "mod12.tlr", "mod13.tlr", "mod14.tlr",
                             "mod15.tlr", "mod16.tlr", "CustType.tlr", "Ship.tlr", "Club.tlr", "Exchge.tlr"};
    for (int i = 0; i < 24; ++i) {
        CListTable list;
        // Loading a list that has no file creates one of full size, filled with zeros.
        list.Load(kListFileNames[i]);
        auto bytes = ReadBytes(Data + files[i]);
        EXPECT_EQ(bytes.size(), 21680u) << kListFileNames[i];
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; })) << files[i];
    }
    EXPECT_EQ(ModListName(16), "Mod 16");
    // The sixteen modifier lists take places 4 to 19 in the table of names, so number 16 is at 4 +
    // 15.
    EXPECT_EQ(std::string(kListFileNames[4 + 15]), ModListName(16));
}

TEST_F(ListTest, DamagedOrShortFilesAreHeldToWhatTheyCanMean) {
    std::vector<uint8_t> bytes(21680, 0);
    bytes[0] = 255;  // more than a list may hold
    WriteBytes(Data + "PDept.tlr", bytes);
    DeptList.Load("Product Dept");
    // A count above the limit is cut to it, so loops over the entries stay inside the arrays.
    EXPECT_EQ(DeptList.Count, kListMaxEntries);

    // A short file fills only the front.
    DeptList.Clear();
    DeptList.Values[200] = 7;
    // Three bytes give a count of 1 and, from byte 2, the single id 4.
    WriteBytes(Data + "PDept.tlr", {1, 0, 4});
    DeptList.Load("Product Dept");
    EXPECT_EQ(DeptList.Count, 1);
    EXPECT_EQ(DeptList.IDs[0], 4);
    // Loading does not clear what the file fails to cover, so the value set before the load is
    // still there.
    EXPECT_EQ(DeptList.Values[200], 7.0f);
}

// Both processes add 60 names through lists of their own. An add that worked from an outdated copy
// of the stored list could overwrite the other's entry or give the same id twice.
TEST_F(ListTest, TwoRegistersAddingAtOnceLoseNothing) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    auto addMany = [](const char* prefix) {
        return [prefix] {
            CListTable list;
            for (int i = 0; i < 60; ++i) {
                bool failed = false;
                // Leaves with exit code 1 at the first failure, which the parent checks before it
                // looks at the list.
                if (list.FindOrAdd(prefix + std::to_string(i), "Product Cat", failed) == 0 || failed) return 1;
            }
            return 0;
        };
    };
    auto [mine, other] = RunTogether(addMany("a"), addMany("b"));
    ASSERT_EQ(mine, 0);
    ASSERT_EQ(other, 0);
    CatList.Load("Product Cat");
    EXPECT_EQ(CatList.Count, 120);
    // A set drops duplicates, so 120 members prove that no id was given twice.
    std::set<int> ids(CatList.IDs, CatList.IDs + CatList.Count);
    EXPECT_EQ(ids.size(), 120u);
}
