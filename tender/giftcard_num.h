#pragma once
// "Input Card Number": asks for a gift card's number when one is sold or pays. OK leaves the
// number, at most 29 characters, in Number.
#include <string>

#include "platform/edit.h"
#include "platform/wnd.h"

class CGiftCardNum : public CDialog {
public:
    explicit CGiftCardNum(CWnd* parent = nullptr);

    std::string Prompt;  // the caption
    float Amount = 0;    // shown in "Value"; 0 hides it
    std::string Number;

    static constexpr UINT kShowMessage = 0x800A;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;

    CEdit NumberBox;
};

// Asks in the window: true after OK with the number typed, at most 29 characters.
bool AskGiftCardNumber(const std::string& caption, float amount, std::string& number);
