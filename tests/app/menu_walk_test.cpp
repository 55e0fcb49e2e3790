// Every menu of every window that has one, walked in the running program as a user reaches
// them: each entry the window leaves enabled once it has greyed its own is chosen and must be
// handled (it opens its window or runs its command); each greyed one must be in the table
// below with the rule that greys it. The windows the entries open are answered and closed as a
// careful user would; those with a menu of their own are walked in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "inventory/purchase_order.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "platform/program.h"
#include "platform/text.h"
#include "register/touch.h"
#include "resources/find_sales.h"
#include "resources/inv_adj.h"
#include "resources/main.h"
#include "resources/manager.h"
#include "resources/payment_history.h"
#include "resources/products_window.h"
#include "resources/purchase_order.h"
#include "resources/touch.h"
#include "resources/vendor_info.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/startup_support.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

namespace {

namespace fs = std::filesystem;

// An entry a window shows greyed once it has greyed its own, and the rule that greys it.
struct CGreyed {
    UINT Window;
    UINT Command;
    const char* Entry;
    const char* Why;
};

// The rules that grey an entry.
constexpr const char* kSaleOpen = "greyed while the current sale is open; usable on a finished sale";
constexpr const char* kNoAction = "has no action in this window";
constexpr const char* kNoSplitTicket = "the split ticket is not in this program";
constexpr const char* kNoRentals = "the rental windows are not in this program";
constexpr const char* kNoRecipes = "recipes are not in this program";
constexpr const char* kNoProductFiles = "the product import and export are not in this program";
constexpr const char* kNoSalesImport = "the sales import is not in this program";
constexpr const char* kNoWebShop = "the web shop generator is not in this program";

const CGreyed kGreyed[] = {
    {IDD_TOUCH, 33221, "Sales > Edit This Sale", kSaleOpen},
    {IDD_TOUCH, 33226, "Sales > Void This Sale", kSaleOpen},
    {IDD_TOUCH, 33161, "Sales > Split Sale", kNoSplitTicket},
    {IDD_TOUCH, 32971, "Sales > Quote Help", kNoAction},
    {IDD_TOUCH, 33061, "Customers > Add Bad Checks", kNoAction},  // Find a Bad Check's New adds one
    {IDD_TOUCH, 32976, "Tools > Rental Return", kNoRentals},
    {IDD_TOUCH, 33218, "Tools > Recipe Builder", kNoRecipes},
    {IDD_MANAGER, 32976, "Sales > Rental Return", kNoRentals},
    {IDD_MANAGER, 33061, "Customers > Add Bad Checks", kNoAction},
    {IDD_MANAGER, 33218, "Tools > Recipe Builder", kNoRecipes},
    {IDD_MANAGER, 33363, "Tools > WebGen", kNoWebShop},
    {IDD_PRODUCTS, 33046, "File > Import Products", kNoProductFiles},
    {IDD_PRODUCTS, 33007, "File > Export Products", kNoProductFiles},
    {IDD_PRODUCTS, 33276, "File > Export Products in List", kNoProductFiles},
    {IDD_PRODUCTS, 33016, "File > Export Label Fields (List)", kNoProductFiles},
    {IDD_PRODUCTS, 33268, "File > Choose Product Label Printer...", kNoAction},
    {IDD_PRODUCTS, 32900, "Change > Short Cut - Use Right Mouse Button on Columns", kNoAction},
    {IDD_PRODUCTS, 33323, "Remote > Settings", kNoAction},
    {IDD_PRODUCTS, 33327, "Remote > Store Reports", kNoAction},
    {IDD_PRODUCTS, 33367, "Tools > Recipe", kNoRecipes},
    {IDD_PRODUCTS, 33071, "Tools > Inventory Check", kNoAction},
    {IDD_VENDOR_INFO, ID_VI_PRINT, "File > Print", kNoAction},
    {IDD_VENDOR_INFO, ID_VI_PRINT_ALL, "File > Print All", kNoAction},
    {IDD_FIND_SALES, ID_FS_IMPORT, "File > Import Sales", kNoSalesImport},
};

// Entries that close the window they are chosen in: chosen last.
const std::pair<UINT, UINT> kClosing[] = {{IDD_TOUCH, 32773}, {IDD_VENDOR_INFO, ID_VI_CLOSE}};

const CGreyed* FindGreyed(UINT window, UINT command) {
    for (const CGreyed& g : kGreyed)
        if (g.Window == window && g.Command == command) return &g;
    return nullptr;
}

bool Closes(UINT window, UINT command) {
    return std::find(std::begin(kClosing), std::end(kClosing), std::pair{window, command}) != std::end(kClosing);
}

struct CEntry {
    UINT Id;
    std::string Path;
};

void CollectEntries(const CMenu& menu, const std::string& path, std::vector<CEntry>& entries) {
    for (const CMenu::Item& item : menu.Items()) {
        std::string text = item.Text;
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        if (const size_t tab = text.find('\t'); tab != std::string::npos) text.resize(tab);
        const std::string here = path.empty() ? text : path + " > " + text;
        if (item.Popup) {
            CollectEntries(*item.Popup, here, entries);
            continue;
        }
        if (item.Id == 0 || (item.Flags & MF_SEPARATOR)) continue;
        if (std::none_of(entries.begin(), entries.end(), [&](const CEntry& e) { return e.Id == item.Id; }))
            entries.push_back({item.Id, here});
    }
}

// Walks the menus of the windows that open while it answers everything.
class CMenuWalk {
public:
    explicit CMenuWalk(CUiDriver& driver) : Driver(driver) {
        Driver.AnswerEverything([this](CWindowProbe& d) { Opened(d); });
    }

    // Extra steps once a window's menu is walked: the windows a user reaches from its buttons.
    std::map<UINT, std::function<void(CWindowProbe&)>> After;
    // Windows that need an answer of their own to lead on (a chosen order to receive).
    std::map<UINT, std::function<void(CWindowProbe&)>> Answer;
    std::set<UINT> Walked;
    std::set<std::pair<UINT, UINT>> GreyedSeen;

    void Opened(CWindowProbe& d) {
        const UINT id = d.TemplateId();
        if (d.Window()->GetMenu() && !Walked.count(id)) Walk(d);
        const HWND handle = d.Window()->m_hWnd;
        if (auto after = After.find(id); after != After.end() && CWnd::FromHandle(handle)) {
            auto step = after->second;
            After.erase(after);
            step(d);
        }
        if (auto answer = Answer.find(id); answer != Answer.end() && CWnd::FromHandle(handle)) answer->second(d);
    }

    void Walk(CWindowProbe& d) {
        const UINT window = d.TemplateId();
        const HWND handle = d.Window()->m_hWnd;
        Walked.insert(window);
        CMenu* menu = d.Window()->GetMenu();
        std::vector<CEntry> entries;
        CollectEntries(*menu, "", entries);
        std::stable_partition(entries.begin(), entries.end(), [&](const CEntry& e) { return !Closes(window, e.Id); });
        // What the window greyed when it opened is what the user finds.
        std::vector<UINT> states;
        for (const CEntry& e : entries) states.push_back(menu->GetMenuState(e.Id, MF_BYCOMMAND));
        for (size_t i = 0; i < entries.size(); ++i) {
            const CEntry& e = entries[i];
            const std::string where = std::to_string(window) + " " + e.Path + " (" + std::to_string(e.Id) + ")";
            const CGreyed* greyed = FindGreyed(window, e.Id);
            if (states[i] & (MF_GRAYED | MF_DISABLED)) {
                EXPECT_NE(greyed, nullptr) << where << " is greyed for no rule in the table";
                GreyedSeen.insert({window, e.Id});
                continue;
            }
            EXPECT_EQ(greyed, nullptr) << where << " is in the table of greyed entries but enabled";
            if (!CWnd::FromHandle(handle)) {
                ADD_FAILURE() << where << ": the window closed before it";
                continue;
            }
            Choose(d, e, where);
        }
    }

    void Choose(CWindowProbe& d, const CEntry& e, const std::string& where) {
        const HWND window = d.Window()->m_hWnd;
        const std::vector<CWnd*> before = CTestDriver::OpenWindows();
        const LRESULT handled = d.Window()->SendMessage(WM_COMMAND, MAKEWPARAM(e.Id, 0), 0);
        Driver.Pump();
        EXPECT_TRUE(handled) << where << " has no handler";
        // Windows that stay open beside the back office are walked and closed as well.
        // (A window may delete itself when it closes: it is asked for by its handle.)
        std::vector<HWND> opened;
        for (CWnd* w : CTestDriver::OpenWindows())
            if (std::find(before.begin(), before.end(), w) == before.end()) opened.push_back(w->m_hWnd);
        for (HWND h : opened) {
            if (CWnd* w = CWnd::FromHandle(h)) {
                CWindowProbe probe(w);
                if (w->GetMenu() && !Walked.count(probe.TemplateId())) Walk(probe);
            }
            if (CWnd* w = CWnd::FromHandle(h)) CWindowProbe(w).Close();
            Driver.Pump();
            if (CWnd* w = CWnd::FromHandle(h)) w->DestroyWindow();
            Driver.Pump();
        }
        if (!Closes(d.TemplateId(), e.Id)) {
            EXPECT_TRUE(CWnd::FromHandle(window) != nullptr) << where << " closed its window";
        }
    }

private:
    CUiDriver& Driver;
};

class MenuWalkTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        fs::remove_all(Data);
        SetProgramFolder(Root);
        FreshProcessState();
        {
            MessageBoxRecorder boxes;
            ASSERT_EQ(RunStartup(), 0);
        }
        ASSERT_EQ(ChangeHead([](CHead& head) { head.ShowSettingsStarter = 0; }), 0);
        FreshProcessState();
    }
    void TearDown() override {
        SetProgramFolder("");
        FreshProcessState();
        DataFolderTest::TearDown();
    }
    // Runs the program; action runs in the main window once its start-up work is done.
    void RunProgram(const std::function<void(CUiDriver&, CWindowProbe&)>& action) {
        CUiDriver driver;
        driver.OnDialog(IDD_MAIN, [&](CWindowProbe& main) {
            action(driver, main);
            main.Click(IDC_MAIN_EXIT);
        });
        App.InitInstance();
    }
};

// What the walk needs to reach every window: a product to edit and an order to receive.
void AddProductAndOrder() {
    CProduct product;
    SetFieldText(product.ItemNumber, "A100");
    SetFieldText(product.Description, "Coffee");
    ASSERT_TRUE(product.Add());
    CurrentPO = CPOFile();
    CurrentPO.Header.Created = CurrentPO.Header.Modified = CDateTime::Now();
    SetFieldText(CurrentPO.Header.PONumber, "W-1");
    SetFieldText(CurrentPO.Lines[0].ItemNumber, "A100");
    SetFieldText(CurrentPO.Lines[0].Description, "Coffee");
    CurrentPO.Lines[0].Ordered = 2;
    CurrentPO.Header.LineCount = 1;
    CPOIndexHeader index;
    ASSERT_TRUE(CurrentPO.Create(index));
    CurrentPO = CPOFile();
}

TEST_F(MenuWalkTest, EveryMenuEntryIsHandledOrGreyedForARule) {
    RunProgram([](CUiDriver& driver, CWindowProbe& main) {
        AddProductAndOrder();
        CMenuWalk walk(driver);
        // The windows a user reaches by a button of a window walked before.
        walk.After[IDD_MANAGER] = [](CWindowProbe& d) { d.Click(IDC_MC_REPORTS); };
        walk.After[IDD_PRODUCTS] = [](CWindowProbe& d) {
            d.Click(IDC_PW_LIST_ALL);
            d.PickRow(IDC_PW_LIST, 0);
            d.Click(IDC_PW_EDIT);
        };
        walk.After[IDD_INV_ADJ] = [](CWindowProbe& d) { d.Click(IDC_IA_FIND); };
        walk.Answer[IDD_PO_FIND] = [](CWindowProbe& d) {
            d.PickRow(IDC_PO_ORDER_LIST, 0);
            d.Click(IDOK);
        };
        main.Click(IDC_MAIN_SALES);
        main.Click(IDC_MAIN_MANAGER);
        for (const CGreyed& g : kGreyed)
            EXPECT_TRUE(walk.GreyedSeen.count({g.Window, g.Command})) << g.Entry << " is no longer greyed";
        // Every window whose template has a menu bar.
        for (UINT window : DialogTemplateIds()) {
            if (FindDialogTemplate(window)->MenuId == 0) continue;
            EXPECT_TRUE(walk.Walked.count(window)) << window << " was never reached";
        }
        EXPECT_GE(walk.Walked.size(), 16u);
    });
}

// The register's menu carries the main window's Payment History: it opens the same window as
// the register's function 27 (pictured, the register behind it, on the screens CTest names).
TEST_F(MenuWalkTest, TheRegistersPaymentHistoryOpensTheWindowOfItsFunction) {
    ASSERT_FALSE(LocalSet.Load());
    LocalSet.FunctionButtons[0] = 27;
    LocalSet.Save();
    FreshProcessState();
    const char* screen = std::getenv("TILLORA_SCREEN");
    RunProgram([&](CUiDriver& driver, CWindowProbe& main) {
        driver.ExpectMessageBox("Please select a printer", IDOK);  // the order the opening sends
        driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
            d.Command(ID_CUSTOMERS_PAYMENT_HISTORY);
            CWnd* history = CTestDriver::FindWindow(IDD_PAYMENT_HISTORY);
            ASSERT_NE(history, nullptr) << "from the menu";
            if (screen) {
                for (const auto& [name, window] : {std::pair<const char*, CWnd*>{"register_menu", d.Window()},
                                                   {"register_payment_history", history}}) {
                    const std::string png = fs::absolute(std::string(name) + "_" + screen + ".png").string();
                    EXPECT_TRUE(CWindowProbe(window).SavePng(png)) << png;
                }
            }
            CWindowProbe(history).Close();
            driver.Pump();
            ASSERT_EQ(CTestDriver::FindWindow(IDD_PAYMENT_HISTORY), nullptr);
            d.Click(IDC_TOUCH_FUNCTION);
            EXPECT_NE(CTestDriver::FindWindow(IDD_PAYMENT_HISTORY), nullptr) << "from function 27";
            if (CWnd* again = CTestDriver::FindWindow(IDD_PAYMENT_HISTORY)) CWindowProbe(again).Close();
            driver.Pump();
            Register.EndDialog(IDCANCEL);
        });
        main.Click(IDC_MAIN_SALES);
    });
}

}  // namespace
