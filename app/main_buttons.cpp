// The main window's own buttons and the pay-out command.
#include "input/access.h"
#include "app/help_center.h"
#include "app/main_window.h"
#include "input/number_pad.h"
#include "input/prompts.h"
#include "print/pole.h"
#include "register/office_commands.h"
#include "register/register_state.h"
#include "register/touch.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/termtable.h"

namespace {

constexpr int kRightHelpCenter = 20;

}  // namespace

void CMain::OnPayOut() { PayOut(); }

void CMain::OnHelp() {
    CKeepSecurity keep;
    if (CheckSecurity(kRightHelpCenter)) return;
    // Null means that none is open, since the window clears the pointer when it closes. A new one
    // shows itself from its constructor; an open one is shown again and put back on top, so a
    // second is not created.
    if (!HelpCenterWindow) {
        HelpCenterWindow = new CHelpCenter(m_hWnd ? this : nullptr);
        return;
    }
    HelpCenterWindow->ShowWindow(SW_SHOW);
    HelpCenterWindow->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
