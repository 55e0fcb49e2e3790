#include "products/state.h"

#include "products/add_on_edit.h"
#include "products/product_picture.h"
#include "products/quick_add.h"

void ResetProductsState() {
    AskAddOnGroupName = nullptr;
    LastProductPicture.clear();
}
