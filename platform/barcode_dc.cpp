// Texts in a font marked as a barcode font (CFont::SetBarcodeChar): a text between two of the
// font's start and stop characters is drawn as a Code 39 symbol on every kind of context.
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "platform/barcode.h"
#include "platform/layer_qt.h"

namespace {
// The symbol's modules, or none when the font is plain or the text is no symbol.
std::vector<uint8_t> SymbolOf(const CDC::State& s, const std::string& text) {
    const char mark = s.SelBarcode;
    if (mark == 0 || text.size() < 3 || text.front() != mark || text.back() != mark) return {};
    return Code39Modules(text.substr(1, text.size() - 2));
}

int ModuleOf(const CDC::State& s) { return std::max(1, static_cast<int>(std::lround(s.DpiX / 100.0))); }

// The bars are as high as the font's characters.
int BarHeight(const CDC::State& s) {
    if (s.SelLog.lfHeight < 0) return -s.SelLog.lfHeight;
    if (s.SelLog.lfHeight > 0) return s.SelLog.lfHeight;
    return std::max(1, s.Font.pixelSize());
}

int SymbolWidth(const std::vector<uint8_t>& modules, int module) {
    return (static_cast<int>(modules.size()) + 2 * kCode39QuietModules) * module;
}

// The symbol with its quiet zones from x; its bars from y to y + height, inside clip when one
// is given.
void DrawSymbol(CDC::State& s, const std::vector<uint8_t>& modules, int module, int x, int y, int height,
                const QRect* clip) {
    const int width = SymbolWidth(modules, module);
    if (s.Printer && !s.Painter) {
        // The text device prints the symbol as a raster from the paper's first dot.
        const int left = std::min(0, x);
        QImage image(x + width - left, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (size_t i = 0; i < modules.size(); ++i)
            if (modules[i])
                painter.fillRect(x - left + (kCode39QuietModules + static_cast<int>(i)) * module, 0, module, height,
                                 Qt::black);
        painter.end();
        TextDeviceImage(s, left, y, image, image.width(), image.height());
        return;
    }
    if (!s.Painter) return;
    s.Painter->save();
    if (clip) s.Painter->setClipRect(*clip, Qt::IntersectClip);
    if (s.BkMode == OPAQUE) s.Painter->fillRect(QRect(x, y, width, height), QColorOf(s.BkColor));
    const QColor ink = QColorOf(s.TextColor);
    for (size_t i = 0; i < modules.size();) {
        if (!modules[i]) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < modules.size() && modules[end]) ++end;
        s.Painter->fillRect(QRect(x + (kCode39QuietModules + static_cast<int>(i)) * module, y,
                                  static_cast<int>(end - i) * module, height),
                            ink);
        i = end;
    }
    s.Painter->restore();
}
}  // namespace

bool BarcodeExtent(const CDC::State& s, const std::string& text, CSize& size) {
    if (s.SelBarcode == 0) return false;
    const std::vector<uint8_t> modules = SymbolOf(s, text);
    if (!modules.empty()) {
        size = CSize(SymbolWidth(modules, ModuleOf(s)), BarHeight(s));
        return true;
    }
    // Other texts keep their width; a line in the font is as high as its bars.
    if (!TextDeviceExtent(s, text, size)) size.cx = QFontMetrics(s.Font).horizontalAdvance(QText(text));
    size.cy = BarHeight(s);
    return true;
}

bool BarcodeTextOut(CDC::State& s, int x, int y, const std::string& text) {
    const std::vector<uint8_t> modules = SymbolOf(s, text);
    if (modules.empty()) return false;
    DrawSymbol(s, modules, ModuleOf(s), x, y, BarHeight(s), nullptr);
    return true;
}

bool BarcodeDrawText(CDC::State& s, const std::string& text, RECT& rect, UINT format, int& height) {
    const std::vector<uint8_t> modules = SymbolOf(s, text);
    if (modules.empty()) return false;
    const QRect box = QRectOf(rect);
    // A symbol wider than its box narrows, one device unit a module at a time.
    int module = ModuleOf(s);
    while (module > 1 && SymbolWidth(modules, module) > box.width()) --module;
    const int width = SymbolWidth(modules, module);
    height = BarHeight(s);
    if (format & DT_CALCRECT) {
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        return true;
    }
    PrinterRecordText(s, rect, text, format);
    int x = box.left();
    if (format & DT_CENTER) x = box.left() + (box.width() - width) / 2;
    else if (format & DT_RIGHT) x = box.left() + box.width() - width;
    int y = box.top();
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = box.top() + (box.height() - height) / 2;
        else if (format & DT_BOTTOM) y = box.top() + box.height() - height;
    }
    DrawSymbol(s, modules, module, x, y, height, (format & DT_NOCLIP) ? nullptr : &box);
    return true;
}
