#pragma once
// "QuickBooks Account Names": the five names the accounting export writes into its lines,
// kept from one export to the next in "QB Headers" (QB.tlr): five 80-byte fields in the
// order below, each a NUL-terminated text of at most 79 characters; no header.
#include <string>

#include "platform/datetime.h"
#include "platform/wnd.h"

constexpr int kQBHeaderFieldSize = 80;
constexpr size_t kQBHeaderNameLength = kQBHeaderFieldSize - 1;

struct CQBHeaders {
    std::string DepositAccount;
    std::string IncomeAccount;
    std::string TaxAccount;
    std::string ClassName;
    std::string CategoryName;

    void SetDefaults();
    // The fields the file holds over the members; a missing file or a short one leaves the
    // rest as they are.
    void Read();
    // False when the file cannot be written.
    bool Write() const;
};

class CQBHeadersDlg : public CDialog, public CQBHeaders {
public:
    explicit CQBHeadersDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The accounting export of the sales as Sales Control runs it: the names window first; Cancel
// writes nothing and gives false.
bool RunSalesIifExport(const std::string& path, const CDateTime& start, const CDateTime& end, bool newOnly);
