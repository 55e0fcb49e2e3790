#pragma once
// The register window: the touch sale screen on which a cashier rings up the current sale. One
// global object, Register, which the back office's Sales button runs modally.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/button.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"
#include "register/functions.h"
#include "register/layout.h"
#include "register/register_state.h"
#include "register/sale_rows.h"
#include "sale/line_edits.h"
#include "sale/sale_info_rows.h"  // kRightDeletePayment

class CMain;

// The register's private messages, posted to itself and handled in PreTranslateMessage.
constexpr UINT kRefillProducts = 0x8000;
constexpr UINT kLayOutAgain = 0x8001;
constexpr UINT kSendOrder = 0x8002;
constexpr UINT kMenuBar = 0x8003;
constexpr UINT kCashierAndRefresh = 0x8004;

constexpr int kRightCloseRegister = 58;
constexpr UINT kMenuGeneralSettings = 33030;
constexpr int kRightSaleDiscount = 43;

class CTouch : public CDialog {
public:
    explicit CTouch(CMain* parent = nullptr);
    ~CTouch() override;

    // Rebuilds the sale lines list, the total display, the captions of the positions that
    // name a value, and the controls' states.
    void RefreshSale();
    void SelectCurrentLine();
    void OnUp();
    void OnDown();
    void EnableControls();
    void RunFunction(int position);
    void OnFunctionButton(UINT id);
    void LayoutControls();
    void CloseRegister();
    void FocusEntryBox();
    // Work of the panel and the navigation list, which other windows call by name.
    void FillCategoryButtons();
    void FillProductButtons();
    void SetFilterCaptions();
    void RefreshSalesList();
    // The navigation list and the next sale (register/sales_list.cpp).
    void RebuildSalesList();
    void WriteFilterCaptions();
    void ShowCurrentSaleInList();
    void NewSale();
    void SetSaleCaption();
    // Finishing and sending the order (register/finish.cpp).
    void Tender(uint8_t kind);
    void SendOrder();
    // The function operations (register/operations.cpp); returns the next code to run.
    uint8_t RunOperation(uint8_t code);
    void NewWaitingSale();
    void SelectTable();
    void FindProduct();
    void OpenFavorites();
    void ToggleClubDiscount();
    void ShowOptions();
    // The operations on the selected line (register/line_ops.cpp).
    void OnQty();
    void AddOne();
    void RemoveOne();
    void DeleteLine();
    void OnEdit();
    void QuickAdd();
    void OnGeneralSettings();
    // After the store's general settings changed: the lines, the panel, the layout and the list.
    void AfterGeneralSettings();

    // The entry box's text, and the lists, for the parts of the register that work on them.
    std::string EntryText() const;
    CListCtrl& SaleLines() { return SaleLinesList; }
    CListCtrl& Navigation() { return NavigationList; }
    CButtonST* FunctionButton(int position) const { return FunctionButtons[position].get(); }
    // What the layout works from: the options, the panel split and the shown positions.
    CTouchLayoutSettings LayoutSettings() const;

    std::unique_ptr<CButtonST> QtyButton, EditButton, ItemToolsButton, UpButton, DownButton, FinishButton,
        PrevButton, NextButton;
    std::unique_ptr<CButtonST> FunctionButtons[kFunctionPositions];
    int32_t MagnifiedButton = 0;
    // The first part of a card or licence read that comes in two; it holds card data.
    std::string PendingSwipe;
    int32_t ShownInvoiceNumber = 0;
    float BaseFontSize = 0;
    RECT LayoutRect{};
    CFont TotalFont;
    CFont TextFont;
    CMain* OwnerWindow = nullptr;
    uint8_t FirstLayout = 0;
    CTouchLayout Layout;
    // Where the correction slips of lowered sent quantities go.
    CCorrectionPrinter PrintCorrection = OrderPrinters();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // File > Close: the OK handling.
    void OnFileClose();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void OnSysCommand(UINT command, LPARAM lparam);
    void OnSizing(UINT side, LPRECT rect);
    void OnPanelButton(UINT id);
    void OnItemTools();
    void OnFinish();
    void OnEntryKillFocus();
    void OnSecondEntryFocus();
    // The panel's pages, department tabs, drawing and enlarged copy.
    void OnPrevCategories();
    void OnNextCategories();
    void OnDepartmentTab(UINT id);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnEnlargedButton();
    void OnSaleLinesClick(NMHDR* header, LRESULT* result);
    void OnSaleLinesEdit(NMHDR* header, LRESULT* result);
    void OnSalesListClick(NMHDR* header, LRESULT* result);
    void OnOpenFilter();
    void OnCashierFilter();
    void OnStaffFilter();
    void OnToggleNavigation();
    DECLARE_MESSAGE_MAP()

private:
    void MakeFixedButtons();
    void MakeFunctionButtons();
    void SetPanelColors();
    void MakeFonts();
    void SetFunctionCaptions();
    bool KeyDown(UINT vk);
    bool HandlePrivate(UINT message);
    void ChangeMenuBar();
    void CashierAndRefresh();
    int HitRow(const NMHDR* header) const;
    void AskSaleDiscount(bool secondRow);
    void AskHandling(const std::string& caption);
    void OpenPayment(int row);
    void DeletePayment(const CPayment& payment, int32_t number);
    void PlaceControls();
    std::vector<std::string> RowTags() const;
    void Choose(const CRowChoice& choice);
    void ChangeListFilter(int box, uint8_t flag);
    void Refresh();
    void AddFromFinder(uint8_t mode);
    void RunLineTool(uint8_t code);
    void EditRentalPeriod(int16_t line);
    void ToggleMenuBar();
    void SetShipping();
    void WarnStock(int16_t line);
    void EndLineOperation(bool sound);
    // The functions that run a command of the back office or a window of another subsystem:
    // false for a code that is not one of them.
    bool RunCommandFunction(uint8_t code);

    CListCtrl NavigationList;
    CListCtrl SaleLinesList;
    std::unique_ptr<CToolTipCtrl> ToolTips;
    CBrush TotalBrush;
};
