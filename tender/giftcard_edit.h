#pragma once
// "Edit Gift Card": one card's date, price, balance and number. The number shows masked; a
// number typed over it replaces it. OK writes the card unless another register changed it
// since the window opened.
#include <cstdint>

#include "platform/datepicker.h"
#include "platform/wnd.h"
#include "tender/giftcards.h"

class CGiftCardEdit : public CDialog {
public:
    explicit CGiftCardEdit(CWnd* parent = nullptr);

    uint16_t Id = 0;
    CDateTime Date = CDateTime::Now();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    CDateTimeCtrl DatePicker;
    CGiftCard Seen{};        // the card as the window opened on it
    bool Found = false;
};

constexpr const char* kGiftCardChangedElsewhere = "This gift card was changed on another register.\n\nNothing was saved.";
constexpr const char* kGiftCardNumberTaken = "Another gift card has this number.\n\nNothing was saved.";
