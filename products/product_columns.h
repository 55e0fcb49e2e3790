#pragma once
// "Hide These Fields": one box per list column 0-30; a checked box hides its column. Mode 1
// chooses the "Products" window's columns, any other mode the advanced finder's.
#include <cstdint>

#include "platform/wnd.h"

constexpr int32_t kColumnsOfProducts = 1;
constexpr int32_t kColumnsOfFinder = 2;

class CNewProdHide : public CDialog {
public:
    explicit CNewProdHide(CWnd* parent = nullptr);
    int32_t Mode = kColumnsOfProducts;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
