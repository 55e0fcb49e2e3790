#pragma once
// Saving a product from the product editor: the checks, the questions and the write, with
// the activity logged for what was written. The editor has copied its boxes into the product
// before it calls this.
#include <string>

struct CProduct;

enum class CProductSaveResult {
    Stopped,   // nothing more to do: a question was answered No, a check failed or a write failed
    Added,     // a new product was added: the editor stays open for the next one
    Replaced,  // a new product replaced the stored one of its item number: the editor stays open
    Written,   // a stored product was written: the editor closes
};

// newProduct: the editor makes a new product (it adds or replaces) rather than editing a
// stored one (written back under its product number).
CProductSaveResult SaveProduct(CProduct& product, bool newProduct);

// The activity codes of the log.
constexpr int kActivityProductAdded = 48;
constexpr int kActivityProductWritten = 49;
