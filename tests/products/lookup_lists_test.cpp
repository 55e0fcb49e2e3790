/*
 * Exercises the shop's lookup lists, such as departments, categories, exchange rates and product
 * modifiers, and the windows that edit, sort and choose from them. A kind number selects the list
 * and decides which captions, columns and number format apply, so most tests start from a kind.
 * The lists are globals backed by files, and tests check both sides: the table in memory and the
 * bytes stored. Entries are known by their id and not their row, which lets products keep pointing
 * at the right entry after a sort or a delete. Window tests queue their handlers and message boxes
 * before opening the window, in the order they will be needed.
 */
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/locale.h"
#include "platform/resource.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "products/category.h"
#include "products/lookup_lists.h"
#include "products/product_mods.h"
#include "resources/category.h"
#include "resources/product_mods.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace fs = std::filesystem;

namespace {

// Text literals here are written as UTF-8 bytes while the lists and windows hold ANSI text, so
// expected values must be converted before they are compared.
std::string Ansi(const char* utf8) { return AnsiFromUtf8(utf8); }

class LookupListTest : public DataFolderTest {
protected:
    // The locale comes before InitNumberFormats, because the number formats depend on it. All the
    // lists, including the modifier lists, are emptied so that the first entry a test adds gets id
    // 1.
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.ProductCapacity = 6000;
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
        for (CListTable* list : {&DeptList, &CatList, &ClubList, &LocationList, &ExchangeRateList, &CustTypeList,
                                 &ShipByList})
            list->Clear();
        for (CListTable& list : ModLists) list.Clear();
        ASSERT_EQ(LoadProducts(), "");
        SetSoundService(&Sounds);
    }
    void TearDown() override {
        // The recorder is a member of this fixture and goes away with it, so the global service
        // must let go of it first.
        SetSoundService(nullptr);
        // The locale goes back before the formats are built again; the other way round they would
        // keep the test's decimal comma.
        SetUserLocale("");
        InitNumberFormats();  // a test may have taken the decimal comma's formats
        DataFolderTest::TearDown();
    }
    // Products 1..count written straight to the files, then loaded as start-up does.
    void WriteProducts(int count, const std::function<void(CProduct&, int)>& fill) {
        // Both counts are narrowed to 16 bits, so count + 1 must not exceed 65535. The third field
        // is count + 1, the first number that no product here uses.
        const CProductIndexHeader header{0, static_cast<uint16_t>(count), static_cast<uint16_t>(count + 1), 1, 0};
        std::vector<CProductIndexEntry> entries(static_cast<size_t>(count));
        std::vector<CProduct> records(static_cast<size_t>(count));
        for (int n = 0; n < count; ++n) {
            CProduct& record = records[static_cast<size_t>(n)];
            record.ProductNumber = static_cast<uint16_t>(n + 1);
            SetFieldText(record.ItemNumber, "P" + std::to_string(n));
            // Called after the number and item number are set, so a test can change them too. The
            // index entry is filled afterwards from the record itself, which keeps the two files
            // in agreement.
            fill(record, n);
            entries[static_cast<size_t>(n)] = {record.ProductNumber, 1, 0, {}};
            SetFieldText(entries[static_cast<size_t>(n)].ItemNumber, FieldText(record.ItemNumber));
        }
        CFile index, products;
        ASSERT_TRUE(index.Open(LocalSet.GetFileName("Product Index"), OpenFlags::CreateWrite));
        ASSERT_TRUE(index.Write(&header, sizeof header));
        ASSERT_TRUE(index.Write(entries.data(), static_cast<uint32_t>(entries.size() * sizeof(CProductIndexEntry))));
        ASSERT_TRUE(products.Open(LocalSet.GetFileName("Products"), OpenFlags::CreateWrite));
        ASSERT_TRUE(products.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof(CProduct))));
        // Both files are closed before LoadProducts runs, so it does not meet them half written or
        // still open.
        index.Close();
        products.Close();
        ASSERT_EQ(LoadProducts(), "");
    }
    // Runs the editor on a kind with the action once it is up.
    static void CategoryRun(CUiDriver& driver, int kind, const std::function<void(CWindowProbe&)>& action) {
        // The handler holds the action by reference, which is fine because DoModal runs it before
        // this function returns.
        driver.OnDialog(IDD_CATEGORY, [&](CWindowProbe& d) {
            // Handles the messages still waiting from start-up, so the action sees the window
            // filled.
            driver.Pump();
            action(d);
        });
        CCategory editor;
        // The kind must be set before DoModal, since it decides what the window shows.
        editor.TableKind = kind;
        editor.DoModal();
    }
    static std::string Png(const std::string& name) {
        fs::create_directories("window_images");
        return fs::absolute("window_images/" + name).string();
    }
    // 40 pixels of the height are kept free on each screen. The smaller screen sets the real
    // limit: 1024 wide and 768 - 40 = 728 high.
    static void ExpectFitsTheShopsScreens(CWindowProbe& d) {
        CRect window;
        d.Window()->GetWindowRect(&window);
        for (CSize screen : {CSize(1024, 768), CSize(1280, 1024)}) {
            EXPECT_LE(window.Width(), screen.cx);
            EXPECT_LE(window.Height(), screen.cy - 40);
        }
    }
    // Unlike the stored lists, this has no length of its own to go by: the bytes must reach at
    // least offset + n.
    static std::vector<uint8_t> At(const std::vector<uint8_t>& bytes, size_t offset, size_t n) {
        return {bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + n)};
    }
    // Takes the place of the real sound service, so a test can check which beep was asked for
    // instead of playing it.
    CRecordingSoundService Sounds;
};

}  // namespace

// An empty column or label text means that the kind has no such field, and the text width is 0 to
// match. Kinds 1 and 16 are both modifier lists, though their numbers lie apart.
TEST_F(LookupListTest, EachKindShowsItsOwnFields) {
    struct Case {
        int kind;
        const char* caption;
        const char* textColumn;
        const char* valueColumn;
        const char* valueLabel;
        int nameWidth, textWidth;
    };
    const Case kCases[] = {
        {0, "Kategori", "Picture File", "Percent", "Default Markup%", 180, 100},
        {11, "Afdeling", "", "", "", 180, 0},
        {15, "Vare Placering", "", "", "", 390, 0},
        {12, "Club Discount", "", "Percent", "Rabat %", 180, 0},
        {14, "Exchange Rates", "", "Rate", "Exchange Rate", 180, 0},
        {1, "Str.", "", "Price", "Price +", 180, 0},
        {16, "L\xc3\xa6sers alder", "", "Price", "Price +", 180, 0},
        {9, "Customer Type", "", "", "", 180, 0},
        {13, "Ship", "", "", "", 180, 0},
    };
    for (const Case& c : kCases) {
        CListKind k;
        ASSERT_TRUE(GetListKind(c.kind, k)) << c.kind;
        EXPECT_EQ(k.Caption, Ansi(c.caption)) << c.kind;
        EXPECT_EQ(k.TextColumn, c.textColumn) << c.kind;
        EXPECT_EQ(k.ValueColumn, c.valueColumn) << c.kind;
        EXPECT_EQ(k.ValueLabel, c.valueLabel) << c.kind;
        EXPECT_EQ(k.NameWidth, c.nameWidth) << c.kind;
        EXPECT_EQ(k.TextWidth, c.textWidth) << c.kind;
    }
    CListKind k;
    GetListKind(0, k);
    EXPECT_EQ(k.Note, "Note: A Kategori will only be displayed in the Buttons once it has been used by a product!");
    GetListKind(11, k);
    EXPECT_EQ(k.Note, "Note: A Afdeling will only be displayed in the Buttons once it has been used by a product.");
    GetListKind(15, k);
    EXPECT_EQ(k.NameLabel, "Placering");
    GetListKind(12, k);
    EXPECT_TRUE(k.FixedNames);
    GetListKind(14, k);
    EXPECT_EQ(k.ReceiptRateLabel, "Print on reciept:");
    // Kind 23 is the last modifier list, so 24 and -1 lie just outside the range and must be
    // refused, not mapped to some list.
    EXPECT_FALSE(GetListKind(24, k));
    EXPECT_FALSE(GetListKind(-1, k));
}

TEST_F(LookupListTest, SaveAddsAndEditsTheStoredEntry) {
    CLookupListEdit edit;
    ASSERT_TRUE(edit.Open(0));
    // The empty name is caught before anything is stored. The file size of -1 shows that the file
    // was not even created.
    EXPECT_EQ(edit.Save("", "x", "1"), CLookupListEdit::CSaveResult::EmptyName);
    EXPECT_EQ(FileSize(Data + "PCatg.tlr"), -1) << "nothing written";
    ASSERT_EQ(edit.Save("Sko", "sko.jpg", "25"), CLookupListEdit::CSaveResult::Saved);
    auto bytes = ReadBytes(Data + "PCatg.tlr");
    // The offsets match a fixed table of 255 entries: ids from byte 2, names of 50 bytes from 257,
    // picture names from 257 + 255 * 50 = 13007, and 4-byte values from 20660 to the end at 21680.
    // Entry n is found by its place, so the second name must start at 307.
    ASSERT_EQ(bytes.size(), 21680u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(TextAt(bytes, 257), "Sko");
    EXPECT_EQ(TextAt(bytes, 13007), "sko.jpg");
    // 25 as a little-endian float.
    EXPECT_EQ(At(bytes, 20660, 4), (std::vector<uint8_t>{0x00, 0x00, 0xC8, 0x41}));
    const auto rows = edit.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Name, "Sko");
    EXPECT_EQ(rows[0].Text, "sko.jpg");
    EXPECT_EQ(rows[0].Value, "25.00");
    EXPECT_EQ(rows[0].Id, 1);

    edit.Save(Ansi("St\xc3\xb8vler"), "", "");
    bytes = ReadBytes(Data + "PCatg.tlr");
    EXPECT_EQ(bytes[3], 2);
    EXPECT_EQ(TextAt(bytes, 307), Ansi("St\xc3\xb8vler"));

    // Setting the id turns the next Save into an edit of that entry. Save puts it back to 0, so a
    // further Save would add an entry again. The name of 60 letters is cut to 49.
    edit.EditId = 1;
    edit.Save(std::string(60, 'L'), "", "5");
    EXPECT_EQ(CatList.EntryName(0), std::string(49, 'L'));
    EXPECT_EQ(CatList.Count, 2) << "edited in place";
    EXPECT_EQ(edit.EditId, 0);
}

// Saving a row exactly as it is shown must not alter its value. A modifier price is shown the
// Danish way as "1,50", while a rate keeps a point and six decimals in any locale, so each kind
// must be read by the rule it was written with. The stored bytes are 1.5 and 7.4567 as floats.
TEST_F(LookupListTest, ValuesComeBackAsTheListShowsThem) {
    SetUserLocale("da_DK");
    InitNumberFormats();
    ModLists[0].Add("Stor", "", 1.5f, "Mod 1");
    ExchangeRateList.Add("DKK", "", 7.4567f, "Exchange Rates");
    for (int kind : {1, 14}) {
        CLookupListEdit edit;
        ASSERT_TRUE(edit.Open(kind));
        const CListRow row = edit.Rows()[0];
        EXPECT_EQ(row.Value, kind == 1 ? "1,50" : "7.456700");
        edit.EditId = row.Id;
        ASSERT_EQ(edit.Save(row.Name, row.Text, row.Value), CLookupListEdit::CSaveResult::Saved);
    }
    EXPECT_EQ(At(ReadBytes(Data + "mod1.tlr"), 20660, 4), (std::vector<uint8_t>{0x00, 0x00, 0xC0, 0x3F}));
    EXPECT_EQ(At(ReadBytes(Data + "Exchge.tlr"), 20660, 4), (std::vector<uint8_t>{0x49, 0x9D, 0xEE, 0x40}));

    // A rate in the shop's own notation is not a rate: nothing is saved.
    CLookupListEdit rates;
    // The whole text has to be a rate. Reading "7,4567" up to the comma would quietly store 7, so
    // it must be refused and the old rate kept.
    rates.Open(14);
    rates.EditId = 1;
    for (const char* text : {"7,4567", "7.4.5", "abc", "7 x"})
        EXPECT_EQ(rates.Save("DKK", "", text), CLookupListEdit::CSaveResult::BadValue) << text;
    EXPECT_EQ(ExchangeRateList.Values[0], 7.4567f);
    // Starts at a value that is not expected, so the check fails unless the call really sets it.
    float value = -1;
    EXPECT_TRUE(ReadListValue(14, " 8.25 ", value));
    EXPECT_EQ(value, 8.25f);
}

// Deleting is allowed only when no product uses the id. Just the last of 5000 products uses id 3,
// so a search that stops early would miss it and let the entry go.
TEST_F(LookupListTest, DeleteIsRefusedForAnEntryInUse) {
    for (const char* name : {"A", "B", "C"}) DeptList.Add(name, "", 0, "Product Dept");
    WriteProducts(5000, [](CProduct& p, int n) { p.Department = n == 4999 ? 3 : 1; });
    CLookupListEdit edit;
    edit.Open(11);
    EXPECT_STREQ(edit.DeleteRefusal(), "Make a selection first.");
    edit.EditId = 3;
    EXPECT_STREQ(edit.DeleteRefusal(), "Can not delete.\n\nIt's being used by a Product.");
    edit.EditId = 2;
    EXPECT_EQ(edit.DeleteRefusal(), nullptr);
    // Acts on the entry chosen through EditId. Products refer to ids, so moving C, the last entry,
    // into the gap is harmless as long as it keeps its id.
    edit.Delete();
    ASSERT_EQ(DeptList.Count, 2);
    EXPECT_EQ(DeptList.EntryName(1), "C") << "the last entry takes its place";

    // Lists with no usage check are never refused, even with products using every id.
    for (int kind : {9, 13, 14, 15}) {
        CLookupListEdit other;
        other.Open(kind);
        other.EditId = 1;
        EXPECT_EQ(other.DeleteRefusal(), nullptr) << kind;
    }

    // An unreadable product file could hide a product using it.
    std::remove(LocalSet.GetFileName("Products").c_str());
    // When the products cannot be read the answer is a refusal and not "unused", since the delete
    // could otherwise leave a product with an id that no longer exists.
    edit.EditId = 2;
    EXPECT_STREQ(edit.DeleteRefusal(), "Can not open Products file.\n");
}

// The 16 modifier slots map to two ranges of kinds: slots 0 to 7 are kinds 1 to 8, and slots 8 to
// 15 are kinds 16 to 23. The four cases are the ends of both ranges. ModifierSlotKind counts slots
// from 1, hence the + 1.
TEST_F(LookupListTest, ModifierKindsCheckTheirOwnSlot) {
    const struct { int kind; int slot; } kCases[] = {{1, 0}, {8, 7}, {16, 8}, {23, 15}};
    for (const auto& c : kCases) {
        // Only the third product uses entry 7, and only in the slot under test, so a check that
        // looks in the wrong slot finds nothing.
        WriteProducts(3, [&](CProduct& p, int n) { p.ModChoices[c.slot] = n == 2 ? 7 : 0; });
        EXPECT_EQ(FindListEntryUse(c.kind, 7), CListUse::Used) << c.kind;
        EXPECT_EQ(FindListEntryUse(c.kind, 6), CListUse::Unused) << c.kind;
        EXPECT_EQ(ModifierSlotKind(c.slot + 1), c.kind);
    }
}

TEST_F(LookupListTest, SortWindowMovesStayInsideTheList) {
    for (const char* name : {"A", "B", "C"}) DeptList.Add(name, "", 0, "Product Dept");
    // The cases run one after another on the same list, so each order follows from the one before:
    // ABC becomes BAC, and later BCA. Moves past either end and rows outside the list answer false
    // and change nothing.
    const struct { int row; bool down; bool moved; const char* order; } kCases[] = {
        {0, true, true, "BAC"}, {2, true, false, "BAC"}, {0, false, false, "BAC"}, {2, false, true, "BCA"},
        {-1, true, false, "BCA"}, {3, false, false, "BCA"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(MoveListEntry(DeptList, c.row, c.down), c.moved) << c.row << c.down;
        std::string order;
        for (int i = 0; i < 3; ++i) order += DeptList.EntryName(i);
        EXPECT_EQ(order, c.order) << c.row << c.down;
    }
    EXPECT_EQ(DeptList.IDs[0], 2) << "ids move with their entries";
}

TEST_F(LookupListTest, AskBitsFollowTheTicks) {
    bool ticked[16] = {};
    EXPECT_EQ(ModifierAskBits(ticked), 0);
    // Tick n sets bit n: 3 gives 0x0008 and 15 gives 0x8000, together 0x8008.
    ticked[3] = ticked[15] = true;
    EXPECT_EQ(ModifierAskBits(ticked), 0x8008);
}

// The windows.

TEST_F(LookupListTest, CategoryWindowAddsAndRefuses) {
    CUiDriver driver;
    // The boxes are queued in the order they appear: first for Delete with no row chosen, then for
    // closing with a name still in the field.
    driver.ExpectMessageBox("Make a selection first.", IDOK);
    driver.ExpectMessageBox("Save before exiting.", IDOK);
    CategoryRun(driver, 0, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Kategori");
        EXPECT_FALSE(d.IsVisible(IDC_CAT_COMBO));
        EXPECT_TRUE(d.IsVisible(IDC_CAT_TEXT));
        EXPECT_EQ(d.Text(IDC_CAT_TEXT_LABEL), "File name of Picture");
        EXPECT_EQ(d.Text(IDC_CAT_VALUE_LABEL), "Default Markup%");
        d.SetText(IDC_CAT_NAME, "Sko");
        d.SetText(IDC_CAT_TEXT, "sko.jpg");
        d.SetText(IDC_CAT_VALUE, "25");
        d.Key(VK_RETURN);  // Save is the default button
        ASSERT_EQ(d.RowCount(IDC_CAT_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_CAT_LIST, 0, 2), "25.00");
        EXPECT_EQ(d.RowText(IDC_CAT_LIST, 0, 3), "1");
        EXPECT_EQ(d.Text(IDC_CAT_NAME), "");
        // The save before this emptied the name field, so this one has nothing to store. It
        // answers with a low beep of 200 milliseconds and no message box.
        d.Click(IDC_CAT_SAVE);
        ASSERT_EQ(Sounds.Calls().size(), 1u);
        EXPECT_EQ(Sounds.Calls()[0].Frequency, 100);
        EXPECT_EQ(Sounds.Calls()[0].Milliseconds, 200);
        d.Click(IDC_CAT_DELETE);
        // Picking a row copies the entry into the fields, which is also what makes the first click
        // on OK below ask for a save.
        d.PickRow(IDC_CAT_LIST, 0);
        EXPECT_EQ(d.Text(IDC_CAT_NAME), "Sko");
        EXPECT_EQ(d.Text(IDC_CAT_VALUE), "25.00");
        ExpectTidyWindow(d, IDD_CATEGORY, "Add or Edit");
        ExpectFitsTheShopsScreens(d);
        EXPECT_TRUE(d.SavePng(Png("category_kind0.png")));
        d.Click(IDOK);  // a name is in the field
        // New empties the fields, so the second OK can close the window.
        d.Click(IDC_CAT_NEW);
        d.Click(IDOK);
    });
    const auto& texts = driver.MessageBoxTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Make a selection first.");
    EXPECT_EQ(texts[1], "Save before exiting.");
}

// The club window gets its rows from the categories, which is why only categories are added here
// and why New and Delete are hidden. Row 1 is the category with id 2, and the discount is stored
// under that id.
TEST_F(LookupListTest, ClubAndRateWindows) {
    CatList.Add("Sko", "", 0, "Product Cat");
    CatList.Add("Sandaler", "", 0, "Product Cat");
    CUiDriver driver;
    CategoryRun(driver, 12, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Club Discount");
        EXPECT_FALSE(d.IsVisible(IDC_CAT_NEW));
        EXPECT_FALSE(d.IsVisible(IDC_CAT_DELETE));
        EXPECT_EQ(d.Text(IDC_CAT_VALUE_LABEL), "Rabat %");
        d.PickRow(IDC_CAT_LIST, 1);
        d.SetText(IDC_CAT_VALUE, "15");
        d.Click(IDC_CAT_SAVE);
        EXPECT_EQ(d.RowText(IDC_CAT_LIST, 1, 2), "15.00");
        ExpectTidyWindow(d, IDD_CATEGORY, "Club Discount");
        EXPECT_TRUE(d.SavePng(Png("category_kind12.png")));
        d.Click(IDOK);
    });
    EXPECT_EQ(ClubList.GetValue(2), 15.0f);

    ExchangeRateList.Add("EUR", "", 1.0f, "Exchange Rates");
    ExchangeRateList.Add("DKK", "", 7.4567f, "Exchange Rates");
    CategoryRun(driver, 14, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Exchange Rates");
        EXPECT_EQ(d.Text(IDC_CAT_COMBO_LABEL), "Print on reciept:");
        EXPECT_EQ(d.RowText(IDC_CAT_LIST, 1, 2), "7.456700");
        EXPECT_EQ(d.RowCount(IDC_CAT_COMBO), 2);
        // Choosing the rate to print needs no click on Save. The settings file must then hold 2 at
        // byte 48, the id of the second rate, not its row number.
        d.PickRow(IDC_CAT_COMBO, 1);
        ExpectTidyWindow(d, IDD_CATEGORY, "Exchange Rates");
        EXPECT_TRUE(d.SavePng(Png("category_kind14.png")));
        d.Click(IDOK);
    });
    EXPECT_EQ(ReadBytes(Data + "Retail.pos")[48], 2);
}

// No window handler is registered, because the message box is all that should appear before
// DoModal answers IDCANCEL.
TEST_F(LookupListTest, AnUnknownKindSaysSoAndCloses) {
    CUiDriver driver;
    driver.ExpectMessageBox("Category not recognized.", IDOK);
    CCategory editor;
    editor.TableKind = 24;
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

TEST_F(LookupListTest, SortWindowMovesAndSavesTheButtonOrder) {
    for (const char* name : {"A", "B", "C"}) DeptList.Add(name, "", 0, "Product Dept");
    CatList.Add("Sko", "", 0, "Product Cat");
    // Another register adds an entry after this one loaded the list.
    ASSERT_EQ(RunInChild([] {
                  // This table is never loaded, yet the count of 2 expected at the end means that
                  // Add must extend the stored list and not replace it. The table in the parent
                  // still has one entry, which is the situation the test is about.
                  CListTable other;
                  other.Add("Sandaler", "", 0, "Product Cat");
                  return 0;
              }),
              0);
    CUiDriver driver;
    driver.OnDialog(IDD_CATEGORY_SORT, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Sort");
        EXPECT_EQ(d.Text(IDC_SORT_HINT), "Left mouse click to move down and right to move up.");
        // A plain click moves the entry down, so ABC becomes BAC. The click on the last row and
        // the right click on the first have nowhere to go and leave the order alone.
        d.PickRow(IDC_SORT_DEPTS, 0);
        EXPECT_EQ(d.RowText(IDC_SORT_DEPTS, 0), "B");
        d.PickRow(IDC_SORT_DEPTS, 2);
        EXPECT_EQ(d.RowText(IDC_SORT_DEPTS, 2), "C");
        d.RightClickRow(IDC_SORT_DEPTS, 0);
        EXPECT_EQ(d.RowText(IDC_SORT_DEPTS, 0), "B");
        ExpectTidyWindow(d, IDD_CATEGORY_SORT, "Sort");
        ExpectFitsTheShopsScreens(d);
        EXPECT_TRUE(d.SavePng(Png("category_sort.png")));
        d.Click(IDOK);
    });
    CCategorySort sort;
    EXPECT_EQ(sort.DoModal(), IDOK);
    // Loaded from the file into a new table, so the check does not depend on the list in memory.
    // The categories were not sorted, and writing back the outdated copy here would have lost the
    // entry added meanwhile.
    CListTable stored;
    stored.Load("Product Dept");
    EXPECT_EQ(stored.EntryName(0), "B");
    EXPECT_EQ(stored.IDs[0], 2);
    stored.Load("Product Cat");
    EXPECT_EQ(stored.Count, 2) << "the other register's entry stays";
}

TEST_F(LookupListTest, ModifiersWindowKeepsTheProductsSlots) {
    ModLists[1].Add("Bl\xe5", "", 1, "Mod 2");
    ModLists[1].Add("Gr\xf8n", "", 1, "Mod 2");
    // The literal is split because a hex escape takes every hex digit that follows: joined up, the
    // d would become part of the escape.
    ModLists[1].Add(Ansi("R\xc3\xb8" "d"), "", 2, "Mod 2");
    CProduct product;
    SetFieldText(product.ItemNumber, "matrix BASE");
    product.ModChoices[1] = 3;
    CUiDriver driver;
    // Two handlers wait for the same window and are used in turn. The first serves the box at
    // index 8 and adds an entry; the second serves the box at index 1 and closes without adding
    // one.
    driver.OnDialog(IDD_CATEGORY, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), Ansi("L\xc3\xa6sers alder"));
        d.SetText(IDC_CAT_NAME, "Voksen");
        d.Click(IDC_CAT_SAVE);
        d.Click(IDOK);
    });
    driver.OnDialog(IDD_CATEGORY, [](CWindowProbe& d) { d.Close(); });
    CProductMods mods;
    // The window works directly on this record through the pointer, so the product must outlive
    // both runs.
    mods.Product = &product;
    driver.OnDialog(IDD_PRODUCT_MODS, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_PM_ASK_CAPTION), "Use");
        EXPECT_EQ(d.Text(kPmLabels[0]), "Str.");
        EXPECT_EQ(d.Text(kPmLabels[6]), "Materiale");
        EXPECT_EQ(d.Text(kPmLabels[7]), "Format");
        EXPECT_EQ(d.Text(kPmLabels[15]), "Modifier 16");
        EXPECT_EQ(d.Text(kPmBoxes[1]), Ansi("R\xc3\xb8" "d"));
        EXPECT_EQ(d.Text(kPmPrices[1]), "2.00");
        // Merely visiting the boxes must not change a choice; the slots are compared after the
        // window has closed.
        for (int k = 0; k < 16; ++k) d.Focus(kPmBoxes[k]);
        d.Check(kPmAsks[3]);
        EXPECT_EQ(product.ModAskBits, 0x0008) << "at once";
        d.Focus(kPmBoxes[8]);
        d.PickText(kPmBoxes[8], "* NEW *");
        // A new entry is added to the list but not chosen for the product: the box goes blank and
        // its slot is still 0 at the end.
        EXPECT_EQ(d.Text(kPmBoxes[8]), "");
        // The box is visited again before its rows are read, and the new entry must then be among
        // them.
        d.Focus(kPmBoxes[8]);
        EXPECT_EQ(d.RowText(kPmBoxes[8], 1), "Voksen");
        d.Focus(kPmBoxes[1]);
        d.PickText(kPmBoxes[1], "* NEW *");
        EXPECT_EQ(d.Text(kPmBoxes[1]), Ansi("R\xc3\xb8" "d")) << "the entry shown before";
        ExpectTidyWindow(d, IDD_PRODUCT_MODS, "Modifiers");
        ExpectFitsTheShopsScreens(d);
        EXPECT_TRUE(d.SavePng(Png("product_mods.png")));
        d.Click(IDOK);
    });
    EXPECT_EQ(mods.DoModal(), IDOK);
    EXPECT_EQ(product.ModChoices[1], 3);
    EXPECT_EQ(product.ModChoices[8], 0);
    EXPECT_EQ(product.ModAskBits, 0x0008);

    driver.OnDialog(IDD_PRODUCT_MODS, [&](CWindowProbe& d) {
        // The tick goes straight into the product, as in the first run, so Cancel finds nothing
        // held back and does not restore the old bits.
        d.Check(kPmAsks[3], false);
        d.Click(IDCANCEL);
    });
    mods.DoModal();
    EXPECT_EQ(product.ModAskBits, 0) << "Cancel keeps the flags";
}
