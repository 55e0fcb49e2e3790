/*
 * Runs three windows around the printer slots. CPrinterSetup and CPrinterSelect work on their
 * public members, which hold the starting values and, after OK, the results; they store nothing
 * themselves. CPrintOption instead prints straight away on slot 0. List positions matter, since a
 * list index serves as the style or filter number itself.
 */
#include "print/printerwindows.h"

#include "platform/controls.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/printcontext.h"
#include "print/printjobs.h"
#include "resources/printers.h"
#include "store/localset.h"
#include "terms/termtable.h"

namespace {
// The order must follow the kStyle constants 0 to 6: OnStyleChanged compares the index with
// kStyleShippingLabel.
const char* const kStyleNames[] = {"Roll Receipt", "Roll List", "Invoice Receipt", "Invoice List",
                                   "Roll Quote",   "Invoice Quote", "Shipping Label"};
// Same order as the values of PrintContext.ItemFilter.
const char* const kFilterNames[] = {"Print All items", "Print Matching items", "Print New items"};
// The check boxes' words: "Print Receipt", "Print Packing", "Print Label", "Printer 4" ...
constexpr int kPrinterTerms[6] = {166, 63, 135, 170, 397, 497};
}  // namespace

// ---- Printer Setup ----
BEGIN_MESSAGE_MAP(CPrinterSetup, CDialog)
    ON_CBN_SELCHANGE(IDC_SETUP_STYLE, OnStyleChanged)
END_MESSAGE_MAP()

CPrinterSetup::CPrinterSetup(CWnd* parent) : CDialog(IDD_PRINTER_SETUP, parent) {}

BOOL CPrinterSetup::OnInitDialog() {
    CDialog::OnInitDialog();
    auto* styles = static_cast<CComboBox*>(GetDlgItem(IDC_SETUP_STYLE));
    for (const char* name : kStyleNames) styles->AddString(name);
    auto* filters = static_cast<CComboBox*>(GetDlgItem(IDC_SETUP_FILTER));
    for (const char* name : kFilterNames) filters->AddString(name);
    // The base call exchanged data while the lists were still empty, so the selection has to be
    // set again now.
    UpdateData(FALSE);
    // Reads the controls back, so it must follow the line above or Style would be lost.
    OnStyleChanged();
    return TRUE;
}

void CPrinterSetup::DoDataExchange(CDataExchange* dx) {
    DDX_CBIndex(dx, IDC_SETUP_STYLE, Style);
    DDX_CBIndex(dx, IDC_SETUP_FILTER, ItemFilter);
    // An int takes the entry, so 300 reaches the range check as 300 and not as the 44 a byte would
    // hold.
    int copies = Copies;
    DDX_Text(dx, IDC_SETUP_COPIES, copies);
    if (!dx->m_bSaveAndValidate || dx->Failed) return;
    if (copies < 0 || copies > 3) {
        AfxMessageBox("Please enter an integer between 0 and 3.", MB_OK | MB_ICONEXCLAMATION);
        // Copies keeps its earlier value when the entry is refused.
        dx->Fail();
        return;
    }
    Copies = static_cast<uint8_t>(copies);
}

void CPrinterSetup::OnStyleChanged() {
    // Style is exchanged before the copies, so it is current below even when the copies entry
    // fails.
    UpdateData(TRUE);
    GetDlgItem(IDC_SETUP_FILTER)->EnableWindow(Style != kStyleShippingLabel);
}

// ---- Select Printers ----
CPrinterSelect::CPrinterSelect(CWnd* parent) : CDialog(IDD_PRINTER_SELECT, parent) {}

BOOL CPrinterSelect::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < 6; ++i) {
        SetDlgItemText(IDC_SELECT_PRINTER1 + i,
                       StrFormatStrStr("%s (%s)", TermTable.Term(kPrinterTerms[i]), FieldText(LocalSet.SlotDevice[i])));
        // A Mask of 5 ticks printers 1 and 3.
        CheckDlgButton(IDC_SELECT_PRINTER1 + i, (Mask >> i) & 1);
    }
    return TRUE;
}

void CPrinterSelect::OnOK() {
    // Rebuilt from the six boxes alone, so bits 6 and 7 of an earlier mask do not survive OK.
    Mask = 0;
    for (int i = 0; i < 6; ++i)
        if (IsDlgButtonChecked(IDC_SELECT_PRINTER1 + i)) Mask |= static_cast<uint8_t>(1u << i);
    Text = PrinterMaskText(Mask);
    CDialog::OnOK();
}

// A mask of 13 (binary 1101) gives "1,3,4"; a mask of 0 gives an empty text.
std::string PrinterMaskText(uint8_t mask) {
    std::string text;
    for (int i = 0; i < 6; ++i) {
        if (!((mask >> i) & 1)) continue;
        text += text.empty() ? StrFormatInt("%i", i + 1) : StrFormatInt(",%i", i + 1);
    }
    return text;
}

// ---- Print Receipt ----
BEGIN_MESSAGE_MAP(CPrintOption, CDialog)
    ON_BN_CLICKED(IDC_PRINT_RECEIPT, OnPrintReceipt)
END_MESSAGE_MAP()

CPrintOption::CPrintOption(CWnd* parent) : CDialog(IDD_PRINT_OPTION, parent) {}

// A reprint never opens the drawer.
void CPrintOption::OnPrintReceipt() {
    PrintContext.DrawerPending = 0;
    PrintOnPrinter(0);
}
