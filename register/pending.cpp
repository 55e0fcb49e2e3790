// Stand-ins for register-screen steps that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "register/function_popups.h"
#include "register/mod_select.h"
#include "sale/sale.h"

// The register's modifier choice: nothing is chosen.
void CModSelect::SelectModifiers(CSale&, int16_t) {}

// Changing a line's modifiers: nothing is chosen.
void CModSelect::ChangeModifiers(CSale&, int16_t) {}

// The recipe window of "Options": not in the program yet.
void RunRecipeWindow(CWnd*) { AfxMessageBox("This is not available yet."); }
bool RecipeWindowAvailable() { return false; }
