#pragma once
// A register ringing up in a fresh data folder: en_US numbers, the stored (Danish) terms, the
// product "Coffee" (A100 at 4.99 and 4.50, tax code 1, 10 in stock) and a sale of its own.
#include <filesystem>
#include <memory>
#include <string>

#include "print/devices/device_fixture.h"
#include "platform/locale.h"
#include "platform/program.h"
#include "print/upc_format.h"
#include "sale/add_item.h"
#include "sale/sale.h"
#include "sale/store_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

class RingUpTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        SetUserLocale("en_US");
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        SetProgramFolder(Root);
        UpcFormat = CUpcFormat();
        LastRentFrom = CDateTime::Invalid();
        LastRentTo = CDateTime::Invalid();
        Sale = std::make_unique<CSale>();
        Coffee = AddProduct("A100", [](CProduct& p) {
            SetFieldText(p.Description, "Coffee");
            p.Prices[0] = 4.99f;
            p.Prices[1] = 4.50f;
            p.TaxID = 1;
            p.Stock = 10;
        });
    }
    void TearDown() override {
        Ports.clear();
        Sale.reset();
        UpcFormat = CUpcFormat();
        LocalSet.PoleKind = 0;
        LocalSet.ScalePort = 0;
        SetProgramFolder("");
        SetUserLocale("");
        StoreTest::TearDown();
    }

    // Maps "com<n>" to a new pseudo-terminal through the device map beside the program.
    CFakePort& MapPort(int n) {
        auto port = std::make_unique<CFakePort>();
        Map += "com" + std::to_string(n) + "=" + port->Path() + "\n";
        WriteText(Root + "Devices.txt", Map);
        Ports.push_back(std::move(port));
        return *Ports.back();
    }
    // A two-line pole display of the first command set on com1.
    CFakePort& MapPole() {
        LocalSet.PoleKind = 1;
        LocalSet.PolePort = 0;
        LocalSet.PoleLines = 1;
        return MapPort(1);
    }

    int16_t Add(const std::string& code, uint8_t mode = kAddSale, float qty = 1) {
        return Sale->AddProduct(code, -1, mode, qty, 0, kTopLine);
    }
    const CSaleItem& Line(int slot) const { return Sale->Items[slot]; }
    int UsedLines() const {
        int used = 0;
        for (const CSaleItem& item : Sale->Items) used += item.ItemNumber[0] != 0;
        return used;
    }
    static std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

    std::unique_ptr<CSale> Sale;
    uint16_t Coffee = 0;
    std::string Map;
    std::vector<std::unique_ptr<CFakePort>> Ports;
};
