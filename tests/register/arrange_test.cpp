// Arranging the register: the function positions and toolbars, the favourites and the move of
// a product button, first without windows, then through the windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "register/arrange.h"
#include "register/functions.h"
#include "register/register_state.h"
#include "register/sort_panel.h"
#include "register/touch_buttons.h"
#include "register/touch_favorites.h"
#include "register/touch_sort.h"
#include "register_support.h"
#include "resources/arrange.h"
#include "resources/find_item.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// Exercises the arranging code twice over: by direct calls, and through modal windows that a test
// driver clicks. Results are read back from the bytes of the saved files as well as from memory,
// because a change must be on disk while the window is still open. A handler given to OnDialog
// runs inside the window's DoModal, so it has to be queued before the call or click that opens the
// window. Head, LocalSet, the lists and the pending move are globals shared with the code under
// test, so the fixtures fill them in SetUp and clear what would leak in TearDown.
constexpr size_t kEmployeeToolbarAt = 1376;
// Offset in Retail.pos, one byte per slot. The manager slots lie before the employee slots in the
// file, although their slot numbers come after them.
constexpr size_t kManagerToolbarAt = 1366;
// Offset in Retail.pos of two-byte product numbers, eight to a set: slot 3 of the second set is at
// 1658 + 2 * (8 + 3) = 1680.
constexpr size_t kFavoritesAt = 1658;
// Offset in LocalFileNames.plf, not in Retail.pos: one function code per position, with 0 for an
// empty one.
constexpr size_t kFunctionButtonsAt = 118;
// Also in LocalFileNames.plf. The byte is 0 for the first set and 1 for the second.
constexpr size_t kFavoritesSetAt = 23;

// Copies count bytes from offset. Nothing checks the range, so offset + count must not exceed the
// size of bytes.
std::vector<uint8_t> At(const std::vector<uint8_t>& bytes, size_t offset, size_t count) {
    return {bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + count)};
}

class ArrangeTest : public RegisterTest {
protected:
    // Both settings are saved here so that HeadBytes and LocalBytes have files to read before the
    // code under test writes any.
    void SetUp() override {
        RegisterTest::SetUp();
        SetSoundService(&Sounds);
        LocalSet.Save();
        ASSERT_EQ(Head.Save(), 0);
    }
    void TearDown() override {
        // The service points at a member of this fixture, so it is detached before the fixture is
        // destroyed.
        SetSoundService(nullptr);
        // The pending move is held in globals and would otherwise carry over into the next test.
        ClearMove();
        CatList.Clear();
        RegisterTest::TearDown();
    }
    std::vector<uint8_t> HeadBytes() const { return ReadBytes(DataPath("Retail.pos")); }
    std::vector<uint8_t> LocalBytes() const { return ReadBytes(Root + "LocalFileNames.plf"); }
    // Keeps only the beeps in the order they were played, so that other recorded sounds do not
    // upset the counts.
    std::vector<CRecordingSoundService::Call> Beeps() const {
        std::vector<CRecordingSoundService::Call> beeps;
        for (const auto& call : Sounds.Calls())
            if (call.What == "Beep") beeps.push_back(call);
        return beeps;
    }
    // Finds a function's place in the catalogue, which is also its row in the window's list. Gives
    // -1 for a code that is not offered, so check the result before using it as an index.
    static int CatalogueRow(uint8_t code) {
        const std::vector<CArrangeEntry> catalogue = ArrangeCatalogue();
        for (size_t i = 0; i < catalogue.size(); ++i)
            if (catalogue[i].Code == code) return static_cast<int>(i);
        return -1;
    }
    CUiDriver Driver;
    CRecordingSoundService Sounds;
};

// ---- Function positions and toolbars ----

TEST_F(ArrangeTest, TheCatalogueOffersFiftySevenFunctionsWithTheirIcons) {
    const std::vector<CArrangeEntry> catalogue = ArrangeCatalogue();
    // The codes 2 to 60 are 59 functions; without 5, 18 and 51 they are 56, and the "none" row
    // makes 57.
    ASSERT_EQ(catalogue.size(), 57u);
    EXPECT_EQ(catalogue[0].Name, "none");
    EXPECT_EQ(catalogue[0].Icon, 331u);
    // The unary plus turns the uint8_t into an int, so that a failure prints the code as a number
    // and not as a character.
    for (uint8_t missing : {5, 18, 51}) EXPECT_EQ(CatalogueRow(missing), -1) << +missing;
    // The list shows the catalogue's names, which drop the register's verb ("Select", "Add").
    struct Name { uint8_t code; std::string name; };
    // Names taken from TermTable or FunctionCaption follow those texts if they change; the literal
    // ones pin the catalogue's own wording.
    const Name names[] = {
        {2, "Kunde"},
        {3, "Ekspedient"},
        {11, "Porto/Pakke"},
        {14, TermTable.Term(28)},                            // not "... menu bar"
        {27, TermTable.Term(13) + " " + TermTable.Term(68)},  // not the register's own word
        {31, TermTable.Term(416)},
        {13, FunctionCaption(13)},                           // the same words as on the register
        {58, "Print Gift Receipt"},
    };
    for (const Name& n : names) {
        // Stops the test on -1, which would index outside the catalogue on the next line.
        ASSERT_GE(CatalogueRow(n.code), 0) << +n.code;
        EXPECT_EQ(catalogue[CatalogueRow(n.code)].Name, n.name) << +n.code;
    }
    EXPECT_NE(FunctionCaption(2), "Kunde") << "the register keeps its caption";
    EXPECT_EQ(catalogue[CatalogueRow(26)].Icon, 346u);
    for (const CArrangeEntry& entry : catalogue) EXPECT_GT(entry.Icon, 0u) << +entry.Code;
}

TEST_F(ArrangeTest, AFunctionTakesTheFirstFreeSlotInTheOrderOfTheTables) {
    // Fourteen codes, none of them 0, so no position is free and the first placements below must
    // go to a toolbar.
    const uint8_t defaults[] = {3, 4, 2, 16, 12, 9, 20, 15, 26, 23, 37, 38, 39, 40};
    ASSERT_TRUE(std::equal(std::begin(defaults), std::end(defaults), LocalSet.FunctionButtons));

    // All positions full: the employee toolbar, except for its own function.
    EXPECT_EQ(PlaceFunction(26), kEmployeeToolbarFirst);
    // Function 52 is the employee toolbar's own, so it skips the free slots there and takes the
    // first manager slot.
    EXPECT_EQ(PlaceFunction(52), kManagerToolbarFirst);
    // Slot 0 holds 26 and 52 took nothing here, so 53 gets the second employee slot.
    EXPECT_EQ(PlaceFunction(53), kEmployeeToolbarFirst + 1);
    auto head = HeadBytes();
    // 0x1A is 26, the function placed first.
    EXPECT_EQ(head[kEmployeeToolbarAt], 0x1A);
    EXPECT_EQ(head[kEmployeeToolbarAt + 1], 53);
    EXPECT_EQ(head[kManagerToolbarAt], 52);

    // Emptying a position leaves a gap the next function fills first, saved at once.
    RemoveFunction(0);
    EXPECT_EQ(LocalBytes()[kFunctionButtonsAt], 0x00);
    // The "none" function fills a position, whereas 0 leaves it free: PlaceFunction(7) further
    // down passes over position 0 and goes on to the toolbar.
    EXPECT_EQ(PlaceFunction(kFunctionNone), 0);
    EXPECT_EQ(LocalBytes()[kFunctionButtonsAt], kFunctionNone);

    // Another register took a toolbar slot since this one read the store settings.
    CHead other = Head;
    other.EmployeeToolbarSlots[2] = 9;
    CHead kept = Head;
    // Save writes the global Head, so the other register's copy is swapped in for the save and the
    // stale copy put back afterwards. File and memory then differ in slot 2.
    Head = other;
    ASSERT_EQ(Head.Save(), 0);
    Head = kept;
    // Slots 0 and 1 hold 26 and 53, and slot 2 is taken only in the file. Getting slot 3 shows
    // that the file is read again before a slot is chosen; with the stale copy, slot 2 would be
    // overwritten.
    EXPECT_EQ(PlaceFunction(7), kEmployeeToolbarFirst + 3);
    EXPECT_EQ(Head.EmployeeToolbarSlots[2], 9);
    EXPECT_EQ(HeadBytes()[kEmployeeToolbarAt + 2], 9);

    // The employee toolbar's own function passes a full manager toolbar; then nothing is free.
    for (int slot = kEmployeeToolbarFirst; slot < kArrangeSlots; ++slot) {
        if (ArrangeSlotCode(slot) != 0) continue;
        // Any function but 52 may go on the employee toolbar, so 8 fills the rest of it first; 17
        // then fills the manager slots.
        EXPECT_GE(PlaceFunction(slot < kManagerToolbarFirst ? 8 : 17), 0) << slot;
    }
    EXPECT_EQ(PlaceFunction(52), -1);
    // One employee slot becomes free while the manager toolbar stays full, which separates the two
    // reasons for -1: no free slot at all, and no slot allowed for this function.
    RemoveFunction(kEmployeeToolbarFirst + 4);
    EXPECT_EQ(PlaceFunction(52), -1) << "never on the employee toolbar itself";
    EXPECT_EQ(PlaceFunction(53), kEmployeeToolbarFirst + 4);
    EXPECT_EQ(HeadBytes()[kEmployeeToolbarAt + 4], 53);
}

TEST_F(ArrangeTest, ArrangeFunctionsPlacesTheClickedFunctionAndEmptiesAClickedSlot) {
    // Runs during DoModal at the end of the test. The captures by reference hold because the test
    // function is still active then.
    Driver.OnDialog(IDD_TOUCH_BUTTONS, [&](CWindowProbe& d) {
        auto* window = d.As<CTouchButtons>();
        EXPECT_EQ(d.Caption(), "Arrange Functions");
        ASSERT_EQ(d.RowCount(IDC_TB_CATALOGUE), 57);
        EXPECT_EQ(d.RowText(IDC_TB_CATALOGUE, 0), "none");
        // Row 16 shows function 2: the rows do not follow the codes, which is why the clicks below
        // go through CatalogueRow.
        EXPECT_EQ(d.RowText(IDC_TB_CATALOGUE, 16), "Kunde");
        EXPECT_EQ(window->ShownIcon(0), 339u) << "position 1 holds Select Cashier";
        EXPECT_EQ(window->ShownIcon(kEmployeeToolbarFirst), 0u);

        ASSERT_EQ(d.RowText(IDC_TB_CATALOGUE, CatalogueRow(26)), "Nyt Salg");
        d.PickRow(IDC_TB_CATALOGUE, CatalogueRow(26));
        // Read while the window is still open, so the placement was saved by the click itself and
        // not by OK.
        EXPECT_EQ(HeadBytes()[kEmployeeToolbarAt], 0x1A);
        ASSERT_EQ(Beeps().size(), 1u);
        EXPECT_EQ(Beeps()[0].Frequency, 500);
        EXPECT_EQ(Beeps()[0].Milliseconds, 150);
        EXPECT_EQ(window->ShownIcon(kEmployeeToolbarFirst), 346u);

        d.PickRow(IDC_TB_CATALOGUE, CatalogueRow(52));
        EXPECT_EQ(HeadBytes()[kManagerToolbarAt], 0x34);

        // IDC_TB_SLOT is slot 0, the first position; the other slots follow it.
        d.Click(IDC_TB_SLOT);
        EXPECT_EQ(LocalBytes()[kFunctionButtonsAt], 0x00);
        EXPECT_EQ(window->ShownIcon(0), 0u);
        // Two placements and one removal, each with one beep.
        EXPECT_EQ(Beeps().size(), 3u);
        // The position just emptied comes before the toolbars in the search, so function 7 lands
        // there and all fourteen positions are full again.
        d.PickRow(IDC_TB_CATALOGUE, CatalogueRow(7));
        EXPECT_EQ(LocalBytes()[kFunctionButtonsAt], 7);

        // Everything taken.
        (void)ChangeHead([](CHead& head) {
            // Fills both toolbars through ChangeHead with any code that is not 0, leaving the next
            // pick without a free slot.
            std::fill(std::begin(head.EmployeeToolbarSlots), std::end(head.EmployeeToolbarSlots), 9);
            std::fill(std::begin(head.ManagerToolbarSlots), std::end(head.ManagerToolbarSlots), 9);
        });
        // The answer must be queued before the pick, since the message box opens inside it.
        Driver.ExpectMessageBox("Remove a function first", IDOK);
        d.PickRow(IDC_TB_CATALOGUE, CatalogueRow(8));
        // Still the four beeps of the three placements and the removal: a refused placement makes
        // none.
        EXPECT_EQ(Beeps().size(), 4u);
        d.Click(IDOK);
    });
    CTouchButtons window;
    EXPECT_EQ(window.DoModal(), IDOK);
}

// ---- Favourites ----

class FavoritesTest : public ArrangeTest {
protected:
    void SetUp() override {
        ArrangeTest::SetUp();
        // These take the product numbers 4 to 6, after the register's own three, so that Coffee
        // becomes 7.
        for (const char* item : {"F4", "F5", "F6"}) AddProduct(item);
        Coffee = AddProduct("COF-250", [](CProduct& p) {
            SetFieldText(p.Description, "Coffee, dark roast");
            p.Prices[0] = 4.99f;
        });
        // The tests below compare stored bytes with 07 00, which holds only for this number.
        ASSERT_EQ(Coffee, 7);
        // The first set gets Coffee and product 2, the mug M200; the second set gets only a number
        // that no product has.
        Head.FavoriteProducts[0][0] = Coffee;
        Head.FavoriteProducts[0][1] = 2;
        Head.FavoriteProducts[1][5] = 999;  // no longer in the product index
        ASSERT_EQ(Head.Save(), 0);
    }
    // Queues the answer to the next finder: type the text, let the list refresh, take the first
    // row. The text is captured by value because the handler runs after this function has
    // returned.
    static void ChooseInFinder(CUiDriver& driver, const std::string& text) {
        driver.OnDialog(IDD_FIND_ITEM, [text](CWindowProbe& f) {
            f.SetText(IDC_FI_TEXT, text);
            // Without this the pick could fall on a row of the list as it was before the text was
            // typed.
            CTestDriver::Active()->Pump();
            f.PickRow(IDC_FI_LIST, 0);
        });
    }
    uint16_t Coffee = 0;
};

TEST_F(FavoritesTest, ASlotShowsPriceItemAndDescriptionAndAClickChoosesIt) {
    EXPECT_EQ(FavoriteCaption(0), "$4.99\r\n#COF-250\r\nCoffee, dark roast");
    EXPECT_EQ(FavoriteCaption(2), "");
    Driver.OnDialog(IDD_TOUCH_FAVORITES, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Favorites  ( shift click to change item )");
        EXPECT_EQ(d.Checked(IDC_FAV_SET1), BST_CHECKED);
        EXPECT_EQ(d.Text(IDC_FAV_SLOT), "$4.99\r\n#COF-250\r\nCoffee, dark roast");
        // A plain click on a filled slot closes the window, and ChooseFavorite returns that slot's
        // product.
        d.Click(IDC_FAV_SLOT);
    });
    EXPECT_EQ(ChooseFavorite(nullptr), Coffee);
}

TEST_F(FavoritesTest, ShiftClickPicksTheSlotsProductForEveryRegister) {
    Driver.OnDialog(IDD_TOUCH_FAVORITES, [&](CWindowProbe& d) {
        d.Click(IDC_FAV_SET2);
        // The chosen set is written to this register's own settings at once, while the slots are
        // kept in the shared store settings.
        EXPECT_EQ(LocalBytes()[kFavoritesSetAt], 0x01);
        // Queued before the shift click, which opens the finder and does not return until it
        // closes.
        ChooseInFinder(Driver, "COF-250");
        d.ShiftClick(IDC_FAV_SLOT + 3);
        // Product 7 as two bytes, low byte first, at 1658 + 2 * 11 = 1680.
        EXPECT_EQ(At(HeadBytes(), kFavoritesAt + 2 * (8 + 3), 2), (std::vector<uint8_t>{0x07, 0x00}));
        EXPECT_EQ(d.Text(IDC_FAV_SLOT + 3), "$4.99\r\n#COF-250\r\nCoffee, dark roast");

        // Cancel in the finder empties the slot.
        Driver.OnDialog(IDD_FIND_ITEM, [](CWindowProbe& f) { f.Click(IDCANCEL); });
        d.ShiftClick(IDC_FAV_SLOT + 3);
        EXPECT_EQ(At(HeadBytes(), kFavoritesAt + 2 * (8 + 3), 2), (std::vector<uint8_t>{0x00, 0x00}));
        EXPECT_EQ(d.Text(IDC_FAV_SLOT + 3), "");

        // A slot whose product is gone shows empty and opens the finder, not the lost number.
        EXPECT_EQ(d.Text(IDC_FAV_SLOT + 5), "");
        ChooseInFinder(Driver, "M200");
        // Slot 5 of the second set holds 999. A plain click on it opens the finder as a shift
        // click would, and the product found is stored in the slot.
        d.Click(IDC_FAV_SLOT + 5);
        EXPECT_EQ(Head.FavoriteProducts[1][5], 2);
        EXPECT_EQ(d.Text(IDC_FAV_SLOT + 5), "$8.50\r\n#M200\r\nMug");

        d.Click(IDC_FAV_SET1);
        EXPECT_EQ(LocalBytes()[kFavoritesSetAt], 0x00);
        EXPECT_EQ(d.Text(IDC_FAV_SLOT + 1), "$8.50\r\n#M200\r\nMug");
        d.Click(IDCANCEL);
    });
    // Cancel gives 0, which is no product number, even though slots were changed while the window
    // was open.
    EXPECT_EQ(ChooseFavorite(nullptr), 0);
    // One finder for each of the two shift clicks and one for the lost product; changing sets
    // opens none.
    EXPECT_EQ(Driver.DialogsShown(),
              (std::vector<UINT>{IDD_TOUCH_FAVORITES, IDD_FIND_ITEM, IDD_FIND_ITEM, IDD_FIND_ITEM}));
}

TEST_F(FavoritesTest, AnyStoredSetOtherThanZeroIsSetTwo) {
    // The stored byte is mapped to 0 or 1 before it is used as an index, so 5 does not reach
    // beyond the two sets.
    LocalSet.FavoritesSet = 5;
    EXPECT_EQ(FavoriteSet(), 1);
    Head.FavoriteProducts[1][7] = Coffee;
    EXPECT_EQ(FavoriteProduct(7), Coffee);
    // Reading and storing must both go through the mapped set, otherwise a favourite would be
    // written where it is never shown.
    StoreFavorite(6, 2);
    EXPECT_EQ(Head.FavoriteProducts[1][6], 2);
    Driver.OnDialog(IDD_TOUCH_FAVORITES, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Checked(IDC_FAV_SET2), BST_CHECKED);
        EXPECT_EQ(d.Text(IDC_FAV_SLOT + 6), "$8.50\r\n#M200\r\nMug");
        d.Click(IDCANCEL);
    });
    (void)ChooseFavorite(nullptr);
}

// ---- Moving a product button ----

class ProductMoveTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        SetSoundService(&Sounds);
        // Each product has its own department (10 to 15) and category (20 to 25), so that values
        // taken over from the target can be told from the product's own.
        for (int n = 0; n < 6; ++n) {
            const std::string item(1, static_cast<char>('A' + n));
            AddProduct(item, [n](CProduct& p) {
                p.Department = static_cast<uint8_t>(10 + n);
                p.Category = static_cast<uint8_t>(20 + n);
            });
        }
    }
    void TearDown() override {
        SetSoundService(nullptr);
        StoreTest::TearDown();
    }
    // The item numbers of the records and of the index entries, in file order.
    std::string RecordOrder() const {
        const auto bytes = ReadBytes(DataPath("Prod.tlr"));
        std::string order;
        // The size check keeps a short file from being read past its end; the order then comes out
        // shorter and the comparison fails.
        for (size_t n = 0; (n + 1) * sizeof(CProduct) <= bytes.size() && n < 6; ++n)
            order += static_cast<char>(bytes[n * sizeof(CProduct) + offsetof(CProduct, ItemNumber)]);
        return order;
    }
    // The index file has an 8-byte header and 22-byte entries with the item number at byte 4, so
    // the second entry's letter is at 8 + 22 + 4 = 34.
    std::string EntryOrder() const {
        const auto bytes = ReadBytes(DataPath("ProdIdx.tlr"));
        std::string order;
        for (size_t n = 0; n < 6; ++n) order += static_cast<char>(bytes[8 + 22 * n + 4]);
        return order;
    }
    // The stamp of each place is byte 2 of its index entry.
    std::vector<uint8_t> Stamps() const {
        const auto bytes = ReadBytes(DataPath("ProdIdx.tlr"));
        std::vector<uint8_t> stamps;
        for (size_t n = 0; n < 6; ++n) stamps.push_back(bytes[8 + 22 * n + 2]);
        return stamps;
    }
    // The change counter is read from the header as one byte, so comparisons with it must wrap at
    // 256.
    uint8_t Counter() const { return ReadBytes(DataPath("ProdIdx.tlr"))[6]; }
    CUiDriver Driver;
    CRecordingSoundService Sounds;
};

TEST_F(ProductMoveTest, AMoveShiftsTheProductsBetweenAndTakesTheTargetsPlace) {
    struct MoveCase {
        const char* moving;
        const char* target;
        const char* order;
        bool slowly;
    };
    // Moving forward puts the product before its target (E onto B gives AEBCDF), moving back puts
    // it behind (B onto E gives ACDEBF). Both ways of moving must agree, also from one end of the
    // file to the other.
    const MoveCase cases[] = {
        {"E", "B", "AEBCDF", false}, {"B", "E", "ACDEBF", false},
        {"E", "B", "AEBCDF", true},  {"B", "E", "ACDEBF", true},
        {"F", "A", "FABCDE", false}, {"A", "F", "BCDEFA", true},
    };
    const auto products = ReadBytes(DataPath("Prod.tlr"));
    const auto index = ReadBytes(DataPath("ProdIdx.tlr"));
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(std::string(c.moving) + " onto " + c.target + (c.slowly ? " slowly" : ""));
        // Each case starts again from ABCDEF. The products in memory must be forgotten and loaded
        // anew, or they would still show the previous case's order.
        WriteBytes(DataPath("Prod.tlr"), products);
        WriteBytes(DataPath("ProdIdx.tlr"), index);
        ForgetProducts();
        ASSERT_EQ(LoadProducts(), "");
        const auto stamps = Stamps();
        const uint8_t counter = Counter();
        const int target = FindProductByItemNumber(c.target);
        // Read before the move, because afterwards the moved product stands in this place.
        const CProduct targetProduct = Stored(ProductIndexEntries[target].Number);
        if (c.slowly) Driver.ExpectMessageBox("Not enough memory to do this operation fast.", IDYES);
        EXPECT_EQ(c.slowly ? MoveProductButtonSlowly(c.moving, c.target) : MoveProductButton(c.moving, c.target),
                  CProductMove::Moved);
        EXPECT_EQ(RecordOrder(), c.order);
        EXPECT_EQ(EntryOrder(), c.order);

        // The moved product is in its new place in memory too, with the target's department
        // and category.
        const int moved = FindProductByItemNumber(c.moving);
        // The moved product gets the very index the target had: 1 for E onto B, 4 for B onto E.
        EXPECT_EQ(moved, target);
        const auto bytes = ReadBytes(DataPath("Prod.tlr"));
        // Bytes 8 and 9 of a record are the department and the category.
        EXPECT_EQ(bytes[moved * sizeof(CProduct) + 8], targetProduct.Department);
        EXPECT_EQ(bytes[moved * sizeof(CProduct) + 9], targetProduct.Category);

        // Each rewritten place's stamp moves on by one, the change counter once, so that the
        // other registers read the new order.
        const auto after = Stamps();
        const int from = static_cast<int>(std::string("ABCDEF").find(c.moving[0]));
        for (int p = 0; p < 6; ++p) {
            // For E onto B the places 1 to 4 are rewritten, while 0 and 5 keep their stamps.
            const bool rewritten = p >= std::min(from, target) && p <= std::max(from, target);
            // The cast lets a stamp of 255 go on to 0, as a byte does.
            EXPECT_EQ(after[p], static_cast<uint8_t>(stamps[p] + (rewritten ? 1 : 0))) << p;
        }
        EXPECT_EQ(Counter(), static_cast<uint8_t>(counter + 1));
    }
}

TEST_F(ProductMoveTest, AMoveThatCannotRunLeavesTheFilesAsTheyWere) {
    const auto products = ReadBytes(DataPath("Prod.tlr"));
    const auto index = ReadBytes(DataPath("ProdIdx.tlr"));
    const int chords = ChordsPlayed(Sounds);
    // An unknown target is reported by a result and by one chord.
    EXPECT_EQ(MoveProductButton("E", "Z"), CProductMove::NotFound);
    EXPECT_EQ(ChordsPlayed(Sounds), chords + 1);
    EXPECT_EQ(MoveProductButton("C", "C"), CProductMove::Same);
    Driver.ExpectMessageBox("Not enough memory to do this operation fast.", IDNO);
    EXPECT_EQ(MoveProductButtonSlowly("E", "B"), CProductMove::Declined);
    // Compares the whole files, so even a stamp or counter moved on by a refused move would show.
    EXPECT_EQ(ReadBytes(DataPath("Prod.tlr")), products);
    EXPECT_EQ(ReadBytes(DataPath("ProdIdx.tlr")), index);
}

// ---- Arrange Product Buttons ----

class TouchSortTest : public ArrangeTest {
protected:
    void SetUp() override {
        ArrangeTest::SetUp();
        CatList.Clear();
        DeptList.Clear();
        AddEntry(CatList, 1, "Coffee");
        AddEntry(CatList, 2, "Cups");
        AddEntry(DeptList, 4, "Shop");
        // One column of categories takes the first six panel buttons; kFirstProduct relies on
        // this.
        LocalSet.CategoryColumns = 1;
        // A to F stand at positions 3 to 8, behind the register's own three products, and Order
        // reads just these.
        for (const char* item : {"A", "B", "C", "D", "E", "F"}) AddIn(item, 1);
        AddIn("COF-250", 1, "Coffee, dark roast", 4.99f);
        AddIn("CUP-1", 2, "Cup", 3.00f);
        // The chosen category and page are globals, so they are reset to keep an earlier test from
        // deciding what the panel shows.
        SortCurrentCategoryButton = 0;
        SortProductPage = 0;
    }
    // CatList is cleared by the base fixture, DeptList only here.
    void TearDown() override {
        DeptList.Clear();
        ArrangeTest::TearDown();
    }
    // Appends at the old Count and then raises it. The arrays are not checked for room.
    static void AddEntry(CListTable& list, uint8_t id, const std::string& name) {
        const int n = list.Count++;
        list.IDs[n] = id;
        SetFieldText(list.Names[n], name);
    }
    static void AddIn(const std::string& item, uint8_t category, const std::string& description = "",
                      float price = 1.0f) {
        AddProduct(item, [&](CProduct& p) {
            p.Category = category;
            p.Department = 4;
            p.Prices[0] = price;
            if (!description.empty()) SetFieldText(p.Description, description);
        });
    }
    // The item numbers from position 3 on (the register's own three products come first).
    std::string Order() const {
        std::string order;
        const auto bytes = ReadBytes(DataPath("Prod.tlr"));
        for (size_t n = 3; n < 9; ++n) order += static_cast<char>(bytes[n * sizeof(CProduct) + offsetof(CProduct, ItemNumber)]);
        return order;
    }
    static constexpr int kFirstProduct = IDC_TS_PANEL + 6;
};

TEST_F(TouchSortTest, AProductClickedOntoAnotherTakesItsPlace) {
    Driver.OnDialog(IDD_TOUCH_SORT, [&](CWindowProbe& d) {
        Driver.Pump();
        EXPECT_EQ(d.Caption(), "Arrange Product Buttons");
        EXPECT_EQ(d.Text(IDC_TS_PANEL), "Coffee");
        EXPECT_EQ(d.Text(IDC_TS_PANEL + 1), "Cups");
        EXPECT_EQ(d.Text(kFirstProduct), "A 1.00");
        // The comma of the description becomes a line break on the button.
        EXPECT_EQ(d.Text(kFirstProduct + 6), "Coffee\r\ndark roast 4.99");
        EXPECT_EQ(d.Text(IDC_TS_PROMPT), "Click on a Product to move ->");

        d.Click(kFirstProduct + 4);
        Driver.Pump();
        EXPECT_EQ(d.Text(IDC_TS_PROMPT), "Click on the new location of the Product ->");
        EXPECT_EQ(d.Text(IDC_TS_MOVING), "E");
        EXPECT_EQ(MovingItem, "E");
        // Button 1 is B, so this is the move of E onto B.
        d.Click(kFirstProduct + 1);
        Driver.Pump();
        EXPECT_EQ(Order(), "AEBCDF");
        EXPECT_EQ(d.Text(kFirstProduct + 1), "E 1.00");
        EXPECT_EQ(d.Text(IDC_TS_PROMPT), "Click on a Product to move ->");
        EXPECT_EQ(d.Text(IDC_TS_MOVING), "");

        // The same product twice only clears the pick; so does Cancel Move.
        d.Click(kFirstProduct);
        d.Click(kFirstProduct);
        Driver.Pump();
        EXPECT_EQ(MoveSource, 0);
        // The order is now A, E, B, C, so button 3 is C.
        d.Click(kFirstProduct + 3);
        d.Click(IDC_TS_CANCEL_MOVE);
        EXPECT_EQ(MoveSource, 0);
        EXPECT_EQ(MovingItem, "");
        EXPECT_EQ(d.Text(IDC_TS_MOVING), "");
        EXPECT_EQ(Order(), "AEBCDF");

        // Onto a product of another category: the category is chosen between the clicks.
        d.Click(kFirstProduct);
        // Changing the category must keep the pick, or the next click would start a new move
        // instead of finishing this one.
        d.Click(IDC_TS_PANEL + 1);
        Driver.Pump();
        EXPECT_EQ(d.Text(kFirstProduct), "Cup 3.00");
        d.Click(kFirstProduct);
        Driver.Pump();
        const int moved = FindProductByItemNumber("A");
        // The product takes the target's category, and so disappears from Coffee and shows under
        // Cups.
        EXPECT_EQ(ProductSummaries[moved].Category, 2);
        // Moving towards the back puts it behind the target, which moves up one place.
        EXPECT_EQ(d.Text(kFirstProduct), "Cup 3.00");
        EXPECT_EQ(d.Text(kFirstProduct + 1), "A 1.00");

        // A pick left pending when the window closes.
        d.Click(kFirstProduct + 1);
        EXPECT_NE(MoveSource, 0);
        d.Click(IDOK);
    });
    CTouchSort first;
    EXPECT_EQ(first.DoModal(), IDOK);

    Driver.OnDialog(IDD_TOUCH_SORT, [&](CWindowProbe& d) {
        Driver.Pump();
        EXPECT_EQ(MoveSource, 0) << "each opening starts with no move";
        EXPECT_EQ(d.Text(IDC_TS_MOVING), "");
        // The first window was left on Cups, so Coffee is chosen before its first button is
        // clicked.
        d.Click(IDC_TS_PANEL);
        Driver.Pump();
        d.Click(kFirstProduct);
        // A has gone to Cups, which leaves E as the first product of Coffee.
        EXPECT_EQ(MovingItem, "E");
        d.Click(IDOK);
    });
    CTouchSort second;
    EXPECT_EQ(second.DoModal(), IDOK);
    // A left position 3 for a place behind the cup, so E moved up from 4 to 3. The pick pending at
    // OK moved nothing.
    EXPECT_EQ(FindProductByItemNumber("E"), 3);
}

// ---- The windows as the manager sees them ----

class RegisterScreenArrange : public TouchSortTest {};

TEST_F(RegisterScreenArrange, WindowsArePictured) {
    // Without a named screen there is nothing to picture; the name also goes into the file names,
    // so runs on different screens do not overwrite each other.
    const char* screen = std::getenv("TILLORA_SCREEN");
    if (!screen) GTEST_SKIP() << "run by CTest on a configured screen";
    auto png = [screen](const std::string& name) {
        return (std::filesystem::absolute(".") / (name + "_" + std::string(screen) + ".png")).string();
    };
    auto save = [&](CWindowProbe& d, UINT id, const std::string& name) {
        ExpectTidyWindow(d, id, name, {IDC_TS_FRAME});
        EXPECT_TRUE(d.SavePng(png(name)));
        std::cout << "Picture: " << png(name) << "\n";
    };
    // Gives both toolbars something to show and leaves the last position empty, so the picture has
    // filled and empty slots.
    Head.EmployeeToolbarSlots[0] = 26;
    Head.EmployeeToolbarSlots[1] = 53;
    Head.ManagerToolbarSlots[0] = 52;
    LocalSet.FunctionButtons[13] = 0;
    Driver.OnDialog(IDD_TOUCH_BUTTONS, [&](CWindowProbe& d) {
        save(d, IDD_TOUCH_BUTTONS, "arrange_functions");
        d.Click(IDOK);
    });
    CTouchButtons().DoModal();

    // A picture that loads is drawn below the caption.
    std::filesystem::create_directories(LocalSet.GetFileName("Picture"));
    {
        CDC display;
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&display, 40, 30);
        ASSERT_TRUE(bitmap.SaveFile(LocalSet.GetFileName("Picture") + "cup.jpg", "JPG"));
    }
    // Favourites store the product's number, not its place in the index, so the number is taken
    // from the index entry.
    const uint16_t cup = ProductIndexEntries[FindProductByItemNumber("CUP-1")].Number;
    ChangeStored(cup, [](CProduct& p) { SetFieldText(p.Picture, "cup.jpg"); });
    Head.FavoriteProducts[0][0] = static_cast<uint16_t>(ProductIndexEntries[FindProductByItemNumber("COF-250")].Number);
    Head.FavoriteProducts[0][1] = 2;
    Head.FavoriteProducts[0][2] = cup;
    Driver.OnDialog(IDD_TOUCH_FAVORITES, [&](CWindowProbe& d) {
        save(d, IDD_TOUCH_FAVORITES, "favorites");
        d.Click(IDCANCEL);
    });
    (void)ChooseFavorite(nullptr);

    Driver.OnDialog(IDD_TOUCH_SORT, [&](CWindowProbe& d) {
        Driver.Pump();
        // Leaves a move pending so that the picture shows the second prompt and the product being
        // moved.
        d.Click(kFirstProduct + 2);
        Driver.Pump();
        save(d, IDD_TOUCH_SORT, "arrange_products");
        d.Click(IDOK);
    });
    CTouchSort().DoModal();
}

}  // namespace
