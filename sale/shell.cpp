/*
 * Builds the shared service record on first call, its services empty until assigned.
 */
#include "sale/shell.h"

CSaleShell& SaleShell() {
    static CSaleShell shell;
    return shell;
}
