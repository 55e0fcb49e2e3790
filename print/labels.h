#pragma once
// The label windows that a chosen label printer opens: "Sales Label Format" for the sales
// label printer and "Label Layout", the product label designer, on the format chosen before.
#include <cstdint>

#include "platform/wnd.h"

class CSalesLabelDef : public CDialog {
public:
    explicit CSalesLabelDef(CWnd* parent = nullptr);
    intptr_t DoModal() override;
};

class CLabelLayout : public CDialog {
public:
    explicit CLabelLayout(CWnd* parent = nullptr);
    intptr_t DoModal() override;
    int16_t Format = 0;  // the product label format 0-2, set before it runs
};

// "Customer Label Layout", the customer label designer.
class CCustLabelLayout : public CDialog {
public:
    explicit CCustLabelLayout(CWnd* parent = nullptr);
    intptr_t DoModal() override;
};
