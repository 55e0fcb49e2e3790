// Stand-ins for register-screen steps that are not built yet; each is replaced where it is
// built.
#include "register/touch.h"

// The register window: nothing to refill until it is built.
CTouch Register;
void CTouch::FillCategoryButtons() {}
void CTouch::FillProductButtons() {}
void CTouch::SetFilterCaptions() {}
void CTouch::RefreshSale() {}
void CTouch::RefreshSalesList() {}
