#pragma once
// The register's work that other parts of the register and the tenders build: they fill these
// hooks. A hook left empty plays the "chord": the register cannot do that yet.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "store/sounds.h"

class CTouch;

struct CRegisterHooks {
    // The operation of a function code; returns the next code to run (a toolbar's choice),
    // 0 when done.
    std::function<uint8_t(CTouch&, uint8_t code)> RunFunction;
    std::function<void(CTouch&)> Finish;
    std::function<void(CTouch&)> SendOrder;
    std::function<void(CTouch&)> RefreshSalesList;
    std::function<void(CTouch&)> SetFilterCaptions;
    // The panel, its categories and products, and the entry box's typed or scanned code.
    std::function<void(CTouch&)> FillCategoryButtons;
    std::function<void(CTouch&)> FillProductButtons;
    std::function<void(CTouch&)> TakeEntry;

};

// Fills the hooks that the register's own operations answer.
void InstallRegisterOperations();

extern CRegisterHooks RegisterHooks;
// The hooks as the register's own parts fill them.
CRegisterHooks BuiltRegisterHooks();

// Runs hook with the arguments, or plays the chord when it is empty.
template <class Hook, class... Args>
void CallHook(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
    else PlayChord();
}
