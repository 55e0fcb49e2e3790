#pragma once
// "Sales Control": finds stored sales by up to fourteen criteria, lists them newest first,
// prints the list and makes one listed sale the current sale.
//
//     CFindSales find;
//     find.FindMode = 1;                     // the register's form: no File menu, totals or dues
//     find.OpenOnly = 1;
//     if (find.DoModal() == IDOK) UseCurrentSale();
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"
#include "products/product_list.h"
#include "sale/sales_search.h"

class CSale;

constexpr int kRightExportSales = 84;

class CFindSales : public CDialog {
public:
    explicit CFindSales(CWnd* parent = nullptr);

    uint8_t FindMode = 0;
    int32_t SelectedInvoice = 0;
    int32_t SearchDatesOn = 0;
    int32_t OpenOnly = 0;
    int32_t ClosedOnly = 0;
    int32_t LastTwoThousandOnly = 1;

    // The one sale test of the sale searches.
    bool MatchSale(const CSale& sale, const CProductFilter& criteria);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;
    void AddToolTips();
    void OnSearch();
    void OnClearSearch();
    void OnPrintList();
    void OnViewSale();
    void OnSalesTotal();
    int32_t ClickedInvoice();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    // The tools and File menu (sale/find_sales_tools.cpp) on the selected row's sale; the
    // "!!! List is full" row names none.
    int32_t SelectedRowInvoice() const;
    void OnOverDue();
    void OnBalanceDue();
    void OnDuplicateSale();
    void OnVoidSale();
    void OnEditSale();
    void OnRefundPayments();
    void OnPrintReceipt();
    void OnRecalculateSale();
    void OnExportSales();
    void OnDeleteAllSales();
    void OnViewOptimizePoints();
    void SetUpMenuAndButtons();
    CComboBox& Combo(int id);
    void OnCategoryFocus();
    void OnSupplierFocus();
    void OnDepartmentFocus();
    void OnCashierFocus();
    void OnStaffFocus();
    void OnPayTypeFocus();
    void OnTypeDropDown();
    void FillSalesList();
    void AddRow(const CSalesListRow& row, bool atTop);
    CSaleSearchFields ReadFields() const;
    void StoreWidths();

    CListCtrl List;
    CToolTipCtrl ToolTips;
    CSaleTest Test;
    DECLARE_MESSAGE_MAP()
};
