/*
 * Opens each choice window, waits for it to close and copies the choice out only after OK, so a
 * cancel leaves the caller's variables as they were.
 */
#include "tender/pay_choices.h"

#include "tender/pay_type_cc_select.h"
#include "tender/pay_type_select.h"

bool SelectPayType(float cashBack, uint8_t& payType, float& quickPayAmount) {
    CPayTypeSelect select;
    select.CashBack = cashBack;
    if (select.DoModal() != IDOK) return false;
    payType = select.PayType;
    quickPayAmount = select.Amount;
    return true;
}

bool SelectCardBrand(uint8_t& payType) {
    CPayTypeCCSelect select;
    if (select.DoModal() != IDOK) return false;
    payType = select.PayType;
    return true;
}
