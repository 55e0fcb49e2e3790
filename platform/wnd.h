#pragma once
// The window layer: windows and dialogs built from templates in resources/, message maps,
// posted private messages, keys, timers and commands, as the system's windows speak of them.
//
// A window class is written like this (ids come from its template's header in resources/):
//
//     // app/askname.h
//     class CAskName : public CDialog {
//     public:
//         CAskName() : CDialog(IDD_ASKNAME) {}
//         std::string Text;
//     protected:
//         BOOL OnInitDialog() override;
//         BOOL PreTranslateMessage(MSG* msg) override;
//         void OnOK() override;
//         void OnClear();
//         void OnTimer(UINT_PTR id);
//         CEdit Entry;
//         DECLARE_MESSAGE_MAP()
//     };
//
//     // app/askname.cpp
//     BEGIN_MESSAGE_MAP(CAskName, CDialog)
//         ON_BN_CLICKED(IDC_ASKNAME_CLEAR, OnClear)
//         ON_WM_TIMER()
//     END_MESSAGE_MAP()
//
//     BOOL CAskName::OnInitDialog() {
//         CDialog::OnInitDialog();
//         Entry.SubclassDlgItem(IDC_ASKNAME_TEXT, this);   // or DDX_Control in DoDataExchange
//         Entry.SetWindowText(Text);
//         PostMessage(WM_APP + 1);          // act once the window shows
//         return TRUE;                      // TRUE: the first tab stop takes the focus
//     }
//     BOOL CAskName::PreTranslateMessage(MSG* msg) {
//         if (msg->message == WM_APP + 1) { Entry.SetSel(0, -1); return TRUE; }
//         if (msg->message == WM_KEYDOWN && msg->wParam == VK_F12) { OnOK(); return TRUE; }
//         return CDialog::PreTranslateMessage(msg);   // Enter, Escape, Tab as dialogs do
//     }
//     void CAskName::OnOK() { Text = Entry.GetWindowText(); CDialog::OnOK(); }
//
//     // a caller
//     CAskName ask;
//     ask.Text = "Sam";
//     if (ask.DoModal() == IDOK) Use(ask.Text);
//
// Texts are code page 1252 throughout, as everywhere in the system. The layer is for the
// user-interface thread; only ::PostMessage and PostTask may be called from other threads.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/msgbox.h"
#include "platform/wintypes.h"

class CWnd;
class CDC;
class CFont;
class CMenu;
class CRgn;
class CScrollBar;
struct DRAWITEMSTRUCT;
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
struct CDialogTemplate;

// ---- Message maps ----
// One entry: a message (and for commands and notifications a code and an id range) and the
// handler it calls. Tables are built by the macros below, one per class, chained to the base's.
struct CMessageMapEntry {
    UINT Message = 0;
    UINT Code = 0;
    UINT FirstId = 0;
    UINT LastId = 0;
    bool AnyCode = false;
    std::function<LRESULT(CWnd*, WPARAM, LPARAM)> Call;
};

struct CMessageMap {
    const CMessageMap* Base = nullptr;
    std::vector<CMessageMapEntry> Entries;
    const CMessageMapEntry* Find(UINT message, UINT code, UINT id) const;
};

namespace MessageMapDetail {
template <class T>
T* As(CWnd* w) { return static_cast<T*>(w); }

template <class T>
CMessageMapEntry Command(UINT first, UINT last, UINT code, void (T::*fn)()) {
    return {WM_COMMAND, code, first, last, false, [fn](CWnd* w, WPARAM, LPARAM) -> LRESULT {
                (As<T>(w)->*fn)();
                return 1;
            }};
}
template <class T>
CMessageMapEntry CommandRange(UINT first, UINT last, UINT code, void (T::*fn)(UINT)) {
    return {WM_COMMAND, code, first, last, false, [fn](CWnd* w, WPARAM wp, LPARAM) -> LRESULT {
                (As<T>(w)->*fn)(LOWORD(wp));
                return 1;
            }};
}
template <class T>
CMessageMapEntry Notify(UINT first, UINT last, UINT code, void (T::*fn)(NMHDR*, LRESULT*)) {
    return {WM_NOTIFY, code, first, last, false, [fn](CWnd* w, WPARAM, LPARAM lp) -> LRESULT {
                LRESULT result = 0;
                (As<T>(w)->*fn)(reinterpret_cast<NMHDR*>(lp), &result);
                return result;
            }};
}
template <class T>
CMessageMapEntry NotifyRange(UINT first, UINT last, UINT code, void (T::*fn)(UINT, NMHDR*, LRESULT*)) {
    return {WM_NOTIFY, code, first, last, false, [fn](CWnd* w, WPARAM, LPARAM lp) -> LRESULT {
                LRESULT result = 0;
                auto* hdr = reinterpret_cast<NMHDR*>(lp);
                (As<T>(w)->*fn)(static_cast<UINT>(hdr->idFrom), hdr, &result);
                return result;
            }};
}
template <class T>
CMessageMapEntry Message(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM)) {
    return {message, 0, 0, 0xFFFFFFFF, true,
            [fn](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT { return (As<T>(w)->*fn)(wp, lp); }};
}
// The standard window messages; the thunks unpack the arguments for each handler's signature.
CMessageMapEntry Standard(UINT message, std::function<LRESULT(CWnd*, WPARAM, LPARAM)> call);
}  // namespace MessageMapDetail

#define DECLARE_MESSAGE_MAP() \
public:                        \
    const CMessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                  \
    const CMessageMap* theClass::GetMessageMap() const {        \
        using ThisClass = theClass;                             \
        static const CMessageMap map{this->baseClass::GetMessageMap(), {
#define END_MESSAGE_MAP() \
    }};                   \
    return &map;          \
    }

#define ON_COMMAND(id, fn) MessageMapDetail::Command<ThisClass>(id, id, 0, &ThisClass::fn),
#define ON_COMMAND_RANGE(first, last, fn) MessageMapDetail::CommandRange<ThisClass>(first, last, 0, &ThisClass::fn),
#define ON_CONTROL(code, id, fn) MessageMapDetail::Command<ThisClass>(id, id, code, &ThisClass::fn),
#define ON_CONTROL_RANGE(code, first, last, fn) \
    MessageMapDetail::CommandRange<ThisClass>(first, last, code, &ThisClass::fn),
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_NOTIFY(code, id, fn) MessageMapDetail::Notify<ThisClass>(id, id, code, &ThisClass::fn),
#define ON_NOTIFY_RANGE(code, first, last, fn) \
    MessageMapDetail::NotifyRange<ThisClass>(first, last, code, &ThisClass::fn),
#define ON_MESSAGE(message, fn) MessageMapDetail::Message<ThisClass>(message, &ThisClass::fn),

// Standard messages, each bound to the handler of its usual name and signature:
//   OnPaint(), OnTimer(UINT_PTR id), OnClose(), OnDestroy(), OnSize(UINT kind, int cx, int cy),
//   OnSizing(UINT side, LPRECT rect), OnSysCommand(UINT id, LPARAM), OnShowWindow(BOOL, UINT),
//   HBRUSH OnCtlColor(CDC*, CWnd*, UINT kind), OnDrawItem(int id, LPDRAWITEMSTRUCT),
//   OnLButtonDown/Up/DblClk(UINT flags, CPoint), OnRButtonDown/Up, OnMouseMove(UINT, CPoint),
//   OnContextMenu(CWnd*, CPoint), BOOL OnSetCursor(CWnd*, UINT hit, UINT message),
//   BOOL OnEraseBkgnd(CDC*), OnHScroll/OnVScroll(UINT code, UINT pos, CScrollBar*).
#define ON_WM_PAINT() \
    MessageMapDetail::Standard(WM_PAINT, [](CWnd* w, WPARAM, LPARAM) -> LRESULT { static_cast<ThisClass*>(w)->OnPaint(); return 0; }),
#define ON_WM_TIMER() \
    MessageMapDetail::Standard(WM_TIMER, [](CWnd* w, WPARAM wp, LPARAM) -> LRESULT { static_cast<ThisClass*>(w)->OnTimer(wp); return 0; }),
#define ON_WM_CLOSE() \
    MessageMapDetail::Standard(WM_CLOSE, [](CWnd* w, WPARAM, LPARAM) -> LRESULT { static_cast<ThisClass*>(w)->OnClose(); return 0; }),
#define ON_WM_DESTROY() \
    MessageMapDetail::Standard(WM_DESTROY, [](CWnd* w, WPARAM, LPARAM) -> LRESULT { static_cast<ThisClass*>(w)->OnDestroy(); return 0; }),
#define ON_WM_SIZE() \
    MessageMapDetail::Standard(WM_SIZE, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT { static_cast<ThisClass*>(w)->OnSize(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)); return 0; }),
#define ON_WM_SIZING() \
    MessageMapDetail::Standard(WM_SIZING, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT { static_cast<ThisClass*>(w)->OnSizing(static_cast<UINT>(wp), reinterpret_cast<LPRECT>(lp)); return 1; }),
#define ON_WM_SYSCOMMAND() \
    MessageMapDetail::Standard(WM_SYSCOMMAND, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT { static_cast<ThisClass*>(w)->OnSysCommand(static_cast<UINT>(wp), lp); return 0; }),
#define ON_WM_SHOWWINDOW() \
    MessageMapDetail::Standard(WM_SHOWWINDOW, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT { static_cast<ThisClass*>(w)->OnShowWindow(static_cast<BOOL>(wp), static_cast<UINT>(lp)); return 0; }),
#define ON_WM_CTLCOLOR() \
    MessageMapDetail::Standard(WM_CTLCOLOR, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT { auto* a = reinterpret_cast<CWnd::CtlColorArgs*>(lp); (void)wp; return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(w)->OnCtlColor(a->Dc, a->Control, a->Kind)); }),
#define ON_WM_DRAWITEM() \
    MessageMapDetail::Standard(WM_DRAWITEM, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT { static_cast<ThisClass*>(w)->OnDrawItem(static_cast<int>(wp), reinterpret_cast<LPDRAWITEMSTRUCT>(lp)); return 1; }),
#define ON_WM_MOUSE_(message, name) \
    MessageMapDetail::Standard(message, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT { static_cast<ThisClass*>(w)->name(static_cast<UINT>(wp), CPoint(static_cast<int16_t>(LOWORD(lp)), static_cast<int16_t>(HIWORD(lp)))); return 0; }),
#define ON_WM_LBUTTONDOWN() ON_WM_MOUSE_(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() ON_WM_MOUSE_(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ON_WM_MOUSE_(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ON_WM_MOUSE_(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() ON_WM_MOUSE_(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() ON_WM_MOUSE_(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_CONTEXTMENU() \
    MessageMapDetail::Standard(WM_CONTEXTMENU, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT { static_cast<ThisClass*>(w)->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wp)), CPoint(static_cast<int16_t>(LOWORD(lp)), static_cast<int16_t>(HIWORD(lp)))); return 0; }),
#define ON_WM_SETCURSOR() \
    MessageMapDetail::Standard(WM_SETCURSOR, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT { return static_cast<ThisClass*>(w)->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wp)), LOWORD(lp), HIWORD(lp)); }),
#define ON_WM_ERASEBKGND() \
    MessageMapDetail::Standard(WM_ERASEBKGND, [](CWnd* w, WPARAM wp, LPARAM) -> LRESULT { return static_cast<ThisClass*>(w)->OnEraseBkgnd(reinterpret_cast<CDC*>(wp)); }),
#define ON_WM_SCROLL_(message, name) \
    MessageMapDetail::Standard(message, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT { static_cast<ThisClass*>(w)->name(LOWORD(wp), HIWORD(wp), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lp)))); return 0; }),
#define ON_WM_HSCROLL() ON_WM_SCROLL_(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() ON_WM_SCROLL_(WM_VSCROLL, OnVScroll)

// ---- Windows ----
class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The object that stands for a window handle; null when the window is gone.
    static CWnd* FromHandle(HWND hwnd);
    BOOL IsWindow() const;

    // Binds this object to control id of parent (a control of the parent's template).
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND Detach();

    // Messages. PostMessage is FIFO with every other posted message.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual const CMessageMap* GetMessageMap() const;
    // Runs a command id as a menu would; commands a window does not handle go to its owner.
    BOOL SendCommand(UINT id);

    // Text, state and place.
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void GetWindowText(std::string& text) const { text = GetWindowText(); }
    int GetWindowTextLength() const { return static_cast<int>(GetWindowText().size()); }
    BOOL ShowWindow(int cmd);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsZoomed() const;
    void MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE);
    void MoveWindow(const RECT& r, BOOL repaint = TRUE) { MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, repaint); }
    // pAfter: &wndTopMost, &wndNoTopMost, &wndTop or null.
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
    static const CWnd wndTop, wndBottom, wndTopMost, wndNoTopMost;
    // Screen coordinates for windows; a control's is its place on the screen too.
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ScreenToClient(LPRECT rect) const;
    void ScreenToClient(POINT* point) const;
    void ClientToScreen(LPRECT rect) const;
    void ClientToScreen(POINT* point) const;
    // Placement: a control's rectangle in its parent's client coordinates; a window's on the screen.
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    // Centres on the owner, or on the work area when there is none.
    void CenterWindow(CWnd* alternate = nullptr);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

    // Family.
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner);
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, int value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int first, int last, int check);
    int GetCheckedRadioButton(int first, int last) const;

    // Focus.
    CWnd* SetFocus();
    static CWnd* GetFocus();

    // Painting.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void UpdateWindow();
    void RedrawWindow();
    void SetRedraw(BOOL redraw = TRUE);
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    // The window's outline; null restores the rectangle. The window keeps its own copy.
    int SetWindowRgn(const CRgn* region, BOOL redraw = TRUE);

    // Timers: the id back on success, 0 when none could be set.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* unusedCallback = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Menu bar: null removes it; the window keeps its size and the client area grows.
    BOOL SetMenu(CMenu* menu);
    CMenu* GetMenu() const;
    void DrawMenuBar();

    virtual BOOL DestroyWindow();

    // Handlers the defaults of which do something.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}  // owner-drawn controls draw here by default
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void OnPaint() {}
    void OnTimer(UINT_PTR) {}
    void OnClose();
    void OnDestroy() {}
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnSize(UINT, int, int) {}
    void OnSizing(UINT, LPRECT) {}
    void OnShowWindow(BOOL, UINT) {}
    void OnLButtonDown(UINT, CPoint) {}
    void OnLButtonUp(UINT, CPoint) {}
    void OnLButtonDblClk(UINT, CPoint) {}
    void OnRButtonDown(UINT, CPoint) {}
    void OnRButtonUp(UINT, CPoint) {}
    void OnMouseMove(UINT, CPoint) {}
    void OnContextMenu(CWnd*, CPoint) {}
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
    BOOL OnEraseBkgnd(CDC*) { return FALSE; }
    void OnHScroll(UINT, UINT, CScrollBar*) {}
    void OnVScroll(UINT, UINT, CScrollBar*) {}

    struct CtlColorArgs {
        CDC* Dc;
        CWnd* Control;
        UINT Kind;
    };

protected:
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called after the window is gone; modeless windows that own themselves delete here.
    virtual void PostNcDestroy() {}

    friend struct WindowLayer;
};

// Posts to any window, from any thread; false when the window no longer exists.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Queues a step to run on the user-interface thread, behind every message already posted: how
// a worker thread hands back what it found. From any thread.
void PostTask(std::function<void()> task);

// Ends the program through its window loop: every modal dialog running ends with IDCANCEL and
// one opened afterwards ends at once, until the outermost has ended; TakeExitCode then gives
// the code for the program to return (0 when no quit was posted) and forgets it.
void PostQuitMessage(int exitCode);
bool QuitPosted();
int TakeExitCode();

// The program's main window: the end of every owner chain, the owner of windows made with none.
void SetMainWindow(CWnd* wnd);
CWnd* AfxGetMainWnd();

// The screen's work area in pixels, and the screen's pixels per inch.
CRect GetWorkArea();
int GetScreenDpiX();
int GetScreenDpiY();

// The mouse position on the screen.
BOOL GetCursorPos(POINT* point);
constexpr UINT HTCLIENT = 1;

// Keys: the state of Shift, Ctrl (VK_CONTROL) and Alt (VK_MENU); negative while the key is down.
short GetKeyState(int vk);
// A synthesised key press and release sent to the focused control, as typed (the Tab that
// moves the focus on).
void SendKeyPress(UINT vk, bool shift = false, bool control = false);

// Lets the windows repaint in a long loop on the user-interface thread without running
// posted messages, timers or input.
void PumpPaintMessages();

// The wait cursor while an object lives.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    void Restore();
};

// Saves a window, as it shows, as a PNG file; false when it cannot.
bool SaveWindowImage(const CWnd* wnd, const std::string& path);

// ---- Dialogs ----
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL save) : m_pDlgWnd(dialog), m_bSaveAndValidate(save) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    bool Failed = false;
    int LastControl = 0;  // the control of the last DDX_Text, for the DDV that follows it
    void Fail() { Failed = true; }
};
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
void DDX_Radio(CDataExchange* dx, int firstId, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// After the DDX_Text of the same text: a text longer than chars is refused with the
// framework's message, the focus goes back to the control of that DDX and the exchange fails.
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int chars);

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Modal: runs until EndDialog; IDOK, IDCANCEL or the value given; -1 when the window
    // could not be made.
    virtual intptr_t DoModal();
    // Modeless: makes the window from the template (shown when it has WS_VISIBLE).
    BOOL Create(UINT templateId = 0, CWnd* parent = nullptr);
    void EndDialog(int result);
    UINT GetTemplateId() const { return TemplateId; }
    bool IsModal() const { return Modal; }

    BOOL UpdateData(BOOL save = TRUE);
    void NextDlgCtrl();
    void PrevDlgCtrl();
    void GotoDlgCtrl(CWnd* control);
    // The default push button id (IDOK unless the template or SetDefID says otherwise).
    void SetDefID(UINT id);
    UINT GetDefID() const;
    // Dialog units to pixels of this dialog's font.
    void MapDialogRect(LPRECT rect) const;
    // Slides a child control dx pixels sideways (left when negative); its top, bottom and
    // size stay.
    void MoveControl(int id, int dx);

    BOOL PreTranslateMessage(MSG* msg) override;
    // The dialog's default key handling: Enter presses the focused or default button, Escape
    // cancels, Tab and Shift+Tab move between tab stops. True when the message was used.
    BOOL IsDialogMessage(MSG* msg);

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange*) {}
    DECLARE_MESSAGE_MAP()

private:
    void OnIdOk() { OnOK(); }
    void OnIdCancel() { OnCancel(); }
    BOOL MakeWindow(CWnd* owner, bool modal);

    UINT TemplateId;
    CWnd* ParentWnd;
    bool Modal = false;
    bool Ended = false;
    intptr_t Result = 0;
    void* Loop = nullptr;
    UINT DefId = 0;
    friend struct WindowLayer;
    friend class CTestDriver;
};

// Dialog templates and window classes, for the test driver and the layer itself.
const CDialogTemplate* FindDialogTemplate(UINT id);
