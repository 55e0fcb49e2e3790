/*
 * Keeps the paging and selection state of the product arranging panel and fills its button tables
 * from the category list and the product panel code. A category click goes through
 * PickSortCategory, which only sets category and page; FillSortProductTables must run afterwards
 * to put products on the buttons. The product tables are the ones the selling screen uses, so
 * filling this panel overwrites them. A product picked to move is held as copies, which therefore
 * survive later paging.
 */
#include "register/sort_panel.h"

#include <algorithm>

#include "platform/text.h"
#include "products/product_rules.h"
#include "register/panel.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/products.h"
#include "store/stock.h"

int16_t SortCategoryButtonCount = 6;
int16_t SortProductButtonCount = 24;
COLORREF SortButtonColors[kPanelButtons] = {};
uint8_t SortCategoryButtonIds[kPanelButtons] = {};
std::string SortCategoryButtonPictures[kPanelButtons];
int16_t SortCategoryPageStart = 0;
int16_t SortCategoryTotal = 0;
int16_t SortCurrentCategoryButton = 0;
uint8_t SortCurrentCategory = 0;
int16_t SortProductPage = 0;

int MoveSource = 0;
int16_t MoveSourceCategoryButton = 0;
std::string MovingCaption;
std::string MovingPicture;
std::string MovingItem;

namespace {

std::string Cut(std::string text, size_t width) {
    if (text.size() > width) text.resize(width);
    return text;
}

}  // namespace

// Shows one page of the categories that UsedCategories reports for the department, in list order.
// Unused buttons keep id 0 and empty texts.
void FillSortCategoryTables(uint8_t department, std::string captions[kPanelButtons]) {
    for (int i = 0; i < kPanelButtons; ++i) {
        SortCategoryButtonIds[i] = 0;
        SortCategoryButtonPictures[i].clear();
        captions[i].clear();
    }
    const std::bitset<256> used = UsedCategories(department);
    int counted = 0, button = 0;
    // Held over the whole walk, so the entry count, ids and names all come from the same state of
    // the list.
    std::lock_guard lock(CListTable::ListTableMutex());
    for (int n = 0; n < CatList.InUse(); ++n) {
        const uint8_t id = CatList.IDs[n];
        if (!used.test(id)) continue;
        // The increment comes first in the test, so categories past the last button are still
        // counted for SortCategoryTotal. With start 6 and 6 buttons, categories 0-5 are skipped,
        // 6-11 shown and the rest only counted.
        if (counted++ < SortCategoryPageStart || button >= SortCategoryButtonCount) continue;
        SortCategoryButtonIds[button] = id;
        SortCategoryButtonPictures[button] = CatList.EntryText(n);
        captions[button] = CatList.EntryName(n);
        ++button;
    }
    SortCategoryTotal = static_cast<int16_t>(counted);
}

bool SortCategoryPagesEnabled() {
    return SortCategoryButtonCount != 0 && SortCategoryButtonCount < SortCategoryTotal;
}

void PagePrevSortCategories() {
    SortCategoryPageStart = static_cast<int16_t>(std::max(0, SortCategoryPageStart - SortCategoryButtonCount));
}

// The last page is pulled back so that it is full: with 20 categories and 6 buttons the starts are
// 0, 6, 12, 14. When all categories fit, the limit goes negative and becomes 0.
void PageNextSortCategories() {
    int start = SortCategoryPageStart + SortCategoryButtonCount;
    start = std::min(start, SortCategoryTotal - SortCategoryButtonCount);
    SortCategoryPageStart = static_cast<int16_t>(std::max(start, 0));
}

void FillSortProductTables(uint8_t department) {
    const int first = SortCategoryButtonCount;
    // Category and product buttons share one set of kPanelButtons, so products get at most what
    // the categories leave.
    const int count = std::clamp<int>(SortProductButtonCount, 0, kPanelButtons - first);
    const bool pictureCaption = Head.ShowProductPictures && !Head.FullProductDescription;
    for (;;) {
        ClearProductButtonTables();
        const int filled = FillPanelPage(count, SortProductPage, SortCategoryButtonCount != 0, SortCurrentCategory,
                                         Head.ShowDepartmentButtons, department, [&](int k, const CProductSummary& s) {
                                             const std::string picture = FieldText(s.Picture);
                                             ProductButtonPictures[k] = picture;
                                             ProductButtonCaptions[k] = ProductButtonCaption(
                                                 FieldText(s.Description), s.Price, pictureCaption && !picture.empty());
                                         });
        // A page past the end fills nothing, so the page goes back to 0 and is filled once more.
        // An empty page 0 ends the loop, which therefore makes at most two passes.
        if (filled > 0 || SortProductPage <= 0) return;
        SortProductPage = 0;
    }
}

// Clicking the current category steps its page without a limit here; FillSortProductTables wraps
// it. Another category starts at page 0.
void PickSortCategory(int i) {
    ClearProductButtonTables();
    SortCurrentCategoryButton = static_cast<int16_t>(i);
    if (SortCategoryButtonIds[i] == SortCurrentCategory) {
        ++SortProductPage;
    } else {
        SortCurrentCategory = SortCategoryButtonIds[i];
        SortProductPage = 0;
    }
}

// Everything is checked before anything is stored, so a refused pick leaves an earlier one in
// place.
bool PickMoveSource(int id, int k) {
    if (k < 0 || k >= kPanelButtons || !ProductButtonItems[k][0]) return false;
    MoveSource = id;
    MoveSourceCategoryButton = SortCurrentCategoryButton;
    // Copies are taken because the button tables are cleared whenever another page or category is
    // shown.
    MovingCaption = Cut(ProductButtonCaptions[k], kMovingCaptionMax);
    MovingPicture = Cut(ProductButtonPictures[k], kMovingTextMax);
    MovingItem = Cut(FieldText(ProductButtonItems[k], kButtonItemWidth), kMovingTextMax);
    return true;
}

void ClearMove() {
    MoveSource = 0;
    MovingCaption.clear();
    MovingPicture.clear();
    MovingItem.clear();
}
