#include "accounts/auto_task.h"

#include "accounts/accounts.h"
#include "platform/combobox.h"
#include "resources/auto_task.h"
#include "tender/payments.h"

namespace {

// The pay type of each row, top to bottom: cash, the four card brands, cheque, Diners Club, debit.
constexpr uint8_t kRowPayTypes[kAutoTaskRows] = {1, 6, 7, 8, 9, 10, 11, 4};

CComboBox* List(CWnd* window, int row) { return static_cast<CComboBox*>(window->GetDlgItem(kAutoTaskListIds[row])); }

}  // namespace

CACAutoTask::CACAutoTask(CWnd* parent) : CDialog(IDD_AUTO_TASK, parent) {}

BOOL CACAutoTask::OnInitDialog() {
    CDialog::OnInitDialog();
    (void)AutoDeposit.Load();
    for (int row = 0; row < kAutoTaskRows; ++row) {
        const uint8_t payType = kRowPayTypes[row];
        CComboBox* list = List(this, row);
        FillAccountsCombo(*list);
        SelectAccountItem(*list, AutoDeposit.AccountsByPayType[payType]);
        SetDlgItemText(kAutoTaskLabelIds[row], PayTypeName(payType));
    }
    return TRUE;
}

void CACAutoTask::OnOK() {
    std::vector<std::pair<uint8_t, uint16_t>> chosen;
    for (int row = 0; row < kAutoTaskRows; ++row) chosen.emplace_back(kRowPayTypes[row], SelectedAccount(*List(this, row)));
    // Nothing is told when it cannot be written: the settings before stay in force.
    (void)AutoDeposit.SaveAccounts(chosen);
    CDialog::OnOK();
}
