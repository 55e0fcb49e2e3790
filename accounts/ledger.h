#pragma once
// An account's ledger: its entries in date order with their number, other account, memo and
// amount, its starting balance and balance. Entries are added, edited and deleted here through
// the entry windows. The caller sets Account.Number and loads it, and runs the window only when
// the account is found.
#include "accounts/accounts.h"
#include "platform/listview.h"
#include "platform/wnd.h"

class CLedgerList : public CDialog {
public:
    explicit CLedgerList(CWnd* parent = nullptr);

    CAccount Account;

    // The hidden columns of a row.
    static constexpr int kIdColumn = 6;
    static constexpr int kLinkIdColumn = 8;

protected:
    BOOL OnInitDialog() override;
    void FillList();
    void Refresh();
    void OnPayment();
    void OnBill();
    void OnEdit();
    void OnDelete();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    int SelectedRow() const;
    void EnableRowButtons();

    CListCtrl List;
    DECLARE_MESSAGE_MAP()
};

// The list look the bookkeeping windows share: grid lines, whole rows, pale green.
void StyleAccountList(CListCtrl& list);
