/*
 * Builds, draws and checks the grid of add-on buttons for one product. OnInitDialog turns the
 * product's add-on slots into Buttons and loads a matching entry into Pictures, so Product,
 * AddOnMax and AddOnFree have to be set before the window runs. The choice lives in the bit mask
 * AddOnBits: clicks change it, OnDrawItem shows a button pressed when its bit is set, and OnOK
 * counts it against the maximum. A button's position and its slot differ once a slot is skipped,
 * so the mask is reached through the button's Slot.
 */
#include "products/add_on_select.h"

#include <bit>
#include <memory>
#include <mutex>

#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "products/product_rules.h"
#include "resources/add_ons.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kAddOnsTerm = 141;

// Pictures of the shown buttons, read once when the window opens: drawing reads no file.
std::vector<std::shared_ptr<CPicture>> LoadPictures(const std::vector<CAddOnButton>& buttons) {
    // The result has one entry per button, null where there is no path or the load fails, because
    // OnDrawItem uses the same index for Buttons and Pictures.
    std::vector<std::shared_ptr<CPicture>> pictures;
    for (const CAddOnButton& button : buttons) {
        auto picture = std::make_shared<CPicture>();
        const std::string path = PicturePath(button.Picture);
        if (path.empty() || !picture->Load(path)) picture.reset();
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

}  // namespace

std::vector<CAddOnButton> AddOnButtons(const CProduct& product) {
    std::vector<CAddOnButton> buttons;
    // Held over the whole loop: a position from FindProductIndex fits ProductSummaries only while
    // the index stays as it is.
    std::lock_guard lock(ProductIndexMutex());
    for (int n = 1; n <= kAddOnSlots; ++n) {
        const uint16_t number = product.AddOns[n - 1];
        if (number == 0) continue;
        const int at = FindProductIndex(number);
        if (at < 0 || at >= static_cast<int>(ProductSummaries.size())) continue;
        const CProductSummary& summary = ProductSummaries[static_cast<size_t>(at)];
        // The slot is kept because the position may differ: with slots 1 and 3 filled, the second
        // button has position 1 and Slot 3, so it stands for mask bit 2, value 4.
        buttons.push_back({n, FieldText(summary.Description) + "  +" + FormatNumber(summary.Price),
                           FieldText(summary.Picture)});
    }
    return buttons;
}

std::string AddOnSelectCaption(const std::string& description, uint8_t maxChoices, uint8_t freeChoices) {
    std::string caption = "Select " + TermTable.Term(kAddOnsTerm) + " for " + description;
    // The free count is named only when it leaves something to pay: 2 free of at most 3 is shown,
    // 3 free of 3 is not. A maximum of 0 means no limit, so there a non-zero free count is always
    // shown.
    if (freeChoices > 0 && (maxChoices == 0 || freeChoices < maxChoices))
        caption += ", First " + std::to_string(freeChoices) + " are free";
    return caption;
}

bool TooManyAddOns(const CProduct& product, uint32_t chosen, uint8_t maxChoices) {
    if (maxChoices == 0) return false;
    int count = 0;
    // Bits of empty slots do not count, since Set All sets all 32 bits: with 5 filled slots and a
    // maximum of 5 it still passes.
    for (int n = 0; n < kAddOnSlots; ++n)
        if (product.AddOns[n] != 0 && (chosen & (1u << n))) ++count;
    return count > maxChoices;
}

BEGIN_MESSAGE_MAP(CAddModSel, CDialog)
    ON_WM_DRAWITEM()
    ON_COMMAND_RANGE(IDC_AS_FIRST, IDC_AS_LAST, OnAddOnButton)
    ON_BN_CLICKED(IDC_AS_CLEAR_ALL, OnClearAll)
    ON_BN_CLICKED(IDC_AS_SET_ALL, OnSetAll)
END_MESSAGE_MAP()

CAddModSel::CAddModSel(CWnd* parent) : CDialog(IDD_ADD_MOD_SEL, parent) { Product.Clear(); }

BOOL CAddModSel::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(AddOnSelectCaption(FieldText(Product.Description), AddOnMax, AddOnFree));
    Buttons = AddOnButtons(Product);
    Pictures = LoadPictures(Buttons);
    for (int k = 0; k <= IDC_AS_LAST - IDC_AS_FIRST; ++k)
        if (CWnd* button = GetDlgItem(IDC_AS_FIRST + k))
        {
            const bool shown = k < static_cast<int>(Buttons.size());
            if (shown) button->SetWindowText(Buttons[static_cast<size_t>(k)].Caption);
            button->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        }
    if (AddOnMax > 0) SetDlgItemText(IDC_AS_MAX_TEXT, "Maximum choices: " + std::to_string(AddOnMax));
    return TRUE;
}

void CAddModSel::OnOK() {
    if (TooManyAddOns(Product, AddOnBits, AddOnMax)) {
        AfxMessageBox(kTooManyAddOns);
        return;
    }
    CDialog::OnOK();
}

void CAddModSel::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    const int k = id - IDC_AS_FIRST;
    if (k < 0 || k >= static_cast<int>(Buttons.size())) {
        CWnd::OnDrawItem(id, item);
        return;
    }
    const CAddOnButton& button = Buttons[static_cast<size_t>(k)];
    CDC* dc = item->pDC;
    const int saved = dc->SaveDC();
    CRect frame = item->rcItem;
    const bool chosen = AddOnBits & (1u << (button.Slot - 1));
    dc->DrawFrameControl(&frame, DFC_BUTTON, DFCS_BUTTONPUSH | (chosen ? DFCS_PUSHED : 0));
    CRect inner = frame;
    inner.DeflateRect(3, 3);
    dc->SetBkMode(TRANSPARENT);
    const UINT centred = DT_WORDBREAK | DT_CENTER | DT_NOPREFIX;
    // DT_CALCRECT only measures and changes the rectangle it gets, so it works on a copy and inner
    // stays whole.
    CRect measured = inner;
    const int height = dc->DrawText(button.Caption, &measured, centred | DT_CALCRECT);
    const CPicture* picture =
        k < static_cast<int>(Pictures.size()) ? Pictures[static_cast<size_t>(k)].get() : nullptr;
    if (!button.Picture.empty()) {
        if (picture) {
            const CRect area(inner.left, inner.top + height + 1, inner.right, inner.bottom);
            const CRect at = FitPicture(area, picture->GetSize(dc));
            if (at.Width() > 0 && at.Height() > 0) picture->Render(dc, at.left, at.top, at.Width(), at.Height());
        }
        CRect text(inner.left, inner.top, inner.right, inner.top + height);
        dc->DrawText(button.Caption, &text, centred);
    } else {
        // Without a picture name the caption is centred in height: with 60 inside and 20 of text
        // it starts 20 down.
        CRect text = inner;
        text.top = inner.top + (inner.Height() - height) / 2;
        dc->DrawText(button.Caption, &text, centred);
    }
    dc->RestoreDC(saved);
}

void CAddModSel::OnAddOnButton(UINT id) {
    const int k = static_cast<int>(id) - IDC_AS_FIRST;
    if (k < 0 || k >= static_cast<int>(Buttons.size())) return;
    const uint32_t bit = 1u << (Buttons[static_cast<size_t>(k)].Slot - 1);
    // With a maximum of one, a click replaces the mask and goes straight to OnOK; clicking a
    // button already chosen keeps it chosen instead of clearing it.
    if (AddOnMax == 1) {
        AddOnBits = bit;
        OnOK();
        return;
    }
    AddOnBits ^= bit;
    if (CWnd* button = GetDlgItem(static_cast<int>(id))) button->Invalidate();
}

void CAddModSel::OnClearAll() {
    AddOnBits = 0;
    Invalidate();
}

void CAddModSel::OnSetAll() {
    AddOnBits = 0xFFFFFFFFu;
    Invalidate();
}
