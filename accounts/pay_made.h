#pragma once
// "Payment Activity": the payments of a period, of one invoice or of all, with their total; a
// payment booked by mistake is deleted here.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/listview.h"
#include "platform/wnd.h"

constexpr int kPayMadeColumns = 10;
constexpr int kPayMadeIdColumn = 9;
constexpr int kPayMadeRowLimit = 1000;
constexpr int kRightDeleteActivityPayment = 71;
constexpr const char* kPayMadeHeld = "Can not delete payment\n\nThis sale is open in another computer.";

using CPayMadeRow = std::array<std::string, kPayMadeColumns>;

// The rows the list shows: the 1,000 newest matches (filter negative: every payment), oldest
// first, and the "Totals" row second (first when nothing matched).
std::vector<CPayMadeRow> PayMadeRows(int32_t filter, CDateTime from, CDateTime to);

class CPayMade : public CDialog {
public:
    explicit CPayMade(CWnd* parent = nullptr);

    int32_t Filter = -1;
    CDateTime From = CDateTime::Invalid();
    CDateTime To = CDateTime::Invalid();

    void FillList();

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnDateRange();
    void OnFilterChanged();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnDelete();
    void OnGo() {}

    CListCtrl List;
    DECLARE_MESSAGE_MAP()
};
