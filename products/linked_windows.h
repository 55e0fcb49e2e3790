#pragma once
// "Define Bulk Product", "Define a Case" and "Define Combo Kits": products linked to other
// products, defined without the product editor. Each stays open after a save so that several
// can be defined in a row; "Done" closes it.
//
//     CProductBulk bulk(this);
//     bulk.DoModal();
#include <cstdint>

#include "platform/combobox.h"
#include "platform/wnd.h"
#include "products/linked_products.h"
#include "store/products.h"

constexpr int kRightDefineLinked = 39;
constexpr int kDefineCase = 33223, kDefineBulk = 33224, kDefineKits = 33225;
// Runs the case, bulk or kit window for its command; false for any other command.
bool RunLinkedProductWindow(int command, CWnd* parent);

// The bulk and the case window: two products, the second linked to the first.
class CLinkedPairWindow : public CDialog {
public:
    CProduct Records[2];

protected:
    CLinkedPairWindow(UINT templateId, CLinkedKind kind, CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSave();
    void OnItemKillFocus(UINT id);
    void OnComboChosen(UINT id);
    DECLARE_MESSAGE_MAP()

    // Department, category and supplier into both records; the tax too, remembered.
    void CombosIntoRecords();
    void ShowLoaded(int n);

    CLinkedKind Kind;
    CComboBox Department, Category, Supplier, Tax;
};

class CProductBulk : public CLinkedPairWindow {
public:
    explicit CProductBulk(CWnd* parent = nullptr);
};

class CProductCase : public CLinkedPairWindow {
public:
    explicit CProductCase(CWnd* parent = nullptr);
};

class CProductComboKits : public CDialog {
public:
    explicit CProductComboKits(CWnd* parent = nullptr);
    CProduct Kit;

    void OnChooseParts();
    // The price and cost from the parts, shown in the Price and Cost boxes.
    void PriceFromParts();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSave();
    DECLARE_MESSAGE_MAP()

    CComboBox Department, Category, Supplier, Tax;
};
