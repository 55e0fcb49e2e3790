#pragma once
// The line trees of a sale: a top line (Parent kTopLine) with the lines below it, each naming
// its parent by slot, a child always in a later slot. These operations change a line with its
// tree, move and copy trees inside a sale and between sales, and keep every Parent right when
// slots move. None of them saves the sale or recomputes its totals: the callers do.
#include <cstdint>

#include "sale/sale.h"

struct CProduct;

// One mark per slot; all 0 before marking.
using CItemMarks = uint8_t[kSaleItems];

// Marks the slot and every line below it; true when the line has children.
bool MarkItemTree(const CSale& sale, int slot, CItemMarks& marks);
// Number of lines in the tree of a slot (0 for a slot outside 0-149).
int ItemTreeSize(const CSale& sale, int slot);

// Setters on a line and its whole tree.
void AddItemQty(CSale& sale, int slot, float qty);
void SetItemQty(CSale& sale, int slot, float qty);
void SetItemDiscount(CSale& sale, int slot, float discount);

// Each line of the tree whose product has a next (previous) size takes that product.
void ChangeItemSizeNext(CSale& sale, int slot);
void ChangeItemSizePrev(CSale& sale, int slot);
// Fills a line from a product record; quantity, discounts, amount, Options4, Parent, seat,
// minute added and the record numbers stay.
void SetItemProduct(CSale& sale, const CProduct& product, int slot);

// Removes the line with its tree and closes the gap.
void DeleteItem(CSale& sale, int slot);
// Moves the used block from the slot on to the end of the 150 slots, leaving free slots at the
// slot. False, with nothing moved, when there is no room behind the block.
[[nodiscard]] bool OpenItemGap(CSale& sale, int slot);
// Moves the block at the end of the slots back behind the first free slot.
[[nodiscard]] bool CloseItemGap(CSale& sale);
// Inserts a copy of a line right behind it (the later lines move down one slot); the copy is a
// new line of its own. False when the last slot is in use.
[[nodiscard]] bool InsertItemCopy(CSale& sale, int slot);

// Orders the top lines by department, category and product number; children stay behind their
// line. The receipt printer sorts before it prints.
void SortItems(CSale& sale);

// Copy one slot completely: the line, its second description, serial number and rental period.
// A slot outside 0-149 is ignored.
void CopyItem(CSale& sale, int from, int to);
void CopyItemBetween(const CSale& source, int from, CSale& target, int to);
// Makes a copied line a new one, not yet stored and not yet taken from stock.
void ResetCopiedItem(CSale& sale, int slot);

// Copies a line with its whole tree into the first free slots; returns the slot of the new top
// line, or kSaleItems when the tree does not fit.
int DuplicateItem(CSale& sale, int slot);
// Copy a line with its whole tree into another sale at slots first, first + 1, ...; the move
// also deletes the tree from the source. False, with nothing changed, when those target slots
// are not free.
[[nodiscard]] bool MoveItemTo(CSale& source, int slot, CSale& target, int first);
[[nodiscard]] bool CopyItemTo(const CSale& source, int slot, CSale& target, int first);

// Amount plus tax of the open sale's food-stamp eligible lines.
float FoodStampTotal(const CSale& sale);
