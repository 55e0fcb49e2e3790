#include "app/startup.h"

#include "store/localset.h"

int RunStartup() {
    if (LocalSet.Load()) return 1;
    // The main window and the later start-up steps come here as they are built.
    return 0;
}
