#pragma once
// Inside the window layer only: what every control family shares (controls.cpp). Nothing outside
// platform/ includes this.
#include <QPalette>
#include <functional>
#include <string>

#include "platform/layer_qt.h"

// Every control widget carries this: the record it belongs to and a count of changes made by
// code, which tell the parent nothing (the user's changes do).
struct ControlBase {
    int Quiet = 0;
    WindowRecord* Rec(const QWidget* self) const { return WindowLayer::Record(WindowLayer::HandleOf(self)); }
    void Tell(const QWidget* self, UINT code) const {
        if (Quiet) return;
        if (WindowRecord* r = Rec(self)) WindowLayer::Notify(*r, code);
    }
    LRESULT TellHeader(const QWidget* self, NMHDR& header) const {
        if (Quiet) return 0;
        WindowRecord* r = Rec(self);
        return r ? WindowLayer::NotifyHeader(*r, header) : 0;
    }
};

struct QuietScope {
    ControlBase* Base;
    explicit QuietScope(QWidget* w) : Base(dynamic_cast<ControlBase*>(w)) {
        if (Base) ++Base->Quiet;
    }
    ~QuietScope() {
        if (Base) --Base->Quiet;
    }
};

// Palette colours from the parent's OnCtlColor, set only when they change (a change repaints).
void ApplyCtlColors(QWidget* w, UINT kind, QPalette::ColorRole textRole, QPalette::ColorRole backRole);

template <class T>
T* Widget(const CWnd* wnd) {
    return dynamic_cast<T*>(WindowLayer::ControlWidget(wnd));
}

QImage IconImage(HICON icon);

// Case-blind 1252 order for sorted lists (combo and list boxes).
int SortedPlace(int count, const std::function<std::string(int)>& textAt, const std::string& text, bool descending = false);
int FindIn(int count, const std::function<std::string(int)>& textAt, int start, const std::string& text, bool exact);
