#pragma once
// The "Terminolgy" window: the shop renames the words of the term table and edits the 13
// cash-drawer denominations. A changed word takes effect in the term table at once; OK saves
// the denominations, the two price-level words and the term table.
#include "platform/controls.h"
#include "platform/wnd.h"

class CCurrency : public CDialog {
public:
    explicit CCurrency(CWnd* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnChange();

    CListCtrl TermList;
    int ChosenTerm = -1;  // the term in the text box, -1 when none
    DECLARE_MESSAGE_MAP()
};
