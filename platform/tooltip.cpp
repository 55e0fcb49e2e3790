/*
 * Keeps a list of controls with their tip texts and shows each text through the Qt widget's own
 * tooltip. The texts stay in the list while tips are switched off, so switching them on again can
 * bring them back.
 */
#include "platform/tooltip.h"

#include "platform/layer_qt.h"

// ---- CToolTipCtrl ----
BOOL CToolTipCtrl::Create(CWnd* parent, DWORD) {
    Parent = parent;
    return parent != nullptr;
}

BOOL CToolTipCtrl::AddTool(CWnd* control, const std::string& text) {
    QWidget* w = control ? WindowLayer::ControlWidget(control) : nullptr;
    if (!w) return FALSE;
    Tools.emplace_back(control, text);
    w->setToolTip(Active ? QText(text) : QString());
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(const std::string& text, CWnd* control) {
    for (auto& [c, t] : Tools)
        if (c == control) t = text;
    if (QWidget* w = control ? WindowLayer::ControlWidget(control) : nullptr) w->setToolTip(Active ? QText(text) : QString());
}

void CToolTipCtrl::DelTool(CWnd* control) {
    if (QWidget* w = control ? WindowLayer::ControlWidget(control) : nullptr) w->setToolTip(QString());
    // Erases every entry of the control, since AddTool appends without looking for an earlier one.
    std::erase_if(Tools, [control](const auto& t) { return t.first == control; });
}

void CToolTipCtrl::Activate(BOOL active) {
    Active = active;
    for (auto& [c, t] : Tools)
        if (QWidget* w = WindowLayer::ControlWidget(c)) w->setToolTip(active ? QText(t) : QString());
}

int CToolTipCtrl::SetMaxTipWidth(int width) { return width; }
