// The register's own operations run from its window: the waiting sale, the name tag, the line
// tools, sending an order past the customer's limits, and the settings they flip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "register/hooks.h"
#include "register/touch.h"
#include "register_support.h"
#include "resources/pad.h"
#include "resources/prompts.h"
#include "resources/touch.h"
#include "store/customers.h"
#include "store/globalsettings.h"
#include "sale/sales_io.h"
#include "store/invoices.h"
#include "support/ui_driver.h"

namespace {

class OperationsTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        SetSoundService(&Sounds);
        LocalSet.SecurityOn = 0;
        InstallRegisterOperations();
        // The opening's own send would move on to another sale before the case runs.
        RegisterHooks.SendOrder = [](CTouch&) {};
        ReadInvoiceCount(InvoiceCount);
    }
    void TearDown() override {
        RegisterHooks = CRegisterHooks();
        SetSoundService(nullptr);
        RegisterOpen = 0;
        ReleaseSaleLock();
        RegisterTest::TearDown();
    }
    void Run(const std::function<void(CWindowProbe&)>& action) {
        Driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
            Driver.Pump();
            action(d);
            if (d.Window()->IsWindow()) Register.EndDialog(IDCANCEL);
        });
        Register.DoModal();
    }
    // Rings up the sale as a stored invoice.
    void StoredSale() {
        ASSERT_EQ(CurrentSale.NewInvoice(), 0);
        const int32_t n = CurrentSale.InvoiceNumber;
        RingUpSale(CurrentSale);
        CurrentSale.InvoiceNumber = n;
        ASSERT_EQ(CurrentSale.Save(), n);
    }
    void AnswerName(const std::string& text) {
        Driver.OnDialog(IDD_GETNAME, [text](CWindowProbe& d) {
            if (!text.empty()) d.SetText(IDC_PROMPT_ENTRY, text);
            d.Click(IDOK);
        });
    }
    int Chords() const { return ChordsPlayed(Sounds); }
    CUiDriver Driver;
    CRecordingSoundService Sounds;
};

TEST_F(OperationsTest, WaitingSaleGetsANewInvoiceOrStopsWithoutOne) {
    StoredSale();
    Run([&](CWindowProbe&) {
        AnswerName("Window seat");
        Register.RunOperation(21);
        EXPECT_EQ(CurrentSale.InvoiceNumber, 1);
        EXPECT_TRUE(CurrentSale.Flags & kSaleWaiting);
        EXPECT_EQ(FieldText(CurrentSale.Name), "Window seat");
        EXPECT_EQ(Register.ShownInvoiceNumber, 1);

        // No invoice can be made: the sale in hand is not marked waiting.
        CurrentSale.Flags = 0;
        SetFieldText(CurrentSale.Name, "");
        std::filesystem::rename(LocalSet.GetFileName("Invoices"), Data + "away");
        std::filesystem::create_directory(LocalSet.GetFileName("Invoices"));
        Driver.AnswerAllMessageBoxes(IDOK);
        const int chords = Chords();
        AnswerName("Bar");
        Register.RunOperation(21);
        EXPECT_EQ(Chords(), chords + 1);
        EXPECT_EQ(CurrentSale.InvoiceNumber, 1);
        EXPECT_FALSE(CurrentSale.Flags & kSaleWaiting);
        EXPECT_EQ(FieldText(CurrentSale.Name), "");
    });
}

TEST_F(OperationsTest, LineToolsWithoutALineChordAndOpenNothing) {
    StoredSale();
    LocalSet.ScalePort = 1;
    Run([&](CWindowProbe&) {
        for (int16_t line : {int16_t(-1), int16_t(5), int16_t(kSaleItems)}) {
            for (uint8_t code : {42, 44, 54, 55}) {
                SelectedLine = line;
                const int chords = Chords();
                const size_t shown = Driver.DialogsShown().size();
                Register.RunOperation(code);
                EXPECT_EQ(Chords(), chords + 1) << +code << " on " << line;
                EXPECT_EQ(Driver.DialogsShown().size(), shown) << +code << " on " << line;
            }
        }
    });
}

TEST_F(OperationsTest, NameTagSettingsAndFinishedSaleFunctions) {
    StoredSale();
    Run([&](CWindowProbe&) {
        AnswerName("");
        Register.RunOperation(48);
        EXPECT_EQ(FieldText(CurrentSale.Name), "Name or Description");

        Driver.ExpectMessageBox("Sale must be Finished first.", IDOK);
        Register.RunOperation(58);

        const uint8_t flags = LocalSet.ListFlags;
        Register.RunOperation(14);
        EXPECT_EQ(LocalSet.ListFlags, flags ^ 0x40);
        Driver.Pump();
        EXPECT_EQ(Register.GetMenu(), nullptr);

        CurrentSale.Open = 0;
        const int chords = Chords();
        Register.RunOperation(11);
        EXPECT_EQ(Chords(), chords + 1);
        Register.RunOperation(5);
        EXPECT_EQ(Chords(), chords + 2);
    });
    LocalSet.ListFlags &= ~0x40;
}

TEST_F(OperationsTest, SendingStopsAtTheCustomersLimits) {
    CCustomer customer;
    SetFieldText(customer.Name, "Ann");
    customer.OrderLimit = 100.00f;
    ASSERT_TRUE(customer.Add());
    StoredSale();
    CurrentSale.Customer = customer.Id;
    ASSERT_GE(CurrentSale.Save(), 0);
    Run([&](CWindowProbe&) {
        CurrentSale.Total = 100.01f;  // the window totalled the sale when it opened
        Driver.ExpectMessageBox(
            "Order Limit Exceeded!\n\nOrder Limit 100.00\n\nThis customer has exceeded his order limit of 100.00.\n"
            "To change this limit open the Customer\nwindow under the Settings menu.",
            IDOK);
        Register.SendOrder();
        EXPECT_EQ(CurrentSale.InvoiceNumber, 0) << "nothing sent, the sale stays current";
        EXPECT_TRUE(CurrentSale.IsOpen());

        customer.OrderLimit = 0;
        customer.DebtLimit = 500.00f;
        customer.Balance = 450.00f;
        ASSERT_TRUE(customer.Update());
        CurrentSale.Total = 60.00f;
        Driver.ExpectMessageBox("Debt Limit Exceeded!\n\nDebt Limit 500.00\nCurrent Debt 450.00\nOrder Total 60.00\n\n",
                                IDOK);
        Register.SendOrder();
        EXPECT_EQ(CurrentSale.InvoiceNumber, 0);

        // A total of exactly the limit is sent, and the register moves on to a new sale.
        customer.DebtLimit = 0;
        customer.OrderLimit = 100.00f;
        ASSERT_TRUE(customer.Update());
        CurrentSale.Total = 100.00f;
        Register.SendOrder();
        EXPECT_EQ(CurrentSale.InvoiceNumber, 1);
        EXPECT_EQ(Register.ShownInvoiceNumber, 1);
        EXPECT_EQ(LocalSet.CurrentInvoice, 1u);
    });
}

TEST_F(OperationsTest, SendingAsksAboutALowMarginAndAddsTheAutomaticTip) {
    StoredSale();
    Head.MarginWatch = 1;
    Head.LowMarginPercent = 20;
    GlobalSettings.AutoTipPercent = 15;
    GlobalSettings.AutoTipPartySize = 6;
    Run([&](CWindowProbe&) {
        CurrentSale.Items[1].Cost = 9.00f;  // the mug sells at 8.50
        Driver.ExpectMessageBox("Margin Low Warning\n\nThe margin in Item: Mug is below the margin% warning.", IDNO);
        Register.SendOrder();
        EXPECT_EQ(CurrentSale.InvoiceNumber, 0) << "No stops the send";
        CurrentSale.Items[1].Cost = 0;  // a line without a cost is never warned about

        struct Case {
            uint8_t guests;
            float handling;
        };
        for (const Case& c : {Case{5, 1.00f}, Case{6, 12.00f}}) {
            ASSERT_TRUE(LoadSale(0));
            CurrentSale.Items[1].Cost = 0;
            CurrentSale.CustomersServed = c.guests;
            CurrentSale.Subtotal = 80.00f;
            CurrentSale.Handling = 1.00f;
            Register.SendOrder();
            CSale sent;
            ASSERT_TRUE(sent.ReadInvoice(0));
            EXPECT_FLOAT_EQ(sent.Handling, c.handling) << +c.guests << " guests";
        }
    });
    GlobalSettings = CGlobalSettings();
}

TEST_F(OperationsTest, RefusedRightsChangeNothing) {
    StoredSale();
    Head.RightLevels[54] = 5;  // finishing with nobody logged in
    Head.RightLevels[55] = 5;  // the cashier and staff filters
    LocalSet.SecurityOn = 1;
    LocalSet.ListFlags = 0x20;
    Driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    Driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    Run([&](CWindowProbe& d) {
        const int chords = Chords();
        d.Key(VK_F12);
        EXPECT_EQ(Chords(), chords);
        EXPECT_TRUE(CurrentSale.IsOpen());
        d.Check(IDC_TOUCH_NAV_CASHIER);
        EXPECT_EQ(d.Checked(IDC_TOUCH_NAV_CASHIER), BST_UNCHECKED);
        EXPECT_EQ(LocalSet.ListFlags & 0x10, 0);
    });
    EXPECT_EQ(Driver.DialogsShown(), (std::vector<UINT>{IDD_TOUCH, IDD_PAD, IDD_PAD}));
    LocalSet.ListFlags = 0;
}

}  // namespace
