/*
 * Opens files and addresses and raises windows by title; ShellOpen asks an installed handler
 * before it touches the file system or the desktop.
 */
#include "platform/shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QWidget>
#include <QString>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/launch.h"
#include "platform/x11_windows.h"

namespace {
std::function<int(const std::string&)> shellHandler;
}

void SetShellOpenHandler(std::function<int(const std::string&)> handler) { shellHandler = std::move(handler); }

int ShellOpen(const std::string& target) {
    if (shellHandler) return shellHandler(target);
    if (target.empty()) return kStartNotFound;
    // A colon without a leading slash marks an address: "mailto:x" skips the file checks,
    // "/tmp/a:b" gets them.
    const bool isAddress = target.find(':') != std::string::npos && target.front() != '/';
    if (!isAddress) {
        struct stat st {};
        if (stat(target.c_str(), &st) != 0) return kStartNotFound;
        if (access(target.c_str(), R_OK) != 0) return kStartAccessDenied;
        // Directories usually carry the execute bit too, so the regular-file test keeps them going
        // to the desktop instead of StartProgram.
        if (S_ISREG(st.st_mode) && access(target.c_str(), X_OK) == 0) return StartProgram({target});
    }
    const QUrl url = isAddress ? QUrl(QString::fromStdString(target)) : QUrl::fromLocalFile(QString::fromStdString(target));
    return QDesktopServices::openUrl(url) ? kStartDone : kShellNoAssociation;
}

bool RaiseWindowTitled(const std::string& title) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden windows are passed over, even with the right title.
        if (!window->isVisible() || window->windowTitle().toStdString() != title) continue;
        window->raise();
        window->activateWindow();
        return true;
    }
    return RaiseX11ClientTitled(title);
}
