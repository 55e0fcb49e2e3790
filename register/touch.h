#pragma once
// The touch register window: what other windows call of it.
class CTouch {
public:
    // Refill the category and product buttons and the filter captions, after the data folder
    // or the products changed.
    void FillCategoryButtons();
    void FillProductButtons();
    void SetFilterCaptions();
};

// The one register window; shown while RegisterIsOpen is 1.
extern CTouch Register;
