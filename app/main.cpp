// Tillora: the program's entry.
#include "app/services.h"
#include "app/startup.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    PlatformInit(argc, argv);
    SetDialogsWaitForTheirUser(true);
    InstallShellServices();
    // Runs once the shell services are installed; its result becomes the process's exit code.
    return App.InitInstance();
}
