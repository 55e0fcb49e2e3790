/*
 * Compares thread identities: the application object's Qt thread with the current one, else an id
 * remembered once in a static.
 */
#include "platform/ui_thread.h"

#include <QCoreApplication>
#include <QThread>

#include <thread>

bool IsUserInterfaceThread() {
    if (QCoreApplication* app = QCoreApplication::instance()) return app->thread() == QThread::currentThread();
    static const std::thread::id first = std::this_thread::get_id();
    return first == std::this_thread::get_id();
}
