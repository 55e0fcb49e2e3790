/*
 * Runs the two dialogs that pick a field for each of ten report columns. Each subclass hands the
 * shared base its dialog template, the settings row it edits and its list of field names. Opening
 * reloads the settings and shows the row's codes in the boxes; OK writes the boxes' positions back
 * to that same row.
 */
#include "reports/column_choosers.h"

#include "resources/report_prompts.h"

// Stored codes are positions in this list, "Date" being 0 and "-" 28, so inserting or reordering
// names would change what saved choices mean.
const std::vector<std::string>& ProductDetailFieldNames() {
    static const std::vector<std::string> names = {
        "Date",          "Customer",  "Item#",        "Category",    "Description",  "List Price",
        "Selling Price", "Qty Sold",  "Tax",          "Total",       "Department",   "Supplier",
        "Consignment",   "Description 2", "Serial#",  "Register",    "Price Level",  "Cashier",
        "Staff",         "Table",     "Shipped By",   "Payment Type", "Invoice#",    "Cost",
        "Returns",       "Backordered", "Sub-Category", "Gift Card Number", "-",
    };
    return names;
}

// The same rule of positions holds here, but "-" comes first, so a code reset to 0 shows "-".
const std::vector<std::string>& SalesDetailFieldNames() {
    static const std::vector<std::string> names = {
        "-",     "Record#", "Cashier", "Staff",        "Tax1",       "Tax2",         "Tax3",
        "Subtotal", "Total", "Handling/Tip", "Payment", "Balance",   "Cost Total",   "Discount Level",
        "Time",  "Table",   "Room",    "Customer Count", "Minutes Served", "Taxes",  "Pay Date",
        "Customer", "Pay Details",
    };
    return names;
}

CColumnChooser::CColumnChooser(UINT templateId, FieldRow row, const std::vector<std::string>& fields)
    : CDialog(templateId, nullptr), Row(row), Fields(fields) {}

BOOL CColumnChooser::OnInitDialog() {
    CDialog::OnInitDialog();
    // Choices saved on another register count too.
    GlobalSettings.Load();
    // A reference to the settings' own row, so the reset of an out-of-range code below also
    // changes GlobalSettings in memory, before OK is pressed.
    uint8_t(&codes)[kChosenColumns] = GlobalSettings.*Row;
    for (int n = 0; n < kChosenColumns; ++n) {
        if (codes[n] >= Fields.size()) codes[n] = 0;
        Boxes[n].SubclassDlgItem(IDC_FIELD_FIRST + n, this);
        for (const std::string& field : Fields) Boxes[n].AddString(field);
        Boxes[n].SetCurSel(codes[n]);
    }
    return TRUE;
}

// A box with nothing chosen stores 255, which the next opening shows as the first field.
void CColumnChooser::OnOK() {
    uint8_t codes[kChosenColumns];
    for (int n = 0; n < kChosenColumns; ++n) codes[n] = static_cast<uint8_t>(Boxes[n].GetCurSel());
    GlobalSettings.StoreFields(Row, codes);
    EndDialog(IDOK);
}

CReport16::CReport16(CWnd*)
    : CColumnChooser(IDD_REPORT_FIELDS, &CGlobalSettings::ReportFields, ProductDetailFieldNames()) {}

CSalesDetailFields::CSalesDetailFields(CWnd*)
    : CColumnChooser(IDD_SALES_DETAIL_FIELDS, &CGlobalSettings::SalesDetailFields, SalesDetailFieldNames()) {}
