/*
 * Decides how the simple editor's record reaches the product file: appended as new, written over
 * its own stored product, or written over another product that has the same item number. Both
 * entry points settle the item number and set the update flag before anything is written, then
 * branch on the state and on the number StoredNumber finds. WriteOver and AppendOrReplace do the
 * writing, log the activity and report failed writes, so their callers only translate the outcome.
 * The state turns to saved once a new product has been added or has replaced one.
 */
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "products/product_save.h"
#include "products/product_simple_edit.h"
#include "store/activitylog.h"
#include "store/products.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermItemNumber = 70;
constexpr int kTermDepartment = 58;
constexpr int kTermCategory = 45;
constexpr uint8_t kSellModeLink = 7;
constexpr uint8_t kUpdateFlag = 0x80;  // Options2: listed for the remote stores' updates

void Log(int code) { LogActivity(ActivitySaleCashier(), static_cast<uint8_t>(code), 1); }

void NotSaved(const CProduct& p) {
    AfxMessageBox(StrFormatStr("Product ID: %s ", FieldText(p.ItemNumber)) + "NOT Saved - ERROR.");
}

// True when at least one add-on or part is a real product number; zero marks an empty slot.
bool PointsSomewhere(const CProduct& p) {
    for (uint16_t n : p.AddOns)
        if (n != 0) return true;
    for (uint16_t n : p.Parts)
        if (n != 0) return true;
    return false;
}

bool AskReplace() {
    return AfxMessageBox(StrFormatStr("This %s already exist.\nWould you like to replace it?",
                                      TermTable.Term(kTermItemNumber)),
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The number of the stored product of the record's item number (case counting), 0 for none.
uint16_t StoredNumber(const CProduct& p) {
    // The lock is held over both the refresh and the lookup, because the position found is only
    // good for the index as it stands; the product number returned stays usable after the lock is
    // gone.
    std::lock_guard lock(ProductIndexMutex());
    RefreshProductIndex();
    const int at = FindProductByItemNumber(FieldText(p.ItemNumber));
    return at < 0 ? 0 : ProductIndexEntries[static_cast<size_t>(at)].Number;
}

// Writes the record over the product of that number; the stock of the stored one stays unless
// the box was edited, so that sales made meanwhile are not undone.
bool WriteOver(CProduct& p, uint16_t number, bool keepTypedStock) {
    // The record takes over the target's number, so Update writes to that product, and the record
    // belongs to it from then on.
    p.ProductNumber = number;
    if (!keepTypedStock) {
        CProduct stored;
        // If the window showed 10 and two were sold since, the stored 8 is written back and not
        // the 10.
        if (stored.ReadByNumber(number)) p.Stock = stored.Stock;
    }
    if (!p.Update()) {
        NotSaved(p);
        return false;
    }
    Log(kActivityProductWritten);
    return true;
}

// Makes sure there is an item number, borrowing the UPC when the box was left empty. With both
// empty it tells the user and returns false; first only changes the wording of that message.
bool TakeUpcAsItem(CProduct& p, bool first) {
    if (p.ItemNumber[0] == 0) SetFieldText(p.ItemNumber, FieldText(p.UPC));
    if (p.ItemNumber[0] != 0) return true;
    const std::string term = TermTable.Term(kTermItemNumber);
    AfxMessageBox(first ? StrFormatStr("Please enter a %s first", term) : StrFormatStr("Please enter a %s", term));
    return false;
}

enum class Append { Added, Replaced, Declined, Failed };

// Appends unless the item number is stored (decided inside the add's exclusive open); a stored
// one is replaced after the question.
Append AppendOrReplace(CProduct& p, bool ask) {
    uint16_t stored = 0;
    switch (p.AddUnlessStored(stored)) {
    case CProduct::AddOutcome::Added:
        Log(kActivityProductAdded);
        return Append::Added;
    case CProduct::AddOutcome::Stored:
        if (ask && !AskReplace()) return Append::Declined;
        // The typed stock is kept here, since it was entered for the record and not read from the
        // product being replaced.
        return WriteOver(p, stored, true) ? Append::Replaced : Append::Failed;
    case CProduct::AddOutcome::Failed:
        break;
    }
    NotSaved(p);
    return Append::Failed;
}

}  // namespace

CSimpleSaveResult SaveSimpleProduct(CProduct& p, uint8_t& state, bool stockEdited) {
    if (p.Department == 0 || p.Category == 0) {
        const std::string question = StrFormatStrStr(
            "To see this product in the Sales window,\na %s and %s must be selected.\n\nContinue with Save?",
            TermTable.Term(kTermDepartment), TermTable.Term(kTermCategory));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return CSimpleSaveResult::Stopped;
    }
    if (!TakeUpcAsItem(p, false)) return CSimpleSaveResult::Stopped;
    // Set before every write below, so the flag is stored together with the record.
    p.Options2 |= kUpdateFlag;

    if (state == kSimpleNewProduct) {
        // A new link product without a target is refused before anything is written.
        if (p.SellMode == kSellModeLink && !PointsSomewhere(p)) {
            AfxMessageBox("This is a Link product.\n\nA Link product must point to something.\nIt must have either a "
                          "Add-on or Parts.\nThis needs to be fixed in the Full Edit window.");
            return CSimpleSaveResult::Stopped;
        }
        switch (AppendOrReplace(p, true)) {
        case Append::Added:
            state = kSimpleSavedProduct;
            AfxMessageBox(StrFormatStr("Product ID: %s ", FieldText(p.ItemNumber)) + "Saved.");
            return CSimpleSaveResult::Added;
        case Append::Replaced:
            state = kSimpleSavedProduct;
            return CSimpleSaveResult::Written;
        // Declined and Failed both end here without a message; a failure has already been reported
        // further down.
        default:
            return CSimpleSaveResult::Stopped;
        }
    }

    // Three cases follow: the number still belongs to this record, it belongs to another product,
    // or nobody has it.
    const uint16_t stored = StoredNumber(p);
    if (stored != 0 && stored == p.ProductNumber) {
        if (AfxMessageBox("Update this record?", MB_YESNO | MB_ICONQUESTION) != IDYES) return CSimpleSaveResult::Stopped;
        return WriteOver(p, stored, stockEdited) ? CSimpleSaveResult::Written : CSimpleSaveResult::Stopped;
    }
    // Another product's item number typed: that product is replaced, never given a twin.
    if (stored != 0) {
        if (!AskReplace()) return CSimpleSaveResult::Stopped;
        return WriteOver(p, stored, true) ? CSimpleSaveResult::Written : CSimpleSaveResult::Stopped;
    }
    // The item number is free, so the record is appended: a stored product 100 retyped as 200 adds
    // 200 and leaves 100 in the file. The add checks again, so a product stored since the lookup
    // still brings up the question.
    switch (AppendOrReplace(p, true)) {
    case Append::Added: return CSimpleSaveResult::Added;
    case Append::Replaced: return CSimpleSaveResult::Written;
    default: return CSimpleSaveResult::Stopped;
    }
}

// Unlike a plain save, this does not ask before updating the record's own product. The result only
// tells whether the full editor may open.
bool StoreForFullEdit(CProduct& p, uint8_t& state, bool stockEdited) {
    if (!TakeUpcAsItem(p, true)) return false;
    p.Options2 |= kUpdateFlag;
    if (state == kSimpleNewProduct) {
        switch (AppendOrReplace(p, true)) {
        case Append::Added:
        case Append::Replaced: state = kSimpleSavedProduct; return true;
        // Answering No writes nothing, yet the editor still opens, on the product already stored
        // under that item number. The state stays new.
        case Append::Declined: return true;
        case Append::Failed: return false;
        }
        return false;
    }
    const uint16_t stored = StoredNumber(p);
    if (stored != 0 && stored == p.ProductNumber) return WriteOver(p, stored, stockEdited);
    // The same rule for a saved record: No skips the write and returns true, and only a failed
    // write returns false.
    if (stored != 0) return !AskReplace() || WriteOver(p, stored, true);
    return AppendOrReplace(p, true) != Append::Failed;
}
