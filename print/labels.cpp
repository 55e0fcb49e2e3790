/*
 * Runs the windows in which label fields are moved, resized, given fonts and saved. On opening, a
 * designer loads Head, keeps a copy of what it will edit, takes page size and zoom from the
 * printer of its slot, and sizes itself around the label picture. Mouse, arrow keys and buttons
 * then change the layout, and a posted kRedraw repaints it. OK stores the layout and Escape puts
 * the kept copy back, so that copy has to be taken after the load and before the first edit.
 * CLabelFont works on its own members, which OnFont fills and copies back.
 */
#include "print/labels.h"

#include <algorithm>

#include "platform/cursor_clip.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "print/fontlist.h"
#include "print/label_print.h"
#include "resources/icons.h"
#include "resources/label_layouts.h"
#include "store/localset.h"

namespace {
// Has to be posted, not sent: PreTranslateMessage handles it, and that sees just the messages
// taken from the queue.
constexpr UINT kRedraw = WM_APP;  // repaints the label and what is around it
constexpr char kNoProductPrinter[] = "A lable printer needs to be selected.";
constexpr char kNoSalesPrinter[] = "The lable printer needs to be selected.";
constexpr char kPagePrinter[] =
    "ERROR:\r\n\r\nA lable printer needs to be selected first.\r\nRegular printers can not be used.";
constexpr char kReopen[] = "Please re-open the window";
constexpr char kTooManyCopies[] = "Print Copies can not be more than 255.";
constexpr char kSizeTooLarge[] = "The size can not be more than 255.";
constexpr char kSampleAddress[] = "Name\r\nAddress\r\nAddress\r\nCity, ST ZIP";

// One button's step in window pixels. y grows downwards, so "up" is -1.
struct CNudge {
    int Id;
    int16_t Dx, Dy;
};
constexpr CNudge kNudges[8] = {
    {IDC_LABEL_UP, 0, -1},  {IDC_LABEL_DOWN, 0, 1},  {IDC_LABEL_LEFT, -1, 0},  {IDC_LABEL_RIGHT, 1, 0},
    {IDC_LABEL_UP5, 0, -5}, {IDC_LABEL_DOWN5, 0, 5}, {IDC_LABEL_RIGHT5, 5, 0}, {IDC_LABEL_LEFT5, -5, 0},
};

void PutIcons(CWnd* dialog) {
    const std::pair<int, UINT> icons[4] = {
        {IDC_LABEL_UP, IDI_BIGGER}, {IDC_LABEL_DOWN, IDI_SMALLER}, {IDC_LABEL_LEFT, IDI_PREVIOUS}, {IDC_LABEL_RIGHT, IDI_NEXT}};
    for (const auto& [id, icon] : icons) {
        HICON picture = LoadIcon(icon);
        static_cast<CButton*>(dialog->GetDlgItem(id))->SetIcon(picture);
        DestroyIcon(picture);
    }
}

// The arrow keys nudge by one pixel.
bool ArrowOffset(const MSG* msg, int16_t& dx, int16_t& dy) {
    // WM_SYSKEYDOWN is what an arrow key gives while Alt is held, so the nudge works then too.
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return false;
    dx = dy = 0;
    switch (msg->wParam) {
    case VK_LEFT: dx = -1; return true;
    case VK_UP: dy = -1; return true;
    case VK_RIGHT: dx = 1; return true;
    case VK_DOWN: dy = 1; return true;
    default: return false;
    }
}

// The label's picture takes the frame's corner and its size; the window grows or shrinks
// around it and the nudge buttons, and is centred on the screen.
CRect PlaceLabel(CDialog& dialog, CSize size, int lastButton) {
    CWnd* frame = dialog.GetDlgItem(IDC_LABEL_FRAME);
    CRect r;
    frame->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    // The frame keeps its corner and takes the page's size, in client coordinates because
    // MoveWindow expects those for a child window. A 400 x 200 page at (12, 60) gives (12, 60,
    // 412, 260).
    const CRect area(r.left, r.top, r.left + size.cx, r.top + size.cy);
    frame->MoveWindow(area);
    CRect right, last;
    dialog.GetDlgItem(IDC_LABEL_RIGHT5)->GetWindowRect(&right);
    dialog.ScreenToClient(&right);
    dialog.GetDlgItem(lastButton)->GetWindowRect(&last);
    dialog.ScreenToClient(&last);
    // Whichever reaches further, the label or the buttons, sets the size. MoveWindow takes the
    // outer size of the dialog, so the 15 and the 40 also have to cover its borders and title bar.
    // A label ending at 412 beside buttons ending at 500 gives a width of 515.
    const int width = std::max(area.right, right.right) + 15;
    const int height = std::max(area.bottom, last.bottom) + 40;
    const CRect screen = GetWorkArea();
    // Half of the space left over goes before the window: 515 wide on a 1920 wide work area starts
    // 702 from its left edge.
    dialog.MoveWindow(screen.left + (screen.Width() - width) / 2, screen.top + (screen.Height() - height) / 2, width,
                      height);
    return area;
}

// A negative value grows the rectangle: by -20 moves each side 20 pixels outwards.
CRect Deflated(const CRect& r, int by) { return CRect(r.left + by, r.top + by, r.right - by, r.bottom - by); }

// Looks at the low two bits alone, so 5 is centred like 1, and 3 falls back to left.
UINT AlignmentOf(uint8_t align) {
    switch (align & 3) {
    case 1: return DT_CENTER;
    case 2: return DT_RIGHT;
    default: return DT_LEFT;
    }
}

// A display font: the size as a cell height in window pixels, not scaled to the label.
bool MakeDisplayFont(CFont& font, const CLabelField& field) {
    // The positive height asks Windows for a cell height; a negative one would be taken as the
    // character height and give larger letters.
    return font.CreateFont(field.FontSize, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY,
                           VARIABLE_PITCH, FieldText(field.FontFace));
}

// The search from -1 covers the whole list. A face that is not installed gives -1, which clears
// the selection, and the OnOK methods test for that.
void SelectFace(CComboBox& list, const std::string& face) {
    list.SetCurSel(list.FindStringExact(-1, face));
}
}  // namespace

// ---- Field Text Edit ----
CLabelFont::CLabelFont(CWnd* parent) : CDialog(IDD_LABEL_FONT, parent) {}

void CLabelFont::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LF_FACE, Faces);
    DDX_Control(dx, IDC_LF_ALIGN, Alignment);
}

BOOL CLabelFont::OnInitDialog() {
    CDialog::OnInitDialog();
    AddFontFaceToList(Faces);
    SelectFace(Faces, Face);
    // The position in the list is the value of Align, so the order of these strings matters and
    // the list must not sort them.
    for (const char* text : {"Left", "Center", "Right"}) Alignment.AddString(text);
    Alignment.SetCurSel(Align);
    SetDlgItemText(IDC_LF_SIZE, std::to_string(Size));
    SetDlgItemText(IDC_LF_TEXT, Text);
    // A field without text of its own gets no text box. The hidden box still holds the empty
    // string, so OnOK reads back the same empty Text.
    const int show = Text.empty() ? SW_HIDE : SW_SHOW;
    GetDlgItem(IDC_LF_TEXT)->ShowWindow(show);
    GetDlgItem(IDC_LF_TEXT_LABEL)->ShowWindow(show);
    CheckDlgButton(IDC_LF_BARCODE, Barcode ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// The size is checked before a member is written, so a refused size keeps the window open with the
// caller's values untouched.
void CLabelFont::OnOK() {
    uint8_t size = 0;
    if (!ParseLabelByte(GetDlgItemText(IDC_LF_SIZE), size)) {
        AfxMessageBox(kSizeTooLarge);
        return;
    }
    const int chosen = Faces.GetCurSel();
    // With nothing selected the face becomes empty, unlike in the customer label window, which
    // then keeps the stored face.
    Face = chosen >= 0 ? Faces.GetLBText(chosen) : "";
    Text = GetDlgItemText(IDC_LF_TEXT);
    // GetCurSel gives -1 for no selection, which is turned into 0, left.
    Align = std::max(Alignment.GetCurSel(), 0);
    Size = size;
    Barcode = IsDlgButtonChecked(IDC_LF_BARCODE) ? 1 : 0;
    CDialog::OnOK();
}

// ---- The format designers ----
BEGIN_MESSAGE_MAP(CLabelFormatDesigner, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_LABEL_KIND, IDC_LABEL_KIND + 7, OnKindChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LABEL_FONT, IDC_LABEL_FONT + 7, OnFont)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LABEL_SELECTED, IDC_LABEL_SELECTED + 7, OnSelectRow)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LABEL_UP, IDC_LABEL_LEFT5, OnNudge)
    ON_BN_CLICKED(IDC_LABEL_ALL, OnAll)
    ON_BN_CLICKED(IDC_LABEL_LANDSCAPE, OnLandscape)
    ON_BN_CLICKED(IDC_LABEL_ZERO, OnZeroOrigin)
END_MESSAGE_MAP()

CLabelFormatDesigner::CLabelFormatDesigner(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

// Design is owned here. It stays null until OnInitDialog has run, and deleting null does nothing.
CLabelFormatDesigner::~CLabelFormatDesigner() { delete Design; }

void CLabelFormatDesigner::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The eight rows rely on consecutive control ids; the handlers get their row back by
    // subtracting the first id.
    for (int n = 0; n < 8; ++n) DDX_Control(dx, IDC_LABEL_KIND + n, Kinds[n]);
}

// The order counts here: the layouts are loaded before Found is copied, the printer and zoom are
// known before Design is made, and Printer is set before MakeFont, which makes no font without it.
BOOL CLabelFormatDesigner::OnInitDialog() {
    CDialog::OnInitDialog();
    const CKind kind = Kind();
    (void)Head.Load();  // the newest layouts are edited
    // Taken after the load, so that Escape returns to the stored layout and not to what Head held
    // before.
    Found = Layout();
    FoundLandscape = Landscape();
    // The cursor limits in force before a drag; they are put back when the drag ends.
    GetClipCursor(&SavedClip);
    Dragging = false;
    White.CreateSolidBrush(RGB(255, 255, 255));
    Black.CreateSolidBrush(RGB(0, 0, 0));
    Red.CreateSolidBrush(RGB(255, 0, 0));
    PutIcons(this);

    Names = LabelKindNames(kind.Kinds);
    for (int n = 0; n < 8; ++n) {
        for (const std::string& name : Names) Kinds[n].AddString(name);
        const uint8_t k = Layout().Fields[n].Kind;
        // Kind 0 is an unused row and a kind past the names has no entry, so in both cases the
        // list shows no choice.
        if (k != 0 && k < Names.size()) Kinds[n].SetCurSel(k);
    }

    const CLabelPrinter printer = ReadLabelPrinter(kind.Slot);
    const CLabelPage page = LabelPageFor(printer, GetScreenDpiX(), kind.RefuseLarge, Landscape());
    // Opening the same object a second time replaces the design of the first run.
    delete Design;
    Design = new CLabelDesign(Layout(), page.Zoom);
    ShowSelection();
    if (!printer.Found) AfxMessageBox(kind.NoPrinter);
    if (page.Refused) AfxMessageBox(kPagePrinter);
    Printer = printer.Found;
    // Without a printer the fonts stay unmade, and PaintLabel draws with the dialog's own font.
    if (Printer)
        for (int n = 0; n < 8; ++n) MakeFont(n);

    Area = PlaceLabel(*this, page.Size, IDOK);
    // Inner spares the one pixel edge of the label when the white is filled in. Redraw reaches 20
    // pixels past the label, so that parts of fields drawn over its edge are repainted too.
    Inner = Deflated(Area, 1);
    Redraw = Deflated(Area, -20);
    CheckDlgButton(IDC_LABEL_LANDSCAPE, Landscape() ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_LABEL_COPIES, std::to_string(LocalSet.Copies[kind.Slot]));
    return TRUE;
}

// Needed whenever the size or face of field n changes, as the GDI font does not follow the field.
// The old font is released first, and FontMade tells the painting whether the new one can be used.
void CLabelFormatDesigner::MakeFont(int n) {
    Fonts[n].DeleteObject();
    FontMade[n] = Printer && MakeDisplayFont(Fonts[n], Layout().Fields[n]);
}

void CLabelFormatDesigner::DeleteFonts() {
    for (int n = 0; n < 8; ++n) {
        Fonts[n].DeleteObject();
        FontMade[n] = false;
    }
}

// Copies the selection from Design to the check boxes; call it after Design has changed the
// selection by itself.
void CLabelFormatDesigner::ShowSelection() {
    for (int n = 0; n < 8; ++n) CheckDlgButton(IDC_LABEL_SELECTED + n, Design->Selected[n] ? BST_CHECKED : BST_UNCHECKED);
}

// Arrow keys are taken before the controls see them, so they move fields even while the copies box
// or a list has the focus.
BOOL CLabelFormatDesigner::PreTranslateMessage(MSG* msg) {
    int16_t dx = 0, dy = 0;
    if (ArrowOffset(msg, dx, dy)) {
        MoveSelected(dx, dy);
        return TRUE;
    }
    // The window handle is compared because other windows of the thread can use the same WM_APP
    // number. UpdateWindow paints at once instead of waiting for the queue to empty.
    if (msg->message == kRedraw && msg->hwnd == m_hWnd) {
        InvalidateRect(&Redraw);
        UpdateWindow();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CLabelFormatDesigner::MoveSelected(int16_t dx, int16_t dy) {
    // The check box is read at each step, so the mode can be switched between two nudges, and a
    // mouse drag follows it as well.
    const int mode = IsDlgButtonChecked(IDC_LABEL_RESIZE) ? kLabelModeResize : kLabelModeMove;
    Design->MoveSelected(dx, dy, mode);
    PostMessage(kRedraw);
}

void CLabelFormatDesigner::OnNudge(UINT id) {
    for (const CNudge& nudge : kNudges)
        if (nudge.Id == static_cast<int>(id)) MoveSelected(nudge.Dx, nudge.Dy);
}

void CLabelFormatDesigner::OnSelectRow(UINT id) {
    const int n = static_cast<int>(id) - IDC_LABEL_SELECTED;
    // The check box has already changed when the click arrives, so its state is copied and not
    // toggled.
    Design->Selected[n] = IsDlgButtonChecked(id) != 0;
    PostMessage(kRedraw);
}

void CLabelFormatDesigner::OnAll() {
    Design->ToggleAll();
    ShowSelection();
    PostMessage(kRedraw);
}

void CLabelFormatDesigner::OnZeroOrigin() {
    UpdateData(TRUE);
    Design->ZeroOrigin();
    PostMessage(kRedraw);
}

void CLabelFormatDesigner::OnKindChanged(UINT id) {
    const int n = static_cast<int>(id) - IDC_LABEL_KIND;
    // The list was filled from Names in order, so the position chosen is the kind number. The
    // selection is shown again afterwards in case the choice altered it.
    Design->ChooseKind(n, Kinds[n].GetCurSel());
    ShowSelection();
    PostMessage(kRedraw);
}

void CLabelFormatDesigner::OnFont(UINT id) {
    const int n = static_cast<int>(id) - IDC_LABEL_FONT;
    // A reference into the layout itself: what ApplyFontChoice writes is at once what is painted
    // and later stored. Cancel in the font window returns before that, and the field stays as it
    // was.
    CLabelField& field = Layout().Fields[n];
    const CLabelFontChoice was = FontChoiceOf(field);
    CLabelFont font(this);
    font.Barcode = was.Barcode;
    font.Size = was.Size;
    font.Align = was.Align;
    font.Face = was.Face;
    font.Text = was.Text;
    if (font.DoModal() != IDOK) return;
    ApplyFontChoice(field, {font.Barcode, font.Size, font.Align, font.Face, font.Text});
    MakeFont(n);
    PostMessage(kRedraw);
}

void CLabelFormatDesigner::OnPaint() {
    CPaintDC dc(this);
    PaintLabel(dc);
}

// Draws the fields in order, so where two overlap the later one is on top. Positions come from the
// layout scaled by the design's zoom, while the font keeps its size in pixels.
void CLabelFormatDesigner::PaintLabel(CDC& dc) {
    dc.FillRect(&Inner, &White);
    dc.SetBkMode(TRANSPARENT);
    for (int n = 0; n < 8; ++n) {
        const CLabelField& field = Layout().Fields[n];
        if (field.Kind == 0) continue;
        dc.SelectObject(FontMade[n] ? &Fonts[n] : GetFont());
        CRect r = field.ScaledRect(Area, Design->Zoom);
        // A line runs from the top left to the bottom right corner of its rectangle. It gets no
        // frame, so its selection shows in the check box alone.
        if (field.Kind == kLabelKindLine) {
            dc.MoveTo(r.left, r.top);
            dc.LineTo(r.right, r.bottom);
            continue;
        }
        std::string text;
        // Free text shows its own words; another kind shows its name in place of the data to be
        // printed. A kind past the names leaves an empty frame.
        if (field.Kind == kLabelKindText) text = FieldText(field.Text);
        else if (field.Kind < Names.size()) text = Names[field.Kind];
        // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an "&" visible
        // instead of underlining the next letter.
        dc.DrawText(text, &r, AlignmentOf(field.Align) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        dc.FrameRect(&r, Design->Selected[n] ? &Red : &Black);
    }
    // Takes the last field font out of the device context, since GDI does not delete a font
    // properly while it is selected.
    dc.SelectObject(GetFont());
}

void CLabelFormatDesigner::OnLButtonDown(UINT flags, CPoint point) {
    // A click outside the label changes nothing; the edges themselves still count as inside.
    if (point.x < Area.left || point.x > Area.right || point.y < Area.top || point.y > Area.bottom) return;
    const bool shift = (flags & MK_SHIFT) || GetKeyState(VK_SHIFT) < 0;
    // A press that Design accepts starts a drag. The cursor is then confined to the label, in
    // screen coordinates as ClipCursor needs, so a field cannot be pulled along by a pointer
    // outside it.
    if (Design->Press(Area, point, shift)) {
        Last = point;
        Dragging = true;
        CRect confine = Area;
        ClientToScreen(&confine);
        ClipCursor(&confine);
    }
    ShowSelection();
    PostMessage(kRedraw);
}

void CLabelFormatDesigner::OnMouseMove(UINT, CPoint point) {
    // Moving turns away a mouse move that arrives while another is still being handled, which
    // would count the same distance twice.
    if (!Dragging || Moving) return;
    Moving = true;
    // Each step is the distance since the last one: from (100, 50) to (103, 48) moves the
    // selection by 3 and -2. Last has to follow, or the steps would add up.
    MoveSelected(static_cast<int16_t>(point.x - Last.x), static_cast<int16_t>(point.y - Last.y));
    Last = point;
    Moving = false;
}

void CLabelFormatDesigner::OnLButtonUp(UINT, CPoint) {
    if (Dragging) ClipCursor(&SavedClip);
    Dragging = false;
}

// Page size and zoom are worked out in OnInitDialog alone, so the new orientation shows after the
// window is opened again. The change is saved on the way out through OnOK.
void CLabelFormatDesigner::OnLandscape() {
    SetLandscape(IsDlgButtonChecked(IDC_LABEL_LANDSCAPE) != 0);
    AfxMessageBox(kReopen);
    DeleteFonts();
    OnOK();
}

// Copies must fit in one byte. They are checked first, so a refused number stores nothing and
// leaves the window open.
void CLabelFormatDesigner::OnOK() {
    uint8_t copies = 0;
    if (!ParseLabelByte(GetDlgItemText(IDC_LABEL_COPIES), copies)) {
        AfxMessageBox(kTooManyCopies);
        return;
    }
    const int slot = Kind().Slot;
    // Copies belong to the local settings, by printer slot, apart from the layout that Store
    // saves.
    LocalSet.Copies[slot] = copies;
    LocalSet.Save();
    (void)Store();
    DeleteFonts();
    // Enter can close the window in the middle of a drag, and the cursor would then stay confined
    // to the label's old place.
    if (Dragging) ClipCursor(&SavedClip);
    CDialog::OnOK();
}

void CLabelFormatDesigner::OnCancel() {
    // Escape leaves nothing of the window's edits behind in the shared settings.
    Layout() = Found;
    // Set in Head as soon as the box is ticked, so it is put back as well. The copies need no such
    // step, as OnOK is the first to write them.
    SetLandscape(FoundLandscape);
    DeleteFonts();
    if (Dragging) ClipCursor(&SavedClip);
    CDialog::OnCancel();
}

// ---- Label Layout ----
CLabelLayout::CLabelLayout(CWnd* parent) : CLabelFormatDesigner(IDD_LABEL_LAYOUT, parent) {}

CLabelFormatDesigner::CKind CLabelLayout::Kind() const {
    return {kProductLabelSlot, kProductLabelKinds, kNoProductPrinter, true};
}
// Store limits the number in the same way, so the format edited is the one saved: 5 becomes 2 and
// -1 becomes 0.
CLabelFormat& CLabelLayout::Layout() { return Head.ProductLabelFormats[std::clamp<int16_t>(Format, 0, 2)]; }
// One flag serves the three product formats and the customer label window too; turning it in one
// turns it for the others.
bool CLabelLayout::Landscape() const { return Head.ProductLabelLandscape; }
void CLabelLayout::SetLandscape(bool on) { Head.ProductLabelLandscape = on; }
int CLabelLayout::Store() { return StoreProductLabelFormat(std::clamp<int16_t>(Format, 0, 2), Layout(), Landscape()); }

// ---- Sales Label Format ----
CSalesLabelDef::CSalesLabelDef(CWnd* parent) : CLabelFormatDesigner(IDD_SALES_LABEL_DEF, parent) {}

CLabelFormatDesigner::CKind CSalesLabelDef::Kind() const {
    // The last value is false: a large page is not refused here, as it is for product labels.
    return {kSalesLabelSlot, kSalesLabelKinds, kNoSalesPrinter, false};
}
CLabelFormat& CSalesLabelDef::Layout() { return Head.SalesLabelFormat; }
bool CSalesLabelDef::Landscape() const { return Head.SalesLabelLandscape; }
void CSalesLabelDef::SetLandscape(bool on) { Head.SalesLabelLandscape = on; }
int CSalesLabelDef::Store() { return StoreSalesLabelFormat(Layout(), Landscape()); }

// ---- Customer Label Design ----
BEGIN_MESSAGE_MAP(CCustLabelLayout, CDialog)
    ON_WM_PAINT()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LABEL_UP, IDC_LABEL_LEFT5, OnNudge)
    ON_BN_CLICKED(IDC_LABEL_MOVE, OnMove)
    ON_BN_CLICKED(IDC_LABEL_RESIZE, OnResize)
    ON_BN_CLICKED(IDC_LABEL_ALL, OnAll)
    ON_BN_CLICKED(IDC_LABEL_LANDSCAPE, OnLandscape)
    ON_EN_CHANGE(IDC_LABEL_SIZE, OnSizeChanged)
END_MESSAGE_MAP()

CCustLabelLayout::CCustLabelLayout(CWnd* parent) : CDialog(IDD_CUST_LABEL_LAYOUT, parent) {}

void CCustLabelLayout::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LABEL_FACES, Faces);
}

BOOL CCustLabelLayout::OnInitDialog() {
    CDialog::OnInitDialog();
    (void)Head.Load();
    CLabelField& field = Head.CustomerLabelField;
    // Copied before the repair, so Escape brings back the field as stored, even where
    // RepairCustomerLabelField changed it.
    Found = field;
    FoundLandscape = Head.ProductLabelLandscape;
    RepairCustomerLabelField(field);
    Mode = kLabelModeMove;
    GetClipCursor(&SavedClip);
    White.CreateSolidBrush(RGB(255, 255, 255));
    Black.CreateSolidBrush(RGB(0, 0, 0));
    Red.CreateSolidBrush(RGB(255, 0, 0));
    PutIcons(this);

    const CLabelPrinter printer = ReadLabelPrinter(kProductLabelSlot);
    const CLabelPage page = LabelPageFor(printer, GetScreenDpiX(), false, Head.ProductLabelLandscape);
    ZoomFactor = page.Zoom;
    Printer = printer.Found;
    if (!Printer) AfxMessageBox(kNoProductPrinter);
    // Comes after Printer is set and the field is repaired, since MakeFont depends on both.
    MakeFont();

    AddFontFaceToList(Faces);
    SelectFace(Faces, FieldText(field.FontFace));
    Area = PlaceLabel(*this, page.Size, IDOK);
    Inner = Deflated(Area, 1);
    Redraw = Deflated(Area, -20);
    CheckDlgButton(IDC_LABEL_LANDSCAPE, Head.ProductLabelLandscape ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_LABEL_SIZE, std::to_string(field.FontSize));
    return TRUE;
}

void CCustLabelLayout::MakeFont() {
    Font.DeleteObject();
    FontMade = Printer && MakeDisplayFont(Font, Head.CustomerLabelField);
}

BOOL CCustLabelLayout::PreTranslateMessage(MSG* msg) {
    int16_t dx = 0, dy = 0;
    if (ArrowOffset(msg, dx, dy)) {
        MoveField(dx, dy);
        return TRUE;
    }
    if (msg->message == kRedraw && msg->hwnd == m_hWnd) {
        InvalidateRect(&Redraw);
        UpdateWindow();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CCustLabelLayout::MoveField(int16_t dx, int16_t dy) {
    CLabelField& field = Head.CustomerLabelField;
    // The steps are window pixels; the zoom goes along so that the field can relate them to its
    // own units.
    if (Mode == kLabelModeResize) field.ResizeBy(dx, dy, ZoomFactor);
    else field.MoveBy(dx, dy, ZoomFactor);
    PostMessage(kRedraw);
}

void CCustLabelLayout::OnNudge(UINT id) {
    for (const CNudge& nudge : kNudges)
        if (nudge.Id == static_cast<int>(id)) MoveField(nudge.Dx, nudge.Dy);
}

void CCustLabelLayout::OnMove() { Mode = kLabelModeMove; }
void CCustLabelLayout::OnResize() { Mode = kLabelModeResize; }

void CCustLabelLayout::OnSizeChanged() {
    uint8_t size = 0;
    // Runs while the user is still typing, so a size that does not parse is passed over without a
    // message and the last good one stays on show.
    if (!ParseLabelByte(GetDlgItemText(IDC_LABEL_SIZE), size)) return;  // "OK" says why
    Head.CustomerLabelField.FontSize = size;
    MakeFont();
    PostMessage(kRedraw);
}

void CCustLabelLayout::OnPaint() {
    CPaintDC dc(this);
    dc.FillRect(&Inner, &White);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectObject(FontMade ? &Font : GetFont());
    CRect r = Head.CustomerLabelField.ScaledRect(Area, ZoomFactor);
    // DrawText gets a copy of its own, which keeps r unchanged for the frame.
    CRect text = r;
    dc.DrawText(kSampleAddress, &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    dc.FrameRect(&r, &Red);
    dc.SelectObject(GetFont());
}

void CCustLabelLayout::OnLandscape() {
    Head.ProductLabelLandscape = IsDlgButtonChecked(IDC_LABEL_LANDSCAPE) != 0;
    AfxMessageBox(kReopen);
    Font.DeleteObject();
    FontMade = false;
    OnOK();
}

// The size is checked before the field is touched, so a refused one can be corrected in the open
// window.
void CCustLabelLayout::OnOK() {
    uint8_t size = 0;
    if (!ParseLabelByte(GetDlgItemText(IDC_LABEL_SIZE), size)) {
        AfxMessageBox(kSizeTooLarge);
        return;
    }
    CLabelField& field = Head.CustomerLabelField;
    const int chosen = Faces.GetCurSel();
    // The face reaches the field here and not when it is picked, so the sample text keeps the old
    // face until then. Windows face names have at most 31 characters before the terminator; with
    // no selection the stored face stays.
    if (chosen >= 0) SetFieldText(field.FontFace, Faces.GetLBText(chosen).substr(0, 31));
    field.FontSize = size;
    (void)StoreCustomerLabelField(field, Head.ProductLabelLandscape);
    Font.DeleteObject();
    FontMade = false;
    CDialog::OnOK();
}

void CCustLabelLayout::OnCancel() {
    Head.CustomerLabelField = Found;
    Head.ProductLabelLandscape = FoundLandscape;
    Font.DeleteObject();
    FontMade = false;
    CDialog::OnCancel();
}
