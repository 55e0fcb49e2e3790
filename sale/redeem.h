#pragma once
// Points redemption: a line whose product names the points one unit costs (its Redeem points)
// can be had free by a customer who has the points. "Redeem" lists one row per unit the
// customer can afford; the ticked units become free lines and the customer's points go down.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/wnd.h"
#include "sale/sale.h"

// Options2 of a line redeemed for points; such a line is never offered again.
constexpr uint8_t kLineRedeemed = 0x08;

// One unit on offer.
struct CRedeemRow {
    int16_t Slot = 0;
    uint16_t Points = 0;
    bool Ticked = false;
};

// The Redeem points of each line's product (0 for a line without a description or product).
void ReadRedeemCosts(const CSale& sale, uint16_t (&costs)[kSaleItems]);
// The units on offer: one row per started unit of each line the points can pay for.
std::vector<CRedeemRow> RedeemRows(const CSale& sale, const uint16_t (&costs)[kSaleItems], int32_t points);
// Ticks or unticks a row. False, with nothing changed, when the points left cannot pay for it.
bool ToggleRedeemRow(CRedeemRow& row, int32_t& pointsLeft);
// Makes the ticked units free lines: a line of one unit or less itself, else one unit split off
// into a new line. A unit that finds no free slot stays as it is. Returns the points spent.
int32_t ApplyRedeemRows(CSale& sale, const std::vector<CRedeemRow>& rows);
// "Customer Points: 100", in the store's words.
std::string RedeemPointsText(int32_t points);

class CRedeemDlg : public CDialog {
public:
    explicit CRedeemDlg(CSale& sale, CWnd* parent = nullptr);

    // Offers the window when the store offers redemption and the sale's customer can afford a
    // unit; true when units were redeemed (the caller totals the sale again and reads the
    // customer again).
    static bool Offer(CSale& sale = CurrentSale);

    uint16_t RedeemCost[kSaleItems] = {};
    int32_t PointsLeft = 0;
    std::vector<CRedeemRow> Rows;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnClickList(NMHDR* header, LRESULT* result);
    void ShowPoints();

    CSale& Sale;
    CListCtrl List;
    CFont ListFont;
    DECLARE_MESSAGE_MAP()
};
