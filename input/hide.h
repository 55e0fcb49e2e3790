#pragma once
// The backdrop: a maximised window without caption or controls that paints the shop's
// background picture ("BG.jpg", else "BG.gif", of the picture folder) over the whole screen and
// runs one step in front of it, so that nothing behind shows while a cashier answers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/dc.h"
#include "platform/picture.h"
#include "platform/wnd.h"

// The steps: 9 the password pad (Text is its prompt going in, the digits coming out); 7 the
// phone orders window and 8 the Select Sale window, each the caller's PhoneOrders or SelectSale
// (without one the step closes at once with OK); 3 the staff choice; every other mode (2
// To-Go Service, 4 RunBackdrop, 5 Table Status) closes at once with OK.
constexpr int32_t kHidePassword = 9;
constexpr int32_t kHidePhoneOrders = 7;
constexpr int32_t kHideStaff = 3;
constexpr int32_t kHideSelectSale = 8;
constexpr int32_t kHideBackdrop = 4;
constexpr int32_t kHideToGo = 2;
constexpr int32_t kHideTableStatus = 5;

class CHide : public CDialog {
public:
    explicit CHide(CWnd* parent = nullptr);
    ~CHide() override;

    int32_t Mode = 0;
    std::string Text;          // mode 9; a password after OK: the caller wipes it after its check
    uint8_t InOut1 = 0;        // mode 4: handed in and given back unchanged
    uint8_t InOut2 = 0;
    int32_t Value = 0;         // mode 4: handed in, not used
    int32_t ResultFlag = 0;    // mode 4: no step sets it yet
    uint8_t StaffIndex = 0;    // mode 3
    int32_t ChosenInvoice = 0; // mode 8
    std::function<void()> PhoneOrders;   // mode 7
    std::function<int32_t()> SelectSale; // mode 8: the invoice chosen

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPaint();
    void RunStep();

    CPicture Picture;
    bool PictureLoaded = false;
    DECLARE_MESSAGE_MAP()
};

// Runs the backdrop in mode 4 with the two bytes and the value; after OK gives the bytes back
// and answers the result flag; false after anything else.
bool RunBackdrop(uint8_t& first, uint8_t& second, int32_t value);
