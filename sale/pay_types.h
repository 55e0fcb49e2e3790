#pragma once
// The pay types the tender tells apart (0-20; cash is kPayCash of sale/totals.h, gift cards
// kPayTypeGiftCard of accounts/payments.h), and the one way the tender changes what a customer
// owes.
#include <cstdint>

#include "sale/totals.h"

class CCustomer;

constexpr uint8_t kPayNone = 0;
constexpr uint8_t kPayTerms = 2;
constexpr uint8_t kPayDeposit = 3;
constexpr uint8_t kPayDebit = 4;
constexpr uint8_t kPaySplit = 5;
constexpr uint8_t kPayVisa = 6;
constexpr uint8_t kPayCheque = 10;
constexpr uint8_t kPayFoodStamps = 12;
constexpr uint8_t kPayStoreCredit = 14;
constexpr uint8_t kPayQuick = 16;
constexpr uint8_t kPaySpareAccount1 = 17;
constexpr uint8_t kPaySpareAccount2 = 18;
constexpr uint8_t kPayCashBack = 19;
constexpr uint8_t kPayCreditCard = 20;

// Adds the amount to what the customer owes: stored at once (re-read inside the store's lock),
// and the record read back into customer. A sale without a stored customer changes only the
// copy.
void StoreDebtChange(CCustomer& customer, float amount);
