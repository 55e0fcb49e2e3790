#pragma once
// "Sale Information": a modeless window, on top, beside the register and the back office, that
// shows and mends the current sale's header. It keeps no copy of the sale: every refresh reads
// CurrentSale again.
#include "platform/button.h"
#include "platform/datepicker.h"
#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/wnd.h"

class CSaleInfo : public CDialog {
public:
    // Makes the window and shows it on top; it fills itself.
    explicit CSaleInfo(CWnd* parent);
    // Rereads CurrentSale into every field and the totals list.
    void FillTotals();
    // Ends the window; with store, its ship date and PO number go into the sale first.
    void Close(bool store);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    void OnCustomer();
    void OnShipAddress();
    void OnCustomerMap();
    void OnShipMap();
    void OnExempt1() { OnExempt(0); }
    void OnExempt2() { OnExempt(1); }
    void OnExempt3() { OnExempt(2); }
    // Tax exemption 0-2.
    void OnExempt(int which);
    void OnClub();
    void OnMessageLeft();
    void OnNotesLeft();
    void OnShipDateChanged(NMHDR*, LRESULT* result);
    void OnTotalsClick(NMHDR*, LRESULT* result);
    void ClickRow(int row);
    void FillCustomerBlock();

    void SetButtonPictures();

    CButtonST CustomerButton, CustomerMap, ShipButton, ShipMap, CloseButton;
    CListCtrl Totals;
    CDateTimeCtrl ShipDateBox;
    CFont ListFont;
    DECLARE_MESSAGE_MAP()
};

// The open window, null while it is closed.
extern CSaleInfo* SaleInfoWindow;
// Sales > Sale Information and the register's function: makes the window when there is none;
// a window that exists is only refreshed.
void OpenSaleInfo(CWnd* parent);
// Closes the open window as its Close button does; nothing when there is none.
void CloseSaleInfo();
