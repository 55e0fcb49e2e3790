#pragma once
// "Return with Receipt": the cashier types a finished invoice's number, picks its lines and
// quantities to return with a reason each, and OK copies them into the current sale as return
// lines while the invoice counts what was returned of each line.
//
//     CReturns returns;
//     if (returns.DoModal() == IDOK) RefreshSale();   // Cancel: "No Receipt"
#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/wnd.h"
#include "sale/return_lines.h"
#include "sale/sale.h"

class CReturns : public CDialog {
public:
    explicit CReturns(CWnd* parent = nullptr);
    ~CReturns() override;

    // The invoice returned from; InvoiceNumber -1 until one is read.
    std::unique_ptr<CSale> Invoice;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnInvoiceLeft();
    void OnInvoiceFocus();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnNoReceipt();
    void Forget();
    void FillList();
    void ShowChoice(int row, int slot);

    CListCtrl List;
    CFont ListFont;
    CReturnPick Choices[kSaleItems];
    // The number box's text that was refused since the box last took the focus; leaving the
    // box again on it says nothing new.
    std::string RefusedText;
    bool Refused = false;
    DECLARE_MESSAGE_MAP()
};
