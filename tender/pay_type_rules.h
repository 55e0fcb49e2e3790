#pragma once
// What the tender windows work out from the store's pay-type table, apart from any window:
// which pay type each tender button takes, the settings window's box for each table entry, and
// the suggested cash amounts for a balance.
#include <array>
#include <cstdint>

#include "resources/tender_windows.h"
#include "store/payments.h"

struct CHead;

// The "Process Credit Cards" setting of the store.
bool CardProcessingOn();

// The tender window's pay-type buttons: the offered types among 0-18, in order, one button
// each, fifteen at most.

// Buttons below this many carry their F-key in the caption.
constexpr int kPayTypeFKeys = 12;
struct CPayTypeButton {
    uint8_t PayType = 0;  // 0: the button has no pay type
    bool Shown = false;   // a payment on account hides Terms, Deposit and Split in their places
};
using CPayTypeButtons = std::array<CPayTypeButton, kPayTypeButtons>;
// saleMode 1 tenders a sale, 0 takes a payment on account.
CPayTypeButtons AssignPayTypeButtons(const CHead& head, int saleMode);

// ---- The "Payment Methods" window (its rows and box ids: resources/tender_windows.h) ----
// The window's opening fix of the table: Terms, Deposit and store credit need a customer, type
// 0 is never offered.
void FixPayTypeTable(CHead& head);
// What OK writes besides the boxes: quick pay takes Cash's customer and drawer settings.
void CopyCashToQuickPay(CHead& head);

// ---- Quick cash ----
// Q[0] is the "Exact" amount, Q[1]-Q[6] the six quick cash buttons; 0 hides a button.
using CQuickCashAmounts = std::array<float, 7>;
// The amount rounded to the cash unit, worked in single precision.
float RoundToCashUnit(float amount, float unit);
// One bubble pass carrying zeros and larger amounts to the right.
void SortPassQuickCash(CQuickCashAmounts& q);
// A pass, the first of each equal neighbours cleared, another pass.
void TidyQuickCash(CQuickCashAmounts& q);
// The suggestions for the balance due, from the 14 denomination slots (ascending, 0 unused);
// all 0 when cash is not offered.
CQuickCashAmounts SetQuickCash(float amountDue, const float (&denominations)[14], float unit, bool cashOffered);
