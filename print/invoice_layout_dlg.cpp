/*
 * Runs the window in which a page layout is edited by mouse, by keys and in number fields. Work
 * holds the layout being edited; ReadValues copies the typed numbers into it and ShowValues copies
 * its values back out. Repaint posts a message that PreTranslateMessage turns into an
 * invalidation, and the WM_PAINT that follows reaches PaintPage through OnPaint. Code that reads
 * the fields must call PlaceHandles before repainting, or the handles stay where the old values
 * put them. OnDefault and OnOK are the handlers that write to GlobalSettings.
 */
#include "print/invoice_layout_dlg.h"

#include <string>

#include "platform/cursor.h"
#include "platform/cursor_clip.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "print/pictures.h"
#include "print/printcontext.h"
#include "resources/invoice_layout.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/termtable.h"

namespace {

// Term numbers for the caption of the totals box and for the word drawn in the larger font.
constexpr int kTermTotal = 37, kTermInvoice = 123;
constexpr UINT kBoxFormat = 0x0825;
const char* const kColumnTitles[6] = {"Item#", "Description", "Qty", "Price", "Discount", "Total"};

// Whole-number division drops the remainder, so a side shorter than the scale becomes 0.
CSize ThirdOf(CSize size) { return {size.cx / kLayoutScreenScale, size.cy / kLayoutScreenScale}; }

}  // namespace

BEGIN_MESSAGE_MAP(CInvLayoutDlg, CDialog)
    ON_BN_CLICKED(IDC_IL_DEFAULT, OnDefault)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_IL_FIELD0, IDC_IL_FIELD_LAST, OnFieldLeft)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CInvLayoutDlg::CInvLayoutDlg(CWnd* parent) : CDialog(IDD_INVOICE_LAYOUT, parent) {}

BOOL CInvLayoutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    White.CreateSolidBrush(RGB(255, 255, 255));
    Black.CreateSolidBrush(RGB(0, 0, 0));
    // Work must be filled before ShowValues, which takes the numbers from it.
    LoadLayout();
    ShowValues();
    Work.PaidLoaded = LoadStorePicture(Paid, "paid.gif");
    Work.LogoLoaded = LoadStoreLogo(Logo);

    // The screen's value stands unless the window's own device context reports a positive one. The
    // inner block releases that context before the fonts are made.
    int dpi = GetScreenDpiY();
    {
        CClientDC dc(this);
        if (dc.GetDeviceCaps(LOGPIXELSY) > 0) dpi = dc.GetDeviceCaps(LOGPIXELSY);
    }
    const std::string face = FieldText(LocalSet.SlotFont[0]);
    const int size = PrintContext.FontSize;
    // A negative height asks for character height instead of cell height. The stored size counts
    // half points here: 20 gives 10 points, which at 96 dpi is 13 pixels; Font2 gets 12 points, 16
    // pixels.
    Font1.CreateFont(-MulDiv(size / 2, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS, 5,
                     PROOF_QUALITY, VARIABLE_PITCH, face);
    Font2.CreateFont(-MulDiv((size + 4) / 2, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS,
                     5, PROOF_QUALITY, VARIABLE_PITCH, face);
    Repaint();
    return TRUE;
}

void CInvLayoutDlg::LoadLayout() {
    Work.LoadLayout(GlobalSettings.PageLayout, Head);
    // Remembers the cursor's present limits, which OnLButtonUp puts back after a drag.
    GetClipCursor(&SavedClip);
}

void CInvLayoutDlg::ShowValues() {
    for (int n = 0; n < kLayoutFieldCount; ++n) SetDlgItemText(IDC_IL_FIELD0 + n, std::to_string(Work.Field(n)));
}

// Reads the whole set of fields, not just the one that was left, and does not touch the handles.
void CInvLayoutDlg::ReadValues() {
    for (int n = 0; n < kLayoutFieldCount; ++n) Work.Field(n) = CInvLayout::ReadField(GetDlgItemText(IDC_IL_FIELD0 + n));
}

bool CInvLayoutDlg::CheckAddress() {
    // A null message means that the check passed.
    const char* message = Work.CheckAddress();
    if (message) AfxMessageBox(message);
    return !message;
}

BOOL CInvLayoutDlg::PreTranslateMessage(MSG* msg) {
    // A posted message comes through the message loop, so it can be caught here. FALSE skips
    // erasing the background, which PaintPage fills itself for the page.
    if (msg->message == kRepaintLayoutMessage) {
        Invalidate(FALSE);
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
        const UINT key = static_cast<UINT>(msg->wParam);
        // Typed values apply at Tab and Enter; neither moves on nor closes the window.
        if (key == VK_TAB || key == VK_RETURN) {
            ReadValues();
            PlaceHandles();
            Repaint();
            return TRUE;
        }
        // A key that Nudge declines goes on to the base class for the usual dialog handling.
        if (Work.Nudge(key)) {
            Repaint();
            ShowValues();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CInvLayoutDlg::OnFieldLeft(UINT) {
    ReadValues();
    PlaceHandles();
    Repaint();
}

void CInvLayoutDlg::OnDefault() {
    // The defaults are in force for printing from here on, even when the window is cancelled.
    GlobalSettings.PageLayout.SetDefaults();
    // Without this reload Work would keep the old values, and a later OK would store them over the
    // defaults.
    LoadLayout();
    ShowValues();
    Repaint();
}

void CInvLayoutDlg::OnOK() {
    // The fields are not read here: clicking OK takes the focus from an edit field, and
    // OnFieldLeft has then read them. A failed check leaves the window open, refreshed from Work.
    if (!CheckAddress()) {
        ShowValues();
        PlaceHandles();
        Repaint();
        GetSoundService().Beep(100, 200);
        return;
    }
    // Only the layout changes in the stored record, and of it never the page.
    GlobalSettings.ChangePageLayout([this](CPageLayout& layout) { Work.StoreInto(layout); });
    EndDialog(IDOK);
}

// ---- The mouse ----

void CInvLayoutDlg::OnLButtonDown(UINT, CPoint at) {
    if (Work.Press(at)) {
        RECT confine = Work.ConfineRect();
        // ConfineRect gives client coordinates, while ClipCursor expects screen coordinates.
        ClientToScreen(&confine);
        ClipCursor(&confine);
    }
    Repaint();
}

void CInvLayoutDlg::OnMouseMove(UINT, CPoint at) {
    // Drops a move that arrives while an earlier one is still being handled.
    if (Busy) return;
    Busy = true;
    if (Work.Drag != CLayoutDrag::None) {
        Work.Move(at);
        Repaint();
    } else if (const int shape = Work.CursorAt(at)) {
        SetCursor(LoadCursor(nullptr, shape));
    }
    Busy = false;
}

void CInvLayoutDlg::OnLButtonUp(UINT, CPoint) {
    // The number fields catch up with a drag here; during the drag just the picture follows the
    // mouse.
    Work.Release();
    ShowValues();
    Repaint();
    ClipCursor(&SavedClip);
}

// ---- The page ----

void CInvLayoutDlg::OnPaint() {
    CPaintDC dc(this);
    PaintPage(dc);
}

void CInvLayoutDlg::DrawBox(CDC& dc, const CPageRect& box, const std::string& text, UINT format) {
    // Converts into a local rectangle, so the box itself stays in page units.
    RECT r = Work.ToClient(box);
    dc.DrawText(text, &r, format);
    dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
}

void CInvLayoutDlg::PaintPage(CDC& dc) {
    if (Painting) return;
    Painting = true;
    CFont* before = dc.SelectObject(&Font1);
    dc.SetBkMode(TRANSPARENT);
    RECT page = Work.PageRect();
    dc.FillRect(&page, &White);
    dc.DrawEdge(&page, EDGE_SUNKEN, BF_RECT);

    const CSize paid = Work.PaidLoaded ? ThirdOf(Paid.GetSize(&dc)) : CSize();
    const CSize logo = Work.LogoLoaded ? ThirdOf(Logo.GetSize(&dc)) : CSize();
    // The word is measured in Font2 because it is drawn in Font2 at the end; the boxes need Font1
    // again.
    dc.SelectObject(&Font2);
    const CSize word = dc.GetTextExtent(TermTable.Term(kTermInvoice));
    dc.SelectObject(&Font1);
    // Must come before the drawing below, which uses Work's rectangles for the logo, the paid
    // picture and the word.
    Work.PlacePictures(paid, word, logo);

    // Later drawing covers earlier: the logo lies beneath the boxes, the paid picture and the word
    // on top.
    if (Work.LogoLoaded) Logo.Render(&dc, Work.LogoRect.left, Work.LogoRect.top, logo.cx, logo.cy);
    for (int i = 0; i < kLayoutBoxCount; ++i) DrawBox(dc, Work.Boxes[i], Work.BoxText[i], Work.BoxFormat[i]);
    for (int k = 0; k < 6; ++k) DrawBox(dc, Work.ColumnBox(k), kColumnTitles[k], kBoxFormat);
    DrawBox(dc, Work.TotalsBox(), TermTable.Term(kTermTotal), kBoxFormat);
    if (Work.SelectionShown)
        for (const RECT& handle : Work.Handles) {
            RECT r = Work.ToClient(handle);
            dc.FillRect(&r, &Black);
        }
    if (Work.PaidLoaded) Paid.Render(&dc, Work.PaidRect.left, Work.PaidRect.top, paid.cx, paid.cy);
    dc.SelectObject(&Font2);
    RECT wordRect = Work.WordRect;
    dc.DrawText(TermTable.Term(kTermInvoice), &wordRect, DT_SINGLELINE);
    // Puts back the font the context came with, so that it does not keep Font2 selected.
    dc.SelectObject(before);
    Painting = false;
}
