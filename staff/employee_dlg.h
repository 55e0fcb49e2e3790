#pragma once
// "Employee Information": the employee editor. Constructed with no parent and run modally to
// add an employee; the caller then rereads TCDB.
#include "platform/wnd.h"

class CEmployeeDlg : public CDialog {
public:
    explicit CEmployeeDlg(CWnd* parent = nullptr);
    intptr_t DoModal() override;
};
