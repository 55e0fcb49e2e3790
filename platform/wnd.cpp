/*
 * Implements CWnd, the MFC-style window class, on top of Qt widgets. A CWnd holds little more than
 * a handle; the state lives in a WindowRecord that methods look up through WindowLayer on each
 * call, and when the lookup fails they do nothing or return a neutral value. Messages enter at
 * SendMessage, pass through WindowProc to OnCommand, OnNotify or the message map, and end in
 * DefWindowProc if no entry matches. Top-level windows and child controls share the same methods
 * but differ in coordinates, text, fonts and ownership, so many methods branch on TopLevel. Calls
 * that can run handlers may destroy the window, so a record pointer must not be reused after them
 * without a new lookup.
 */
#include "platform/wnd.h"

#include <QApplication>
#include <QTimer>

#include "platform/testdriver.h"
#include "platform/wnd_qt.h"

// ---- CWnd ----
const CWnd CWnd::wndTop;
// SetWindowPos recognises the topmost pair of these objects by address, so callers must pass the
// objects themselves and not copies.
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

CWnd::CWnd() = default;

// The record is touched only if it still points at this object, because another CWnd may have been
// bound to the same handle since. A top-level window is destroyed with its object, while a control
// merely loses the link and stays in its dialog. Object is cleared first so that the teardown no
// longer finds the half-destroyed object.
CWnd::~CWnd() {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return;
    if (rec->Object == this) {
        rec->Object = nullptr;
        if (rec->TopLevel) WindowLayer::Destroy(m_hWnd);
    }
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    WindowRecord* rec = WindowLayer::Record(hwnd);
    return rec ? WindowLayer::ObjectOf(*rec) : nullptr;
}

BOOL CWnd::IsWindow() const { return WindowLayer::Record(m_hWnd) != nullptr; }

// Binds this object to a control that already exists in the parent; without such a control it
// returns FALSE and nothing is bound. The frame is repainted because the bound object may draw the
// control differently.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    WindowRecord* rec = WindowLayer::Control(parent, static_cast<int>(id));
    if (!rec) return FALSE;
    WindowLayer::Bind(*rec, this);
    if (rec->Frame) rec->Frame->update();
    return TRUE;
}

// Separates object and window without destroying the window. With the handle cleared, a later
// destructor call has no window of its own to tear down, so the returned handle is the caller's
// remaining way to reach it.
HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (WindowRecord* rec = WindowLayer::Record(h); rec && rec->Object == this) rec->Object = nullptr;
    m_hWnd = nullptr;
    return h;
}

// The base map has no entries, so a plain CWnd handles nothing through it and messages fall
// through to the defaults.
const CMessageMap* CWnd::GetMessageMap() const {
    static const CMessageMap map{nullptr, {}};
    return &map;
}

// Runs the handler at once on the caller's stack, and gives 0 if the window is gone. The handler
// may destroy the window before this returns.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!WindowLayer::Record(m_hWnd)) return 0;
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Commands and notifications are split off first because their map entries are keyed by code and
// control id as well; other messages are looked up with zeros for both. A notification without a
// handler yields 0.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) return OnCommand(wParam, lParam);
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        OnNotify(wParam, lParam, &result);
        return result;
    }
    if (const CMessageMapEntry* e = GetMessageMap()->Find(message, 0, 0)) return e->Call(this, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the id and the high word the notification code: MAKEWPARAM(100, 1) gives id
    // 100 and code 1.
    UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // A matching entry ends the search whatever its handler returns, so TRUE means handled, not
    // succeeded.
    if (const CMessageMapEntry* e = GetMessageMap()->Find(WM_COMMAND, code, id)) {
        e->Call(this, wParam, lParam);
        return TRUE;
    }
    // Menu and code commands that this window does not handle go to its owner.
    if (lParam == 0 && (code == 0 || code == 1)) {
        // The call repeats from owner to owner, and GetOwner returning null for the main window
        // normally ends the climb. A nonzero lParam names a control, and such notifications stay
        // with the window that received them.
        CWnd* owner = GetOwner();
        if (owner && owner != this && owner->IsWindow()) return owner->OnCommand(wParam, lParam);
    }
    return FALSE;
}

// Skips SendMessage and its window check, going straight to command routing. Code 0 and a null
// lParam make it look like a menu choice, so an unhandled id climbs to the owner.
BOOL CWnd::SendCommand(UINT id) { return OnCommand(MAKEWPARAM(id, 0), 0); }

// The result is written only when an entry matches, so the caller must initialise it.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr) return FALSE;
    if (const CMessageMapEntry* e = GetMessageMap()->Find(WM_NOTIFY, hdr->code, static_cast<UINT>(hdr->idFrom))) {
        *result = e->Call(this, 0, lParam);
        return TRUE;
    }
    return FALSE;
}

// The calls are qualified with CWnd:: so that they reach the base behaviour directly. An override
// that passes its message on to the default therefore does not call itself again.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM: CWnd::OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return 1;
    case WM_CLOSE: CWnd::OnClose(); return 0;
    case WM_SYSCOMMAND: CWnd::OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;
    default: return 0;
    }
}

// The parent receives the draw request and reflects it to the object bound to the item's own
// handle; an item without a bound object is left undrawn here.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
    if (!item) return;
    WindowRecord* rec = WindowLayer::Record(item->hwndItem);
    if (rec && rec->Object) rec->Object->DrawItem(item);
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }

// A dialog gets the same command as its Cancel button, so its cancel handler decides whether it
// closes. Other windows are destroyed directly.
void CWnd::OnClose() {
    if (dynamic_cast<CDialog*>(this)) SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    else DestroyWindow();
}

void CWnd::OnSysCommand(UINT id, LPARAM) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    // The low four bits of a system command are not part of the command itself, so they are masked
    // off: 0xF063 becomes 0xF060, which is SC_CLOSE.
    switch (id & 0xFFF0) {
    case SC_CLOSE: SendMessage(WM_CLOSE); break;
    case SC_MAXIMIZE: ShowFrameState(rec->Frame, Qt::WindowMaximized); break;
    case SC_MINIMIZE: ShowFrameState(rec->Frame, Qt::WindowMinimized); break;
    case SC_RESTORE: ShowFrameState(rec->Frame, Qt::WindowNoState); break;
    default: break;
    }
}

// A title passes through ShownTitle on the way in and TitleText on the way out in GetWindowText; a
// change to one conversion has to be matched in the other.
void CWnd::SetWindowText(const std::string& text) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    if (rec->TopLevel) rec->Frame->setWindowTitle(ShownTitle(text));
    else SetControlText(*rec, text);
}

std::string CWnd::GetWindowText() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return {};
    if (rec->TopLevel) return TitleText(rec->Frame->windowTitle());
    return GetControlText(*rec);
}

// Returns whether the window was visible before the call, not whether the call succeeded.
BOOL CWnd::ShowWindow(int cmd) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return FALSE;
    BOOL was = rec->Frame->isVisible();
    QWidget* f = rec->Frame;
    switch (cmd) {
    case SW_HIDE: f->hide(); break;
    case SW_MAXIMIZE: ShowFrameState(f, Qt::WindowMaximized); break;
    case SW_MINIMIZE: ShowFrameState(f, Qt::WindowMinimized); break;
    case SW_RESTORE: ShowFrameState(f, Qt::WindowNoState); break;
    default:
        // A plain show would leave a minimized top-level window minimized, so it is restored
        // instead.
        if (rec->TopLevel && f->isMinimized()) ShowFrameState(f, Qt::WindowNoState);
        else f->show();
        break;
    }
    // Showing or hiding can run handlers that destroy the window, so the record is looked up
    // afresh and rec is not used again.
    if (WindowLayer::Record(m_hWnd)) SendMessage(WM_SHOWWINDOW, cmd != SW_HIDE, 0);
    return was;
}

BOOL CWnd::IsWindowVisible() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return FALSE;
    if (rec->TopLevel) return rec->Frame->isVisible();
    // A control is visible when it and its window are.
    WindowRecord* parent = WindowLayer::Record(rec->Parent);
    // isVisibleTo asks whether the control would show if the client area did, which keeps its own
    // state apart from the window's. The window's visibility is then tested separately.
    bool own = parent && parent->Client ? rec->Frame->isVisibleTo(parent->Client) : !rec->Frame->isHidden();
    return own && parent && parent->Frame && parent->Frame->isVisible();
}

// Returns the previous state in the Windows sense: nonzero means the window was disabled before.
BOOL CWnd::EnableWindow(BOOL enable) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return FALSE;
    BOOL wasDisabled = !rec->Frame->isEnabled();
    rec->Frame->setEnabled(enable);
    if (enable) rec->Style &= ~WS_DISABLED;
    else rec->Style |= WS_DISABLED;
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec && rec->Frame && rec->Frame->isEnabled();
}

BOOL CWnd::IsZoomed() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec && rec->Frame && rec->Frame->isMaximized();
}

void CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    if (rec->TopLevel) {
        // The rectangle given is the whole window with its frame, as GetWindowRect gives it.
        QWidget* f = rec->Frame;
        // The margins are what the frame adds around the content. With a frame of 816 by 639
        // around content of 800 by 600 they are 16 and 39, so a requested 500 by 400 becomes
        // content of 484 by 361.
        QSize margins = f->frameGeometry().size() - f->geometry().size();
        f->move(x, y);
        SetFrameSize(*rec, std::max(cx - margins.width(), 1), std::max(cy - margins.height(), 1));
    } else {
        // Controls are placed in their parent's coordinates, and ShownControlHeight has the last
        // word on the height, so the result can differ from cy.
        rec->Frame->setGeometry(x, y, std::max(cx, 0), ShownControlHeight(*rec, std::max(cy, 0)));
    }
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return FALSE;
    QWidget* f = rec->Frame;
    // Of the z-order arguments, only the two topmost markers have an effect, and only on top-level
    // windows; others are ignored while position, size and visibility are still applied.
    if (rec->TopLevel && !(flags & SWP_NOZORDER) && (after == &wndTopMost || after == &wndNoTopMost)) {
        bool top = after == &wndTopMost;
        bool visible = f->isVisible();
        f->setWindowFlag(Qt::WindowStaysOnTopHint, top);
        if (top) rec->ExStyle |= WS_EX_TOPMOST;
        else rec->ExStyle &= ~WS_EX_TOPMOST;
        // Qt hides a window when its flags change, so one that was visible has to be shown again.
        if (visible) f->show();
    }
    // The current rectangle is read in the same terms MoveWindow takes, frame included for a
    // top-level window and parent coordinates for a control, so a value kept by SWP_NOMOVE or
    // SWP_NOSIZE can be passed straight back.
    QRect g = rec->TopLevel ? f->frameGeometry() : f->geometry();
    int nx = flags & SWP_NOMOVE ? g.x() : x, ny = flags & SWP_NOMOVE ? g.y() : y;
    int ncx = flags & SWP_NOSIZE ? g.width() : cx, ncy = flags & SWP_NOSIZE ? g.height() : cy;
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) MoveWindow(nx, ny, ncx, ncy);
    if (flags & SWP_SHOWWINDOW) ShowWindow(SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
    return TRUE;
}

// The result is in screen coordinates for controls too, unlike the parent coordinates MoveWindow
// expects for them. Without a window the rectangle is all zeros.
void CWnd::GetWindowRect(LPRECT rect) const {
    *rect = RECT{};
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    QWidget* f = rec->Frame;
    if (rec->TopLevel) {
        *rect = CRectOf(f->frameGeometry());
    } else {
        QPoint p = f->mapToGlobal(QPoint(0, 0));
        *rect = CRect(p.x(), p.y(), p.x() + f->width(), p.y() + f->height());
    }
}

void CWnd::GetClientRect(LPRECT rect) const {
    *rect = RECT{};
    if (WindowRecord* rec = WindowLayer::Record(m_hWnd)) *rect = WindowLayer::ClientRectOf(*rec);
}

// Without a client area the point is left as it was, so callers cannot tell a failed conversion
// from the result.
void CWnd::ScreenToClient(POINT* point) const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Client) return;
    QPoint p = rec->Client->mapFromGlobal(QPoint(point->x, point->y));
    point->x = p.x();
    point->y = p.y();
}

void CWnd::ScreenToClient(LPRECT rect) const {
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = CRect(a.x, a.y, b.x, b.y);
}

void CWnd::ClientToScreen(POINT* point) const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Client) return;
    QPoint p = rec->Client->mapToGlobal(QPoint(point->x, point->y));
    point->x = p.x();
    point->y = p.y();
}

void CWnd::ClientToScreen(LPRECT rect) const {
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = CRect(a.x, a.y, b.x, b.y);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame || !placement) return FALSE;
    QWidget* f = rec->Frame;
    placement->showCmd = f->isMaximized() ? SW_MAXIMIZE : f->isMinimized() ? SW_MINIMIZE : SW_SHOWNORMAL;
    // A maximized top-level window reports the rectangle it would return to, so that saving the
    // placement does not store the maximized size as the normal one. A control's rectangle is
    // relative to its parent.
    placement->rcNormalPosition = CRectOf(!rec->TopLevel ? f->geometry() : f->isMaximized() ? f->normalGeometry() : f->frameGeometry());
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame || !placement) return FALSE;
    const RECT& r = placement->rcNormalPosition;
    // The rectangle is applied before the state, since a move made after maximizing would act on
    // the maximized window.
    MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (rec->TopLevel) {
        if (placement->showCmd == SW_MAXIMIZE) ShowFrameState(rec->Frame, Qt::WindowMaximized);
        else if (placement->showCmd == SW_MINIMIZE) ShowFrameState(rec->Frame, Qt::WindowMinimized);
    } else if (placement->showCmd == SW_HIDE) {
        rec->Frame->hide();
    }
    return TRUE;
}

// A control is centred in its parent's client area and ignores the alternate window. A top-level
// window uses the alternate, then its owner, then the work area.
void CWnd::CenterWindow(CWnd* alternate) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    QRect area = QRectOf(GetWorkArea());
    CWnd* over = alternate ? alternate : GetOwner();
    if (!rec->TopLevel) {
        WindowRecord* parent = WindowLayer::Record(rec->Parent);
        if (parent && parent->Client) area = parent->Client->rect();
    } else if (over && over->IsWindow()) {
        CRect r;
        over->GetWindowRect(&r);
        area = QRectOf(r);
    }
    QSize s = rec->Frame->frameGeometry().size();
    // With an area starting at x 100 and 800 wide, a window 300 wide lands at 100 + 500 / 2 = 350.
    // A window larger than the area hangs over both sides equally.
    rec->Frame->move(area.x() + (area.width() - s.width()) / 2, area.y() + (area.height() - s.height()) / 2);
}

DWORD CWnd::GetStyle() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return 0;
    // The visible and disabled bits are taken from the widget, not the stored style, because the
    // widget holds the current state. Using isHidden means a control in a window not yet shown
    // still counts as visible if it was not hidden itself.
    DWORD style = rec->Style & ~(WS_VISIBLE | WS_DISABLED);
    if (rec->Frame && !rec->Frame->isHidden()) style |= WS_VISIBLE;
    if (rec->Frame && !rec->Frame->isEnabled()) style |= WS_DISABLED;
    return style;
}

DWORD CWnd::GetExStyle() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec ? rec->ExStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return FALSE;
    // Removal comes first, so a bit named in both arguments ends up set. Changing WS_VISIBLE or
    // WS_DISABLED here neither shows nor disables the widget, and GetStyle will not report it.
    rec->Style = (rec->Style & ~remove) | add;
    if (rec->Frame) rec->Frame->update();
    return TRUE;
}

// Gives the recorded owner for a top-level window, without the fallback to the main window that
// GetOwner applies.
CWnd* CWnd::GetParent() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return nullptr;
    return CWnd::FromHandle(rec->TopLevel ? rec->Owner : rec->Parent);
}

CWnd* CWnd::GetOwner() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return nullptr;
    if (!rec->TopLevel) return CWnd::FromHandle(rec->Parent);
    if (CWnd* owner = CWnd::FromHandle(rec->Owner)) return owner;
    // Windows without a recorded owner belong to the main window, and the main window then has
    // none, which keeps it from being its own owner.
    return this == AfxGetMainWnd() ? nullptr : AfxGetMainWnd();
}

void CWnd::SetOwner(CWnd* owner) {
    if (WindowRecord* rec = WindowLayer::Record(m_hWnd)) rec->Owner = owner ? owner->m_hWnd : nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
    WindowRecord* rec = WindowLayer::Control(this, id);
    return rec ? WindowLayer::ObjectOf(*rec) : nullptr;
}

int CWnd::GetDlgCtrlID() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec ? rec->Id : 0;
}

void CWnd::SetDlgItemText(int id, const std::string& text) {
    if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}

std::string CWnd::GetDlgItemText(int id) const {
    CWnd* c = GetDlgItem(id);
    return c ? c->GetWindowText() : std::string();
}

// The flag changes how the same bits are written: -1 gives "-1" when signed and "4294967295" when
// not.
void CWnd::SetDlgItemInt(int id, int value, BOOL isSigned) {
    SetDlgItemText(id, isSigned ? std::to_string(value) : std::to_string(static_cast<unsigned>(value)));
}

// Accepts spaces, an optional minus when signed, digits and trailing spaces, and nothing else. "
// -12 " gives 4294967284, which is -12 once cast to int, while "12a", an empty text or "-5" read
// as unsigned give 0. Since 0 is also a valid number, callers that care must check translated.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    std::string text = GetDlgItemText(id);
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    int64_t value = 0;
    size_t digits = 0;
    // Capping the value at every digit keeps the 64-bit sum from overflowing however long the text
    // is.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) value = std::min<int64_t>(value * 10 + (text[i] - '0'), 0xFFFFFFFFLL);
    while (i < text.size() && text[i] == ' ') ++i;
    bool ok = digits > 0 && i == text.size();
    if (translated) *translated = ok;
    if (!ok) return 0;
    return static_cast<UINT>(negative ? -value : value);
}

// An id that is missing or does not belong to a CButton is ignored, and IsDlgButtonChecked reports
// 0 for it.
void CWnd::CheckDlgButton(int id, UINT check) {
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id))) b->SetCheck(static_cast<int>(check));
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    auto* b = dynamic_cast<CButton*>(GetDlgItem(id));
    return b ? static_cast<UINT>(b->GetCheck()) : 0;
}

// Ids without a control are skipped, so the range may have gaps. If check lies outside the range,
// the whole group is cleared.
void CWnd::CheckRadioButton(int first, int last, int check) {
    for (int id = first; id <= last; ++id)
        if (GetDlgItem(id)) CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
}

// Returns the first id in the range with a nonzero check state, or 0 when there is none.
int CWnd::GetCheckedRadioButton(int first, int last) const {
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(id)) return id;
    return 0;
}

// Returns the window that had the focus before, even when this one has no frame and the focus
// stays put.
CWnd* CWnd::SetFocus() {
    CWnd* before = GetFocus();
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return before;
    QWidget* target = rec->TopLevel ? rec->Client.data() : rec->Frame.data();
    if (QWidget* proxy = target->focusProxy()) target = proxy;
    // The policy is raised to at least Qt::ClickFocus; a higher value such as Qt::StrongFocus is
    // kept.
    if (rec->TopLevel) target->setFocusPolicy(std::max(target->focusPolicy(), Qt::ClickFocus));
    target->setFocus(Qt::OtherFocusReason);
    // The focus brings its window to the front as the active one (a modeless window opened
    // beside the register hands the keys back to it), unless a modal dialog blocks the window.
    QWidget* window = target->window();
    if (window->isVisible() && !window->isActiveWindow() && !WindowLayer::BlockedByModal(window)) window->activateWindow();
    return before;
}

CWnd* CWnd::GetFocus() {
    QWidget* top = WindowLayer::ActiveModal();
    QWidget* focus = QApplication::focusWidget();
    // Qt reports no focus widget while the application is inactive, so the active modal window is
    // asked for the one it remembers.
    if (!focus && top) focus = top->focusWidget();
    return focus ? CWnd::FromHandle(WindowLayer::HandleOf(focus)) : nullptr;
}

void CWnd::Invalidate(BOOL) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    rec->Overlay = QImage();
    if (rec->Client) rec->Client->update();
    rec->Frame->update();
}

// A null rectangle means the whole window. Otherwise the area is clipped to the client area, but
// the Overlay image is dropped as a whole even for a small rectangle.
void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Client) return;
    if (!rect) return Invalidate(erase);
    rec->Overlay = QImage();
    rec->Client->update(QRectOf(*rect).intersected(rec->Client->rect()));
}

void CWnd::UpdateWindow() {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    // repaint draws immediately instead of waiting for the event loop, so it is skipped while the
    // window is hidden or SetRedraw has turned drawing off.
    if (rec && rec->Frame && rec->Frame->isVisible() && !rec->RedrawOff) rec->Frame->repaint();
}

void CWnd::RedrawWindow() {
    Invalidate();
    UpdateWindow();
}

void CWnd::SetRedraw(BOOL redraw) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    rec->RedrawOff = redraw ? 0 : 1;
    rec->Frame->setUpdatesEnabled(redraw);
}

void CWnd::SetFont(CFont* font, BOOL) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame || !font || !font->Get()) return;
    // The record stores the pointer, not a copy, and GetFont hands it out again, so the CFont must
    // outlive its use by this window.
    rec->Font = font;
    if (rec->TopLevel) rec->Client->setFont(font->Get()->FontValue);
    else ApplyControlFont(*rec, font->Get()->FontValue);
}

CFont* CWnd::GetFont() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return nullptr;
    if (rec->Font) return rec->Font;
    if (rec->TopLevel) return rec->TemplateFont.get();
    // A control without a font of its own shows its window's.
    WindowRecord* parent = WindowLayer::Record(rec->Parent);
    if (!parent) return nullptr;
    // A font set on the parent takes precedence over the one from its template.
    return parent->Font ? parent->Font : parent->TemplateFont.get();
}

int CWnd::SetWindowRgn(const CRgn* region, BOOL) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return 0;
    // Without a region the mask is removed and the window gets its full shape back.
    if (!region || !region->Get()) rec->Frame->clearMask();
    else rec->Frame->setMask(region->Get()->RegionValue);
    return 1;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return 0;
    if (CTestDriver* d = CTestDriver::Active(); d && d->TimersFailing()) return 0;
    // Zero is not kept as an id, because the return value 0 means failure. Timers asked for with
    // id 0 therefore share id 1 and replace each other.
    if (id == 0) id = 1;
    // The interval is recorded even when timers are driven manually and no QTimer is made, so
    // KillTimer relies on this table to know whether a timer exists.
    rec->TimerElapse[id] = elapse;
    auto it = rec->Timers.find(id);
    if (it != rec->Timers.end()) {
        delete it->second;
        rec->Timers.erase(it);
    }
    if (!WindowLayer::ManualTimers()) {
        auto* timer = new QTimer();
        HWND h = m_hWnd;
        // The handle is captured instead of the object or its record, so the callback itself holds
        // no pointer to either that could dangle.
        QObject::connect(timer, &QTimer::timeout, [h, id] { WindowLayer::FireTimer(h, id); });
        timer->start(static_cast<int>(std::max<UINT>(elapse, 1)));
        rec->Timers[id] = timer;
    }
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->TimerElapse.count(id)) return FALSE;
    rec->TimerElapse.erase(id);
    if (auto it = rec->Timers.find(id); it != rec->Timers.end()) {
        it->second->stop();
        // A handler may kill its timer from inside that timer's own timeout, so deletion waits for
        // the event loop.
        it->second->deleteLater();
        rec->Timers.erase(it);
    }
    return TRUE;
}

BOOL CWnd::SetMenu(CMenu* menu) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->TopLevel) return FALSE;
    rec->Menu = menu;
    BuildMenuBar(*rec);
    if (auto* frame = dynamic_cast<DialogFrame*>(rec->Frame.data())) {
        // The bar is read after BuildMenuBar has run, and Layout follows so that the frame can
        // make room for it.
        frame->Bar = rec->MenuBar;
        frame->Layout();
    }
    return TRUE;
}

CMenu* CWnd::GetMenu() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec ? rec->Menu : nullptr;
}

void CWnd::DrawMenuBar() {
    if (WindowRecord* rec = WindowLayer::Record(m_hWnd)) BuildMenuBar(*rec);
}

BOOL CWnd::DestroyWindow() {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return FALSE;
    // The handle is saved because a WM_DESTROY handler may clear m_hWnd, for example through
    // Detach.
    HWND h = m_hWnd;
    // Handlers run while the record still exists, so they can still read controls and text.
    SendMessage(WM_DESTROY);
    WindowLayer::Destroy(h);
    // Must stay the last use of this object, because in MFC style an override may delete it here.
    PostNcDestroy();
    return TRUE;
}
