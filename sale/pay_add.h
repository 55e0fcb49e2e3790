#pragma once
// "Payment Method": takes one payment of a chosen pay type, asks its amount, redeems a gift card
// and posts the payment record itself. OK means one payment was posted; the caller reads
// PayType, PaymentNumber, Amount (what was posted) and Change.
#include <cstdint>
#include <string>

#include "platform/dc.h"
#include "platform/wnd.h"
#include "resources/giftcards.h"

class CSaleRecord;
struct CPayment;

class CPayAdd : public CDialog {
public:
    explicit CPayAdd(CWnd* parent = nullptr);
    ~CPayAdd() override = default;

    uint8_t PayType = 0;
    uint8_t ButtonPayTypes[kPayAddButtons] = {};
    int32_t PaymentNumber = -1;
    float Amount = 0;          // in: the amount due (0 = none given); out: the amount paid
    float HandlingCharge = 0;
    float SaleTotal = 0;
    float Change = 0;
    uint16_t CustomerNumber = 0;
    int32_t InvoiceNumber = -1;
    std::string CaptionText;
    const CSaleRecord* Sale = nullptr;  // whose payments the summary lists; none = no summary

protected:
    BOOL OnInitDialog() override;
    void OnPayTypeButton(UINT id);
    void ShowPaymentSummary();
    bool PayByGiftCard();
    bool PayByOtherType();
    bool PostPayment(CPayment& payment);

    CFont SummaryFont;
    DECLARE_MESSAGE_MAP()
};

// The summary of the sale's payments: one "%-10s %9s" line a payment, the rule, total, paid
// and due.
std::string PaymentSummaryText(const CSaleRecord& sale);
// The pay types the buttons offer, in button order: 0-13 without terms, deposit and split,
// those the store offers, at most 11.
int OfferedPayAddTypes(uint8_t (&types)[kPayAddButtons]);
