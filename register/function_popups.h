#pragma once
// The register's function popups: "Options" (function 39), a pad of less frequent actions and
// the sale's tax-exemption and club-discount switches, and the employee and manager toolbars
// (functions 52 and 53), a row of ten more function buttons the store arranges.
#include <cstdint>
#include <memory>

#include "platform/button.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"

class CTouch;
struct CPayment;

// What the sale payments window asked for a payment row.
enum class CPaymentChoice { None, Print, Delete };

// The details of a payment row, with its print and delete choice.
CPaymentChoice RunPaymentDetails(CTouch& touch, const CPayment& payment);
// "Gift Receipt" on the current (finished) sale.
void RunGiftReceipt();
// "Phone Orders" after a sale was sent, when the register asks for it instead of a new sale.
void RunCallerId(CTouch& touch);
// The window of a function code the register does not run itself (not in the program yet: it
// says so).
void OpenFunctionWindow(CTouch& touch, uint8_t code);

// "Find Sales": Sales Control in its choosing form; the register shows the sale chosen in it.
void RunFindSales(CTouch& touch);
// "Find Item in Sale" for a product: the invoice chosen, -1 none.
int32_t RunListSalesWithItem(CTouch& touch, uint16_t product);

// Results of "Options" after OK.
constexpr int32_t kOptionNothing = 0;
constexpr int32_t kOptionClubDiscount = 5;
constexpr int32_t kOptionMenuBar = 7;
constexpr int32_t kOptionExit = 8;

class CFuncSelect : public CDialog {
public:
    explicit CFuncSelect(CWnd* parent = nullptr);
    ~CFuncSelect() override;

    int32_t Result = kOptionNothing;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnPassword();
    void OnTimeClock();
    void OnRecipe();
    void OnHide();
    void OnExit();
    void OnExempt(UINT id);
    void OnClub();
    void OnKeyboard();

    CButtonST TimeClock, ShowHideMenu, Recipe, Password, ExitSales, Ok;
    CToolTipCtrl Tips;
    DECLARE_MESSAGE_MAP()
};

class CFunctionBar : public CDialog {
public:
    explicit CFunctionBar(CWnd* parent = nullptr);
    ~CFunctionBar() override;

    // The function code of the button pressed; 0 when cancelled or the slot is empty.
    uint8_t RunEmployeeToolbar();
    uint8_t RunManagerToolbar();

    uint8_t Mode = 0;  // 0 employee toolbar, 1 manager toolbar
    uint8_t Chosen = 0;
    uint8_t Codes[10] = {};

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnButton(UINT id);
    uint8_t Run(uint8_t mode);

    std::unique_ptr<CButtonST> Buttons[10];
    CButtonST CancelButton;
    DECLARE_MESSAGE_MAP()
};

// The recipe window of "Options", and whether the program has it yet.
void RunRecipeWindow(CWnd* parent);
bool RecipeWindowAvailable();
