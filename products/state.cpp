/*
 * Empties LastProductPicture, so that no earlier picture carries over.
 */
#include "products/state.h"

#include "products/product_picture.h"
#include "products/quick_add.h"

void ResetProductsState() {
    LastProductPicture.clear();
}
