// The register's own operations run from its window: the waiting sale, the name tag, the line
// tools, sending an order past the customer's limits, and the settings they flip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accounts/payment_history.h"
#include "customers/bad_checks.h"
#include "customers/customer_windows.h"
#include "platform/keyboard.h"
#include "platform/file.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "register/touch.h"
#include "register_support.h"
#include "resources/arrange.h"
#include "resources/bad_checks.h"
#include "resources/cust_history.h"
#include "resources/customer_find.h"
#include "resources/find_item.h"
#include "resources/function_popups.h"
#include "resources/hide.h"
#include "resources/giftcards.h"
#include "resources/number_pad.h"
#include "resources/pad.h"
#include "resources/prompts.h"
#include "resources/recon.h"
#include "resources/rent_windows.h"
#include "resources/report_windows.h"
#include "resources/ship_status.h"
#include "resources/staff_windows.h"
#include "resources/touch.h"
#include "resources/whozz.h"
#include "sale/find_product.h"
#include "sale/sales_io.h"
#include "sale/stock_updates.h"
#include "store/customers.h"
#include "store/globalsettings.h"
#include "store/invoices.h"
#include "support/ui_driver.h"

namespace {

// Runs the register's operations by code through RunOperation, or by key, check box and SendOrder,
// inside a register opened by RunRegister. StoredSale first saves a rung-up sale, which is invoice
// 0 in a new store, and the test's steps then change CurrentSale directly to set up their case.
// Dialog answers must be queued on Driver before the operation that opens them. The results are
// read from CurrentSale, from stored invoices, from the chord count that marks a refusal, and from
// DialogsShown, whose full list also shows that nothing else opened. Settings live in shared
// globals, so several tests put theirs back at the end.
class OperationsTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        SetSoundService(&Sounds);
        // Operations ask for no password unless a test turns security on.
        LocalSet.SecurityOn = 0;
        ReadInvoiceCount(InvoiceCount);
    }
    void TearDown() override {
        // The service points at the member Sounds, so it is dropped before the fixture goes.
        SetSoundService(nullptr);
        RegisterOpen = 0;
        ReleaseSaleLock();
        RegisterTest::TearDown();
    }
    void Run(const std::function<void(CWindowProbe&)>& action) { RunRegister(Driver, action); }
    // Rings up the sale as a stored invoice.
    void StoredSale() {
        ASSERT_EQ(CurrentSale.NewInvoice(), 0);
        // Held across RingUpSale and put back, so the sale is saved under the invoice just made.
        const int32_t n = CurrentSale.InvoiceNumber;
        RingUpSale(CurrentSale);
        CurrentSale.InvoiceNumber = n;
        ASSERT_EQ(CurrentSale.Save(), n);
    }
    void AnswerName(const std::string& text) {
        Driver.OnDialog(IDD_GETNAME, [text](CWindowProbe& d) {
            // Empty text leaves the entry as the dialog filled it, so OK accepts its default.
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
        // Invoice 1 is the empty sale that the opening moved on to: the waiting sale is new.
        AnswerName("Window seat");
        Register.RunOperation(21);
        EXPECT_EQ(CurrentSale.InvoiceNumber, 2);
        EXPECT_TRUE(CurrentSale.Flags & kSaleWaiting);
        EXPECT_EQ(FieldText(CurrentSale.Name), "Window seat");
        EXPECT_EQ(Register.ShownInvoiceNumber, 2);

        // No invoice can be made: the sale in hand is not marked waiting.
        CurrentSale.Flags = 0;
        SetFieldText(CurrentSale.Name, "");
        // A directory under the invoice file's name keeps the file from being opened or created,
        // so making the new invoice must fail.
        std::filesystem::rename(LocalSet.GetFileName("Invoices"), Data + "away");
        std::filesystem::create_directory(LocalSet.GetFileName("Invoices"));
        Driver.AnswerAllMessageBoxes(IDOK);
        const int chords = Chords();
        AnswerName("Bar");
        Register.RunOperation(21);
        EXPECT_EQ(Chords(), chords + 1);
        // The failure leaves the sale whole: the number stays 2, the waiting mark is not set and
        // the name is not written.
        EXPECT_EQ(CurrentSale.InvoiceNumber, 2);
        EXPECT_FALSE(CurrentSale.Flags & kSaleWaiting);
        EXPECT_EQ(FieldText(CurrentSale.Name), "");
    });
}

TEST_F(OperationsTest, LineToolsWithoutALineChordAndOpenNothing) {
    StoredSale();
    // With a scale port set, the chord cannot be put down to there being no scale.
    LocalSet.ScalePort = 1;
    Run([&](CWindowProbe&) {
        // No selection, an empty line inside the sale, and the first index past its end. The last
        // would read outside Items if it were not refused.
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
        // The entry was left untouched, so the dialog's own text is stored as the name.
        EXPECT_EQ(FieldText(CurrentSale.Name), "Name or Description");

        // A gift receipt needs a finished sale; while this one is open, the operation stops at the
        // message.
        Driver.ExpectMessageBox("Sale must be Finished first.", IDOK);
        Register.RunOperation(58);

        const uint8_t flags = LocalSet.ListFlags;
        Register.RunOperation(14);
        // The operation flips one bit and leaves the other list flags alone. The menu is looked at
        // after Pump, once the waiting messages have been handled.
        EXPECT_EQ(LocalSet.ListFlags, flags ^ 0x40);
        Driver.Pump();
        EXPECT_EQ(Register.GetMenu(), nullptr);

        // Marks the sale as finished without sending it, which lets the gift receipt open and
        // makes operation 11 chord.
        CurrentSale.Open = 0;
        // A finished sale's gift receipt opens on the current sale.
        Driver.OnDialog(IDD_GIFT_RECEIPT, [](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Gift Receipt");
            d.Click(IDCANCEL);
        });
        Register.RunOperation(58);
        EXPECT_EQ(Driver.DialogsShown().back(), IDD_GIFT_RECEIPT);
        const int chords = Chords();
        Register.RunOperation(11);
        EXPECT_EQ(Chords(), chords + 1);
        // The table finder is not in the program: it says so and changes nothing.
        Driver.AnswerAllMessageBoxes(IDOK);
        const size_t boxes = Driver.MessageBoxTexts().size();
        Register.RunOperation(5);
        ASSERT_EQ(Driver.MessageBoxTexts().size(), boxes + 1);
        EXPECT_EQ(Driver.MessageBoxTexts().back(), "This is not available yet.");
        // The same count as after operation 11: the message takes the place of a chord.
        EXPECT_EQ(Chords(), chords + 1);
    });
    // LocalSet outlives the test, so the bit is cleared for the next one.
    LocalSet.ListFlags &= ~0x40;
}

TEST_F(OperationsTest, SendingStopsAtTheCustomersLimits) {
    CCustomer customer;
    SetFieldText(customer.Name, "Ann");
    customer.OrderLimit = 100.00f;
    ASSERT_TRUE(customer.Add());
    StoredSale();
    CurrentSale.Customer = customer.Id;
    // Saved again so that the stored invoice carries the customer too.
    ASSERT_GE(CurrentSale.Save(), 0);
    Run([&](CWindowProbe&) {
        // One cent over the limit of 100.00 is enough to stop the send.
        CurrentSale.Total = 100.01f;  // the window totalled the sale when it opened
        Driver.ExpectMessageBox(
            "Order Limit Exceeded!\n\nOrder Limit 100.00\n\nThis customer has exceeded his order limit of 100.00.\n"
            "To change this limit open the Customer\nwindow under the Settings menu.",
            IDOK);
        Register.SendOrder();
        EXPECT_EQ(CurrentSale.InvoiceNumber, 0) << "nothing sent, the sale stays current";
        EXPECT_TRUE(CurrentSale.IsOpen());

        // An order limit of 0 means no limit, so the send gets as far as the debt check: 450.00 +
        // 60.00 = 510.00, which is over 500.00.
        customer.OrderLimit = 0;
        customer.DebtLimit = 500.00f;
        customer.Balance = 450.00f;
        // The limits are changed in the stored customer, which is where the send finds them.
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
        // Invoice 0 has been sent. The sale in hand, the number on the window and the saved
        // setting must all agree on the next one.
        EXPECT_EQ(CurrentSale.InvoiceNumber, 1);
        EXPECT_EQ(Register.ShownInvoiceNumber, 1);
        EXPECT_EQ(LocalSet.CurrentInvoice, 1u);
    });
}

TEST_F(OperationsTest, SendingOpensThePhoneOrdersWhenTheRegisterAsksForThem) {
    StoredSale();
    LocalSet.CallerIdPort = 0;  // com0 stands for no device
    Run([&](CWindowProbe&) {
        // Makes a completed send open the phone orders; New Order there then starts the sale that
        // the register shows.
        LocalSet.AfterSaleWindow = 1;
        Driver.OnDialog(IDD_WHOZZ, [](CWindowProbe& w) {
            // In front of the backdrop, which covers the register maximised while they are up.
            CWnd* backdrop = CTestDriver::FindWindow(IDD_HIDE);
            // Checked while the phone orders are open, because the backdrop is gone again when
            // SendOrder returns.
            ASSERT_NE(backdrop, nullptr);
            EXPECT_TRUE(backdrop->IsZoomed());
            EXPECT_EQ(w.Window()->GetOwner(), backdrop);
            w.Click(IDC_WZ_NEW_ORDER);
        });
        Register.SendOrder();
        EXPECT_EQ(Driver.DialogsShown().back(), IDD_WHOZZ);
        EXPECT_EQ(CTestDriver::FindWindow(IDD_HIDE), nullptr) << "the backdrop goes with them";
        // A new order: after invoice 1, the empty sale that the opening moved on to.
        EXPECT_EQ(CurrentSale.InvoiceNumber, 2);
        EXPECT_EQ(Register.ShownInvoiceNumber, 2);
    });
    // Put back so that later sends do not open the phone orders.
    LocalSet.AfterSaleWindow = 0;
}

TEST_F(OperationsTest, SendingAsksAboutALowMarginAndAddsTheAutomaticTip) {
    StoredSale();
    Head.MarginWatch = 1;
    Head.LowMarginPercent = 20;
    GlobalSettings.AutoTipPercent = 15;
    GlobalSettings.AutoTipPartySize = 6;
    Run([&](CWindowProbe&) {
        // The margin is negative, (8.50 - 9.00) / 8.50 or about -6%, well below the 20% that sets
        // off the question.
        CurrentSale.Items[1].Cost = 9.00f;  // the mug sells at 8.50
        // The send names the line by its description, and asks only about lines that have one.
        Driver.ExpectMessageBox("Margin Low Warning\n\nThe margin in Item: Mug is below the margin% warning.", IDNO);
        Register.SendOrder();
        EXPECT_EQ(CurrentSale.InvoiceNumber, 0) << "No stops the send";
        // The cost is still too high, so the missing description alone is what lets this send
        // through without a question.
        SetFieldText(CurrentSale.Items[1].Description, "");
        Register.SendOrder();
        EXPECT_EQ(CurrentSale.InvoiceNumber, 1) << "sent without a question";
        // The send moved the register on to invoice 1, so invoice 0 is loaded again to go on with
        // the same lines.
        ASSERT_TRUE(LoadSale(0));
        CurrentSale.Items[1].Cost = 0;  // a line without a cost is never warned about

        struct Case {
            uint8_t guests;
            float handling;
        };
        // Five guests are below the party size of 6, so handling stays 1.00. Six get 15% of 80.00
        // = 12.00, which replaces the 1.00 and is not added to it.
        for (const Case& c : {Case{5, 1.00f}, Case{6, 12.00f}}) {
            // The pass before sent this sale, so it is loaded afresh for each number of guests.
            ASSERT_TRUE(LoadSale(0));
            CurrentSale.Items[1].Cost = 0;
            CurrentSale.CustomersServed = c.guests;
            // The tip is worked out from the subtotal, so a round one is set by hand.
            CurrentSale.Subtotal = 80.00f;
            CurrentSale.Handling = 1.00f;
            Register.SendOrder();
            CSale sent;
            // Read from the store, because the register has already moved on to another sale.
            ASSERT_TRUE(sent.ReadInvoice(0));
            EXPECT_FLOAT_EQ(sent.Handling, c.handling) << +c.guests << " guests";
        }
    });
    // Back to the defaults, so no later test gets the automatic tip.
    GlobalSettings = CGlobalSettings();
}

// Another register holds a file the send needs: the register stays on the sale and says so, and
// a later send takes each line's stock once.
TEST_F(OperationsTest, SendingStopsOnASaleWhoseStockOrRecordCouldNotBeWritten) {
    StoredSale();
    // A short bound makes the send give up on the held file soon instead of retrying for long.
    SetSharingRetryBound(50);
    struct Case {
        const char* Name;
        std::string Held;
        std::vector<const char*> Messages;
    };
    const Case kCases[] = {
        {"stock", Products(), {kProductsOpenFailed, kStockNotTaken}},
        // The stock leaves only with the stored sale.
        {"record", Data + "Invs.tlr", {kStockNotTaken}},
    };
    Run([&](CWindowProbe&) {
        for (const Case& c : kCases) {
            CFile held;
            ASSERT_TRUE(held.Open(c.Held, OpenFlags::ReadWrite)) << c.Name;
            for (const char* message : c.Messages) Driver.ExpectMessageBox(message, IDOK);
            Register.SendOrder();
            // Released before the next pass, so each case fails on its own file alone.
            held.Close();
            EXPECT_EQ(CurrentSale.InvoiceNumber, 0) << c.Name << ": the register stays on the sale";
            EXPECT_TRUE(CurrentSale.IsOpen()) << c.Name;
        }
        // Two messages from the first case and one from the second.
        EXPECT_EQ(Driver.MessageBoxTexts().size(), 3u);
        // Both files are free again, so the same sale now goes through.
        Register.SendOrder();
        EXPECT_EQ(CurrentSale.InvoiceNumber, 1);
    });
    CSale sent;
    ASSERT_TRUE(sent.ReadInvoice(0));
    EXPECT_FLOAT_EQ(sent.Items[0].QtyTaken, 3);
    // One taking of 3 units leaves 97. Had a stopped send taken them as well, 94 or less would be
    // left.
    EXPECT_FLOAT_EQ(Stored(1).Stock, 97) << "taken once";
}

TEST_F(OperationsTest, RefusedRightsChangeNothing) {
    StoredSale();
    Head.RightLevels[54] = 5;  // finishing with nobody logged in
    Head.RightLevels[55] = 5;  // the cashier and staff filters
    LocalSet.SecurityOn = 1;
    // A bit other than the cashier filter's 0x10 is set, so the filter starts out off.
    LocalSet.ListFlags = 0x20;
    // Two refusals are queued, one for F12 and one for the cashier box.
    Driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    Driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    Run([&](CWindowProbe& d) {
        const int chords = Chords();
        d.Key(VK_F12);
        // A refused password is silent: no chord, and the sale stays open.
        EXPECT_EQ(Chords(), chords);
        EXPECT_TRUE(CurrentSale.IsOpen());
        d.Check(IDC_TOUCH_NAV_CASHIER);
        // The click has already ticked the box, so the refusal must untick it as well as leave the
        // setting alone.
        EXPECT_EQ(d.Checked(IDC_TOUCH_NAV_CASHIER), BST_UNCHECKED);
        EXPECT_EQ(LocalSet.ListFlags & 0x10, 0);
    });
    // The whole list in order: one password pad for each attempt and no other window.
    EXPECT_EQ(Driver.DialogsShown(), (std::vector<UINT>{IDD_TOUCH, IDD_PAD, IDD_PAD}));
    LocalSet.ListFlags = 0;
}

TEST_F(OperationsTest, EachFunctionRunsItsOwnCommand) {
    StoredSale();
    Run([&](CWindowProbe&) {
        // The split ticket is not in the program: it says so and leaves the sale as it is.
        const std::string before = FieldText(CurrentSale.Items[0].ItemNumber);
        Driver.ExpectMessageBox("This is not available yet.", IDOK);
        Register.RunOperation(28);
        EXPECT_EQ(FieldText(CurrentSale.Items[0].ItemNumber), before);
        // The back office's commands run directly: the pay-out asks its amount, the drawer
        // opens and is counted, the shipping status and the time clock open.
        bool payOut = false;
        // The result is kept in payOut and checked after the operation, so the test also fails if
        // the pad does not open at all.
        Driver.OnDialog(IDD_NUMBERPAD, [&](CWindowProbe& pad) {
            payOut = pad.Caption() == "Enter pay out amount";
            pad.Click(IDCANCEL);
        });
        Register.RunOperation(9);
        EXPECT_TRUE(payOut);
        const uint8_t drawerOpenings = LocalSet.DrawerOpenCount;
        Register.RunOperation(17);
        // The count shows that the drawer was opened, with no window to look for.
        EXPECT_EQ(LocalSet.DrawerOpenCount, drawerOpenings + 1);
        bool shipStatus = false;
        Driver.OnDialog(IDD_SHIP_STATUS, [&](CWindowProbe& ship) {
            shipStatus = true;
            ship.Click(IDCANCEL);
        });
        Register.RunOperation(32);
        EXPECT_TRUE(shipStatus);
        bool zOut = false;
        Driver.OnDialog(IDD_RECON, [&](CWindowProbe& recon) {
            zOut = true;
            recon.Click(IDCANCEL);
        });
        // The message comes because no earlier z-out is stored; the reconciliation window still
        // opens and is cancelled.
        Driver.ExpectMessageBox("No z-out has been done!", IDOK);  // the first of this store
        Register.RunOperation(36);
        EXPECT_TRUE(zOut);
        // Clear Sale asks before it empties the sale.
        Driver.ExpectMessageBox("Clear this sale?", IDNO);
        Register.RunOperation(13);
        EXPECT_EQ(FieldText(CurrentSale.Items[0].ItemNumber), "C100") << "No keeps the items";
        bool clock = false;
        Driver.OnDialog(IDD_TIME_CLOCK, [&](CWindowProbe& d) {
            clock = true;
            d.Click(IDC_TC_CLOSE);
        });
        Register.RunOperation(40);
        EXPECT_TRUE(clock);
        // The keyboard key opens the keyboard the shell gave.
        int keyboards = 0;
        // The lambda captures nothing, so it reaches the local counter through a static pointer.
        static int* opened = nullptr;
        opened = &keyboards;
        SetOnScreenKeyboard([] { ++*opened; });
        Register.RunOperation(47);
        EXPECT_EQ(keyboards, 1);
        // The counter ends with this block, so the handler that writes to it must not stay in
        // place.
        SetOnScreenKeyboard(nullptr);
        // The out-of-stock list opens, and the server payout asks for today's period.
        bool outList = false;
        Driver.OnDialog(IDD_INVENTORY_OUT, [&](CWindowProbe& list) {
            outList = true;
            list.Click(IDOK);
        });
        Register.RunOperation(43);
        EXPECT_TRUE(outList);
        bool payoutPeriod = false;
        Driver.OnDialog(IDD_SALES_RANGE, [&](CWindowProbe& range) {
            // The choice after All Dates must already be ticked when the window opens, before
            // anything is clicked.
            payoutPeriod = range.Checked(IDC_SR_ALL_DATES + 1) == 1;
            range.Click(IDCANCEL);
        });
        Register.RunOperation(51);
        EXPECT_TRUE(payoutPeriod);
        CurrentSale.Customer = 12;
        uint16_t badCheckFor = 0;
        Driver.OnDialog(IDD_BAD_CHECKS_FIND, [&](CWindowProbe& find) {
            // Read from the window object before OK closes it.
            badCheckFor = static_cast<CBadChecksFind*>(find.Window())->CustomerId;
            find.Click(IDOK);
        });
        Register.RunOperation(12);
        EXPECT_EQ(badCheckFor, 12) << "the finder is preset with the sale's customer";
        // Cleared again so that the sale does not keep the made-up customer number.
        CurrentSale.Customer = 0;

    });
}

TEST_F(OperationsTest, GiftCardBalanceOpensTheBalanceCheck) {
    StoredSale();
    Driver.OnDialog(IDD_GIFTCARD_CHECK, [](CWindowProbe& d) { d.Click(IDOK); });
    Run([&](CWindowProbe&) { Register.RunOperation(30); });
    // The register is the first window in the list, so the balance check is the one thing that
    // opened over it.
    EXPECT_EQ(Driver.DialogsShown(), (std::vector<UINT>{IDD_TOUCH, IDD_GIFTCARD_CHECK}));
}

TEST_F(OperationsTest, TheBackOfficeOpensTheDrawerAndPaysOutForTheRegister) {
    StoredSale();
    const uint8_t opened = LocalSet.DrawerOpenCount;
    Driver.OnDialog(IDD_NUMBERPAD, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter pay out amount");
        d.Click(IDCANCEL);
    });
    Run([&](CWindowProbe&) {
        Register.RunOperation(17);
        Register.RunOperation(9);
        // The customer history and the payment history open beside the register, once each.
        const int chords = Chords();
        Register.RunOperation(16);
        ASSERT_NE(CustomerHistoryWindow, nullptr);
        EXPECT_EQ(CTestDriver::FindWindow(IDD_CUST_HISTORY), CustomerHistoryWindow);
        // A second run must neither open another window nor chord.
        Register.RunOperation(16);  // once only
        Register.RunOperation(27);
        ASSERT_NE(PaymentHistoryWindow, nullptr);
        CWnd* history = PaymentHistoryWindow;
        Register.RunOperation(27);
        // The same pointer as before, so the open window was kept and not replaced.
        EXPECT_EQ(PaymentHistoryWindow, history);
        EXPECT_EQ(Chords(), chords);
        // The register does not wait for these windows, so the test closes them itself. Closing
        // one must also clear its global pointer, or the next run would take it for open.
        CustomerHistoryWindow->DestroyWindow();
        EXPECT_EQ(CustomerHistoryWindow, nullptr);
        PaymentHistoryWindow->DestroyWindow();
        EXPECT_EQ(PaymentHistoryWindow, nullptr);
    });
    // Operation 17 opens the drawer once; the cancelled pay-out adds nothing.
    EXPECT_EQ(LocalSet.DrawerOpenCount, opened + 1);
    // The two history windows are missing from this list although they opened, which is why the
    // test looks for them through their pointers.
    EXPECT_EQ(Driver.DialogsShown(), (std::vector<UINT>{IDD_TOUCH, IDD_NUMBERPAD}));
}

TEST_F(OperationsTest, FunctionsAskTheirRightFirst) {
    struct Case {
        uint8_t code;
        int right;
    };
    // Pairs of operation code and the index of the right it asks in Head.RightLevels.
    const Case cases[] = {{10, 43}, {15, 50}, {19, 86}, {20, 87}, {39, 18}, {41, 19}, {45, 102}, {46, 103}};
    StoredSale();
    LocalSet.SecurityOn = 1;
    std::vector<std::string> ran;
    // Both applications have a path and the handler records what it is asked to open, so an empty
    // list means that no refused operation got as far as starting one.
    SetFieldText(LocalSet.Application1, "/opt/shop/one.bin");
    SetFieldText(LocalSet.Application2, "/opt/shop/two.bin");
    SetShellOpenHandler([&](const std::string& target) {
        ran.push_back(target);
        // By the Windows shell's convention a value above 32 reports success.
        return 33;
    });
    std::vector<UINT> expected{IDD_TOUCH};
    for (const Case& c : cases) {
        // One raised right and one cancelled pad for each case. An operation that asked no right
        // would leave the list of windows one pad short.
        Head.RightLevels[c.right] = 5;
        Driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        expected.push_back(IDD_PAD);
    }
    Run([&](CWindowProbe&) {
        for (const Case& c : cases) Register.RunOperation(c.code);
    });
    // The handler refers to the local list, so it is removed before the test ends.
    SetShellOpenHandler(nullptr);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Driver.DialogsShown(), expected) << "a password asked for each, and nothing else opened";
}

TEST_F(OperationsTest, OptionsActOnTheirResult) {
    StoredSale();
    // Queues one choice in the options window, so it is called before each run of operation 39.
    auto choose = [&](int id) { Driver.OnDialog(IDD_FUNC_SELECT, [id](CWindowProbe& d) { d.Click(id); }); };
    Run([&](CWindowProbe&) {
        Head.ShowClubOption = 1;
        choose(IDC_FS_CLUB);
        // The club choice is a switch: the first run sets the discount flag and the second clears
        // it.
        Register.RunOperation(39);
        EXPECT_TRUE(CurrentSale.Flags & kSaleClubDiscount);
        choose(IDC_FS_CLUB);
        Register.RunOperation(39);
        EXPECT_FALSE(CurrentSale.Flags & kSaleClubDiscount);

        choose(IDC_FS_HIDE);
        const uint8_t flags = LocalSet.ListFlags;
        Register.RunOperation(39);
        // Flips the same bit as operation 14, and the menu goes in the same way.
        EXPECT_EQ(LocalSet.ListFlags, flags ^ 0x40);
        Driver.Pump();
        EXPECT_EQ(Register.GetMenu(), nullptr);

        // Exit Sales closes the register, saving the sale in hand.
        choose(IDC_FS_EXIT);
        // Changed in memory alone, so reading 4.00 back from the store proves that the exit saved
        // the sale.
        CurrentSale.Handling = 4.00f;
        Register.RunOperation(39);
        CSale stored;
        ASSERT_TRUE(stored.ReadInvoice(CurrentSale.InvoiceNumber));
        EXPECT_FLOAT_EQ(stored.Handling, 4.00f);
    });
    Head.ShowClubOption = 0;
    LocalSet.ListFlags &= ~0x40;
}

// The backdrop has no table step yet: it closes at once, and the sale keeps its table and
// stays waiting.
TEST_F(OperationsTest, TheTableStepLeavesTheSaleWaitingWithoutATableChosen) {
    StoredSale();
    Run([&](CWindowProbe&) {
        // Neither value is 0, so a table that had been cleared would show.
        CurrentSale.TableNumber = 4;
        CurrentSale.TableSection = 2;
        CurrentSale.Flags |= kSaleWaiting;
        Register.RunOperation(18);
        EXPECT_TRUE(CurrentSale.Flags & kSaleWaiting) << "no table chosen: still waiting";
        EXPECT_EQ(CurrentSale.TableNumber, 4);
        EXPECT_EQ(CurrentSale.TableSection, 2);
    });
    EXPECT_EQ(Driver.DialogsShown(), std::vector<UINT>{IDD_TOUCH});
}

TEST_F(OperationsTest, ShippingTakesTheShipToCustomerThenTheShipDate) {
    CCustomer customer;
    SetFieldText(customer.Name, "Zoe");
    ASSERT_TRUE(customer.Add());
    StoredSale();
    const CDateTime day = CDateTime::FromParts(2026, 5, 14);
    Run([&](CWindowProbe&) {
        Driver.OnDialog(IDD_CUSTOMER_FIND, [&](CWindowProbe& d) {
            d.SetText(IDC_CF_SEARCH, "zoe");
            // Lets the list follow the typed text before Return takes the customer. The search is
            // in lower case and still has to find the name.
            Driver.Pump();
            d.Key(VK_RETURN);
        });
        Driver.OnDialog(IDD_GETDATE, [&](CWindowProbe& d) {
            // The title is put together from the term table, so it follows the register's own
            // wording.
            EXPECT_EQ(d.Caption(), TermTable.Term(148) + " " + TermTable.Term(211));
            d.SetDate(IDC_PROMPT_CALENDAR, day);
            d.Click(IDOK);
        });
        Register.RunOperation(31);
        EXPECT_EQ(CurrentSale.ShipTo, customer.Id);
        // Dates count in days, so the tolerance of 1e-6 is about a tenth of a second.
        EXPECT_NEAR(CurrentSale.ShipDate.Value, day.Value, 1e-6);

        // A finished sale opens nothing.
        CurrentSale.Open = 0;
        // No answer is queued for this run, and the list below holds each window once, so nothing
        // may open.
        Register.RunOperation(31);
    });
    EXPECT_EQ(Driver.DialogsShown(), (std::vector<UINT>{IDD_TOUCH, IDD_CUSTOMER_FIND, IDD_GETDATE}));
}

TEST_F(OperationsTest, FavouritesAddTheChosenProductOnlyToAnOpenSale) {
    // Returns the product's number, which is what the favourites hold.
    const uint16_t kettle = AddProduct("K400", [](CProduct& p) { SetFieldText(p.Description, "Kettle"); });
    StoredSale();
    // Fills slot 2, the one the test clicks; the operation must bring back this product and not
    // just any.
    Head.FavoriteProducts[0][2] = kettle;
    Run([&](CWindowProbe&) {
        CurrentSale.Flags |= kSaleWaiting;
        Driver.OnDialog(IDD_TOUCH_FAVORITES, [](CWindowProbe& d) { d.Click(IDC_FAV_SLOT + 2); });
        Register.RunOperation(38);
        EXPECT_EQ(SelectedLine, 3);
        EXPECT_EQ(CurrentSale.Items[3].Product, kettle);
        // Adding a product ends the waiting state.
        EXPECT_FALSE(CurrentSale.Flags & kSaleWaiting);

        int chords = Chords();
        Driver.OnDialog(IDD_TOUCH_FAVORITES, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        Register.RunOperation(38);
        EXPECT_EQ(Chords(), chords + 1);
        EXPECT_EQ(SelectedLine, 3);

        // A finished sale opens no favourites.
        CurrentSale.Open = 0;
        chords = Chords();
        Register.RunOperation(38);
        // The chord comes with no window this time: the list below holds the favourites twice, for
        // the two runs before.
        EXPECT_EQ(Chords(), chords + 1);
    });
    EXPECT_EQ(Driver.DialogsShown(), (std::vector<UINT>{IDD_TOUCH, IDD_TOUCH_FAVORITES, IDD_TOUCH_FAVORITES}));
}

TEST_F(OperationsTest, FindProductSelectsTheLineThatTookTheFoundProduct) {
    AddProduct("K400", [](CProduct& p) { SetFieldText(p.Description, "Kettle"); });
    StoredSale();
    Run([&](CWindowProbe&) {
        Driver.OnDialog(IDD_FIND_ITEM, [&](CWindowProbe& d) {
            d.SetText(IDC_FI_TEXT, "K400");
            // The list is filled from the typed text while the messages are handled, so row 0 is
            // picked after that.
            Driver.Pump();
            d.PickRow(IDC_FI_LIST, 0);
        });
        Register.RunOperation(37);
        EXPECT_EQ(SelectedLine, 3);
        EXPECT_EQ(FieldText(CurrentSale.Items[3].ItemNumber), "K400");

        // Nothing found: the selection stays.
        Driver.OnDialog(IDD_FIND_ITEM, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        Register.RunOperation(37);
        EXPECT_EQ(SelectedLine, 3);
        EXPECT_EQ(CurrentSale.Items[4].ItemNumber[0], 0);
    });
    EXPECT_EQ(Driver.DialogsShown(), (std::vector<UINT>{IDD_TOUCH, IDD_FIND_ITEM, IDD_FIND_ITEM}));
}

TEST_F(OperationsTest, RentalPeriodAndAgeCheck) {
    StoredSale();
    const CDateTime from = CDateTime::FromParts(2026, 3, 2, 10, 0, 0);
    const CDateTime to = CDateTime::FromParts(2026, 3, 4, 17, 30, 0);
    Run([&](CWindowProbe&) {
        CurrentSale.Items[0].Kind = 1;
        CurrentSale.Rental[0].ClearForLine();
        SelectedLine = 0;
        Driver.OnDialog(IDD_RENT_ASK, [&](CWindowProbe& d) {
            // Date and time are separate controls. Both are given the full value, and the period
            // is put together from the two.
            d.SetDate(IDC_RA_FROM_DATE, from);
            d.SetDate(IDC_RA_FROM_TIME, from);
            d.SetDate(IDC_RA_TO_DATE, to);
            d.SetDate(IDC_RA_TO_TIME, to);
            d.Click(IDOK);
        });
        Register.RunOperation(55);
        EXPECT_NEAR(CurrentSale.Rental[0].From.Value, from.Value, 1e-6);
        // From 2 March 10:00 to 4 March 17:30 is 2 days and 7.5 hours, or 2.3125 days.
        EXPECT_NEAR(CurrentSale.Rental[0].Length.Value, 2 + 7.5 / 24, 1e-6);

        // Cancelled, the period stays; a line of another kind opens nothing.
        Driver.OnDialog(IDD_RENT_ASK, [&](CWindowProbe& d) {
            // The entry is changed before Cancel, so an operation that stored it anyway would be
            // caught.
            d.SetDate(IDC_RA_TO_DATE, from);
            d.Click(IDCANCEL);
        });
        Register.RunOperation(55);
        EXPECT_NEAR(CurrentSale.Rental[0].To.Value, to.Value, 1e-6);
        CurrentSale.Items[0].Kind = 0;
        const int chords = Chords();
        Register.RunOperation(55);
        // The line is valid and selected, so the chord comes from its kind alone.
        EXPECT_EQ(Chords(), chords + 1);

        Driver.OnDialog(IDD_ASKDATE, [](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Enter Date");
            d.Click(IDOK);
        });
        Register.RunOperation(60);
    });
    // Two rental windows for three runs of operation 55: the run on the ordinary line opened none.
    EXPECT_EQ(Driver.DialogsShown(), (std::vector<UINT>{IDD_TOUCH, IDD_RENT_ASK, IDD_RENT_ASK, IDD_ASKDATE}));
}

}  // namespace
