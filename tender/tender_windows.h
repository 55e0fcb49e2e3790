#pragma once
// The windows that the tender and the finish open in other subsystems: the payment-type and
// card-brand choices, and the part-payment and gift-card number windows. The
// sale engine reaches them only through
// TenderWindows(), so that the subsystems that own them can install the real ones; the
// stand-ins below answer Cancel and show nothing.
#include <cstdint>
#include <string>

class CSale;
struct CPayment;

// What the part-payment window is given, and what it answers after OK (it has written the
// payment record itself).
struct CPartPayment {
    float Amount = 0;
    float Handling = 0;
    float Total = 0;
    int32_t InvoiceNumber = -1;
    uint16_t Customer = 0;
    CSale* Sale = nullptr;
    std::string Caption;

    float Paid = 0;
    uint8_t PayType = 0;
    int32_t PaymentNumber = -1;
    float Change = 0;
};

class CTenderWindows {
public:
    virtual ~CTenderWindows() = default;

    // "Paytype Select", shown with the cash back asked so far (0 or negative). True after OK
    // with the pay type and, for quick pay (16), its amount.
    virtual bool SelectPayType(float cashBack, uint8_t& payType, float& quickPayAmount);
    // "Credit Card Select": true after OK with the card's pay type.
    virtual bool SelectCardBrand(uint8_t& payType);
    // "Payment Method": true after OK with the answer fields of payment filled.
    virtual bool AddPartPayment(CPartPayment& payment);
    // The gift-card number window: true after OK with the number typed.
    virtual bool AskGiftCardNumber(const std::string& caption, float amount, std::string& number);
};

// The windows in use: the installed ones, or the stand-ins.
CTenderWindows& TenderWindows();
// Installs a set (not owned); nullptr puts the stand-ins back.
void SetTenderWindows(CTenderWindows* windows);
