#pragma once
// "Out of Stock List": a touch window that lists the products out of stock, those below their
// order point, or those whose item number holds a text, and prints what it shows. It opens with
// the out-of-stock products.
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/listview.h"
#include "platform/wnd.h"

class CInventoryOutList : public CDialog {
public:
    explicit CInventoryOutList(CWnd* parent = nullptr);
    ~CInventoryOutList() override;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOut();
    void OnLow();
    void OnFind();
    void OnPrint();
    void OnKeyboard();

    CListCtrl List;
    CButtonST Buttons[5];
    DECLARE_MESSAGE_MAP()
};

// Runs it modally, as the time clock and the register do.
void RunInventoryOutList();

// The printout of the rows shown: header row and body, cut to the printed columns.
struct COutListRow {
    std::string ItemNumber, Description, Stock, Price;
};
void BuildOutListPrint(const std::vector<COutListRow>& rows, std::string& header, std::string& body);
