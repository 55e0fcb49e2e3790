#pragma once
// Menus: menu bars from the menu resources, pop-up menus at the cursor, items found by command
// id or by position. Captions keep "&" mnemonics and "\t" shortcut text.
#include <memory>
#include <string>
#include <vector>

#include "platform/wintypes.h"

class CWnd;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MFS_GRAYED = 0x0003;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;
constexpr UINT kMenuNotFound = 0xFFFFFFFF;
// Sent to the main window after a window's menu changed what it enables, lParam the CMenu*:
// the main window greys the entries whose commands it cannot run yet.
constexpr UINT WM_GREY_MISSING_COMMANDS = WM_APP + 30;

class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL LoadMenu(UINT resourceId);
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    bool IsEmpty() const;

    // The pop-up at a position; it belongs to this menu.
    CMenu* GetSubMenu(int position);
    int GetMenuItemCount() const;
    // The command id at a position; -1 for a pop-up, 0 for a separator.
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT item, std::string& text, UINT flags) const;
    UINT GetMenuState(UINT item, UINT flags) const;  // MF_ flags, kMenuNotFound when none

    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const std::string& text = "");
    BOOL InsertMenu(UINT item, UINT flags, UINT_PTR id = 0, const std::string& text = "");
    BOOL ModifyMenu(UINT item, UINT flags, UINT_PTR id = 0, const std::string& text = "");
    BOOL DeleteMenu(UINT item, UINT flags);
    BOOL RemoveMenu(UINT item, UINT flags) { return DeleteMenu(item, flags); }
    UINT CheckMenuItem(UINT item, UINT check);
    UINT EnableMenuItem(UINT item, UINT enable);

    // Shows the menu at a screen point; the chosen command goes to wnd as WM_COMMAND, or with
    // TPM_RETURNCMD comes back (0 when none was chosen).
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd);

    struct Item {
        std::string Text;
        UINT Id = 0;
        UINT Flags = 0;
        std::unique_ptr<CMenu> Popup;
    };
    const std::vector<Item>& Items() const { return List; }
    // Called after every change so that a menu bar showing this menu follows it.
    void Changed();

private:
    Item* Find(UINT item, UINT flags, CMenu** owner = nullptr, int* index = nullptr);
    const Item* Find(UINT item, UINT flags) const;

    bool Made = false;
    std::vector<Item> List;
    CMenu* Parent = nullptr;
    friend struct MenuLayer;
};
