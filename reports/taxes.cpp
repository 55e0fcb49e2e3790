/*
 * Builds the tax report of a period by running the reconciliation with its tax section alone
 * switched on, then shows it in a report window. ReportTaxes asks for the period, TaxReportFields
 * fills title, captions and body, and ShowReport takes them. The body comes from the function
 * given to SetDrawerReportSource; its report options are shared settings in Head, changed for that
 * one call and then put back.
 */
#include "reports/taxes.h"

#include <algorithm>
#include <iterator>
#include <mutex>

#include "platform/msgbox.h"
#include "reports/reports.h"
#include "reportview/sales_range.h"
#include "reportview/summary.h"
#include "sale/invoice_scans.h"
#include "store/head.h"
#include "terms/datetext.h"

namespace {

constexpr int kTaxReportSlot = 0x15;
// Alignment codes as in the report windows: columns 2 and 7 to 10 are right-aligned, the others
// left.
constexpr uint8_t kTaxReportAligns[kReportColumns] = {0, 2, 0, 0, 0, 0, 2, 2, 2, 2};

DrawerReportSource& Source() {
    static DrawerReportSource source;
    return source;
}

// The reconciliation's report options, set to "Tax Details" alone while the text is made.
class CTaxDetailsOnly {
public:
    CTaxDetailsOnly() {
        // The lock covers the switch only and is free again while the text is made, so the source
        // can take HeadMutex itself.
        std::lock_guard lock(HeadMutex);
        Tips = Head.ReconTipDetails;
        Payments = Head.ReconPaymentDetails;
        Departments = Head.ReconDepartments;
        Categories = Head.ReconCategories;
        Taxes = Head.ReconTaxDetails;
        Head.ReconTipDetails = Head.ReconPaymentDetails = Head.ReconDepartments = Head.ReconCategories = 0;
        Head.ReconTaxDetails = 1;
    }
    // Runs on leaving the scope, also when the source throws, so the store's own options come back
    // either way.
    ~CTaxDetailsOnly() {
        std::lock_guard lock(HeadMutex);
        Head.ReconTipDetails = Tips;
        Head.ReconPaymentDetails = Payments;
        Head.ReconDepartments = Departments;
        Head.ReconCategories = Categories;
        Head.ReconTaxDetails = Taxes;
    }
    CTaxDetailsOnly(const CTaxDetailsOnly&) = delete;
    CTaxDetailsOnly& operator=(const CTaxDetailsOnly&) = delete;

private:
    uint8_t Tips, Payments, Departments, Categories, Taxes;
};

// Dash rules of the reconciliation would act as mark-up: every run of dashes becomes one.
std::string WithSingleDashes(const std::string& text) {
    // "a----b" becomes "a-b"; a lone dash stays.
    std::string single;
    single.reserve(text.size());
    for (char c : text)
        if (c != '-' || single.empty() || single.back() != '-') single += c;
    return single;
}

}  // namespace

void SetDrawerReportSource(DrawerReportSource source) { Source() = std::move(source); }

void TaxReportFields(CDateTime from, CDateTime to, CChartTable& chart, CReportFields& fields) {
    std::string storeHeader;
    {
        std::lock_guard lock(HeadMutex);
        storeHeader = Head.ReportHeaderText();
    }
    fields.Title = ReportLeadLine() + "\r\n" + storeHeader + "\r\nTax Report\r\nDate: " + FormatDateTime(from, 1) +
                   " - " + FormatDateTime(to, 1) + "\r\n\r\n";
    fields.Header = Word(22) + "\t" + Word(37) + "\r\n";
    std::string text;
    if (Source()) {
        const int32_t firstInvoice = FindInvoiceByDateLinear(from);
        // Must stand before the call, as the source picks its sections from these options.
        CTaxDetailsOnly taxDetails;
        text = Source()(from, to, firstInvoice, 0);
    }
    fields.Body = WithSingleDashes(text);
    std::copy(std::begin(kTaxReportAligns), std::end(kTaxReportAligns), fields.Aligns);
    chart.Clear();
    // The cleared chart is still passed, because a null Chart would select the large window.
    fields.Chart = &chart;
    fields.Slot = kTaxReportSlot;
}

void ReportTaxes() {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    CChartTable chart;
    CReportFields fields;
    TaxReportFields(range.Start, range.End, chart, fields);
    ShowReport(fields);
}
