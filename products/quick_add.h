#pragma once
// "Add New Product": one screen that creates a product from the fields that matter at the
// counter, making new suppliers, categories, departments and modifier entries from typed names.
//
//     CurrentProduct.Clear();
//     CQuickAdd add;
//     add.Entry.ItemNumber = code;
//     if (add.DoModal() == IDOK) product = CurrentProduct;
#include <cstdint>
#include <map>
#include <string>

#include "platform/combobox.h"
#include "platform/dc.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"

constexpr int kQuickAddModifiers = 7;
constexpr int kQuickAddCustomTexts = 8;

// What the window's fields hold; a caller may preset any text before the window opens. The
// Chosen texts are the rows picked in the combos ("" or "* NEW *" for none).
struct CQuickAddEntry {
    std::string ItemNumber, UPC, Description, Prices[3], Stock, Cost, SalePercent, Manufacturer, CustomNumber;
    std::string CustomTexts[kQuickAddCustomTexts];
    std::string NewSupplier, NewCategory, NewDepartment, NewModifiers[kQuickAddModifiers];
    std::string ChosenSupplier, ChosenCategory, ChosenDepartment, ChosenModifiers[kQuickAddModifiers];
    int TaxRow = -1;            // -1: none chosen
    std::string PictureName;    // the name the downloaded picture takes; "" for none
    bool PictureIsJpeg = false;  // the download is "temp.jpg", else "temp.gif"
};

// Checks the entry and appends the product it describes, which CurrentProduct then holds.
// False, after its message, when the product was not stored: the window stays open.
bool SaveQuickAdd(CQuickAddEntry& entry);

// The bare file name of a preset picture name ("" when none is left).
std::string PictureFileName(const std::string& preset);

class CQuickAdd : public CDialog {
public:
    explicit CQuickAdd(CWnd* parent = nullptr);

    CQuickAddEntry Entry;
    // The preset Item#, as callers most often set only that.
    std::string& ItemNumber = Entry.ItemNumber;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnTaxChosen();
    void OnListSetFocus(UINT id);
    void OnListChosen(UINT id);
    void OnKeyboard();
    void OnPaint();

    void SetCaptions();
    void AddTips();
    void FillLists();
    void ReadFields();
    CComboBox* Combo(int id);

    CComboBox TaxBox;
    CComboBox Lists[3 + kQuickAddModifiers];  // supplier, category, department, modifiers 1-7
    CToolTipCtrl Tips;
    // Each list box's entry before "* NEW *" was chosen, shown again after the list's editor.
    std::map<UINT, std::string> ShownBefore;
    DECLARE_MESSAGE_MAP()
};
