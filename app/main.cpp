// Tillora: the program's entry. The start-up steps run in the order the main window gives them.
#include "app/startup.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    PlatformInit(argc, argv);
    return RunStartup();
}
