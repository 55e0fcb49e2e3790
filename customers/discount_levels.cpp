/*
 * Loads, adjusts and stores the discount levels and runs the modal window that edits them. The
 * data travels as a CDiscountLevelForm of texts: LoadDiscountLevels fills it from Head, the window
 * shows it, and StoreDiscountLevels parses it back into Head through ChangeHead. Leaving an edit
 * box or clicking a mode leads to ApplyChange, which reads the controls, raises the columns, shows
 * the result and stores it.
 */
#include "customers/discount_levels.h"

#include <mutex>

#include "customers/customer_windows.h"
#include "platform/text.h"
#include "resources/discount_levels.h"
#include "store/head.h"
#include "terms/numbers.h"

namespace {

// Raises each value to the largest one above it and rewrites all of them.
template <typename Format>
void RaiseColumn(std::array<std::string, kNamedPriceLevels>& texts, Format format) {
    // The first value seeds the maximum, so a negative first entry is not lifted to 0. Texts 5, 3,
    // 10 become 5, 5, 10.
    float largest = 0;
    for (int n = 0; n < kNamedPriceLevels; ++n) {
        float value = ParseNumber(texts[n]);
        if (n == 0 || value > largest) largest = value;
        texts[n] = format(largest);
    }
}

}  // namespace

CDiscountLevelForm LoadDiscountLevels() {
    CDiscountLevelForm form;
    // Held until the form is filled, so that all its texts and the mode come from one state of
    // Head.
    std::lock_guard lock(HeadMutex);
    (void)Head.Load();  // unread, the settings in memory are shown
    for (int n = 0; n < kNamedPriceLevels; ++n) {
        form.Names[n] = FieldText(Head.PriceLevelNames[n]);
        form.Percents[n] = FormatPercent(Head.LevelDiscount[n]);
        form.Subtotals[n] = FormatNumber(Head.LevelSubtotal[n]);
    }
    // A stored mode above 2 has no radio button and is shown as 0; the next ApplyChange then
    // stores that 0.
    form.Mode = Head.DiscountLevelMode <= 2 ? Head.DiscountLevelMode : 0;
    return form;
}

void RaiseDiscountLevels(CDiscountLevelForm& form) {
    RaiseColumn(form.Subtotals, [](float v) { return FormatNumber(v); });
    RaiseColumn(form.Percents, [](float v) { return FormatPercent(v); });
}

// Does not raise anything itself: the caller runs RaiseDiscountLevels first if the columns are to
// rise from level to level.
int StoreDiscountLevels(const CDiscountLevelForm& form) {
    float percents[kNamedPriceLevels], subtotals[kNamedPriceLevels];
    for (int n = 0; n < kNamedPriceLevels; ++n) {
        percents[n] = ParseNumber(form.Percents[n]);
        subtotals[n] = ParseNumber(form.Subtotals[n]);
    }
    return ChangeHead([&](CHead& head) {
        for (int n = 0; n < kNamedPriceLevels; ++n) {
            SetFieldText(head.PriceLevelNames[n], form.Names[n]);
            head.LevelDiscount[n] = percents[n];
            head.LevelSubtotal[n] = subtotals[n];
        }
        head.DiscountLevelMode = form.Mode;
    });
}

// The ranges need consecutive ids within each column, and mode buttons in the order none, level,
// subtotal, as the mode is the offset from the first.
BEGIN_MESSAGE_MAP(CDiscountLevels, CDialog)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_DL_PERCENT1, IDC_DL_PERCENT1 + kNamedPriceLevels - 1, OnEditLeft)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_DL_SUBTOTAL1, IDC_DL_SUBTOTAL1 + kNamedPriceLevels - 1, OnEditLeft)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_DL_NAME1, IDC_DL_NAME1 + kNamedPriceLevels - 1, OnEditLeft)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DL_MODE_NONE, IDC_DL_MODE_SUBTOTAL, OnModeClick)
END_MESSAGE_MAP()

CDiscountLevels::CDiscountLevels(CWnd* parent) : CDialog(IDD_DISCOUNT_LEVELS, parent) {}

BOOL CDiscountLevels::OnInitDialog() {
    CDialog::OnInitDialog();
    const CDiscountLevelForm form = LoadDiscountLevels();
    Show(form);
    CheckRadioButton(IDC_DL_MODE_NONE, IDC_DL_MODE_SUBTOTAL, IDC_DL_MODE_NONE + form.Mode);
    EnableByMode(form.Mode);
    return TRUE;
}

void CDiscountLevels::Show(const CDiscountLevelForm& form) {
    for (int n = 0; n < kNamedPriceLevels; ++n) {
        SetDlgItemText(IDC_DL_NAME1 + n, form.Names[n]);
        SetDlgItemText(IDC_DL_PERCENT1 + n, form.Percents[n]);
        SetDlgItemText(IDC_DL_SUBTOTAL1 + n, form.Subtotals[n]);
    }
}

CDiscountLevelForm CDiscountLevels::ReadForm() const {
    CDiscountLevelForm form;
    for (int n = 0; n < kNamedPriceLevels; ++n) {
        form.Names[n] = GetDlgItemText(IDC_DL_NAME1 + n);
        form.Percents[n] = GetDlgItemText(IDC_DL_PERCENT1 + n);
        form.Subtotals[n] = GetDlgItemText(IDC_DL_SUBTOTAL1 + n);
    }
    const int checked = GetCheckedRadioButton(IDC_DL_MODE_NONE, IDC_DL_MODE_SUBTOTAL);
    form.Mode = checked >= IDC_DL_MODE_NONE ? static_cast<uint8_t>(checked - IDC_DL_MODE_NONE) : 0;
    return form;
}

// Mode 0 locks both number columns, 1 opens the percents, 2 opens percents and subtotals. The
// names stay editable in each mode.
void CDiscountLevels::EnableByMode(uint8_t mode) {
    for (int n = 0; n < kNamedPriceLevels; ++n) {
        GetDlgItem(IDC_DL_PERCENT1 + n)->EnableWindow(mode >= 1);
        GetDlgItem(IDC_DL_SUBTOTAL1 + n)->EnableWindow(mode == 2);
    }
}

// Raising comes before showing and storing, so the window and the settings get the same texts.
void CDiscountLevels::ApplyChange() {
    CDiscountLevelForm form = ReadForm();
    RaiseDiscountLevels(form);
    Show(form);
    (void)StoreDiscountLevels(form);  // a failed store has been reported by the settings store
    EnableByMode(form.Mode);
}

void CDiscountLevels::OnEditLeft(UINT) { ApplyChange(); }
void CDiscountLevels::OnModeClick(UINT) { ApplyChange(); }

void RunDiscountLevels() {
    CDiscountLevels window;
    window.DoModal();
}
