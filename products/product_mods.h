#pragma once
// "Modifiers": the sixteen modifier slots of one product and their ask flags. The window
// changes the caller's record in place: the slots on OK, the ask flags at each click (Cancel
// keeps them).
//
//     CProductMods mods(this);
//     mods.Product = &WorkingCopy;
//     mods.DoModal();
#include <cstdint>

#include "platform/combobox.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"

struct CProduct;

// The table kind of the lookup-list editor for slot k (1-16): 1-8, then 16-23.
int ModifierSlotKind(int slot);
// Bit k-1 set for each ticked slot k.
uint16_t ModifierAskBits(const bool ticked[16]);

class CProductMods : public CDialog {
public:
    explicit CProductMods(CWnd* parent = nullptr);
    CProduct* Product = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void OnBoxFocus(UINT id);
    void OnBoxChosen(UINT id);
    void OnAskClicked(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    int SlotOf(UINT boxId) const;
    void ShowPrice(int slot);

    CComboBox Boxes[16];
    CToolTipCtrl Tips;
    // What each box showed before its latest refill or choice, to show again after "* NEW *".
    std::string Shown[16];
};
