#include "restaurant/table_area.h"

#include "resources/prompts.h"
#include "store/localset.h"

BEGIN_MESSAGE_MAP(CAskTblNum, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHOICE_1, IDC_CHOICE_1 + kTableSections - 1, OnChoice)
END_MESSAGE_MAP()

CAskTblNum::CAskTblNum(CWnd* parent) : CDialog(IDD_ASKTBLNUM, parent), Area(LocalSet.TableArea) {}

BOOL CAskTblNum::OnInitDialog() {
    CDialog::OnInitDialog();
    (void)Layout.Load();  // a missing layout shows the default section names
    for (int s = 0; s < kTableSections; ++s) SetDlgItemText(IDC_CHOICE_1 + s, Layout.SectionName(s));
    return TRUE;
}

void CAskTblNum::OnChoice(UINT id) {
    Area = static_cast<uint16_t>(id - IDC_CHOICE_1 + 1);
    EndDialog(IDOK);
}

uint8_t AskTableArea() {
    CAskTblNum ask;  // starts at the register's own area, which Cancel leaves
    ask.DoModal();
    return static_cast<uint8_t>(ask.Area);
}
