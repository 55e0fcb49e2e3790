#pragma once
// The touch register window: what other windows call of it.
class CTouch {
public:
    // Refill the category and product buttons and the filter captions, after the data folder
    // or the products changed.
    void FillCategoryButtons();
    void FillProductButtons();
    void SetFilterCaptions();
    // Show the current sale's lines and the open sales list again, after its taxes, formats or
    // customer changed.
    void RefreshSale();
    void RefreshSalesList();
};

// The one register window; shown while RegisterIsOpen is 1.
extern CTouch Register;
