/*
 * Gives each test a data folder with an empty product store, and fills and reads that store
 * through the product records themselves. SetUp builds the folder before loading the products.
 * TearDown resets the global header and lists that the tests share, so no entry leaks into the
 * next test. A test adds its products first and keeps the returned numbers for its sale lines and
 * for reading the records back.
 */
#pragma once
// A data folder with products, for the parts of the sale engine that read and write the store.
#include <functional>
#include <string>

#include "platform/text.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"

class StoreTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        Head.ProductCapacity = 1000;
        ClubList.Clear();
        for (auto& list : ModLists) list.Clear();
        EXPECT_EQ(LoadProducts(), "");
    }
    void TearDown() override {
        ClubList.Clear();
        for (auto& list : ModLists) list.Clear();
        Head = CHead();
        DataFolderTest::TearDown();
    }

    // Adds a product and returns its number.
    static uint16_t AddProduct(const std::string& item, const std::function<void(CProduct&)>& fill = {}) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, item);
        if (fill) fill(p);
        return p.Add() ? p.ProductNumber : 0;
    }
    static CProduct Stored(uint16_t number) {
        CProduct p;
        EXPECT_TRUE(p.ReadByNumber(number));
        return p;
    }
    // A failed assertion here ends only this method; the calling test goes on.
    static void ChangeStored(uint16_t number, const std::function<void(CProduct&)>& change) {
        CProduct p;
        ASSERT_TRUE(p.ReadByNumber(number));
        change(p);
        ASSERT_TRUE(p.Update());
    }
    static void PutListEntry(CListTable& list, uint8_t id, float value) {
        // The three arrays run in parallel, so the same position must be filled in each.
        int n = list.Count++;
        list.IDs[n] = id;
        list.Values[n] = value;
        SetFieldText(list.Names[n], "entry " + std::to_string(id));
    }
    std::string Products() const { return Data + "Prod.tlr"; }
};
