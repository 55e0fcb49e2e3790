/*
 * Makes the tab widget and carries out CTabCtrl's calls on it. Each call first finds the Qt widget
 * behind the control and returns -1, 0, FALSE or an empty string when there is none. Calls that
 * can move the current tab hold a QuietScope, since currentChanged is what makes TabWidget send
 * TCN_SELCHANGE.
 */
#include "platform/tab.h"

#include "platform/tab_qt.h"

QWidget* MakeTabWidget(const CControlTemplate& t, QWidget* parent) {
    auto* tab = new TabWidget(parent);
    tab->setFocusPolicy(t.Style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    return tab;
}

// ---- CTabCtrl ----
int CTabCtrl::InsertItem(int index, const std::string& text) {
    auto* t = Widget<TabWidget>(this);
    if (!t) return -1;
    QuietScope q(t);
    // Every tab owns an empty page, as QTabWidget has no tab without one. An index out of range
    // appends, and the result is where the tab landed.
    return t->insertTab(index, new QWidget(), MnemonicText(text));
}

BOOL CTabCtrl::DeleteItem(int index) {
    auto* t = Widget<TabWidget>(this);
    if (!t || index < 0 || index >= t->count()) return FALSE;
    QuietScope q(t);
    // The page is fetched before removeTab, which takes it out of the widget but does not delete
    // it.
    QWidget* page = t->widget(index);
    t->removeTab(index);
    delete page;
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
    auto* t = Widget<TabWidget>(this);
    if (!t) return FALSE;
    QuietScope q(t);
    while (t->count()) {
        QWidget* page = t->widget(0);
        t->removeTab(0);
        delete page;
    }
    return TRUE;
}

int CTabCtrl::GetItemCount() const {
    auto* t = Widget<QTabWidget>(this);
    return t ? t->count() : 0;
}

int CTabCtrl::GetCurSel() const {
    auto* t = Widget<QTabWidget>(this);
    return t ? t->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int index) {
    auto* t = Widget<TabWidget>(this);
    if (!t || index < 0 || index >= t->count()) return -1;
    int old = t->currentIndex();
    QuietScope q(t);
    t->setCurrentIndex(index);
    return old;
}

std::string CTabCtrl::GetItemText(int index) const {
    auto* t = Widget<QTabWidget>(this);
    return t && index >= 0 && index < t->count() ? AnsiText(t->tabText(index)) : std::string();
}

BOOL CTabCtrl::SetItemText(int index, const std::string& text) {
    auto* t = Widget<QTabWidget>(this);
    if (!t || index < 0 || index >= t->count()) return FALSE;
    t->setTabText(index, MnemonicText(text));
    return TRUE;
}
