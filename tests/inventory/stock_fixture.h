/*
 * Gives the inventory tests a fresh store on disk and short ways to fill it, read it back and
 * catch its reports. SetUp builds the data folder, locale, settings, terms and product file in
 * that order, and a derived fixture calls it before adding products. The helpers go through the
 * product class's own add, read and delete, so tests see what was really stored. The settings,
 * lists and caught reports are shared by the whole process, so they are set anew where a test
 * depends on them.
 */
#pragma once
// A store of a few products in the en_US locale with the Danish words of this build.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/locale.h"
#include "platform/program.h"
#include "platform/text.h"
#include "reportview/report_frame.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

// Tests fill this by position, so a field moved or inserted in the middle shifts the values after
// it, often without a compile error. Supplier 0 means that the product has none.
struct CTestProduct {
    const char* Item;
    const char* Description;
    float Stock = 0;
    float AvgCost = 0;
    float Cost = 0;
    float Price = 0;
    const char* Upc = "";
    uint8_t Supplier = 0;
    uint8_t Category = 0;
    uint8_t Options = 0;
    float OrderPoint = 0;
    uint8_t Location = 0;
    float OrderQty = 0;
};

class StockFixture : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        // Head outlives a test, so it is reset before the few settings the tests rely on; two
        // quantity decimals give texts such as 10.00.
        Head = CHead();
        Head.ProductCapacity = 1000;
        Head.QtyDecimals = 2;
        Head.TaxMode = 0;
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
        ASSERT_EQ(LoadProducts(), "");
        ASSERT_TRUE(CreateFolder(ShortageFolder()));
    }
    void TearDown() override {
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    static void Add(const CTestProduct& t) {
        CProduct p;
        p.TaxID = 0;
        SetFieldText(p.ItemNumber, t.Item);
        SetFieldText(p.Description, t.Description);
        SetFieldText(p.UPC, t.Upc);
        p.Stock = t.Stock;
        p.AvgCost = t.AvgCost;
        p.Cost = t.Cost;
        p.Prices[0] = t.Price;
        p.Vendors[0] = t.Supplier;
        p.Category = t.Category;
        p.Options = t.Options;
        p.OrderPoint = t.OrderPoint;
        p.Location = t.Location;
        p.OrderQty = t.OrderQty;
        ASSERT_TRUE(p.Add()) << t.Item;
    }
    // Coffee and Tea of the adjust window's examples.
    static void AddCoffeeAndTea() {
        // Average and cost differ on purpose here, so a result shows which of them was used.
        Add({"A100", "Coffee", 10, 2.00f, 5.00f, 4.99f, "5701234567892"});
        Add({"B200", "Tea", 20, 1.00f, 1.00f, 3.00f});
    }
    static CProduct Stored(const std::string& item) {
        CProduct p;
        // ASSERT works only in a function returning void, so a failed read is noted and the
        // product is returned regardless.
        EXPECT_GE(p.ReadByItemNumber(item), 0) << item;
        return p;
    }
    static void Delete(const std::string& item) {
        CProduct p = Stored(item);
        ASSERT_TRUE(p.Delete()) << item;
    }
    static void SetList(CListTable& list, std::initializer_list<std::pair<uint8_t, const char*>> entries) {
        list.Clear();
        for (const auto& [id, name] : entries) {
            list.IDs[list.Count] = id;
            SetFieldText(list.Names[list.Count], name);
            ++list.Count;
        }
    }
    std::string ShortageFolder() const { return Data + "shortage/"; }
};

// Keeps what the stock folder hands to the report window and the report printer.
struct CReportsSeen {
    static inline std::vector<CReportFields> Shown;
    static inline std::vector<CReportFields> Printed;
    // Call this before the reports run: it empties both lists and puts the catching functions in
    // place.
    static void Install() {
        Shown.clear();
        Printed.clear();
        SetReportWindow([](CReportFields& report) { Shown.push_back(report); });
        SetReportPrinting([](const CReportFields& print) { Printed.push_back(print); });
    }
};
