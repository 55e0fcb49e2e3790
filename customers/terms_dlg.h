#pragma once
// "Terms": the payment terms are added and deleted; an existing term is never changed.
#include <cstdint>

#include "platform/listview.h"
#include "platform/wnd.h"

class CTermsDlg : public CDialog {
public:
    explicit CTermsDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnSave();
    void OnDelete();

    CListCtrl List;
    uint8_t ChosenId = 0;
    DECLARE_MESSAGE_MAP()
};
