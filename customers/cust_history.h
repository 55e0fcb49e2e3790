#pragma once
// "Customer History": a modeless window beside the register that follows the current sale's
// customer; from it a past sale is opened, copied into a new sale, or a new sale started.
#include <cstdint>

#include "platform/button.h"
#include "platform/listview.h"
#include "platform/wnd.h"

class CCustHistory : public CDialog {
public:
    // Makes the window and shows it on top; it fills itself.
    explicit CCustHistory(CWnd* parent);
    // Both lists and the figures again, for the current sale's customer.
    void Refresh();
    // The lines list shows invoice n; nothing changes when it cannot be read.
    void ShowSaleLines(int32_t n);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    void OnSaleClick(NMHDR* header, LRESULT* result);
    void OnSaleDoubleClick(NMHDR* header, LRESULT* result);
    void OnCopy();
    void OnNew();
    void OnUp();
    void OnDown();
    int SelectedRow() const;
    int32_t RowInvoice(int row) const;
    void SelectRow(int row);
    // The current sale changed here: the register follows it, or this window does.
    void FollowCurrentSale();

    CListCtrl Sales, Lines;
    CButtonST CopyButton, NewButton, UpButton, DownButton, OkButton, CancelButton;
    DECLARE_MESSAGE_MAP()
};
