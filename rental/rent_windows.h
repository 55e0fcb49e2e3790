#pragma once
// The two questions of a rental line as it is added: rent or sell the product, and the
// rental's start and return.
#include <string>

#include "platform/datepicker.h"
#include "platform/datetime.h"
#include "platform/wnd.h"

// DoModal's results of "Rent or Sale?".
constexpr int kRentChooseCancelled = 0;
constexpr int kRentChooseRent = 1;
constexpr int kRentChooseSale = 2;

class CRentChoose : public CDialog {
public:
    explicit CRentChoose(CWnd* parent = nullptr);
    std::string Description;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnRent();
    void OnSale();
    DECLARE_MESSAGE_MAP()
};

// A date's day with another date's time of day.
CDateTime JoinDateAndTime(const CDateTime& date, const CDateTime& time);

class CRentAsk : public CDialog {
public:
    explicit CRentAsk(CWnd* parent = nullptr);
    // Preset by the caller; after OK the rental's start, return and the days between them.
    CDateTime From;
    CDateTime To;
    double LengthDays = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    CDateTimeCtrl FromDate, FromTime, ToDate, ToTime;
};
