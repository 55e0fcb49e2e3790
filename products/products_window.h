#pragma once
// "Products": the back office's catalogue. Lists the products that match its search fields in
// groups of 1,000, opens the product editor on a listed product, makes, duplicates and deletes
// products, and chooses which list columns show.
//
//     CNewItemDlg products;
//     products.DoModal();
#include <cstdint>
#include <string>

#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/listview.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"
#include "products/product_list.h"
#include "products/products_commands.h"

class CNewItemDlg : public CDialog {
public:
    explicit CNewItemDlg(CWnd* parent = nullptr);

    // Fills a cleared record from the search fields.
    void BuildFilter(CProductFilter& filter);
    // Lists the products of one matrix.
    void ListMatrixProducts(uint16_t matrix);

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

    CListCtrl List;
    CToolTipCtrl Tips;
    CButtonST Buttons[9];
    CComboBox StockBox;
    // Where the next group starts: just after the last position the listed group read.
    uint16_t NextGroupStart = 0;
};
