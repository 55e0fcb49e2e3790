// Tillora: the program's entry.
#include "app/progress.h"
#include "app/startup.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    PlatformInit(argc, argv);
    UseProgressWindow();
    SetDialogsWaitForTheirUser(true);
    return App.InitInstance();
}
