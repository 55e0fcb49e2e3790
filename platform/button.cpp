/*
 * Builds the Qt widget for a button template and carries out the button calls on it.
 * MakeButtonWidget picks the widget from the style bits; the CButton methods then find that widget
 * again through the window handle and do nothing, or return zero or null, when there is none.
 * CButtonST keeps its own icon, colours and layout instead, and uses them when DrawItem is called
 * to paint the button.
 */
#include "platform/button.h"

#include <QButtonGroup>

#include "platform/button_qt.h"

// The order of the tests matters: a check box or radio button with BS_PUSHLIKE fails its own
// branch and falls through to the last one, where it becomes a checkable push button.
QWidget* MakeButtonWidget(const CControlTemplate& t, QWidget* parent) {
    QWidget* w = nullptr;
    DWORD style = t.Style;
    DWORD type = style & BS_TYPEMASK;
    bool pushLike = style & BS_PUSHLIKE;
    if (type == BS_GROUPBOX) {
        auto* g = new GroupWidget(parent);
        g->setTitle(MnemonicText(t.Caption));
        w = g;
    } else if (type == BS_OWNERDRAW) {
        auto* b = new OwnerDrawWidget(parent);
        b->setText(MnemonicText(t.Caption));
        b->setFocusPolicy(style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
        w = b;
    } else if ((type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) && !pushLike) {
        auto* b = new CheckWidget(parent);
        b->setText(MnemonicText(t.Caption));
        b->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        // The non-auto types do not change their mark on a click; the program has to set it with
        // SetCheck.
        b->AutoCheck = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
        w = b;
    } else if ((type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) && !pushLike) {
        auto* b = new RadioWidget(parent);
        b->setText(MnemonicText(t.Caption));
        b->AutoCheck = type == BS_AUTORADIOBUTTON;
        w = b;
    } else {
        auto* b = new PushWidget(parent);
        b->setText(MnemonicText(t.Caption));
        if (pushLike) {
            b->setCheckable(true);
            b->AutoCheck = type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON || type == BS_AUTO3STATE;
        }
        if (type == BS_DEFPUSHBUTTON) b->setDefault(true);
        if (style & BS_FLAT) b->setFlat(true);
        w = b;
    }
    // Without WS_TABSTOP the Tab key passes the button by, but a click still gives it the focus.
    if (type != BS_GROUPBOX && type != BS_OWNERDRAW) w->setFocusPolicy(style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    return w;
}

// The check state as the user sees it (the driver reads it too).
int ControlCheck(WindowRecord& rec) {
    // A group box is no QAbstractButton and ends here with -1, which GetCheck turns into 0.
    auto* b = dynamic_cast<QAbstractButton*>(rec.Frame.data());
    if (!b) return -1;
    // This test comes first because Qt also reports a partially checked box as checked.
    if (auto* c = dynamic_cast<QCheckBox*>(b); c && c->checkState() == Qt::PartiallyChecked) return BST_INDETERMINATE;
    return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// ---- CButton ----
int CButton::GetCheck() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec ? std::max(0, ControlCheck(*rec)) : 0;
}

// Qt emits clicked for a press or click(), not for a state set by code, so no BN_CLICKED comes
// from here.
void CButton::SetCheck(int check) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    auto* b = rec ? dynamic_cast<QAbstractButton*>(rec->Frame.data()) : nullptr;
    if (!b) return;
    QuietScope q(b);
    if (auto* c = dynamic_cast<QCheckBox*>(b); c && check == BST_INDETERMINATE) {
        c->setCheckState(Qt::PartiallyChecked);
        return;
    }
    // An ordinary push button has no check state to set.
    if (!b->isCheckable()) return;
    if (rec->RadioGroup && !check) {
        // A group may be left with nothing checked, as the platform's radio buttons may.
        rec->RadioGroup->setExclusive(false);
        // An exclusive QButtonGroup refuses to uncheck its checked button, so the rule is lifted
        // for this one call.
        b->setChecked(false);
        rec->RadioGroup->setExclusive(true);
        return;
    }
    b->setChecked(check != 0);
}

UINT CButton::GetState() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    auto* b = rec ? dynamic_cast<QAbstractButton*>(rec->Frame.data()) : nullptr;
    if (!b) return 0;
    // The check state fills the low two bits and the pressed flag is added: a checked button held
    // down gives 1 | 4 = 5.
    return static_cast<UINT>(GetCheck()) | (b->isDown() ? 4u : 0u);
}

void CButton::SetState(BOOL pushed) {
    // This changes only how the button looks and what GetState reports; it is not a click.
    if (auto* b = Widget<QAbstractButton>(this)) b->setDown(pushed);
}

DWORD CButton::GetButtonStyle() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    // The low word holds the button's own BS_ flags, the high word the general WS_ flags.
    return rec ? (rec->Style & 0xFFFF) : 0;
}

void CButton::SetButtonStyle(DWORD style, BOOL) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return;
    // Only the type bits are replaced, so flags such as BS_FLAT stay. The widget remains the one
    // made at creation.
    rec->Style = (rec->Style & ~BS_TYPEMASK) | (style & BS_TYPEMASK);
    if (auto* b = dynamic_cast<QPushButton*>(rec->Frame.data())) b->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
}

HICON CButton::SetIcon(HICON icon) {
    auto* b = Widget<QAbstractButton>(this);
    if (!b) return nullptr;
    QImage image = IconImage(icon);
    b->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    // Without this Qt would shrink a larger image to the default icon size of the style.
    if (!image.isNull()) b->setIconSize(image.size());
    return nullptr;
}

HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
    auto* b = Widget<QAbstractButton>(this);
    GdiObject* g = GdiOf(bitmap);
    if (!b) return nullptr;
    // A handle without an object behind it clears the picture.
    b->setIcon(g ? QIcon(QPixmap::fromImage(g->Image)) : QIcon());
    if (g) b->setIconSize(g->Image.size());
    return nullptr;
}

void CButton::Click() {
    if (auto* b = Widget<QAbstractButton>(this)) b->click();
}

// ---- CButtonST ----
CButtonST::CButtonST() { SetDefaultColors(FALSE); }

// The icon belongs to this object, which made it in SetIcon.
CButtonST::~CButtonST() { DestroyIcon(Icon); }

void CButtonST::SetIcon(HICON icon, int cx, int cy) {
    DestroyIcon(Icon);
    // Cleared first, so that a null or unknown handle leaves the button without an icon and not
    // with a destroyed one.
    Icon = nullptr;
    if (GdiObject* g = GdiOf(icon)) Icon = NewIcon(g->Image);
    IconSize = CSize(cx, cy);
    Invalidate();
}

void CButtonST::SetIcon(UINT resourceId, int cx, int cy) {
    HICON icon = ::LoadIcon(resourceId);
    SetIcon(icon, cx, cy);
    // The call above made its own icon, so the loaded one is released here.
    DestroyIcon(icon);
}

void CButtonST::SetColor(int index, COLORREF color, BOOL repaint) {
    if (index < 0 || index >= BTNST_MAX_COLORS) return;
    Colors[index] = color;
    if (repaint) Invalidate();
}

COLORREF CButtonST::GetColor(int index) const {
    // An index out of range gives 0, which is also the value of black.
    return index >= 0 && index < BTNST_MAX_COLORS ? Colors[index] : 0;
}

void CButtonST::SetDefaultColors(BOOL repaint) {
    COLORREF face = GetSysColor(COLOR_BTNFACE), text = GetSysColor(COLOR_BTNTEXT);
    Colors[BTNST_COLOR_BK_IN] = face;
    Colors[BTNST_COLOR_FG_IN] = text;
    Colors[BTNST_COLOR_BK_OUT] = face;
    Colors[BTNST_COLOR_FG_OUT] = text;
    Colors[BTNST_COLOR_BK_FOCUS] = face;
    Colors[BTNST_COLOR_FG_FOCUS] = text;
    if (repaint) Invalidate();
}

void CButtonST::SetAlign(int align, BOOL repaint) {
    Align = align;
    if (repaint) Invalidate();
}

void CButtonST::SetFlat(BOOL flat, BOOL repaint) {
    Flat = flat;
    if (repaint) Invalidate();
}

void CButtonST::DrawBorder(BOOL enable, BOOL repaint) {
    Border = enable;
    if (repaint) Invalidate();
}

void CButtonST::SetTooltipText(const std::string& text) {
    if (QWidget* w = WindowLayer::ControlWidget(this)) w->setToolTip(QText(text));
}

// Paints from the back forward: background, border, icon, caption, focus frame. The icon is placed
// first because its position decides how much room is left for the caption.
void CButtonST::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = item->pDC;
    CRect r = item->rcItem;
    bool pressed = item->itemState & ODS_SELECTED;
    bool hot = item->itemState & ODS_HOTLIGHT;
    bool focus = item->itemState & ODS_FOCUS;
    bool disabled = item->itemState & ODS_DISABLED;
    // Hovering wins over focus, so a focused button under the mouse shows the BK_IN and FG_IN
    // colours.
    COLORREF back = Colors[hot ? BTNST_COLOR_BK_IN : focus ? BTNST_COLOR_BK_FOCUS : BTNST_COLOR_BK_OUT];
    COLORREF fore = Colors[hot ? BTNST_COLOR_FG_IN : focus ? BTNST_COLOR_FG_FOCUS : BTNST_COLOR_FG_OUT];
    dc->FillSolidRect(&r, back);
    // A flat button shows its border only while hovered or pressed. Swapping light and dark makes
    // a pressed one look sunken.
    if (Border && (!Flat || hot || pressed)) {
        COLORREF light = RGB(255, 255, 255), dark = RGB(128, 128, 128);
        dc->Draw3dRect(&r, pressed ? dark : light, pressed ? light : dark);
    }
    CRect inner = r;
    inner.DeflateRect(3, 3);
    // Icon and caption move together by one pixel, as if pushed in.
    if (pressed) inner.OffsetRect(1, 1);
    std::string caption = GetWindowText();
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    CRect textRect = inner;
    if (Icon) {
        int ix, iy;
        if (Align == ST_ALIGN_VERT && !caption.empty()) {
            ix = inner.left + (inner.Width() - IconSize.cx) / 2;
            // Two lines are reserved for the caption. With an inner height of 94 from top 3, a 48
            // high icon and 13 high text, the icon starts at 3 + (94 - 48 - 26) / 2 = 13 and the
            // caption at 63.
            int textHeight = tm.tmHeight * 2;
            iy = inner.top + std::max(0, (inner.Height() - IconSize.cy - textHeight) / 2);
            textRect.top = iy + IconSize.cy + 2;
        } else if (Align == ST_ALIGN_HORIZ_RIGHT && !caption.empty()) {
            ix = inner.right - IconSize.cx - 2;
            iy = inner.top + (inner.Height() - IconSize.cy) / 2;
            textRect.right = ix - 2;
        } else if (Align == ST_ALIGN_HORIZ && !caption.empty()) {
            ix = inner.left + 2;
            iy = inner.top + (inner.Height() - IconSize.cy) / 2;
            textRect.left = ix + IconSize.cx + 4;
        } else {
            // Without a caption, or with ST_ALIGN_OVERLAP, the icon is centred and textRect keeps
            // the whole inner area, so a caption is drawn over the icon.
            ix = inner.left + (inner.Width() - IconSize.cx) / 2;
            iy = inner.top + (inner.Height() - IconSize.cy) / 2;
        }
        dc->DrawIconEx(ix, iy, Icon, IconSize.cx, IconSize.cy);
    }
    if (!caption.empty()) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(disabled ? GetSysColor(COLOR_GRAYTEXT) : fore);
        UINT format = DT_CENTER | DT_WORDBREAK;
        if (Icon && Align == ST_ALIGN_VERT) format |= DT_TOP;
        // DT_CALCRECT changes the rectangle it is given, so the measuring is done on a copy.
        CRect measure = textRect;
        int h = dc->DrawText(caption, &measure, format | DT_CALCRECT);
        // DrawText centres wrapped text only from side to side, so the height is centred by hand.
        // A caption taller than its room starts at the top.
        if (!(Icon && Align == ST_ALIGN_VERT)) textRect.top += std::max(0, (textRect.Height() - h) / 2);
        dc->DrawText(caption, &textRect, format);
    }
    if (focus && !Flat) {
        CRect f = r;
        f.DeflateRect(4, 4);
        dc->DrawFocusRect(&f);
    }
}
