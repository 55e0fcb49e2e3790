#pragma once
// "Product Edit": one product's fields on one window with four tabs (Data, Options, Ordering,
// Functions). The window edits a working copy of the product; nothing reaches the product
// files before Save.
//
//     CProductEdit edit(this);
//     edit.OpenStored(itemNumber);        // or OpenNew(), or OpenNew(product) for a duplicate
//     edit.DoModal();
//     if (edit.BrowseDirection == kBrowsePrevious) ...   // Left: the caller opens the previous row
#include <cstdint>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/edit.h"
#include "platform/tab.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"
#include "store/products.h"

class CListTable;

// The image search's address up to its query, from the first line of "ImageSearch.txt" beside
// the program; empty when there is none.
std::string ImageSearchBase();
// The web search's address for a description: base + "svnum=10&hl=en&lr=&q=" + the
// description's UTF-8, percent-encoded, + "&btnG=Search". Empty when base is not http or https.
std::string WebSearchAddress(const std::string& base, const std::string& description);

constexpr int32_t kBrowseNone = 0;
constexpr int32_t kBrowsePrevious = 1;  // Left
constexpr int32_t kBrowseNext = 2;      // Right

class CProductEdit : public CDialog {
public:
    explicit CProductEdit(CWnd* parent = nullptr);

    // The stored product of that item number (read when the window opens; an item number that
    // is not stored opens as a new product).
    void OpenStored(const std::string& itemNumber);
    // The stored product of that product number, whatever its item number.
    void OpenStoredNumber(uint16_t number);
    // A new product, empty or starting from the fields given (its item number emptied by the
    // caller for a duplicate).
    void OpenNew();
    void OpenNew(const CProduct& product);

    // The window's answer: set by Left and Right before they save; the caller moves on when
    // the window closed with IDOK.
    int32_t BrowseDirection = kBrowseNone;
    // 0: a stored product found by its item number; 1: a new product.
    uint8_t NewProduct = 0;
    // Set by OpenStoredNumber: the window reads the product by this number.
    uint16_t StoredNumber = 0;
    CProduct WorkingCopy;

    void LoadControls();
    // False (with a message) when a whole-number box holds more than its field keeps.
    bool ReadControls();
    void UpdateControlStates();
    void PricesFromMarkups();
    // Price 1 and Cost from the parts; refused while Markup 1 is not 0.
    void PriceFromParts();
    void ArrangeTabGroups();
    void HideAllTabGroups();
    void ShowTab(int index);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnSave();
    void OnLeft();
    void OnRight();
    void OnClearAll();
    void OnTabChange(NMHDR*, LRESULT* result);
    void OnBoxKillFocus(UINT id);
    void OnMarkupChange(UINT id);
    void OnCostChange();
    void OnPriceSetFocus(UINT id);
    void OnLookupSetFocus(UINT id);
    void OnLookupChosen(UINT id);
    void OnTaxChosen();
    void OnSellModeChosen();
    void OnRentLength(UINT id);
    void OnPictureChoice();
    void OnPaint();
    void OnAddOns();
    void OnModifiers();
    void OnWebSearch();
    void OnPrintSalesLabel();
    void OnPrintLabels();
    void OnNextBigger();
    void OnNextSmaller();
    void OnCustomCom();
    void OnPrinters();
    void OnOptionBox(UINT id);
    void OnIncludeItem();
    void OnUpsellOffer();
    void OnInsurance();
    void OnBuildFromParts();
    void OnAlternate();
    void OnDiscounts();
    DECLARE_MESSAGE_MAP()

private:
    void OnLoaded();
    void SetCaptions();
    void FillBoxes();
    void AddTips();
    void SetButtonIcons();
    void SelectListName(CComboBox& box, const std::string& name);
    void NewListEntryFromCombo(CComboBox& box, int kind, CListTable& list, uint8_t& field);
    void FocusItemNumber();
    void RepaintAll();

    CDateTimeCtrl DatePicker;
    CComboBox Suppliers[4];
    CComboBox TaxBox;
    CComboBox Department;
    CComboBox Category;
    CDateTime DateValue;
    int32_t RentLengthChoice = -1;
    CToolTipCtrl Tips;
    CComboBox Location;
    CTabCtrl Tabs;
    CComboBox SubCategory;
    int32_t SellModeChoice = 0;
    CComboBox SellModeBox;
    CEdit ItemBox;
    CButtonST IconButtons[6];
    bool Loading = false;
};
