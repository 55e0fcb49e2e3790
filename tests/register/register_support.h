#pragma once
// A register in a fresh data folder: en-US numbers, the stored (Danish) terms, register 2 on
// invoice 41, and the products of a small coffee shop sale.
#include <functional>
#include <memory>
#include <string>

#include "platform/locale.h"
#include "platform/program.h"
#include "platform/sound.h"
#include "platform/testdriver.h"
#include "platform/text.h"
#include "register/register_state.h"
#include "register/touch.h"
#include "resources/touch.h"
#include "sale/sale.h"
#include "sale/store_support.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

class RegisterTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        SetUserLocale("en_US");
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        SetProgramFolder(Root);
        Head.TaxMode = 0;  // tax added to the prices
        Head.TaxRate1 = 8.25f;
        Head.ShowDesc2 = 1;
        Head.CompactModifiers = 0;
        LocalSet.RegisterNumber = 2;
        // A receipt printer and no kitchen printers: the order that the register's opening
        // sends prints nowhere.
        SetFieldText(LocalSet.SlotDevice[0], "Receipt");
        SetModName(0, 3, "Large");
        SetModName(1, 5, "Red");
        AddProduct("C100", [](CProduct& p) {
            SetFieldText(p.Description, "Coffee beans");
            p.Prices[0] = 4.99f;
            p.TaxID = 1;
            p.Stock = 100;
        });
        AddProduct("M200", [](CProduct& p) {
            SetFieldText(p.Description, "Mug");
            p.Prices[0] = 8.50f;
            p.TaxID = 0;
            p.Stock = 100;
        });
        AddProduct("T300", [](CProduct& p) {
            SetFieldText(p.Description, "T-shirt");
            p.Prices[0] = 12.00f;
            p.TaxID = 0;
            p.Stock = 100;
        });
        SelectedLine = -1;
    }
    void TearDown() override {
        CurrentSale.Clear();
        SetProgramFolder("");
        SetUserLocale("");
        StoreTest::TearDown();
    }

    static void SetModName(int group, uint8_t id, const std::string& name) {
        CListTable& list = ModLists[group];
        const int n = list.Count++;
        list.IDs[n] = id;
        SetFieldText(list.Names[n], name);
    }

    // The sale of the issue: three coffee beans, a mug with its colour and size, a T-shirt
    // with two modifier choices, totalled.
    static void RingUpSale(CSale& sale) {
        sale.Clear();
        sale.InvoiceNumber = 41;
        sale.Open = 1;
        ASSERT_EQ(sale.AddProduct("C100", -1, 0, 3.0f, 0, kTopLine), 0);
        ASSERT_EQ(sale.AddProduct("M200", -1, 0, 1.0f, 0, kTopLine), 1);
        SetFieldText(sale.Desc2[1], "Blue, 350 ml");
        ASSERT_EQ(sale.AddProduct("T300", -1, 0, 1.0f, 0, kTopLine), 2);
        sale.Items[2].Modifiers[0] = 3;
        sale.Items[2].Modifiers[1] = 5;
        sale.SetTaxRates();
        sale.CalcTotals();
    }
};

// The register's opening sends the sale in hand and moves on to the next. A case about its own
// sale opens the register on a finished one, which sends nothing, and brings its sale back once
// the window is up, with its selected line.
class CSaleAside {
public:
    CSaleAside() : Kept(std::make_unique<CSale>(CurrentSale)), Line(SelectedLine) {
        CurrentSale.Clear();
        CurrentSale.Open = 0;
    }
    void ShowOnRegister() const {
        CurrentSale = *Kept;
        SelectedLine = Line;
        if (CurrentSale.InvoiceNumber >= 0) LockCurrentSale(CurrentSale.InvoiceNumber);
        Register.ShownInvoiceNumber = CurrentSale.InvoiceNumber;
        Register.RefreshSale();
    }

private:
    std::unique_ptr<CSale> Kept;
    int16_t Line;
};

// Runs the register on the case's sale: action acts once the window is up and the sale is back
// on it, then the window closes.
inline void RunRegister(CTestDriver& driver, const std::function<void(CWindowProbe&)>& action) {
    const CSaleAside aside;
    driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
        driver.Pump();
        aside.ShowOnRegister();
        action(d);
        if (d.Window()->IsWindow()) Register.EndDialog(IDCANCEL);
    });
    Register.DoModal();
}

// How many times the register played its failure sound.
inline int ChordsPlayed(const CRecordingSoundService& sounds) {
    int n = 0;
    for (const auto& call : sounds.Calls()) n += call.What == "chord";
    return n;
}
