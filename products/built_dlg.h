#pragma once
// The parts window: up to eight parts of a built product with their quantities, and the
// product's built-product option bits. The caller fills the members, runs it and, after OK,
// reads them back.
//
//     CBuiltDlg parts(this);
//     parts.Options = product.Options3;  // and PartNumbers, Quantities
//     if (parts.DoModal() == IDOK) ...
#include <cstdint>

#include "platform/wnd.h"
#include "products/built_parts.h"

constexpr int kRightAddPart = 57;

class CBuiltDlg : public CDialog {
public:
    explicit CBuiltDlg(CWnd* parent = nullptr);

    uint8_t Options = 0;
    uint16_t PartNumbers[kPartRows] = {};
    float Quantities[kPartRows] = {};
    // 0 "Case Definition", 1 "Parts List or Bulk Definition"; -1 until the window sets it.
    int32_t Kind = -1;

    void RefreshRows();
    void UpdateKindControls();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void OnPartKillFocus(UINT id);
    void OnQtyKillFocus(UINT id);
    void OnAdd();
    void OnClear();
    void OnOptionBox(UINT id);
    void OnCalcPrice();
    void OnKind(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void ReadQuantities();
    bool Closing = false;
};
