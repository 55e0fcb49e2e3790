#pragma once
// "Select Invoice field to show": one of fourteen invoice fields, by its term.
#include "platform/wnd.h"

class CShowXtraField : public CDialog {
public:
    explicit CShowXtraField(CWnd* parent = nullptr);

    int Value = 0;  // 0-13, in and out

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    int Choice = -1;
};
