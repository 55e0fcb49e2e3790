#pragma once
// Arranging the register: which functions sit on this computer's 14 function positions and on
// the store's two toolbars, the favourite products of the two sets, and the move of a product
// button to another place in the button order. Used by the arranging windows.
#include <cstdint>
#include <string>
#include <vector>

// ---- Function positions and toolbars ----

// The catalogue that "Arrange Functions" offers, in its order: code 1 ("none") first; the
// codes no register may hold alone (5, 18, 51) are left out.
struct CArrangeEntry {
    unsigned Icon;
    uint8_t Code;
    std::string Name;
};
std::vector<CArrangeEntry> ArrangeCatalogue();
// The icon a slot holding code shows; 0 for none.
unsigned ArrangeIcon(uint8_t code);

// The 34 slots in the window's order: register positions 1-14 (this computer), the employee
// toolbar's 10 and the manager toolbar's 10 (the store's).
constexpr int kArrangeSlots = 34;
constexpr int kToolbarSlots = 10;
constexpr int kEmployeeToolbarFirst = 14;
constexpr int kManagerToolbarFirst = kEmployeeToolbarFirst + kToolbarSlots;
uint8_t ArrangeSlotCode(int slot);

// Puts code on the first free register position, else on the first free slot of the employee
// toolbar (never the employee toolbar's own function), else of the manager toolbar (never its
// own). Returns the slot taken, -1 when every one is taken. Positions are saved in the local
// settings, toolbar slots in the store settings, chosen on the stored record so that another
// register's slot is never overwritten.
int PlaceFunction(uint8_t code);
// Empties a slot and saves it where it lives.
void RemoveFunction(int slot);

// ---- Favourites ----

constexpr int kFavoriteSlots = 8;
// The set this computer shows: any value other than 0 is set 2.
int FavoriteSet();
void ChooseFavoriteSet(int set);
// The product on a slot of the set shown; 0 when the slot is empty or its product is gone from
// the product index.
uint16_t FavoriteProduct(int slot);
// "price\r\n#item\r\ndescription" (87 characters at most) and the picture name of a slot's
// product; both empty for an empty slot.
std::string FavoriteCaption(int slot, std::string* picture = nullptr);
// Stores product (0 empties) on a slot of the set shown, for every register of the store.
void StoreFavorite(int slot, uint16_t product);

// ---- Moving a product button ----

// Moves the product with item number moving to the place of the one with item number target,
// taking the target's department and category; the products between shift by one place and
// every product is loaded again. Found and moved inside one exclusive hold of both product
// files. NotFound (with the chord) when either is not found; a failed move has said why.
enum class CProductMove { Moved, Same, NotFound, Declined, Failed };
CProductMove MoveProductButton(const std::string& moving, const std::string& target);
// The same with the buffer of the one-block move refused, as when memory is short.
CProductMove MoveProductButtonSlowly(const std::string& moving, const std::string& target);
