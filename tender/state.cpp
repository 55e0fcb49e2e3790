/*
 * Returns the tender state to empty or default values in memory; nothing here calls Save, so the
 * stored card-processor record stays.
 */
#include "tender/state.h"

#include "tender/card_rules.h"
#include "tender/card_service.h"
#include "tender/giftcards.h"
#include "tender/pay_type_select.h"
#include "tender/payments.h"
#include "tender/pccharge.h"

void ResetTenderState() {
    PCChargeSettings = CPCChargeSet();
    SwipedCardText.clear();
    SetTenderedSale(nullptr);
    SetPaymentShare(nullptr);
    SetCardService(nullptr);
    ResetGiftCardMarking();
}
