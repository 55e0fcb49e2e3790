/*
 * Lets the user rearrange the register's product buttons with two clicks on a copy of the panel.
 * The panel's contents and the picked move live in shared tables and variables outside the class:
 * the Fill methods load the tables and invalidate the buttons, and OnDrawItem paints from them.
 * OnPanelButton drives the move: the first click on a product picks it, the second hands both
 * Item#s to MoveProductButton and resets the move. Category buttons are filled at once, while
 * product buttons mostly wait for a posted kFillMessage.
 */
#include "register/touch_sort.h"

#include <algorithm>
#include <memory>

#include "platform/dc.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "products/product_rules.h"
#include "register/arrange.h"
#include "register/panel.h"
#include "register/sort_panel.h"
#include "resources/arrange.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/sounds.h"

namespace {

constexpr const char* kPickPrompt = "Click on a Product to move ->";
constexpr const char* kPlacePrompt = "Click on the new location of the Product ->";
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kEmptyButton = RGB(245, 240, 225);

}  // namespace

BEGIN_MESSAGE_MAP(CTouchSort, CDialog)
    ON_WM_DRAWITEM()
    ON_MESSAGE(CTouchSort::kFillMessage, OnFill)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_TS_DEPARTMENT, IDC_TS_DEPARTMENT + kTouchSortDepartmentTabs - 1, OnDepartmentTab)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_TS_PANEL, IDC_TS_PANEL + kPanelButtons - 1, OnPanelButton)
    ON_BN_CLICKED(IDC_TS_CANCEL_MOVE, OnCancelMove)
    ON_BN_CLICKED(IDC_TS_PREV, OnPrev)
    ON_BN_CLICKED(IDC_TS_NEXT, OnNext)
END_MESSAGE_MAP()

CTouchSort::CTouchSort(CWnd* parent) : CDialog(IDD_TOUCH_SORT, parent) {}

CTouchSort::~CTouchSort() = default;

BOOL CTouchSort::OnInitDialog() {
    CDialog::OnInitDialog();
    // A move picked in an earlier opening is not this one's.
    ClearMove();
    {
        // The inner scope gives the lock back before FillCategoryButtons, which takes the same
        // mutex itself.
        std::lock_guard lock(CListTable::ListTableMutex());
        SortDepartment = DeptList.InUse() > 0 ? DeptList.IDs[0] : 0;
    }
    // The button counts have to be in place before the first fill, because the Fill methods use
    // them as loop limits and to tell category buttons from product buttons.
    PanelStyle(SortCategoryButtonCount, SortProductButtonCount, SortButtonColors);
    FillCategoryButtons();
    // The selected button is a shared value from before this opening, so it is brought into the
    // table's range before it serves as an index.
    SortCurrentCategoryButton = static_cast<int16_t>(std::clamp<int>(SortCurrentCategoryButton, 0, kPanelButtons - 1));
    SortCurrentCategory = SortCategoryButtonIds[SortCurrentCategoryButton];
    PostMessage(kFillMessage);
    SortCategoryPageStart = 0;
    FillCategoryButtons();
    PostMessage(kFillMessage);
    return TRUE;
}

// Runs when the posted message leaves the queue, so the handler that posted it has returned and
// its changes to department and category are complete.
LRESULT CTouchSort::OnFill(WPARAM, LPARAM) {
    FillProductButtons();
    return 0;
}

void CTouchSort::FillCategoryButtons() {
    std::string captions[kPanelButtons];
    FillSortCategoryTables(SortDepartment, captions);
    for (int i = 0; i < SortCategoryButtonCount && i < kPanelButtons; ++i) {
        SetDlgItemText(IDC_TS_PANEL + i, captions[i]);
        if (CWnd* b = GetDlgItem(IDC_TS_PANEL + i)) b->Invalidate();
    }
    const bool pages = SortCategoryPagesEnabled();
    for (int id : {IDC_TS_PREV, IDC_TS_NEXT})
        if (CWnd* b = GetDlgItem(id)) b->EnableWindow(pages);
    if (!Head.ShowDepartmentButtons) return;
    std::lock_guard lock(CListTable::ListTableMutex());
    // The dialog has a fixed number of tabs, so departments beyond kTouchSortDepartmentTabs get
    // none.
    const int tabs = std::min(DeptList.InUse(), kTouchSortDepartmentTabs);
    for (int i = 0; i < tabs; ++i)
        if (CWnd* tab = GetDlgItem(IDC_TS_DEPARTMENT + i)) {
            tab->SetWindowText(DeptList.EntryName(i));
            tab->ShowWindow(SW_SHOW);
        }
}

void CTouchSort::FillProductButtons() {
    FillSortProductTables(SortDepartment);
    // Product buttons follow the category buttons in one run of control ids: with 10 category
    // buttons, product 3 sits at IDC_TS_PANEL + 13. The second limit keeps the id inside the
    // panel.
    for (int k = 0; k < SortProductButtonCount && SortCategoryButtonCount + k < kPanelButtons; ++k)
        if (CWnd* b = GetDlgItem(IDC_TS_PANEL + SortCategoryButtonCount + k)) {
            b->SetWindowText(ProductButtonCaptions[k]);
            b->Invalidate();
        }
    // What this control shows depends on the move in progress, so it is repainted with the
    // products.
    if (CWnd* moving = GetDlgItem(IDC_TS_MOVING)) moving->Invalidate();
}

void CTouchSort::OnDepartmentTab(UINT id) {
    const int position = static_cast<int>(id) - IDC_TS_DEPARTMENT;
    {
        std::lock_guard lock(CListTable::ListTableMutex());
        // A tab without a department behind it changes nothing; the guard frees the mutex on this
        // return too.
        if (position < 0 || position >= DeptList.InUse()) return;
        SortDepartment = DeptList.IDs[position];
    }
    // The page start belongs to the department just left, so the new one begins at its first page.
    SortCategoryPageStart = 0;
    FillCategoryButtons();
    PostMessage(kFillMessage);
}

void CTouchSort::OnPrev() {
    PagePrevSortCategories();
    FillCategoryButtons();
}

void CTouchSort::OnNext() {
    PageNextSortCategories();
    FillCategoryButtons();
}

void CTouchSort::OnPanelButton(UINT id) {
    Head.CheckClient();
    const int index = static_cast<int>(id) - IDC_TS_PANEL;
    if (index >= SortCategoryButtonCount) {
        const int k = index - SortCategoryButtonCount;
        const std::string item = FieldText(ProductButtonItems[k], kButtonItemWidth);
        // An empty place can be neither picked nor used as a target; it only gives the chord.
        if (item.empty()) {
            PlayChord();
        } else if (MoveSource == 0) {
            (void)PickMoveSource(static_cast<int>(id), k);
            SetDlgItemText(IDC_TS_PROMPT, kPlacePrompt);
            SetDlgItemText(IDC_TS_MOVING, MovingItem);
            PlayDing();
        } else {
            // The order matters: MoveProduct reads MovingItem, and OnCancelMove then resets the
            // move through ClearMove. OnCancelMove also restores the first prompt, so a finished
            // move and a cancelled one end in the same state.
            MoveProduct(item);
            OnCancelMove();
        }
    } else {
        PickSortCategory(index);
    }
    PostMessage(kFillMessage);
}

void CTouchSort::OnCancelMove() {
    ClearMove();
    SetDlgItemText(IDC_TS_PROMPT, kPickPrompt);
    SetDlgItemText(IDC_TS_MOVING, "");
    FillProductButtons();
    PlayDing();
}

void CTouchSort::MoveProduct(const std::string& targetItemNumber) {
    CWaitCursor wait;
    (void)MoveProductButton(MovingItem, targetItemNumber);
}

// Each picture is read once while the window is open, not on every draw.
const CPicture* CTouchSort::Picture(const std::string& name) {
    if (name.empty()) return nullptr;
    auto at = Pictures.find(name);
    // Whatever LoadPanelPicture returns is kept, a null included, so a picture that gave none is
    // not tried again at each draw. The map owns the pictures; callers get a borrowed pointer.
    if (at == Pictures.end()) at = Pictures.emplace(name, LoadPanelPicture(name)).first;
    return at->second.get();
}

void CTouchSort::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    const int index = id - IDC_TS_PANEL;
    const bool moving = id == IDC_TS_MOVING;
    const bool panel = index >= 0 && index < SortCategoryButtonCount + SortProductButtonCount && index < kPanelButtons;
    if (!moving && !panel) {
        CWnd::OnDrawItem(id, item);
        return;
    }
    std::string caption, picture;
    COLORREF color;
    bool leaving = false;
    if (moving) {
        caption = MovingCaption;
        picture = MovingPicture;
        // While a move is on, the control wears the colour of the category the product was picked
        // from, which may no longer be the selected one.
        color = MoveSource ? SortButtonColors[std::clamp<int>(MoveSourceCategoryButton, 0, kPanelButtons - 1)] : kBlack;
    } else if (index < SortCategoryButtonCount) {
        caption = SortCategoryButtonIds[index] ? CatList.GetName(SortCategoryButtonIds[index]) : std::string();
        picture = SortCategoryButtonPictures[index];
        color = SortButtonColors[index];
    } else {
        const int k = index - SortCategoryButtonCount;
        caption = ProductButtonCaptions[k];
        picture = ProductButtonPictures[k];
        // Products have no colour of their own and take that of the selected category button.
        color = SortButtonColors[std::clamp<int>(SortCurrentCategoryButton, 0, kPanelButtons - 1)];
        leaving = !MovingItem.empty() && FieldText(ProductButtonItems[k], kButtonItemWidth) == MovingItem;
    }

    CDC* dc = item->pDC;
    const int saved = dc->SaveDC();
    CRect frame = item->rcItem;
    // A place without a product is a flat patch without a frame. This return and the next restore
    // the DC themselves, since SaveDC has already run.
    if (!moving && index >= SortCategoryButtonCount && caption.empty()) {
        dc->FillSolidRect(&frame, kEmptyButton);
        dc->RestoreDC(saved);
        return;
    }
    const CRect inner = DrawButtonFrame(dc, *item);
    // The place the picked product leaves is drawn black, without caption or picture.
    if (leaving || (moving && !MoveSource)) {
        dc->FillSolidRect(&inner, kBlack);
        dc->RestoreDC(saved);
        return;
    }
    dc->FillSolidRect(&inner, color);
    dc->SetBkMode(TRANSPARENT);

    const UINT centred = DT_WORDBREAK | DT_CENTER | DT_VCENTER | DT_NOPREFIX;
    const bool pictures = Head.ShowProductPictures, full = Head.FullProductDescription;
    const CPicture* shown = pictures ? Picture(picture) : nullptr;
    // From here an empty name means that no picture is drawn, whether pictures are switched off,
    // none is named or none could be loaded.
    if (!shown) picture.clear();
    CRect text = inner;
    if (shown) DrawButtonPicture(dc, inner, caption, *shown, full);
    if (picture.empty()) {
        CRect measured = inner;
        const int height = dc->DrawText(caption, &measured, centred | DT_CALCRECT);
        // Wrapped text is centred by hand because DT_VCENTER covers single lines only: 60 rows and
        // a text of 20 start 20 rows down. Text taller than the button starts at its top edge
        // instead of above it.
        text.top = inner.top + std::max(0, (inner.Height() - height) / 2);
        dc->DrawText(caption, &text, centred);
    } else if (full) {
        dc->DrawText(caption, &text, centred);
        dc->DrawFocusRect(&text);
    } else {
        dc->DrawText(caption, &text, DT_WORDBREAK | DT_NOPREFIX);
    }
    if (item->itemState & ODS_FOCUS) dc->DrawFocusRect(&inner);
    dc->RestoreDC(saved);
}
