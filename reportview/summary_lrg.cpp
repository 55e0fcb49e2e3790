/*
 * Fills the large report window from the report's title and body on opening, and hands column
 * widths and the landscape choice back through the members on OK. The list must be subclassed
 * before columns and rows go in, and columns come before rows.
 */
#include "reportview/summary_lrg.h"

#include "platform/button.h"
#include "reportview/report_text.h"
#include "reportview/reportprinter.h"
#include "resources/report_windows.h"

BEGIN_MESSAGE_MAP(CSummaryLrg, CReportWindow)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_SUMMARY_LANDSCAPE, OnLandscape)
END_MESSAGE_MAP()

CSummaryLrg::CSummaryLrg(CWnd* parent) : CReportWindow(IDD_SUMMARY_LRG, parent) {}

BOOL CSummaryLrg::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_SUMMARY_LIST, this);
    ComposeTitle();
    SetDlgItemText(IDC_SUMMARY_CAPTION, CaptionBoxText(Title));
    MakeReportFont();
    InsertColumns();
    InsertRows(Body, true);
    CheckDlgButton(IDC_SUMMARY_LANDSCAPE, Landscape ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CSummaryLrg::OnOK() {
    // Comes before CDialog::OnOK, which ends the dialog.
    TakeColumnWidths();
    ReportFont.DeleteObject();
    CDialog::OnOK();
}

void CSummaryLrg::OnLandscape() { Landscape = IsDlgButtonChecked(IDC_SUMMARY_LANDSCAPE) == BST_CHECKED ? 1 : 0; }

HBRUSH CSummaryLrg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    HBRUSH brush = CWnd::OnCtlColor(dc, control, kind);
    // Lets the background show behind the caption's text; the brush stays the one the base class
    // chose.
    if (control && control->GetDlgCtrlID() == IDC_SUMMARY_CAPTION) dc->SetBkMode(TRANSPARENT);
    return brush;
}
