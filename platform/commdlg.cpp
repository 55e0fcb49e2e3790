/*
 * Asks the user for a file or folder and moves plain text to and from the clipboard. An active
 * test driver answers the dialogs first; without one, a program that cannot show widgets gets a
 * cancel, and otherwise a window-modal QFileDialog runs. DoModal empties Path before asking and
 * fills it only on IDOK, so the name, extension and title taken from it are empty after a cancel.
 * Options such as Title and InitialDir must therefore be set before DoModal, and the name parts
 * read after it.
 */
#include "platform/commdlg.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>

#include "platform/layer_qt.h"
#include "platform/testdriver.h"

namespace {
// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||" as Qt's "Text Files (*.txt);;All Files (*)".
QString QtFilter(const std::string& filter) {
    // The closing "||" leaves empty parts at the end: "Text|*.txt||" splits into "Text", "*.txt"
    // and two empty ones, and the empty name ends the loop.
    QStringList parts = QText(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString patterns = parts[i + 1];
        // Qt separates patterns by spaces, and its "*" also takes names without a dot.
        patterns.replace(';', ' ').replace("*.*", "*");
        QString name = parts[i];
        if (!name.contains('(')) name += " (" + patterns + ")";
        else name = name.left(name.indexOf('(')).trimmed() + " (" + patterns + ")";
        out << name;
    }
    return out.join(";;");
}

bool Headless() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }
}  // namespace

CFileDialog::CFileDialog(BOOL openFile, const std::string& defaultExt, const std::string& fileName, DWORD flags,
                         const std::string& filter, CWnd*)
    : OpenFile(openFile), DefaultExt(defaultExt), FileName(fileName), Flags(flags), Filter(filter) {}

intptr_t CFileDialog::DoModal() {
    Path.clear();
    std::string chosen;
    if (CTestDriver* d = CTestDriver::Active()) {
        if (!d->AnswerFileDialog(*this, chosen) || chosen.empty()) return IDCANCEL;
    } else if (Headless() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Widgets need a full QApplication, and on the offscreen platform a modal dialog would
        // wait for an answer nobody can give.
        return IDCANCEL;
    } else {
        QFileDialog dialog(WindowLayer::DialogOwner(), QText(Title));
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setAcceptMode(OpenFile ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(OpenFile && (Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!Filter.empty()) dialog.setNameFilter(QtFilter(Filter));
        if (!DefaultExt.empty()) dialog.setDefaultSuffix(QText(DefaultExt));
        // Qt asks before overwriting unless told not to, so the flag's absence is what needs
        // handling.
        if (!(Flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!InitialDir.empty()) dialog.setDirectory(QText(InitialDir));
        if (!FileName.empty()) dialog.selectFile(QText(FileName));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IDCANCEL;
        chosen = AnsiText(dialog.selectedFiles().front());
    }
    // A name typed without an extension gets the default one.
    size_t slash = chosen.find_last_of('/');
    // Only the last path part is searched for a dot: with "txt" as default, "/data/v1.2/report"
    // still becomes "/data/v1.2/report.txt".
    std::string name = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
    if (!DefaultExt.empty() && name.find('.') == std::string::npos) chosen += "." + DefaultExt;
    Path = chosen;
    return IDOK;
}

std::string CFileDialog::GetFileName() const {
    size_t slash = Path.find_last_of('/');
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

std::string CFileDialog::GetFileExt() const {
    std::string name = GetFileName();
    // The last dot counts: "a.tar.gz" has the extension "gz" and, in GetFileTitle, the title
    // "a.tar".
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const {
    std::string name = GetFileName();
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string BrowseForFolder(const std::string& title, const std::string& start, CWnd*) {
    std::string chosen;
    if (CTestDriver* d = CTestDriver::Active()) {
        if (!d->AnswerFolderBrowser(title, chosen)) return {};
    } else if (Headless() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return {};
    } else {
        QFileDialog dialog(WindowLayer::DialogOwner(), QText(title), QText(start));
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = AnsiText(dialog.selectedFiles().front());
    }
    // An empty result stays empty, so that a cancel is not mistaken for the root folder "/".
    if (!chosen.empty() && chosen.back() != '/') chosen += '/';
    return chosen;
}

BOOL SetClipboardText(const std::string& text) {
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) return FALSE;
    c->setText(QText(text));
    return TRUE;
}

std::string GetClipboardText() {
    QClipboard* c = QGuiApplication::clipboard();
    return c ? AnsiText(c->text()) : std::string();
}
