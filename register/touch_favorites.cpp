/*
 * Shows a set of favourite buttons as a modal dialog and hands back the product number of the
 * clicked one. FillSlots loads the captions and pictures of the current set into the per-slot
 * arrays, and OnDrawItem paints from those arrays alone, so a change of set or slot has to be
 * followed by FillSlots. OnSlot either ends the dialog with ChosenProduct set or gives the slot a
 * new product and stays open.
 */
#include "register/touch_favorites.h"

#include "platform/dc.h"
#include "products/product_rules.h"
#include "register/panel.h"
#include "resources/arrange.h"
#include "sale/find_item.h"

namespace {

constexpr COLORREF kSlotColor = RGB(255, 255, 235);

}  // namespace

BEGIN_MESSAGE_MAP(CTouchFavorites, CDialog)
    ON_WM_DRAWITEM()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FAV_SLOT, IDC_FAV_SLOT + kFavoriteSlots - 1, OnSlot)
    ON_BN_CLICKED(IDC_FAV_SET1, OnSet1)
    ON_BN_CLICKED(IDC_FAV_SET2, OnSet2)
END_MESSAGE_MAP()

CTouchFavorites::CTouchFavorites(CWnd* parent) : CDialog(IDD_TOUCH_FAVORITES, parent) {}

CTouchFavorites::~CTouchFavorites() = default;

BOOL CTouchFavorites::OnInitDialog() {
    CDialog::OnInitDialog();
    Cancel.SubclassDlgItem(IDCANCEL, this);
    Cancel.SetIcon(IDI_FAV_CANCEL, 24, 24);
    Cancel.SetWindowText("");
    CheckRadioButton(IDC_FAV_SET1, IDC_FAV_SET2, FavoriteSet() == 0 ? IDC_FAV_SET1 : IDC_FAV_SET2);
    FillSlots();
    return TRUE;
}

void CTouchFavorites::FillSlots() {
    for (int s = 0; s < kFavoriteSlots; ++s) {
        Captions[s] = FavoriteCaption(s, &Pictures[s]);
        Loaded[s].reset();
        // A picture that does not load is drawn as none.
        const std::string path = Pictures[s].empty() ? std::string() : PicturePath(Pictures[s]);
        if (!path.empty()) {
            auto picture = std::make_unique<CPicture>();
            if (picture->Load(path)) Loaded[s] = std::move(picture);
        }
        // From here on a picture name left in Pictures goes with a picture in Loaded, and
        // OnDrawItem needs to test only Loaded.
        if (!Loaded[s]) Pictures[s].clear();
        SetDlgItemText(IDC_FAV_SLOT + s, Captions[s]);
        if (CWnd* b = GetDlgItem(IDC_FAV_SLOT + s)) b->Invalidate();
    }
}

void CTouchFavorites::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    const int s = id - IDC_FAV_SLOT;
    if (s < 0 || s >= kFavoriteSlots) {
        CWnd::OnDrawItem(id, item);
        return;
    }
    CDC* dc = item->pDC;
    const int saved = dc->SaveDC();
    const CRect inner = DrawButtonFrame(dc, *item);
    dc->FillSolidRect(&inner, kSlotColor);
    dc->SetBkMode(TRANSPARENT);
    const UINT centred = DT_WORDBREAK | DT_CENTER | DT_VCENTER | DT_NOPREFIX;
    CRect measured = inner;
    // DT_CALCRECT draws nothing but alters the rectangle it is given, hence the copy of inner.
    const int height = dc->DrawText(Captions[s], &measured, centred | DT_CALCRECT);
    if (Loaded[s]) {
        CRect area = inner;
        area.top = inner.top + height;
        area.DeflateRect(3, 3);
        const CRect at = FitPicture(area, Loaded[s]->GetSize(dc));
        // The picture gets what the caption leaves: with 100 rows and a caption of 30 it starts at
        // row 30, less a margin of 3. A caption that fills the button leaves no area, and nothing
        // is rendered.
        if (at.Width() > 0 && at.Height() > 0) Loaded[s]->Render(dc, at.left, at.top, at.Width(), at.Height());
        CRect text = inner;
        dc->DrawText(Captions[s], &text, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    } else {
        CRect text = inner;
        // DT_VCENTER works only on single-line text, so wrapped text is centred by hand: 80 rows
        // and a text of 30 give a top offset of 25.
        text.top = inner.top + std::max(0, (inner.Height() - height) / 2);
        dc->DrawText(Captions[s], &text, centred);
    }
    dc->RestoreDC(saved);
}

void CTouchFavorites::OnSlot(UINT id) {
    const int s = static_cast<int>(id) - IDC_FAV_SLOT;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const uint16_t product = FavoriteProduct(s);
    if (!shift && product != 0) {
        ChosenProduct = product;
        EndDialog(IDOK);
        return;
    }
    CFindItem find(this);
    const bool chosen = find.DoModal() == IDOK;
    // Leaving the search without a choice stores 0, which the test above takes as an empty slot.
    StoreFavorite(s, chosen ? static_cast<uint16_t>(find.FoundProductNumber) : 0);
    FillSlots();
}

void CTouchFavorites::OnSet1() {
    ChooseFavoriteSet(0);
    FillSlots();
}

void CTouchFavorites::OnSet2() {
    ChooseFavoriteSet(1);
    FillSlots();
}

uint16_t ChooseFavorite(CWnd* parent) {
    CTouchFavorites favorites(parent);
    if (favorites.DoModal() != IDOK) return 0;
    return favorites.ChosenProduct;
}
