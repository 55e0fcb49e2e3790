#pragma once
// "Quotes": the stored quotes of a date range; a left click loads one into the current sale, a
// right click offers Edit and Delete.
//
//     CFindQuote quotes;
//     if (quotes.DoModal() == IDOK) CurrentSale.Save();
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/datetime.h"
#include "platform/wnd.h"

constexpr int kQuoteListColumns = 5;
using CQuoteRow = std::array<std::string, kQuoteListColumns>;

// The rows of the quotes saved from start to end, both included, in quote-number order; none
// when "Quotes" cannot be opened.
std::vector<CQuoteRow> ListQuoteRows(const CDateTime& start, const CDateTime& end);

class CFindQuote : public CDialog {
public:
    explicit CFindQuote(CWnd* parent = nullptr);

    CDateTime Start = CDateTime::Now(), End = CDateTime::Now();
    int32_t SelectedQuote = 0;

protected:
    BOOL OnInitDialog() override;
    void OnDateChange(NMHDR* header, LRESULT* result);
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListRightClick(NMHDR* header, LRESULT* result);
    void OnEdit();
    void OnDelete();
    void FillList();
    bool TakeSelectedRow();

    CListCtrl List;
    DECLARE_MESSAGE_MAP()
};
