#pragma once
// "Export": which sales export to run. ExportChoice is the chosen button, -1 for none.
//
//     CExportOptionsDlg options;
//     if (options.DoModal() == IDOK) RunExportChoice(options.ExportChoice);
#include <cstdint>

#include "platform/wnd.h"

class CExportOptionsDlg : public CDialog {
public:
    explicit CExportOptionsDlg(CWnd* parent = nullptr);

    int32_t ExportChoice = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// What a choice asks and which writer runs it.
enum class CExportWriter : uint8_t { None, ProductsSold, SalesSummary, SalesIif, SalesTransfer };
struct CExportChoice {
    bool AsksDates;
    const char* Extension;
    const char* FileName;
    const char* Filter;
    CExportWriter Writer;
    bool NewOnly;
};
// The row of a choice; a choice outside the table (none chosen) gives the "SoldProducts.txt"
// defaults with no writer.
const CExportChoice& ExportChoiceRow(int32_t choice);
// Whether a choice can run in this program: the accounting export while its writer is there;
// the sales transfer file never, since nothing here reads it back.
bool ExportChoiceAvailable(int32_t choice);
