/*
 * Runs the dialog that edits the store-wide discount rule. OnInitDialog copies the settings into
 * the member values, and UpdateData carries those through DoDataExchange to the pickers and the
 * mode buttons. The weekday boxes are set and read directly, outside that exchange. OnOK gathers
 * everything again and passes it to ChangeHead, so the settings change only when the dialog is
 * left with OK.
 */
#include "products/sale_dates.h"

#include "platform/format.h"
#include "platform/text.h"
#include "products/sale_date_rules.h"
#include "resources/sale_dates.h"
#include "store/head.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kTimeFormat = "HH:mm";

}  // namespace

CSaleDates::CSaleDates(CWnd* parent) : CDialog(IDD_SALE_DATES, parent) {}

void CSaleDates::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The controls are attached before the loop below, which reaches the pickers through them.
    DDX_Control(dx, IDC_SD_START1, Start1);
    DDX_Control(dx, IDC_SD_END1, End1);
    DDX_Control(dx, IDC_SD_START2, Start2);
    DDX_Control(dx, IDC_SD_END2, End2);
    DDX_Control(dx, IDC_SD_FIRST_DAY, FirstDay);
    DDX_Control(dx, IDC_SD_LAST_DAY, LastDay);
    DDX_Radio(dx, IDC_SD_MODE0, Mode);
    // One table serves both directions, so a picker cannot be read into one value and shown from
    // another.
    const std::pair<CDateTimeCtrl*, CDateTime*> pickers[6] = {{&FirstDay, &FirstValue}, {&LastDay, &LastValue},
                                                              {&Start1, &Start1Value},  {&End1, &End1Value},
                                                              {&Start2, &Start2Value},  {&End2, &End2Value}};
    for (const auto& [picker, value] : pickers) {
        if (dx->m_bSaveAndValidate)
            picker->GetTime(*value);
        else
            picker->SetTime(*value);
    }
}

BOOL CSaleDates::OnInitDialog() {
    CDialog::OnInitDialog();
    CSaleDateValues values;
    {
        // The lock is held just long enough to copy the values out; the rest works on the copy.
        std::lock_guard lock(HeadMutex);
        values = SaleDateValues(Head, CDateTime::Now());
    }
    // The members must be filled before UpdateData(FALSE) below, which is what puts them on the
    // screen.
    Mode = values.Mode;
    FirstValue = values.FirstDay;
    LastValue = values.LastDay;
    Start1Value = values.Start1;
    End1Value = values.End1;
    Start2Value = values.Start2;
    End2Value = values.End2;
    // Only hours and minutes are shown; StoreSaleDateValues supplies the seconds itself.
    for (CDateTimeCtrl* picker : {&Start1, &End1, &Start2, &End2}) picker->SetFormat(kTimeFormat);
    UpdateData(FALSE);
    // Bit n belongs to the box with id base + n, so the seven ids of each row must be consecutive.
    // A set of 0x41 ticks boxes 0 and 6.
    for (int n = 0; n < 7; ++n) {
        CheckDlgButton(IDC_SD_DAYS1 + n, (values.Days1 >> n) & 1);
        CheckDlgButton(IDC_SD_DAYS2 + n, (values.Days2 >> n) & 1);
    }
    const std::string product = TermTable.Term(44), sale = TermTable.Term(24), sales = TermTable.Term(25);
    std::string level2;
    {
        std::lock_guard lock(HeadMutex);
        // Copied under the lock because the texts below are built after it is released. Index 1 is
        // the second price level.
        level2 = FieldText(Head.PriceLevelNames[1]);
    }
    // The button at IDC_SD_MODE0 + n stands for Mode n, so each text must match what that mode
    // does. Modes 1 and 2 use the sale discount, 3 and 4 the second price; odd modes go by the
    // period, even ones by the happy hour. Mode 0 keeps its text from the resource.
    SetDlgItemText(IDC_SD_MODE0 + 1, StrFormatStrStrStr("Use %s %s discount for %s within the Sale Date period.", product,
                                                        sale, sales));
    SetDlgItemText(IDC_SD_MODE0 + 2,
                   StrFormatStrStrStr("Use %s %s discount for %s within the Happy Hour.", product, sale, sales));
    SetDlgItemText(IDC_SD_MODE0 + 3, StrFormatStrStrStr("Use %s %s price for %s within the Sale Date period.", product,
                                                        level2, sales));
    SetDlgItemText(IDC_SD_MODE0 + 4,
                   StrFormatStrStrStr("Use %s %s price for %s within the Happy Hour.", product, level2, sales));
    return TRUE;
}

void CSaleDates::OnOK() {
    // Brings the pickers and the mode into the members, which are copied below.
    UpdateData(TRUE);
    CSaleDateValues values;
    values.Mode = Mode;
    values.FirstDay = FirstValue;
    values.LastDay = LastValue;
    values.Start1 = Start1Value;
    values.End1 = End1Value;
    values.Start2 = Start2Value;
    values.End2 = End2Value;
    // Both sets start at 0, so a box left unticked clears its day.
    for (int n = 0; n < 7; ++n) {
        if (IsDlgButtonChecked(IDC_SD_DAYS1 + n)) values.Days1 |= static_cast<uint8_t>(1 << n);
        if (IsDlgButtonChecked(IDC_SD_DAYS2 + n)) values.Days2 |= static_cast<uint8_t>(1 << n);
    }
    // Re-read inside the save, so that what another register changed meanwhile stays.
    (void)ChangeHead([&values](CHead& head) { StoreSaleDateValues(values, head); });
    CDialog::OnOK();
}
