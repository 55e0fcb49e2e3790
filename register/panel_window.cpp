// The panel on the register window: category pages, department tabs, the drawing of the panel
// buttons and the enlarged copy of the product button under the mouse.
#include <cstring>

#include "platform/picture.h"
#include "products/product_rules.h"
#include "register/panel.h"
#include "register/touch.h"
#include "resources/touch.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/sounds.h"

namespace {

// The width bounds the scan, so a fixed field filled to its last byte, with no terminating null,
// still gives a string of at most width characters.
std::string Field(const char* text, size_t width) { return std::string(text, strnlen(text, width)); }

// Takes the panel's base id and the category buttons off a control id. With 6 category buttons,
// IDC_TOUCH_PANEL + 8 gives k = 2, the third product. The last test keeps the index inside the
// arrays of kPanelButtons entries even when the two counts add up to more.
bool IsProductButton(int id) {
    const int k = id - IDC_TOUCH_PANEL - CategoryButtonCount;
    return k >= 0 && k < ProductButtonCount && CategoryButtonCount + k < kPanelButtons;
}

}  // namespace

// Adds a third of the button's size on each side, so the copy keeps the same centre. A button 90
// by 60 at (100, 100) has dx = 30 and dy = 20 and becomes 150 by 100 at (70, 80).
CRect EnlargedRect(const CRect& button) {
    const int dx = button.Width() / 3, dy = button.Height() / 3;
    return CRect(button.left - dx, button.top - dy, button.right + dx, button.bottom + dy);
}

void CTouch::OnPrevCategories() {
    PagePrevCategories();
    FillCategoryButtons();
    FocusEntryBox();
}

void CTouch::OnNextCategories() {
    PageNextCategories();
    FillCategoryButtons();
    FocusEntryBox();
}

void CTouch::OnDepartmentTab(UINT id) {
    const int position = static_cast<int>(id) - IDC_TOUCH_DEPARTMENT;
    {
        // One lock covers both the bounds test and the read of the id, so the position is checked
        // against the same list it is read from. It ends with the block, before the buttons are
        // filled.
        std::lock_guard lock(CListTable::ListTableMutex());
        if (position < 0 || position >= DeptList.InUse()) return;
        CurrentDepartment = DeptList.IDs[position];
    }
    // The old page start belongs to the department just left, so it is reset before the buttons
    // are filled.
    CategoryPageStart = 0;
    FillCategoryButtons();
    FillProductButtons();
    SetFilterCaptions();
    FocusEntryBox();
}

void CTouch::OnSecondEntryFocus() { FocusEntryBox(); }

void CTouch::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    int index = id - IDC_TOUCH_PANEL;
    // The enlarged copy is drawn as the button it stands for. While nothing is enlarged
    // MagnifiedButton is 0, the index turns negative and the item goes to the base class.
    if (id == IDC_TOUCH_MAGNIFIED) index = MagnifiedButton - IDC_TOUCH_PANEL;
    const bool panel = id == IDC_TOUCH_MAGNIFIED || (index >= 0 && index < CategoryButtonCount + ProductButtonCount);
    if (!panel || index < 0 || index >= kPanelButtons) {
        CWnd::OnDrawItem(id, item);
        return;
    }
    std::string caption, picture;
    COLORREF color;
    if (index < CategoryButtonCount) {
        caption = CategoryButtonIds[index] ? CatList.GetName(CategoryButtonIds[index]) : std::string();
        picture = CategoryButtonPictures[index];
        color = ButtonColors[index];
    } else {
        const int k = index - CategoryButtonCount;
        caption = ProductButtonCaptions[k];
        picture = ProductButtonPictures[k];
        // Product buttons take the colour of the chosen category's button. The clamp turns an
        // index such as -1 into 0, so the array is not read out of range.
        color = ButtonColors[std::clamp<int>(CurrentCategoryButton, 0, kPanelButtons - 1)];
    }
    if (!CurrentSale.IsOpen()) color = kFinishedSaleButton;

    CDC* dc = item->pDC;
    const int saved = dc->SaveDC();
    const CRect inner = DrawButtonFrame(dc, *item);
    dc->FillSolidRect(&inner, color);
    dc->SetBkMode(TRANSPARENT);

    const UINT centred = DT_WORDBREAK | DT_CENTER | DT_VCENTER | DT_NOPREFIX;
    const bool pictures = Head.ShowProductPictures, full = Head.FullProductDescription;
    // Pictures come from the fill: drawing reads no file.
    const CPicture* shown = !picture.empty() && pictures ? PanelPicture(index) : nullptr;
    if (shown) DrawButtonPicture(dc, inner, caption, *shown, full);
    // DT_VCENTER has no effect on wrapped text, so the height is measured first and the top moved
    // down. Text 24 high in a box 60 high starts 18 below the top; text higher than the box starts
    // at the top.
    if (picture.empty() || (!pictures && !full)) {
        CRect measured = inner;
        const int height = dc->DrawText(caption, &measured, centred | DT_CALCRECT);
        CRect text = inner;
        text.top = inner.top + std::max(0, (inner.Height() - height) / 2);
        dc->DrawText(caption, &text, centred);
    } else if (full) {
        CRect text = inner;
        dc->DrawText(caption, &text, centred);
    } else {
        CRect text = inner;
        dc->DrawText(caption, &text, DT_WORDBREAK | DT_NOPREFIX);
    }
    dc->RestoreDC(saved);
}

// Works as a switch between two states: with nothing enlarged it looks for a product button under
// the mouse, and with a copy up it only checks whether the mouse has left that copy. Since the
// copy is larger than its button, the mouse must cross the copy's edge, not the button's, before
// another can be chosen.
BOOL CTouch::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    CWnd* enlarged = GetDlgItem(IDC_TOUCH_MAGNIFIED);
    const auto hide = [&] {
        // Setting this to 0 is what lets the next call search the buttons again.
        MagnifiedButton = 0;
        if (enlarged) enlarged->MoveWindow(0, 0, 0, 0);
    };
    if (!CurrentSale.IsOpen() || !Head.EnlargeButtonsMouseover || !enlarged) {
        hide();
        return CWnd::OnSetCursor(window, hitTest, message);
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    // The placement of a child window is in its parent's client coordinates, so the cursor is
    // converted to match.
    ScreenToClient(&cursor);
    const auto placeOf = [&](CWnd* c) {
        WINDOWPLACEMENT place{};
        c->GetWindowPlacement(&place);
        return CRect(place.rcNormalPosition);
    };
    if (MagnifiedButton != 0) {
        if (!placeOf(enlarged).PtInRect(CPoint(cursor.x, cursor.y))) hide();
    } else {
        for (int k = 0; k < ProductButtonCount && CategoryButtonCount + k < kPanelButtons; ++k) {
            const int id = IDC_TOUCH_PANEL + CategoryButtonCount + k;
            CWnd* b = GetDlgItem(id);
            if (!ProductButtonItems[k][0] || !b || !b->IsWindowVisible()) continue;
            const CRect r = placeOf(b);
            if (!r.PtInRect(CPoint(cursor.x, cursor.y))) continue;
            MagnifiedButton = id;
            const CRect big = EnlargedRect(r);
            enlarged->SetWindowPos(&wndTop, big.left, big.top, big.Width(), big.Height(), SWP_SHOWWINDOW);
            enlarged->Invalidate();
            break;
        }
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void AddButtonProduct(CTouch& touch, int k) { RingUpOne(touch, Field(ProductButtonItems[k], kButtonItemWidth)); }

// An empty code is handled like a refused product: the line is -1, the chord sounds, and the
// selection and waiting flag stay as they are.
void RingUpOne(CTouch& touch, const std::string& code) {
    const int16_t line = code.empty() ? -1 : CurrentSale.AddProduct(code, -1, 0, 1.0f, 0, kTopLine);
    if (line < 0) {
        PlayChord();
        return;
    }
    SelectedLine = line;
    CurrentSale.Flags &= static_cast<uint8_t>(~kSaleWaiting);
    touch.RefreshSale();
    PlayDing();
}

void CTouch::OnEnlargedButton() {
    Head.CheckClient();
    // MagnifiedButton may be 0 again by now, so it is checked before it serves as an index. The
    // entry box is cleared whether or not a product was added.
    if (CurrentSale.IsOpen() && IsProductButton(MagnifiedButton))
        AddButtonProduct(*this, MagnifiedButton - IDC_TOUCH_PANEL - CategoryButtonCount);
    SetDlgItemText(IDC_TOUCH_ENTRY, "");
    FocusEntryBox();
}
