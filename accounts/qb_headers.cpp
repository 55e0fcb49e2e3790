/*
 * Keeps five account names as fixed-width fields in one small file and lets the user edit them
 * before an accounting export. The dialog is itself a CQBHeaders, so opening it fills its own
 * members with the defaults, lays the stored fields over them and shows the result. OK copies the
 * edit boxes back, tries to save and closes. The export then takes the names from the same object.
 */
#include "accounts/qb_headers.h"

#include <algorithm>
#include <cstring>

#include "platform/file.h"
#include "resources/qb_headers.h"
#include "sale/sales_export.h"
#include "store/localset.h"

namespace {

constexpr const char* kQBHeadersFile = "QB Headers";

// The order of this table is the order of the fields in the file and of the edit boxes; n must be
// below kQBHeaderFields.
std::string* Field(CQBHeaders& names, int n) {
    std::string* fields[kQBHeaderFields] = {&names.DepositAccount, &names.IncomeAccount, &names.TaxAccount,
                                            &names.ClassName, &names.CategoryName};
    return fields[n];
}

}  // namespace

void CQBHeaders::SetDefaults() {
    DepositAccount = "Undeposited Funds";
    IncomeAccount = "Goods Sold";
    TaxAccount = "Sales Tax Payable";
    ClassName = "POS Sales";
    CategoryName = "Merchandise";
}

void CQBHeaders::Read() {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(kQBHeadersFile), OpenFlags::ReadShared) != 0) return;
    for (int n = 0; n < kQBHeaderFields; ++n) {
        char field[kQBHeaderFieldSize] = {};
        // Leaving before the assignment keeps the current name: a 200-byte file replaces two names
        // and leaves three.
        if (file.Read(field, sizeof field) != sizeof field) return;
        // A field without its NUL gives its first 79 characters.
        *Field(*this, n) = std::string(field, strnlen(field, kQBHeaderNameLength));
    }
}

bool CQBHeaders::Write() const {
    char record[kQBHeaderFields][kQBHeaderFieldSize] = {};
    // Field takes a non-const object, so the const method works on a copy.
    CQBHeaders copy = *this;
    for (int n = 0; n < kQBHeaderFields; ++n) {
        const std::string& text = *Field(copy, n);
        // Capped at 79 bytes, so the zero-filled record keeps a NUL after the longest name.
        std::memcpy(record[n], text.data(), std::min(text.size(), kQBHeaderNameLength));
    }
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(kQBHeadersFile), OpenFlags::CreateWrite) != 0) return false;
    return file.Write(record, sizeof record) && file.Flush();
}

CQBHeadersDlg::CQBHeadersDlg(CWnd* parent) : CDialog(IDD_QB_HEADERS, parent) {}

BOOL CQBHeadersDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDefaults();
    Read();
    for (int n = 0; n < kQBHeaderFields; ++n) SetDlgItemText(kQBHeaderEditIds[n], *Field(*this, n));
    return TRUE;
}

void CQBHeadersDlg::OnOK() {
    for (int n = 0; n < kQBHeaderFields; ++n) *Field(*this, n) = GetDlgItemText(kQBHeaderEditIds[n]);
    // The export goes on with the typed names even when they cannot be kept.
    (void)Write();
    CDialog::OnOK();
}

bool RunSalesIifExport(const std::string& path, const CDateTime& start, const CDateTime& end, bool newOnly) {
    CQBHeadersDlg names;
    if (names.DoModal() != IDOK) return false;
    return ExportSalesIifWith(path, start, end, newOnly,
                              {names.DepositAccount, names.IncomeAccount, names.TaxAccount, names.ClassName,
                               names.CategoryName});
}
