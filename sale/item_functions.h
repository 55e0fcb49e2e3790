#pragma once
// "Item Functions": the register's menu for one line of the current sale. Each button does one
// job on the line (and, where it says, on the lines below it) and closes the window with OK;
// the register then refreshes the sale. The sale is changed in memory only.
//
//     CItemFunctions functions;
//     functions.LineSlot = SelectedLine;
//     if (functions.DoModal() == IDOK) RefreshSale();
#include <cstdint>
#include <memory>

#include "platform/controls.h"
#include "platform/wnd.h"
#include "sale/line_edits.h"

struct CProduct;

class CItemFunctions : public CDialog {
public:
    explicit CItemFunctions(CWnd* parent = nullptr);
    ~CItemFunctions() override;

    int16_t LineSlot = 0;
    // Where correction slips of a deleted sent line go; the order printers unless a caller says.
    CCorrectionPrinter PrintCorrection = OrderPrinters();

protected:
    BOOL OnInitDialog() override;
    void OnPrice();
    void OnDiscount();
    void OnModifiers();
    void OnAddOns();
    void OnDelete();
    void OnScale();
    void OnBackOrder();
    void OnNotes();
    void OnProductInfo();
    void OnChangeSize();

    std::unique_ptr<CProduct> Product;
    CButtonST Buttons[10];
    CButtonST Cancel;
    DECLARE_MESSAGE_MAP()
};
