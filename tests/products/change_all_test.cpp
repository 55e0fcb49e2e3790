/*
 * Exercises changes made to many stored products at once and the text file that passes products on
 * to other stores. A test puts its own products in the store, runs a bulk function on a list of
 * item numbers or on a record in memory, and then compares the result as fields, raw bytes or
 * display text. The settings record, the lists and the locale are globals, so the fixture sets
 * them before each test and gives the locale back afterwards. The raw byte offsets used here fix
 * the record layout, so moving a field in CProduct breaks these tests even when the arithmetic is
 * right.
 */
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/locale.h"
#include "platform/text.h"
#include "products/change_all.h"
#include "products/product_update.h"
#include "remote/paths.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/vendors.h"
#include "support/test_support.h"
#include "terms/numbers.h"

namespace fs = std::filesystem;

namespace {

class ChangeAllTest : public DataFolderTest {
protected:
    // The locale and the decimal counts are set before InitNumberFormats, so the texts expected
    // below, such as "2.50", are built with two decimals and a point. LoadProducts comes last and
    // is asserted: a fatal failure in SetUp makes the test framework skip the test body.
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.ProductCapacity = 3000;
        Head.QtyDecimals = Head.PercentDecimals = Head.TaxPercentDecimals = 2;
        InitNumberFormats();
        for (CListTable* list : {&DeptList, &CatList, &LocationList}) list->Clear();
        DeptList.Add("Kop", "", 0, "Product Dept");
        CatList.Add("Sko", "", 0, "Product Cat");
        ASSERT_EQ(LoadProducts(), "");
    }
    void TearDown() override {
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // A negative result from ReadByItemNumber counts as not found. That is recorded as a failure
    // naming the item, but the test goes on with whatever the record then holds.
    static CProduct Stored(const std::string& item) {
        CProduct p;
        EXPECT_GE(p.ReadByItemNumber(item), 0) << item;
        return p;
    }
    // The assertion leaves only this helper when it fails. The calling test is marked as failed
    // but continues without the product.
    static void Add(const std::string& item, float stock = 0, float cost = 0) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        p.Stock = stock;
        p.Cost = cost;
        ASSERT_TRUE(p.Add());
    }
    // Copies the bytes instead of casting the pointer, so no offset can cause an alignment or
    // aliasing problem. The caller must keep offset + sizeof(T) within CProduct, since nothing
    // here checks it.
    template <typename T>
    static T At(const CProduct& p, size_t offset) {
        T value;
        std::memcpy(&value, reinterpret_cast<const uint8_t*>(&p) + offset, sizeof value);
        return value;
    }
};

// Clear runs before the two fields are set. Operations that take their value from another field,
// such as TaxToSet or Category, need that field filled in by the test afterwards.
CProductFilter Request(int32_t operation, float value) {
    CProductFilter f;
    f.Clear();
    f.ChangeOperation = operation;
    f.ChangeValue = value;
    return f;
}

// The whole text must be a number: spaces around it are fine, but "12abc" and a decimal comma are
// refused rather than read up to the first odd character. "1e40" is well formed yet refused,
// because a float ends near 3.4e38, and "inf" is refused as well.
TEST(ChangeAllNumber, OnlyAWholeNumberIsTaken) {
    const std::pair<const char*, bool> kCases[] = {{"2.5", true}, {" -10 ", true}, {"1e2", true}, {"7.", true},
                                                   {"1,5", false}, {"12abc", false}, {"", false}, {"abc", false},
                                                   {"inf", false}, {"1e40", false}};
    for (const auto& [text, ok] : kCases) {
        float v = 0;
        EXPECT_EQ(ReadChangeAllNumber(text, v), ok) << text;
    }
    float v = 0;
    ASSERT_TRUE(ReadChangeAllNumber("7.5", v));
    EXPECT_EQ(v, 7.5f);
}

TEST_F(ChangeAllTest, EachOperationChangesItsFieldAndNamesItsCell) {
    struct Case {
        const char* name;
        int32_t op;
        float value;
        // Price columns start at 3, so column c stands for Prices[c - 3]: column 6 is Prices[3],
        // at byte 216 + 3 * 4 = 228. Operations on other fields still get a column, but their
        // expected cell does not depend on it.
        int priceColumn;
        size_t offset;  // the 4-byte float it changes
        float expected;
        int cell;
        const char* text;
    };
    // The numbers are chosen so that each result can be checked by hand. With a cost of 8, the 25
    // percent markup gives 10, a markup of 0 gives the cost itself, and 50 percent on top of cost
    // gives 12. Raising a shipping cost of 0 by 10 percent leaves 0.
    CProduct base;
    base.Stock = 4;
    base.Cost = 8;
    base.Prices[0] = 10;
    base.Prices[3] = 20;
    base.Markups[1] = 25;
    base.ShippingCost = 0;
    const Case kCases[] = {
        {"fill stock", kChangeFillStock, 2.5f, 3, 192, 2.5f, 9, "2.50"},
        {"add stock", kChangeAddStock, -1, 3, 192, 3, 9, "3.00"},
        {"raise price 1", kChangeRaisePrice, 10, 3, 216, 11, 3, "11.00"},
        {"lower price 1", kChangeRaisePrice, -10, 3, 216, 9, 3, "9.00"},
        {"fill price 4", kChangeFillPrice, 7.5f, 6, 228, 7.5f, 6, "7.50"},
        {"price 2 from markup", kChangePriceFromMarkup, 0, 4, 220, 10, 4, "10.00"},
        {"price 3 from markup 0", kChangePriceFromMarkup, 0, 5, 224, 8, 5, "8.00"},
        {"price from percent", kChangePriceFromCostPercent, 50, 3, 216, 12, 3, "12.00"},
        {"raise ship cost of 0", kChangeRaiseShipCost, 10, 3, 312, 0, 13, "0.00"},
        {"add cost", kChangeAddCost, 1.25f, 3, 196, 9.25f, 11, "9.25"},
        {"fill commission", kChangeFillCommission, 2.5f, 3, 304, 2.5f, 20, "2.50"},
    };
    for (const Case& c : kCases) {
        // A fresh copy for each case keeps one change from feeding the next.
        CProduct p = base;
        const CProductFilter request = Request(c.op, c.value);
        const int cell = ApplyListChange(request, c.priceColumn, p);
        // Compared exactly, not within a tolerance: raising 10 by 10 percent must store precisely
        // 11.
        EXPECT_EQ(At<float>(p, c.offset), c.expected) << c.name;
        EXPECT_EQ(cell, c.cell) << c.name;
        EXPECT_EQ(ChangedCellText(request, cell, p), c.text) << c.name;
    }
}

TEST_F(ChangeAllTest, ByteOperationsKeepTheOtherBits) {
    CProduct p;
    // Two bits are set so that clearing the hidden bit, 0x01, can be told apart from clearing the
    // byte: 0x81 must become 0x80.
    p.Options = 0x81;
    CProductFilter show = Request(kChangeHidden, 0);
    EXPECT_EQ(ApplyListChange(show, 3, p), 19);
    EXPECT_EQ(p.Options, 0x80);
    EXPECT_EQ(ChangedCellText(show, 19, p), "No");

    // The value is a bit mask with one bit per printer. 5 is binary 101, so the cell text names
    // printers 1 and 3.
    CProductFilter printers = Request(kChangePrinters, 5);
    EXPECT_EQ(ApplyListChange(printers, 3, p), 27);
    EXPECT_EQ(At<uint8_t>(p, 12), 0x05);
    EXPECT_EQ(ChangedCellText(printers, 27, p), "1,3");

    // The tax code comes from TaxToSet. The change value stays 0, so using it by mistake would
    // store 0 instead of 7.
    CProductFilter tax = Request(kChangeTax, 0);
    tax.TaxToSet = 7;
    EXPECT_EQ(ApplyListChange(tax, 3, p), 18);
    EXPECT_EQ(p.TaxID, 7);
    EXPECT_EQ(ChangedCellText(tax, 18, p), "7");

    CProductFilter category = Request(kChangeFillCategory, 0);
    category.Category = CatList.GetID("Sko");
    EXPECT_EQ(ApplyListChange(category, 3, p), 15);
    EXPECT_EQ(At<uint8_t>(p, 9), category.Category);
    EXPECT_EQ(ChangedCellText(category, 15, p), "Sko");

    // A request that changes nothing answers -1 instead of a cell, and the whole record must stay
    // byte for byte the same. Column 12 is refused because it lies outside the price columns.
    const CProduct before = p;
    EXPECT_EQ(ApplyListChange(Request(kChangeNone, 5), 3, p), -1);
    EXPECT_EQ(ApplyListChange(Request(kChangeFillPrice, 5), 12, p), -1) << "not a price column";
    EXPECT_EQ(std::memcmp(&before, &p, sizeof p), 0);
}

// Item numbers are matched with their case, so "abc" and "ABC" are two products. The second "abc"
// is reported for row 3 with the stock already at 2, which shows that the row is refreshed without
// a second change. The "More" row and the unknown item are passed over without a message or a
// callback.
TEST_F(ChangeAllTest, EachListedProductChangesOnceByItsExactItemNumber) {
    Add("abc", 1);
    Add("ABC", 1);
    Add("other", 1);
    std::vector<std::pair<int, float>> told;
    const std::string messages = ChangeListedProducts(
        {"abc", "!!! More...", "ABC", "abc", "gone"}, [](CProduct& p) { p.Stock += 1; },
        [&](int row, const CProduct& p) { told.emplace_back(row, p.Stock); });
    EXPECT_EQ(messages, "");
    EXPECT_EQ(Stored("abc").Stock, 2);
    EXPECT_EQ(Stored("ABC").Stock, 2);
    EXPECT_EQ(Stored("other").Stock, 1);
    const std::vector<std::pair<int, float>> expected = {{0, 2.0f}, {2, 2.0f}, {3, 2.0f}};
    EXPECT_EQ(told, expected);
}

TEST_F(ChangeAllTest, FlagsAndAvgCostChangeOnlyTheirBytes) {
    Add("A1", 3, 8);
    Add("B2", 3, 9);
    // Taken before the flags are set, so the final comparison covers both bulk calls.
    CProduct before = Stored("A1");
    EXPECT_EQ(SetUpdateFlags({"A1", "B2"}, true), "");
    EXPECT_EQ(Stored("A1").Options2, kProductUpdateFlag);
    EXPECT_EQ(Stored("B2").Options2, kProductUpdateFlag);
    EXPECT_EQ(SetUpdateFlags({"B2"}, false), "");
    EXPECT_EQ(Stored("B2").Options2, 0);

    std::vector<int> rows;
    EXPECT_EQ(SetAvgCostToCost({"A1", "B2"}, [&](int row) { rows.push_back(row); }), "");
    EXPECT_EQ(rows, (std::vector<int>{0, 1}));
    CProduct after = Stored("A1");
    EXPECT_EQ(At<float>(after, 308), At<float>(after, 196));
    // The two fields that are meant to change are put back to their old values. Whatever still
    // differs in the comparison is a byte that the calls should have left alone.
    after.AvgCost = before.AvgCost;
    after.Options2 = before.Options2;
    EXPECT_EQ(std::memcmp(&before, &after, sizeof after), 0) << "nothing else changes";
}

// Both runs work through the same 1000 items, one adding 1 to the stock and one taking 1 away,
// while each adds 1 to the cost. Without lost updates the stock ends at 5 and the cost at 1 + 1 +
// 1 = 3. A write based on an old copy of the record would leave the cost at 2.
TEST_F(ChangeAllTest, TwoRegistersChangingTheSameListLoseNoChange) {
    std::vector<std::string> items;
    for (int n = 0; n < 1000; ++n) {
        items.push_back("P" + std::to_string(n));
        Add(items.back(), 5, 1);
    }
    auto run = [&](float step) {
        // The step is captured by value because it is a parameter of the outer lambda, which has
        // returned by the time this one runs. The item list outlives both runs, so a reference is
        // enough.
        return [&items, step] {
            const std::string a = ChangeListedProducts(items, [step](CProduct& p) { p.Stock += step; p.Cost += 1; }, {});
            const std::string b = SetUpdateFlags(items, step > 0);
            return a.empty() && b.empty() ? 0 : 1;
        };
    };
    const std::vector<int> codes = RunAllTogether({run(1), run(-1)});
    ASSERT_EQ(codes, (std::vector<int>{0, 0}));
    RefreshProductIndex();
    for (const std::string& item : {std::string("P0"), std::string("P500"), std::string("P999")}) {
        const CProduct p = Stored(item);
        EXPECT_EQ(p.Stock, 5) << item;
        EXPECT_EQ(p.Cost, 3) << item;
    }
}

// The last 8 characters hold the stock and one space stands before them; the description gets the
// rest. At width 40 that is 31 characters, so "Mug" gets 28 spaces, and at width 20 it is 11,
// which cuts the text after "A very long".
TEST(StockList, TheDescriptionIsPaddedOrCutAndTheStockRightAligned) {
    EXPECT_EQ(StockListLine("Mug", "3.00", 40), "Mug" + std::string(28, ' ') + " " + "    3.00");
    EXPECT_EQ(StockListLine("A very long description that goes on", "12.00", 20), std::string("A very long") + " " + "   12.00");
}

// ---- The product update file ----

class ProductUpdateTest : public ChangeAllTest {};

// With no items the header has no count line at all, rather than a count of 0.
TEST_F(ProductUpdateTest, AnEmptyListWritesTheHeaderOnly) {
    const CDateTime at = CDateTime::FromParts(2026, 12, 13, 21, 40, 5);
    std::string messages;
    EXPECT_EQ(ProductUpdateText({}, "ALL", at, messages), "version 1\r\ncheck 1\r\ndate 12/13/26 21:40:05\r\nstores ALL\r\n");
}

// The header counts the item numbers asked for, 3, even though only one product block follows.
// Numbers keep a point and six decimals under the Danish locale too, so the text does not depend
// on the sender's settings. The department travels as its name, not its id.
TEST_F(ProductUpdateTest, AProductWritesOnlyItsFilledFieldsInAnyLocale) {
    CProduct p;
    SetFieldText(p.ItemNumber, "A1");
    SetFieldText(p.Description, "Mug");
    p.Prices[0] = 12.5f;
    p.Cost = 8;
    p.TaxID = 1;
    p.Options = 0x01;
    p.Printers = 0x05;
    p.Department = DeptList.GetID("Kop");
    p.OrderQty = 1;
    p.Date = CDateTime::FromParts(2026, 12, 13, 21, 40, 5);
    ASSERT_TRUE(p.Add());
    const std::string block =
        "PS A1\r\nD Mug\r\nP0 12.500000\r\nC 8.000000\r\nTID 1\r\nPP 1\r\nDI Kop\r\nPR 5\r\nRQ 1.000000\r\n"
        "DT 12/13/26 21:40:05\r\nPE 0\r\n";
    EXPECT_EQ(block.size(), 108u);
    const CDateTime at = CDateTime::FromParts(2026, 12, 13, 21, 40, 5);
    for (const char* locale : {"en_US", "da_DK"}) {
        SetUserLocale(locale);
        std::string messages;
        EXPECT_EQ(ProductUpdateText({"a1", "A1", "gone"}, ",2,5,", at, messages),
                  "version 1\r\ncheck 1\r\ndate 12/13/26 21:40:05\r\ncount 3\r\nstores ,2,5,\r\n" + block)
            << locale;
    }
}

// A carriage return with its line feed becomes one space, not two, since a line break inside a
// text would start a new line of the format. An add-on is written as the linked product's item
// number and left out when no such product exists, while InsuranceItem is written as the plain
// number. An invalid date is still written; a null date drops the line.
TEST_F(ProductUpdateTest, TextsStayOnTheirLineAndLinksTravelAsItemNumbers) {
    Add("LINKED");
    CProduct p;
    SetFieldText(p.ItemNumber, "X");
    SetFieldText(p.Description, "two\r\nlines\rand\nmore");
    p.CustomInteger = -3;
    p.AddOns[0] = Stored("LINKED").ProductNumber;
    p.AddOns[2] = 9999;  // no such product
    p.InsuranceItem = 42;
    p.Date = CDateTime::Invalid();
    const std::string block = ProductUpdateBlock(p);
    EXPECT_NE(block.find("D two lines and more\r\n"), std::string::npos) << block;
    EXPECT_NE(block.find("CUI -3\r\n"), std::string::npos);
    EXPECT_NE(block.find("ADI0 LINKED\r\n"), std::string::npos);
    EXPECT_EQ(block.find("ADI2"), std::string::npos);
    EXPECT_NE(block.find("IS 42\r\n"), std::string::npos);
    EXPECT_NE(block.find("DT Invalid DateTime\r\n"), std::string::npos);
    p.Date = CDateTime{0, CDateTime::null};
    EXPECT_EQ(ProductUpdateBlock(p).find("DT "), std::string::npos);
}

// The folder is not created by the writer: without it the call fails with a fixed message. Once it
// exists, an older file of the same number is replaced, and the directory count of 1 shows that
// nothing else stays behind.
TEST_F(ProductUpdateTest, TheFileLiesInTheRemoteFolderUnderTheUpdateNumber) {
    Head.UpdateNumber = 1;
    const std::string path = Root + "Remote/tlrProductUpdate1.txt";
    EXPECT_EQ(UpdateFileLocal(GetUpdateNumber()), path);
    std::string failure;
    EXPECT_FALSE(WriteProductUpdateFile({}, "ALL", failure)) << "no Remote folder";
    EXPECT_EQ(failure, kUpdateFileNotMade);
    fs::create_directories(Root + "Remote");
    WriteText(path, "an older file");
    ASSERT_TRUE(WriteProductUpdateFile({}, "ALL", failure));
    const std::vector<uint8_t> bytes = ReadBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 11), "version 1\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(Root + "Remote"), fs::directory_iterator()), 1)
        << "no temporary file is left";
}

// The Remote folder is created first, so the failure can only come from the products. The product
// file is removed after the item was added, and the empty folder at the end shows that not even a
// partial file is left.
TEST_F(ProductUpdateTest, ProductsThatCannotBeReadSendNoFile) {
    Add("A1");
    fs::create_directories(Root + "Remote");
    fs::remove(Data + "Prod.tlr");
    std::string messages;
    EXPECT_FALSE(WriteProductUpdateFile({"A1"}, "ALL", messages));
    EXPECT_NE(messages.find(kProductsOpenFailed), std::string::npos) << messages;
    EXPECT_TRUE(fs::is_empty(Root + "Remote"));
}

}  // namespace
