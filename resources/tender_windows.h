#pragma once
// The tender windows: the tender window "Pay Method", the "Payment Methods" settings and
// "Credit Card Select".
#include <array>
#include <cstdint>

#include "platform/wintypes.h"

// ---- The tender window ----
constexpr UINT IDD_PAYTYPE_SELECT = 182;
constexpr int IDC_PTS_PAYTYPE = 1482;      // 1482-1496: the pay-type buttons
constexpr int kPayTypeButtons = 15;
constexpr int IDC_PTS_EXACT = 1460;
constexpr int IDC_PTS_QUICK = 1461;        // 1461-1466: quick cash buttons 1-6
constexpr int IDC_PTS_FOODSTAMP = 1467;
constexpr int IDC_PTS_CALCULATOR = 1468;
constexpr int IDC_PTS_HANDLING = 1469;
constexpr int IDC_PTS_CASHBACK = 1470;
constexpr int IDC_PTS_FOODSTAMP_LABEL = 1471;
constexpr int IDC_PTS_CALCULATOR_LABEL = 1472;
constexpr int IDC_PTS_HANDLING_LABEL = 1473;
constexpr int IDC_PTS_CASHBACK_LABEL = 1474;
constexpr int IDC_PTS_SUBTOTAL_FRAME = 1475;  // 1475-1479: subtotal, tax, total, cash back, balance
constexpr int IDC_PTS_BALANCE_FRAME = 1479;
constexpr int IDC_PTS_SWIPE = 1480;

// ---- "Payment Methods" ----
constexpr UINT IDD_PAYTYPES = 113;
// Its 15 rows, top to bottom, by pay type.
constexpr std::array<uint8_t, 15> kPayTypeRows = {1, 5, 6, 7, 8, 9, 11, 4, 10, 12, 13, 2, 17, 18, 3};
// The rows of the store's pay-type table that its columns show, left to right: offered (the
// description box), opens the drawer, opens the application, uses the processor, needs a customer.
constexpr std::array<int, 5> kPayTypeBoxRows = {0, 5, 2, 3, 1};
constexpr int kPayTypeDrawerRow = 5;
// The six types that can go through the card processor, marked "CC".
constexpr std::array<uint8_t, 6> kProcessorPayTypes = {4, 6, 7, 8, 9, 11};
constexpr bool CanUseProcessor(uint8_t payType) {
    for (uint8_t t : kProcessorPayTypes)
        if (t == payType) return true;
    return false;
}
// The check box of a table row's entry for a pay type of kPayTypeRows.
constexpr int PayTypeBoxId(uint8_t payType, int row) {
    const bool spare = payType == 17 || payType == 18;
    if (row == kPayTypeDrawerRow) return spare ? 1584 + (payType - 17) : 1571 + (payType - 1);
    return (spare ? 1524 + (payType - 17) : 1511 + (payType - 1)) + 15 * row;
}
constexpr int IDC_PT_CASHBACK = 1590;
constexpr int IDC_PT_APPLICATION = 1591;
constexpr int IDC_PT_LOCATE = 1592;
constexpr int IDC_PT_HYPERCOM = 1593;
constexpr int IDC_PT_PCCHARGE = 1594;
constexpr int IDC_PT_TERMINOLOGY = 1595;

// ---- "Credit Card Select" ----
constexpr UINT IDD_PAYTYPE_CCSELECT = 526;
constexpr int IDC_CCS_CARD = 1601;         // 1601-1606: the six card buttons
constexpr int IDC_CCS_LABEL = 1611;        // 1611-1616: their labels
constexpr int kCardSelectSlots = 6;

// Icons of the tender windows.
constexpr UINT IDI_HANDLING = 333;
constexpr UINT IDI_CASHBACK = 401;
constexpr UINT IDI_CALCULATOR = 642;
constexpr UINT IDI_FOODSTAMP = 644;
constexpr UINT IDI_CARD_VISA = 527;
constexpr UINT IDI_CARD_MC = 528;
constexpr UINT IDI_CARD_DISCOVER = 529;
constexpr UINT IDI_CARD_SPARE = 531;
constexpr UINT IDI_CARD_AMEX = 594;
constexpr UINT IDI_CARD_DEBIT = 500;
