#pragma once
// The entry windows of a ledger: "Bill" on one account, "Bill" in series on expense accounts
// (Accounts > New Bills), "Payment" out of one account into another, "Deposit" into a bank from
// another account and "Charge" on a credit card for another account.
//
// The caller sets Account.Number and loads it; to edit, it also sets Entry.Id and loads the
// entry (Entry.Id not 0 is edit mode); then it runs the window modally and reloads what it shows.
#include "accounts/accounts.h"
#include "platform/combobox.h"
#include "platform/datetime.h"
#include "platform/wnd.h"

class CAccEntryWindow : public CDialog {
public:
    CAccEntryWindow(UINT templateId, CWnd* parent);

    CAccount Account;
    CAccEntry Entry;
    CDateTime EntryDate;

protected:
    bool Editing() const { return Entry.Id != 0; }
    // The picker, number, memo and amount boxes from Entry (edit mode) or today and empty.
    void ShowEntry(bool withTax);
    // Entry.Date from the picker.
    void TakeDate();
    float TypedAmount() const;
    float TypedTax() const;
    std::string NumberText() const;
    std::string MemoText() const;
};

class CAccountBill : public CAccEntryWindow {
public:
    explicit CAccountBill(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CACBillNew2 : public CAccEntryWindow {
public:
    explicit CACBillNew2(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnSave();

    CComboBox Expenses;
    DECLARE_MESSAGE_MAP()
};

class CAccPayment : public CAccEntryWindow {
public:
    explicit CAccPayment(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAccountChange();

    CComboBox FromList;
    CComboBox ToList;
    DECLARE_MESSAGE_MAP()
};

class CACDeposit : public CAccEntryWindow {
public:
    explicit CACDeposit(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    CComboBox FromList;
};

class CCCCharge : public CAccEntryWindow {
public:
    explicit CCCCharge(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    CComboBox PaidList;
};
