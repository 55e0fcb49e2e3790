#pragma once
// "Backorders" (dialog 454): the current sale's lines, each line's outstanding quantity split
// between what stays on backorder and what ships now. OK prints the packing list, takes what
// ships out of stock and saves the sale.
#include <array>
#include <functional>

#include "platform/wnd.h"
#include "store/sale_record.h"

class CSale;

// What ships now: ordered - shipped - backordered.
float ShipNowQty(const CSaleItem& item);
// A typed backorder (below 0 taken as 0); one past the outstanding quantity is cut to it and
// true is returned, for the chord.
bool SetBackorderQty(CSaleItem& item, float backorder);
// A typed ship-now quantity (below 0 taken as 0); the rest of the outstanding quantity stays on
// backorder, and one past the outstanding quantity ships it all.
void SetShipNowQty(CSaleItem& item, float shipNow);
// Takes what ships now out of stock, marking it shipped, then saves the sale. False when the
// stock could not all be taken (what was taken stays marked, and the sale is saved).
bool ShipSaleNow(CSale& sale);

class CBackorder : public CDialog {
public:
    // printSale prints the current sale on a printer slot: the packing list.
    explicit CBackorder(CWnd* parent = nullptr, std::function<void(int slot)> printSale = {});
    ~CBackorder() override;

    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);

protected:
    BOOL OnInitDialog() override;
    void OnBackorderKillFocus(UINT id);
    void OnShipKillFocus(UINT id);
    void OnRowSetFocus(UINT id);
    void OnAutoCalculate();
    DECLARE_MESSAGE_MAP()

private:
    void ShowRows();
    void ShowRow(int r);
    void TakeBackorders();
    int Top() const;

    bool Ready = false;
    int TopLine = 0;
    std::array<float, kSaleItems> Stock{};
    // The lines' backorders as they were at opening: Cancel puts them back.
    std::array<float, kSaleItems> BackorderedAtOpen{};
    std::function<void(int)> PrintSale;
};

// Tools > Backorder on the current sale, which the caller has made this register's own.
void RunBackorder(const std::function<void(int slot)>& printSale);
