#pragma once
// "New Product": the ways of making products, run modally from the "Products" window's New
// Product; it stays open for one product after another until Done.
#include <cstdint>

#include "platform/wnd.h"

class CProductWizard : public CDialog {
public:
    explicit CProductWizard(CWnd* parent = nullptr);
    // The matrix made from it; the wizard then closed with IDOK. 0 when none.
    uint16_t MatrixNumber = 0;

protected:
    void OnFullEdit();
    void OnBasicEdit();
    void OnCase();
    void OnBulk();
    void OnKit();
    void OnMatrix();
    DECLARE_MESSAGE_MAP()
};

// Returns the number of the product matrix the user made from it, 0 when none.
uint16_t RunProductWizard(CWnd* parent);

// The windows that define a case and its single, a bulk supply and its portion, and a kit.
void DefineCaseProduct(CWnd* parent);
void DefineBulkProduct(CWnd* parent);
void DefineKitProduct(CWnd* parent);

// The product index is full: no new product may be opened.
bool ProductLimitReached();
