#pragma once
// "Products": the back office's catalogue. Lists the products that match its search fields in
// groups of 1,000, opens the product editor on a listed product, makes, duplicates and deletes
// products, and chooses which list columns show.
//
//     CNewItemDlg products;
//     products.DoModal();
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/listview.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"
#include "products/product_list.h"
#include "products/products_commands.h"
#include "store/progress.h"

class CNewItemDlg : public CDialog {
public:
    explicit CNewItemDlg(CWnd* parent = nullptr);

    // Fills a cleared record from the search fields.
    void BuildFilter(CProductFilter& filter);
    // Lists the products of one matrix.
    void ListMatrixProducts(uint16_t matrix);
    // Applies the change request to the product of every listed row and rewrites the one cell
    // of each changed row.
    void ChangeAllListed(CProductFilter request);
    // Writes the product update file of the listed rows for the stores; false (said) when it
    // could not be written.
    bool WriteProductUpdate(const std::string& stores);
    // The Item# cells of every row, in list order.
    std::vector<std::string> ListedItemNumbers() const;

    // The position the listed group began at.
    uint16_t PagingStart = 0;
    // The list's selected row + 1; 0 when none.
    int32_t SelectedRow = 0;
    // The list column under the mouse at the last right-click on a selected row.
    int32_t RightClickedColumn = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void OnSearch();
    void OnClear();
    void OnListAll();
    void OnNewProduct();
    void OnEdit();
    void OnDelete();
    void OnSeeMore();
    void OnNewMatrix();
    void OnListMatrix();
    void OnDeleteAll();
    void OnDeleteListed();
    void OnPrintLabels();
    void OnPrintList();
    void OnPrintListNoPrice();
    void OnHideRow();
    void OnDuplicate();
    void OnListClick(NMHDR*, LRESULT* result);
    void OnListDoubleClick(NMHDR*, LRESULT* result);
    void OnListRightClick(NMHDR* header, LRESULT* result);
    void OnDividerMoved(NMHDR*, LRESULT* result);
    void OnLookupFocus(UINT id);
    void OnListSettings(UINT id);
    void OnCancel() override;
    void OnSuppliers();
    void OnDefineLinked(UINT id);
    void OnTerminology();
    void OnChangeCommand(UINT id);
    void OnListUpdated();
    void OnListNotUpdated();
    void OnSetUpdateFlag();
    void OnClearUpdateFlag();
    void OnSetAllUpdateFlags();
    void OnClearAllUpdateFlags();
    void OnSetAvgCost();
    void OnPrintStockList();
    void OnSendToStores();
    void OnExchangeActivity();
    DECLARE_MESSAGE_MAP()

private:
    void InsertColumns();
    void ApplyColumnLayout();
    void FillLookups();
    void FillLookup(int id);
    void AddTips();
    void NameMenuEntries();
    void SetButtonIcons();
    void RefreshSearchFields();
    void TakeSelectedRow();
    std::string SelectedItemNumber() const;
    void SearchFrom(uint16_t start);
    void StoreWidths();
    void ListByFlag(int flag);
    void SetSelectedFlag(bool set);
    void ShowMessages(const std::string& messages);
    bool ReadChangeRequest(UINT id, CProductFilter& request);
    void AvgCostProgress(int row);
    void AvgCostDone();
    void WaitForAvgCost();
    static constexpr UINT kMsgAvgCostProgress = 0x8001, kMsgAvgCostDone = 0x8002;

    CListCtrl List;
    CToolTipCtrl Tips;
    CButtonST Buttons[9];
    CComboBox StockBox;
    // Where the next group starts: just after the last position the listed group read.
    uint16_t NextGroupStart = 0;
    // The update flag the listed group was searched by (kListByAnyFlag, kListByFlagSet,
    // kListByFlagClear); its next group keeps it.
    int ListedFlag = 0;
    // The average-cost job: its thread, its progress, and the messages it ended with.
    std::thread AvgCostJob;
    std::unique_ptr<CProgress> AvgCostBar;
    std::mutex AvgCostLock;
    std::string AvgCostMessages;
};
