#pragma once
// "Gift Cards": every card, newest first, with a balance look-up by number, editing of the
// clicked card, and Tools to import, export and print the list.
#include "platform/listview.h"
#include "platform/wnd.h"

class CGiftCardDlg : public CDialog {
public:
    explicit CGiftCardDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnNumberChange();
    void OnImport();
    void OnExport();
    void OnPrintList();

    CListCtrl List;
    DECLARE_MESSAGE_MAP()
};

constexpr const char* kGiftCardImportQuestion =
    "Import Gift Cards\n\nImports tab delimited text files containing Gift Card information.\n\n";
constexpr const char* kGiftCardFileFilter = "Gift Cards (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr int kGiftCardListLayout = 45;
