#pragma once
// Inside the window layer only: the Qt side of windows, controls and GDI objects. Nothing
// outside platform/ includes this.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "platform/testdriver.h"
#include "platform/wnd.h"

class QMenuBar;
class QKeyEvent;
class QObject;
class QEvent;
// The application object hands every event to this hook first (keys reach the windows' key
// handling once, before Qt propagates them); true eats the event.
extern bool (*ApplicationEventHook)(QObject* receiver, QEvent* event);
class QTimer;
class QButtonGroup;

inline QString QText(const std::string& ansi) { return QString::fromStdString(Utf8FromAnsi(ansi)); }
inline std::string AnsiText(const QString& text) { return AnsiFromUtf8(text.toStdString()); }
// A window without a title: Qt puts the program's name in place of an empty one, a blank
// shows nothing. The title read back is the one set.
inline QString ShownTitle(const std::string& ansi) { return ansi.empty() ? QStringLiteral(" ") : QText(ansi); }
inline std::string TitleText(const QString& shown) { return shown == QLatin1String(" ") ? std::string() : AnsiText(shown); }
inline QColor QColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF ColorRefOf(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
inline QRect QRectOf(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline CRect CRectOf(const QRect& r) { return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }
// "&&" stays an ampersand, a single "&" marks the mnemonic; Qt uses the same marks.
QString MnemonicText(const std::string& ansi);

// GDI objects: one record type for every kind.
struct GdiObject {
    enum Kind { Font, Pen, Brush, Bitmap, Region, Icon } Type;
    explicit GdiObject(Kind kind) : Type(kind) {}
    QFont FontValue;
    LOGFONT Log{};
    QPen PenValue;
    bool NullPen = false;
    QColor BrushColor;
    bool NullBrush = false;
    QImage Image;
    QRegion RegionValue;
    char BarcodeChar = 0;  // fonts: the start and stop character of texts drawn as barcodes
};
GdiObject* GdiOf(HBRUSH h);
GdiObject* GdiOf(HFONT h);
GdiObject* GdiOf(HBITMAP h);
GdiObject* GdiOf(HICON h);
HICON NewIcon(QImage image);
HBITMAP NewBitmap(QImage image);
// A font of the layer for a face, point size and weight at the screen's pixels per inch.
QFont MakeFont(const LOGFONT& log, int dpiY);
QFont PointFont(const std::string& face, int points, int weight = FW_NORMAL);

struct PrinterDevice;
// The device context's state over a painter.
struct CDC::State {
    PrinterDevice* Printer = nullptr;     // an attached printer context (printer.cpp)
    QPainter* Painter = nullptr;          // the painter drawn with
    std::unique_ptr<QPainter> OwnPainter;  // when this context made it
    QImage* Target = nullptr;              // memory contexts: the selected bitmap's image
    std::shared_ptr<GdiObject> Bitmap;
    int DpiX = 96, DpiY = 96;
    QFont Font;
    QPen Pen{Qt::black};
    QBrush Brush{Qt::white};
    COLORREF TextColor = RGB(0, 0, 0);
    COLORREF BkColor = RGB(255, 255, 255);
    int BkMode = OPAQUE;
    QPoint Current;
    CFont* SelFont = nullptr;
    LOGFONT SelLog{};                      // the selected font as it was made
    char SelBarcode = 0;                   // the selected font's barcode character, 0 for none
    CPen* SelPen = nullptr;
    CBrush* SelBrush = nullptr;
    CBitmap* SelBitmap = nullptr;
    bool InPath = false;
    QPainterPath Path;
    bool CtlColorOnly = false;  // a context that only collects OnCtlColor's colours
    bool TextColorSet = false, BkColorSet = false;
    void Begin(QPaintDevice* device);
    void End();
    void Apply();
};

// A window: a top-level frame with its client area, or a control.
struct WindowRecord {
    HWND Handle = nullptr;
    CWnd* Object = nullptr;
    std::unique_ptr<CWnd> Wrapper;  // the object GetDlgItem handed out when none was bound
    QPointer<QWidget> Frame;
    QPointer<QWidget> Client;
    QMenuBar* MenuBar = nullptr;
    CMenu* Menu = nullptr;
    std::unique_ptr<CMenu> TemplateMenu;  // the template's menu bar, owned by the window
    HWND Parent = nullptr;
    HWND Owner = nullptr;
    bool TopLevel = false;
    int Id = 0;
    std::string Caption;  // a button's or static's text as set
    CtlKind Kind = CtlKind::Static;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    std::vector<HWND> Children;
    std::map<UINT_PTR, UINT> TimerElapse;
    std::map<UINT_PTR, QTimer*> Timers;
    CFont* Font = nullptr;
    std::unique_ptr<CFont> TemplateFont;  // a top-level window's template face, until SetFont
    int BaseX = 6, BaseY = 13;  // dialog base units in pixels
    QImage Overlay;
    QPainter* PaintPainter = nullptr;  // set while the window paints
    int RedrawOff = 0;
    bool Destroying = false;
    QButtonGroup* RadioGroup = nullptr;
};

struct WindowLayer {
    static WindowRecord* Record(HWND hwnd);
    static WindowRecord* Record(const CWnd* wnd) { return wnd ? Record(wnd->m_hWnd) : nullptr; }
    static HWND Register(QWidget* frame, QWidget* client);
    static void Bind(WindowRecord& rec, CWnd* object);
    static void Destroy(HWND hwnd);
    static HWND HandleOf(const QWidget* widget);  // the nearest window of the layer
    static CWnd* ObjectOf(WindowRecord& rec);      // bound object, or a wrapper of its kind
    static LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // A control tells its parent: WM_COMMAND with its id and the code.
    static void Notify(WindowRecord& control, UINT code);
    static LRESULT NotifyHeader(WindowRecord& control, NMHDR& header);
    // PreTranslateMessage from the window up to its top-level window; true when eaten.
    static bool PreTranslate(MSG& msg);
    // Delivers a queued message: PreTranslateMessage, then the window's own handling.
    static void Deliver(MSG msg);
    static void FireTimer(HWND hwnd, UINT_PTR id);
    // Control ops for the layer and the driver.
    static WindowRecord* Control(const CWnd* parent, int id);
    static QWidget* ControlWidget(const CWnd* wnd);
    // OnCtlColor of the parent for a control: false when it leaves the defaults.
    static bool CtlColor(WindowRecord& control, UINT kind, QColor& text, QColor& background, bool& transparent);
    static CRect ClientRectOf(WindowRecord& rec);
    static bool ManualTimers();
    static void RunDialogKeys(QWidget* focus, bool& eaten, QKeyEvent* event);
    static void InstallHooks();
    static QWidget* ActiveModal();
    // Modality as on the window system the windows know: a modal dialog disables its owner
    // window (with the owner's owners) and no other, so a modeless window beside it takes input.
    // The top-level frame of a window, or of the window a control sits in.
    static QWidget* TopFrame(const CWnd* wnd);
    // True when a running modal dialog of the layer has this frame among its owners.
    static bool BlockedByModal(const QWidget* frame);
    // The owner of a dialog that names none: the active window of ours unless a modal dialog
    // blocks it, else the innermost modal dialog running, else the main window.
    static QWidget* DialogOwner();
};

// The text device of a printer context (printer.cpp): true when the context is one and the
// call was handled there.
bool TextDeviceTextOut(CDC::State& s, int x, int y, const std::string& text);
bool TextDeviceExtent(const CDC::State& s, const std::string& text, CSize& size);
bool TextDeviceImage(CDC::State& s, int x, int y, const QImage& image, int cx, int cy);
// The page size of an attached printer context (HORZRES, VERTRES).
bool PrinterDeviceCaps(const CDC::State& s, int index, int& value);
// What a page printer's page draws is kept with the page (printer.cpp).
void PrinterRecordText(CDC::State& s, const RECT& box, const std::string& text, UINT format);
void PrinterRecordLine(CDC::State& s, CPoint from, CPoint to);
// Texts in a barcode font that make a symbol (barcode_dc.cpp): true when the text is one and
// the call was handled there.
bool BarcodeExtent(const CDC::State& s, const std::string& text, CSize& size);
bool BarcodeTextOut(CDC::State& s, int x, int y, const std::string& text);
bool BarcodeDrawText(CDC::State& s, const std::string& text, RECT& rect, UINT format, int& height);

// Controls: the widget made for a template entry (controls.cpp, from each family's own pair of
// files: button_qt.h and button.cpp, edit_qt.h and edit.cpp ...).
QWidget* CreateControlWidget(const CControlTemplate& t, QWidget* parent, WindowRecord& rec);
std::unique_ptr<CWnd> MakeWrapper(CtlKind kind);
void SetControlText(WindowRecord& rec, const std::string& text);
std::string GetControlText(WindowRecord& rec);
void ApplyControlFont(WindowRecord& rec, const QFont& font);
// The height a control shows for a template or MoveWindow height (a combo's includes its list).
int ShownControlHeight(WindowRecord& rec, int cy);
// A device context over a painter that someone else made (owner-drawn controls).
void AttachDcPainter(CDC& dc, QPainter* painter, const QFont& font);
// Focus changes tell the controls' parents (EN_SETFOCUS, CBN_KILLFOCUS ...).
void NotifyFocusChange(QWidget* old, QWidget* now);
// The parents are told now that the control has the focus, if they were not yet.
void NotifyFocusOn(QWidget* control);
// For the test driver (testdriver.cpp; ControlCheck in button.cpp): user actions on a control
// (false when the kind has no such action).
bool UserSetText(WindowRecord& rec, const std::string& text);
bool UserPickRow(WindowRecord& rec, int row, int clicks, bool right, int column = 0);
bool UserDragDivider(WindowRecord& rec, int column, int width);
int ControlRowCount(WindowRecord& rec);
std::string ControlRowText(WindowRecord& rec, int row, int column);
std::vector<int> ControlSelectedRows(WindowRecord& rec);
bool UserSelectTab(WindowRecord& rec, int index);
bool UserSetDate(WindowRecord& rec, const CDateTime& date);
bool UserScroll(WindowRecord& rec, UINT code, int pos);
int ControlCheck(WindowRecord& rec);

// Menus (menu.cpp): the Qt menu bar of a window follows its CMenu.
void BuildMenuBar(WindowRecord& rec);
CMenu* MenuShownBy(QMenuBar* bar);
UINT RunPopupMenu(CMenu& menu, QPoint at);

// Keys and timers for the test driver (windowlayer.cpp).
void QtKeyFor(UINT vk, bool shift, int& key, Qt::KeyboardModifiers& mods, QString& text);
void ListTimers(std::vector<CTestDriver::TimerInfo>& list);
CWnd* FindTopLevelWindow(UINT templateId);
std::vector<CWnd*> TopLevelWindows();
