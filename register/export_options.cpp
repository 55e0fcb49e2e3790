/*
 * Offers the sales exports as a row of buttons and records the one picked in ExportChoice. One
 * index ties everything together: the row in kChoices, the button's control id and the stored
 * choice. The writer named in a row decides whether its button can be used, and ExportChoiceRow
 * gives other code the file name, filter and writer for a choice.
 */
#include "register/export_options.h"

#include "resources/export_options.h"
#include "sale/sales_export.h"

namespace {

constexpr const char* kFilterProducts = "SoldProducts (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr const char* kFilterSales = "Sales (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr const char* kFilterIif = "SalesQB (*.iif)|*.iif|All Files (*.*)|*.*||";

// Fills the gaps in the table and also answers for an index outside it. It must be defined before
// kChoices, which copies it.
const CExportChoice kNoChoice{false, ".txt", "SoldProducts.txt", kFilterProducts, CExportWriter::None, false};
// Rows come in threes: two with the same writer and file name but opposite flags, then an empty
// one. Moving a row changes which button it belongs to.
const CExportChoice kChoices[kExportChoices] = {
    {true, ".txt", "SoldProducts.txt", kFilterProducts, CExportWriter::ProductsSold, false},
    {false, ".txt", "SoldProducts.txt", kFilterProducts, CExportWriter::ProductsSold, true},
    kNoChoice,
    {true, ".txt", "SalesSummary.txt", kFilterSales, CExportWriter::SalesSummary, false},
    {false, ".txt", "SalesSummary.txt", kFilterSales, CExportWriter::SalesSummary, true},
    kNoChoice,
    {true, ".iif", "SalesQB.iif", kFilterIif, CExportWriter::SalesIif, false},
    {false, ".iif", "SalesQB.iif", kFilterIif, CExportWriter::SalesIif, true},
    kNoChoice,
    {true, ".txt", "Sales.txt", kFilterSales, CExportWriter::SalesTransfer, false},
    {false, ".txt", "Sales.txt", kFilterSales, CExportWriter::SalesTransfer, true},
    kNoChoice,
};

}  // namespace

// Accepts any number, including the -1 that OnOK stores when no button is checked.
const CExportChoice& ExportChoiceRow(int32_t choice) {
    return choice >= 0 && choice < kExportChoices ? kChoices[choice] : kNoChoice;
}

// True for rows 0, 1, 3, 4, 6 and 7. The SalesTransfer rows 9 and 10 fall to the default together
// with the empty ones.
bool ExportChoiceAvailable(int32_t choice) {
    switch (ExportChoiceRow(choice).Writer) {
    case CExportWriter::ProductsSold:
    case CExportWriter::SalesSummary:
    case CExportWriter::SalesIif: return true;
    default: return false;
    }
}

CExportOptionsDlg::CExportOptionsDlg(CWnd* parent) : CDialog(IDD_EXPORT_OPTIONS, parent) {}

BOOL CExportOptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int n = 0; n < kExportChoices; ++n) {
        // Relies on the buttons having consecutive ids from IDC_EX_FIRST_CHOICE on.
        GetDlgItem(IDC_EX_FIRST_CHOICE + n)->EnableWindow(ExportChoiceAvailable(n));
        CheckDlgButton(IDC_EX_FIRST_CHOICE + n, n == ExportChoice ? 1 : 0);
    }
    return TRUE;
}

void CExportOptionsDlg::OnOK() {
    // Stays -1 if nothing is checked; if several were, the last would win.
    ExportChoice = -1;
    for (int n = 0; n < kExportChoices; ++n)
        if (IsDlgButtonChecked(IDC_EX_FIRST_CHOICE + n)) ExportChoice = n;
    CDialog::OnOK();
}
