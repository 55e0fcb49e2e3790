// Tillora: the program's entry.
#include "app/progress.h"
#include "app/startup.h"
#include "platform/application.h"
#include "register/hooks.h"

int main(int argc, char** argv) {
    PlatformInit(argc, argv);
    UseProgressWindow();
    SetDialogsWaitForTheirUser(true);
    InstallRegisterOperations();
    return App.InitInstance();
}
