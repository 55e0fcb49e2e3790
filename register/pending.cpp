// Stand-ins for register-screen steps that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "register/function_popups.h"

// The recipe window of "Options": not in the program yet.
void RunRecipeWindow(CWnd*) { AfxMessageBox("This is not available yet."); }
bool RecipeWindowAvailable() { return false; }

void OpenFunctionWindow(CTouch&, uint8_t) { AfxMessageBox("This is not available yet."); }
