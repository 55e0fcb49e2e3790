/*
 * Reads and changes what the register's buttons, toolbars and favourites hold, and moves products
 * within the product files. Slots below kFunctionPositions live in LocalSet, which is changed in
 * memory and then saved. The toolbar slots and favourite products live in the head record and are
 * changed inside a callback given to ChangeHead or ChangeStoredHead. A product move goes through
 * Move, which makes one try, asks the user if there was no room, tries again by the slow method
 * and reloads the products after a success.
 */
#include "register/arrange.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "register/functions.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sounds.h"
#include "terms/numbers.h"

namespace {

constexpr unsigned kNoneIcon = 331;
constexpr uint8_t kCatalogueOrder[] = {1,  7,  8,  58, 17, 42, 27, 25, 28, 23, 10, 13, 56, 26, 31, 32, 2,  16, 29,
                                       57, 60, 9,  34, 33, 35, 12, 30, 6,  24, 55, 36, 19, 20, 37, 54, 59, 38, 15,
                                       14, 52, 53, 39, 40, 3,  41, 43, 44, 45, 46, 47, 49, 50, 22, 48, 21, 4,  11};
// Stops the build when the number of codes changes. It does not notice a code listed twice in
// place of another.
static_assert(std::size(kCatalogueOrder) == 57);

constexpr size_t kFavoriteCaptionMax = 87;

// Expects a slot from kEmployeeToolbarFirst up: slot 14 is the employee toolbar's index 0 and slot
// 24 the manager toolbar's index 0. The pointer leads into the head passed in, so the same code
// serves the global Head and the record a callback receives.
uint8_t* ToolbarSlot(CHead& head, int slot) {
    if (slot >= kManagerToolbarFirst) return &head.ManagerToolbarSlots[slot - kManagerToolbarFirst];
    return &head.EmployeeToolbarSlots[slot - kEmployeeToolbarFirst];
}

// The first free slot of a toolbar that may take code, -1 for none.
int FreeToolbarSlot(CHead& head, uint8_t code) {
    for (int slot = kEmployeeToolbarFirst; slot < kArrangeSlots; ++slot) {
        // A toolbar's own function is kept off that toolbar. For kFunctionEmployeeToolbar the
        // search therefore passes over slots 14 to 23 and begins at 24.
        if (slot < kManagerToolbarFirst && code == kFunctionEmployeeToolbar) continue;
        if (slot >= kManagerToolbarFirst && code == kFunctionManagerToolbar) continue;
        if (*ToolbarSlot(head, slot) == 0) return slot;
    }
    return -1;
}

}  // namespace

std::vector<CArrangeEntry> ArrangeCatalogue() {
    std::vector<CArrangeEntry> entries;
    for (uint8_t code : kCatalogueOrder)
        entries.push_back({ArrangeIcon(code), code, code == kFunctionNone ? "none" : FunctionName(code)});
    return entries;
}

// kFunctionNone is answered ahead of the table lookup; a code that the table lacks gets 0.
unsigned ArrangeIcon(uint8_t code) {
    if (code == kFunctionNone) return kNoneIcon;
    const CFunctionInfo* f = FindFunction(code);
    return f ? f->Icon : 0;
}

// An index out of range reads as 0, just like an empty slot. Toolbar slots come from the Head in
// memory, not from the stored record.
uint8_t ArrangeSlotCode(int slot) {
    if (slot < 0 || slot >= kArrangeSlots) return 0;
    if (slot < kFunctionPositions) return LocalSet.FunctionButtons[slot];
    return *ToolbarSlot(Head, slot);
}

// The code must not be 0, since 0 marks a free slot.
int PlaceFunction(uint8_t code) {
    for (int p = 0; p < kFunctionPositions; ++p)
        if (LocalSet.FunctionButtons[p] == 0) {
            LocalSet.FunctionButtons[p] = code;
            LocalSet.Save();
            return p;
        }
    // Carries the slot out of the callback and stays -1 if none is free. The callback returns true
    // only after it has written the code.
    int taken = -1;
    (void)ChangeStoredHead([&](CHead& head) {
        taken = FreeToolbarSlot(head, code);
        if (taken < 0) return false;
        *ToolbarSlot(head, taken) = code;
        return true;
    });
    return taken;
}

void RemoveFunction(int slot) {
    if (slot < 0 || slot >= kArrangeSlots) return;
    if (slot < kFunctionPositions) {
        LocalSet.FunctionButtons[slot] = 0;
        LocalSet.Save();
        return;
    }
    (void)ChangeHead([slot](CHead& head) { *ToolbarSlot(head, slot) = 0; });
}

// Reduces the stored value to 0 or 1, because the callers use it as an index into
// FavoriteProducts.
int FavoriteSet() { return LocalSet.FavoritesSet ? 1 : 0; }

void ChooseFavoriteSet(int set) {
    LocalSet.FavoritesSet = set ? 1 : 0;
    LocalSet.Save();
}

uint16_t FavoriteProduct(int slot) {
    if (slot < 0 || slot >= kFavoriteSlots) return 0;
    const uint16_t number = Head.FavoriteProducts[FavoriteSet()][slot];
    // A product missing from the index is only reported as 0; its number stays in the slot.
    return number && FindProductIndex(number) >= 0 ? number : 0;
}

std::string FavoriteCaption(int slot, std::string* picture) {
    // Cleared first, so that each early return below leaves the picture name empty.
    if (picture) picture->clear();
    const uint16_t number = FavoriteProduct(slot);
    if (!number) return {};
    std::lock_guard lock(ProductIndexMutex());
    // Looked up again under the lock, because the product may have gone since FavoriteProduct
    // checked it. The lock stays held while the index p is used on both tables.
    const int p = FindProductIndex(number);
    if (p < 0) return {};
    const CProductSummary& s = ProductSummaries[p];
    std::string caption = FormatMoney(s.Price) + "\r\n#" + FieldText(ProductIndexEntries[p].ItemNumber) + "\r\n" +
                          FieldText(s.Description);
    // The description is last and so loses its end first. With the price text "12.50" and item
    // number "1001" the first two lines take 14 characters, line breaks included, which leaves 73
    // for the description.
    if (caption.size() > kFavoriteCaptionMax) caption.resize(kFavoriteCaptionMax);
    if (picture) *picture = FieldText(s.Picture);
    return caption;
}

void StoreFavorite(int slot, uint16_t product) {
    if (slot < 0 || slot >= kFavoriteSlots) return;
    // Which set is shown is this computer's choice, while the products on it belong to the head
    // record.
    const int set = FavoriteSet();
    (void)ChangeHead([&](CHead& head) { head.FavoriteProducts[set][slot] = product; });
}

namespace {

constexpr const char* kSlowMoveQuestion =
    "Not enough memory to do this operation fast.\r\nThis will take a long time.\r\nDo you want to procede?";

using Method = CProductChange::MoveMethod;
using Outcome = CProductChange::MoveOutcome;

// One try of the move inside one hold of both files; noRoom asks the caller to ask. refuseBlock
// stands for memory too short for the one-block buffer.
CProductMove TryMove(const std::string& moving, const std::string& target, Method method, bool refuseBlock,
                     bool& noRoom) {
    noRoom = false;
    std::string failure, pending;
    CProductMove result = CProductMove::Failed;
    {
        // Both objects end with this block, before the message boxes below open. The texts are
        // collected in failure and pending, so that the files are not held while the user reads.
        CProductMessagesHeld held;
        CProductChange change;
        if (change.Open(failure)) {
            // The positions found here count only within this hold; a second try has to search
            // again.
            const int s = change.FindByItemNumber(moving);
            const int d = change.FindByItemNumber(target);
            CProduct p, q;
            if (s < 0 || d < 0) {
                result = CProductMove::NotFound;
            } else if (s == d) {
                result = CProductMove::Same;
            } else if (change.Read(s, p) && change.Read(d, q)) {
                // p is the record handed to Move, so it must carry the target's department and
                // category before that call.
                p.Department = q.Department;
                p.Category = q.Category;
                // With refuseBlock set, Move is not called at all and this try changes nothing.
                const Outcome outcome = refuseBlock ? Outcome::NoRoom : change.Move(s, d, p, method, failure);
                noRoom = outcome == Outcome::NoRoom;
                if (outcome == Outcome::Moved) result = CProductMove::Moved;
            }
            // Kept apart from failure: a text from Close is shown even when the product was moved.
            pending = change.Close();
        }
    }
    for (const std::string& text : {pending, failure})
        if (!text.empty()) AfxMessageBox(text);
    return result;
}

CProductMove Move(const std::string& moving, const std::string& target, bool refuseBlock) {
    bool noRoom = false;
    CProductMove result = TryMove(moving, target, Method::InOneBlock, refuseBlock, noRoom);
    // The question waits until the files are let go; the move then starts over from the files.
    if (noRoom) {
        if (AfxMessageBox(kSlowMoveQuestion, MB_YESNO) != IDYES) return CProductMove::Declined;
        // Passes false for refuseBlock, or this try would end with no room as well.
        result = TryMove(moving, target, Method::RecordByRecord, false, noRoom);
    }
    if (result == CProductMove::NotFound) PlayChord();
    if (result == CProductMove::Moved) {
        // The move has changed the order in the files, so the products in memory must be read
        // again. If loading fails, its text is shown but the result remains Moved.
        const std::string failure = LoadProducts();
        if (!failure.empty()) AfxMessageBox(failure);
    }
    return result;
}

}  // namespace

CProductMove MoveProductButton(const std::string& moving, const std::string& target) {
    return Move(moving, target, false);
}

CProductMove MoveProductButtonSlowly(const std::string& moving, const std::string& target) {
    return Move(moving, target, true);
}
