#pragma once
// "List of Accounts" (every account under its parent, with the customers' total), "Enter
// Account Information" (a new or changed account) and "Bill List" (the expense accounts that
// have a balance to pay).
#include "accounts/accounts.h"
#include "platform/combobox.h"
#include "platform/listview.h"
#include "platform/wnd.h"

// The back office's Customer Control command, which the list's customers row runs in its owner.
constexpr UINT kCustomerControlCommand = 33037;

class CACList : public CDialog {
public:
    // owner: the back-office window, which runs the customers' row.
    explicit CACList(CWnd* owner = nullptr);

    float CustomersTotal = 0;

protected:
    BOOL OnInitDialog() override;
    void FillList();
    void OnNew();
    void OnEdit();
    void OnOpen();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    void EnableRowButtons();

    CWnd* Owner;
    CListCtrl List;
    DECLARE_MESSAGE_MAP()
};

class CACNew : public CDialog {
public:
    explicit CACNew(CWnd* parent = nullptr);

    // A fresh record for a new account; the caller loads one to change it.
    CAccount Account;
    int TypeIndex = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    CComboBox Types;
    CComboBox Parents;
};

class CACBillList : public CDialog {
public:
    explicit CACBillList(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void FillList();
    void OnPayment();
    void OnPrint();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);

    CListCtrl List;
    DECLARE_MESSAGE_MAP()
};
