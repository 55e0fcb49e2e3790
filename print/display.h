#pragma once
// The on-screen customer display: a small window above all others with the customer's two
// lines in large green letters and, below them, a slide show of the pictures in "Slides"
// beside the program. It opens with the first line it is given and lives until Enter, Escape
// or the program's end.
#include <memory>
#include <string>

#include "platform/dc.h"
#include "platform/filefind.h"
#include "platform/wnd.h"

// The slide show's order: every ".gif" and ".jpg" (any case) of the search, one a step; when the
// search has run out, one step without a picture starts it again.
class CSlideShow {
public:
    void Start(const std::string& pattern);
    // The picture to show at this step; empty for none.
    std::string Step();
    void Close() { Search.Close(); }

private:
    std::string Pattern;
    CFileFind Search;
    BOOL MoreFiles = FALSE;
};

class CDisplay : public CDialog {
public:
    CDisplay();
    ~CDisplay() override;
    // Each line followed by 69 blanks, so that the coloured background fills the width.
    void ShowLines(const std::string& line1, const std::string& line2);
    // The picture the last slide-show step drew; empty when it drew none (tests look at it).
    const std::string& ShownPicture() const { return Shown; }

    static constexpr UINT_PTR kSlideTimer = 1;
    static constexpr UINT kFirstSlideDelay = 1000;
    static constexpr UINT kSlideDelay = 15000;
    static constexpr UINT kLayoutMessage = WM_APP;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    void OnTimer(UINT_PTR id);
    void OnSize(UINT kind, int cx, int cy);
    void OnSizing(UINT side, LPRECT rect);
    void OnSysCommand(UINT id, LPARAM lParam);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void ShowPicture(const std::string& path);
    void LayOutLines();
    void Close();

    CSlideShow Slides;
    UINT_PTR TimerId = 0;
    CRect LastClient;
    float LineFontSize = 8.0f;
    CBrush Background;
    CBrush LineBackground;
    std::unique_ptr<CFont> LineFont;
    std::string Shown;
};

// The one customer display window; null while there is none.
extern CDisplay* CustomerDisplayWindow;

// Opens the window when there is none, then shows the lines in it.
void ShowOnCustomerDisplay(const std::string& line1, const std::string& line2);
// The program's exit: closes the window when there is one.
void CloseCustomerDisplay();
