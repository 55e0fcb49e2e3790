/*
 * Takes an edited product through its checks into the store, asking the user wherever there is a
 * choice. After the checks common to both, a new product is added, or replaces the stored one that
 * has its item number, while an existing product is updated, or added if the update fails. The
 * activity log is written only once the store reports success. The caller's record is changed on
 * the way, and those changes remain even when the result is Stopped.
 */
#include "products/product_save.h"

#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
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

std::string SavedText(const CProduct& product, const char* outcome) {
    return StrFormatStr("Product ID: %s ", FieldText(product.ItemNumber)) + outcome;
}

// A 0 in either array is an unused place; one other number in AddOns or Parts is enough.
bool PointsSomewhere(const CProduct& product) {
    for (uint16_t n : product.AddOns)
        if (n != 0) return true;
    for (uint16_t n : product.Parts)
        if (n != 0) return true;
    return false;
}

CProductSaveResult Replace(CProduct& product, uint16_t storedNumber) {
    const std::string question =
        StrFormatStr("This %s already exist.\nWould you like to replace it?", TermTable.Term(kTermItemNumber));
    // Asked before the record is touched, so a No leaves its product number as it was.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return CProductSaveResult::Stopped;
    // Taking over the stored product's number is what makes the update below replace that product.
    product.ProductNumber = storedNumber;
    product.Options2 |= kUpdateFlag;
    if (!product.Update()) {
        AfxMessageBox(SavedText(product, "NOT Saved - ERROR."));
        return CProductSaveResult::Stopped;
    }
    Log(kActivityProductWritten);
    return CProductSaveResult::Replaced;
}

CProductSaveResult SaveNew(CProduct& product) {
    // Checked before anything is written, so a link product without a target never reaches the
    // add.
    if (product.SellMode == kSellModeLink && !PointsSomewhere(product)) {
        AfxMessageBox("This is a Link product.\n\nA Link product must point to something.\nIt must have either a "
                      "Add-on or Parts.");
        return CProductSaveResult::Stopped;
    }
    product.Options2 |= kUpdateFlag;
    uint16_t storedNumber = 0;
    // The test for a stored product and the add are one call, which leaves no gap between them
    // here. On Stored, storedNumber tells Replace which product to write over.
    switch (product.AddUnlessStored(storedNumber)) {
    case CProduct::AddOutcome::Added:
        Log(kActivityProductAdded);
        AfxMessageBox(SavedText(product, "Saved."));
        return CProductSaveResult::Added;
    case CProduct::AddOutcome::Stored:
        return Replace(product, storedNumber);
    case CProduct::AddOutcome::Failed:
        // Leaves the switch for the error message below; the other outcomes return from inside it.
        break;
    }
    AfxMessageBox(SavedText(product, "NOT Saved - ERROR."));
    return CProductSaveResult::Stopped;
}

CProductSaveResult SaveStored(CProduct& product) {
    product.Options2 |= kUpdateFlag;
    // A successful update is logged but shows no message, unlike the add of a new product.
    if (product.Update()) {
        Log(kActivityProductWritten);
        return CProductSaveResult::Written;
    }
    // A failed update is taken to mean that the product is not stored yet, so the user may add it
    // instead.
    if (AfxMessageBox("This looks like a new product?\nWould you like to create a new Product?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return CProductSaveResult::Stopped;
    if (!product.Add()) {
        AfxMessageBox(SavedText(product, "NOT Saved - ERROR."));
        return CProductSaveResult::Stopped;
    }
    Log(kActivityProductAdded);
    return CProductSaveResult::Written;
}

}  // namespace

CProductSaveResult SaveProduct(CProduct& product, bool newProduct) {
    // 0 stands for nothing selected. This is only a warning: the user may save without a
    // department or category.
    if (product.Department == 0 || product.Category == 0) {
        const std::string question = StrFormatStrStr(
            "To see this product in the Sales window,\na %s and %s must be selected.\n\nContinue with Save?",
            TermTable.Term(kTermDepartment), TermTable.Term(kTermCategory));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return CProductSaveResult::Stopped;
    }
    // The UPC stands in for a missing item number and stays in the caller's record. If it is empty
    // too, the same test again stops the save.
    if (product.ItemNumber[0] == 0) SetFieldText(product.ItemNumber, FieldText(product.UPC));
    if (product.ItemNumber[0] == 0) {
        AfxMessageBox(StrFormatStr("Please enter a %s", TermTable.Term(kTermItemNumber)));
        return CProductSaveResult::Stopped;
    }
    return newProduct ? SaveNew(product) : SaveStored(product);
}
