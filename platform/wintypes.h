/*
 * Gives message handlers the Windows names over ordinary C++ types, with no need of the Windows
 * headers. A message travels as a MSG with two pointer-wide integers; the word helpers pack ids,
 * codes and coordinates into them and take them out again. The point, size and rectangle classes
 * add arithmetic to plain structs and hold no further data. Among the constants some are single
 * bits to be tested with a mask and others are numbers to be compared, and the groups below mix
 * the two.
 */
#pragma once
// Plain types of the window layer: handles, points and rectangles, colours, messages, and the
// style and notification constants that templates and handlers use, with the framework's values.
#include <algorithm>
#include <cstdint>

using BOOL = int;
// BOOL is an int in which any non-zero value is true, so test it directly rather than comparing it
// with TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
using UINT = unsigned;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;

// Opaque handles: a window by number (stays safe to post to after the window is gone), GDI
// objects and images by the layer's own records.
struct HWND__;
using HWND = HWND__*;
// Each kind of handle points to a type of its own that is never defined here, so the compiler
// refuses to take a font for a brush.
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HFONT__;
using HFONT = HFONT__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HICON__;
using HICON = HICON__*;
struct HDC__;
using HDC = HDC__*;
using HANDLE = void*;

// Red sits in the lowest byte: RGB(255, 128, 0) is 0x000080FF. Each channel is cut to 8 bits, so
// 256 becomes 0.
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return c & 0xFF; }
constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }
// RGB leaves the top byte clear, so no colour it makes can equal this value or CLR_DEFAULT.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// The words come out unsigned: a coordinate of -1 packed into lParam reads back as 65535 until it
// is cast to short.
constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// Both halves are cut to 16 bits, so neither can spill into the other: MAKELONG(0x12345, 2) is
// 0x00022345.
constexpr uintptr_t MAKELONG(unsigned lo, unsigned hi) { return (lo & 0xFFFF) | ((hi & 0xFFFF) << 16); }
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) { return MAKELONG(lo, hi); }
constexpr LPARAM MAKELPARAM(unsigned lo, unsigned hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }

// a * b / c rounded half away from zero, as the platform's MulDiv; -1 when c is 0.
constexpr int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    // The product is taken in 64 bits, so a * b cannot overflow before the division brings it
    // down.
    int64_t p = static_cast<int64_t>(a) * b;
    bool negative = (p < 0) != (c < 0);
    int64_t ap = p < 0 ? -p : p, ac = c < 0 ? -static_cast<int64_t>(c) : c;
    // Half the divisor is added to the magnitudes and the sign put back afterwards: MulDiv(-7, 1,
    // 2) computes (7 + 1) / 2 = 4 and returns -4.
    int64_t q = (ap + ac / 2) / ac;
    return static_cast<int>(negative ? -q : q);
}

struct POINT {
    int x = 0, y = 0;
};
struct SIZE {
    int cx = 0, cy = 0;
};
struct RECT {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Adds no data to POINT, so it can be passed wherever a POINT or its address is wanted, as to
// GetCursorPos.
struct CPoint : POINT {
    CPoint() = default;
    CPoint(int x0, int y0) { x = x0; y = y0; }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
    CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
};

struct CSize : SIZE {
    CSize() = default;
    CSize(int w, int h) { cx = w; cy = h; }
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
};

// Right and bottom are exclusive: CRect(0, 0, 10, 5) is 10 wide and covers x from 0 to 9. Nothing
// keeps left below right, so a rectangle may be reversed until NormalizeRect is called.
struct CRect : RECT {
    CRect() = default;
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    // Not marked explicit, so a plain RECT converts by itself where a CRect is expected.
    CRect(const RECT& r) : RECT(r) {}
    CRect(CPoint p, CSize s) : CRect(p.x, p.y, p.x + s.cx, p.y + s.cy) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    // Integer division drops the half towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // A reversed rectangle counts as empty too, not only one of zero width or height.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // The exclusive edges mean that a point on the border of two adjoining rectangles belongs to
    // just one of them.
    bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    // Moves every edge, so the size changes by twice the amount: a width of 10 with dx 2 becomes
    // 14.
    void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    // Taking off more than half the size reverses the rectangle: a width of 10 deflated by 6
    // becomes -2.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
using LPRECT = RECT*;

// A message as the queue hands it to PreTranslateMessage and the message maps.
struct MSG {
    // May name a window that has gone since the message was posted; the layer looks it up again on
    // delivery.
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    // Wide enough for an address, which WM_NOTIFY and WM_CTLCOLOR put here.
    LPARAM lParam = 0;
    CPoint pt;
};

// Notification header of WM_NOTIFY.
struct NMHDR {
    // NotifyHeader fills in this field and idFrom; the code comes from the control that sends the
    // notification.
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// ---- Messages ----
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
// One message serves all kinds of control: the CTLCOLOR_ value travels in the argument structure
// that lParam points to.
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_DRAWITEM = 0x002B;
// lParam points to the sender's NMHDR, which lives only as long as the call, so this message is
// sent and must not be posted.
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
// Takes the place of WM_KEYDOWN while Alt is held, and for F10.
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_INITDIALOG = 0x0110;
// wParam holds the control's id in the low word and the notification code in the high word; lParam
// is the control's handle.
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
// wParam is the timer's id.
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_SIZING = 0x0214;
constexpr UINT WMSZ_BOTTOMRIGHT = 8;
constexpr UINT WM_USER = 0x0400;
// By Windows convention messages from here up belong to the application, while those from WM_USER
// on are private to a window class.
constexpr UINT WM_APP = 0x8000;

// These commands leave the low four bits clear because Windows uses those bits of wParam itself;
// compare after masking with 0xFFF0.
constexpr UINT SC_SIZE = 0xF000;
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_ARRANGE = 0xF110;
constexpr UINT SC_RESTORE = 0xF120;

// WM_SIZE kinds.
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// Mouse key flags.
constexpr UINT MK_LBUTTON = 0x01;
constexpr UINT MK_RBUTTON = 0x02;
constexpr UINT MK_SHIFT = 0x04;
constexpr UINT MK_CONTROL = 0x08;

// OnCtlColor kinds.
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_STATIC = 6;

// ---- Notification codes ----
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT STN_CLICKED = 0;
constexpr UINT STN_DBLCLK = 1;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_MAXTEXT = 0x0501;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SETFOCUS = 4;
constexpr UINT LBN_KILLFOCUS = 5;

// WM_NOTIFY codes count down from zero in unsigned arithmetic: 0u - 2 is 0xFFFFFFFE. That keeps
// them far from the small WM_COMMAND codes above.
constexpr UINT NM_CLICK = 0u - 2;
constexpr UINT NM_DBLCLK = 0u - 3;
constexpr UINT NM_RETURN = 0u - 4;
constexpr UINT NM_RCLICK = 0u - 5;
constexpr UINT NM_SETFOCUS = 0u - 7;
constexpr UINT NM_KILLFOCUS = 0u - 8;
// A list view's header: a column divider dragged to its end, or double-clicked.
constexpr UINT HDN_DIVIDERDBLCLICK = 0u - 305;
constexpr UINT HDN_ENDTRACK = 0u - 311;
constexpr UINT LVN_ITEMCHANGED = 0u - 101;
constexpr UINT LVN_COLUMNCLICK = 0u - 108;
constexpr UINT TCN_SELCHANGE = 0u - 551;
constexpr UINT DTN_DATETIMECHANGE = 0u - 759;
constexpr UINT MCN_SELCHANGE = 0u - 749;
constexpr DWORD MCS_WEEKNUMBERS = 0x4;
constexpr UINT MCN_SELECT = 0u - 746;

// ---- Window styles ----
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// The bits of WS_BORDER and WS_DLGFRAME together. A window with only a border also gives a
// non-zero mask result, so compare the masked value with WS_CAPTION.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// The same bit as WS_GROUP, as WS_MAXIMIZEBOX is the same as WS_TABSTOP: on a child control it
// means the group or tab stop, on a top-level window the caption button.
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Extended styles belong in a word of their own; mixed into the plain styles, WS_EX_TOOLWINDOW
// would read as DS_MODALFRAME.
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;

constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CENTER = 0x0800;

// The kinds down to BS_OWNERDRAW are numbers, not flags: mask with BS_TYPEMASK and compare.
// BS_GROUPBOX, 0x7, contains all the bits of BS_AUTOCHECKBOX, 0x3.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_3STATE = 0x5;
constexpr DWORD BS_AUTO3STATE = 0x6;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB;
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr DWORD BS_ICON = 0x40;
constexpr DWORD BS_BITMAP = 0x80;
constexpr DWORD BS_LEFT = 0x100;
constexpr DWORD BS_RIGHT = 0x200;
// BS_LEFT and BS_RIGHT together, so look for centring before testing either side alone.
constexpr DWORD BS_CENTER = 0x300;
constexpr DWORD BS_PUSHLIKE = 0x1000;
constexpr DWORD BS_MULTILINE = 0x2000;
constexpr DWORD BS_NOTIFY = 0x4000;
constexpr DWORD BS_FLAT = 0x8000;

// Left is the absence of the two other alignments and has no bit to test.
constexpr DWORD ES_LEFT = 0x0;
constexpr DWORD ES_CENTER = 0x1;
constexpr DWORD ES_RIGHT = 0x2;
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_UPPERCASE = 0x8;
constexpr DWORD ES_LOWERCASE = 0x10;
constexpr DWORD ES_PASSWORD = 0x20;
constexpr DWORD ES_AUTOVSCROLL = 0x40;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

// The kinds are numbers in the low five bits: a style of 0x10E masked with SS_TYPEMASK gives 0xE,
// SS_BITMAP, and the remaining 0x100 is SS_NOTIFY.
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_ICON = 0x3;
constexpr DWORD SS_BLACKRECT = 0x4;
constexpr DWORD SS_GRAYRECT = 0x5;
constexpr DWORD SS_WHITERECT = 0x6;
constexpr DWORD SS_BLACKFRAME = 0x7;
constexpr DWORD SS_GRAYFRAME = 0x8;
constexpr DWORD SS_WHITEFRAME = 0x9;
constexpr DWORD SS_SIMPLE = 0xB;
constexpr DWORD SS_LEFTNOWORDWRAP = 0xC;
constexpr DWORD SS_OWNERDRAW = 0xD;
constexpr DWORD SS_BITMAP = 0xE;
constexpr DWORD SS_ETCHEDHORZ = 0x10;
constexpr DWORD SS_ETCHEDVERT = 0x11;
constexpr DWORD SS_ETCHEDFRAME = 0x12;
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD SS_NOTIFY = 0x100;
constexpr DWORD SS_CENTERIMAGE = 0x200;
constexpr DWORD SS_SUNKEN = 0x1000;

constexpr DWORD CBS_SIMPLE = 0x1;
constexpr DWORD CBS_DROPDOWN = 0x2;
// CBS_SIMPLE and CBS_DROPDOWN together, so the low two bits must be compared as one number.
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_AUTOHSCROLL = 0x40;
constexpr DWORD CBS_SORT = 0x100;
constexpr DWORD CBS_HASSTRINGS = 0x200;

constexpr DWORD LBS_NOTIFY = 0x1;
constexpr DWORD LBS_SORT = 0x2;
constexpr DWORD LBS_MULTIPLESEL = 0x8;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x100;
constexpr DWORD LBS_EXTENDEDSEL = 0x800;

// The view is a number under LVS_TYPEMASK, and the icon view is its zero.
constexpr DWORD LVS_ICON = 0x0;
constexpr DWORD LVS_REPORT = 0x1;
constexpr DWORD LVS_SMALLICON = 0x2;
constexpr DWORD LVS_LIST = 0x3;
constexpr DWORD LVS_TYPEMASK = 0x3;
constexpr DWORD LVS_SINGLESEL = 0x4;
constexpr DWORD LVS_SHOWSELALWAYS = 0x8;
constexpr DWORD LVS_SORTASCENDING = 0x10;
constexpr DWORD LVS_SORTDESCENDING = 0x20;
constexpr DWORD LVS_AUTOARRANGE = 0x100;
constexpr DWORD LVS_NOSCROLL = 0x2000;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;
// Kept apart from the LVS_ styles, whose bits it reuses: 0x20 is LVS_EX_FULLROWSELECT here and
// LVS_SORTDESCENDING there.
constexpr DWORD LVS_EX_GRIDLINES = 0x1;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x20;

constexpr DWORD TCS_BUTTONS = 0x100;
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0;
constexpr DWORD DTS_UPDOWN = 0x1;
constexpr DWORD DTS_LONGDATEFORMAT = 0x4;
// Contains the DTS_UPDOWN bit, so a test of that bit alone is true for a time field as well.
constexpr DWORD DTS_TIMEFORMAT = 0x9;
constexpr DWORD DTS_RIGHTALIGN = 0x20;
constexpr DWORD PBS_SMOOTH = 0x1;
constexpr DWORD PBS_VERTICAL = 0x4;
constexpr DWORD SBS_HORZ = 0x0;
constexpr DWORD SBS_VERT = 0x1;

// ShowWindow and SetWindowPos.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
// The NO flags name what a call leaves as it was: SWP_NOSIZE with SWP_NOZORDER, 0x5, moves a
// window and keeps its size and its place in the stack.
constexpr UINT SWP_NOSIZE = 0x1;
constexpr UINT SWP_NOMOVE = 0x2;
constexpr UINT SWP_NOZORDER = 0x4;
constexpr UINT SWP_NOACTIVATE = 0x10;
constexpr UINT SWP_SHOWWINDOW = 0x40;
constexpr UINT SWP_HIDEWINDOW = 0x80;

struct WINDOWPLACEMENT {
    // Set from the start, since the Windows placement calls expect the size to be filled in
    // beforehand.
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    // The place of the window when it is neither minimised nor maximised, so a maximised window
    // still knows where to return to.
    RECT rcNormalPosition;
};

// Scroll codes of WM_HSCROLL and WM_VSCROLL.
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
// Comes repeatedly while the thumb is dragged, SB_THUMBPOSITION once it is let go.
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_ENDSCROLL = 8;

// ---- Virtual keys: the keypad keys are kept apart from the main keys ----
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
// Both Enter keys map to this code, so a handler cannot tell them apart by it.
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_PAUSE = 0x13;
constexpr UINT VK_CAPITAL = 0x14;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_NUMPAD0 = 0x60;  // VK_NUMPAD0 + n for keypad digit n
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_DIVIDE = 0x6F;
constexpr UINT VK_F1 = 0x70;  // VK_F1 + n - 1 for Fn, up to F24
constexpr UINT VK_F2 = 0x71;
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_F11 = 0x7A;
constexpr UINT VK_F12 = 0x7B;
// The VK_OEM_ codes name a key, not a character: on a US keyboard ';' and ':' both come from
// VK_OEM_1, and Shift tells which.
constexpr UINT VK_OEM_1 = 0xBA;       // ;
constexpr UINT VK_OEM_PLUS = 0xBB;    // =
constexpr UINT VK_OEM_COMMA = 0xBC;
constexpr UINT VK_OEM_MINUS = 0xBD;
constexpr UINT VK_OEM_PERIOD = 0xBE;
constexpr UINT VK_OEM_2 = 0xBF;       // /
constexpr UINT VK_OEM_3 = 0xC0;       // `
constexpr UINT VK_OEM_4 = 0xDB;       // [
constexpr UINT VK_OEM_5 = 0xDC;       // backslash
constexpr UINT VK_OEM_6 = 0xDD;       // ]
constexpr UINT VK_OEM_7 = 0xDE;       // '
// Letters and main-row digits are their upper-case characters: 'A'..'Z', '0'..'9'.
