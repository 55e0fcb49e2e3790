/*
 * Builds the Qt widget behind an edit control from its template and carries out the operations of
 * CEdit on it. The ES_MULTILINE style decides at creation between a single-line and a multi-line
 * widget. The CEdit methods then find out which one they have by a typed Widget lookup, and do
 * nothing or report zero when no lookup fits. Text that ReplaceSel puts into a multi-line edit
 * loses the "\r" of its line ends through ToLines; FromLines does the reverse.
 */
#include "platform/edit.h"

#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/edit_qt.h"

QWidget* MakeEditWidget(const CControlTemplate& t, QWidget* parent) {
    QWidget* w = nullptr;
    DWORD style = t.Style;
    if (style & ES_MULTILINE) {
        auto* e = new MultiEditWidget(parent);
        e->setReadOnly(style & ES_READONLY);
        // Either horizontal style turns wrapping off. ES_AUTOHSCROLL without WS_HSCROLL gives long
        // lines that follow the cursor but show no scroll bar.
        e->setLineWrapMode(style & (WS_HSCROLL | ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        e->setVerticalScrollBarPolicy(style & WS_VSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(style & WS_HSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        e->setTabChangesFocus(true);
        w = e;
    } else {
        auto* e = new EditWidget(parent);
        e->setReadOnly(style & ES_READONLY);
        e->setMaxLength(32767);
        if (style & ES_PASSWORD) {
            e->setEchoMode(QLineEdit::Password);
            e->setStyleSheet("lineedit-password-character: 42");
        }
        // The low two bits hold one alignment value, not separate flags, so they are compared as a
        // whole. Left needs no call, being Qt's default.
        if ((style & 3) == ES_RIGHT) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else if ((style & 3) == ES_CENTER) e->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        if (style & ES_NUMBER) e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
        if (style & ES_UPPERCASE) {
            e->Upper = true;
            // textEdited fires for the user's edits but not for setText, so the correction does
            // not call this handler again. setText moves the cursor to the end, hence the saved
            // position: "b" typed after the A of "AC" leaves the cursor at 2, before the C.
            QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& s) {
                if (s != s.toUpper()) {
                    int at = e->cursorPosition();
                    e->setText(s.toUpper());
                    e->setCursorPosition(at);
                }
            });
        }
        w = e;
    }
    w->setFocusPolicy(Qt::StrongFocus);
    return w;
}

std::string FromLines(const QString& text) {
    std::string ansi = AnsiText(text), out;
    out.reserve(ansi.size());
    for (char c : ansi) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}
QString ToLines(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    // Only a "\r" directly before "\n" is dropped: "a\r\nb\rc" becomes "a\nb\rc", and a "\r" that
    // ends the text stays.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
    return QText(plain);
}

// ---- CEdit ----
void CEdit::SetSel(int start, int end, BOOL) {
    if (auto* e = Widget<QLineEdit>(this)) {
        int n = static_cast<int>(e->text().size());
        if (start < 0) {
            e->deselect();
            return;
        }
        // A negative or too large end means the end of the text, so SetSel(0, -1) selects
        // everything.
        if (end < 0 || end > n) end = n;
        start = std::min(start, n);
        // Qt takes a start and a length: SetSel(2, 5) becomes setSelection(2, 3).
        e->setSelection(start, end - start);
        if (end == start) e->setCursorPosition(start);
    } else if (auto* m = Widget<QPlainTextEdit>(this)) {
        QTextCursor c = m->textCursor();
        int n = static_cast<int>(m->toPlainText().size());
        if (end < 0 || end > n) end = n;
        c.setPosition(std::clamp(start, 0, n));
        // The first setPosition also moved the anchor to start; keeping it there while the
        // position goes to end makes the selection.
        c.setPosition(end, QTextCursor::KeepAnchor);
        // textCursor() gave a copy, so the widget shows the new selection only once it is handed
        // back.
        m->setTextCursor(c);
    }
}

void CEdit::GetSel(int& start, int& end) const {
    start = end = 0;
    if (auto* e = Widget<QLineEdit>(this)) {
        if (e->hasSelectedText()) {
            start = e->selectionStart();
            end = start + static_cast<int>(e->selectedText().size());
        } else {
            // Without a selection both ends report the cursor, which the multi-line cursor does by
            // itself.
            start = end = e->cursorPosition();
        }
    } else if (auto* m = Widget<QPlainTextEdit>(this)) {
        start = m->textCursor().selectionStart();
        end = m->textCursor().selectionEnd();
    }
}

void CEdit::ReplaceSel(const std::string& text, BOOL) {
    if (auto* e = Widget<QLineEdit>(this)) e->insert(QText(text));
    else if (auto* m = Widget<QPlainTextEdit>(this)) m->insertPlainText(ToLines(text));
}

void CEdit::LimitText(int chars) {
    if (auto* e = Widget<QLineEdit>(this)) e->setMaxLength(chars <= 0 ? 32767 : chars);
    else if (auto* m = Widget<MultiEditWidget>(this)) m->Limit = chars;
}

int CEdit::GetLimitText() const {
    if (auto* e = Widget<QLineEdit>(this)) return e->maxLength();
    // A stored 0 means no limit was set and is reported as 32767, the length a single-line edit
    // starts with.
    if (auto* m = Widget<MultiEditWidget>(this)) return m->Limit ? m->Limit : 32767;
    return 0;
}

void CEdit::SetReadOnly(BOOL readOnly) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return;
    // The style in the window record and the widget's own flag must change together; without a
    // record neither is touched.
    if (readOnly) rec->Style |= ES_READONLY;
    else rec->Style &= ~ES_READONLY;
    if (auto* e = Widget<QLineEdit>(this)) e->setReadOnly(readOnly);
    else if (auto* m = Widget<QPlainTextEdit>(this)) m->setReadOnly(readOnly);
}

void CEdit::SetPasswordChar(char ch) {
    auto* e = Widget<QLineEdit>(this);
    if (!e) return;
    if (!ch) {
        e->setEchoMode(QLineEdit::Normal);
        return;
    }
    e->setEchoMode(QLineEdit::Password);
    // The style sheet wants the character's Unicode number, so ch is first converted to a QString:
    // '*' gives 42, as MakeEditWidget sets for ES_PASSWORD.
    e->setStyleSheet(QString("lineedit-password-character: %1").arg(QText(std::string(1, ch)).at(0).unicode()));
}

void CEdit::SetNoEcho() {
    if (auto* e = Widget<QLineEdit>(this)) e->setEchoMode(QLineEdit::NoEcho);
}

void CEdit::Wipe() {
    auto* e = Widget<QLineEdit>(this);
    if (!e) return;
    // text() shares the edit's own buffer: overwrite it in place before the edit lets it go.
    QString held = e->text();
    // constData does not detach; data() or operator[] would give held a buffer of its own, and the
    // spaces would miss the one the edit uses.
    auto* chars = const_cast<QChar*>(held.constData());
    for (qsizetype i = 0; i < held.size(); ++i) chars[i] = QChar(u' ');
    // setText, unlike clear, also drops the undo history that holds the typed characters.
    e->setText(QString());
}

int CEdit::GetLineCount() const {
    // Blocks are lines ended by a line break, not wrapped rows, and an empty document still has
    // one.
    if (auto* m = Widget<QPlainTextEdit>(this)) return m->document()->blockCount();
    return Widget<QLineEdit>(this) ? 1 : 0;
}

void CEdit::Clear() {
    if (auto* e = Widget<QLineEdit>(this)) e->del();
    else if (auto* m = Widget<QPlainTextEdit>(this)) m->textCursor().removeSelectedText();
}
