#pragma once
// What the "Products" window's commands decide and store, apart from the window: the column
// layout, the steps of the edit loop, and the deletes by item number.
#include <cstdint>
#include <functional>
#include <string>

#include "store/globalsettings.h"

// Columns 0-30 have a stored width and show flag; column 31 is always this wide.
constexpr int kLayoutColumns = 31;
constexpr int kMarkupColumnWidth = 50;
// A shown column narrower than this is widened on screen (never in the file).
constexpr int kShownColumnMinWidth = 40;

// The headings and alignments of the 32 columns, in the shop's words.
std::string ProductColumnHeading(int column);
int ProductColumnFormat(int column);

// Column n's stored width and show flag. Column 30 keeps them in bytes other lists share.
int StoredColumnWidth(const CGlobalSettings& settings, int column);
uint8_t ColumnShown(const CGlobalSettings& settings, int column);
void SetColumnShown(CGlobalSettings& settings, int column, uint8_t shown);

// The width a column shows with: 0 when hidden, at least 40 when shown.
int ShownColumnWidth(const CGlobalSettings& settings, int column);

// The next row number (1 = the first row) of the edit loop after the editor asked to go
// backwards or forwards; beep is set when it stays because the list's edge or a group row is
// there. 0 for any other request: the loop ends.
int32_t StepEditRow(int32_t selectedRow, int32_t direction, int rowCount,
                    const std::function<bool(int row)>& isGroupRow, bool& beep);

// Deletes the product of exactly this item number (case counts), found in the index as the
// files hold it at the moment of the delete, so that a product another register renamed or
// deleted meanwhile is passed by. CurrentProduct then holds the product moved into its place.
bool DeleteProductByItemNumber(const std::string& itemNumber);
