/*
 * Builds control templates and keeps the menus and images that are looked up by resource number.
 * The CMenuResource and CImageResource constructors fill two registries, which FindMenuTemplate,
 * LoadIcon and LoadBitmap read, so registration must come before lookup. A menu is handed out as
 * stored, while an image is kept as a paint function and drawn afresh on each load. The control
 * helpers share Make, which fills in the common fields.
 */
#include "platform/resource.h"

#include <QImage>
#include <QPainter>
#include <unordered_map>

#include "platform/layer_qt.h"

namespace {
// Make ORs these into each style, so a caller's style can add bits but cannot take these away.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

CControlTemplate Make(const std::string& text, int id, CtlKind kind, DWORD style, int x, int y, int cx, int cy) {
    CControlTemplate t;
    t.Id = id;
    t.Kind = kind;
    t.Caption = text;
    t.X = x;
    t.Y = y;
    t.Cx = cx;
    t.Cy = cy;
    t.Style = style | kChild;
    return t;
}
}  // namespace

// The caller's style is added to the button's own bits, so it cannot remove the tab stop.
CControlTemplate PushButton(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style) {
    return Make(text, id, CtlKind::Button, BS_PUSHBUTTON | WS_TABSTOP | style, x, y, cx, cy);
}
CControlTemplate DefPushButton(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style) {
    return Make(text, id, CtlKind::Button, BS_DEFPUSHBUTTON | WS_TABSTOP | style, x, y, cx, cy);
}
CControlTemplate CheckBox(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style) {
    return Make(text, id, CtlKind::Button, BS_CHECKBOX | WS_TABSTOP | style, x, y, cx, cy);
}
CControlTemplate AutoCheckBox(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style) {
    return Make(text, id, CtlKind::Button, BS_AUTOCHECKBOX | WS_TABSTOP | style, x, y, cx, cy);
}
// Radio buttons get no WS_TABSTOP here; a caller that wants one passes it in style.
CControlTemplate RadioButton(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style) {
    return Make(text, id, CtlKind::Button, BS_RADIOBUTTON | style, x, y, cx, cy);
}
CControlTemplate AutoRadioButton(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style) {
    return Make(text, id, CtlKind::Button, BS_AUTORADIOBUTTON | style, x, y, cx, cy);
}
CControlTemplate GroupBox(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style) {
    return Make(text, id, CtlKind::Button, BS_GROUPBOX | style, x, y, cx, cy);
}
// WS_GROUP makes each text start a new group, which also ends a group of radio buttons placed
// before it.
CControlTemplate LText(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style) {
    return Make(text, id, CtlKind::Static, SS_LEFT | WS_GROUP | style, x, y, cx, cy);
}
CControlTemplate CText(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style) {
    return Make(text, id, CtlKind::Static, SS_CENTER | WS_GROUP | style, x, y, cx, cy);
}
CControlTemplate RText(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style) {
    return Make(text, id, CtlKind::Static, SS_RIGHT | WS_GROUP | style, x, y, cx, cy);
}
CControlTemplate EditText(int id, int x, int y, int cx, int cy, DWORD style) {
    return Make("", id, CtlKind::Edit, WS_BORDER | WS_TABSTOP | style, x, y, cx, cy);
}
CControlTemplate ComboBox(int id, int x, int y, int cx, int cy, DWORD style) {
    return Make("", id, CtlKind::ComboBox, WS_TABSTOP | style, x, y, cx, cy);
}
CControlTemplate ListBox(int id, int x, int y, int cx, int cy, DWORD style) {
    return Make("", id, CtlKind::ListBox, WS_BORDER | WS_TABSTOP | style, x, y, cx, cy);
}
CControlTemplate ScrollBar(int id, int x, int y, int cx, int cy, DWORD style) {
    return Make("", id, CtlKind::ScrollBar, style, x, y, cx, cy);
}
CControlTemplate Control(const std::string& text, int id, CtlKind kind, DWORD style, int x, int y, int cx, int cy,
                         DWORD exStyle) {
    // Make leaves ExStyle at 0, so it is set afterwards.
    CControlTemplate t = Make(text, id, kind, style, x, y, cx, cy);
    t.ExStyle = exStyle;
    return t;
}

// ---- Menus ----
namespace {
// The map is created on first use. Static objects in other source files register during start-up
// in no fixed order, and a plain global map might not be constructed yet when they do.
std::unordered_map<UINT, std::vector<CMenuTemplateItem>>& Menus() {
    static std::unordered_map<UINT, std::vector<CMenuTemplateItem>> menus;
    return menus;
}

// The size serves twice: as the size of the canvas and as the arguments given to Paint.
struct ImageEntry {
    int Cx, Cy;
    std::function<void(CDC&, int, int)> Paint;
};
std::unordered_map<UINT, ImageEntry>& Images() {
    static std::unordered_map<UINT, ImageEntry> images;
    return images;
}

// Gives a null image for an unregistered number, which both loaders turn into a null handle.
QImage Draw(UINT id) {
    auto it = Images().find(id);
    if (it == Images().end()) return {};
    QImage image(it->second.Cx, it->second.Cy, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; clearing it keeps the places Paint leaves alone
    // transparent.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is returned, since a QPainter must finish
        // before its image is handed on.
        CBitmap bitmap;
        CDC dc;
        QPainter painter(&image);
        AttachDcPainter(dc, &painter, painter.font());
        it->second.Paint(dc, it->second.Cx, it->second.Cy);
    }
    return image;
}
}  // namespace

CMenuTemplateItem MenuItem(const std::string& text, UINT id, UINT flags) { return {text, id, flags, {}}; }
CMenuTemplateItem MenuSeparator() { return {"", 0, 0, {}}; }
// Id stays 0 as for a separator; the text and the non-empty Items tell a pop-up apart.
CMenuTemplateItem Popup(const std::string& text, std::vector<CMenuTemplateItem> items) {
    return {text, 0, 0, std::move(items)};
}

// Registering a number again replaces the earlier menu.
CMenuResource::CMenuResource(UINT id, std::vector<CMenuTemplateItem> items) { Menus()[id] = std::move(items); }

// The pointer leads into the registry, which keeps ownership. Adding other menus does not move the
// entry, but registering the same number again changes what it shows.
const std::vector<CMenuTemplateItem>* FindMenuTemplate(UINT id) {
    auto it = Menus().find(id);
    return it == Menus().end() ? nullptr : &it->second;
}

CImageResource::CImageResource(UINT id, int cx, int cy, std::function<void(CDC&, int, int)> paint) {
    Images()[id] = ImageEntry{cx, cy, std::move(paint)};
}

HICON LoadIcon(UINT id) {
    QImage image = Draw(id);
    return image.isNull() ? nullptr : NewIcon(image);
}

HBITMAP LoadBitmap(UINT id) {
    QImage image = Draw(id);
    // RGB32 carries no alpha, so places left transparent become opaque in a bitmap, while an icon
    // is made from the image with its alpha.
    return image.isNull() ? nullptr : NewBitmap(image.convertToFormat(QImage::Format_RGB32));
}
