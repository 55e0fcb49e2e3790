/*
 * Puts a message to whoever can answer it: the hook if one is set, else the active test driver,
 * else a person at a Qt box. Where no box can be seen, the text goes to stderr and the cautious
 * button is the answer. The low four bits of the type choose the buttons, the next four the icon.
 */
#include "platform/msgbox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>
#include <mutex>

#include "platform/layer_qt.h"
#include "platform/testdriver.h"
#include "platform/text.h"

namespace {
std::mutex handlerMutex;
MessageBoxHandler handler;

// The answer of a box that nobody can see: its cautious button.
int Cautious(unsigned type) {
    // MB_YESNO | MB_ICONQUESTION is 0x24: the mask leaves 4, so the answer is IDNO.
    unsigned buttons = type & 0x0F;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : (buttons == MB_OKCANCEL ? IDCANCEL : IDOK);
}
}  // namespace

void SetMessageBoxHandler(MessageBoxHandler h) {
    std::lock_guard<std::mutex> lock(handlerMutex);
    handler = std::move(h);
}

int AfxMessageBox(const std::string& text, unsigned type) { return MessageBox(text, "Tillora", type); }

int MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    MessageBoxHandler h;
    {
        // The hook is copied under the lock but called outside it, so it may set another hook or
        // open a box itself without a deadlock.
        std::lock_guard<std::mutex> lock(handlerMutex);
        h = handler;
    }
    if (h) return h(text, caption, type);
    if (CTestDriver* driver = CTestDriver::Active()) return driver->AnswerMessageBox(text, caption, type);

    unsigned buttons = type & 0x0F;
    // Without a QApplication no widget can be made, and on the offscreen platform exec would wait
    // for a click that nobody can give.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "%s\n", Utf8FromAnsi(text).c_str());
        return Cautious(type);
    }
    // Like every modal window, the box disables only the window it belongs to.
    QMessageBox box(WindowLayer::DialogOwner());
    box.setWindowModality(Qt::WindowModal);
    box.setWindowTitle(ShownTitle(caption));
    box.setText(QText(text));
    switch (type & 0xF0) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (buttons) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return IDOK;
    }
}
