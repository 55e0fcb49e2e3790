/*
 * Turns a press on one of the consecutive choice buttons into a zero-based Choice and closes the
 * dialog with IDOK.
 */
#include "customers/customer_export.h"

#include "resources/customer_export.h"

BEGIN_MESSAGE_MAP(CExport, CDialog)
    ON_COMMAND_RANGE(IDC_CE_FIRST_CHOICE, IDC_CE_FIRST_CHOICE + kCustomerExportChoices - 1, OnChoice)
END_MESSAGE_MAP()

CExport::CExport(CWnd* parent) : CDialog(IDD_CUSTOMER_EXPORT, parent) {}

void CExport::OnChoice(UINT id) {
    Choice = static_cast<uint16_t>(id - IDC_CE_FIRST_CHOICE);
    EndDialog(IDOK);
}
