#include "platform/application.h"

#include <QApplication>
#include <atomic>
#include <clocale>

#include "platform/layer_qt.h"

namespace {
// Every event passes the window layer's hook once, before Qt hands it on (and, for keys,
// before Qt propagates it to the parents).
class CApplication : public QApplication {
public:
    CApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override {
        if (ApplicationEventHook && ApplicationEventHook(receiver, event)) return true;
        return QApplication::notify(receiver, event);
    }
};
}  // namespace

void PlatformInit(int& argc, char** argv) {
    if (QCoreApplication::instance()) return;
    new CApplication(argc, argv);
    // Qt sets the process locale from the environment; file formats never rely on it
    // (they go through the C-locale number text), but keep LC_NUMERIC as C for any library that does.
    std::setlocale(LC_NUMERIC, "C");
}

bool PlatformReady() { return QCoreApplication::instance() != nullptr; }

namespace {
std::atomic<bool> dialogsWait{false};
}

void SetDialogsWaitForTheirUser(bool wait) { dialogsWait = wait; }
bool DialogsWaitForTheirUser() { return dialogsWait; }

// The font library keeps a cache it never frees; the leak checker of the test build is told.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
