/*
 * Carries out a GDI-style drawing interface with Qt. Fonts, pens, brushes, bitmaps and regions
 * wrap GdiObjects; selecting one into a CDC copies its values into the context's State, and Apply
 * puts them on the QPainter. That painter is either owned by the State, begun on a bitmap or a
 * window's overlay, or borrowed from a paint in progress. A newly begun painter has Qt's defaults,
 * so Apply has to follow each begin. Text calls are offered to the barcode, text device and
 * printer hooks before the painter gets them.
 */
#include "platform/dc.h"

#include <QBitmap>
#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/layer_qt.h"

// ---- Fonts ----
std::string MapFontFace(const std::string& face, BYTE pitchAndFamily) {
    // The keys are in lower case because the face is lowered before it is compared.
    static const std::pair<const char*, const char*> kFaces[] = {
        {"arial", "Liberation Sans"},          {"ms sans serif", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"}, {"ms shell dlg", "Liberation Sans"},
        {"ms shell dlg 2", "Liberation Sans"}, {"tahoma", "Liberation Sans"},
        {"verdana", "Liberation Sans"},        {"helvetica", "Liberation Sans"},
        {"system", "Liberation Sans"},         {"segoe ui", "Liberation Sans"},
        {"arial narrow", "Liberation Sans Narrow"}, {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},        {"lucida console", "Liberation Mono"},
        {"fixedsys", "Liberation Mono"},       {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},         {"ms serif", "Liberation Serif"},
    };
    std::string lower = AnsiLower(face);
    // The table comes before the installed fonts: "Arial" gives Liberation Sans even where a font
    // named Arial is installed.
    for (const auto& [from, to] : kFaces)
        if (lower == from) return to;
    if (!face.empty() && QFontDatabase::hasFamily(QText(face))) return face;
    // The low two bits hold the pitch and the high four the family. Pitch is tested first, so a
    // fixed-pitch roman face becomes Liberation Mono.
    if ((pitchAndFamily & 3) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN) return "Liberation Mono";
    if ((pitchAndFamily & 0xF0) == FF_ROMAN) return "Liberation Serif";
    return "Liberation Sans";
}

std::vector<std::string> EnumFontFamilies() {
    std::vector<std::string> names;
    for (const QString& f : QFontDatabase::families()) names.push_back(AnsiText(f));
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return AnsiCompareNoCase(a, b) < 0; });
    return names;
}

std::vector<CFontFaceStyle> EnumScalableFonts() {
    std::vector<CFontFaceStyle> faces;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        for (const QString& style : QFontDatabase::styles(family))
            if (QFontDatabase::isSmoothlyScalable(family, style)) faces.push_back({AnsiText(family), AnsiText(style)});
    }
    // The outline faces that settings name as a Windows printer offers them ("Courier New" on
    // every receipt printer slot) are offered under those names where the font drawn for them
    // is here, so that a stored face shows as chosen.
    static const char* const kWindowsFaces[] = {"Arial", "Arial Narrow", "Courier New", "Lucida Console",
                                                "Microsoft Sans Serif", "Segoe UI", "Tahoma", "Times New Roman",
                                                "Verdana"};
    for (const char* face : kWindowsFaces) {
        const std::string drawn = MapFontFace(face, 0);
        // A name is added if it maps to another face, is not installed itself (it would be listed
        // twice) and its substitute is installed. "Courier New" is thus offered where Liberation
        // Mono is present and Courier New is not.
        if (drawn != face && !families.contains(QText(face)) && families.contains(QText(drawn)))
            faces.push_back({face, "Regular"});
    }
    return faces;
}

namespace {
// MS Sans Serif, the dialogs' face, is narrower for its height than the free face it maps to:
// at 8 points A to Z and a to z take it 291 pixels across (Microsoft Sans Serif has its widths),
// Liberation Sans 334. Condensed to those widths, a text that fits its control on the window
// system the dialogs were made for fits here too.
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kLettersWidthAt8Points = 291;  // at 96 pixels per inch: 11 pixels to the em

// Tahoma and others map to the same Liberation Sans but are not condensed; only these names take
// the dialog widths.
bool IsNarrowDialogFace(const std::string& face) {
    const std::string lower = AnsiLower(face);
    return lower == "ms sans serif" || lower == "microsoft sans serif" || lower == "ms shell dlg";
}

// The stretch that brings the face's letters nearest to the width the dialog face has at the
// font's pixel size; one measurement a size and weight.
int DialogFaceStretch(const QFont& font) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QFont::Unstretched;  // nothing to measure with
    static std::unordered_map<int, int> stretches;
    // Weights stay at or below 900 after the clamp in MakeFont, so size and weight cannot run into
    // each other: 11 pixels at weight 400 gives 11400.
    const int key = font.pixelSize() * 1000 + font.weight();
    if (auto it = stretches.find(key); it != stretches.end()) return it->second;
    // At 11 pixels the target is 291, at 22 pixels 582.
    const double target = kLettersWidthAt8Points * font.pixelSize() / 11.0;
    int best = 100;
    double bestOff = 1e9;
    // Tries each percentage downwards and stops at the first width that is not above the target.
    // The last width above it and the first one below are thus both weighed, and the nearer wins;
    // 60 is the narrowest allowed.
    for (int stretch = 100; stretch >= 60; --stretch) {
        QFont probe = font;
        probe.setStretch(stretch);
        const int width = QFontMetrics(probe).horizontalAdvance(QLatin1String(kLetters));
        const double off = std::abs(width - target);
        if (off < bestOff) {
            bestOff = off;
            best = stretch;
        }
        if (width <= target) break;
    }
    stretches[key] = best;
    return best;
}
}  // namespace

// Turns a LOGFONT into a Qt font. Size, weight and slant are set before the width, because the
// stretch is worked out by measuring the font as it stands at that point.
QFont MakeFont(const LOGFONT& log, int) {
    QFont font(QText(MapFontFace(log.lfFaceName, log.lfPitchAndFamily)));
    int height = log.lfHeight;
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        // A cell height: the character height is the cell less the internal leading.
        QFont probe = font;
        // The face is measured at the requested height first, to learn how much larger its cell is
        // than its character height.
        probe.setPixelSize(height);
        QFontMetrics fm(probe);
        int cell = fm.ascent() + fm.descent();
        // With a height of 20 and a cell of 23 at that size, 20 * 20 / 23 gives 17 pixels, whose
        // cell is about 20 high.
        font.setPixelSize(std::max(1, cell > 0 ? height * height / cell : height));
    } else {
        font.setPixelSize(13);
    }
    // FW_DONTCARE is handled before the clamp, which would otherwise make it the thinnest weight,
    // 100.
    font.setWeight(static_cast<QFont::Weight>(log.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp(log.lfWeight, 100, 900)));
    font.setItalic(log.lfItalic);
    font.setUnderline(log.lfUnderline);
    font.setStrikeOut(log.lfStrikeOut);
    if ((log.lfPitchAndFamily & 3) == FIXED_PITCH) font.setFixedPitch(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    if (log.lfWidth > 0) {
        QFontMetrics fm(font);
        int avg = std::max(1, fm.averageCharWidth());
        // lfWidth is a wanted average width: 6 against a natural 8 gives a stretch of 75 percent.
        // 1 to 4000 is the range QFont takes.
        font.setStretch(std::clamp(log.lfWidth * 100 / avg, 1, 4000));
    } else if (IsNarrowDialogFace(log.lfFaceName)) {
        font.setStretch(DialogFaceStretch(font));
    }
    return font;
}

QFont PointFont(const std::string& face, int points, int weight) {
    LOGFONT log;
    // Negative, so that MakeFont reads it as a character height and not a cell. 8 points at 96
    // dots per inch give -11.
    log.lfHeight = -MulDiv(points, GetScreenDpiY(), 72);
    log.lfWeight = weight;
    SetFieldText(log.lfFaceName, face);
    return MakeFont(log, GetScreenDpiY());
}

// ---- GDI objects ----
CGdiObject::CGdiObject() = default;
CGdiObject::~CGdiObject() = default;

// Gives up this wrapper's share alone. A bitmap still selected in a CDC lives on through the share
// the context holds.
BOOL CGdiObject::DeleteObject() {
    bool had = Object != nullptr;
    Object.reset();
    return had;
}

// A handle is the address of its GdiObject, so null stays null and the handle is valid just as
// long as the object.
GdiObject* GdiOf(HBRUSH h) { return reinterpret_cast<GdiObject*>(h); }
GdiObject* GdiOf(HFONT h) { return reinterpret_cast<GdiObject*>(h); }
GdiObject* GdiOf(HBITMAP h) { return reinterpret_cast<GdiObject*>(h); }
GdiObject* GdiOf(HICON h) { return reinterpret_cast<GdiObject*>(h); }

// The caller owns the new object and gives it back with DestroyIcon.
HICON NewIcon(QImage image) {
    auto* g = new GdiObject(GdiObject::Icon);
    g->Image = std::move(image);
    return reinterpret_cast<HICON>(g);
}

HBITMAP NewBitmap(QImage image) {
    auto* g = new GdiObject(GdiObject::Bitmap);
    g->Image = std::move(image);
    return reinterpret_cast<HBITMAP>(g);
}

void DestroyIcon(HICON icon) { delete GdiOf(icon); }
// For handles still owned by the caller. Once CBitmap::Attach has taken a handle, the wrapper
// deletes the object and a call here would free it twice.
void DeleteBitmap(HBITMAP bitmap) { delete GdiOf(bitmap); }

HBITMAP CopyBitmap(HBITMAP bitmap) {
    GdiObject* g = GdiOf(bitmap);
    return g ? NewBitmap(g->Image.copy()) : nullptr;
}

CSize GetIconSize(HICON icon) {
    GdiObject* g = GdiOf(icon);
    return g ? CSize(g->Image.width(), g->Image.height()) : CSize();
}

HICON CreateIconFromBitmap(const CBitmap& bitmap, COLORREF transparent) {
    if (!bitmap.Get()) return nullptr;
    // With 32 bits a pixel each scan line can be read as an array of QRgb. The bitmap's own
    // picture does not change, since QImage detaches before it is written to.
    QImage image = bitmap.Get()->Image.convertToFormat(QImage::Format_ARGB32);
    if (transparent != CLR_NONE) {
        // Pixels are compared without their alpha byte, and a match becomes 0, which is fully
        // transparent. CLR_NONE skips this and keeps the picture as it is.
        QRgb key = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent));
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
        }
    }
    return NewIcon(image);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
    if (!font) return FALSE;
    // A new object replaces the old one instead of being altered. The LOGFONT is kept beside the
    // Qt font so that GetLogFont can return exactly what was asked for.
    Object = std::make_shared<GdiObject>(GdiObject::Font);
    Object->Log = *font;
    Object->FontValue = MakeFont(*font, GetScreenDpiY());
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, const std::string& face) {
    LOGFONT log;
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = italic;
    log.lfUnderline = underline;
    log.lfStrikeOut = strikeOut;
    log.lfCharSet = charSet;
    log.lfOutPrecision = outPrecision;
    log.lfClipPrecision = clipPrecision;
    log.lfQuality = quality;
    log.lfPitchAndFamily = pitchAndFamily;
    SetFieldText(log.lfFaceName, face);
    return CreateFontIndirect(&log);
}

BOOL CFont::CreatePointFont(int pointTenths, const std::string& face, CDC* dc) {
    int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : GetScreenDpiY();
    LOGFONT log;
    // Tenths of a point, hence 720 and not 72. 80 tenths give 11 pixels at 96 dots per inch and 67
    // at 600, so a font meant for a printer needs that printer's context here.
    log.lfHeight = -MulDiv(pointTenths, dpi, 720);
    SetFieldText(log.lfFaceName, face);
    return CreateFontIndirect(&log);
}

// Has to come after the font is created, since creation makes a new object, and before
// SelectObject, which copies the character into the context. Without a font it does nothing.
void CFont::SetBarcodeChar(char startStop) {
    if (Object) Object->BarcodeChar = startStop;
}

int CFont::GetLogFont(LOGFONT* font) const {
    if (!Object || !font) return 0;
    *font = Object->Log;
    return sizeof(LOGFONT);
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    Object = std::make_shared<GdiObject>(GdiObject::Pen);
    // PS_NULL is kept as a flag; SelectObject turns it into Qt::NoPen.
    Object->NullPen = style == PS_NULL;
    QPen pen(QColorOf(color));
    // Width 0 would be a cosmetic pen in Qt, one pixel wide under any scaling, so the least width
    // is 1.
    pen.setWidth(std::max(width, 1));
    pen.setStyle(style == PS_DASH ? Qt::DashLine : style == PS_DOT ? Qt::DotLine : Qt::SolidLine);
    // Qt's default join is bevelled, which would cut the corners of outlined rectangles.
    pen.setJoinStyle(Qt::MiterJoin);
    Object->PenValue = pen;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    Object = std::make_shared<GdiObject>(GdiObject::Brush);
    Object->BrushColor = QColorOf(color);
    return TRUE;
}

namespace {
// Brushes handed out by handle live for the program, as the platform's stock objects do.
HBRUSH LastingBrush(COLORREF color, bool null = false) {
    // The map owns the brushes through unique_ptr, so a handle stays valid when the map grows and
    // moves its slots.
    static std::unordered_map<uint64_t, std::unique_ptr<GdiObject>> brushes;
    // The null brush gets a key just above the 32-bit range, where no colour can collide with it.
    uint64_t key = null ? 0x100000000ULL : color;
    auto& slot = brushes[key];
    if (!slot) {
        slot = std::make_unique<GdiObject>(GdiObject::Brush);
        slot->BrushColor = QColorOf(color);
        slot->NullBrush = null;
    }
    return reinterpret_cast<HBRUSH>(slot.get());
}
}  // namespace

// The same colour gives the same handle each time, and the caller must not delete it.
HBRUSH CreateSolidBrush(COLORREF color) { return LastingBrush(color); }
HBRUSH GetSysColorBrush(int index) { return LastingBrush(GetSysColor(index)); }

COLORREF GetSysColor(int index) {
    // The palette is read on each call, so a change of theme shows at the next one.
    // GetSysColorBrush then hands out a different brush, while handles given out earlier keep
    // their old colour.
    QPalette p = QGuiApplication::palette();
    switch (index) {
    case COLOR_BTNFACE: return ColorRefOf(p.color(QPalette::Button));
    case COLOR_WINDOW: return ColorRefOf(p.color(QPalette::Base));
    case COLOR_WINDOWTEXT: return ColorRefOf(p.color(QPalette::Text));
    case COLOR_HIGHLIGHT: return ColorRefOf(p.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT: return ColorRefOf(p.color(QPalette::HighlightedText));
    case COLOR_BTNTEXT: return ColorRefOf(p.color(QPalette::ButtonText));
    case COLOR_GRAYTEXT: return ColorRefOf(p.color(QPalette::Disabled, QPalette::Text));
    default: return RGB(192, 192, 192);
    }
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int cx, int cy) {
    if (cx <= 0 || cy <= 0) return FALSE;
    Object = std::make_shared<GdiObject>(GdiObject::Bitmap);
    Object->Image = QImage(cx, cy, QImage::Format_RGB32);
    // QImage leaves new pixels uninitialised, so they are filled before anything reads them.
    Object->Image.fill(Qt::black);
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT resourceId) { return Attach(::LoadBitmap(resourceId)); }

BOOL CBitmap::Attach(HBITMAP bitmap) {
    GdiObject* g = GdiOf(bitmap);
    if (!g) return FALSE;
    // The wrapper now owns the object and will delete it. The handle must come from NewBitmap or
    // CopyBitmap and be attached to one wrapper only. A null handle has already returned above and
    // leaves the present bitmap in place.
    Object.reset(g);
    return TRUE;
}

HBITMAP CBitmap::Detach() {
    if (!Object) return nullptr;
    // A shared_ptr cannot let go of its object without deleting it, so the image moves to a new
    // object. The handle therefore differs from the one attached earlier, and the caller owns it.
    // The pixels are not copied here, as QImage shares them until one side writes.
    HBITMAP h = NewBitmap(Object->Image);
    Object.reset();
    return h;
}

int CBitmap::GetBitmap(BITMAP* info) const {
    if (!Object || !info) return 0;
    info->bmWidth = Object->Image.width();
    info->bmHeight = Object->Image.height();
    info->bmBitsPixel = Object->Image.depth();
    return sizeof(BITMAP);
}

CSize CBitmap::GetSize() const { return Object ? CSize(Object->Image.width(), Object->Image.height()) : CSize(); }

BOOL CBitmap::LoadFile(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    QImage image = reader.read();
    // A failed load leaves the earlier picture in place; LoadBytes keeps to the same rule.
    if (image.isNull()) return FALSE;
    Object = std::make_shared<GdiObject>(GdiObject::Bitmap);
    Object->Image = image;
    return TRUE;
}

BOOL CBitmap::LoadBytes(const void* bytes, size_t count) {
    QImage image;
    if (!bytes || count == 0 || !image.loadFromData(static_cast<const uchar*>(bytes), static_cast<int>(count))) return FALSE;
    Object = std::make_shared<GdiObject>(GdiObject::Bitmap);
    Object->Image = image;
    return TRUE;
}

bool CBitmap::SavePng(const std::string& path) const {
    return Object && Object->Image.save(QString::fromStdString(path), "PNG");
}

bool CBitmap::SaveFile(const std::string& path, const std::string& format) const {
    return Object && Object->Image.save(QString::fromStdString(path), format.c_str());
}

COLORREF CBitmap::GetPixel(int x, int y) const {
    if (!Object || !Object->Image.valid(x, y)) return CLR_NONE;
    return ColorRefOf(Object->Image.pixelColor(x, y));
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    Object = std::make_shared<GdiObject>(GdiObject::Region);
    // A QRect made from two points includes the second one, so 1 is taken off: left 0 and right 10
    // cover columns 0 to 9.
    Object->RegionValue = QRegion(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    return TRUE;
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom) {
    Object = std::make_shared<GdiObject>(GdiObject::Region);
    Object->RegionValue = QRegion(QRect(left, top, right - left, bottom - top), QRegion::Ellipse);
    return TRUE;
}

BOOL CRgn::CreateFromBitmap(const CBitmap& bitmap, COLORREF key, int columns) {
    if (!bitmap.Get()) return FALSE;
    QImage image = bitmap.Get()->Image.convertToFormat(QImage::Format_RGB32);
    // The alpha byte is masked off here and in the comparisons below, because RGB32 pixels carry
    // 0xFF in it.
    QRgb k = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & 0xFFFFFF;
    // A negative count means the full width, and a count beyond the image is cut to it, which
    // keeps the scan inside the line.
    const int width = columns < 0 ? image.width() : std::min(columns, image.width());
    QRegion region;
    // Runs of kept pixels, line by line.
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        // Skips key pixels, then takes the run that follows. A line of key, kept, kept, key, kept
        // gives one rectangle at x = 1 two wide and one at x = 4 one wide. A line that ends in key
        // pixels leaves x equal to start, and nothing is added.
        while (x < width) {
            while (x < width && (line[x] & 0xFFFFFF) == k) ++x;
            int start = x;
            while (x < width && (line[x] & 0xFFFFFF) != k) ++x;
            if (x > start) region += QRect(start, y, x - start, 1);
        }
    }
    Object = std::make_shared<GdiObject>(GdiObject::Region);
    Object->RegionValue = region;
    return TRUE;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    if (!a || !a->Object) return RGNERROR;
    // Both operands are copied before Object is written, so this region may itself be a or b.
    QRegion ra = a->Object->RegionValue;
    // A missing b counts as an empty region: RGN_AND then gives nothing and RGN_DIFF leaves a
    // whole.
    QRegion rb = b && b->Object ? b->Object->RegionValue : QRegion();
    QRegion r;
    switch (mode) {
    case RGN_AND: r = ra.intersected(rb); break;
    case RGN_OR: r = ra.united(rb); break;
    case RGN_XOR: r = ra.xored(rb); break;
    case RGN_DIFF: r = ra.subtracted(rb); break;
    default: r = ra; break;
    }
    // An existing object is reused, so the result can go into a region that was created earlier or
    // into a fresh CRgn.
    if (!Object) Object = std::make_shared<GdiObject>(GdiObject::Region);
    Object->RegionValue = r;
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL CRgn::PtInRegion(int x, int y) const { return Object && Object->RegionValue.contains(QPoint(x, y)); }

int CRgn::GetRgnBox(LPRECT rect) const {
    if (!Object) return RGNERROR;
    *rect = CRectOf(Object->RegionValue.boundingRect());
    return Object->RegionValue.isEmpty() ? NULLREGION : SIMPLEREGION;
}

// ---- Device contexts ----
void CDC::State::Begin(QPaintDevice* device) {
    OwnPainter = std::make_unique<QPainter>(device);
    Painter = OwnPainter.get();
    // The new painter has Qt's default font, pen and brush; this gives it the ones selected before
    // there was a surface.
    Apply();
}

// An owned painter must end while the image it draws on still exists, so callers run this before
// they release the image. A borrowed painter is merely forgotten, since its owner ends it.
void CDC::State::End() {
    if (OwnPainter) OwnPainter->end();
    OwnPainter.reset();
    Painter = nullptr;
}

void CDC::State::Apply() {
    if (!Painter) return;
    Painter->setFont(Font);
    Painter->setPen(Pen);
    Painter->setBrush(Brush);
}

void AttachDcPainter(CDC& dc, QPainter* painter, const QFont& font) {
    CDC::State* s = dc.GetState();
    // Borrowed: OwnPainter is not touched, so the context never ends or deletes this painter. It
    // has to stay alive until it is detached or replaced.
    s->Painter = painter;
    s->Font = font;
    // The device's resolution feeds GetDeviceCaps, and through it the size of fonts from
    // CreatePointFont. Attaching null leaves the last resolution in place.
    if (painter && painter->device()) {
        s->DpiX = painter->device()->logicalDpiX();
        s->DpiY = painter->device()->logicalDpiY();
    }
    s->Apply();
}

CDC::CDC() : Dc(std::make_unique<State>()) {
    Dc->Font = PointFont("MS Sans Serif", 8);
    Dc->DpiX = GetScreenDpiX();
    Dc->DpiY = GetScreenDpiY();
}

CDC::~CDC() { DeleteDC(); }

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    DeleteDC();
    // Takes over resolution and font but no surface, so nothing can be drawn until a bitmap is
    // selected.
    if (dc) {
        Dc->DpiX = dc->Dc->DpiX;
        Dc->DpiY = dc->Dc->DpiY;
        Dc->Font = dc->Dc->Font;
    }
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!Dc) return FALSE;
    // The painter ends before Bitmap gives up its share of the image. The State itself stays,
    // which lets CreateCompatibleDC use the context again.
    Dc->End();
    Dc->Target = nullptr;
    Dc->Bitmap.reset();
    return TRUE;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* old = Dc->SelFont;
    Dc->SelFont = font;
    // The values are copied, so a font changed or deleted later does not reach this context until
    // it is selected again. Selecting null changes what the next call returns, but the font in
    // force stays.
    if (font && font->Get()) {
        Dc->Font = font->Get()->FontValue;
        Dc->SelLog = font->Get()->Log;
        Dc->SelBarcode = font->Get()->BarcodeChar;
    }
    if (Dc->Painter) Dc->Painter->setFont(Dc->Font);
    return old;
}

CPen* CDC::SelectObject(CPen* pen) {
    CPen* old = Dc->SelPen;
    Dc->SelPen = pen;
    // A null pen still has to replace the present one, so it becomes Qt::NoPen. As with fonts, a
    // null pointer leaves the last pen in force.
    if (pen && pen->Get()) Dc->Pen = pen->Get()->NullPen ? QPen(Qt::NoPen) : pen->Get()->PenValue;
    if (Dc->Painter) Dc->Painter->setPen(Dc->Pen);
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    CBrush* old = Dc->SelBrush;
    Dc->SelBrush = brush;
    if (brush && brush->Get()) Dc->Brush = brush->Get()->NullBrush ? QBrush(Qt::NoBrush) : QBrush(brush->Get()->BrushColor);
    if (Dc->Painter) Dc->Painter->setBrush(Dc->Brush);
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    CBitmap* old = Dc->SelBitmap;
    // The old painter has to end before its image can be released by the assignment to Bitmap
    // below.
    Dc->End();
    Dc->SelBitmap = bitmap;
    // The context takes its own share of the object, so the image that Target points into outlives
    // a DeleteObject on the wrapper.
    Dc->Bitmap = bitmap ? bitmap->Object : nullptr;
    Dc->Target = Dc->Bitmap ? &Dc->Bitmap->Image : nullptr;
    // With a null or empty bitmap there is no painter, and the drawing calls then have no effect
    // on any image.
    if (Dc->Target && !Dc->Target->isNull()) Dc->Begin(Dc->Target);
    return old;
}

// Changes the pen or brush in force but not SelPen or SelBrush, so a later SelectObject still
// returns the last object selected by pointer. The result tells whether the index was known; it is
// not an earlier object.
int CDC::SelectStockObject(int index) {
    switch (index) {
    case NULL_BRUSH: Dc->Brush = QBrush(Qt::NoBrush); break;
    case WHITE_BRUSH: Dc->Brush = QBrush(Qt::white); break;
    case BLACK_BRUSH: Dc->Brush = QBrush(Qt::black); break;
    case GRAY_BRUSH: Dc->Brush = QBrush(QColor(128, 128, 128)); break;
    case LTGRAY_BRUSH: Dc->Brush = QBrush(QColor(192, 192, 192)); break;
    case NULL_PEN: Dc->Pen = QPen(Qt::NoPen); break;
    case WHITE_PEN: Dc->Pen = QPen(Qt::white); break;
    case BLACK_PEN: Dc->Pen = QPen(Qt::black); break;
    default: return 0;
    }
    Dc->Apply();
    return 1;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    COLORREF old = Dc->TextColor;
    Dc->TextColor = color;
    Dc->TextColorSet = true;
    return old;
}
COLORREF CDC::GetTextColor() const { return Dc->TextColor; }

COLORREF CDC::SetBkColor(COLORREF color) {
    COLORREF old = Dc->BkColor;
    Dc->BkColor = color;
    Dc->BkColorSet = true;
    return old;
}
COLORREF CDC::GetBkColor() const { return Dc->BkColor; }

int CDC::SetBkMode(int mode) {
    int old = Dc->BkMode;
    Dc->BkMode = mode;
    return old;
}
int CDC::GetBkMode() const { return Dc->BkMode; }

int CDC::GetDeviceCaps(int index) const {
    // A printer context answers first; the values below serve when the hook has none for this
    // index.
    if (int value = 0; PrinterDeviceCaps(*Dc, index, value)) return value;
    switch (index) {
    case LOGPIXELSX: return Dc->DpiX;
    case LOGPIXELSY: return Dc->DpiY;
    case HORZRES:
        // With a painter the size is that of the surface being drawn on; without one, the work
        // area of the screen stands in.
        if (Dc->Painter && Dc->Painter->device()) return Dc->Painter->device()->width();
        return GetWorkArea().Width();
    case VERTRES:
        if (Dc->Painter && Dc->Painter->device()) return Dc->Painter->device()->height();
        return GetWorkArea().Height();
    case BITSPIXEL: return 32;
    default: return 0;
    }
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const {
    // A text device has one cell for each character, measured with a "W", so average and maximum
    // width are equal. The height is split 5 to 1: a cell of 24 gives an ascent of 20 and a
    // descent of 4.
    if (CSize cell; TextDeviceExtent(*Dc, "W", cell)) {
        *metrics = TEXTMETRIC{cell.cy, cell.cy * 5 / 6, cell.cy / 6, 0, 0, cell.cx, cell.cx, Dc->SelLog.lfWeight};
        return TRUE;
    }
    QFontMetrics fm(Dc->Font);
    metrics->tmAscent = fm.ascent();
    metrics->tmDescent = fm.descent();
    metrics->tmHeight = fm.ascent() + fm.descent();
    // The part of the cell beyond the character size: a cell of 13 for an 11-pixel font gives 2.
    // pixelSize is -1 for a font sized in points, and the leading is then 0.
    metrics->tmInternalLeading = std::max(0, metrics->tmHeight - (Dc->Font.pixelSize() > 0 ? Dc->Font.pixelSize() : metrics->tmHeight));
    metrics->tmExternalLeading = std::max(0, fm.leading());
    metrics->tmAveCharWidth = fm.averageCharWidth();
    metrics->tmMaxCharWidth = fm.maxWidth();
    metrics->tmWeight = Dc->Font.weight();
    return TRUE;
}

CSize CDC::GetTextExtent(const std::string& text) const {
    // Barcodes come first: their width depends on the bars and not on the letters of the font.
    if (CSize size; BarcodeExtent(*Dc, text, size)) return size;
    if (CSize size; TextDeviceExtent(*Dc, text, size)) return size;
    QFontMetrics fm(Dc->Font);
    return CSize(fm.horizontalAdvance(QText(text)), fm.ascent() + fm.descent());
}

namespace {
void TextBackground(CDC::State& s, const QRect& r) {
    if (s.BkMode == OPAQUE && s.Painter) s.Painter->fillRect(r, QColorOf(s.BkColor));
}
}  // namespace

BOOL CDC::TextOut(int x, int y, const std::string& text) {
    if (BarcodeTextOut(*Dc, x, y, text)) return TRUE;
    if (TextDeviceTextOut(*Dc, x, y, text)) return TRUE;
    if (!Dc->Painter) return FALSE;
    QFontMetrics fm(Dc->Font);
    QString s = QText(text);
    // The background covers the text's cell and goes down first, or it would paint over the
    // letters.
    TextBackground(*Dc, QRect(x, y, fm.horizontalAdvance(s), fm.ascent() + fm.descent()));
    // The text colour is set as the painter's pen, so save and restore keep the selected pen
    // intact for the lines drawn later.
    Dc->Painter->save();
    Dc->Painter->setFont(Dc->Font);
    Dc->Painter->setPen(QColorOf(Dc->TextColor));
    // y is the top of the cell, while Qt wants the baseline: with y = 100 and an ascent of 10 the
    // baseline is at 110.
    Dc->Painter->drawText(QPoint(x, y + fm.ascent()), s);
    Dc->Painter->restore();
    return TRUE;
}

// Prepares the text, measures it, then either writes the size into rect (DT_CALCRECT) or draws it.
// The height of the lines is returned in both cases, and also without a painter, so callers can
// lay out text by the result.
int CDC::DrawText(const std::string& text, LPRECT rect, UINT format) {
    if (int height = 0; BarcodeDrawText(*Dc, text, *rect, format, height)) return height;
    QString s = QText(text);
    if (format & DT_EXPANDTABS) s.replace('\t', "        ");
    // CR LF, CR and LF each end a line of a text drawn on several lines.
    if (!(format & DT_SINGLELINE)) s.replace("\r\n", "\n").replace('\r', '\n');
    // Doubled signs are parked as \x01 while the single ones are removed: "Save && &Close" becomes
    // "Save & Close". The mnemonic letter gets no underline.
    if (!(format & DT_NOPREFIX)) s = s.replace("&&", "\x01").remove('&').replace('\x01', '&');
    int flags = 0;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    // Vertical centring and bottom alignment count for a single line only; text on several lines
    // starts at the top.
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    }
    QFontMetrics fm(Dc->Font);
    QRect r = QRectOf(*rect);
    if (format & DT_NOCLIP) flags |= Qt::TextDontClip;  // Qt cuts text at its box unless told
    // Shortened before it is measured, so the bounds below are those of the text with its
    // ellipsis.
    if (format & DT_END_ELLIPSIS) s = fm.elidedText(s, Qt::ElideRight, r.width());
    // Measured in a box too large to limit it, except for the width when words wrap. Alignment is
    // taken out of the flags because only the size is wanted here, not the position.
    QRect bound = fm.boundingRect(QRect(r.x(), r.y(), (format & DT_WORDBREAK) ? std::max(r.width(), 1) : 100000, 100000),
                                  flags & ~(Qt::AlignVCenter | Qt::AlignBottom | Qt::AlignHCenter | Qt::AlignRight), s);
    // Lines times the character cell, as the platform counts the height drawn.
    int lines = s.isEmpty() ? 0 : std::max(1, qRound(static_cast<double>(bound.height()) / std::max(1, fm.lineSpacing())));
    // Leading between lines is left out: two lines with ascent 11 and descent 3 give 28, even if
    // Qt spaces them 15 apart. An empty text gives 0.
    int height = lines * (fm.ascent() + fm.descent());
    // Left and top stay where they are, and the text is neither recorded nor drawn.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + bound.width();
        rect->bottom = rect->top + height;
        return height;
    }
    // Comes before the painter test, so text is recorded even when there is no painter. It gets
    // the caller's text, with its '&' signs still in it.
    PrinterRecordText(*Dc, *rect, text, format);
    if (!Dc->Painter) return height;
    Dc->Painter->save();
    // Intersecting narrows a clip the caller has set instead of replacing it; restore brings the
    // caller's clip back.
    if (!(format & DT_NOCLIP)) Dc->Painter->setClipRect(r, Qt::IntersectClip);
    if (Dc->BkMode == OPAQUE) {
        // Measured again with the real rectangle and alignment, so the background lies behind the
        // text itself and not across the whole rectangle.
        QRect shown = fm.boundingRect(r, flags, s);
        Dc->Painter->fillRect(shown, QColorOf(Dc->BkColor));
    }
    Dc->Painter->setFont(Dc->Font);
    Dc->Painter->setPen(QColorOf(Dc->TextColor));
    Dc->Painter->drawText(r, flags, s);
    Dc->Painter->restore();
    return height;
}

CPoint CDC::MoveTo(int x, int y) {
    CPoint old(Dc->Current.x(), Dc->Current.y());
    Dc->Current = QPoint(x, y);
    // In a path this starts a new figure. The current position is kept in either mode, so LineTo
    // can go on from it after the path ends.
    if (Dc->InPath) Dc->Path.moveTo(x, y);
    return old;
}

BOOL CDC::LineTo(int x, int y) {
    // Lines inside a path are not recorded here, since they are not drawn until the path is
    // stroked.
    if (!Dc->InPath) PrinterRecordLine(*Dc, CPoint(Dc->Current.x(), Dc->Current.y()), CPoint(x, y));
    if (Dc->InPath) {
        Dc->Path.lineTo(x, y);
    } else if (Dc->Painter) {
        // The end point is not drawn, as the platform draws lines.
        QPointF a(Dc->Current), b(x, y);
        Dc->Painter->save();
        Dc->Painter->setPen(Dc->Pen);
        if (Dc->Pen.width() <= 1) {
            QLineF line(a, b);
            if (line.length() > 0) {
                // A line from 0 to 10 is cut at 9/10 of its length and ends at 9, so joined
                // segments do not paint their shared pixel twice. A length of 1 leaves a single
                // point, and a length of 0 draws nothing.
                QLineF shortened(a, line.pointAt(std::max(0.0, (line.length() - 1) / line.length())));
                Dc->Painter->drawLine(shortened);
            }
        } else {
            Dc->Painter->drawLine(a, b);
        }
        Dc->Painter->restore();
    }
    // The position moves on even when there is no painter.
    Dc->Current = QPoint(x, y);
    return TRUE;
}

namespace {
// The platform's rectangles include left/top and exclude right/bottom, outline and fill alike.
QRectF OutlineRect(const CDC::State& s, int l, int t, int r, int b) {
    // Qt centres the pen on the outline, so the rectangle shrinks by half a pen on each side. From
    // 0 to 10 with width 1 the outline runs from 0.5 to 9.5 and covers pixels 0 to 9. Without a
    // pen nothing is taken off.
    double w = s.Pen.style() == Qt::NoPen ? 0 : std::max(1, s.Pen.width());
    return QRectF(l + w / 2, t + w / 2, r - l - w, b - t - w);
}
}  // namespace

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    if (Dc->InPath) {
        Dc->Path.addRect(left, top, right - left, bottom - top);
        return TRUE;
    }
    if (!Dc->Painter) return FALSE;
    Dc->Painter->save();
    // Fill and outline are drawn apart: first the whole area with no pen, then the inset outline
    // on top. In one call the fill would follow the inset rectangle instead.
    Dc->Painter->setPen(Qt::NoPen);
    Dc->Painter->setBrush(Dc->Brush);
    Dc->Painter->drawRect(QRect(left, top, right - left, bottom - top));
    Dc->Painter->setPen(Dc->Pen);
    Dc->Painter->setBrush(Qt::NoBrush);
    if (Dc->Pen.style() != Qt::NoPen) Dc->Painter->drawRect(OutlineRect(*Dc, left, top, right, bottom));
    Dc->Painter->restore();
    return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int cx, int cy) {
    if (!Dc->Painter) return FALSE;
    Dc->Painter->save();
    Dc->Painter->setRenderHint(QPainter::Antialiasing);
    Dc->Painter->setPen(Dc->Pen);
    Dc->Painter->setBrush(Dc->Brush);
    // cx and cy are the full width and height of the corner ellipse, while Qt takes radii, hence
    // the halves.
    Dc->Painter->drawRoundedRect(OutlineRect(*Dc, left, top, right, bottom), cx / 2.0, cy / 2.0);
    Dc->Painter->restore();
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    if (Dc->InPath) {
        Dc->Path.addEllipse(left, top, right - left, bottom - top);
        return TRUE;
    }
    if (!Dc->Painter) return FALSE;
    Dc->Painter->save();
    Dc->Painter->setRenderHint(QPainter::Antialiasing);
    Dc->Painter->setPen(Dc->Pen);
    Dc->Painter->setBrush(Dc->Brush);
    Dc->Painter->drawEllipse(OutlineRect(*Dc, left, top, right, bottom));
    Dc->Painter->restore();
    return TRUE;
}

namespace {
// Angles of the platform's arcs: counter-clockwise from the radial through (x1, y1) to the
// radial through (x2, y2).
void ArcAngles(int l, int t, int r, int b, int x1, int y1, int x2, int y2, double& start, double& span) {
    // Screen y grows downwards, so it is negated to get counter-clockwise angles. In a box of 0 to
    // 100, the radial through (100, 50) is at 0 degrees and the one through (50, 0) at 90.
    double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    double a1 = std::atan2(-(y1 - cy), x1 - cx) * 180.0 / M_PI;
    double a2 = std::atan2(-(y2 - cy), x2 - cx) * 180.0 / M_PI;
    // From 0 to 90 the span is 90; from 90 to 0 it is -90 and the loop makes it 270. Equal radials
    // give 0, which becomes 360, a full ellipse.
    span = a2 - a1;
    while (span <= 0) span += 360.0;
    start = a1;
}
}  // namespace

BOOL CDC::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    double start, span;
    ArcAngles(left, top, right, bottom, x1, y1, x2, y2, start, span);
    QRectF r(left, top, right - left, bottom - top);
    if (Dc->InPath) {
        // Moves to the start of the arc first; arcTo alone would join it to the path's last point
        // with a line.
        Dc->Path.arcMoveTo(r, start);
        Dc->Path.arcTo(r, start, span);
        return TRUE;
    }
    if (!Dc->Painter) return FALSE;
    Dc->Painter->save();
    Dc->Painter->setRenderHint(QPainter::Antialiasing);
    Dc->Painter->setPen(Dc->Pen);
    // QPainter counts angles in sixteenths of a degree, so 90 becomes 1440. QPainterPath above
    // takes plain degrees.
    Dc->Painter->drawArc(r, qRound(start * 16), qRound(span * 16));
    Dc->Painter->restore();
    return TRUE;
}

// Joins the current position to the start of the arc with a line, draws the arc and leaves the
// position at its end, so that calls can be chained. Positive angles run counter-clockwise.
BOOL CDC::AngleArc(int x, int y, int radius, float startAngle, float sweepAngle) {
    const double start = startAngle * M_PI / 180.0, end = (startAngle + sweepAngle) * M_PI / 180.0;
    // The sine is subtracted because y grows downwards: centre (50, 50), radius 10 and 90 degrees
    // give (50, 40).
    const QPointF first(x + radius * std::cos(start), y - radius * std::sin(start));
    const QPointF last(x + radius * std::cos(end), y - radius * std::sin(end));
    const QRectF r(x - radius, y - radius, 2.0 * radius, 2.0 * radius);
    if (Dc->InPath) {
        Dc->Path.lineTo(first);
        Dc->Path.arcTo(r, startAngle, sweepAngle);
    } else if (Dc->Painter) {
        Dc->Painter->save();
        Dc->Painter->setPen(Dc->Pen);
        Dc->Painter->drawLine(QPointF(Dc->Current), first);
        // Switched on after the joining line, which is thus drawn without smoothing.
        Dc->Painter->setRenderHint(QPainter::Antialiasing);
        Dc->Painter->drawArc(r, qRound(startAngle * 16), qRound(sweepAngle * 16));
        Dc->Painter->restore();
    } else {
        return FALSE;
    }
    Dc->Current = last.toPoint();
    return TRUE;
}

BOOL CDC::Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    if (!Dc->Painter) return FALSE;
    double start, span;
    ArcAngles(left, top, right, bottom, x1, y1, x2, y2, start, span);
    Dc->Painter->save();
    Dc->Painter->setRenderHint(QPainter::Antialiasing);
    Dc->Painter->setPen(Dc->Pen);
    Dc->Painter->setBrush(Dc->Brush);
    Dc->Painter->drawPie(QRectF(left, top, right - left, bottom - top), qRound(start * 16), qRound(span * 16));
    Dc->Painter->restore();
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
    if (!points || count < 2) return FALSE;
    QPolygon poly;
    for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
    if (Dc->InPath) {
        Dc->Path.addPolygon(poly);
        // addPolygon leaves its figure open, so without this a stroked path would lack the last
        // side.
        Dc->Path.closeSubpath();
        return TRUE;
    }
    if (!Dc->Painter) return FALSE;
    Dc->Painter->save();
    Dc->Painter->setPen(Dc->Pen);
    Dc->Painter->setBrush(Dc->Brush);
    Dc->Painter->drawPolygon(poly);
    Dc->Painter->restore();
    return TRUE;
}

void CDC::FillRect(const RECT* rect, CBrush* brush) {
    if (Dc->Painter && brush && brush->Get() && !brush->Get()->NullBrush)
        Dc->Painter->fillRect(QRectOf(*rect), brush->Get()->BrushColor);
}

void CDC::FillRect(const RECT* rect, HBRUSH brush) {
    GdiObject* b = GdiOf(brush);
    if (Dc->Painter && b && !b->NullBrush) Dc->Painter->fillRect(QRectOf(*rect), b->BrushColor);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
    if (Dc->Painter) Dc->Painter->fillRect(QRectOf(*rect), QColorOf(color));
    // The colour also becomes the background for later opaque text, even when there is no painter.
    // The other overload and DrawFrameControl come through here and have the same effect.
    Dc->BkColor = color;
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, color);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush) {
    if (!Dc->Painter || !brush || !brush->Get()) return;
    QRect r = QRectOf(*rect);
    QColor c = brush->Get()->BrushColor;
    // QRect's right() and bottom() are the last column and row inside it, so all four strips lie
    // within the rectangle.
    Dc->Painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    Dc->Painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    Dc->Painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    Dc->Painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
    if (!Dc->Painter) return;
    QRect r = QRectOf(*rect);
    // The top and left strips stop one pixel short, which leaves the top right and bottom left
    // corners to the bottomRight colour.
    Dc->Painter->fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), QColorOf(topLeft));
    Dc->Painter->fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), QColorOf(topLeft));
    Dc->Painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), QColorOf(bottomRight));
    Dc->Painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColorOf(bottomRight));
}

BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state) {
    if (type != DFC_BUTTON || !(state & DFCS_BUTTONPUSH)) return FALSE;
    // The face goes down before the edge, since it covers the whole rectangle and would hide the
    // edge.
    FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
    return DrawEdge(rect, state & DFCS_PUSHED ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT) {
    COLORREF light = RGB(255, 255, 255), face = RGB(227, 227, 227), shadow = RGB(160, 160, 160), dark = RGB(105, 105, 105);
    // A copy is shrunk, so the caller's rectangle is unchanged. Each style is two frames one pixel
    // wide, the second drawn one pixel further in; sunken and raised differ in which side gets the
    // dark colours.
    CRect r = *rect;
    switch (edge) {
    case EDGE_SUNKEN:
        Draw3dRect(&r, shadow, light);
        r.DeflateRect(1, 1);
        Draw3dRect(&r, dark, face);
        break;
    case EDGE_RAISED:
        Draw3dRect(&r, face, dark);
        r.DeflateRect(1, 1);
        Draw3dRect(&r, light, shadow);
        break;
    case EDGE_ETCHED:
        Draw3dRect(&r, shadow, light);
        r.DeflateRect(1, 1);
        Draw3dRect(&r, light, shadow);
        break;
    default:
        Draw3dRect(&r, light, shadow);
        r.DeflateRect(1, 1);
        Draw3dRect(&r, shadow, light);
        break;
    }
    return TRUE;
}

void CDC::DrawFocusRect(const RECT* rect) {
    if (!Dc->Painter) return;
    Dc->Painter->save();
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    Dc->Painter->setPen(pen);
    Dc->Painter->setBrush(Qt::NoBrush);
    QRect r = QRectOf(*rect);
    // drawRect with a pen one pixel wide reaches one pixel past the rectangle's size, so both
    // sides are shortened by 1.
    Dc->Painter->drawRect(r.adjusted(0, 0, -1, -1));
    Dc->Painter->restore();
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    if (Dc->Painter) Dc->Painter->fillRect(QRect(x, y, 1, 1), QColorOf(color));
    return color;
}

COLORREF CDC::GetPixel(int x, int y) const {
    // Only a context with an image as its Target can be read; a borrowed painter sets none, and
    // the answer is then CLR_NONE.
    if (!Dc->Target || !Dc->Target->valid(x, y)) return CLR_NONE;
    if (Dc->Painter) Dc->Painter->end();
    COLORREF c = ColorRefOf(Dc->Target->pixelColor(x, y));
    if (Dc->Painter) {
        // begin resets the painter to Qt's defaults, so Apply has to put font, pen and brush back.
        Dc->Painter->begin(Dc->Target);
        Dc->Apply();
    }
    return c;
}

BOOL CDC::BeginPath() {
    Dc->InPath = true;
    // Drops what an earlier path left behind. The new path starts at (0, 0) and not at the current
    // position, so a MoveTo should come before the first LineTo.
    Dc->Path = QPainterPath();
    return TRUE;
}

BOOL CDC::EndPath() {
    // Shapes are drawn directly again from here on, while Path is kept until one of the calls
    // below uses it and clears it.
    Dc->InPath = false;
    return TRUE;
}

BOOL CDC::FillPath() {
    if (!Dc->Painter) return FALSE;
    Dc->Painter->save();
    Dc->Painter->setRenderHint(QPainter::Antialiasing);
    Dc->Painter->fillPath(Dc->Path, Dc->Brush);
    Dc->Painter->restore();
    Dc->Path = QPainterPath();
    return TRUE;
}

BOOL CDC::StrokePath() {
    if (!Dc->Painter) return FALSE;
    Dc->Painter->save();
    Dc->Painter->setRenderHint(QPainter::Antialiasing);
    Dc->Painter->strokePath(Dc->Path, Dc->Pen);
    Dc->Painter->restore();
    Dc->Path = QPainterPath();
    return TRUE;
}

BOOL CDC::StrokeAndFillPath() {
    if (!Dc->Painter) return FALSE;
    Dc->Painter->save();
    Dc->Painter->setRenderHint(QPainter::Antialiasing);
    // Filled first so that the stroke lies on top. FillPath followed by StrokePath would not do
    // the same, because FillPath clears the path.
    Dc->Painter->fillPath(Dc->Path, Dc->Brush);
    Dc->Painter->strokePath(Dc->Path, Dc->Pen);
    Dc->Painter->restore();
    Dc->Path = QPainterPath();
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int cx, int cy, CDC* source, int sx, int sy, DWORD) {
    if (!Dc->Painter || !source || !source->Dc->Target) return FALSE;
    // The source's painter is ended while its image is read, then begun again and given its
    // settings back. The source must therefore be a context other than this one.
    if (source->Dc->Painter) source->Dc->Painter->end();
    Dc->Painter->drawImage(QPoint(x, y), *source->Dc->Target, QRect(sx, sy, cx, cy));
    if (source->Dc->Painter) {
        source->Dc->Painter->begin(source->Dc->Target);
        source->Dc->Apply();
    }
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int cx, int cy, CDC* source, int sx, int sy, int scx, int scy, DWORD) {
    if (!Dc->Painter || !source || !source->Dc->Target) return FALSE;
    if (source->Dc->Painter) source->Dc->Painter->end();
    Dc->Painter->save();
    // Smooth scaling is set for this call alone; BitBlt copies pixel for pixel and has no use for
    // it.
    Dc->Painter->setRenderHint(QPainter::SmoothPixmapTransform);
    Dc->Painter->drawImage(QRect(x, y, cx, cy), *source->Dc->Target, QRect(sx, sy, scx, scy));
    Dc->Painter->restore();
    if (source->Dc->Painter) {
        source->Dc->Painter->begin(source->Dc->Target);
        source->Dc->Apply();
    }
    return TRUE;
}

void CDC::DrawBitmap(const CBitmap& bitmap, int x, int y) {
    if (Dc->Painter && bitmap.Get()) Dc->Painter->drawImage(QPoint(x, y), bitmap.Get()->Image);
}

void CDC::DrawBitmap(const CBitmap& bitmap, int x, int y, int cx, int cy) {
    // A text device gets the image before the painter is looked at, as it may have no painter.
    if (bitmap.Get() && TextDeviceImage(*Dc, x, y, bitmap.Get()->Image, cx, cy)) return;
    if (!Dc->Painter || !bitmap.Get() || cx <= 0 || cy <= 0) return;
    Dc->Painter->save();
    Dc->Painter->setRenderHint(QPainter::SmoothPixmapTransform);
    Dc->Painter->drawImage(QRect(x, y, cx, cy), bitmap.Get()->Image);
    Dc->Painter->restore();
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    GdiObject* g = GdiOf(icon);
    if (!Dc->Painter || !g) return FALSE;
    Dc->Painter->drawImage(QPoint(x, y), g->Image);
    return TRUE;
}

BOOL CDC::DrawIconEx(int x, int y, HICON icon, int cx, int cy) {
    GdiObject* g = GdiOf(icon);
    if (!Dc->Painter || !g) return FALSE;
    Dc->Painter->save();
    Dc->Painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // A size of 0 or less means the icon's own, decided for each direction separately.
    Dc->Painter->drawImage(QRect(x, y, cx > 0 ? cx : g->Image.width(), cy > 0 ? cy : g->Image.height()), g->Image);
    Dc->Painter->restore();
    return TRUE;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    if (!Dc->Painter) return RGNERROR;
    // A clip can only get smaller here; the way back to a larger one is SaveDC before and
    // RestoreDC after.
    Dc->Painter->setClipRect(QRect(left, top, right - left, bottom - top), Qt::IntersectClip);
    return SIMPLEREGION;
}

int CDC::SaveDC() {
    if (!Dc->Painter) return 0;
    // Saves the painter's state, its clip included, but not the fields of State. Each call needs
    // its own RestoreDC, whose argument is not read.
    Dc->Painter->save();
    return 1;
}

BOOL CDC::RestoreDC(int) {
    if (!Dc->Painter) return FALSE;
    Dc->Painter->restore();
    // restore brings back the painter's earlier font, pen and brush, so the ones selected in State
    // are put on again and the two agree.
    Dc->Apply();
    return TRUE;
}

// ---- Window contexts ----
CPaintDC::CPaintDC(CWnd* wnd) {
    WindowRecord* rec = WindowLayer::Record(wnd);
    // Without a window record or client widget the context has no painter, and drawing on it has
    // no effect.
    if (!rec || !rec->Client) return;
    Dc->Font = rec->Client->font();
    // A font set for the window takes precedence over the widget's Qt font.
    if (rec->Font && rec->Font->Get()) Dc->Font = rec->Font->Get()->FontValue;
    m_ps_rcPaint = WindowLayer::ClientRectOf(*rec);
    if (rec->PaintPainter) {
        Dc->Painter = rec->PaintPainter;
        // The painter belongs to the paint in progress; the destructor's restore matches this
        // save, so no setting leaks into the rest of that paint.
        Dc->Painter->save();
        Dc->Apply();
    } else {
        // Outside a paint: draw on the window's overlay.
        if (rec->Overlay.size() != rec->Client->size()) {
            rec->Overlay = QImage(rec->Client->size(), QImage::Format_ARGB32_Premultiplied);
            rec->Overlay.fill(Qt::transparent);
        }
        Dc->Target = &rec->Overlay;
        Dc->Begin(Dc->Target);
    }
}

CPaintDC::~CPaintDC() {
    // An owned painter was begun on the overlay and is ended; a borrowed one is only restored and
    // let go, since its paint goes on.
    if (Dc->OwnPainter) {
        Dc->End();
    } else if (Dc->Painter) {
        Dc->Painter->restore();
        Dc->Painter = nullptr;
    }
}

CClientDC::CClientDC(CWnd* wnd) : Wnd(wnd) {
    WindowRecord* rec = WindowLayer::Record(wnd);
    if (!rec || !rec->Client) return;
    Dc->Font = rec->Client->font();
    if (rec->Font && rec->Font->Get()) Dc->Font = rec->Font->Get()->FontValue;
    // Draws on the overlay even during a paint. A widget of no size gets no new overlay, and the
    // null test below then leaves the context without a painter.
    if (rec->Overlay.size() != rec->Client->size() && !rec->Client->size().isEmpty()) {
        rec->Overlay = QImage(rec->Client->size(), QImage::Format_ARGB32_Premultiplied);
        rec->Overlay.fill(Qt::transparent);
    }
    if (rec->Overlay.isNull()) return;
    Dc->Target = &rec->Overlay;
    Dc->Begin(Dc->Target);
}

CClientDC::~CClientDC() {
    // The painter has to be finished with the overlay before the repaint asked for below can show
    // it.
    Dc->End();
    Dc->Target = nullptr;
    // The record is looked up again rather than kept from the constructor, as the window may have
    // gone in the meantime. update only schedules the repaint.
    if (WindowRecord* rec = WindowLayer::Record(Wnd); rec && rec->Client) rec->Client->update();
}
