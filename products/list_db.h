#pragma once
// "Find Product Advanced": the product list searched by every field at once, in groups of
// 1,000. The caller may preset the Item# searched for; after OK the chosen product's number and
// item number are read.
//
//     CListDB find;
//     find.SearchText = typed;
//     if (find.DoModal() == IDOK) Use(find.ChosenProduct, find.ChosenItemNumber);
#include <cstdint>
#include <string>

#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/listview.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"
#include "products/product_list.h"
#include "store/globalsettings.h"

// Which product a chosen row's item number names: the exact item number first, else the first
// one equal to it with case ignored; 0 when none (deleted since the list was filled).
uint16_t FinderProductOfItem(const std::string& itemNumber);

// Column n of the finder's list: its stored width and its show flag as 0 or 1. Column 30 keeps
// them in bytes other lists share, whose flag byte may hold any value.
int FinderColumnWidth(const CGlobalSettings& settings, int column);
int FinderColumnShown(const CGlobalSettings& settings, int column);

// The heading of column n of the finder's list, in the shop's words.
std::string FinderColumnHeading(int column);

// The supplier box's tip, in the shop's words.
std::string FinderSupplierTip();

class CListDB : public CDialog {
public:
    explicit CListDB(CWnd* parent = nullptr);

    std::string SearchText;
    uint16_t ChosenProduct = 0;
    std::string ChosenItemNumber;
    // The product position the listed group began at.
    uint16_t PagingStart = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void OnSearch();
    void OnListAll();
    void OnClear();
    void OnSeeMore();
    void OnQuickAdd();
    void OnAlternates();
    void OnPrintList();
    void OnPrintListNoPrice();
    void OnListClick(NMHDR*, LRESULT* result);
    void OnLookupFocus(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void InsertColumns();
    void ApplyLayout();
    void AddTips();
    void BuildFilter(CProductFilter& filter);
    void ListFrom(uint16_t start);
    void ChooseSelectedRow();
    void Choose(uint16_t product, const std::string& itemNumber);
    void StoreWidths();

    CListCtrl List;
    CToolTipCtrl Tips;
    CButtonST SearchButton, QuickAddButton;
    CComboBox StockBox;
    // Where the next group starts: just after the last position the listed group read.
    uint16_t NextGroupStart = 0;
};
