#pragma once
// "List Builder": collects customers for a mailing by sales, fields and dates; the list is then
// exported, given a mailing number, and its customers marked.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "customers/list_builder.h"
#include "platform/combobox.h"
#include "platform/listview.h"
#include "platform/wnd.h"

// "Email Message": the subject and text of a mailing.
class CGetEmailMessage : public CDialog {
public:
    explicit CGetEmailMessage(CWnd* parent = nullptr);
    std::string Subject, Message;

protected:
    void OnOK() override;
};

// The rows of the list: each customer once, found again by id without a look through the list.
class CListBuilderRows {
public:
    explicit CListBuilderRows(CListCtrl& list) : List(list) {}
    // Appends the customer's row; false when it is listed already or the row was not made.
    bool Add(const CCustomer& customer);
    int RowOf(uint16_t id) const;
    void Clear();

private:
    CListCtrl& List;
    std::unordered_map<uint16_t, int> RowById;
};

class CReminderControl : public CDialog {
public:
    explicit CReminderControl(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnClearList();
    void OnPrintLabels();
    void OnExport();
    void OnEmail();
    void OnSetMailing();
    void OnLabelDef();
    void OnDateSearch(UINT id);
    void OnSearchAll();
    void OnFind();
    void OnClearSearch();
    void OnMark();
    void OnMarkListed();
    void OnUnmarkListed();
    void OnUnmarkAll();
    void OnListMarked();

    void ReadFilters();
    int DateKind() const;
    // Appends the customer when the filters pass it and it is not listed yet.
    void AddCustomer(const CCustomer& customer);
    std::vector<uint16_t> ListedIds() const;
    int RowOf(uint16_t id) const;
    void RefreshMark(int row, const CCustomer& customer);

    CListCtrl List;
    CListBuilderRows Rows{List};
    CComboBox Level, Type, Dept, Category;
    CListBuilderFilter Filter;
    DECLARE_MESSAGE_MAP()
};

// One label page per customer on the label printer (slot 7), with the customer label's font
// and rectangle; "You have no label printer selected." when there is none.
void PrintCustomerLabels(const std::vector<uint16_t>& ids);
