#pragma once
// "Printer Options": the roll receipt style, the print options, the report, company and barcode
// fonts and sizes, the roll width, line feeds, the barcode start/stop character and the product
// offered on receipts.
#include <string>

#include "app/settings_store.h"
#include "platform/combobox.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"

class CSettingsPrinter : public CDialog {
public:
    explicit CSettingsPrinter(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnSetOffer();
    void ShowOffer();

    CPrinterValues Values;
    std::string WidthShown;
    CComboBox ReportFont, CompanyFont, BarcodeFont;
    CToolTipCtrl Tips;
    DECLARE_MESSAGE_MAP()
};
