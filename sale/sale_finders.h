#pragma once
// The sale finders: "Find Open Sales" (an open sale of the last 2000 read into TargetSale),
// "Select Sale" (a touch list of the last 500 invoices) and "Find Item in Sale" (every sold
// line of one product among the last 2000 invoices).
//
//     CFindOpenSales find;
//     find.TargetSale = &other;
//     if (find.DoModal() == IDOK) MoveItemsTo(other);
#include <cstdint>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/wnd.h"
#include "sale/sales_search.h"

class CSale;

// The text of the row chosen in a drop-down list of a dialog; empty when none is.
std::string ComboText(const CWnd* dialog, int id);

class CFindOpenSales : public CDialog {
public:
    explicit CFindOpenSales(CWnd* parent = nullptr);

    static constexpr int kExcluded = 64;
    int32_t ExcludedInvoices[kExcluded];
    CSale* TargetSale = nullptr;
    CDateTime Start = CDateTime::Invalid(), End = CDateTime::Invalid();

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnSearch();
    void OnTodaysSales();
    void OnClear();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnCashierFocus();
    void OnStaffFocus();
    void OnTypeFocus();

    CListCtrl List;
    CFont ListFont;
    CSaleTest Test;
    DECLARE_MESSAGE_MAP()
};

class CGetSaleMini : public CDialog {
public:
    explicit CGetSaleMini(CWnd* parent = nullptr);

    int32_t ChosenInvoice = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    void FillList();
    bool TakeSelectedRow();

    CListCtrl List;
    CFont ListFont;
    CButtonST Ok, Cancel;
    DECLARE_MESSAGE_MAP()
};

class CListSalesWithItem : public CDialog {
public:
    explicit CListSalesWithItem(CWnd* parent = nullptr);

    uint16_t ItemProductNumber = 0;
    int32_t ChosenInvoice = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnListClick(NMHDR* header, LRESULT* result);
    void FillList();

    CListCtrl List;
    DECLARE_MESSAGE_MAP()
};
