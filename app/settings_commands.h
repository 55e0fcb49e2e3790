#pragma once
// The settings, product, customer and tool commands of the menus that open one window each:
// the right each checks, whether the level and user are put back after it, the window and what
// follows it. A command whose window is not in the program yet is greyed in the menus.
#include <cstdint>
#include <functional>

#include "platform/wintypes.h"

class CMenu;

// What a command does after its window closes.
enum class CAfterStep : uint8_t {
    None,
    RestorePrinter,    // the window selected printer slots to list their fonts
    RefreshTaxes,      // after OK, with the register open: its sale lines
    RefreshButtons,    // with the register open: category and product buttons, filter captions
    ReloadSale,        // an open sale reloaded from its invoice, then the register refreshed
    TellReopen,        // with the register open: it shows the change only when opened again
    RefreshRegister,   // after OK, with the register open: its lines, panel, layout and list
};

// Menu entries of windows that no other menu id names.
constexpr UINT ID_CUSTOMERS_LIST_BUILDER = 33362;
// The web generator; no window of the program is that yet.
constexpr UINT ID_TOOLS_WEBGEN = 33363;

constexpr int kNoRight = -1;
constexpr int kNoTableKind = -1;

struct CSettingsCommand {
    UINT Id;
    int Right;         // kNoRight: no check
    bool KeepLevel;    // the level and user are put back after the window
    int TableKind;     // the named list a "Add or Edit" window edits; kNoTableKind for others
    CAfterStep After;
    intptr_t (*Window)(const CSettingsCommand&);  // null: the window is not in the program yet
};

// The row of a command id; null when the id is not one of these commands.
const CSettingsCommand* FindSettingsCommand(UINT id);
// The common form: remember the level (when kept), check the right, run the window, the step
// after it, then put the level back. A refused check ends it with the level as the refusal left it.
void RunSettingsCommand(const CSettingsCommand& command, const std::function<intptr_t()>& window);
// Greys the commands whose window is not in the program yet.
void GreyMissingSettingsCommands(CMenu& menu);
// Recipe Builder: the menu's check, then the opening routine's own check, which passes without
// a second password once the first raised the level.
void OpenRecipeBuilder(const std::function<intptr_t()>& window);
