/*
 * Edits the tax settings with Head as the live working copy: leaving a rate or decimals box writes
 * that field into Head under HeadMutex, and Refresh then redraws the window from Head. A changed
 * decimals count also rebuilds the number formats that the samples are printed with. OnOK reads
 * the boxes once more, checks the decimals and passes the result to StoreTaxValues. Opened keeps
 * the values from the start, and OnCancel hands them to RestoreTaxValues.
 */
#include "app/tax_table.h"

#include <mutex>

#include "platform/button.h"
#include "platform/msgbox.h"
#include "resources/settings.h"
#include "store/head.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTaxTerms[3] = {33, 34, 35};
constexpr float kSample = 0.123456789f;

}  // namespace

BEGIN_MESSAGE_MAP(CTaxTable, CDialog)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_TAX_RATE1, IDC_TAX_RATE1 + 2, OnRateLeft)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_TAX_QTY_DECIMALS, IDC_TAX_PERCENT_DECIMALS, OnDecimalsLeft)
    ON_BN_CLICKED(IDC_TAX_ADDED, OnTaxAdded)
    ON_BN_CLICKED(IDC_TAX_INCLUDED, OnTaxIncluded)
END_MESSAGE_MAP()

CTaxTable::CTaxTable(CWnd* parent) : CDialog(IDD_TAXTABLE, parent) {}

BOOL CTaxTable::OnInitDialog() {
    CDialog::OnInitDialog();
    Tips.Create(this);
    Tips.Activate(TRUE);
    Tips.AddTool(GetDlgItem(IDC_TAX_SEPARATELY), "Show Taxes separately.");
    Tips.AddTool(GetDlgItem(IDC_TAX_ADDED), "Taxes are added to the price of items (USA).");
    Tips.AddTool(GetDlgItem(IDC_TAX_INCLUDED), "Taxes are included in the price of items.");
    {
        std::lock_guard lock(HeadMutex);
        Opened = TaxValuesOf(Head);
    }
    Choice = Opened.TaxMode <= 1 ? Opened.TaxMode : -1;
    // An id of 0 leaves both buttons clear, which stands for no tax. The buttons must be set
    // before Refresh, because it reads Choice back from them.
    CheckRadioButton(IDC_TAX_ADDED, IDC_TAX_INCLUDED, Choice < 0 ? 0 : IDC_TAX_ADDED + Choice);
    CheckDlgButton(IDC_TAX_SEPARATELY, Opened.ShowTaxesSeparately ? BST_CHECKED : BST_UNCHECKED);
    Refresh();
    return TRUE;
}

BOOL CTaxTable::PreTranslateMessage(MSG* msg) {
    // The tooltip control sees the mouse only through the messages relayed here.
    Tips.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

int CTaxTable::ReadChoice() const {
    if (IsDlgButtonChecked(IDC_TAX_ADDED)) return 0;
    if (IsDlgButtonChecked(IDC_TAX_INCLUDED)) return 1;
    return -1;
}

// Fills the boxes from Head, not from what they hold, so a handler has to write its field to Head
// first.
void CTaxTable::Refresh() {
    Choice = ReadChoice();
    CTaxValues v;
    {
        std::lock_guard lock(HeadMutex);
        v = TaxValuesOf(Head);
    }
    for (int i = 0; i < 3; ++i) {
        SetDlgItemText(IDC_TAX_LABEL1 + i, TermTable.Term(kTaxTerms[i]) + "%");
        SetDlgItemText(IDC_TAX_RATE1 + i, FormatTaxPercent(v.TaxRates[i]));
    }
    SetDlgItemText(IDC_TAX_ROUNDING, FormatNumber(v.CashRounding));
    CheckDlgButton(IDC_TAX_QUEBEC, v.Tax2OnTax1 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_TAX_QTY_DECIMALS, std::to_string(v.QtyDecimals));
    SetDlgItemText(IDC_TAX_TAX_DECIMALS, std::to_string(v.TaxPercentDecimals));
    SetDlgItemText(IDC_TAX_PERCENT_DECIMALS, std::to_string(v.PercentDecimals));
    SetDlgItemText(IDC_TAX_SAMPLE1, FormatQty(kSample));
    SetDlgItemText(IDC_TAX_SAMPLE1 + 1, FormatTaxPercent(kSample));
    SetDlgItemText(IDC_TAX_SAMPLE1 + 2, FormatPercent(kSample));
    // Tax on tax can be chosen only while taxes are added; with included taxes or none the box is
    // greyed.
    GetDlgItem(IDC_TAX_QUEBEC)->EnableWindow(Choice == 0);
}

void CTaxTable::OnRateLeft(UINT id) {
    const float rate = ParseNumber(GetDlgItemText(static_cast<int>(id)));
    {
        std::lock_guard lock(HeadMutex);
        // The three rate ids are consecutive, so the id's distance from the first picks the field:
        // the second box gives 1, TaxRate2.
        float* rates[3] = {&Head.TaxRate1, &Head.TaxRate2, &Head.TaxRate3};
        *rates[id - IDC_TAX_RATE1] = rate;
    }
    Refresh();
}

void CTaxTable::OnDecimalsLeft(UINT id) {
    const std::string text = GetDlgItemText(static_cast<int>(id));
    int decimals = 0;
    // Text that is no number gives no decimals; a number the byte cannot hold is refused.
    if (!ReadWholeNumber(text, 0, 255, decimals) && ReadWholeNumber(text, INT32_MIN, INT32_MAX, decimals)) {
        AfxMessageBox("Enter an integer between 0 and 255.", MB_OK | MB_ICONEXCLAMATION);
        Refresh();
        return;
    }
    // "300" was refused above, while "abc" fails both reads and comes this far. The range test
    // keeps the cast from wrapping, as 300 would become 44.
    if (decimals < 0 || decimals > 255) decimals = 0;
    {
        std::lock_guard lock(HeadMutex);
        uint8_t* fields[3] = {&Head.QtyDecimals, &Head.TaxPercentDecimals, &Head.PercentDecimals};
        *fields[id - IDC_TAX_QTY_DECIMALS] = static_cast<uint8_t>(decimals);
    }
    // The formats must be rebuilt before Refresh, or the samples would still show the old
    // decimals.
    InitNumberFormats();
    Refresh();
}

void CTaxTable::OnTaxAdded() { Refresh(); }

void CTaxTable::OnTaxIncluded() {
    {
        std::lock_guard lock(HeadMutex);
        // Cleared in Head so that Refresh unticks the box it also disables.
        Head.Tax2OnTax1 = 0;
    }
    Refresh();
}

void CTaxTable::OnOK() {
    CTaxValues v;
    {
        std::lock_guard lock(HeadMutex);
        v = TaxValuesOf(Head);
    }
    Choice = ReadChoice();
    v.CashRounding = CashRoundingFromText(GetDlgItemText(IDC_TAX_ROUNDING));
    // Rates are read again because Enter can press OK while a box still has the focus, before its
    // kill-focus handler has run.
    for (int i = 0; i < 3; ++i) v.TaxRates[i] = ParseNumber(GetDlgItemText(IDC_TAX_RATE1 + i));
    uint8_t* decimals[3] = {&v.QtyDecimals, &v.TaxPercentDecimals, &v.PercentDecimals};
    for (int i = 0; i < 3; ++i) {
        const std::string text = GetDlgItemText(IDC_TAX_QTY_DECIMALS + i);
        int value = 0;
        if (!ReadWholeNumber(text, 0, 255, value) && ReadWholeNumber(text, INT32_MIN, INT32_MAX, value)) {
            AfxMessageBox("Enter an integer between 0 and 255.", MB_OK | MB_ICONEXCLAMATION);
            GetDlgItem(IDC_TAX_QTY_DECIMALS + i)->SetFocus();
            // Leaves the window open with nothing stored, since StoreTaxValues comes after all
            // three checks.
            return;
        }
        *decimals[i] = static_cast<uint8_t>(value >= 0 && value <= 255 ? value : 0);
    }
    v.Tax2OnTax1 = IsDlgButtonChecked(IDC_TAX_QUEBEC) != 0;
    v.ShowTaxesSeparately = IsDlgButtonChecked(IDC_TAX_SEPARATELY) != 0;
    v.TaxMode = Choice < 0 ? 255 : static_cast<uint8_t>(Choice);
    StoreTaxValues(v);
    EndDialog(IDOK);
}

void CTaxTable::OnCancel() {
    // Needed because rates and decimals reached Head while the window was open.
    RestoreTaxValues(Opened);
    CDialog::OnCancel();
}
