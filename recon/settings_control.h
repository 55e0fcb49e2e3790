#pragma once
// "Manager Control": the store's dashboard and its menus, run modally from the main window.
#include <cstdint>

class CWnd;

class CSettingsControl {
public:
    explicit CSettingsControl(CWnd* parent = nullptr);
    intptr_t DoModal();
};
