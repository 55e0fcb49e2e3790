#pragma once
// The printer slot windows: "Printer Setup" for a slot's copies, style and item filter,
// "Select Printers" for a product's printer mask, and "Print Receipt" after a sale.
#include <cstdint>
#include <string>

#include "platform/wnd.h"

class CPrinterSetup : public CDialog {
public:
    explicit CPrinterSetup(CWnd* parent = nullptr);
    int Style = -1;       // list index; -1 unset
    int ItemFilter = -1;  // list index; -1 unset
    uint8_t Copies = 0;   // 0-3

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnStyleChanged();
    DECLARE_MESSAGE_MAP()
};

class CPrinterSelect : public CDialog {
public:
    explicit CPrinterSelect(CWnd* parent = nullptr);
    uint8_t Mask = 0;   // bit i: printer i + 1
    std::string Text;   // the chosen printers' numbers, "1,3"

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CPrintOption : public CDialog {
public:
    explicit CPrintOption(CWnd* parent = nullptr);

protected:
    void OnPrintReceipt();
    DECLARE_MESSAGE_MAP()
};

// The mask and the text "Select Printers" gives for the checked printers (bit i: printer i + 1).
std::string PrinterMaskText(uint8_t mask);
