/*
 * Shows the customer field captions in a row of edit boxes with consecutive ids and writes them
 * back into the shared customer index when OK is pressed.
 */
#include "customers/cust_labels.h"

#include "platform/text.h"
#include "resources/customer_list.h"
#include "store/customers.h"

namespace {
constexpr size_t kCaptionLength = sizeof CustomerIndex.Captions[0] - 1;
}  // namespace

CCustLabels::CCustLabels(CWnd* parent) : CDialog(IDD_CUST_LABELS, parent) {}

BOOL CCustLabels::OnInitDialog() {
    CDialog::OnInitDialog();
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    for (int i = 0; i < kCustomerCaptions; ++i) SetDlgItemText(IDC_LB_FIRST + i, FieldText(CustomerIndex.Captions[i]));
    return TRUE;
}

void CCustLabels::OnOK() {
    {
        std::lock_guard lock(CustomerIndexMutex);
        // The index is refreshed, changed and saved under one lock, which ends with this block
        // before the dialog closes.
        RefreshCustomerIndex(false);
        for (int i = 0; i < kCustomerCaptions; ++i)
            SetFieldText(CustomerIndex.Captions[i], GetDlgItemText(IDC_LB_FIRST + i).substr(0, kCaptionLength));
        SaveCustomerIndex();
    }
    CDialog::OnOK();
}
