#include "platform/application.h"

#include <QApplication>
#include <clocale>

void PlatformInit(int& argc, char** argv) {
    if (QCoreApplication::instance()) return;
    new QApplication(argc, argv);
    // Qt sets the process locale from the environment; file formats never rely on it
    // (they go through the C-locale number text), but keep LC_NUMERIC as C for any library that does.
    std::setlocale(LC_NUMERIC, "C");
}

bool PlatformReady() { return QCoreApplication::instance() != nullptr; }
