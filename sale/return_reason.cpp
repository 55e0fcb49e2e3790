#include "sale/return_reason.h"

#include "resources/returns.h"

namespace {

// The codes of the buttons, in the order of their ids.
constexpr uint32_t kReasonCodes[] = {1, 2, 4, 16, 32};

}  // namespace

BEGIN_MESSAGE_MAP(CReturnReason, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_RR_DOES_NOT_WANT, IDC_RR_DEFECTIVE, OnReason)
END_MESSAGE_MAP()

CReturnReason::CReturnReason(CWnd* parent) : CDialog(IDD_RETURN_REASON, parent) {}

void CReturnReason::OnReason(UINT id) {
    Reason = kReasonCodes[id - IDC_RR_DOES_NOT_WANT];
    EndDialog(IDOK);
}
