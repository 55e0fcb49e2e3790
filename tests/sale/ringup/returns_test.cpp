// Taking returns with a receipt (Return with Receipt, Return Reason) and finding products
// (Find Product), with the invoice rows, the copy of returned lines and the search tested
// without the windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/sound.h"
#include "resources/find_item.h"
#include "resources/inv_find.h"
#include "resources/list_db.h"
#include "resources/prompts.h"
#include "resources/returns.h"
#include "ringup_support.h"
#include "sale/find_item.h"
#include "sale/lines.h"
#include "sale/product_search.h"
#include "sale/return_lines.h"
#include "sale/returns.h"
#include "store/access_check.h"
#include "store/globalsettings.h"
#include "store/invoices.h"
#include "tender/payments.h"

namespace {

// The reason code that the Defective button gives: the window test below expects "32" in the
// reason column after clicking it.
constexpr uint8_t kDefective = 32;

// Tests store a finished invoice with StoreInvoice, return lines from it into the global
// CurrentSale, and then check both sides: the new negative lines there and the return counts in
// Sold.tlr.
class ReturnsTest : public RingUpTest {
protected:
    void SetUp() override {
        RingUpTest::SetUp();
        // CurrentSale outlives a single test, so it is cleared here and again in TearDown. Lines
        // left over would shift the slots the tests expect.
        CurrentSale = CSale();
        ReadInvoiceCount(InvoiceCount);
        Milk = AddProduct("A200", [](CProduct& p) {
            SetFieldText(p.Description, "Milk");
            p.Prices[0] = 1.00f;
        });
    }
    void TearDown() override {
        CurrentSale = CSale();
        RingUpTest::TearDown();
    }
    // A finished invoice: Coffee 3 with two Milk lines under it, then Coffee 1.
    int32_t StoreInvoice(const std::function<void(CSale&)>& change = {}) {
        auto sale = std::make_unique<CSale>();
        const int32_t n = sale->NewInvoice();
        EXPECT_EQ(sale->AddProduct("A100", -1, kAddSale, 3, 0, kTopLine), 0);
        EXPECT_EQ(sale->AddProduct("A200", -1, kAddSale, 3, 0, 0), 1);
        // Copies slot 1 into slot 2, which gives the second Milk line.
        EXPECT_TRUE(InsertItemCopy(*sale, 1));
        sale->Items[3] = sale->Items[0];
        SetFieldText(sale->Items[3].ItemNumber, "A100");
        sale->Items[3].Qty = 1;
        // The line was copied from slot 0. With -1 it carries no record of that line along and
        // gets its own place in Sold.tlr on saving.
        sale->Items[3].SoldRecord = -1;
        // Everything counts as taken, so a returned line with QtyTaken 0 shows that the copy reset
        // it.
        for (int s = 0; s < 4; ++s) sale->Items[s].QtyTaken = sale->Items[s].Qty;
        sale->CalcTotals();
        // Runs after CalcTotals, so amounts set by a test are not recalculated here before the
        // save.
        if (change) change(*sale);
        sale->Open = 0;
        sale->Paid = 1;
        EXPECT_EQ(sale->Save(), n);
        return n;
    }
    static CSale Read(int32_t n) {
        CSale sale;
        EXPECT_TRUE(sale.ReadInvoice(n));
        return sale;
    }
    // ReturnCount of a line as Sold.tlr holds it.
    uint8_t StoredReturnCount(int32_t n, int slot) {
        // The line's place in the file is known only from SoldRecord, so the invoice is read
        // first. The offset is the header, plus SoldRecord whole items, plus 15 bytes into the
        // item.
        const CSale sale = Read(n);
        return ReadBytes(DataPath("Sold.tlr")).at(sizeof(CSoldHeader) + sizeof(CSoldItem) * sale.Items[slot].SoldRecord + 15);
    }
    uint16_t Milk = 0;
};

TEST_F(ReturnsTest, TheRowsShowLinesInSlotOrderThenTotalsAndUpToSixPayments) {
    // Without this setting there would be no reason to expect row "004000", the second description
    // of slot 4.
    Head.ShowDesc2 = 1;
    CSale invoice;
    // Slots 0 to 3 stay empty, which shows that keys carry the slot number and not the row number:
    // the first row is "004".
    for (int s : {4, 5}) {
        SetFieldText(invoice.Items[s].Description, s == 4 ? "Coffee" : "Tea");
        invoice.Items[s].Qty = 3;
        invoice.Items[s].Price = 4.99f;
    }
    invoice.Items[4].ReturnCount = 1;
    SetFieldText(invoice.Desc2[4], "ground");
    // Two more than the six payments that have a slot. They give z000 to z005, then z006 for "more
    // payments..." and z007 for the balance.
    invoice.PaymentCount = 8;
    for (int i = 0; i < 6; ++i) {
        CPayment payment;
        payment.PayType = 1;
        payment.Amount = 1.0f + i;
        // Add returns false on success here. It has to run before PaymentNumber is read in the
        // next line.
        ASSERT_FALSE(payment.Add());
        invoice.SlotPayment[i] = payment.PaymentNumber;
    }
    const std::vector<CReturnRow> rows = ReturnRows(invoice);
    std::vector<std::string> keys;
    for (const auto& row : rows) keys.push_back(row.Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"004", "004000", "005", "s", "t", "x", "y", "z000", "z001", "z002",
                                              "z003", "z004", "z005", "z006", "z007"}));
    EXPECT_EQ(rows[0].Columns[kReturnColumnReturned], "1");
    EXPECT_EQ(rows[0].Columns[1], "3.00");
    EXPECT_EQ(rows[1].Columns[2], "ground");
    EXPECT_EQ(rows[13].Columns[2], "more payments...");
    EXPECT_EQ(rows[14].Columns[2], TermTable.Term(53));  // not paid: the balance
    invoice.PaymentCount = 0;
    EXPECT_EQ(ReturnRows(invoice).back().Key(), "y");  // no payments, no balance row
}

TEST(ReturnQuantities, WhatCanBeReturnedAndWhatAnAnswerReturns) {
    // Only whole units can be returned, so 2.5 sold leaves 2. ReturnCount is a byte, so the total
    // returned cannot pass 255: 300 sold leaves 255 at first, and after 250 returned just 255 -
    // 250 = 5, not 50.
    struct Available { float Sold; uint8_t Returned; int Left; };
    for (const auto& c : {Available{3, 1, 2}, Available{1, 0, 1}, Available{3, 3, 0}, Available{2.5f, 0, 2},
                          Available{300, 0, 255}, Available{300, 250, 5}}) {
        CSaleItem line{};
        SetFieldText(line.Description, "Coffee");
        line.Qty = c.Sold;
        line.ReturnCount = c.Returned;
        EXPECT_EQ(AvailableToReturn(line), c.Left) << c.Sold << " " << int(c.Returned);
    }
    // The typed number is limited before it is narrowed to a byte. 260 cut to a byte would be 4,
    // but with 10 available the answer must be 10. A negative number returns nothing.
    struct Answer { int Typed, Available, Qty; };
    for (const auto& c : {Answer{260, 10, 10}, Answer{300, 5, 5}, Answer{2, 5, 2}, Answer{-3, 5, 0}})
        EXPECT_EQ(ReturnQtyFromAnswer(c.Typed, c.Available), c.Qty) << c.Typed;
    // Only the three-digit key of a product line gives a slot. Description and payment rows give
    // -1, so they cannot be mistaken for something to return.
    EXPECT_EQ(SlotOfReturnKey("004"), 4);
    EXPECT_EQ(SlotOfReturnKey("004000"), -1);
    EXPECT_EQ(SlotOfReturnKey("z001"), -1);
}

TEST_F(ReturnsTest, AReturnedTreeComesInUntakenWithItsReasonAndTheInvoiceCountsIt) {
    const int32_t n = StoreInvoice([](CSale& sale) {
        sale.Customer = 7;
        sale.Flags = kSaleExemptTax2 | kSaleWaiting;
    });
    CSale stored = Read(n);
    // Each choice is slot, quantity and reason. Choosing slot 0 also brings the two Milk lines
    // under it.
    ASSERT_EQ(CopyReturns(n, {{0, 2, kDefective}}, CurrentSale, stored), CReturnResult::Done);
    for (int s = 0; s < 3; ++s) {
        const CSaleItem& line = CurrentSale.Items[s];
        EXPECT_FLOAT_EQ(line.Qty, -2) << s;
        EXPECT_FLOAT_EQ(line.QtyTaken, 0) << s;
        EXPECT_EQ(line.ReturnCount, 0) << s;
        EXPECT_EQ(line.ReturnReason, kDefective) << s;  // the parts stay out of stock too
        EXPECT_EQ(line.SoldRecord, -1) << s;
    }
    // Slot 3 of the invoice is a tree of its own and was not chosen, so nothing follows the three
    // lines.
    EXPECT_EQ(CurrentSale.Items[3].ItemNumber[0], 0);
    EXPECT_EQ(CurrentSale.Customer, 7);
    // The tax exemption belongs to the customer's terms and comes along; the waiting flag
    // describes the old invoice and stays behind.
    EXPECT_EQ(CurrentSale.Flags & (kSaleExemptTax2 | kSaleWaiting), kSaleExemptTax2);
    EXPECT_EQ(StoredReturnCount(n, 0), 2);
    // The caller's copy is updated together with the file, so a list drawn from it shows the new
    // count.
    EXPECT_EQ(stored.Items[0].ReturnCount, 2);
}

TEST_F(ReturnsTest, TheReturnedDiscountTakesTheLineAndSalePercentsInTurn) {
    const int32_t n = StoreInvoice([](CSale& sale) {
        sale.Items[3].Price = 10.00f;
        sale.Items[3].Discount = 10;
        // The line costs 10.00 less 10%, which is 9.00, and the sale's 10% of that is 0.90. The
        // customer paid 8.10.
        sale.SaleDiscountPercent = 10;
        sale.SaleDiscountAmount = 0.90f;
    });
    CSale stored = Read(n);
    ASSERT_EQ(CopyReturns(n, {{3, 1, 1}}, CurrentSale, stored), CReturnResult::Done);
    // Both percents are folded into one line discount: 1 - 0.9 * 0.9 = 0.19. Adding them to 20
    // would refund 8.00 instead of 8.10.
    EXPECT_NEAR(CurrentSale.Items[0].Discount, 19, 1e-4);
    CurrentSale.CalcTotals();
    EXPECT_NEAR(CurrentSale.Items[0].Amount, -8.10, 1e-4);
}

TEST_F(ReturnsTest, UnitsReturnedMeanwhileOnAnotherRegisterAreNeverReturnedTwice) {
    const int32_t n = StoreInvoice();
    CSale stored = Read(n);  // this register's copy, from loading the invoice
    // Read and saved after the first copy, so stored still says 0 returned while the file says 2.
    // CopyReturns must go by the file: 3 sold less 2 leaves 1, and 2 are asked for.
    CSale other = Read(n);
    other.Items[0].ReturnCount = 2;
    ASSERT_EQ(other.Save(), n);
    EXPECT_EQ(CopyReturns(n, {{0, 2, 1}}, CurrentSale, stored), CReturnResult::NoLongerAvailable);
    EXPECT_EQ(CurrentSale.Items[0].ItemNumber[0], 0);
    // Still the other register's 2: a refused return adds nothing to the count.
    EXPECT_EQ(StoredReturnCount(n, 0), 2);
    EXPECT_EQ(AvailableToReturn(stored.Items[0]), 1);  // the copy now shows what is left
}

TEST_F(ReturnsTest, ASaleWithoutRoomForEveryTreeTakesNoneAndTheInvoiceCountsNothing) {
    const int32_t n = StoreInvoice();
    // Leaves three free slots for four lines. A description without an item number is enough to
    // occupy a slot.
    for (int s = 0; s < kSaleItems - 3; ++s) SetFieldText(CurrentSale.Items[s].Description, "text");
    CSale stored = Read(n);
    // The single line fits; the tree of three after it would not.
    EXPECT_EQ(CopyReturns(n, {{3, 1, 1}, {0, 1, 1}}, CurrentSale, stored), CReturnResult::NoRoom);
    // This is the first free slot. Had the single line been copied before the room for all trees
    // was checked, it would be here.
    EXPECT_EQ(CurrentSale.Items[kSaleItems - 3].ItemNumber[0], 0);
    EXPECT_EQ(StoredReturnCount(n, 0), 0);
    EXPECT_EQ(StoredReturnCount(n, 3), 0);
}

TEST_F(ReturnsTest, ReturnWithReceiptPicksQuantitiesAndReasonsAndCopiesThemOnOk) {
    const int32_t n = StoreInvoice([](CSale& sale) { sale.Items[0].ReturnCount = 1; });
    // The handlers below for the same window are used in the order they were registered. Row 0
    // takes the first quantity and the first reason, row 3 the second reason, and the second click
    // on row 3 the second quantity, 0, which asks for no reason.
    CReturns returns;
    CUiDriver driver;
    driver.OnDialog(IDD_RETURNS, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Return with Receipt");
        d.Focus(IDC_RET_INVOICE);
        d.SetText(IDC_RET_INVOICE, std::to_string(n));
        d.Key(VK_RETURN);
        ASSERT_EQ(d.RowText(IDC_RET_LIST, 0, 0), "000");
        EXPECT_EQ(d.RowText(IDC_RET_LIST, 0, kReturnColumnReturned), "1");
        EXPECT_EQ(d.RowText(IDC_RET_LIST, 3, 2), "Coffee");
        d.PickRow(IDC_RET_LIST, 0);  // 3 sold, 1 returned: asks, at most 2
        d.PickRow(IDC_RET_LIST, 3);  // 1 sold: taken without asking
        EXPECT_EQ(d.RowText(IDC_RET_LIST, 0, kReturnColumnReturn), "2");
        EXPECT_EQ(d.RowText(IDC_RET_LIST, 0, kReturnColumnReasonCode), "32");
        EXPECT_EQ(d.RowText(IDC_RET_LIST, 0, kReturnColumnReason), "Defective, don't restock");
        EXPECT_EQ(d.RowText(IDC_RET_LIST, 3, kReturnColumnReturn), "1");
        EXPECT_TRUE(d.SavePng(Png("returns.png")));
        d.PickRow(IDC_RET_LIST, 3);  // a second click asks; 0 clears the choice
        EXPECT_EQ(d.RowText(IDC_RET_LIST, 3, kReturnColumnReturn), "0");
        EXPECT_EQ(d.RowText(IDC_RET_LIST, 3, kReturnColumnReasonCode), "");
        EXPECT_EQ(d.RowText(IDC_RET_LIST, 3, kReturnColumnReason), "");
        d.Click(IDOK);
    });
    driver.OnDialog(IDD_ASKNUMBER, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter return quantity");
        // The number buttons stop at what is left: 3 sold less 1 returned shows 2 and hides 3.
        EXPECT_TRUE(d.IsVisible(IDC_ASKNUMBER_0 + 2));
        EXPECT_FALSE(d.IsVisible(IDC_ASKNUMBER_0 + 3));
        d.Click(IDC_ASKNUMBER_0 + 2);
    });
    driver.OnDialog(IDD_RETURN_REASON, [](CWindowProbe& d) {
        EXPECT_TRUE(d.SavePng(Png("return_reason.png")));
        d.Click(IDC_RR_DEFECTIVE);
    });
    driver.OnDialog(IDD_RETURN_REASON, [](CWindowProbe& d) { d.Click(IDC_RR_DOES_NOT_WANT); });
    driver.OnDialog(IDD_ASKNUMBER, [](CWindowProbe& d) { d.Click(IDC_ASKNUMBER_0); });
    EXPECT_EQ(returns.DoModal(), IDOK);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, -2);
    EXPECT_EQ(CurrentSale.Items[3].ItemNumber[0], 0);  // Coffee 1 was cleared
    // The 1 returned before plus the 2 returned now.
    EXPECT_EQ(StoredReturnCount(n, 0), 3);
}

TEST_F(ReturnsTest, ARefusedNumberEmptiesTheListAndForgetsTheInvoice) {
    const int32_t n = StoreInvoice();
    CReturns returns;
    CUiDriver driver;
    driver.OnDialog(IDD_RETURNS, [&](CWindowProbe& d) {
        d.Focus(IDC_RET_INVOICE);
        d.SetText(IDC_RET_INVOICE, std::to_string(n));
        d.Key(VK_RETURN);
        EXPECT_GT(d.RowCount(IDC_RET_LIST), 0);
        // Makes a choice on the good invoice first. If the refused number did not drop it, OK
        // would copy Coffee 1 into the sale.
        d.PickRow(IDC_RET_LIST, 3);
        d.Focus(IDC_RET_INVOICE);
        d.SetText(IDC_RET_INVOICE, "99");
        d.Key(VK_RETURN);
        EXPECT_EQ(d.RowCount(IDC_RET_LIST), 0);
        d.Click(IDOK);
    });
    driver.OnDialog(IDD_RETURN_REASON, [](CWindowProbe& d) { d.Click(IDC_RR_OVER_RING); });
    EXPECT_EQ(returns.DoModal(), IDOK);
    EXPECT_EQ(CurrentSale.Items[0].ItemNumber[0], 0);
    EXPECT_EQ(StoredReturnCount(n, 3), 0);
}

TEST_F(ReturnsTest, EnterOnARefusedNumberPlaysTheChordOnce) {
    CRecordingSoundService sounds;
    SetSoundService(&sounds);
    // Counts over the whole recording, so the expected values are running totals: 1 after the
    // first Enter, 2 after the second.
    auto chords = [&] {
        const auto calls = sounds.Calls();
        return std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.What == "chord"; });
    };
    CReturns returns;
    CUiDriver driver;
    driver.OnDialog(IDD_RETURNS, [&](CWindowProbe& d) {
        d.Focus(IDC_RET_INVOICE);
        d.SetText(IDC_RET_INVOICE, "99");
        d.Key(VK_RETURN);
        // Enter checks the number and also moves the focus, and leaving the box checks it too.
        // Pumping lets pending messages run, so a second chord would be counted here.
        driver.Pump();
        EXPECT_NE(d.FocusedId(), IDC_RET_INVOICE);
        EXPECT_EQ(chords(), 1);
        // Back in the box, leaving it on the refused number says so again.
        d.Focus(IDC_RET_INVOICE);
        d.Key(VK_RETURN);
        driver.Pump();
        EXPECT_EQ(chords(), 2);
        d.Click(IDOK);
    });
    EXPECT_EQ(returns.DoModal(), IDOK);
    // The service is a local object, so the global pointer to it must be cleared before the test
    // returns.
    SetSoundService(nullptr);
}

// Adds four products to the fixture's A100: Mug and Tea can be found, while H1 and D1 match "mug"
// too but must stay out of the results.
class FindItemTest : public RingUpTest {
protected:
    void SetUp() override {
        RingUpTest::SetUp();
        // The settings are global, so they are reset and loaded from this test's own files.
        // Otherwise widths changed by an earlier test would remain.
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Load();
        Mug = AddProduct("M100", [](CProduct& p) { SetFieldText(p.Description, "Blue Mug"); });
        AddProduct("T1", [](CProduct& p) {
            SetFieldText(p.Description, "Tea");
            SetFieldText(p.UPC, "ABC123");
        });
        AddProduct("H1", [](CProduct& p) {
            SetFieldText(p.Description, "Hidden mug");
            p.Options = kProductNoSearch;
        });
        AddProduct("D1", [](CProduct& p) {
            SetFieldText(p.Description, "Old mug");
            p.Options = kProductDiscontinued;
        });
    }
    // FindProducts returns positions in ProductIndexEntries. They are turned into item numbers
    // here, in the order found, so the tests also check the order.
    static std::vector<std::string> Found(const std::string& text) {
        std::vector<std::string> items;
        for (int position : FindProducts(text).Positions)
            items.push_back(FieldText(ProductIndexEntries[static_cast<size_t>(position)].ItemNumber));
        return items;
    }
    std::vector<int16_t> StoredWidths() const {
        const auto bytes = ReadBytes(DataPath("Defaults.tlr"));
        std::vector<int16_t> widths;
        // Four 16-bit widths lie side by side from byte 1176, so column 3 is at 1176 + 2 * 3 =
        // 1182.
        for (int c = 0; c < 4; ++c) widths.push_back(ValueAt<int16_t>(bytes, 1176 + 2 * c));
        return widths;
    }
    uint16_t Mug = 0;
};

TEST_F(FindItemTest, TheTextIsFoundInDescriptionItemNumberOrUpcOfVisibleProductsOnly) {
    struct Case { const char* Text; std::vector<std::string> Items; };
    const Case kCases[] = {
        {"abc", {"T1"}},            // a lower-case text finds a capital UPC
        {"MUG M1", {"M100"}},       // across the blank between description and item number
        {"mug", {"M100"}},          // hidden and discontinued never
        {"", {"A100", "M100", "T1"}},
        {"nothing like it", {}},
    };
    for (const auto& c : kCases) EXPECT_EQ(Found(c.Text), c.Items) << c.Text;
}

TEST_F(FindItemTest, AFullListShowsItsMarkFirst) {
    // These come on top of the three products already visible, so there are more matches than the
    // limit.
    for (int i = 0; i < kFindListLimit; ++i) AddProduct("P" + std::to_string(i));
    EXPECT_TRUE(FindProducts("").Full);
    EXPECT_EQ(FindProducts("").Positions.size(), static_cast<size_t>(kFindListLimit));
    CFindItem find;
    CUiDriver driver;
    driver.OnDialog(IDD_FIND_ITEM, [](CWindowProbe& d) {
        // One row more than the limit: the mark has a row of its own and takes no product's place.
        EXPECT_EQ(d.RowCount(IDC_FI_LIST), kFindListLimit + 1);
        EXPECT_EQ(d.RowText(IDC_FI_LIST, 0, 0), "!!! List is full");
        d.PickRow(IDC_FI_LIST, 0);  // chooses nothing
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(find.DoModal(), IDCANCEL);
}

TEST_F(FindItemTest, TypingRefillsTheListAndAClickChoosesAndStoresTheWidthsKeepingTheRest) {
    // Another register changed another setting of the record meanwhile.
    {
        // Only the file gets the 15; the global GlobalSettings still holds the old value. Saving
        // that whole record along with the widths would undo the other register's change.
        CGlobalSettings other;
        other.Load();
        other.AutoTipPercent = 15;
        other.Save();
    }
    CFindItem find;
    CUiDriver driver;
    driver.OnDialog(IDD_FIND_ITEM, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Find Product");
        EXPECT_EQ(d.RowCount(IDC_FI_LIST), 3);
        EXPECT_TRUE(d.SavePng(Png("find_item.png")));
        d.SetText(IDC_FI_TEXT, "mug m1");
        // The list is refilled through the message queue, so it must be pumped before the rows are
        // counted.
        driver.Pump();
        ASSERT_EQ(d.RowCount(IDC_FI_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_FI_LIST, 0, 1), "Blue Mug");
        d.PickRow(IDC_FI_LIST, 0);
    });
    EXPECT_EQ(find.DoModal(), IDOK);
    EXPECT_EQ(find.FoundProductNumber, Mug);
    EXPECT_EQ(find.FoundItemNumber, "M100");
    EXPECT_EQ(StoredWidths(), (std::vector<int16_t>{140, 363, 70, 0}));
    // The tip percent at byte 1196 must still be the 15 from the other register.
    EXPECT_FLOAT_EQ(ValueAt<float>(ReadBytes(DataPath("Defaults.tlr")), 1196), 15);
}

TEST_F(FindItemTest, TheColumnsComeFromTheStoresWordsAndStoredWidths) {
    CFindItem find;
    CUiDriver driver;
    driver.OnDialog(IDD_FIND_ITEM, [](CWindowProbe& d) {
        auto* list = static_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_FI_LIST));
        // The last column has width 0: it exists but is not shown.
        const int widths[] = {140, 363, 70, 0};
        for (int c = 0; c < 4; ++c) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
        EXPECT_EQ(d.RowText(IDC_FI_LIST, 0, 2), "4.99");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(find.DoModal(), IDCANCEL);
}

TEST_F(FindItemTest, EnterChoosesOnlyALoneRow) {
    CFindItem find;
    CUiDriver driver;
    driver.OnDialog(IDD_FIND_ITEM, [&](CWindowProbe& d) {
        // One row is left, yet the window stays open: typing alone does not choose, Enter has to
        // follow.
        d.SetText(IDC_FI_TEXT, "mu");
        driver.Pump();
        EXPECT_EQ(d.RowCount(IDC_FI_LIST), 1);
        d.SetText(IDC_FI_TEXT, "");
        driver.Pump();
        d.Key(VK_RETURN);  // three rows: nothing
        d.SetText(IDC_FI_TEXT, "abc");
        driver.Pump();
        d.Key(VK_RETURN);
    });
    EXPECT_EQ(find.DoModal(), IDOK);
    EXPECT_EQ(find.FoundItemNumber, "T1");
}

TEST_F(FindItemTest, TheOnlineSearchClosesWithOkNoProductAndTheWidthsUnstored) {
    // Changed in memory only. If this way out stored the widths, the file would show 200 and
    // differ from before.
    GlobalSettings.FindProductWidths[0] = 200;  // as the list would hand them over
    const std::vector<int16_t> before = StoredWidths();
    CFindItem find;
    CUiDriver driver;
    driver.OnDialog(IDD_FIND_ITEM, [](CWindowProbe& d) {
        d.SetText(IDC_FI_TEXT, "teapot");
        d.Click(IDC_FI_ONLINE);
    });
    driver.AnswerAllMessageBoxes(IDOK);
    EXPECT_EQ(find.DoModal(), IDOK);
    EXPECT_EQ(driver.MessageBoxTexts(), std::vector<std::string>{"This is not available yet."});
    // Product number 0 with OK tells the caller that no product was chosen; the typed text is
    // handed over in place of an item number.
    EXPECT_EQ(find.FoundProductNumber, 0);
    EXPECT_EQ(find.FoundItemNumber, "teapot");
    EXPECT_EQ(StoredWidths(), before);
}

TEST_F(FindItemTest, AlternativesAndAdvancedHandTheirChoiceOverAndAnOkWithNoneKeepsTheWindow) {
    // Refuses every access question, so the visible OK button below cannot come from a granted
    // right. The check is global and has to be removed at the end.
    SetAccessCheck([](int) { return false; });
    CFindItem find;
    find.AlternativesMode = 1;
    CUiDriver driver;
    driver.OnDialog(IDD_FIND_ITEM, [&](CWindowProbe& d) {
        // Registered just before the click, because the second window opens and closes while Click
        // is still running.
        driver.OnDialog(IDD_INV_FIND, [](CWindowProbe& f) {
            EXPECT_TRUE(f.IsVisible(IDOK)) << "the add flag is its mode";
            f.Click(IDOK);  // nothing shown
        });
        d.Click(IDC_FI_ALTERNATIVES);
        EXPECT_EQ(d.Caption(), "Find Product") << "still open";
        driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) {
            // This lambda captures nothing and so reaches the driver through Active. The pump lets
            // the list fill before its rows are searched.
            CTestDriver::Active()->Pump();
            for (int r = 0; r < f.RowCount(IDC_LD_LIST); ++r)
                if (f.RowText(IDC_LD_LIST, r, 0) == "M100") f.PickRow(IDC_LD_LIST, r);
        });
        // The choice made in the list closes this window as well, with OK and the product handed
        // over.
        d.Click(IDC_FI_ADVANCED);
    });
    EXPECT_EQ(find.DoModal(), IDOK);
    EXPECT_EQ(find.FoundProductNumber, Mug);
    EXPECT_EQ(find.FoundItemNumber, "M100");
    SetAccessCheck(nullptr);
}

}  // namespace
