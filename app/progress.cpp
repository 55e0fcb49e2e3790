#include "app/progress.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/controls.h"
#include "platform/wnd.h"
#include "resources/progress.h"

namespace {

// One bar and what it shows. A scan moves its bar once per record, hundreds of thousands of
// times; the bar is told only when its fill can have moved by a pixel, so a step costs nothing.
struct CProgressBar {
    CProgressCtrl Ctrl;
    int32_t Range = 0;
    int32_t Shown = 0;   // the position the bar was last given
    int32_t Stride = 1;  // positions per pixel of the bar's width

    void Start(int32_t range) {
        Range = range;
        Ctrl.SetRange32(0, range);
        Ctrl.SetStep(1);
        Ctrl.ShowWindow(SW_SHOW);
        CRect rect;
        Ctrl.GetClientRect(&rect);
        Stride = std::max<int32_t>(1, range / std::max(1, rect.Width()));
        Shown = Ctrl.GetPos();
    }
    // True when the bar was told. The end of the range is always shown.
    bool Move(int32_t pos) {
        if (pos <= 0 || pos == Shown) return false;
        if (pos != Range && std::abs(int64_t{pos} - Shown) < Stride) return false;
        Shown = pos;
        Ctrl.SetPos(pos);
        return true;
    }
};

}  // namespace

// The window: no input of its own, so Enter and Escape leave it open.
struct CProgressDlg::Impl : public CDialog {
    Impl() : CDialog(IDD_PROGRESS) {}
    CProgressBar Upper;
    CProgressBar Lower;
    bool Created = false;
    uint32_t Calls = 0;
    std::chrono::steady_clock::time_point LastPaint;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        Upper.Ctrl.SubclassDlgItem(IDC_PROGRESS_UPPER, this);
        Lower.Ctrl.SubclassDlgItem(IDC_PROGRESS_LOWER, this);
        Upper.Ctrl.ShowWindow(SW_HIDE);
        Lower.Ctrl.ShowWindow(SW_HIDE);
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
    Window->Created = true;
    Window->ShowWindow(SW_SHOW);
    Window->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Window->Paint(true);
}

CProgressDlg::~CProgressDlg() = default;

void CProgressDlg::Start(int32_t range1, int32_t range2, const std::string& caption) {
    if (!Window->Created) return;
    if (!caption.empty()) Window->SetWindowText(caption);
    if (range1 > 0) Window->Upper.Start(range1);
    if (range2 > 0) Window->Lower.Start(range2);
    Window->Paint(true);
}

void CProgressDlg::SetPos(int32_t pos1, int32_t pos2) {
    if (!Window->Created) return;
    // The clock is read only after a bar moved, or now and then for a loop that moves slowly.
    const bool moved = Window->Upper.Move(pos1) | Window->Lower.Move(pos2);
    if (moved || ++Window->Calls % 1024 == 0) Window->Paint(false);
}

void CProgressDlg::DestroyWindow() {
    if (!Window->Created) return;
    Window->Created = false;
    Window->DestroyWindow();
}

void UseProgressWindow() {
    SetProgressMaker([](CWnd* parent) { return std::make_unique<CProgressDlg>(parent); });
}
