#pragma once
// The panel of "Arrange Product Buttons": the register's categories, department tabs and product
// buttons with the same look and paging, on state of its own that lasts between openings; and
// the product picked to move. The product buttons use the register's product tables.
#include <cstdint>
#include <string>

#include "register/register_state.h"

extern int16_t SortCategoryButtonCount;
extern int16_t SortProductButtonCount;
extern COLORREF SortButtonColors[kPanelButtons];
extern uint8_t SortCategoryButtonIds[kPanelButtons];
extern std::string SortCategoryButtonPictures[kPanelButtons];
extern int16_t SortCategoryPageStart;
extern int16_t SortCategoryTotal;
extern int16_t SortCurrentCategoryButton;
extern uint8_t SortCurrentCategory;
extern int16_t SortProductPage;

// The product button picked to move (0 none), the category button current then, and copies of
// its caption, picture name and item number.
extern int MoveSource;
extern int16_t MoveSourceCategoryButton;
extern std::string MovingCaption;
extern std::string MovingPicture;
extern std::string MovingItem;

constexpr size_t kMovingCaptionMax = 57;
constexpr size_t kMovingTextMax = 29;

// The category buttons of department from the categories list; returns their captions.
void FillSortCategoryTables(uint8_t department, std::string captions[kPanelButtons]);
bool SortCategoryPagesEnabled();
void PagePrevSortCategories();
void PageNextSortCategories();
// The product tables for the current category (and department with department buttons) and
// page; a page past the last gives the first. No picture is read here.
void FillSortProductTables(uint8_t department);
// A click on category button i: the next page of its products when it is current already.
void PickSortCategory(int i);
// Picks product button k to move; false when the button holds no product.
bool PickMoveSource(int id, int k);
void ClearMove();
