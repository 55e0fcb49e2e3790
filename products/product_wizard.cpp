/*
 * Runs the choice of ways to make a product. Full and basic edit first ask ProductLimitReached,
 * then open an editor over this window, which stays open afterwards. A finished matrix instead
 * closes it with IDOK, and RunProductWizard hands the matrix number to its caller.
 */
#include "products/product_wizard.h"

#include "platform/msgbox.h"
#include "products/matrix.h"
#include "products/product_edit.h"
#include "products/product_simple_edit.h"
#include "resources/product_wizard.h"
#include "store/products.h"

BEGIN_MESSAGE_MAP(CProductWizard, CDialog)
    ON_BN_CLICKED(IDC_WZ_FULL_EDIT, OnFullEdit)
    ON_BN_CLICKED(IDC_WZ_BASIC_EDIT, OnBasicEdit)
    ON_BN_CLICKED(IDC_WZ_CASE, OnCase)
    ON_BN_CLICKED(IDC_WZ_BULK, OnBulk)
    ON_BN_CLICKED(IDC_WZ_KIT, OnKit)
    ON_BN_CLICKED(IDC_WZ_MATRIX, OnMatrix)
END_MESSAGE_MAP()

bool ProductLimitReached() {
    {
        // The block ends the lock before the message box, so the index is not held while the user
        // reads.
        std::lock_guard lock(ProductIndexMutex());
        if (ProductIndex.Count < kMaxProducts) return false;
    }
    AfxMessageBox("The maximum number of products has been reached!\n\n");
    return true;
}

CProductWizard::CProductWizard(CWnd* parent) : CDialog(IDD_PRODUCT_WIZARD, parent) {}

void CProductWizard::OnFullEdit() {
    if (ProductLimitReached()) return;
    CProductEdit edit(this);
    edit.OpenNew();
    edit.DoModal();
}

void CProductWizard::OnBasicEdit() {
    if (ProductLimitReached()) return;
    CProductSimpleEdit edit(this);
    edit.State = kSimpleNewProduct;
    edit.DoModal();
}

void CProductWizard::OnCase() { DefineCaseProduct(this); }
void CProductWizard::OnBulk() { DefineBulkProduct(this); }
void CProductWizard::OnKit() { DefineKitProduct(this); }

void CProductWizard::OnMatrix() {
    CMatrixNew matrix(this);
    if (matrix.DoModal() != IDOK) return;
    // Stored before EndDialog, since RunProductWizard reads it only after IDOK.
    MatrixNumber = matrix.MatrixNumber;
    EndDialog(IDOK);
}

uint16_t RunProductWizard(CWnd* parent) {
    CProductWizard wizard(parent);
    return wizard.DoModal() == IDOK ? wizard.MatrixNumber : 0;
}
