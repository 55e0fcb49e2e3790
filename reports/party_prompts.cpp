// The report party prompts: "Report By Category", "Customer Report", the sales staff's report
// and "Report By Supplier".
#include "reports/party_prompts.h"

#include <mutex>

#include "customers/customer_find.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "reportview/date_range.h"
#include "resources/report_prompts.h"
#include "resources/report_windows.h"
#include "sale/sale.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/scans.h"
#include "terms/termtable.h"

namespace {
constexpr const char* kRangeNotValid = "Date range is not valid.";
constexpr const char* kDayTimeFormat = "HH:mm";
constexpr const char* kSelectCategory = "Please select a Category and Date Range.";
constexpr const char* kSelectCustomer = "Please select a customer";
constexpr int kTermSalesStaff = 12;

// False when either date is not valid, so only two real dates can raise the range message.
bool Later(const CDateTime& a, const CDateTime& b) { return a.IsValid() && b.IsValid() && a.Value > b.Value; }

std::string BoxText(const CComboBox& box) {
    const int chosen = box.GetCurSel();
    return chosen < 0 ? std::string() : box.GetLBText(chosen);
}
}  // namespace

// ---- what the family shares ----

BEGIN_MESSAGE_MAP(CPartyRangePrompt, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SR_ALL_DATES, IDC_SR_THIS_YEAR, OnPreset)
END_MESSAGE_MAP()

CPartyRangePrompt::CPartyRangePrompt(UINT templateId, int preset, CRangeRules rules)
    : CDialog(templateId, nullptr),
      From(CDateTime::Now()),
      To(From),
      Preset(preset),
      StartOfDay(From),
      EndOfDay(From),
      Rules(rules) {}

// The windows call this from OnInitDialog after the base call, when the controls exist. The
// pickers are attached first and filled before BuildDateRange, which reads them back; built
// earlier, the range would come from the pickers' own initial values. It leaves the all-dates
// preset chosen.
void CPartyRangePrompt::OpenRange(CDateTime lastDay) {
    FirstDay.SubclassDlgItem(IDC_SR_FIRST_DAY, this);
    LastDay.SubclassDlgItem(IDC_SR_LAST_DAY, this);
    StartPicker.SubclassDlgItem(IDC_SR_START_OF_DAY, this);
    EndPicker.SubclassDlgItem(IDC_SR_END_OF_DAY, this);
    From = FirstSalesDate();
    To = lastDay;
    StartPicker.SetFormat(kDayTimeFormat);
    EndPicker.SetFormat(kDayTimeFormat);
    {
        // The lock covers just the copy, so it is not held here while a message box waits or the
        // settings are changed.
        std::lock_guard lock(HeadMutex);
        StartOfDay = Head.StartOfDay;
        EndOfDay = Head.EndOfDay;
    }
    if (Rules.ChecksRange && Later(From, To)) AfxMessageBox(kRangeNotValid);
    Preset = kPresetAllDates;
    FillControls();
    BuildDateRange();
}

void CPartyRangePrompt::ReadControls() {
    FirstDay.GetTime(From);
    LastDay.GetTime(To);
    StartPicker.GetTime(StartOfDay);
    EndPicker.GetTime(EndOfDay);
    // With no button checked the call gives 0 and the difference is negative, so all dates is
    // taken. The buttons' ids must run on in preset order: the third one gives 2.
    Preset = GetCheckedRadioButton(IDC_SR_ALL_DATES, IDC_SR_THIS_YEAR) - IDC_SR_ALL_DATES;
    if (Preset < 0 || Preset >= kPresetCount) Preset = kPresetAllDates;
}

// The party boxes are left alone: a name chosen stays chosen.
void CPartyRangePrompt::FillControls() {
    FirstDay.SetTime(From);
    LastDay.SetTime(To);
    StartPicker.SetTime(StartOfDay);
    EndPicker.SetTime(EndOfDay);
    if (Preset >= 0 && Preset < kPresetCount) CheckRadioButton(IDC_SR_ALL_DATES, IDC_SR_THIS_YEAR, IDC_SR_ALL_DATES + Preset);
}

void CPartyRangePrompt::BuildDateRange() {
    ReadControls();
    // The days go in and the bounds come back in the same two fields. Each build starts again from
    // the pickers, which are not refilled here, so a second build does not work on bounds already
    // adjusted.
    PeriodBounds(From, To, StartOfDay, EndOfDay, From, To);
    // Only the two day times change: every other setting stays as stored, another register's too.
    const CDateTime startOfDay = StartOfDay, endOfDay = EndOfDay;
    (void)ChangeHead([&](CHead& head) {
        head.StartOfDay = startOfDay;
        head.EndOfDay = endOfDay;
    });
    SetDlgItemText(IDC_SR_RANGE_TEXT, PeriodText(From, To));
}

void CPartyRangePrompt::ApplyPreset(int preset) {
    if (preset < 0 || preset >= kPresetCount) preset = kPresetAllDates;
    // Without reading them first, a time typed goes back to the one held since the last recomputation.
    if (preset != kPresetAllDates && Rules.PresetsReadControls) ReadControls();
    const CDateTime today = CDateTime::Now().DateOnly();
    CDateTime first, last;
    // The first sales date is looked up for all dates only; the other presets are worked out from
    // today.
    PresetDays(preset, today, preset == kPresetAllDates ? FirstSalesDate() : CDateTime{}, first, last);
    if (preset == kPresetThisYear && Rules.ThisYearToToday) last = today;
    // Set only now, because ReadControls above may have overwritten all three fields with what the
    // controls held.
    From = first;
    To = last;
    Preset = preset;
    if (preset == kPresetAllDates && Rules.ChecksRange && Later(From, To)) AfxMessageBox(kRangeNotValid);
    // The controls must hold the new days before the build, because the build reads From and To
    // back from them.
    FillControls();
    // Without AllDatesBuilds, choosing all dates only fills the controls: the bounds, the stored
    // day times and the text wait for the next build, at the latest the one in OnOK.
    if (preset != kPresetAllDates || Rules.AllDatesBuilds) BuildDateRange();
}

void CPartyRangePrompt::OnPreset(UINT id) { ApplyPreset(static_cast<int>(id) - IDC_SR_ALL_DATES); }

// ---- "Report By Category" ----

CSalesCat::CSalesCat(CWnd*) : CPartyRangePrompt(IDD_SALES_CAT, -1, {true, true, true, false}) {}

BOOL CSalesCat::OnInitDialog() {
    CDialog::OnInitDialog();
    CategoryBox.SubclassDlgItem(IDC_SC_CATEGORY, this);
    OpenRange(LastReportDay());
    CatList.FillCBox(CategoryBox);
    return TRUE;
}

void CSalesCat::OnOK() {
    ReadControls();
    Category = BoxText(CategoryBox);
    // A category is required: without one the window stays open, and no period is built or stored.
    if (Category.empty()) {
        AfxMessageBox(kSelectCategory);
        return;
    }
    BuildDateRange();
    EndDialog(IDOK);
}

// ---- "Customer Report" ----

BEGIN_MESSAGE_MAP(CSalesCustomer, CPartyRangePrompt)
    ON_BN_CLICKED(IDC_CR_CUSTOMER, OnCustomer)
END_MESSAGE_MAP()

CSalesCustomer::CSalesCustomer(CWnd*) : CPartyRangePrompt(IDD_SALES_CUSTOMER, -1, {false, false, false, false}) {}

BOOL CSalesCustomer::OnInitDialog() {
    CDialog::OnInitDialog();
    OpenRange(LastReportDay());
    CustomerId = 0;
    Customer.clear();
    // Starts from the customer of the current sale, if it has one. When that record cannot be
    // read, the id stays 0 and the name empty.
    if (CurrentSale.Customer != 0) {
        CCustomer record{};
        record.Id = CurrentSale.Customer;
        if (record.Reload()) {
            CustomerId = record.Id;
            Customer = FieldText(record.Name);
        }
    }
    SetDlgItemText(IDC_CR_CUSTOMER_NAME, Customer);
    return TRUE;
}

// The finder only picks here: no editor opens, and the store's own choice is left as it is.
void CSalesCustomer::OnCustomer() {
    CCustomerFind find;
    find.PickOnly = true;
    // A cancelled finder keeps the customer chosen before; one closed with OK but without an id
    // the index knows clears it.
    if (find.DoModal() != IDOK) return;
    uint16_t slot = 0;
    bool found = false;
    {
        // Refresh and lookup share one lock, so the index cannot change between them; the name is
        // fetched after its release.
        std::lock_guard lock(CustomerIndexMutex);
        RefreshCustomerIndex(false);
        found = find.ChosenId != 0 && FindCustomerSlotById(find.ChosenId, slot);
    }
    // The index keeps the name upper-cased; the record has it as typed.
    CustomerId = found ? find.ChosenId : 0;
    Customer = found ? CustomerNameById(CustomerId) : std::string();
    // Id and name stand or fall together, so OnOK can check the name alone.
    if (Customer.empty()) CustomerId = 0;
    SetDlgItemText(IDC_CR_CUSTOMER_NAME, Customer);
}

void CSalesCustomer::OnOK() {
    Customer = GetDlgItemText(IDC_CR_CUSTOMER_NAME);
    if (Customer.empty()) {
        AfxMessageBox(kSelectCustomer);
        return;
    }
    BuildDateRange();
    EndDialog(IDOK);
}

// ---- the sales staff's prompt ----

CSalespersonRange::CSalespersonRange(CWnd*)
    : CPartyRangePrompt(IDD_SALESPERSON_RANGE, kPresetAllDates, {false, true, true, false}) {}

BOOL CSalespersonRange::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::string staff = TermTable.Term(kTermSalesStaff);
    SetWindowText(StrFormatStr("%s Report", staff));
    SetDlgItemText(IDC_SP_STAFF_CAPTION, staff);
    StaffBox.SubclassDlgItem(IDC_SP_STAFF, this);
    TCDB.FillStaffCombo(StaffBox);
    // OpenRange ends on all dates, so the preset held before it is kept here and applied
    // afterwards, replacing the range just built.
    const int preset = Preset;
    OpenRange(CDateTime::Now());
    ApplyPreset(preset);
    return TRUE;
}

void CSalespersonRange::OnOK() {
    ReadControls();
    // A choice is not required here: with none, Salesperson is empty and the window still closes.
    Salesperson = BoxText(StaffBox);
    BuildDateRange();
    EndDialog(IDOK);
}

// ---- "Report By Supplier" ----

CReportVendor::CReportVendor(CWnd*) : CPartyRangePrompt(IDD_REPORT_VENDOR, -1, {false, true, false, true}) {}

BOOL CReportVendor::OnInitDialog() {
    CDialog::OnInitDialog();
    SupplierBox.SubclassDlgItem(IDC_RV_SUPPLIER, this);
    OpenRange(LastReportDay());
    VendorList.FillCBox(SupplierBox);
    return TRUE;
}

void CReportVendor::OnOK() {
    // This reads the controls itself, so ReadControls need not be called first. A supplier is not
    // required either: with none chosen the name is empty.
    BuildDateRange();
    Supplier = BoxText(SupplierBox);
    EndDialog(IDOK);
}
