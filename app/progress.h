#pragma once
// The modeless progress window: two bars, no buttons, in front of every other window. Long
// loops drive it with Start and SetPos; it repaints while the loop runs.
#include <cstdint>
#include <memory>
#include <string>

class CWnd;

class CProgressDlg {
public:
    explicit CProgressDlg(CWnd* parent = nullptr);
    ~CProgressDlg();
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    // A range above 0 shows its bar from 0 to the range; an empty caption keeps the caption.
    void Start(int32_t range1, int32_t range2, const std::string& caption);
    // A position above 0 moves its bar; 0 or less leaves it.
    void SetPos(int32_t pos1, int32_t pos2);
    void DestroyWindow();

    struct Impl;

private:
    std::unique_ptr<Impl> Window;
};
