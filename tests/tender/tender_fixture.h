#pragma once
// The tender windows in a fresh data folder: Danish numbers and the stored (Danish) words, the
// store settings as a load leaves them, a receipt's sale of 80.50 and a pole display on com1.
#include <filesystem>
#include <string>

#include "print/devices/device_fixture.h"
#include "platform/locale.h"
#include "platform/sound.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"
#include "tender/card_rules.h"

class TenderWindowTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        SetUserLocale("da_DK");
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        Head = CHead();
        ASSERT_EQ(Head.CheckVersion(), 0);  // a new store's settings, as the first start makes them
        SetSoundService(&Sound);
        CurrentSale = CSale();
        ReadInvoiceCount(InvoiceCount);
        CurrentSale.NewInvoice();
        CurrentSale.Subtotal = 66.80f;
        CurrentSale.Tax1 = 13.70f;
        CurrentSale.Total = 80.50f;
        LocalSet.PoleKind = 1;
        LocalSet.PolePort = 0;
        LocalSet.PoleLines = 1;
        Pole = &MapPort("com1");
    }
    void TearDown() override {
        SetSoundService(nullptr);
        ClearSwipedCardText();
        CurrentSale = CSale();
        Head = CHead();
        SetUserLocale("");
        DeviceTest::TearDown();
    }
    int ErrorBeeps() const {
        int beeps = 0;
        for (const auto& call : Sound.Calls()) beeps += call.What == "Beep" && call.Frequency == 150 && call.Milliseconds == 300;
        return beeps;
    }
    static std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

    CRecordingSoundService Sound;
    CFakePort* Pole = nullptr;
};
