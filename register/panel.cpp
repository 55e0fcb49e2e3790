/*
 * Fills the register's buttons from the shared category and product lists and draws their frames
 * and pictures. Category buttons take the first panel places and product buttons follow, so
 * product k sits at CategoryButtonCount + k. A fill first empties the tables, then walks the list
 * under its mutex, counting matches to find the page; the CTouch methods afterwards copy the
 * captions to the controls. Pictures are loaded during a fill and only looked up when drawing.
 */
#include "register/panel.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/picture.h"
#include "platform/text.h"
#include "products/product_rules.h"
#include "register/touch.h"
#include "resources/touch.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/stock.h"
#include "terms/numbers.h"

std::string CategoryButtonPictures[kPanelButtons];
int16_t CategoryPageStart = 0;
int16_t CategoryTotal = 0;

namespace {

constexpr COLORREF kGray = RGB(240, 240, 240);
constexpr COLORREF kPale[] = {RGB(255, 255, 230), RGB(230, 255, 255), RGB(255, 230, 230), RGB(230, 230, 255),
                              RGB(230, 255, 230), RGB(240, 240, 240), RGB(255, 245, 214)};
constexpr COLORREF kMiddle[] = {RGB(255, 255, 200), RGB(200, 255, 255), RGB(255, 210, 210), RGB(210, 210, 255),
                                RGB(210, 255, 210), RGB(220, 220, 220), RGB(255, 233, 166)};
constexpr COLORREF kDeep[] = {RGB(255, 255, 170), RGB(170, 255, 255), RGB(255, 190, 190), RGB(190, 190, 255),
                              RGB(190, 255, 190), RGB(200, 200, 200), RGB(255, 220, 118)};
constexpr int kShades = 7;

// Indexed by panel place, categories first. The pictures are owned here, so a pointer from
// PanelPicture is good only until the next fill resets that place.
std::unique_ptr<CPicture> PanelPictures[kPanelButtons];

// The summaries' texts are fixed-width fields that may fill their width without a closing zero, so
// the length is bounded.
std::string Field(const char* text, size_t width) { return std::string(text, strnlen(text, width)); }

// Copies at most one byte less than the button's field, so the zero set before always ends the
// text.
void SetItem(int k, const char* item, size_t width) {
    std::memset(ProductButtonItems[k], 0, kButtonItemWidth);
    std::memcpy(ProductButtonItems[k], item, std::min(width, kButtonItemWidth - 1));
}

}  // namespace

// The two counts add up to 30 in each case: 0 and 30, 12 and 18, 18 and 12, 6 and 24. Unless all
// buttons are grey, the cases with categories write only the shades they need, 7 at a time, and
// the other entries keep what the caller put there.
void PanelStyle(int16_t& categories, int16_t& products, COLORREF colors[kPanelButtons]) {
    auto set = [colors](const COLORREF* shades, int first) {
        for (int i = 0; i < kShades; ++i) colors[first + i] = shades[i];
    };
    switch (LocalSet.CategoryColumns) {
    case 0:
        categories = 0;
        products = 30;
        std::fill(colors, colors + kPanelButtons, kPale[0]);
        break;
    case 2:
        categories = 12;
        products = 18;
        set(kPale, 0);
        set(kMiddle, 7);
        break;
    case 3:
        categories = 18;
        products = 12;
        set(kPale, 0);
        set(kMiddle, 7);
        set(kDeep, 14);
        break;
    default:
        categories = 6;
        products = 24;
        set(kMiddle, 0);
        break;
    }
    // Comes last because it overrides the colours of whichever case ran; the counts stay.
    if (Head.GrayButtons) std::fill(colors, colors + kPanelButtons, kGray);
}

std::string ProductButtonCaption(const std::string& description, float price, bool priceOnly) {
    std::string caption;
    if (priceOnly) caption = FormatNumber(price);
    else if (price != 0) caption = description + " " + FormatNumber(price);
    else caption = description;
    // Both texts are two characters long, so the length does not change and the search can go on
    // at + 2. "Milk, Whole" becomes Milk and Whole on two lines.
    for (size_t at = caption.find(", "); at != std::string::npos; at = caption.find(", ", at + 2))
        caption.replace(at, 2, "\r\n");
    // The cut takes the end, so a very long description loses its price first.
    if (caption.size() > kProductCaptionMax) caption.resize(kProductCaptionMax);
    return caption;
}

void FillCategoryTables(std::string captions[kPanelButtons]) {
    for (int i = 0; i < kPanelButtons; ++i) {
        CategoryButtonIds[i] = 0;
        CategoryButtonPictures[i].clear();
        captions[i].clear();
        // Only the category places are reset; those after them belong to FillProductTables.
        if (i < CategoryButtonCount) PanelPictures[i].reset();
    }
    const std::bitset<256> used = UsedCategories(CurrentDepartment);
    const bool pictures = Head.ShowProductPictures;
    int counted = 0, button = 0;
    std::lock_guard lock(CListTable::ListTableMutex());
    for (int n = 0; n < CatList.InUse(); ++n) {
        const uint8_t id = CatList.IDs[n];
        if (!used.test(id)) continue;
        // Every used category is counted, shown or not, so that the total comes out right. With a
        // start of 6, 6 buttons and 15 used categories, the 7th to 12th are shown and the total is
        // 15.
        if (counted++ < CategoryPageStart || button >= CategoryButtonCount) continue;
        CategoryButtonIds[button] = id;
        CategoryButtonPictures[button] = CatList.EntryText(n);
        captions[button] = CatList.EntryName(n);
        if (pictures && !CategoryButtonPictures[button].empty())
            PanelPictures[button] = LoadPanelPicture(CategoryButtonPictures[button]);
        ++button;
    }
    CategoryTotal = static_cast<int16_t>(counted);
}

bool CategoryPagesEnabled() { return CategoryButtonCount != 0 && CategoryButtonCount < CategoryTotal; }

void PagePrevCategories() {
    CategoryPageStart = static_cast<int16_t>(std::max(0, CategoryPageStart - CategoryButtonCount));
}

// The last page is kept full: with 15 categories and 6 buttons the start goes 0, 6, then 9 instead
// of 12. The lower bound of 0 covers a total smaller than the buttons.
void PageNextCategories() {
    int start = CategoryPageStart + CategoryButtonCount;
    start = std::min(start, CategoryTotal - CategoryButtonCount);
    CategoryPageStart = static_cast<int16_t>(std::max(start, 0));
}

void ClearProductButtonTables() {
    for (int k = 0; k < kPanelButtons; ++k) {
        ProductButtonItems[k][0] = 0;
        ProductButtonCaptions[k].clear();
        ProductButtonPictures[k].clear();
    }
}

int FillPanelPage(int count, int16_t page, bool byCategory, uint8_t category, bool byDepartment, uint8_t department,
                  const std::function<void(int k, const CProductSummary& summary)>& fill) {
    // Matching products to pass over: page 2 of 24 buttons skips 48. Hidden products and those of
    // other categories do not count towards it.
    const long skip = static_cast<long>(count) * static_cast<uint16_t>(page);
    long j = 0;
    int filled = 0;
    std::lock_guard lock(ProductIndexMutex());
    // The summaries and the index entries are read at the same position, so the shortest of the
    // three sizes sets the limit.
    const int products = std::min<int>({ProductIndex.Count, int(ProductSummaries.size()), int(ProductIndexEntries.size())});
    for (int n = 0; n < products && j < skip + count; ++n) {
        const CProductSummary& s = ProductSummaries[n];
        if (byCategory && s.Category != category) continue;
        if (byDepartment && s.Department != department) continue;
        // Only the hidden bit: other option bits say nothing about the buttons.
        if (s.Options & kProductNoSearch) continue;
        if (j++ < skip) continue;
        const int k = filled++;
        SetItem(k, ProductIndexEntries[n].ItemNumber, kItemNumberWidth);
        // fill runs with ProductIndexMutex held and gets a reference into the shared table, so it
        // should copy what it wants to keep.
        fill(k, s);
    }
    return filled;
}

void FillProductTables() {
    const int first = CategoryButtonCount;
    // Keeps the products inside the panel: after 18 categories, a count of 24 is cut to 12.
    const int count = std::clamp<int>(ProductButtonCount, 0, kPanelButtons - first);
    const bool pictureCaption = Head.ShowProductPictures && !Head.FullProductDescription;
    const bool pictures = Head.ShowProductPictures;
    for (;;) {
        ClearProductButtonTables();
        for (int k = 0; k < count; ++k) PanelPictures[first + k].reset();
        const int filled = FillPanelPage(
            count, ProductPage, CategoryButtonCount != 0, CurrentCategory, Head.ShowDepartmentButtons,
            CurrentDepartment, [&](int k, const CProductSummary& s) {
                const std::string description = Field(s.Description, sizeof s.Description);
                std::string picture = Field(s.Picture, sizeof s.Picture);
                bool priceOnly = false;
                if (pictures && !picture.empty()) {
                    PanelPictures[first + k] = LoadPanelPicture(picture);
                    if (pictureCaption) {
                        // The price stands alone only when the picture really loaded. Otherwise
                        // the picture name is dropped and the caption gets the description, so the
                        // button still says what it sells.
                        priceOnly = PanelPictures[first + k] != nullptr;
                        if (!priceOnly) picture.clear();
                    }
                }
                ProductButtonPictures[k] = picture;
                ProductButtonCaptions[k] = ProductButtonCaption(description, s.Price, priceOnly);
            });
        // An empty page above 0 is tried once more as page 0; an empty page 0 ends the loop, so
        // there are at most two passes.
        if (filled > 0 || ProductPage <= 0) return;
        ProductPage = 0;
    }
}

std::unique_ptr<CPicture> LoadPanelPicture(const std::string& name) {
    const std::string path = name.empty() ? std::string() : PicturePath(name);
    if (path.empty()) return nullptr;
    auto picture = std::make_unique<CPicture>();
    if (!picture->Load(path)) return nullptr;
    return picture;
}

CRect DrawButtonFrame(CDC* dc, const DRAWITEMSTRUCT& item) {
    CRect frame = item.rcItem;
    dc->DrawFrameControl(&frame, DFC_BUTTON, DFCS_BUTTONPUSH | (item.itemState & ODS_SELECTED ? DFCS_PUSHED : 0));
    CRect inner = frame;
    inner.DeflateRect(3, 3);
    return inner;
}

void DrawButtonPicture(CDC* dc, const CRect& inner, const std::string& caption, const CPicture& picture, bool full) {
    CRect area = inner;
    if (full) {
        CRect measured = inner;
        // DT_CALCRECT only measures: nothing is drawn, and the bottom of the measured text becomes
        // the top of the picture's area.
        dc->DrawText(caption, &measured, DT_WORDBREAK | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_CALCRECT);
        area.top = measured.bottom;
    }
    area.DeflateRect(3, 3);
    const CRect at = FitPicture(area, picture.GetSize(dc));
    // A caption that takes up the whole face leaves no room, and the picture is then left out.
    if (at.Width() > 0 && at.Height() > 0) picture.Render(dc, at.left, at.top, at.Width(), at.Height());
}

const CPicture* PanelPicture(int index) {
    if (index < 0 || index >= kPanelButtons) return nullptr;
    return PanelPictures[index].get();
}

// ---- The window's side ----

void CTouch::FillCategoryButtons() {
    std::string captions[kPanelButtons];
    FillCategoryTables(captions);
    for (int i = 0; i < CategoryButtonCount; ++i) SetDlgItemText(IDC_TOUCH_PANEL + i, captions[i]);
    const bool pages = CategoryPagesEnabled();
    for (int id : {IDC_TOUCH_PREV, IDC_TOUCH_NEXT})
        if (CWnd* b = GetDlgItem(id)) b->EnableWindow(pages);
    if (!Head.ShowDepartmentButtons) return;
    // FillCategoryTables has released this mutex by now; it is taken again here for the department
    // list.
    std::lock_guard lock(CListTable::ListTableMutex());
    const int tabs = std::min(DeptList.InUse(), kTouchDepartmentTabs);
    for (int i = 0; i < tabs; ++i)
        if (CWnd* tab = GetDlgItem(IDC_TOUCH_DEPARTMENT + i)) {
            tab->SetWindowText(DeptList.EntryName(i));
            tab->ShowWindow(SW_SHOW);
        }
}

void CTouch::FillProductButtons() {
    FillProductTables();
    for (int k = 0; k < ProductButtonCount && CategoryButtonCount + k < kPanelButtons; ++k)
        if (CWnd* b = GetDlgItem(IDC_TOUCH_PANEL + CategoryButtonCount + k)) {
            b->SetWindowText(ProductButtonCaptions[k]);
            // Asks for a redraw even when the caption is the same, since the picture may have
            // changed.
            b->Invalidate();
        }
}
