#pragma once
// "Report Fields" and "Sales Detail Fields": which field goes into each of the ten columns of
// the product detail and the sales detail report. The choices are kept in the layout settings,
// where the reports read them after OK; Cancel stores nothing and ends the report.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/combobox.h"
#include "platform/wnd.h"
#include "store/globalsettings.h"

constexpr int kChosenColumns = 10;

// The fields each chooser offers, in list order; a stored code is an index into its list.
const std::vector<std::string>& ProductDetailFieldNames();
const std::vector<std::string>& SalesDetailFieldNames();

// What the two choosers share: the boxes, the stored codes they show and what OK stores.
class CColumnChooser : public CDialog {
protected:
    using FieldRow = CGlobalSettings::FieldRow;
    CColumnChooser(UINT templateId, FieldRow row, const std::vector<std::string>& fields);
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    FieldRow Row;
    const std::vector<std::string>& Fields;
    CComboBox Boxes[kChosenColumns];
};

// The product detail report's columns (Products > Detail).
class CReport16 : public CColumnChooser {
public:
    explicit CReport16(CWnd* parent = nullptr);
};

// The sales detail report's columns (Sales > Detail).
class CSalesDetailFields : public CColumnChooser {
public:
    explicit CSalesDetailFields(CWnd* parent = nullptr);
};
