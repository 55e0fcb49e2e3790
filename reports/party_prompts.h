#pragma once
// The prompts of the reports that follow one category, customer, staff member or supplier: the
// "Date Range" pickers, day times, presets and range text with the party beside them. After OK
// the caller reads the party, From and To; Cancel ends the report. A name chosen in a party box
// stays chosen whatever preset is clicked afterwards.
#include <cstdint>
#include <string>

#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/datetime.h"
#include "platform/wnd.h"

class CPartyRangePrompt : public CDialog {
public:
    CDateTime From;
    CDateTime To;
    int Preset;
    CDateTime StartOfDay;
    CDateTime EndOfDay;

    // From and To from the pickers with the day times on them; the day times stored; the
    // period shown.
    void BuildDateRange();

protected:
    // How a prompt of the family departs from "Date Range".
    struct CRangeRules {
        bool PresetsReadControls;  // all but "All Dates" take a time just typed
        bool AllDatesBuilds;       // "All Dates" recomputes the range at once
        bool ChecksRange;          // "Date range is not valid." on opening and on "All Dates"
        bool ThisYearToToday;      // "This Year" ends today
    };
    CRangeRules Rules;

    CPartyRangePrompt(UINT templateId, int preset, CRangeRules rules);
    // From the first sale to the last report day (or to lastDay), the day times of the store,
    // "All Dates" checked, the range shown.
    void OpenRange(CDateTime lastDay);
    void ApplyPreset(int preset);
    void ReadControls();
    void FillControls();
    void OnPreset(UINT id);

    CDateTimeCtrl FirstDay;
    CDateTimeCtrl LastDay;
    CDateTimeCtrl StartPicker;
    CDateTimeCtrl EndPicker;
    DECLARE_MESSAGE_MAP()
};

// "Report By Category": OK needs a category.
class CSalesCat : public CPartyRangePrompt {
public:
    explicit CSalesCat(CWnd* parent = nullptr);
    std::string Category;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    CComboBox CategoryBox;
};

// "Customer Report": the current sale's customer or one picked in the finder; OK needs one.
// CustomerId tells apart two customers of one name.
class CSalesCustomer : public CPartyRangePrompt {
public:
    explicit CSalesCustomer(CWnd* parent = nullptr);
    std::string Customer;
    uint16_t CustomerId = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCustomer();
    DECLARE_MESSAGE_MAP()
};

// The sales staff's report prompt, captioned with the store's word for them; OK with no name
// gives an empty Salesperson.
class CSalespersonRange : public CPartyRangePrompt {
public:
    explicit CSalespersonRange(CWnd* parent = nullptr);
    std::string Salesperson;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    CComboBox StaffBox;
};

// "Report By Supplier": OK closes whether or not a supplier was chosen (Supplier is then empty).
class CReportVendor : public CPartyRangePrompt {
public:
    explicit CReportVendor(CWnd* parent = nullptr);
    std::string Supplier;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    CComboBox SupplierBox;
};

