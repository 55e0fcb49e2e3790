#pragma once
// "Shipping Status": the stored sales whose ship date falls on or after a chosen day, with their
// paid state, total and the one-line addresses of the customer and the ship-to customer. From
// it one sale is opened in the sales window or reprinted on printer 1, 2 or 3.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datepicker.h"
#include "platform/listview.h"
#include "platform/wnd.h"

// At most this many of the newest invoices are looked at.
constexpr int32_t kShipStatusInvoices = 3000;
// The right a reprint of an open sale on printer 1 or 2 asks.
constexpr int kRightPrintOpenSales = 100;

struct CShipStatusRow {
    std::string Texts[6];  // number, paid, total, ship date, customer, ship-to
};

// The rows of the newest invoices that pass the window's tests, in invoice order: ship date on
// or after day's 00:00, paid (or open sales shown), and with a customer or ship-to customer
// when only those are asked. False when "Invoices" cannot be opened (rows then untouched).
bool ShipStatusRows(const CDateTime& day, bool withAddressOnly, bool openSales, std::vector<CShipStatusRow>& rows);

// Reprints invoice on printer slot 0-2 as the print buttons do: an unreadable invoice prints
// nothing and selects no slot; an open sale on slot 0 or 1 asks the open-sale right; a sale with
// nothing for the slot says so on slots 0 and 1.
void PrintShippedSale(int32_t invoice, int slot);

class CShipStatus : public CDialog {
public:
    explicit CShipStatus(CWnd* parent = nullptr);

    int32_t ChosenInvoice = -1;

protected:
    BOOL OnInitDialog() override;
    void FillList();
    void OnOpen();
    void OnPrintReceipt();
    void OnPrintPacking();
    void OnPrintLabel();
    void OnDateChange(NMHDR* header, LRESULT* result);
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    void OnWithAddressOnly();
    void OnShowOpenSales();
    void PrintSelected(int slot);
    void EnableActions(bool enable);
    int SelectedRow() const;

    CListCtrl List;
    CMonthCalCtrl Calendar;
    DECLARE_MESSAGE_MAP()
};

// Runs the window; true after OK with the chosen invoice.
bool RunShipStatus(int32_t& invoice);
