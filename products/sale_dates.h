#pragma once
// "Discount Item Control": the store-wide rule that sells every product at its Sale% discount
// or its second price within a sale-date period or two daily happy hours.
#include <cstdint>

#include "platform/datepicker.h"
#include "platform/wnd.h"

constexpr int kRightDiscountControl = 15;

class CSaleDates : public CDialog {
public:
    explicit CSaleDates(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    CDateTimeCtrl Start1, End1, Start2, End2;
    CDateTimeCtrl FirstDay, LastDay;
    CDateTime FirstValue, LastValue, Start1Value, End1Value, Start2Value, End2Value;
    int32_t Mode = 0;
};
