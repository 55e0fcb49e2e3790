#pragma once
// "Add-ons": the products on the left, the product's 32 add-on slots on the right, which of them
// are chosen by default, how many may be chosen and how many are free; sets of add-ons saved as
// named groups in "Add-On" and loaded from "Add-On Groups". The editor hands over copies of the
// five fields and takes them back on OK only:
//
//     CAddModEdit addOns(this);
//     std::copy(std::begin(p.AddOns), std::end(p.AddOns), addOns.AddOns); ...
//     if (addOns.DoModal() == IDOK) ...
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/combobox.h"
#include "platform/wnd.h"
#include "store/addons.h"

// The slots and their default bits, as the window edits them.
struct CAddOnSlots {
    uint16_t AddOns[kAddOnSlots] = {};
    uint32_t Bits = 0;

    // Into the first empty slot; false when all 32 are used.
    bool Add(uint16_t number);
    // Empties slot n (1-32) and clears its bit.
    void Remove(int n);
    void Toggle(int n) { Bits ^= 1u << (n - 1); }
    // Moves the used slots up in their order, each bit with its add-on.
    void Pack();
    bool Empty() const;
    // A non-zero maximum below the number of default bits.
    bool DefaultsExceed(uint8_t maxChoices) const;
};

// One row of the product list: the product number and its "Ost", "5.00".
struct CAddOnProductRow {
    uint16_t Number = 0;
    std::string Description;
    std::string Price;
};
constexpr int kAddOnListRows = 2000;
// The products whose "description item#" holds the filter, case ignored, in index order; at
// most 2,000, full telling that more would have matched.
std::vector<CAddOnProductRow> FilterAddOnProducts(const std::string& filter, bool& full);

constexpr const char* kAddOnListFull = "!!! List is full";
constexpr const char* kAddOnMaximum = "Maximum exceeded!";
constexpr const char* kAddOnRemove = "Remove from list?";
constexpr const char* kAddOnDefaultsExceed = "Warning:\n\nThe default options exceed the Max Choices.";
constexpr const char* kAddOnReplaceAll = "Replace all listed selections?";
constexpr const char* kAddOnGroupName = "Enter name of Add-On group";

class CAddModEdit : public CDialog {
public:
    explicit CAddModEdit(CWnd* parent = nullptr);
    uint16_t AddOns[kAddOnSlots] = {};
    uint32_t AddOnBits = 0;
    uint8_t AddOnMax = 0;
    uint8_t AddOnFree = 0;
    uint8_t Options4 = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFilterChange();
    void OnProductClick(NMHDR* header, LRESULT* result);
    void OnAddOnClick(NMHDR* header, LRESULT* result);
    void OnLoadSelection();
    void OnSaveSelection();
    DECLARE_MESSAGE_MAP()

private:
    void FillProducts();
    void FillAddOns();
    // After every change: pack, warn when the defaults exceed the maximum, show again.
    void CheckDefaults();

    CAddOnSlots Slots;
    std::vector<int> RowSlots;  // the slot (1-32) of each add-on row
    CListCtrl Products, AddOnList;
    CComboBox MaxBox, FreeBox;
    CFont ListFont;
};

class CAddOnGroups : public CDialog {
public:
    explicit CAddOnGroups(CWnd* parent = nullptr);
    uint16_t ChosenId = 0;  // after OK: the chosen group

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl List;
    CFont ListFont;
};
