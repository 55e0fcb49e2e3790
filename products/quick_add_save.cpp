// What "Add New Product" stores when it is saved, without its window.
#include <algorithm>
#include <limits>

#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/text.h"
#include "products/product_rules.h"
#include "products/quick_add.h"
#include "store/access_check.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sounds.h"
#include "store/vendors.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// AccessRefused is asked about this right when the first price is below zero.
constexpr int kRightNegativePrice = 87;
constexpr const char* kNewEntry = "* NEW *";
constexpr const char* kRenameFailed = "Exception error; Unable to rename file.";

void ShowUniqueRefusal() {
    const std::string item = TermTable.Term(70);
    AfxMessageBox("Must have a unique " + item + "\n\nThis " + item + " is already in use.");
}

// The id of a combo's row in a list; none for "* NEW *" or no row.
uint8_t ChosenId(const CListTable& list, const std::string& chosen) {
    // No choice and the placeholder both give id 0 before the list is touched, so "* NEW *" is
    // never looked up as a name.
    if (chosen.empty() || chosen == kNewEntry) return 0;
    std::lock_guard lock(CListTable::ListTableMutex());
    return list.GetID(chosen);
}

// A typed name wins while the list takes new names; otherwise the combo's row counts.
uint8_t ListEntry(CListTable& list, const std::string& listName, const std::string& typed, const std::string& chosen) {
    bool full = false;
    {
        // The lock covers only the count and ends with this block, before FindOrAdd and before
        // ChosenId, which takes the same mutex itself.
        std::lock_guard lock(CListTable::ListTableMutex());
        full = list.InUse() >= kListMaxEntries;
    }
    // A full list skips the add altogether. A failed add or an id of 0 falls through as well, so
    // in these cases the combo's row decides the id.
    if (!typed.empty() && !full) {
        bool failed = false;
        const uint8_t id = list.FindOrAdd(typed, listName, failed);
        if (!failed && id != 0) return id;
    }
    return ChosenId(list, chosen);
}

// Works as ListEntry does but without a look at the list's size: the typed name goes straight to
// FindOrAddVendor, and a failure or an id of 0 falls back to the row chosen from VendorList.
uint8_t SupplierEntry(const std::string& typed, const std::string& chosen) {
    if (!typed.empty()) {
        bool failed = false;
        const uint8_t id = FindOrAddVendor(typed, failed);
        if (!failed && id != 0) return id;
    }
    return ChosenId(VendorList, chosen);
}

int16_t CustomNumber(const std::string& text) {
    const long value = PlainWholeNumber(text);
    // Clamped before the narrowing cast, so that a value of 40000 is stored as 32767 and -40000 as
    // -32768 instead of wrapping round.
    return static_cast<int16_t>(std::clamp<long>(value, std::numeric_limits<int16_t>::min(),
                                                 std::numeric_limits<int16_t>::max()));
}

// The downloaded picture takes the stored name inside the picture folder; an existing file of
// that name is never replaced. The stored name, or "" after the message.
std::string TakePicture(const CQuickAddEntry& entry, std::string& from, std::string& to) {
    // Fitted to the record's Picture field before the rename, so that the file on disk and the
    // stored name are the same text.
    const std::string name = FieldFromBox(PictureFileName(entry.PictureName), sizeof CurrentProduct.Picture);
    const std::string folder = LocalSet.GetFileName("Picture");
    from = folder + (entry.PictureIsJpeg ? "temp.jpg" : "temp.gif");
    to = folder + name;
    // An empty name would make the target the bare folder, so it counts as a failed rename.
    // Clearing from tells SaveQuickAdd that there is no file to move back.
    if (name.empty() || !RenameFile(from, to)) {
        AfxMessageBox(kRenameFailed);
        from.clear();
        return {};
    }
    return name;
}

}  // namespace

std::string PictureFileName(const std::string& preset) {
    // Either kind of slash ends the folder part: "pics/a.gif" gives "a.gif", and "pics/" gives an
    // empty name, which TakePicture refuses.
    const size_t slash = preset.find_last_of("/\\");
    std::string name = slash == std::string::npos ? preset : preset.substr(slash + 1);
    // These two name folders, not files, so they are treated like no name.
    if (name == "." || name == "..") name.clear();
    return name;
}

// Makes its checks first, then fills the shared CurrentProduct and adds it; true only when the
// product was added. The defaults for the description and the item number are written into entry
// itself, so they are still there after a refused save.
bool SaveQuickAdd(CQuickAddEntry& entry) {
    if (entry.Description.empty()) entry.Description = TermTable.Term(153);
    // The right is asked for only when the price is negative, because && stops at the first false
    // part.
    if (ParseNumber(entry.Prices[0]) < 0 && AccessRefused(kRightNegativePrice)) return false;
    // The UPC stands in for a missing item number; the save is refused only when both are empty.
    if (entry.ItemNumber.empty()) entry.ItemNumber = entry.UPC;
    if (entry.ItemNumber.empty()) {
        AfxMessageBox("Must have a " + TermTable.Term(70) + ".");
        return false;
    }
    // The record keeps 17 characters: two typed numbers that share them are one item number.
    const std::string itemNumber = FieldFromBox(entry.ItemNumber, sizeof CurrentProduct.ItemNumber);
    bool stored = false;
    {
        // The index is locked just for the lookup and free again before the message box, which
        // waits for the user. Checking here refuses a known number before any list or picture file
        // is touched.
        std::lock_guard lock(ProductIndexMutex());
        stored = FindProductByItemNumber(itemNumber) >= 0;
    }
    if (stored) {
        ShowUniqueRefusal();
        return false;
    }

    CProduct& p = CurrentProduct;
    // From here on CurrentProduct holds the new entry, also when the save fails later. Fields not
    // set below keep their cleared values.
    p.Clear();
    // The record holds ids, not names, so a typed supplier, category, department or modifier must
    // be in its list before the product can refer to it.
    p.Vendors[0] = SupplierEntry(entry.NewSupplier, entry.ChosenSupplier);
    p.Category = ListEntry(CatList, "Product Cat", entry.NewCategory, entry.ChosenCategory);
    p.Department = ListEntry(DeptList, "Product Dept", entry.NewDepartment, entry.ChosenDepartment);
    // A row outside 0 to 7 leaves the cleared tax id in place.
    if (entry.TaxRow >= 0 && entry.TaxRow <= 7) p.TaxID = static_cast<uint8_t>(entry.TaxRow);
    // ModLists counts from 0 but ModListName from 1, hence m + 1 for the name of list m.
    for (int m = 0; m < kQuickAddModifiers; ++m)
        p.ModChoices[m] = ListEntry(ModLists[m], ModListName(m + 1), entry.NewModifiers[m], entry.ChosenModifiers[m]);
    std::string pictureFrom, pictureTo;
    // A picture that could not be renamed gives an empty name, and the product is still saved,
    // without a picture.
    if (!entry.PictureName.empty()) SetFieldText(p.Picture, TakePicture(entry, pictureFrom, pictureTo));

    SetFieldText(p.ItemNumber, itemNumber);
    SetFieldText(p.UPC, FieldFromBox(entry.UPC, sizeof p.UPC));
    SetFieldText(p.Description, FieldFromBox(entry.Description, sizeof p.Description));
    for (int i = 0; i < kQuickAddCustomTexts; ++i)
        SetFieldText(p.CustomTexts[i], FieldFromBox(entry.CustomTexts[i], sizeof p.CustomTexts[i]));
    SetFieldText(p.Manufacturer, FieldFromBox(entry.Manufacturer, sizeof p.Manufacturer));
    p.CustomInteger = CustomNumber(entry.CustomNumber);
    p.Cost = ParseNumber(entry.Cost);
    for (int level = 0; level < 3; ++level) p.Prices[level] = ParseNumber(entry.Prices[level]);
    p.SalePercent = ParseNumber(entry.SalePercent);
    p.Stock = ParseNumber(entry.Stock);
    p.SellMode = 0;

    uint16_t storedNumber = 0;
    // The index was unlocked after the check above, so the number may have been stored since; the
    // Stored outcome covers that case.
    const CProduct::AddOutcome outcome = p.AddUnlessStored(storedNumber);
    if (outcome == CProduct::AddOutcome::Added) return true;
    // Not stored: the picture waits under its download name for the next try.
    if (!pictureFrom.empty()) RenameFile(pictureTo, pictureFrom);
    // Only a duplicate number is explained here; any other outcome just returns false.
    if (outcome == CProduct::AddOutcome::Stored) ShowUniqueRefusal();
    return false;
}
