#pragma once
// "Payouts": the cash paid out of the drawer in a period (payments of pay type 15, written by
// the pay-out command), oldest first, with their total. It only reads.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/listview.h"
#include "platform/wnd.h"

constexpr uint8_t kPayPayOut = 15;
// A larger period shows only its latest payouts.
constexpr int kPayoutsListed = 1000;

struct CPayoutRow {
    std::string Texts[5];  // date and time, amount, reason, cashier, payment number
};

// The payouts dated from from to to, both included, oldest first, and their sum; the latest
// kPayoutsListed when there are more. Deleted payments and those with no valid date are left
// out. A file that cannot be read gives none.
std::vector<CPayoutRow> PayoutRows(const CDateTime& from, const CDateTime& to, double& total);

class CPayouts : public CDialog {
public:
    explicit CPayouts(CWnd* parent = nullptr);

    CDateTime RangeStart;
    CDateTime RangeEnd;

protected:
    BOOL OnInitDialog() override;
    void OnDateRange();
    void FillList();

    CListCtrl List;
    DECLARE_MESSAGE_MAP()
};
