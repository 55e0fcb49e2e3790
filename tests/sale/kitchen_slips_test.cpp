// The kitchen's documents on printer 2: the correction slip and the order list.
#include <string>
#include <vector>

#include "store/customers.h"

#include "receipt_sale.h"

namespace {

class KitchenSlipTest : public ReceiptTest {
protected:
    void SetUp() override {
        ReceiptTest::SetUp();
        LocalSet.SetPrinter(Device, "ESC/POS", Device, 1);
        LocalSet.PrinterStyle[1] = kStyleRollReceipt;
    }
    // A pizza in slot 3 for seat 3 with its size, cheese and ham under it.
    void AddPizza() {
        AddLine(Sale, 3, "P1", "Pizza", 1, 60.00f, 1);
        AddLine(Sale, 4, "X1", "Ost", 1, 0, 1);
        AddLine(Sale, 5, "X2", "Skinke", 1, 0, 1);
        Sale.Items[4].Parent = Sale.Items[5].Parent = 3;
        Sale.Items[3].Seat = 3;
        Sale.Items[3].Modifiers[0] = 1;
        SetFieldText(Sale.Serial[3], "uden l\xf8g");
        SetModName(0, 1, "Stor");
    }
    // Printer 2 as a kitchen list of the new items of its lines.
    void PrintKitchenList() {
        WriteText(Device, "");
        LocalSet.PrinterStyle[1] = kStyleRollList;
        LocalSet.ItemSelection[1] = 2;
        LocalSet.SelectPrinter(1);
        HDC dc = DefaultPrinterDC();
        ASSERT_NE(dc, nullptr);
        PrintContext.Dc.Attach(dc);
        Sale.PrintReceipt();
        DeletePrinterDC(PrintContext.Dc.Detach());
        LocalSet.RestoreDefaultPrinter();
    }
    void PrintGiftReceipt() {
        WriteText(Device, "");
        LocalSet.SelectPrinter(0);
        HDC dc = DefaultPrinterDC();
        ASSERT_NE(dc, nullptr);
        PrintContext.Dc.Attach(dc);
        EXPECT_GT(Sale.PrintGiftReceipt(), 0);
        DeletePrinterDC(PrintContext.Dc.Detach());
        LocalSet.RestoreDefaultPrinter();
    }
    void PrintCorrection(int line, float change) {
        WriteText(Device, "");
        LocalSet.SelectPrinter(1);
        HDC dc = DefaultPrinterDC();
        ASSERT_NE(dc, nullptr);
        PrintContext.Dc.Attach(dc);
        Sale.PrintCorrection(line, change);
        DeletePrinterDC(PrintContext.Dc.Detach());
        LocalSet.RestoreDefaultPrinter();
    }
};

const std::vector<std::string> kHeader = {"Dato: 14.03.2026, 09.05", "Ekspedient: Sofie", "Kvittering: 41"};

TEST_F(KitchenSlipTest, TheCorrectionNamesTheLineItsTreeAndTheChange) {
    AddPizza();
    Head.PrintModifiersOnList = 1;
    PrintCorrection(3, 1);
    std::vector<std::string> expected = {"*** Correction ***", ""};
    expected.insert(expected.end(), kHeader.begin(), kHeader.end());
    for (const char* row : {" ", "  Seat# 3", "uden l\xf8g", "Added Qty 1,00", "Pizza", "  Str.: Stor", "Ost", "Skinke", ". ", " "})
        expected.push_back(row);
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(ReadText(Device).size(), 156u);
}

TEST_F(KitchenSlipTest, TheCorrectionTellsRemovedQuantitiesAndTheOrderNumber) {
    struct Case {
        float change;
        int32_t invoice;
        bool orderNumber;
        std::string row;
    };
    const Case cases[] = {
        {-2, 41, false, "Removed Qty 2,00"},
        {0, 41, false, "Removed Qty 0,00"},
        {1, 1207, true, "Ordre# 07"},
        {1, 5, true, "Ordre# 5"},
    };
    AddPizza();
    for (const auto& c : cases) {
        Sale.InvoiceNumber = c.invoice;
        Head.PrintOrderNumber = c.orderNumber;
        PrintCorrection(3, c.change);
        EXPECT_TRUE(HasRow(c.row)) << c.row;
    }
}

// The kitchen's printer gets what of its lines is not yet handled, without prices.
TEST_F(KitchenSlipTest, TheKitchenListPrintsTheNewQuantitiesOfItsLines) {
    Sale.Items[0].Qty = 3;
    Sale.Items[0].QtyTaken = 1;
    Sale.Items[0].PrinterBits = Sale.Items[1].PrinterBits = 0x02;
    Sale.Items[2].PrinterBits = 0;
    PrintKitchenList();
    std::vector<std::string> expected = kHeader;
    for (const char* row : {" ", "Kaffe", "  Qty 2,00,  #K1", "Wienerbr\xf8" "d", "", ". ", " "}) expected.push_back(row);
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(ReadText(Device).size(), 107u);

    Sale.Items[0].QtyTaken = 3;  // all of it handled: the line is not on the list
    PrintKitchenList();
    EXPECT_FALSE(HasRow("Kaffe"));
    EXPECT_TRUE(HasRow("Wienerbr\xf8" "d"));
}

TEST_F(KitchenSlipTest, TheListShowsNotesModifiersSeatsAndCompactAddOns) {
    AddPizza();
    for (int i = 0; i < 6; ++i) Sale.Items[i].PrinterBits = 0x02;
    Sale.Items[3].Qty = 1.5f;
    Head.PrintModifiersOnList = 1;
    Head.CompactAddOns = 1;
    SetFieldText(Sale.Message, "Bord 7");
    PrintKitchenList();
    const auto rows = Rows();
    const std::vector<std::string> pizza = {"Pizza", "uden l\xf8g", "  Qty 1,50,  #P1", "  Str.: Stor", "  Seat# 3",
                                            "  Ost, Skinke", "Bord 7", ". ", " "};
    ASSERT_GE(rows.size(), pizza.size());
    EXPECT_EQ(std::vector<std::string>(rows.end() - static_cast<long>(pizza.size()), rows.end()), pizza);
}

// The gift receipt names the giver, never the address, and prints no prices.
TEST_F(KitchenSlipTest, TheGiftReceiptNamesTheGiver) {
    CCustomer anna{};
    SetFieldText(anna.Name, "Anna Berg");
    SetFieldText(anna.Address, "Vestergade 1");
    ASSERT_TRUE(anna.Add());
    Sale.Customer = anna.Id;
    Head.PrintCustomerAddress = 1;
    PrintGiftReceipt();
    std::vector<std::string> expected = {"", std::string(18, ' ') + "Gift Receipt", "", "Gift From: Anna Berg"};
    expected.insert(expected.end(), kHeader.begin(), kHeader.end());
    for (const char* row : {" ", "Kaffe", "  Qty 2,00,  #K1", "Wienerbr\xf8" "d", "Avis", "", ". ", " "})
        expected.push_back(row);
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(ReadText(Device).size(), 166u);
    EXPECT_EQ(PrintContext.Style, kStyleGiftReceipt);
    const auto gift = Rows();
    WriteText(Device, "");  // a receipt before the next slot selection is the gift receipt again
    PrintContext.Dc.Attach(DefaultPrinterDC());
    Sale.PrintReceipt();
    DeletePrinterDC(PrintContext.Dc.Detach());
    EXPECT_EQ(Rows(), gift);

    Sale.Customer = 0;  // no customer: neither giver nor address
    Head.PrintBarcodedRecordNumber = 1;
    PrintGiftReceipt();
    EXPECT_EQ(Rows().at(3), kHeader[0]);
    EXPECT_TRUE(HasRow(Blanks(22) + "*41*"));  // the record number, centred in the barcode font
    PrintKitchenList();                         // only the gift receipt carries it
    EXPECT_FALSE(HasRow(Blanks(22) + "*41*"));
}

// The last slot is part of the sale like any other: a child there is on the slip.
TEST_F(KitchenSlipTest, TheCorrectionReachesTheLastSlot) {
    AddLine(Sale, 148, "B1", "Burger", 1, 80.00f, 1);
    AddLine(Sale, 149, "B2", "Bacon", 1, 0, 1);
    Sale.Items[149].Parent = 148;
    PrintCorrection(148, 1);
    const auto rows = Rows();
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(rows.end() - 4, rows.end()),
              (std::vector<std::string>{"Burger", "Bacon", ". ", " "}));
    EXPECT_FALSE(HasRow("Pizza"));
}
}  // namespace
