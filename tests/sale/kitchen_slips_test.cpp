// The kitchen's documents on printer 2: the correction slip and the order list.
#include <string>
#include <vector>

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
