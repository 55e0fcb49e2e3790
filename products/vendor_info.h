#pragma once
// "Supplier Information" (dialog 142): every supplier in a sorted list beside a form of the
// chosen one's nineteen texts, with New, Save, Delete, its address on a map and the text export
// and import of all of them. "Edit Supplier Labels" (dialog 153) edits the form's captions.
#include <string>

#include "platform/button.h"
#include "platform/listview.h"
#include "platform/wnd.h"
#include "store/vendors.h"

constexpr const char* kSaveChangesFirst = "Do you want to save your changes first?";
constexpr const char* kNeedCompany = "Please enter a Company name.";
constexpr const char* kMakeSelection = "Make a selection first.";
constexpr const char* kSupplierInUse = "Can't delete.\n\nThis is being used by a Product.";
constexpr const char* kSelectName = "Select a name.";
constexpr const char* kSupplierFilter = "Address (*.txt)|*.txt|All Files (*.*)|*.*||";

class CVenInfo : public CDialog {
public:
    explicit CVenInfo(CWnd* parent = nullptr);
    ~CVenInfo() override;

    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnTextChange(UINT id);
    void OnNew();
    void OnSave();
    void OnSaveAndNew();
    void OnDelete();
    void OnLabels();
    void OnMap();
    void OnImport();
    void OnExport();
    void OnListClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // False when nothing was stored (no company, or the store refused).
    bool Save();
    // Asks to save a changed form; false when a Yes could not be saved.
    bool SaveChangesFirst();
    void FormToRecord(CVendor& record) const;
    void RecordToForm(const CVendor& record);
    void ShowCaptions();
    void FillList();

    CListCtrl List;
    CButtonST MapButton;
    bool Changed = false;
    bool IsNew = true;
    bool Filling = false;
};

class CVendorLabels : public CDialog {
public:
    explicit CVendorLabels(CWnd* parent = nullptr);
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
};

// Runs the supplier window modally; IDOK or IDCANCEL. VendorList follows what it stored.
int EditSuppliers(CWnd* parent);

