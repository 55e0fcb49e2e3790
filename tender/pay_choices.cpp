// The tender's two choices of a pay type: the tender window and the card brand window.
#include "tender/pay_type_cc_select.h"
#include "tender/pay_type_select.h"
#include "tender/tender_windows.h"

bool CTenderWindows::SelectPayType(float cashBack, uint8_t& payType, float& quickPayAmount) {
    CPayTypeSelect select;
    select.CashBack = cashBack;
    if (select.DoModal() != IDOK) return false;
    payType = select.PayType;
    quickPayAmount = select.Amount;
    return true;
}

bool CTenderWindows::SelectCardBrand(uint8_t& payType) {
    CPayTypeCCSelect select;
    if (select.DoModal() != IDOK) return false;
    payType = select.PayType;
    return true;
}
