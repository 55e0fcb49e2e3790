#pragma once
// Painting: device contexts on a window, on a bitmap in memory (and later a printer page),
// with fonts, pens, brushes, bitmaps and regions. Coordinates are pixels of the device.
//
// Font faces that the system names map to metric-compatible free fonts: Arial, MS Sans Serif,
// Microsoft Sans Serif, Tahoma and Verdana to Liberation Sans, Courier New to Liberation Mono,
// Times New Roman to Liberation Serif; other faces are used when installed, else by pitch.
// MS Sans Serif and Microsoft Sans Serif, narrower than Liberation Sans, draw it condensed to
// their own widths.
#include <memory>
#include <string>
#include <vector>

#include "platform/wintypes.h"

class CWnd;
class CDC;
struct GdiObject;
struct DOCINFO;
struct DEVMODE;

// ---- Fonts ----
constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE OUT_DEVICE_PRECIS = 5;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

struct LOGFONT {
    int lfHeight = 0;          // < 0: character height in pixels; > 0: cell height
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = ANSI_CHARSET;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = DEFAULT_PITCH;
    char lfFaceName[32] = {};
};

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
};

// The installed font that stands for a face name.
std::string MapFontFace(const std::string& face, BYTE pitchAndFamily = DEFAULT_PITCH);
// Font families for the font choosers, sorted.
std::vector<std::string> EnumFontFamilies();
// The installed scalable fonts, one entry a family and style.
struct CFontFaceStyle {
    std::string Family;
    std::string Style;
};
std::vector<CFontFaceStyle> EnumScalableFonts();

class CGdiObject {
public:
    CGdiObject();
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    BOOL DeleteObject();
    bool IsEmpty() const { return !Object; }
    GdiObject* Get() const { return Object.get(); }

protected:
    std::shared_ptr<GdiObject> Object;
    friend class CDC;
    friend class CWnd;
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* font);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const std::string& face);
    // Tenths of a point, at the screen's (or the given context's) pixels per inch.
    BOOL CreatePointFont(int pointTenths, const std::string& face, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const;
    // Debian ships no barcode font: after this, a text drawn in the font that stands between two
    // startStop characters is drawn as the Code 39 symbol of the text between them (platform/
    // barcode.h), its bars as high as the font's characters, a narrow bar max(1, round(dpi / 100))
    // device units, quiet zones of ten; other texts are drawn as plain text. Measuring such a
    // text gives the symbol's width and the bars' height. 0 makes the font plain again.
    void SetBarcodeChar(char startStop);
    operator HFONT() const { return reinterpret_cast<HFONT>(Object.get()); }
};

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    operator HBRUSH() const { return reinterpret_cast<HBRUSH>(Object.get()); }
};
// A brush that lives for the program: for OnCtlColor to hand back.
HBRUSH GetSysColorBrush(int index);
HBRUSH CreateSolidBrush(COLORREF color);
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_GRAYTEXT = 17;
COLORREF GetSysColor(int index);

struct BITMAP {
    int bmWidth = 0;
    int bmHeight = 0;
    int bmBitsPixel = 32;
};

class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(CDC* dc, int cx, int cy);
    BOOL LoadBitmap(UINT resourceId);
    // Takes over a bitmap handle (the object then owns it).
    BOOL Attach(HBITMAP bitmap);
    HBITMAP Detach();
    int GetBitmap(BITMAP* info) const;
    CSize GetSize() const;
    // Picture files of any format the platform's image reader knows, and PNG output.
    BOOL LoadFile(const std::string& path);
    BOOL LoadBytes(const void* bytes, size_t count);
    bool SavePng(const std::string& path) const;
    // "BMP", "JPG", "PNG" ...
    bool SaveFile(const std::string& path, const std::string& format) const;
    COLORREF GetPixel(int x, int y) const;
    operator HBITMAP() const { return reinterpret_cast<HBITMAP>(Object.get()); }
};

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGNERROR = 0;

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    // Every pixel of the bitmap that is not the key colour, in its left columns only when
    // columns is not negative.
    BOOL CreateFromBitmap(const CBitmap& bitmap, COLORREF key, int columns = -1);
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    BOOL PtInRegion(int x, int y) const;
    int GetRgnBox(LPRECT rect) const;
};

// Icons are pictures with transparency; they are drawn at their size or stretched.
void DestroyIcon(HICON icon);
HICON CreateIconFromBitmap(const CBitmap& bitmap, COLORREF transparent = CLR_NONE);
CSize GetIconSize(HICON icon);
HBITMAP CopyBitmap(HBITMAP bitmap);
void DeleteBitmap(HBITMAP bitmap);

// ---- Device contexts ----
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_EXPANDTABS = 0x40;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;

constexpr UINT EDGE_RAISED = 0x5;
constexpr UINT EDGE_SUNKEN = 0xA;
constexpr UINT EDGE_ETCHED = 0x6;
constexpr UINT EDGE_BUMP = 0x9;
constexpr UINT BF_RECT = 0xF;
constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFCS_BUTTONPUSH = 0x10;
constexpr UINT DFCS_PUSHED = 0x200;

constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int HORZSIZE = 4;  // printable width in millimetres
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;

constexpr DWORD SRCCOPY = 0x00CC0020;

// DrawItem: what an owner-drawn control is to draw.
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 1;
constexpr UINT ODA_SELECT = 2;
constexpr UINT ODA_FOCUS = 4;
constexpr UINT ODS_SELECTED = 0x1;
constexpr UINT ODS_GRAYED = 0x2;
constexpr UINT ODS_DISABLED = 0x4;
constexpr UINT ODS_CHECKED = 0x8;
constexpr UINT ODS_FOCUS = 0x10;
constexpr UINT ODS_HOTLIGHT = 0x40;

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context: select a bitmap into it to draw on the bitmap.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    // Selections hand back what was selected before; the objects must outlive the selection.
    CFont* SelectObject(CFont* font);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectStockObject(int index);  // NULL_BRUSH, NULL_PEN, WHITE_BRUSH ...
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;

    int GetDeviceCaps(int index) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    CSize GetTextExtent(const std::string& text) const;

    BOOL TextOut(int x, int y, const std::string& text);
    // Returns the height of the text drawn (or measured, with DT_CALCRECT, which also sets rect).
    int DrawText(const std::string& text, LPRECT rect, UINT format);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT* r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int left, int top, int right, int bottom, int cx, int cy);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    // A line from the current position to the start of the arc, then the arc around (x, y)
    // from startAngle through sweepAngle (degrees, counter-clockwise on the screen from the
    // right); the current position ends at the arc's end.
    BOOL AngleArc(int x, int y, int radius, float startAngle, float sweepAngle);
    BOOL Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    BOOL Polygon(const POINT* points, int count);
    void FillRect(const RECT* rect, CBrush* brush);
    void FillRect(const RECT* rect, HBRUSH brush);
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(const RECT* rect, CBrush* brush);
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
    // DFC_BUTTON with DFCS_BUTTONPUSH: a push button's face and raised frame, sunken with
    // DFCS_PUSHED.
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state);
    void DrawFocusRect(const RECT* rect);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;
    // Paths: the figure drawn between BeginPath and EndPath, then filled or stroked.
    BOOL BeginPath();
    BOOL EndPath();
    BOOL FillPath();
    BOOL StrokePath();
    BOOL StrokeAndFillPath();
    // Bitmaps: from a memory context, at natural size or stretched.
    BOOL BitBlt(int x, int y, int cx, int cy, CDC* source, int sx, int sy, DWORD rop = SRCCOPY);
    BOOL StretchBlt(int x, int y, int cx, int cy, CDC* source, int sx, int sy, int scx, int scy,
                    DWORD rop = SRCCOPY);
    void DrawBitmap(const CBitmap& bitmap, int x, int y);
    void DrawBitmap(const CBitmap& bitmap, int x, int y, int cx, int cy);
    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIconEx(int x, int y, HICON icon, int cx, int cy);
    int IntersectClipRect(int left, int top, int right, int bottom);
    // The area that can be drawn on: a printer page's printable area.
    int GetClipBox(LPRECT rect) const;
    UINT SetTextAlign(UINT align);
    // Printer contexts (platform/printer.h): attach one made by CreatePrinterDC or the print
    // dialog, print documents and pages on it, detach it. Results as the spooler's: > 0 done.
    BOOL Attach(HDC dc);
    HDC Detach();
    HDC GetSafeHdc() const;
    // Outside a document: the printer's settings changed (the orientation), the page with them.
    BOOL ResetDC(const DEVMODE* settings);
    int StartDoc(const DOCINFO* info);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    int SaveDC();
    BOOL RestoreDC(int saved);

    struct State;
    State* GetState() const { return Dc.get(); }

protected:
    std::unique_ptr<State> Dc;
};

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

// Inside OnPaint: paints the window being painted.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    RECT m_ps_rcPaint{};
};

// Outside OnPaint: draws over the window until it is next painted; measures with its font.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    CWnd* Wnd;
};

struct DRAWITEMSTRUCT {
    UINT CtlType = ODT_BUTTON;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = ODA_DRAWENTIRE;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    CDC* pDC = nullptr;     // the context to draw in, valid while the handler runs
    RECT rcItem;
    DWORD_PTR itemData = 0;
};
