// Stand-ins for register-screen steps that are not built yet; each is replaced where it is built.
#include "register/mod_select.h"
#include "sale/sale.h"

// The register's modifier choice: nothing is chosen.
void CModSelect::SelectModifiers(CSale&, int16_t) {}

// Changing a line's modifiers: nothing is chosen.
void CModSelect::ChangeModifiers(CSale&, int16_t) {}
