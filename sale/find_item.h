#pragma once
// "Find Product": one search box and a list that follows every keystroke with the products whose
// description, item number or UPC hold the text. The caller reads the chosen product back; from
// here the advanced search, the alternative-products finder and the online store search open,
// and the listed products' labels print.
//
//     CFindItem find;
//     find.FoundItemNumber = typed;            // the text the box starts with
//     if (find.DoModal() == IDOK) Use(find.FoundProductNumber, find.FoundItemNumber);
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/wnd.h"

class CFindItem : public CDialog {
public:
    explicit CFindItem(CWnd* parent = nullptr);

    uint8_t AlternativesMode = 0;
    int32_t FoundProductNumber = 0;
    std::string FoundItemNumber;

    static constexpr UINT kRefillMessage = 0x800A;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;
    void OnTextChange();
    LRESULT OnRefill(WPARAM, LPARAM);
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnAdvanced();
    void OnAlternatives();
    void OnOnline();
    void OnPrint();
    void FillList();
    void ChooseRow(int row);
    void Choose(uint16_t number, const std::string& itemNumber);
    void StoreWidths();
    void ScrollTo(int row);

    CListCtrl List;
    CButtonST Online, Print, Cancel;
    DECLARE_MESSAGE_MAP()
};
