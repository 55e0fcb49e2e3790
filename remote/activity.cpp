/*
 * Keeps the single modeless activity window and feeds it rows from whichever thread reports one.
 * AddRemoteLog cleans the texts, then adds the row directly or posts it to the user-interface
 * thread. RemoteStatusWindow links the two sides: ShowExchangeActivity sets it, and PostNcDestroy
 * clears it as the window deletes itself.
 */
#include "remote/activity.h"

#include "platform/ui_thread.h"
#include "remote/jobs.h"
#include "resources/exchange_activity.h"

CExchangeActivity* RemoteStatusWindow = nullptr;

namespace {

std::string WithoutLineEnds(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

void AddToOpenWindow(const CExchangeRow& row) {
    // The pointer is tested when the task runs, not when it was posted, so a row whose window has
    // closed meanwhile is dropped.
    if (RemoteStatusWindow) RemoteStatusWindow->AddRow(row);
}

}  // namespace

CExchangeRow ActivityRow(const std::string& first, const std::string& time, const std::string& job,
                         const std::string& outcome) {
    return {first, WithoutLineEnds(time), WithoutLineEnds(job), WithoutLineEnds(outcome)};
}

// A worker's row waits for the user-interface thread, which alone touches the window.
void AddRemoteLog(const std::string& first, const std::string& time, const std::string& job,
                  const std::string& outcome) {
    CExchangeRow row = ActivityRow(first, time, job, outcome);
    if (IsUserInterfaceThread())
        AddToOpenWindow(row);
    else
        PostTask([row = std::move(row)] { AddToOpenWindow(row); });
}

CExchangeActivity::CExchangeActivity(CWnd* parent) : CDialog(IDD_EXCHANGE_ACTIVITY, parent) {
    // Create runs OnInitDialog before it returns, so the list has its columns before a caller can
    // add a row.
    if (Create(IDD_EXCHANGE_ACTIVITY, parent)) ShowWindow(SW_SHOW);
}

BOOL CExchangeActivity::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_EA_LIST, this);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    List.InsertColumn(0, "", LVCFMT_LEFT, 20);
    List.InsertColumn(1, "Time", LVCFMT_LEFT, 110);
    List.InsertColumn(2, "Job", LVCFMT_LEFT, 150);
    List.InsertColumn(3, "Outcome", LVCFMT_LEFT, 220);
    return TRUE;
}

void CExchangeActivity::AddRow(const CExchangeRow& row) {
    // Inserting at 0 pushes the older rows down.
    const int at = List.InsertItem(0, row.First);
    if (at < 0) return;
    List.SetItemText(at, 1, row.Time);
    List.SetItemText(at, 2, row.Job);
    List.SetItemText(at, 3, row.Outcome);
}

int CExchangeActivity::RowCount() const { return List.GetItemCount(); }

CExchangeRow CExchangeActivity::Row(int index) const {
    return {List.GetItemText(index, 0), List.GetItemText(index, 1), List.GetItemText(index, 2),
            List.GetItemText(index, 3)};
}

// The base handler would call EndDialog, which only hides a modeless dialog; DestroyWindow leads
// on to PostNcDestroy.
void CExchangeActivity::OnOK() { DestroyWindow(); }
void CExchangeActivity::OnCancel() { DestroyWindow(); }

void CExchangeActivity::PostNcDestroy() {
    // Cleared before the delete so that later rows find no window. Since the object deletes
    // itself, it must be made with new.
    if (RemoteStatusWindow == this) RemoteStatusWindow = nullptr;
    delete this;
}

CExchangeActivity* ShowExchangeActivity(CWnd* parent) {
    if (!RemoteStatusWindow) {
        RemoteStatusWindow = new CExchangeActivity(parent);
        // Without a window handle creation has failed; the pointer goes back to null, so the next
        // call tries again.
        if (!RemoteStatusWindow->m_hWnd) {
            delete RemoteStatusWindow;
            RemoteStatusWindow = nullptr;
        }
    } else {
        RemoteStatusWindow->ShowWindow(SW_RESTORE);
        RemoteStatusWindow->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        RemoteStatusWindow->SetFocus();
    }
    return RemoteStatusWindow;
}

void CloseExchangeActivity() {
    if (RemoteStatusWindow) RemoteStatusWindow->DestroyWindow();
}
