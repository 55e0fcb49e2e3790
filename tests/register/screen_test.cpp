// The register maximised on a cashier's screen, saved as a picture: run by CTest on the screens
// of screen_*.json (TILLORA_SCREEN names the one in use).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/dc.h"
#include "register/panel.h"
#include "register/touch.h"
#include "register_support.h"
#include "resources/hide.h"
#include "resources/touch.h"
#include "resources/whozz.h"
#include "sale/sales_io.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "support/ui_driver.h"
#include "tender/payments.h"

namespace {

// Opens the register window under a UI driver, compares what it shows with a known sale or store,
// and saves PNG pictures in the current folder. Each case skips itself unless TILLORA_SCREEN is
// set, and its value becomes part of the picture names. The order matters: the data is prepared
// first, then the handlers for Phone Orders and the register are set on the driver, and only then
// does DoModal run, returning once the register's handler has ended the dialog. Settings, lists
// and the sale in hand are globals, so the cases clean up after the window has closed.
class RegisterScreen : public RegisterTest {
protected:
    // The opening sends the sale in hand and asks for phone orders before the next sale: closed
    // without a new order, they leave the register on its sale and the store without a new one.
    // With screen named, the backdrop and Phone Orders in front of it are saved as pictures.
    void ClosePhoneOrders(CUiDriver& driver, const char* screen = nullptr) {
        // Makes the register's opening bring up Phone Orders, which the handler below then
        // answers. Both have to be in place before DoModal.
        LocalSet.AfterSaleWindow = 1;
        // The handler runs inside DoModal, long after this method has returned, so screen is
        // captured by value; a reference to the parameter would no longer be valid.
        driver.OnDialog(IDD_WHOZZ, [screen](CWindowProbe& w) {
            if (screen) {
                CWnd* backdrop = CTestDriver::FindWindow(IDD_HIDE);
                ASSERT_NE(backdrop, nullptr);
                const CRect work = GetWorkArea();
                CRect covered;
                backdrop->GetClientRect(&covered);
                // The backdrop has to span the full width of the work area, so that no strip of
                // the screen beside it stays uncovered.
                EXPECT_EQ(covered.Width(), work.Width());
                const std::pair<const char*, CWnd*> pictures[] = {{"phone_orders_backdrop", backdrop},
                                                                  {"phone_orders", w.Window()}};
                for (const auto& [name, window] : pictures) {
                    const std::string png =
                        (std::filesystem::absolute(".") / (std::string(name) + "_" + screen + ".png")).string();
                    EXPECT_TRUE(CWindowProbe(window).SavePng(png)) << png;
                }
            }
            // Escape leaves Phone Orders without a new order, and the register goes on with its
            // opening.
            w.Key(VK_ESCAPE);
        });
    }
    // Back on the register once they closed: the cashier clicks into the entry box.
    static void BackOnRegister(CWindowProbe& d) {
        // Turned off again so that Phone Orders is not asked for a second time while the case
        // works on the register.
        LocalSet.AfterSaleWindow = 0;
        d.Focus(IDC_TOUCH_ENTRY);
    }
};

TEST_F(RegisterScreen, MaximisedWindowShowsTheSaleWhole) {
    // The variable is both the switch and the label: when it is unset the case is skipped,
    // otherwise its text ends up in the file name.
    const char* screen = std::getenv("TILLORA_SCREEN");
    if (!screen) GTEST_SKIP() << "run by CTest on a configured screen";
    RingUpSale(CurrentSale);
    CPayment cash;
    cash.PayType = 1;
    cash.Amount = 20.00f;
    cash.InvoiceNumber = CurrentSale.InvoiceNumber;
    // Add answers false on success. It has to come before the slot is filled, because the slot
    // takes the number the payment has once it is stored.
    ASSERT_FALSE(cash.Add());
    CurrentSale.PaymentCount = 1;
    CurrentSale.SlotPayment[0] = cash.PaymentNumber;

    const std::string png = (std::filesystem::absolute(".") / ("register_" + std::string(screen) + ".png")).string();
    // Taken only when the sale and its payment are complete: the constructor copies CurrentSale
    // and then leaves a closed, empty one for the opening. Changes made to CurrentSale after this
    // point would be lost when the copy is put back.
    const CSaleAside aside;
    CUiDriver driver;
    ClosePhoneOrders(driver, screen);
    driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
        BackOnRegister(d);
        // Puts the kept sale back and refreshes the list. Before this call the window shows no
        // line of the sale.
        aside.ShowOnRegister();
        const CSize client = d.ClientSize();
        const CRect work = GetWorkArea();
        EXPECT_EQ(client.cx, work.Width());
        // Every shown control lies whole inside the client area.
        for (int id : CTouchLayout::Ids(Register.LayoutSettings())) {
            // Hidden controls have no place to check, and the category frame is left out of the
            // rule.
            if (!d.IsVisible(id) || id == IDC_TOUCH_CATEGORY_FRAME) continue;
            const CRect r = d.ControlRect(id);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.cx && r.bottom <= client.cy)
                << id << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
        }
        // Ten rows for the sale itself, as in the row tests, then the payment at row 10 and the
        // balance at row 11: 36.71 - 20.00 = 16.71. The count is asserted first because the next
        // checks read rows by index.
        ASSERT_EQ(d.RowCount(IDC_TOUCH_SALE_LINES), 12);
        EXPECT_EQ(d.RowText(IDC_TOUCH_SALE_LINES, 10, 0), "w000");
        EXPECT_EQ(d.RowText(IDC_TOUCH_SALE_LINES, 11, 4), "16.71");
        EXPECT_TRUE(d.SavePng(png)) << png;
        std::cout << "Register picture: " << png << "\n";
        Register.EndDialog(IDCANCEL);
    });
    Register.DoModal();
    // A global that the fixture does not reset, so it is cleared here for the case that follows.
    RegisterOpen = 0;
}

TEST_F(RegisterScreen, NavigationListShowsTheRecentSales) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    if (!screen) GTEST_SKIP() << "run by CTest on a configured screen";
    ReadInvoiceCount(InvoiceCount);
    CSale sale;
    for (int n = 0; n < 8; ++n) {
        ASSERT_EQ(sale.NewInvoice(), n);
        sale.Total = 5.25f * (n + 1);
        // Invoices 0, 3 and 6 are open and the others finished. Invoice 6 is also waiting under a
        // name, which the list shows with a mark in front.
        sale.Open = n % 3 == 0 ? 1 : 0;
        if (n == 6) {
            sale.Flags |= kSaleWaiting;
            SetFieldText(sale.Name, "Window seat");
        }
        ASSERT_EQ(sale.Save(), n);
    }
    // Invoice 7 is finished, so the register's opening has no sale to send, and the list below
    // still counts eight invoices.
    ASSERT_TRUE(LoadSale(7));
    LocalSet.ListFlags |= 0x20;  // Show Navigate window
    const std::string png = (std::filesystem::absolute(".") / ("register_list_" + std::string(screen) + ".png")).string();
    CUiDriver driver;
    ClosePhoneOrders(driver);
    driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
        driver.Pump();
        BackOnRegister(d);
        ASSERT_EQ(d.RowCount(IDC_TOUCH_NAV_LIST), 8);
        // The newest sale comes first: row 0 is invoice 7, the current one and therefore the
        // selected row, and row 1 is the waiting invoice 6.
        EXPECT_EQ(d.RowText(IDC_TOUCH_NAV_LIST, 0, 0), "7");
        EXPECT_EQ(d.RowText(IDC_TOUCH_NAV_LIST, 1, 3), "W* Window seat");
        EXPECT_EQ(d.SelectedRow(IDC_TOUCH_NAV_LIST), 0);
        EXPECT_EQ(d.Text(IDC_TOUCH_NAV_CASHIER), "Ekspedient Salg");
        EXPECT_EQ(d.Text(IDC_TOUCH_NAV_STAFF), "Medarbejder Salg");
        EXPECT_EQ(d.Text(IDC_TOUCH_ENTRY_LABEL), "Vare#");
        const CRect list = d.ControlRect(IDC_TOUCH_NAV_LIST);
        EXPECT_TRUE(list.right <= d.ClientSize().cx && list.bottom <= d.ClientSize().cy);
        EXPECT_TRUE(d.SavePng(png)) << png;
        std::cout << "Register picture: " << png << "\n";
        // A click on a row opens that sale.
        d.PickRow(IDC_TOUCH_NAV_LIST, 2);
        EXPECT_EQ(CurrentSale.InvoiceNumber, 5);
        EXPECT_EQ(d.Caption(), "Salgsvindue,  Kasse #2,  Faktura #5");
        Register.EndDialog(IDCANCEL);
    });
    Register.DoModal();
    // Clears just the bit set above and leaves the other list flags as they were.
    LocalSet.ListFlags &= ~0x20;
    RegisterOpen = 0;
    // Opening a sale from the list takes its lock. It is let go here, while the data folder with
    // the lock file is still in use.
    ReleaseSaleLock();
}

// A picture file in the picture folder: a coloured square with a dark band.
void MakePicture(const std::string& name, COLORREF color) {
    // The same path serves as the folder here and as the prefix of the file name below, so it has
    // to end in a separator.
    std::filesystem::create_directories(LocalSet.GetFileName("Picture"));
    CDC screen;
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 60, 40);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 60, 40, color);
    // The band is 8 high and starts at 16, which leaves 16 above and 16 below it in a picture 40
    // high.
    dc.FillSolidRect(0, 16, 60, 8, RGB(40, 40, 40));
    // Takes the bitmap out of the drawing context before it is saved. The cast tells the compiler
    // that the null pointer is meant for the bitmap overload.
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
    ASSERT_TRUE(bitmap.SaveFile(LocalSet.GetFileName("Picture") + name, "JPG"));
}

void AddListEntry(CListTable& list, uint8_t id, const std::string& name, const std::string& text = "") {
    // The old count is the free slot, so entries keep the order in which they are added. A list
    // used before has to be cleared first, or the new entries land behind the old ones.
    const int n = list.Count++;
    list.IDs[n] = id;
    SetFieldText(list.Names[n], name);
    SetFieldText(list.Texts[n], text);
}

TEST_F(RegisterScreen, PanelWithPicturesAndDepartmentTabsIsDrawnWhole) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    if (!screen) GTEST_SKIP() << "run by CTest on a configured screen";
    Head.ShowDepartmentButtons = 1;
    Head.ShowProductPictures = 1;
    Head.FullProductDescription = 0;
    LocalSet.CategoryColumns = 1;
    MakePicture("mug.jpg", RGB(60, 120, 220));
    MakePicture("beans.jpg", RGB(150, 90, 40));
    // Both lists are globals, and the button positions checked below hold only when they start
    // empty.
    DeptList.Clear();
    CatList.Clear();
    for (uint8_t d = 1; d <= 3; ++d) AddListEntry(DeptList, d, "Dept " + std::to_string(d));
    AddListEntry(CatList, 1, "Coffee", "beans.jpg");
    AddListEntry(CatList, 2, "Cups");
    AddListEntry(CatList, 3, "Tea, loose");
    // The four products of category 1 differ in what their buttons can show: no picture, a long
    // text with a picture, a plain picture, and a picture file that does not exist together with a
    // price of 0. D5 and D6 give the other two categories something to hold.
    const struct { const char* item; const char* text; float price; uint8_t cat; const char* picture; } products[] = {
        {"D1", "Coffee, dark roast", 4.99f, 1, ""},
        {"D2", "Espresso blend with a very long description that runs on", 7.25f, 1, "beans.jpg"},
        {"D3", "Mug", 8.50f, 1, "mug.jpg"},
        {"D4", "Decaf", 0.0f, 1, "missing.jpg"},
        {"D5", "Cup", 2.0f, 2, ""},
        {"D6", "Green tea", 3.5f, 3, ""},
    };
    for (const auto& p : products)
        AddProduct(p.item, [&](CProduct& r) {
            SetFieldText(r.Description, p.text);
            SetFieldText(r.Picture, p.picture);
            r.Prices[0] = p.price;
            r.Category = p.cat;
            // All six belong to department 1, which is why the panel turns empty once department 2
            // is chosen.
            r.Department = 1;
            r.Stock = 10;
        });
    // The panel's position is global too. These values start it on the first category and the
    // first page, whatever an earlier case left behind.
    CurrentCategory = 1;
    CurrentCategoryButton = 0;
    ProductPage = 0;
    CategoryPageStart = 0;
    RingUpSale(CurrentSale);
    const CSaleAside aside;

    const std::string png = (std::filesystem::absolute(".") / ("panel_" + std::string(screen) + ".png")).string();
    const std::string enlargedPng = (std::filesystem::absolute(".") / ("panel_enlarged_" + std::string(screen) + ".png")).string();
    Head.EnlargeButtonsMouseover = 1;
    CUiDriver driver;
    ClosePhoneOrders(driver);
    driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
        driver.Pump();
        BackOnRegister(d);
        aside.ShowOnRegister();
        // Twenty tabs are checked against three departments, so tabs 0 to 2 are visible and the
        // rest hidden.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(d.IsVisible(IDC_TOUCH_DEPARTMENT + i), i < 3) << i;
        const CSize client = d.ClientSize();
        for (int id = IDC_TOUCH_DEPARTMENT; id < IDC_TOUCH_DEPARTMENT + 3; ++id) {
            const CRect r = d.ControlRect(id);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.cx && r.bottom <= client.cy) << id;
        }
        EXPECT_EQ(d.Text(IDC_TOUCH_PANEL + 0), "Coffee");
        d.Click(IDC_TOUCH_PANEL + 0);  // the category's products
        driver.Pump();
        // The products begin at button 6, so D1 to D4 sit on 6 to 9. D1 has no picture: its text
        // breaks at the comma and ends with the price. The mug's picture leaves room for the price
        // alone. Decaf falls back to its name because its picture file is missing, and a price of
        // 0 is not written.
        EXPECT_EQ(d.Text(IDC_TOUCH_PANEL + 6), "Coffee\r\ndark roast 4.99");
        EXPECT_EQ(d.Text(IDC_TOUCH_PANEL + 8), "8.50");
        EXPECT_EQ(d.Text(IDC_TOUCH_PANEL + 9), "Decaf");
        // The panel is on its first page, so there is nothing to go back to.
        EXPECT_FALSE(d.IsEnabled(IDC_TOUCH_PREV));
        EXPECT_TRUE(d.SavePng(png)) << png;
        std::cout << "Panel picture: " << png << "\n";

        // The mouse resting on the mug's button: its enlarged copy, whose click rings up one.
        const int mug = IDC_TOUCH_PANEL + 8;
        // Resting the mouse on the button is what brings up the copy; MagnifiedButton then holds
        // the id of the button it was made from.
        ASSERT_TRUE(d.MoveMouse(mug));
        EXPECT_EQ(Register.MagnifiedButton, mug);
        EXPECT_TRUE(d.IsVisible(IDC_TOUCH_MAGNIFIED));
        EXPECT_EQ(d.ControlRect(IDC_TOUCH_MAGNIFIED), EnlargedRect(d.ControlRect(mug)));
        EXPECT_TRUE(d.SavePng(enlargedPng)) << enlargedPng;
        std::cout << "Panel picture: " << enlargedPng << "\n";
        d.Click(mug);  // the button under the copy does nothing while the copy is up
        EXPECT_EQ(CurrentSale.Items[3].ItemNumber[0], 0);
        d.Click(IDC_TOUCH_MAGNIFIED);
        EXPECT_EQ(SelectedLine, 3);
        EXPECT_EQ(FieldText(CurrentSale.Items[3].ItemNumber), "D3");
        EXPECT_EQ(CurrentSale.Items[3].Qty, 1.0f);
        EXPECT_EQ(CurrentSale.Items[4].ItemNumber[0], 0);
        EXPECT_EQ(Register.MagnifiedButton, mug) << "the copy stays until the mouse leaves";
        ASSERT_TRUE(d.MoveMouse(IDC_TOUCH_SALE_LINES));
        EXPECT_EQ(Register.MagnifiedButton, 0);
        // An empty rectangle shows that the copy is gone from the window, not merely that its id
        // was reset.
        EXPECT_TRUE(d.ControlRect(IDC_TOUCH_MAGNIFIED).IsRectEmpty());

        // The second tab is department 2. The category stays at 1, so the empty panel comes from
        // the department alone.
        d.Click(IDC_TOUCH_DEPARTMENT + 1);
        driver.Pump();
        EXPECT_EQ(CurrentDepartment, 2);
        EXPECT_EQ(CurrentCategory, 1);
        EXPECT_EQ(d.Text(IDC_TOUCH_PANEL + 0), "");  // no product of department 2
        Register.EndDialog(IDCANCEL);
    });
    Register.DoModal();
    RegisterOpen = 0;
    // The entries would otherwise still be there for later cases, along with the category column
    // set above.
    DeptList.Clear();
    CatList.Clear();
    LocalSet.CategoryColumns = 0;
}

}  // namespace
