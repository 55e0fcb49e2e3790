// The main window's monitor buttons, the purchase-order commands, the Remote transfers and the
// entries of windows the program does not have yet.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/main_window.h"
#include "app/purchase_orders.h"
#include "app/settings_commands.h"
#include "app/tool_commands.h"
#include "inventory/purchase_order.h"
#include "platform/menu.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "remote/jobs.h"
#include "resources/menus.h"
#include "resources/order_view.h"
#include "resources/pad.h"
#include "restaurant/order_view.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/master_password.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// Drives commands of the main window and checks which windows, messages, sounds and stored steps
// follow. The fixture loads the default terms, records sounds and can make a right ask for a
// password. Windows are answered by a scripted driver, while the purchase-order commands get
// callbacks that write down their order. The transfers run a fake job that shares a busy flag with
// its caller. The flags and pointers the commands leave in globals are put back after each test.
class ToolCommandsTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        // A new table comes first so that words changed by an earlier test are gone before the
        // defaults are built.
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        SetSoundService(&Speaker);
        LocalSet.ListFlags = 0;
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the service must let go of it before the
        // fixture is destroyed.
        SetSoundService(nullptr);
        LocalSet.SecurityOn = 0;
        LocalSet.SecurityLevel = 0;
        RegisterIsOpen = 0;
        TransferStatusWindow = nullptr;
        SaleStoreTest::TearDown();
    }
    // The right asks for a password that the test refuses.
    void RefuseRight(int right) {
        // With security on, a level of 0 falls short of the 5 the right now asks for, and the
        // password pad opens. The test has to script the pad's answer itself.
        LocalSet.SecurityOn = 1;
        LocalSet.SecurityLevel = 0;
        Head.RightLevels[right] = 5;
    }
    CRecordingSoundService Speaker;
};

TEST_F(ToolCommandsTest, KitchenAndBarRunTheMonitorOfTheirStation) {
    // Each command is a pointer to a member function, so both monitors go through the same checks
    // on one main window.
    struct Case { void (CMain::*command)(); int right; std::string caption; const char* png; };
    // The monitors are named in the store's words.
    const Case cases[] = {{&CMain::OnKitchen, 96, TermTable.Term(457), "monitor_kitchen.png"},
                          {&CMain::OnBar, 97, TermTable.Term(458), "monitor_bar.png"}};
    CMain main;
    for (const auto& c : cases) {
        CUiDriver driver;
        // The handler is registered before the command runs, because the command does not return
        // until the window is closed. That is why the handler ends by clicking Cancel.
        driver.OnDialog(IDD_ORDER_VIEW, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), c.caption);
            EXPECT_EQ(d.Text(IDC_OV_STATION), c.caption);
            const CSize size = d.ClientSize();
            EXPECT_LT(size.cx, 1024);
            EXPECT_LT(size.cy, 768);
            ExpectTidyWindow(d, IDD_ORDER_VIEW, c.caption);
            EXPECT_TRUE(d.SavePng(std::filesystem::absolute(c.png).string()));
            d.Click(IDCANCEL);
        });
        (main.*c.command)();
        EXPECT_EQ(driver.DialogsShown(), (std::vector<UINT>{IDD_ORDER_VIEW}));

        RefuseRight(c.right);
        // A second driver keeps its own list of windows, so the monitor shown before the refusal
        // does not appear in it.
        CUiDriver refused;
        refused.OnDialog(IDD_PAD, [](CWindowProbe& pad) { pad.Click(IDCANCEL); });
        (main.*c.command)();
        EXPECT_EQ(refused.DialogsShown(), (std::vector<UINT>{IDD_PAD})) << "no monitor after a refusal";
        // Security goes off again so that the next case opens its monitor without a password
        // first.
        LocalSet.SecurityOn = 0;
    }
}

// Purchase-order steps that note what ran, over a header of the test's own.
struct CPurchaseOrderRun {
    // Starts with all its fields zero, so a status other than 0 in the notes was set by the
    // command under test.
    CPOHeader Header{};
    // Each flag is the answer one step gives. Stores serves both saving and creating, so one
    // setting makes either of them fail.
    bool Chosen = true, Loads = true, EditOk = true, ReceiveOk = true, Stores = true;
    std::vector<std::string> Ran;
    CPurchaseOrderSteps Steps() {
        CPurchaseOrderSteps s;
        // The steps point at this object's header and capture this, so the object must outlive
        // every use of them.
        s.Header = &Header;
        // The number is filled in even when the choice is cancelled, so a command that ignored the
        // answer would go on to load 7 and show up in the notes.
        s.Find = [this](uint16_t& number) { Ran.push_back("find"); number = 7; return Chosen; };
        s.Load = [this](uint16_t number) { Ran.push_back("load " + std::to_string(number)); return Loads; };
        s.Edit = [this] { Ran.push_back("edit"); return EditOk; };
        // The status is noted at the moment of the call. It starts at 0, so \"receive status 1\"
        // shows that the command sets it after loading and before receiving.
        s.Receive = [this] { Ran.push_back("receive status " + std::to_string(Header.Status)); return ReceiveOk; };
        s.Save = [this] { Ran.push_back("save"); return Stores; };
        s.Create = [this] { Ran.push_back("create"); return Stores; };
        return s;
    }
};

TEST_F(ToolCommandsTest, PurchaseOrderCommandsLoadEditAndSaveWithTheirMessages) {
    using Ran = std::vector<std::string>;
    struct Case {
        const char* name;
        void (*command)(const CPurchaseOrderSteps&);
        std::function<void(CPurchaseOrderRun&)> setup;
        Ran ran;
        const char* message;  // null: none
    };
    // Each row lists the steps in order up to the one that stops the command. An order that cannot
    // be loaded gives a message when finding but none when receiving, and a cancelled choice or
    // edit ends without a message.
    const Case cases[] = {
        {"find", FindPurchaseOrder, {}, {"find", "load 7", "edit", "save"}, nullptr},
        {"find, absent", FindPurchaseOrder, [](auto& r) { r.Loads = false; }, {"find", "load 7"}, "PO not found"},
        {"find, save fails", FindPurchaseOrder, [](auto& r) { r.Stores = false; }, {"find", "load 7", "edit", "save"},
         "Failed to save PO"},
        {"find, cancelled", FindPurchaseOrder, [](auto& r) { r.Chosen = false; }, {"find"}, nullptr},
        {"find, edit cancelled", FindPurchaseOrder, [](auto& r) { r.EditOk = false; }, {"find", "load 7", "edit"}, nullptr},
        {"new", NewPurchaseOrder, {}, {"edit", "create"}, nullptr},
        {"new, create fails", NewPurchaseOrder, [](auto& r) { r.Stores = false; }, {"edit", "create"}, "Failed to save PO"},
        {"receive", ReceivePurchaseOrder, {}, {"find", "load 7", "receive status 1", "save"}, nullptr},
        {"receive, absent", ReceivePurchaseOrder, [](auto& r) { r.Loads = false; }, {"find", "load 7"}, nullptr},
        {"receive, save fails", ReceivePurchaseOrder, [](auto& r) { r.Stores = false; },
         {"find", "load 7", "receive status 1", "save"}, "Failed to save PO"},
    };
    for (const auto& c : cases) {
        CPurchaseOrderRun run;
        // Rows with {} hold an empty function, and calling one would throw.
        if (c.setup) c.setup(run);
        CUiDriver driver;
        if (c.message) driver.ExpectMessageBox(c.message, IDOK);
        c.command(run.Steps());
        EXPECT_EQ(run.Ran, c.ran) << c.name;
        // The count also catches a message that no row asked for.
        EXPECT_EQ(driver.MessageBoxTexts().size(), c.message ? 1u : 0u) << c.name;
    }
}

TEST_F(ToolCommandsTest, ANewPurchaseOrderStartsEmptyAndDatedNow) {
    CPurchaseOrderRun run;
    // Every field gets a leftover value first, so one the command forgets to clear would show.
    run.Header.LineCount = 12;
    run.Header.Status = 2;
    SetFieldText(run.Header.PONumber, "PO-1");
    SetFieldText(run.Header.Description, "Acme");
    run.Header.TopLine = 4;
    run.Header.Discount = 1.0f;
    run.Header.Shipping = 4.5f;
    run.Header.Subtotal = run.Header.Total = 9.0f;
    const CDateTime before = CDateTime::Now();
    // The edit step changes nothing in the header, so the values checked below are those the
    // command itself put there.
    NewPurchaseOrder(run.Steps());
    EXPECT_EQ(run.Header.LineCount, 0);
    EXPECT_EQ(run.Header.Status, 0);
    EXPECT_EQ(FieldText(run.Header.PONumber), "");
    EXPECT_EQ(FieldText(run.Header.Description), "");
    EXPECT_EQ(run.Header.TopLine, 0);
    EXPECT_EQ(run.Header.Discount, 0) << "no discount or shipping of the order last held";
    EXPECT_EQ(run.Header.Shipping, 0);
    EXPECT_EQ(run.Header.Subtotal, 0);
    EXPECT_EQ(run.Header.Total, 0);
    const CDateTime created = run.Header.Created, changed = run.Header.Modified;
    // Not earlier rather than later, since the clock may not have moved between the two readings.
    EXPECT_GE(created.Value, before.Value);
    EXPECT_GE(changed.Value, before.Value);
}

// The job is passed as a plain function and cannot capture anything, so its count and busy flag
// live outside the test.
unsigned FakeJobRuns = 0;
std::atomic<int32_t> FakeBusy{0};
// Clears the flag as its last act. The caller leaves that to the job, so a job that forgot it
// would block all later transfers of its kind.
unsigned FakeJob(void*) {
    ++FakeJobRuns;
    FakeBusy = 0;
    return 0;
}

TEST_F(ToolCommandsTest, ARemoteTransferWaitsForNoneOfTheSameKindAndNeedsItsRight) {
    FakeJobRuns = 0;
    bool prepared = false;
    EXPECT_TRUE(RunRemoteTransfer(FakeBusy, FakeJob, [&] { prepared = true; }));
    // The count is read straight after the call, so the transfer has to be finished when
    // RunRemoteTransfer returns.
    EXPECT_EQ(FakeJobRuns, 1u);
    EXPECT_TRUE(prepared);
    EXPECT_EQ(FakeBusy, 0) << "the job frees its flag";

    // The timer's worker is on the same job: nothing starts, the chord sounds.
    FakeBusy = 1;
    EXPECT_FALSE(RunRemoteTransfer(FakeBusy, FakeJob));
    EXPECT_EQ(FakeJobRuns, 1u);
    ASSERT_EQ(Speaker.Calls().size(), 1u);
    EXPECT_EQ(Speaker.Calls()[0].What, "chord");
    EXPECT_EQ(FakeBusy, 1) << "the worker's flag is left to the worker";
    FakeBusy = 0;

    // A refused right must leave the flag at 0 as well, or the next permitted transfer would find
    // the job busy.
    RefuseRight(24);
    CUiDriver driver;
    driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) { pad.Click(IDCANCEL); });
    EXPECT_FALSE(RunRemoteTransfer(FakeBusy, FakeJob));
    EXPECT_EQ(FakeJobRuns, 1u);
    EXPECT_EQ(FakeBusy, 0);
}

TEST_F(ToolCommandsTest, CheckForProductUpdatesShowsItsProgressInTheMainWindow) {
    {
        // The window lives in its own block so that its destruction can be checked: the command
        // points the transfer status at it, and the pointer has to be empty again once it is gone.
        CMain main;
        main.OnCheckProductUpdates();
        EXPECT_EQ(TransferStatusWindow, &main);
        EXPECT_EQ(ProductUpdateBusy, 0);
    }
    EXPECT_EQ(TransferStatusWindow, nullptr) << "no progress goes to a closed window";
}

TEST_F(ToolCommandsTest, ArrangingButtonsTellsThatTheOpenRegisterShowsItOnlyWhenReopened) {
    // The message depends on this flag, which the teardown puts back to 0.
    RegisterIsOpen = 1;
    for (UINT id : {33145u, 33216u}) {
        const CSettingsCommand* command = FindSettingsCommand(id);
        // The test stops here if the id is unknown, because the command is dereferenced below.
        ASSERT_NE(command, nullptr);
        CUiDriver driver;
        driver.ExpectMessageBox("To see the changes, close the sales windows and reopen it.", IDOK);
        // The function passed in takes the place of the settings window and answers OK at once, so
        // the message comes from the code around it.
        RunSettingsCommand(*command, [] { return static_cast<intptr_t>(IDOK); });
        EXPECT_EQ(driver.MessageBoxTexts().size(), 1u) << id;
    }
}

TEST_F(ToolCommandsTest, EntriesOfWindowsNotInTheProgramAreGreyed) {
    // The usable entries are listed too, so that greying too much fails as well as greying too
    // little.
    struct Case { UINT menu; std::vector<UINT> greyed; std::vector<UINT> usable; };
    const Case cases[] = {
        // WebGen: no window of the program generates the web pages; nor is a recipe kept.
        {IDR_MANAGER_MENU, {33363, 33218}, {33362, 33141, 33345, 33132, 33210, 33072, 33073, 33074, 33145, 33131, 33071}},
        {IDR_REGISTER_MENU, {33218}, {33141, 33345, 33243, 33069, 33068, 33071, 33131}},
        {IDR_REPORT_MENU, {}, {33358, 33329, 33331, 33333, 33321, 33327}},
    };
    for (const auto& c : cases) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(c.menu));
        // Works on a freshly loaded menu for each case, so no state is carried from one menu to
        // the next.
        GreyMissingSettingsCommands(menu);
        for (UINT id : c.greyed) EXPECT_TRUE(menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << c.menu << ": " << id;
        for (UINT id : c.usable) EXPECT_FALSE(menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << c.menu << ": " << id;
    }
}

}  // namespace
