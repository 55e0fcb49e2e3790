// "Z-Out History": the stored Z-outs of a date range, and the report of the one clicked.
#include <stdexcept>
#include <string>

#include "platform/datepicker.h"
#include "recon/recon.h"
#include "recon/zout_list.h"
#include "reportview/summary.h"
#include "resources/recon.h"
#include "store/globalsettings.h"
#include "store/zout.h"
#include "terms/termtable.h"

namespace {

// The key under which BuildReport reads the report window's column widths and landscape flag, and
// stores them again.
constexpr int kZOutReportLayout = 0x1d;

struct CColumn {
    int Term;  // 0: the text below
    const char* Text;
    int Width;
    int Format;
};
// The order must match the columns of CZOutRow, since FillZOutList writes its texts by index. The
// number has to stay in column 0, because BuildReport reads it back from there.
const CColumn kColumns[] = {
    {0, "#", 50, LVCFMT_LEFT},      {8, "", 90, LVCFMT_LEFT},   {223, "", 119, LVCFMT_LEFT},
    {555, "", 119, LVCFMT_LEFT},    {37, "", 90, LVCFMT_RIGHT}, {126, "", 55, LVCFMT_RIGHT},
};

}  // namespace

BEGIN_MESSAGE_MAP(CZListDlg, CDialog)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_ZL_FROM, OnDateChange)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_ZL_TO, OnDateChange)
    ON_NOTIFY(NM_CLICK, IDC_ZL_LIST, OnListClick)
END_MESSAGE_MAP()

CZListDlg::CZListDlg(CWnd* parent) : CDialog(IDD_ZOUT_LIST, parent), From(CDateTime::Now()), To(From) {}

BOOL CZListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_ZL_LIST, this);
    int n = 0;
    for (const CColumn& c : kColumns)
        List.InsertColumn(n++, c.Term ? TermTable.Term(c.Term) : c.Text, c.Format, c.Width);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    ZOutDateRange(From, To);
    FillZOutList(List, From, To);
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_ZL_FROM))->SetTime(From);
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_ZL_TO))->SetTime(To);
    return TRUE;
}

// Both pickers share this handler, so both ends of the range are read again, whichever one
// changed.
void CZListDlg::OnDateChange(NMHDR*, LRESULT* result) {
    *result = 0;
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_ZL_FROM))->GetTime(From);
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_ZL_TO))->GetTime(To);
    FillZOutList(List, From, To);
}

void CZListDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    BuildReport();
}

void CZListDlg::BuildReport() {
    // The search starts before the first row and gives -1 when no row is selected, as after a
    // click on the empty part of the list.
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    uint32_t number = 0;
    try {
        // The cell text is the only link back to the record: "00042" is read in base 10 as 42,
        // leading zeros and all. std::stoul throws on text without digits or on a value out of
        // range, and the click then does nothing.
        number = static_cast<uint32_t>(std::stoul(List.GetItemText(row, 0)));
    } catch (const std::exception&) {
        return;
    }
    CZOutReport report;
    CChartTable chart;
    {
        // The block ends the wait cursor before the report window opens.
        CWaitCursor wait;
        if (!BuildZOutReport(number, report, chart)) return;
    }
    CSummary summary;
    summary.Aligns[0] = 0;
    for (int column = 1; column < 10; ++column) summary.Aligns[column] = 2;
    summary.Title = report.Title;
    summary.Header = report.Header;
    summary.Body = report.Body;
    int widths[kLayoutListColumns];
    int landscape = 0;
    // Without a stored layout, the window keeps the widths and orientation that CSummary starts
    // with.
    if (GlobalSettings.GetColumns(kZOutReportLayout, widths, landscape)) {
        for (int column = 0; column < 10; ++column) summary.Widths[column] = static_cast<uint8_t>(widths[column]);
        summary.Landscape = static_cast<uint8_t>(landscape);
    }
    summary.Chart = &chart;
    // The result is not looked at, so the layout is stored however the window is closed.
    summary.DoModal();
    for (int column = 0; column < 10; ++column) widths[column] = summary.Widths[column];
    (void)GlobalSettings.SetColumns(kZOutReportLayout, widths, summary.Landscape);
}
