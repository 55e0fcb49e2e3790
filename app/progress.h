#pragma once
// The modeless progress window: two bars, no buttons, in front of every other window. Long
// loops drive it with Start and SetPos; it repaints while the loop runs.
#include <cstdint>
#include <memory>
#include <string>

#include "store/progress.h"

class CWnd;

class CProgressDlg : public CProgress {
public:
    explicit CProgressDlg(CWnd* parent = nullptr);
    ~CProgressDlg() override;
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    // A range above 0 shows its bar from 0 to the range; an empty caption keeps the caption.
    void Start(int32_t range1, int32_t range2, const std::string& caption) override;
    // A position above 0 moves its bar; 0 or less leaves it.
    void SetPos(int32_t pos1, int32_t pos2) override;
    void DestroyWindow();

    struct Impl;

private:
    std::unique_ptr<Impl> Window;
};

// Makes the store's long work show this window; the program does so once at start.
void UseProgressWindow();
