#pragma once
// Group sales: what was sold of each group of products over a period, products grouped by
// their attribute values (size, color, binding, edition: entries of the lists "Mod 1" to
// "Mod 4"), optionally narrowed to a department, a category and a supplier. The window
// "Custom" builds the table in its list and sends it to the large report window.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/datepicker.h"
#include "platform/datetime.h"
#include "platform/listview.h"
#include "platform/wnd.h"
#include "reportview/report_frame.h"

constexpr int kGroupSalesLayout = 0x17;
constexpr int kGroupAttributes = 4;  // size, color, binding, edition
constexpr int kGroupColumns = 7;     // edition, binding, color, size, stock, sold, amount

// The filters by name; an empty name, or one its list lacks, does not narrow.
struct CGroupFilters {
    std::string Department, Category, Supplier;
};

using CGroupRow = std::array<std::string, kGroupColumns>;

// The table of from..to (both included), attribute k ticked in ticked[k]. Every group of
// products with sales comes in list order, edition outermost and size innermost; a name stands
// on the first row of its block only. With no box ticked: the group of all products sold, then
// an empty row. False when the work tables cannot be had or "Invoices" exists but cannot be
// read (both said); rows are then left as they were. step, when given, hears each step's name.
bool BuildGroupSales(CDateTime from, CDateTime to, const CGroupFilters& filters,
                     const std::array<bool, kGroupAttributes>& ticked, std::vector<CGroupRow>& rows,
                     const std::function<void(const char* name)>& step = {});

// "Product Sales by Group": the rows as they stand, under the filters' names.
CReportFields GroupSalesReport(const std::vector<CGroupRow>& rows, const CGroupFilters& filters);

// The group sales window ("Custom").
class CReportCustom1 : public CDialog {
public:
    explicit CReportCustom1(CWnd* parent = nullptr);

    CDateTime From;
    CDateTime To;

protected:
    BOOL OnInitDialog() override;
    void OnDates();
    void OnClear();
    void OnGo();
    void OnSendTo();
    void ShowPeriod();
    CGroupFilters Filters() const;
    std::vector<CGroupRow> Rows() const;

    CListCtrl List;
    DECLARE_MESSAGE_MAP()
};
