#pragma once
// The favourites: eight large buttons of favourite products in two sets. A click chooses the
// product and closes the window; a click with Shift held, or on an empty slot, picks the product
// the slot holds in "Find Product".
#include <cstdint>
#include <memory>
#include <string>

#include "platform/button.h"
#include "platform/picture.h"
#include "platform/wnd.h"
#include "register/arrange.h"

class CTouchFavorites : public CDialog {
public:
    explicit CTouchFavorites(CWnd* parent = nullptr);
    ~CTouchFavorites() override;

    uint16_t ChosenProduct = 0;

protected:
    BOOL OnInitDialog() override;
    void FillSlots();
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnSlot(UINT id);
    void OnSet1();
    void OnSet2();

    std::string Captions[kFavoriteSlots];
    std::string Pictures[kFavoriteSlots];
    std::unique_ptr<CPicture> Loaded[kFavoriteSlots];
    CButtonST Cancel;
    DECLARE_MESSAGE_MAP()
};

// Runs the favourites over parent: the product chosen, 0 for none.
uint16_t ChooseFavorite(CWnd* parent);
