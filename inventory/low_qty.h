#pragma once
// "Low Inventory Check": the products to reorder by up to three rules, listed in a modeless
// window that stays above the main window, and printed as the "Inventory Report".
#include <array>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/controls.h"
#include "platform/datetime.h"
#include "platform/wnd.h"
#include "reportview/report_frame.h"

// The open window, empty while there is none; the window empties it when it goes.
extern CWnd* LowStockWindow;

struct CLowQtyRules {
    bool BelowQty = false;         // stock < Qty
    bool BelowOrderPoint = false;  // stock < order point
    bool BelowDays = false;        // stock < sold / period days x Days
    float Qty = 1;
    int Days = 30;
};

struct CLowQtyRow {
    std::string Item, Description;
    float Stock = 0, OrderPoint = 0, Sold = 0, Suggest = 0, Order = 0;
};

constexpr int kLowQtyRowLimit = 1000;
constexpr const char* kLowQtyFullItem = "!!! List is full";
constexpr const char* kLowQtyFullText = "Display limit reached";

// Whole days from from to to, rounded to the half second, plus 1.
int SalesPeriodDays(const CDateTime& from, const CDateTime& to);

// The products that meet a ticked rule, in index order, every cell from the record read;
// sold holds the quantity sold per index position over a period of periodDays. At most
// kLowQtyRowLimit rows; full is true when more products matched.
std::vector<CLowQtyRow> FindLowStock(const CLowQtyRules& rules, const std::vector<float>& sold, int periodDays,
                                     bool& full);

// The "Inventory Report" of the list's rows (seven texts each, in the list's order).
CReportFields InventoryReportPrint(const std::vector<std::array<std::string, 7>>& rows);

class CLowQty : public CDialog {
public:
    // Makes the window and shows it on top without moving it.
    explicit CLowQty(CWnd* parent);

    void OnSearch();
    void OnPrint();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    CListCtrl List;
    CButtonST SearchButton, PrintButton, DoneButton;
    DECLARE_MESSAGE_MAP()
};
