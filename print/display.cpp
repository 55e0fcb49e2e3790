/*
 * Runs the window that shows the customer two lines of text above a slide show.
 * ShowOnCustomerDisplay creates the window when needed and hands it the lines. Pictures run on the
 * timer: OnTimer asks Slides for the next path and ShowPicture draws it straight onto the window.
 * Sizing goes another way: the handlers post kLayoutMessage, PreTranslateMessage catches it, and
 * LayOutLines scales the font and moves the controls. The window owns itself: destroying it ends
 * in PostNcDestroy, which clears CustomerDisplayWindow and deletes the object.
 */
#include "print/display.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/picture.h"
#include "platform/text.h"
#include "resources/display.h"
#include "store/localset.h"

namespace {

constexpr COLORREF kLineText = RGB(0, 220, 20);
constexpr COLORREF kLineBack = RGB(40, 40, 90);
constexpr UINT kArrangeCommand = 0xF110;
const std::string kLinePadding(69, ' ');

bool IsPictureName(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".gif" || end == ".jpg";
}

}  // namespace

CDisplay* CustomerDisplayWindow = nullptr;

// ---- The slide show ----
void CSlideShow::Start(const std::string& pattern) {
    Pattern = pattern;
    MoreFiles = Search.FindFile(Pattern);
}

// FindNextFile makes the next found file current and returns zero when that is the last one, so
// MoreFiles tells of the file after the one returned here. Two pictures give first, second,
// nothing, first and so on.
std::string CSlideShow::Step() {
    while (true) {
        if (!MoreFiles) {
            // Returning here instead of looping on keeps a folder without pictures from holding
            // the timer handler for ever.
            MoreFiles = Search.FindFile(Pattern);
            return "";
        }
        MoreFiles = Search.FindNextFile();
        if (Search.IsDots()) continue;
        const std::string path = Search.GetFilePath();
        if (IsPictureName(path)) return path;
    }
}

// ---- The window ----
BEGIN_MESSAGE_MAP(CDisplay, CDialog)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_SYSCOMMAND()
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDisplay::CDisplay() : CDialog(IDD_DISPLAY) {}

CDisplay::~CDisplay() = default;

BOOL CDisplay::OnInitDialog() {
    CDialog::OnInitDialog();
    LineFontSize = 8.0f;
    // The width that the font size of 8 belongs to; LayOutLines scales from this pair.
    GetClientRect(&LastClient);
    Slides.Start(LocalSet.GetFileName("Slide"));
    Background.CreateSolidBrush(RGB(0, 0, 0));
    LineBackground.CreateSolidBrush(kLineBack);
    TimerId = SetTimer(kSlideTimer, kFirstSlideDelay);
    return TRUE;
}

void CDisplay::ShowLines(const std::string& line1, const std::string& line2) {
    SetDlgItemText(IDC_DISPLAY_LINE1, line1 + kLinePadding);
    SetDlgItemText(IDC_DISPLAY_LINE2, line2 + kLinePadding);
}

void CDisplay::OnTimer(UINT_PTR id) {
    if (id != kSlideTimer) return;
    // Emptied first, so that a step without a picture or with a failed load leaves it empty.
    Shown.clear();
    const std::string picture = Slides.Step();
    if (!picture.empty()) ShowPicture(picture);
    KillTimer(kSlideTimer);
    TimerId = SetTimer(kSlideTimer, kSlideDelay);
}

void CDisplay::ShowPicture(const std::string& path) {
    CPicture picture;
    if (!picture.Load(path)) return;
    CWnd* frame = GetDlgItem(IDC_DISPLAY_PICTURE);
    if (!frame) return;
    WINDOWPLACEMENT placement;
    frame->GetWindowPlacement(&placement);
    // For a child window this rectangle is in the parent's client coordinates, the same ones dc
    // draws in.
    const CRect area = placement.rcNormalPosition;
    const double w = area.Width(), h = area.Height();
    CClientDC dc(this);
    const CSize size = picture.GetSize(&dc);
    if (size.cx <= 0 || size.cy <= 0 || w <= 0 || h <= 0) return;
    // A picture of 800 by 400 in a frame of 400 by 300 gives fx 0.5 and fy 0.75: it is drawn 400
    // by 200, starting 50 below the frame's top.
    const double fx = w / size.cx, fy = h / size.cy;
    double left = area.left, top = area.top, width = w, height = h;
    // Fit inside the frame, keeping the picture's shape, centred on the other axis.
    if (fy > fx) {
        height = fx * size.cy;
        top += std::trunc((h - height) / 2);
    } else {
        width = fy * size.cx;
        left += std::trunc((w - width) / 2);
    }
    // Wipes the whole frame, as the new picture may cover less of it than the last one did.
    dc.FillRect(&area, &Background);
    picture.Render(&dc, static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                   static_cast<int>(height));
    Shown = path;
}

BOOL CDisplay::PreTranslateMessage(MSG* msg) {
    // Only messages taken from the queue pass through here, so kLayoutMessage must be posted, not
    // sent.
    if (msg->message == kLayoutMessage && msg->hwnd == m_hWnd) {
        LayOutLines();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CDisplay::LayOutLines() {
    CRect client;
    GetClientRect(&client);
    // A minimised window (or one never laid out) has no width to scale by.
    if (client.Width() <= 0 || LastClient.Width() <= 0) return;
    // 8 points at a width of 400 become 16 at 800. The size stays a float, so the cut to whole
    // points below does not add up over many sizings.
    LineFontSize = LineFontSize * client.Width() / LastClient.Width();
    int pixelsPerInch = 0;
    {
        CClientDC dc(this);
        pixelsPerInch = dc.GetDeviceCaps(LOGPIXELSY);
    }
    const int height = -MulDiv(static_cast<int>(LineFontSize), pixelsPerInch, 72);
    auto font = std::make_unique<CFont>();
    font->CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 5, 5, 2, 2, FieldText(LocalSet.ScreenFont));
    CWnd* line1 = GetDlgItem(IDC_DISPLAY_LINE1);
    CWnd* line2 = GetDlgItem(IDC_DISPLAY_LINE2);
    CWnd* frame = GetDlgItem(IDC_DISPLAY_PICTURE);
    if (!line1 || !line2 || !frame) return;
    line1->SetFont(font.get());
    line2->SetFont(font.get());
    // The old font is freed only here, when both lines already use the new one.
    LineFont = std::move(font);
    const int lineHeight = std::abs(height) + 20;
    line1->MoveWindow(0, 0, client.Width(), lineHeight);
    line2->MoveWindow(0, lineHeight + 1, client.Width(), lineHeight);
    const int pictureTop = 2 * lineHeight + 2;
    frame->MoveWindow(0, pictureTop, client.Width(), std::max(0, client.Height() - pictureTop));
    LastClient = client;
    Invalidate();
}

void CDisplay::OnSize(UINT, int cx, int cy) {
    // The platform reports a user's sizing as a new size.
    if (IsWindow() && (cx != LastClient.Width() || cy != LastClient.Height())) PostMessage(kLayoutMessage);
}

void CDisplay::OnSizing(UINT, LPRECT) { PostMessage(kLayoutMessage); }

void CDisplay::OnSysCommand(UINT id, LPARAM lParam) {
    // Windows uses the low four bits of these commands itself. The layout is posted because the
    // window takes its new size only in the base call below.
    switch (id & 0xFFF0) {
    case SC_SIZE:
    case SC_MOVE:
    case SC_MAXIMIZE:
    case kArrangeCommand:
    case SC_RESTORE:
        PostMessage(kLayoutMessage);
        Invalidate();
        break;
    default: break;
    }
    CDialog::OnSysCommand(id, lParam);
}

HBRUSH CDisplay::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id == IDC_DISPLAY_LINE1 || id == IDC_DISPLAY_LINE2) {
        dc->SetTextColor(kLineText);
        dc->SetBkColor(kLineBack);
        return LineBackground;
    }
    return CDialog::OnCtlColor(dc, control, kind);
}

// Pictures come from the timer; painting leaves the window as it is.
void CDisplay::OnPaint() {}

void CDisplay::Close() {
    Slides.Close();
    KillTimer(kSlideTimer);
    EndDialog(IDOK);
    // EndDialog only hides a modeless window; DestroyWindow removes it and so deletes this object,
    // which means nothing may touch a member after it.
    DestroyWindow();
}

void CDisplay::OnOK() { Close(); }
void CDisplay::OnCancel() { Close(); }

void CDisplay::PostNcDestroy() {
    if (CustomerDisplayWindow == this) CustomerDisplayWindow = nullptr;
    delete this;
}

void ShowOnCustomerDisplay(const std::string& line1, const std::string& line2) {
    if (!CustomerDisplayWindow) {
        auto* window = new CDisplay;
        if (!window->Create(IDD_DISPLAY)) {
            delete window;
            return;
        }
        CustomerDisplayWindow = window;
        window->ShowWindow(SW_SHOW);
        window->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    CustomerDisplayWindow->ShowLines(line1, line2);
}

void CloseCustomerDisplay() {
    if (CustomerDisplayWindow) CustomerDisplayWindow->DestroyWindow();
}
