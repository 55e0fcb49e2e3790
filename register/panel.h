#pragma once
// The register's panel: the category and product buttons filled from the product summaries
// and the category and department lists, their pages, and the pictures drawn on them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "register/register_state.h"

class CDC;
class CPicture;
class CTouch;
struct DRAWITEMSTRUCT;
struct CProductSummary;

// The category picture of each category button, how many counting categories come before the
// first button, and how many count in all.
extern std::string CategoryButtonPictures[kPanelButtons];
extern int16_t CategoryPageStart;
extern int16_t CategoryTotal;

constexpr size_t kProductCaptionMax = 57;
constexpr COLORREF kFinishedSaleButton = RGB(240, 230, 210);

// The panel's style from the local settings' category columns: how many buttons show categories
// and products, and their colours (all grey under the store's grey buttons).
void PanelStyle(int16_t& categories, int16_t& products, COLORREF colors[kPanelButtons]);

// A product button's caption: "description price", the price alone when the button shows the
// product's picture, the description alone at price 0; ", " breaks the line; at most 57
// characters.
std::string ProductButtonCaption(const std::string& description, float price, bool priceOnly);

// The tables of the category buttons from the categories list; returns the buttons' captions.
void FillCategoryTables(std::string captions[kPanelButtons]);
// Prev and Next page through the categories only when there are more than the buttons hold.
bool CategoryPagesEnabled();
void PagePrevCategories();
void PageNextCategories();
// The tables of the product buttons for CurrentCategory and ProductPage; a page past the last
// gives the first. The buttons' pictures are loaded here, once a fill.
void FillProductTables();
// Empties the product buttons' item numbers, captions and picture names.
void ClearProductButtonTables();
// Puts page's products of a panel of count buttons into the product buttons' item numbers, in
// the order of the product index: those of category when byCategory, of department when
// byDepartment, never the hidden ones. fill(k, summary) gives button k its caption and picture.
// Returns how many buttons were filled.
int FillPanelPage(int count, int16_t page, bool byCategory, uint8_t category, bool byDepartment, uint8_t department,
                  const std::function<void(int k, const CProductSummary& summary)>& fill);

// The picture that the last fill loaded for panel button index, null for none.
const CPicture* PanelPicture(int index);
// A bare picture name from the picture folder; null when it names no readable picture.
std::unique_ptr<CPicture> LoadPanelPicture(const std::string& name);
// An owner-drawn panel button's raised frame, pushed while selected; returns the face inside it.
CRect DrawButtonFrame(CDC* dc, const DRAWITEMSTRUCT& item);
// A button's picture fitted inside inner, below the caption when the full description shows.
void DrawButtonPicture(CDC* dc, const CRect& inner, const std::string& caption, const CPicture& picture, bool full);

// The enlarged copy of a product button: a third of its width and height more on each side.
CRect EnlargedRect(const CRect& button);

// One unit of the product on product button k into the sale, its line selected; the chord
// when the button is empty or the product is refused.
void AddButtonProduct(CTouch& touch, int k);
// The same for an item code, typed, scanned or on a button.
void RingUpOne(CTouch& touch, const std::string& code);
