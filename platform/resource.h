#pragma once
// Resources as data: dialog templates in dialog units, menus and images, each registered under
// its resource number by a static object in a file of resources/ (or of a test), for example:
//
//     // resources/askname.cpp
//     #include "platform/resource.h"
//     #include "resources/askname.h"      // IDD_ASKNAME, IDC_ASKNAME_TEXT, ...
//     static const CDialogResource AskName({
//         IDD_ASKNAME, 0, 0, 186, 62, "Enter Name", DS_CENTER | WS_CAPTION | WS_SYSMENU,
//         "MS Sans Serif", 8, 0,
//         {
//             LText("Name:", IDC_STATIC, 7, 9, 30, 8),
//             EditText(IDC_ASKNAME_TEXT, 40, 7, 139, 14, ES_AUTOHSCROLL),
//             DefPushButton("OK", IDOK, 75, 41, 50, 14),
//             PushButton("Cancel", IDCANCEL, 129, 41, 50, 14),
//         }});
//
// A dialog unit is a quarter of the dialog font's average character width across and an
// eighth of its height down.
#include <functional>
#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/wintypes.h"

class CDC;

constexpr int IDC_STATIC = -1;

// The window class of a control.
enum class CtlKind {
    Button,      // push, default, check, radio, group box, owner-drawn (BS_ type)
    Static,      // text, frames, pictures (SS_ type)
    Edit,
    ComboBox,
    ListBox,
    ListView,    // report (LVS_REPORT) or icon view
    Tab,
    DateTime,
    MonthCal,
    Progress,
    ScrollBar,
};

struct CControlTemplate {
    int Id = IDC_STATIC;
    CtlKind Kind = CtlKind::Static;
    std::string Caption;        // 1252 text; "&" marks the mnemonic
    int X = 0, Y = 0, Cx = 0, Cy = 0;
    DWORD Style = 0;            // WS_ and the kind's own style bits
    DWORD ExStyle = 0;
};

struct CDialogTemplate {
    UINT Id = 0;
    int X = 0, Y = 0, Cx = 0, Cy = 0;
    std::string Caption;
    DWORD Style = 0;            // WS_CAPTION, WS_SYSMENU, DS_CENTER, WS_VISIBLE (modeless) ...
    std::string Face = "MS Sans Serif";
    int PointSize = 8;
    UINT MenuId = 0;            // a menu bar from the menu resources; 0 none
    std::vector<CControlTemplate> Controls;
    DWORD ExStyle = 0;          // WS_EX_TOPMOST ...
};

// The statements of a template, with the defaults the resource compiler gives them.
CControlTemplate PushButton(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style = 0);
CControlTemplate DefPushButton(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style = 0);
CControlTemplate CheckBox(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style = 0);
CControlTemplate AutoCheckBox(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style = 0);
CControlTemplate RadioButton(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style = 0);
CControlTemplate AutoRadioButton(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style = 0);
CControlTemplate GroupBox(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style = 0);
CControlTemplate LText(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style = 0);
CControlTemplate CText(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style = 0);
CControlTemplate RText(const std::string& text, int id, int x, int y, int cx, int cy, DWORD style = 0);
CControlTemplate EditText(int id, int x, int y, int cx, int cy, DWORD style = ES_AUTOHSCROLL);
CControlTemplate ComboBox(int id, int x, int y, int cx, int cy, DWORD style = CBS_DROPDOWNLIST);
CControlTemplate ListBox(int id, int x, int y, int cx, int cy, DWORD style = LBS_NOTIFY);
CControlTemplate ScrollBar(int id, int x, int y, int cx, int cy, DWORD style = SBS_VERT);
// Any other control: kind and style given in full (WS_CHILD and WS_VISIBLE are added).
CControlTemplate Control(const std::string& text, int id, CtlKind kind, DWORD style, int x, int y, int cx, int cy,
                         DWORD exStyle = 0);

// Registers a template under its id for the program's life.
struct CDialogResource {
    explicit CDialogResource(CDialogTemplate dialog);
};
// The ids of every registered template, in ascending order.
std::vector<UINT> DialogTemplateIds();

// ---- Menus ----
struct CMenuTemplateItem {
    std::string Text;           // "&Open\tCtrl+O"; empty with Id 0 is a separator
    UINT Id = 0;
    UINT Flags = 0;             // MF_GRAYED, MF_CHECKED
    std::vector<CMenuTemplateItem> Items;  // a pop-up when not empty
};
CMenuTemplateItem MenuItem(const std::string& text, UINT id, UINT flags = 0);
CMenuTemplateItem MenuSeparator();
CMenuTemplateItem Popup(const std::string& text, std::vector<CMenuTemplateItem> items);

struct CMenuResource {
    CMenuResource(UINT id, std::vector<CMenuTemplateItem> items);
};
const std::vector<CMenuTemplateItem>* FindMenuTemplate(UINT id);

// ---- Images (icons and bitmaps), drawn by code of our own at the size given ----
struct CImageResource {
    CImageResource(UINT id, int cx, int cy, std::function<void(CDC& dc, int cx, int cy)> paint);
};
// A new icon or bitmap from the image resources, null when there is none of that number.
HICON LoadIcon(UINT id);
HBITMAP LoadBitmap(UINT id);
