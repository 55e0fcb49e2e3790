#pragma once
// "Inventory Adjust": a scan list of products and quantities, built by typing or scanning item
// numbers, to which one function is applied whole: add to stock, correct to the counted
// quantities, take out into a transfer file, read a transfer file back, or take out as lost
// into a new shortage file; and the list printed.
#include <memory>
#include <string>
#include <vector>

#include "inventory/stock_adjust.h"
#include "platform/controls.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"
#include "store/products.h"

class CInvAdj : public CDialog {
public:
    explicit CInvAdj(CWnd* parent = nullptr);
    ~CInvAdj() override;

    // Posted when a step ends: the scan line empties for the next product.
    static constexpr UINT kReadyMessage = 0x800A;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnAdd();
    void OnFind();
    void OnItemKillFocus();
    void OnOnePerScan();
    void OnAddStockFromList();
    void OnStockCorrection();
    void OnTransferListToFile();
    void OnReadStockFromFile();
    void OnSendToShortage();
    void OnPrint();

    // Asks, then takes the losses into a new shortage file; after a correction the losses
    // leave stock even without the file. True when the list is done with.
    bool SendToShortage(const std::vector<CAdjustRow>& rows, bool afterCorrection);
    std::vector<CAdjustRow> Rows() const;
    void InsertRow(const CAdjustRow& row);
    int FindRow(const std::string& itemNumber) const;
    void MakeReady();

    CListCtrl List;
    CButtonST Print;
    CButtonST Done;
    std::unique_ptr<CToolTipCtrl> ToolTips;
    CProduct Found;  // the product the scan line looked up last
    DECLARE_MESSAGE_MAP()
};
