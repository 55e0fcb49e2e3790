/*
 * Checks the product list without a window: how a product becomes a row, how fills and searches
 * limit their results, and how deleting changes the catalogue on disk. The fills write into
 * CFakeList, which stands for a sorted list view and holds its rows in memory. WriteProducts
 * creates the index and record files directly and then loads them, which makes catalogues of
 * thousands quick to prepare. The last tests let a second process change the same files, since the
 * in-memory index of one register can be older than the data.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/locale.h"
#include "platform/text.h"
#include "products/product_edit.h"
#include "products/product_list.h"
#include "products/products_commands.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/vendors.h"
#include "support/test_support.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// The list view the fills see, sorted by its first column as the window's is.
struct CFakeList {
    std::vector<std::vector<std::string>> Rows;
    // Remembers the announced size only. It creates no rows, so GetItemCount still counts what was
    // really inserted.
    int Hint = 0;
    void DeleteAllItems() { Rows.clear(); }
    void SetItemCount(int n) { Hint = n; }
    int GetItemCount() const { return static_cast<int>(Rows.size()); }
    // The requested position is ignored, as a sorting list view does. Inserting B between A and C
    // returns 1, whatever was asked for, so the caller must use the returned row for the other
    // cells. Equal texts go after those already there.
    int InsertItem(int, const std::string& text) {
        size_t at = 0;
        while (at < Rows.size() && Rows[at][0] <= text) ++at;
        // A new row gets all its columns at once, empty, so SetItemText can index into it without
        // a check.
        Rows.insert(Rows.begin() + static_cast<long>(at), std::vector<std::string>(kProductListColumns));
        Rows[at][0] = text;
        return static_cast<int>(at);
    }
    void SetItemText(int row, int column, const std::string& text) { Rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = text; }
    // A set drops the order and merges equal item numbers. Tests that care about repeated rows
    // therefore count with GetItemCount.
    std::set<std::string> Items() const {
        std::set<std::string> items;
        for (const auto& row : Rows) items.insert(row[0]);
        return items;
    }
};

class ProductListTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.ProductCapacity = 1000;
        // Two decimals everywhere give texts such as 12.50 and 3.00. They are set before
        // InitNumberFormats so that the formats are made with them.
        Head.QtyDecimals = Head.PercentDecimals = Head.TaxPercentDecimals = 2;
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
        // These tables are global, so entries left by another test would change the ids given out
        // below.
        for (CListTable* list : {&DeptList, &CatList, &LocationList, &ModLists[0], &ModLists[1]}) list->Clear();
        CatList.Add("Boots", "", 0, "Product Cat");
        CatList.Add("Sandals", "", 0, "Product Cat");
        DeptList.Add("Shoes", "", 0, "Product Dept");
        LocationList.Add("Back room", "", 0, "Product Location");
        ModLists[0].Add("Large", "", 0, "Mod 1");
        bool failed = false;
        FindOrAddVendor("Acme", failed);
        FindOrAddVendor("Bolt", failed);
        // The vendors are added to storage first and then read into VendorList, which the rows and
        // filters use for names and ids.
        LoadVendorList();
    }
    void TearDown() override {
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // Writes count products straight into the files and loads them; fill sets product n.
    void WriteProducts(int count, const std::function<void(CProduct&, int)>& fill) {
        // The header carries the number of products and the next product number. Products are
        // numbered from 1, so the next one is count + 1.
        const CProductIndexHeader header{0, static_cast<uint16_t>(count), static_cast<uint16_t>(count + 1), 1, 0};
        std::ofstream index(Data + "ProdIdx.tlr", std::ios::binary | std::ios::trunc);
        std::ofstream records(Data + "Prod.tlr", std::ios::binary | std::ios::trunc);
        index.write(reinterpret_cast<const char*>(&header), sizeof header);
        for (int n = 0; n < count; ++n) {
            CProduct p;
            p.ProductNumber = static_cast<uint16_t>(n + 1);
            // Starting at 100000 keeps all numbers at six digits, so sorting by text gives the
            // same order as n. With P9 and P10 it would not.
            SetFieldText(p.ItemNumber, "P" + std::to_string(100000 + n));
            // The caller's changes come after the default item number, so they may replace it, and
            // before the index entry is built, so that index and record agree.
            fill(p, n);
            CProductIndexEntry e{p.ProductNumber, 1, 0, {}};
            SetFieldText(e.ItemNumber, FieldText(p.ItemNumber));
            index.write(reinterpret_cast<const char*>(&e), sizeof e);
            records.write(reinterpret_cast<const char*>(&p), sizeof p);
        }
        // Both files are closed, and so flushed, before LoadProducts reads them.
        index.close();
        records.close();
        // Leaves room for a thousand more products, but never goes beyond kMaxProducts.
        Head.ProductCapacity = static_cast<uint16_t>(std::min(count + 1000, kMaxProducts));
        ASSERT_EQ(LoadProducts(), "");
    }
    static uint8_t Id(const CListTable& list, const std::string& name) { return list.GetID(name); }
};

TEST_F(ProductListTest, ARowShowsTheStoredFieldsInTheShopsFormats) {
    CProduct p;
    SetFieldText(p.ItemNumber, "GC-1");
    SetFieldText(p.UPC, "0123");
    SetFieldText(p.Description, "Gift card");
    p.Prices[0] = 12.5f;
    p.Stock = 3;
    p.TaxID = 4;
    // Two option bits are set here because they feed two separate columns, 19 and 26, which both
    // have to read Yes.
    p.Options = kProductNoSearch | kProductService;
    p.Printers = 0x05;
    p.SellMode = 9;
    p.Category = Id(CatList, "Sandals");
    p.Vendors[0] = Id(VendorList, "Bolt");
    // An id that its list does not know must give an empty cell in column 16, not a wrong name or
    // a failure.
    p.Department = 77;  // not in its list
    p.ModChoices[0] = Id(ModLists[0], "Large");
    SetFieldText(p.CustomTexts[0], "Kim");
    SetFieldText(p.CustomTexts[1], "Gold");
    const CProductRow cells = ProductRowCells(p);
    // The keys are column numbers, so only the columns of interest are listed. Empty texts are
    // expected for the unset second modifier and the unset third custom text.
    const std::pair<int, std::string> expected[] = {
        {0, "GC-1"}, {1, "0123"}, {2, "Gift card"}, {3, "12.50"}, {9, "3.00"}, {14, "Bolt"},
        {15, "Sandals"}, {16, ""},  {18, "4"},      {19, "Yes"},  {21, TermTable.Term(118)},
        {22, "Large"}, {23, ""},  {26, "Yes"},      {27, "1,3"},  {28, "Kim"}, {29, "Gold"}, {30, ""},
    };
    for (const auto& [column, text] : expected) EXPECT_EQ(cells[column], text) << "column " << column;
    EXPECT_EQ(TermTable.Term(118), "Gavekort");
    // With the bits cleared the same two columns read No instead of staying empty.
    p.Options = 0;
    EXPECT_EQ(ProductRowCells(p)[19], "No");
    EXPECT_EQ(ProductRowCells(p)[26], "No");
}

TEST_F(ProductListTest, TheHeadingsAreTheShopsWords) {
    const char* const headings[kProductListColumns] = {
        "Vare#",  "UPC",         "Beskrivelse", "Retail",   "Wholesale", "Employee",   "Price 4",   "Price 5",
        "Price 6", "Lager",      "Salg%",       "Indk.Pris", "Middelindk.pris", "Porto/Pakke", "Leverandør", "Kategori",
        "Afdeling", "Order Point", "Moms",      "Skjul",    "Kommission", "Mode",      "Str.",      "Farve",
        "Binding", "Udgave",     "Service",     "Printer",  "Forfatter", "Detalje",    "Placering", "Markup%"};
    // The table above is UTF-8, while the headings use the single-byte ANSI text of the shop, so
    // the expected word is converted before comparing.
    for (int n = 0; n < kProductListColumns; ++n) EXPECT_EQ(ProductColumnHeading(n), AnsiFromUtf8(headings[n])) << n;
}

TEST_F(ProductListTest, PrinterBitsReadAsTheirNumbers) {
    // Bit 0 stands for number 1, so 0x05 reads 1,3. Only the lower six bits count: 0xC2 has bits
    // 1, 6 and 7 set and still gives just 2.
    const std::pair<uint8_t, const char*> cases[] = {{0, ""}, {0x01, "1"}, {0x05, "1,3"}, {0x3F, "1,2,3,4,5,6"}, {0xC2, "2"}};
    for (const auto& [bits, text] : cases) EXPECT_EQ(ModifierGroupList(bits), text) << int(bits);
}

TEST_F(ProductListTest, SearchFieldsFindWhatShopStaffTypeAndChoose) {
    struct Stored {
        const char* item;
        float stock;
        const char* category;
        const char* supplier1;
        const char* supplier2;
        uint8_t options;
    };
    // The values sit on the edges of the filters: a stock of exactly 5 and one just below it, a
    // zero and a negative one, item numbers with ab in both cases, and Acme once as first and once
    // as second supplier.
    const Stored stored[] = {
        {"XAB-1", 5, "Boots", "Acme", "", 0},   {"lab", 4.5f, "Sandals", "Bolt", "Acme", 0},
        {"ZED", 0, "", "", "Bolt", 0},          {"NEG", -2, "", "", "", kProductNoSearch},
        {"Abz", 10, "Boots", "", "", 0},
    };
    WriteProducts(5, [&](CProduct& p, int n) {
        SetFieldText(p.ItemNumber, stored[n].item);
        p.Stock = stored[n].stock;
        // The empty names in the table are looked up too. The product then counts as having no
        // category or supplier.
        p.Category = CatList.GetID(stored[n].category);
        p.Vendors[0] = VendorList.GetID(stored[n].supplier1);
        p.Vendors[1] = VendorList.GetID(stored[n].supplier2);
        p.Options = stored[n].options;
    });
    // Each case changes only the fields it is about, through set, and names the items that must
    // remain.
    struct Case {
        const char* what;
        std::function<void(CProductSearchFields&)> set;
        std::set<std::string> found;
    };
    // The low quantity is a strict limit: 5 finds 4.5 but not 5. Text that is no number counts as
    // 0 and so finds just the negative stock, while blanks set no limit. A category that is not in
    // the list does not restrict the search, and Acme as second supplier does not count. NEG is
    // found although its No Search bit is set.
    const Case cases[] = {
        {"empty", [](CProductSearchFields&) {}, {"XAB-1", "lab", "ZED", "NEG", "Abz"}},
        {"item ab", [](CProductSearchFields& f) { f.ItemNumber = "ab"; }, {"XAB-1", "lab", "Abz"}},
        {"item AB typed", [](CProductSearchFields& f) { f.ItemNumber = "AB"; }, {"XAB-1", "lab", "Abz"}},
        {"low qty 5", [](CProductSearchFields& f) { f.LowQty = "5"; }, {"lab", "ZED", "NEG"}},
        {"low qty blanks", [](CProductSearchFields& f) { f.LowQty = "   "; }, {"XAB-1", "lab", "ZED", "NEG", "Abz"}},
        {"low qty not a number", [](CProductSearchFields& f) { f.LowQty = "x"; }, {"NEG"}},
        {"out of stock", [](CProductSearchFields& f) { f.StockChoice = kStockOut; }, {"ZED", "NEG"}},
        {"in stock", [](CProductSearchFields& f) { f.StockChoice = kStockIn; }, {"XAB-1", "lab", "Abz"}},
        {"category other case", [](CProductSearchFields& f) { f.Category = "bOOTS"; }, {"XAB-1", "Abz"}},
        {"category not in list", [](CProductSearchFields& f) { f.Category = "Hats"; }, {"XAB-1", "lab", "ZED", "NEG", "Abz"}},
        {"main supplier only", [](CProductSearchFields& f) { f.Supplier = "Acme"; }, {"XAB-1"}},
        {"two fields", [](CProductSearchFields& f) { f.ItemNumber = "ab"; f.Category = "Boots"; }, {"XAB-1", "Abz"}},
    };
    for (const Case& c : cases) {
        CProductSearchFields fields;
        // Chosen explicitly so that a case which does not mention stock is not narrowed by it.
        fields.StockChoice = kStockAll;
        c.set(fields);
        CProductFilter filter;
        BuildProductFilter(fields, filter);
        CFakeList list;
        const CProductGroup group = SearchProductList(list, filter, 0);
        // Compares only the item numbers found, since the list sorts them and their order says
        // nothing about the search.
        EXPECT_EQ(list.Items(), c.found) << c.what;
        EXPECT_FALSE(group.Full) << c.what;
    }
}

TEST_F(ProductListTest, ClearingKeepsOnlyWhatTheEnablesLeaveOut) {
    CProductFilter filter;
    EXPECT_EQ(filter.SaleSearchId, -1);
    EXPECT_TRUE(filter.FromDate.IsValid());
    // Sets members of both kinds before Clear: the location, the hidden setting and the sale
    // values must survive, while the enable flag, the description and the stock choice must go
    // back to zero.
    filter.Location = 3;
    filter.LocationEnable = 1;
    filter.HiddenToSet = 1;
    filter.SaleFlags[0] = 1;
    SetFieldText(filter.SaleTexts[1], "kept");
    SetFieldText(filter.Description, "gone");
    filter.StockChoice = 2;
    filter.Clear();
    EXPECT_EQ(filter.Location, 3);
    EXPECT_EQ(filter.LocationEnable, 0);
    EXPECT_EQ(filter.HiddenToSet, 1);
    EXPECT_EQ(filter.SaleFlags[0], 1);
    EXPECT_EQ(FieldText(filter.SaleTexts[1]), "kept");
    EXPECT_EQ(filter.Description[0], 0);
    EXPECT_EQ(filter.StockChoice, 0);
}

TEST_F(ProductListTest, LargeResultsComeInGroupsOfAThousand) {
    // Every seventh product, from the first on, is marked No Search. The first fill is told to
    // include these, so its positions run without gaps.
    WriteProducts(2500, [](CProduct& p, int n) { p.Options = n % 7 == 0 ? kProductNoSearch : 0; });
    CFakeList list;
    CProductGroup group = FillProductList(list, true);
    // A thousand products plus the row that offers the next group. That row's item text starts
    // with exclamation marks, which sort before letters, so it comes first.
    ASSERT_EQ(list.GetItemCount(), 1001);
    EXPECT_EQ(list.Rows[0][0], kMoreRowItem);
    EXPECT_EQ(list.Rows[0][2], " *** Search next group");
    EXPECT_EQ(list.Rows[1][0], "P100000");
    EXPECT_EQ(group.NextStart, 1000);
    // The fill reads its records through CurrentProduct, which is left holding the last one
    // listed, number 999 counted from 0.
    EXPECT_EQ(FieldText(CurrentProduct.ItemNumber), "P100999");

    CProductFilter all;
    // The next search starts from the position the previous one returned. Passing 0 again would
    // list the first thousand once more.
    group = SearchProductList(list, all, static_cast<uint16_t>(group.NextStart));
    ASSERT_EQ(list.GetItemCount(), 1001);
    EXPECT_EQ(list.Rows[1][0], "P101000");
    EXPECT_EQ(list.Rows[1000][0], "P101999");
    group = SearchProductList(list, all, static_cast<uint16_t>(group.NextStart));
    // Of 2500 products 2000 have been shown. The last 500 fit, so no further group is offered.
    EXPECT_EQ(list.GetItemCount(), 500);
    EXPECT_FALSE(list.Items().count(kMoreRowItem));

    // Without No Search products the first thousand rows read further than position 1,000.
    group = FillProductList(list, false);
    EXPECT_EQ(list.GetItemCount(), 1001);
    // With every seventh product skipped, the thousandth row is the product at position 1166, so
    // the next start must lie beyond 1000. Counting rows instead of positions would repeat
    // products in the next group.
    EXPECT_GT(group.NextStart, 1000);
}

TEST_F(ProductListTest, TheNextGroupListsNoMatchTwice) {
    // Every other product matches: the first thousand matches reach position 1,998.
    WriteProducts(2500, [](CProduct& p, int n) { SetFieldText(p.Description, n % 2 ? "plain" : "red shoe"); });
    CProductSearchFields fields;
    // The search word has a capital and the stored text does not, so this also depends on matching
    // without regard to case.
    fields.Description = "Red";
    CProductFilter filter;
    BuildProductFilter(fields, filter);
    CFakeList list;
    const CProductGroup first = SearchProductList(list, filter, 0);
    std::set<std::string> seen = list.Items();
    // The row that offers more is no product and would turn up as a thousand-and-first item.
    seen.erase(kMoreRowItem);
    ASSERT_EQ(seen.size(), 1000u);
    SearchProductList(list, filter, static_cast<uint16_t>(first.NextStart));
    // Half of 2500 match, which is 1250. After the first thousand 250 are left, and the loop below
    // checks that none of them was seen before.
    EXPECT_EQ(list.GetItemCount(), 250);
    for (const auto& row : list.Rows) EXPECT_FALSE(seen.count(row[0])) << row[0] << " listed twice";
}

TEST_F(ProductListTest, AMatrixListStopsAtTwoThousand) {
    // Gives 2001 products to matrix 7, one more than fits, and the remaining 100 to matrix 8. All
    // are marked No Search and must be listed all the same.
    WriteProducts(2101, [](CProduct& p, int n) { p.MatrixNumber = n < 2001 ? 7 : 8; p.Options = kProductNoSearch; });
    CFakeList list;
    const CProductGroup group = FillMatrixList(list, 7);
    // Two thousand products and one row saying that the list is full. Unlike a search, this list
    // offers no next group, so Full tells the caller that something is left out.
    ASSERT_EQ(list.GetItemCount(), 2001);
    EXPECT_EQ(list.Rows[0][0], kListFullItem);
    EXPECT_TRUE(group.Full);
    FillMatrixList(list, 8);
    EXPECT_EQ(list.GetItemCount(), 100);
}

TEST_F(ProductListTest, ARefreshedRowKeepsItsPlace) {
    CFakeList list;
    for (const char* item : {"A", "B", "C"}) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        InsertProductRow(list, ProductRowCells(p));
    }
    CProduct renamed;
    SetFieldText(renamed.ItemNumber, "Z");
    renamed.Prices[0] = 2;
    // Row 0 becomes Z in place although sorting would put it last. The row number held by the
    // caller therefore still points to the same product after an edit.
    RefreshProductRow(list, 0, renamed);
    EXPECT_EQ(list.Rows[0][0], "Z");
    EXPECT_EQ(list.Rows[0][3], "2.00");
    EXPECT_EQ(list.Rows[1][0], "B");
}

TEST_F(ProductListTest, TheEditLoopStopsAtTheEdgesAndAtGroupRows) {
    // Rows count from 1 in row and next, where 0 means that the loop ends. The callback gets list
    // rows that count from 0, so groupRow 0 is the row numbered 1.
    struct Case {
        int32_t row;
        int32_t direction;
        int rows;
        int groupRow;  // -1 none
        int32_t next;
        bool beep;
    };
    const Case cases[] = {
        {1, kBrowsePrevious, 5, -1, 1, true},  {3, kBrowsePrevious, 5, -1, 2, false},
        {2, kBrowsePrevious, 5, 0, 2, true},   // "!!! More..." sorts first
        {5, kBrowseNext, 5, -1, 5, true},      {4, kBrowseNext, 5, -1, 5, false},
        {3, kBrowseNone, 5, -1, 0, false},
    };
    for (const Case& c : cases) {
        bool beep = false;
        // At an edge the row stays the same and beeps: 5 of 5 going on gives 5 again. Going back
        // from 2 onto the group row does the same, so a row that is no product is never opened.
        // Without a direction the result is 0 and there is no beep.
        const int32_t next = StepEditRow(c.row, c.direction, c.rows, [&](int row) { return row == c.groupRow; }, beep);
        EXPECT_EQ(next, c.next) << c.row << " " << c.direction;
        EXPECT_EQ(beep, c.beep) << c.row << " " << c.direction;
    }
}

TEST_F(ProductListTest, DeleteAllEmptiesTheCatalogueForGood) {
    WriteProducts(30, [](CProduct&, int) {});
    // Sizes and the counter byte are noted first, because deleting must empty the files without
    // shortening them and must change the counter.
    const int64_t records = FileSize(Data + "Prod.tlr"), index = FileSize(Data + "ProdIdx.tlr");
    const uint8_t counter = ReadBytes(Data + "ProdIdx.tlr")[6];
    ASSERT_TRUE(DeleteAllProducts());
    ASSERT_EQ(LoadProducts(), "");
    EXPECT_EQ(ProductIndex.Count, 0);
    EXPECT_EQ(FileSize(Data + "Prod.tlr"), records);
    EXPECT_EQ(FileSize(Data + "ProdIdx.tlr"), index);
    const auto bytes = ReadBytes(Data + "ProdIdx.tlr");
    // Bytes 2 and 3 are the count, now 0, and bytes 4 and 5 the next product number, back at 1
    // with the low byte first.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 2, bytes.begin() + 6), (std::vector<uint8_t>{0, 0, 1, 0}));
    EXPECT_NE(bytes[6], counter);

    // A restart makes the index again from any product it finds behind the count: none is left.
    ProductIndex = {};
    // Together with the reset above this drops what the process still remembers, so the next load
    // has only the files to go by, as after a restart.
    ProductIndexEntries.clear();
    ProductSummaries.clear();
    ASSERT_EQ(LoadProducts(), "");
    EXPECT_EQ(ProductIndex.Count, 0);
    CFakeList list;
    FillProductList(list, true);
    EXPECT_EQ(list.GetItemCount(), 0);

    CProduct fresh;
    SetFieldText(fresh.ItemNumber, "NEW");
    ASSERT_TRUE(fresh.Add());
    // Numbering begins again at 1, and the record file keeps its size because the new product goes
    // into space that already exists.
    EXPECT_EQ(fresh.ProductNumber, 1);
    EXPECT_EQ(FileSize(Data + "Prod.tlr"), records);
}

TEST_F(ProductListTest, DeleteAllWithoutAnIndexChangesNothing) {
    WriteProducts(3, [](CProduct&, int) {});
    std::filesystem::remove(Data + "ProdIdx.tlr");
    MessageBoxRecorder boxes;
    // Without the index the deletion has to stop with its message and must not create a new, empty
    // index file in its place.
    EXPECT_FALSE(DeleteAllProducts());
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{kProductIndexOpenFailed});
    EXPECT_FALSE(std::filesystem::exists(Data + "ProdIdx.tlr"));
}

TEST_F(ProductListTest, AnotherRegistersChangesShowAtTheNextSearchAndDelete) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    WriteProducts(3, [](CProduct& p, int n) { SetFieldText(p.ItemNumber, std::string(1, static_cast<char>('A' + n))); });
    CFakeList list;
    FillProductList(list, true);
    ASSERT_EQ(list.Items(), (std::set<std::string>{"A", "B", "C"}));

    // The other register adds D, renames B and deletes C; this one's index is still the old one.
    ASSERT_EQ(RunInChild([] {
                  // Runs in a separate process, which shares the files but not the memory, so this
                  // process keeps its old index. Each step has its own exit code, and the expected
                  // 0 means that all of them worked.
                  CProduct p;
                  SetFieldText(p.ItemNumber, "D");
                  if (!p.Add()) return 1;
                  if (p.ReadByItemNumber("B") < 0) return 2;
                  SetFieldText(p.ItemNumber, "B2");
                  if (!p.Update()) return 3;
                  if (p.ReadByItemNumber("C") < 0 || !p.Delete()) return 4;
                  return 0;
              }),
              0);
    CProductFilter all;
    // The search has to notice the changed files by itself, as nothing refreshes the index before
    // it.
    SearchProductList(list, all, 0);
    EXPECT_EQ(list.Items(), (std::set<std::string>{"A", "B2", "D"}));

    // Names as an old list would still hold them. A is deleted; B and C no longer exist under
    // those names, and the row offering more is no product. None of these may take another product
    // with it, so B2 and D remain.
    for (const char* item : {"A", "B", "C", "!!! More..."}) DeleteProductByItemNumber(item);
    RefreshProductIndex();
    EXPECT_EQ(ProductIndex.Count, 2);
    SearchProductList(list, all, 0);
    EXPECT_EQ(list.Items(), (std::set<std::string>{"B2", "D"}));
}

TEST_F(ProductListTest, DeleteListedAtTheSameMomentAsARenameNeverTakesTheRenamedProduct) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    const char* items[] = {"A", "B", "C", "X"};
    WriteProducts(4, [&](CProduct& p, int n) { SetFieldText(p.ItemNumber, items[n]); });
    const auto [deleter, renamer] = RunTogether(
        [] {
            // Deletes by item number, not by position. A deletion can move the products behind it,
            // and a remembered position would then hit the wrong one.
            for (const char* item : {"A", "B", "C"}) DeleteProductByItemNumber(item);
            return 0;
        },
        [] {
            CProduct p;
            // Code 1 is a fair outcome: the other process deleted B first. Code 2 means that B was
            // read but its update failed, which the assertion below does not accept.
            if (p.ReadByItemNumber("B") < 0) return 1;
            SetFieldText(p.ItemNumber, "B2");
            return p.Update() ? 0 : 2;
        });
    ASSERT_EQ(deleter, 0);
    ASSERT_NE(renamer, 2);
    CFakeList list;
    FillProductList(list, true);
    // B was either deleted before the rename found it, or renamed before the delete came to it.
    const std::set<std::string> left = renamer == 0 ? std::set<std::string>{"B2", "X"} : std::set<std::string>{"X"};
    // X was never on the delete list and must remain in both outcomes. Any other set would mean
    // that a delete hit the wrong record or that the rename was lost.
    EXPECT_EQ(list.Items(), left);
}

TEST_F(ProductListTest, DeletingGoesByTheExactItemNumber) {
    WriteProducts(2, [](CProduct& p, int n) { SetFieldText(p.ItemNumber, n ? "ABC" : "abc"); });
    // Differs from both stored numbers in case only. Opening a product may settle for such a
    // match, but deleting must not, as it could remove the wrong one.
    EXPECT_FALSE(DeleteProductByItemNumber("Abc"));
    EXPECT_TRUE(DeleteProductByItemNumber("ABC"));
    CFakeList list;
    FillProductList(list, true);
    EXPECT_EQ(list.Items(), (std::set<std::string>{"abc"}));
}

}  // namespace
