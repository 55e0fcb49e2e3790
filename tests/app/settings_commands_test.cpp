// The commands that open one window each: their rights, the level kept after them, the step
// after the window, and what their stored settings helpers keep.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/settings_commands.h"
#include "app/settings_store.h"
#include "platform/menu.h"
#include "print/fontlist.h"
#include "resources/arrange.h"
#include "resources/bad_checks.h"
#include "resources/category.h"
#include "resources/inv_adj.h"
#include "resources/linked_products.h"
#include "resources/list_builder.h"
#include "resources/menus.h"
#include "resources/pad.h"
#include "resources/sale_dates.h"
#include "resources/settings.h"
#include "sale/sale.h"
#include "store/customers/customer_fixture.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// Fixture for commands guarded by rights. Security is on, the user has level 0 and each right
// needs level 4, so a guarded command has to ask for the manager's password. Driver answers the
// windows and keeps a list of those shown.
class SettingsCommandsTest : public SaleStoreTest {
protected:
    // The base fixture comes first because it sets up the store. The term and employee tables are
    // globals and are built anew, so that nothing from an earlier test stays in them.
    void SetUp() override {
        SaleStoreTest::SetUp();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        TCDB = CEmployeeTable();
        ASSERT_EQ(SetManagerPassword("Abc123"), SecretResult::Ok);
        LocalSet.SecurityOn = 1;
        LocalSet.SecurityLevel = 0;
        for (uint8_t& level : Head.RightLevels) level = 4;
    }
    // The password is removed while the base fixture is still up; after that its store may be
    // gone.
    void TearDown() override {
        SetManagerPassword("");
        SaleStoreTest::TearDown();
    }
    // The manager's password, given once for each expected question; another question is an
    // unexpected window and fails the test.
    void GivePassword(int times) {
        // One script answers one window, so the loop queues as many answers as there are questions
        // expected.
        for (int k = 0; k < times; ++k)
            Driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) {
                pad.SetText(IDC_PAD_ENTRY, "Abc123");
                pad.Click(IDOK);
            });
    }
    // Runs a command with a window that only notes that it ran; the passwords it asked.
    size_t Passwords(UINT id, int expected, bool& ran) {
        const size_t before = Driver.DialogsShown().size();
        GivePassword(expected);
        ran = false;
        const CSettingsCommand* command = FindSettingsCommand(id);
        // EXPECT and a separate if, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_NE(command, nullptr) << id;
        if (command) RunSettingsCommand(*command, [&] { ran = true; return static_cast<intptr_t>(IDOK); });
        return Driver.DialogsShown().size() - before;
    }
    CUiDriver Driver;
};

// Ties menu ids to the kind of list they edit, for example 33055 to kind 4 and 33353 to kind 23. A
// wrong kind would open the editor on another list. An id that is not in the table gives a null
// pointer, which callers have to check.
TEST_F(SettingsCommandsTest, ModifierListsGoByTheirTableKinds) {
    struct KindCase { UINT id; int kind; };
    const KindCase cases[] = {{33052, 1}, {33055, 4}, {33129, 5}, {33126, 8}, {33346, 16}, {33353, 23},
                              {33044, 11}, {33043, 0}, {33259, 15}, {33006, 12}, {33171, 14}};
    for (const auto& c : cases) {
        const CSettingsCommand* command = FindSettingsCommand(c.id);
        ASSERT_NE(command, nullptr) << c.id;
        EXPECT_EQ(command->TableKind, c.kind) << c.id;
    }
    EXPECT_EQ(FindSettingsCommand(33129)->Right, 40);
    EXPECT_EQ(FindSettingsCommand(12345), nullptr);
}

TEST_F(SettingsCommandsTest, ListCommandsOpenTheListEditorOnTheirKind) {
    const std::pair<UINT, UINT> kWindows[] = {{33043, IDD_CATEGORY}, {33353, IDD_CATEGORY}, {33171, IDD_CATEGORY},
                                              {33313, IDD_CATEGORY_SORT}};
    std::vector<std::string> captions;
    for (const auto& [id, dialog] : kWindows) {
        // The lambda holds captions by reference. That is sound because it runs inside the Window
        // call below, while the vector is still in scope.
        Driver.OnDialog(dialog, [&](CWindowProbe& d) {
            captions.push_back(d.Caption());
            d.Click(IDOK);
        });
        const CSettingsCommand* command = FindSettingsCommand(id);
        ASSERT_TRUE(command && command->Window) << id;
        // Calling Window directly goes past RunSettingsCommand and its right check, so no password
        // needs to be queued although security is on.
        EXPECT_EQ(command->Window(*command), IDOK) << id;
    }
    // The captions come in the order of kWindows. The number in a caption is not the kind: 33353
    // has kind 23 and shows Modifier 16.
    EXPECT_EQ(captions, (std::vector<std::string>{"Kategori", "Modifier 16", "Exchange Rates", "Sort"}));
}

TEST_F(SettingsCommandsTest, LocationsNeedNoPasswordAndDepartmentsAskForTheirRight) {
    bool ran = false;
    // With no password queued, a question here would be an unexpected window, so the 0 is checked
    // twice over.
    EXPECT_EQ(Passwords(33259, 0, ran), 0u);
    EXPECT_TRUE(ran);
    EXPECT_EQ(LocalSet.SecurityLevel, 0);

    // The right 28 needs level 4 and the user has 0, so the pad opens once. The manager's level
    // must last for the window alone: afterwards the level is 0 again.
    EXPECT_EQ(Passwords(33044, 1, ran), 1u);
    EXPECT_TRUE(ran);
    EXPECT_EQ(FindSettingsCommand(33044)->Right, 28);
    EXPECT_EQ(LocalSet.SecurityLevel, 0) << "the level is put back after the window";
}

// The pad is cancelled, so the check fails and the window function must not be called at all.
TEST_F(SettingsCommandsTest, ARefusedCheckOpensNothing) {
    bool ran = false;
    Driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) { pad.Click(IDCANCEL); });
    RunSettingsCommand(*FindSettingsCommand(33030), [&] { ran = true; return static_cast<intptr_t>(IDOK); });
    EXPECT_FALSE(ran);
}

// One password is queued for the whole way into the builder. A second check further in would ask
// again and fail the test.
TEST_F(SettingsCommandsTest, RecipeBuilderAsksForThePasswordOnce) {
    GivePassword(1);
    bool ran = false;
    OpenRecipeBuilder([&] { ran = true; return static_cast<intptr_t>(IDOK); });
    EXPECT_TRUE(ran);
    EXPECT_EQ(Driver.DialogsShown().size(), 1u);
    EXPECT_EQ(LocalSet.SecurityLevel, 0);
}

TEST_F(SettingsCommandsTest, CommandsWhoseWindowIsMissingAreGreyed) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MANAGER_MENU));
    GreyMissingSettingsCommands(menu);
    // An id missing from the menu would answer with all bits set and fail here, so the loop checks
    // that each entry is present as well as enabled.
    for (UINT built : {33030u, 33254u, 33081u, 33033u, 32990u, 33217u, 33080u, 33041u, 33165u, 33043u, 33129u, 33313u,
                       33214u, 32993u, 33354u, 33210u, 33211u, 33212u, 33213u, 33042u, 33062u, 33036u, 33145u,
                       33216u})
        EXPECT_FALSE(menu.GetMenuState(built, MF_BYCOMMAND) & MF_GRAYED) << built;
    for (UINT printing : {33032u, 33186u}) EXPECT_FALSE(menu.GetMenuState(printing, MF_BYCOMMAND) & MF_GRAYED) << printing;
    for (UINT missing : {33218u}) EXPECT_TRUE(menu.GetMenuState(missing, MF_BYCOMMAND) & MF_GRAYED) << missing;
    // The same function is used on both menus, so product control must stay enabled in the
    // register's menu too.
    CMenu registerMenu;
    ASSERT_TRUE(registerMenu.LoadMenu(IDR_REGISTER_MENU));
    GreyMissingSettingsCommands(registerMenu);
    EXPECT_FALSE(registerMenu.GetMenuState(33165, MF_BYCOMMAND) & MF_GRAYED) << "Products > Product Control";
}

TEST_F(SettingsCommandsTest, TheArrangeCommandsOpenTheirWindows) {
    for (const auto& [id, window] : {std::pair{33145u, IDD_TOUCH_SORT}, std::pair{33216u, IDD_TOUCH_BUTTONS}}) {
        const CSettingsCommand* command = FindSettingsCommand(id);
        ASSERT_TRUE(command && command->Window) << id;
        Driver.OnDialog(window, [](CWindowProbe& d) { d.Click(IDOK); });
        EXPECT_EQ(command->Window(*command), IDOK) << id;
    }
    // The list of windows shown is in the order of the loop, so this also proves that neither
    // command opened a second window.
    EXPECT_EQ(Driver.DialogsShown(), (std::vector<UINT>{IDD_TOUCH_SORT, IDD_TOUCH_BUTTONS}));
}

// Three product windows behind one and the same right, 39. The table is checked for the right, and
// the window is then opened without asking for it.
TEST_F(SettingsCommandsTest, TheCaseBulkAndKitCommandsOpenTheirWindows) {
    for (const auto& [id, window] : {std::pair{33223u, IDD_PRODUCT_CASE}, std::pair{33224u, IDD_PRODUCT_BULK},
                                     std::pair{33225u, IDD_PRODUCT_KITS}}) {
        const CSettingsCommand* command = FindSettingsCommand(id);
        ASSERT_TRUE(command && command->Window) << id;
        EXPECT_EQ(command->Right, 39);
        Driver.OnDialog(window, [](CWindowProbe& d) { d.Click(IDOK); });
        EXPECT_EQ(command->Window(*command), IDOK) << id;
    }
}

TEST_F(SettingsCommandsTest, AdjustStockOpensInventoryAdjustAfterItsRight) {
    const CSettingsCommand* command = FindSettingsCommand(32993);
    ASSERT_TRUE(command && command->Window);
    EXPECT_EQ(command->Right, 23);
    Driver.OnDialog(IDD_INV_ADJ, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Inventory Adjust");
        d.Click(IDOK);
    });
    // The result of the dialog comes back through Window unchanged, which is why closing with OK
    // must give IDOK here.
    EXPECT_EQ(command->Window(*command), IDOK);
}

TEST_F(SettingsCommandsTest, TheGiftCardWindowsOpenFromTools) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MANAGER_MENU));
    GreyMissingSettingsCommands(menu);
    for (UINT giftCards : {33100u, 33101u}) EXPECT_FALSE(menu.GetMenuState(giftCards, MF_BYCOMMAND) & MF_GRAYED) << giftCards;
    EXPECT_EQ(FindSettingsCommand(33100)->Right, 22);
}

// Four ids are checked for their right and for having a window. Two of them are then opened: one
// is cancelled and the other closed with OK, and each result has to come back as it was given.
TEST_F(SettingsCommandsTest, TheExchangeAndMailSettingsOpenAfterTheirRights) {
    const std::pair<UINT, int> commands[] = {{33079, 10}, {33097, 10}, {33323, 14}, {33327, 24}};
    for (const auto& [id, right] : commands) {
        const CSettingsCommand* command = FindSettingsCommand(id);
        ASSERT_TRUE(command && command->Window) << id;
        EXPECT_EQ(command->Right, right) << id;
    }
    Driver.OnDialog(223, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Configuration");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(FindSettingsCommand(33079)->Window(*FindSettingsCommand(33079)), IDCANCEL);
    Driver.OnDialog(572, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Store Reports");
        d.Click(IDOK);
    });
    EXPECT_EQ(FindSettingsCommand(33327)->Window(*FindSettingsCommand(33327)), IDOK);
}

// ---- What the windows store, without them ----

TEST(SettingsStore, FontListNamesCarryStylesThatSortBeforeRegular) {
    struct FaceCase { const char* family; const char* style; const char* shown; };
    const FaceCase cases[] = {{"Arial", "Regular", "Arial"}, {"Arial", "Black", "Arial Black"},
                              {"Arial", "Bold", "Arial Bold"}, {"Arial", "Italic", "Arial Italic"},
                              {"Arial", "Semibold", "Arial"}, {"Arial", "", "Arial"}};
    for (const auto& c : cases) EXPECT_EQ(FontFaceListName(c.family, c.style), c.shown) << c.style;
}

TEST(SettingsStore, AFreshRegistersGeneralSettingsSaveAsTheyOpen) {
    // LocalSet is a global and this test has no fixture to reset it, so it is copied here and put
    // back at the end.
    const CLocalSet kept = LocalSet;
    LocalSet = CLocalSet();  // never numbered: 0
    CGeneralValues values = LoadGeneralValues();
    // The number 0 of a new register is offered as 1. Otherwise the window would refuse its own
    // opening values, since 0 is invalid when typed.
    EXPECT_EQ(values.RegisterNumber, "1");
    EXPECT_EQ(CheckGeneralValues(values), "");
    LocalSet.RegisterNumber = 4;
    EXPECT_EQ(LoadGeneralValues().RegisterNumber, "4");
    values.RegisterNumber = "0";
    EXPECT_EQ(CheckGeneralValues(values), "Register# is invalide.");
    LocalSet = kept;
}

TEST(SettingsStore, TheOptionBoxesOfTheWindowAndTheirBitsGoTogether) {
    // The two tables are matched by index alone, so an option added to one must be added at the
    // same place in the other.
    for (int i = 0; i < kGeneralOptionCount; ++i) EXPECT_EQ(kGeneralOptions[i].Id, kGeneralOptionPlace[i].Id) << i;
}

// Widths are kept in 1/32 inch in one byte: 3.125 gives 100, and 3.14 gives 100.48, stored as 100.
// 8 inches would be 256, which a byte cannot hold, and 1 inch is refused as too narrow.
TEST(SettingsStore, RollWidthKeepsItsThirtySecondsAndRefusesWhatDoesNotFit) {
    struct WidthCase { const char* typed; bool fits; uint8_t stored; };
    const WidthCase cases[] = {{"3.125", true, 100}, {"3.14", true, 100}, {"2", true, 64},
                               {"6", true, 192}, {"1", false, 0}, {"8", false, 0}, {"", false, 0}};
    for (const auto& c : cases) {
        uint8_t width = 0;
        EXPECT_EQ(RollWidthFromText(c.typed, "3.03", 97, width), c.fits) << c.typed;
        if (c.fits) {
            EXPECT_EQ(width, c.stored) << c.typed;
        }
    }
    uint8_t width = 0;
    // The typed text equals the text shown, so the stored 97 is kept as it is. Computing it again
    // from the shortened 3.03 would give 96.96, not the exact stored width.
    EXPECT_TRUE(RollWidthFromText("3.03", "3.03", 97, width));
    EXPECT_EQ(width, 97);
}

// Spaces around a number are accepted, but text after it is not, and both limits belong to the
// range: 255 passes while 256 and 0 fail. Rounding text that is zero, negative or no number falls
// back to 0.01.
TEST(SettingsStore, WholeNumbersMustFitTheirField) {
    int value = 0;
    EXPECT_TRUE(ReadWholeNumber(" 255 ", 1, 255, value));
    EXPECT_EQ(value, 255);
    for (const char* text : {"256", "0", "", "1x", "-3"}) EXPECT_FALSE(ReadWholeNumber(text, 1, 255, value)) << text;
    EXPECT_FLOAT_EQ(CashRoundingFromText("0.25"), 0.25f);
    for (const char* text : {"0", "", "-1", "abc"}) EXPECT_FLOAT_EQ(CashRoundingFromText(text), 0.01f) << text;
}

}  // namespace

// Stands outside the unnamed namespace but in the same source file, so the fixture is still
// visible here.
TEST_F(SettingsCommandsTest, DiscountsOpensDiscountItemControlAfterItsRight) {
    const CSettingsCommand* command = FindSettingsCommand(33036);
    ASSERT_TRUE(command && command->Window);
    EXPECT_EQ(command->Right, 15);
    Driver.OnDialog(IDD_SALE_DATES, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Discount Item Control");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(command->Window(*command), IDCANCEL);
}

TEST_F(SettingsCommandsTest, FindBadCheckAndListBuilderNeedNoRight) {
    StartCustomerStore();
    // The customer is put on the current sale before the command runs, because the bad checks
    // window takes its name from there.
    CurrentSale.Customer = AddCustomer("Anna Berg");
    Driver.OnDialog(IDD_BAD_CHECKS_FIND, [](CWindowProbe& find) {
        EXPECT_EQ(find.Text(IDC_BC_CUSTOMER_NAME), "Anna Berg") << "the sale's customer";
        find.Click(IDOK);
    });
    Driver.OnDialog(IDD_LIST_BUILDER, [](CWindowProbe& d) { d.Click(IDOK); });
    for (UINT id : {33062u, ID_CUSTOMERS_LIST_BUILDER}) {
        const CSettingsCommand* command = FindSettingsCommand(id);
        ASSERT_TRUE(command && command->Window) << id;
        EXPECT_EQ(command->Right, kNoRight) << id;
        command->Window(*command);
    }
    EXPECT_EQ(Driver.DialogsShown(), (std::vector<UINT>{IDD_BAD_CHECKS_FIND, IDD_LIST_BUILDER}));
    // CurrentSale is a global; emptied here so that the customer does not reach the next test.
    CurrentSale = CSale();
}
