#include "app/progress.h"

#include <chrono>

#include "platform/controls.h"
#include "platform/wnd.h"
#include "resources/progress.h"

// The window: no input of its own, so Enter and Escape leave it open.
struct CProgressDlg::Impl : public CDialog {
    Impl() : CDialog(IDD_PROGRESS) {}
    CProgressCtrl Upper;
    CProgressCtrl Lower;
    std::chrono::steady_clock::time_point LastPaint;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        Upper.SubclassDlgItem(IDC_PROGRESS_UPPER, this);
        Lower.SubclassDlgItem(IDC_PROGRESS_LOWER, this);
        Upper.ShowWindow(SW_HIDE);
        Lower.ShowWindow(SW_HIDE);
        return FALSE;
    }
    void OnOK() override {}
    void OnCancel() override {}

    // The owning loop keeps the user-interface thread busy; let the window paint now and then.
    void Paint(bool now) {
        auto t = std::chrono::steady_clock::now();
        if (!now && t - LastPaint < std::chrono::milliseconds(50)) return;
        LastPaint = t;
        UpdateWindow();
        PumpPaintMessages();
    }
};

CProgressDlg::CProgressDlg(CWnd* parent) : Window(std::make_unique<Impl>()) {
    if (!Window->Create(IDD_PROGRESS, parent)) return;
    Window->ShowWindow(SW_SHOW);
    Window->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Window->Paint(true);
}

CProgressDlg::~CProgressDlg() = default;

void CProgressDlg::Start(int32_t range1, int32_t range2, const std::string& caption) {
    if (!Window->IsWindow()) return;
    if (!caption.empty()) Window->SetWindowText(caption);
    CProgressCtrl* bars[2] = {&Window->Upper, &Window->Lower};
    int32_t ranges[2] = {range1, range2};
    for (int i = 0; i < 2; ++i) {
        if (ranges[i] <= 0) continue;
        bars[i]->SetRange32(0, ranges[i]);
        bars[i]->SetStep(1);
        bars[i]->ShowWindow(SW_SHOW);
    }
    Window->Paint(true);
}

void CProgressDlg::SetPos(int32_t pos1, int32_t pos2) {
    if (!Window->IsWindow()) return;
    if (pos1 > 0) Window->Upper.SetPos(pos1);
    if (pos2 > 0) Window->Lower.SetPos(pos2);
    Window->Paint(false);
}

void CProgressDlg::DestroyWindow() {
    if (Window->IsWindow()) Window->DestroyWindow();
}
