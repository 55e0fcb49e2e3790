#include "print/customcom_dlg.h"

#include <string>

#include "print/byteentry.h"
#include "resources/customcom.h"
#include "store/head.h"

CCustomCOM::CCustomCOM(CWnd* parent) : CDialog(IDD_CUSTOMCOM, parent) {}

BOOL CCustomCOM::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_CUSTOMCOM_BYTE, std::to_string(CommandByte));
    (void)Head.Load();  // unread settings keep the copy in memory
    SetDlgItemText(IDC_CUSTOMCOM_PORT, std::to_string(Head.CustomComPort));
    return TRUE;
}

void CCustomCOM::OnOK() {
    uint8_t command = 0, port = 0;
    if (!GetByteEntry(*this, IDC_CUSTOMCOM_BYTE, command) || !GetByteEntry(*this, IDC_CUSTOMCOM_PORT, port)) return;
    CommandByte = command;
    // The port stays in memory for this session when the store settings cannot be written.
    (void)ChangeHead([port](CHead& head) { head.CustomComPort = port; });
    CDialog::OnOK();
}
