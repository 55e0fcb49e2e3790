#include "app/progress.h"

// Stand-in until the window layer gives the real window: keeps the bars' state only.
struct CProgressDlg::Impl {
    int32_t Range[2] = {0, 0};
    int32_t Pos[2] = {0, 0};
    std::string Caption;
};

CProgressDlg::CProgressDlg(CWnd*) : Window(std::make_unique<Impl>()) {}
CProgressDlg::~CProgressDlg() = default;

void CProgressDlg::Start(int32_t range1, int32_t range2, const std::string& caption) {
    if (!caption.empty()) Window->Caption = caption;
    if (range1 > 0) Window->Range[0] = range1;
    if (range2 > 0) Window->Range[1] = range2;
}

void CProgressDlg::SetPos(int32_t pos1, int32_t pos2) {
    if (pos1 > 0) Window->Pos[0] = pos1;
    if (pos2 > 0) Window->Pos[1] = pos2;
}

void CProgressDlg::DestroyWindow() {}
