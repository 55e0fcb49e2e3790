#pragma once
// "Arrange Functions": the register functions as a list of icons; a click on one puts it on the
// first free function position of this register or toolbar slot of the store, a click on a
// position's button empties it. The register shows the new positions when it next opens.
#include <cstdint>
#include <string>

#include "platform/button.h"
#include "platform/listview.h"
#include "platform/wnd.h"
#include "register/arrange.h"

constexpr const char* kRemoveFunctionFirst = "Remove a function first";

class CTouchButtons : public CDialog {
public:
    explicit CTouchButtons(CWnd* parent = nullptr);
    ~CTouchButtons() override;

    void AddFunction(uint8_t code);
    // The icon resource each slot's button shows, 0 for none (slot 0-33).
    unsigned ShownIcon(int slot) const { return SlotIcons[slot]; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCatalogueClick(NMHDR* header, LRESULT* result);
    void OnRemove(UINT id);
    void RefreshSlotIcons();

    std::vector<CArrangeEntry> Catalogue;
    CImageList Icons;
    CListCtrl List;
    CButtonST Slots[kArrangeSlots];
    CButtonST Done;
    unsigned SlotIcons[kArrangeSlots] = {};
    DECLARE_MESSAGE_MAP()
};
