#pragma once
// "Add or Edit" (CCategory), the lookup-list editor: entries of one list kind added, changed,
// deleted and alphabetized, each change saved at once; and "Sort" (CCategorySort), the
// button order of the departments and categories.
//
//     CCategory editor(this);
//     editor.TableKind = kListKindDepartment;
//     editor.DoModal();
#include <cstdint>

#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/listview.h"
#include "platform/wnd.h"
#include "products/lookup_lists.h"

// The list kinds the product windows open it on.
constexpr int kListKindCategory = 0;
constexpr int kListKindSubCategory = 10;
constexpr int kListKindDepartment = 11;
constexpr int kListKindLocation = 15;

class CCategory : public CDialog {
public:
    explicit CCategory(CWnd* parent = nullptr);
    int32_t TableKind = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void OnListClick(NMHDR* header, LRESULT* result);
    void OnNew();
    void OnSave();
    void OnDelete();
    void OnSort();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyKind();
    void FillList();
    void ClearFields();

    CLookupListEdit Edit;
    CListCtrl List;
    CComboBox ReceiptRate;
};

class CCategorySort : public CDialog {
public:
    explicit CCategorySort(CWnd* parent = nullptr);
    ~CCategorySort() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void OnDeptClick(NMHDR* header, LRESULT* result);
    void OnDeptRightClick(NMHDR* header, LRESULT* result);
    void OnCatClick(NMHDR* header, LRESULT* result);
    void OnCatRightClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void Move(CListTable& list, NMHDR* header, bool down);
    void FillLists();

    CListCtrl Depts;
    CListCtrl Cats;
    CButton OkButton;
    HICON OkIcon = nullptr;
};

// Runs the editor modally on a list kind; IDOK or IDCANCEL.
int EditLookupList(int kind, CWnd* parent);
