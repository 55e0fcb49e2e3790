/*
 * Keeps menus as trees of plain items and draws them with Qt, as a window's menu bar or as a
 * pop-up. A pop-up item owns its submenu, which points back to its parent. A table records which
 * windows show which top menu: a change in the tree climbs to the top and rebuilds the bars listed
 * there. A chosen entry reaches its window as WM_COMMAND, or goes back to the caller as its id.
 */
#include "platform/menu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <unordered_map>

#include "platform/layer_qt.h"
#include "platform/testdriver.h"

namespace {
// Which menu a menu bar shows, so that changes to the menu rebuild it.
std::unordered_map<const CMenu*, std::vector<HWND>>& Shown() {
    static std::unordered_map<const CMenu*, std::vector<HWND>> shown;
    return shown;
}

void Fill(QMenu* q, const CMenu& menu, HWND target);

QAction* MakeAction(QObject* parent, const CMenu::Item& item, HWND target) {
    auto* a = new QAction(MnemonicText(item.Text), parent);
    a->setEnabled(!(item.Flags & (MF_GRAYED | MF_DISABLED)));
    if (item.Flags & MF_CHECKED) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    UINT id = item.Id;
    // The handle, not the window, is captured and looked up at the click, so an entry whose window
    // no longer resolves does nothing.
    QObject::connect(a, &QAction::triggered, parent, [target, id] {
        if (CWnd* w = CWnd::FromHandle(target)) w->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
    return a;
}

void Fill(QMenu* q, const CMenu& menu, HWND target) {
    for (const auto& item : menu.Items()) {
        if (item.Flags & MF_SEPARATOR) {
            q->addSeparator();
        } else if (item.Popup) {
            QMenu* sub = q->addMenu(MnemonicText(item.Text));
            sub->setEnabled(!(item.Flags & (MF_GRAYED | MF_DISABLED)));
            Fill(sub, *item.Popup, target);
        } else {
            q->addAction(MakeAction(q, item, target));
        }
    }
}

void AddItem(std::vector<CMenu::Item>& list, size_t at, const CMenuTemplateItem& t, CMenu* parent);
void FromTemplate(CMenu& menu, const std::vector<CMenuTemplateItem>& items);
}  // namespace

// The friend through which the template builders reach a menu's private members; it stands outside
// the unnamed namespace because the friend declaration names a global struct.
struct MenuLayer {
    static void SetParent(CMenu& menu, CMenu* parent) { menu.Parent = parent; }
    static void SetMade(CMenu& menu) { menu.Made = true; }
    static std::vector<CMenu::Item>& ListOf(CMenu& menu) { return menu.List; }
};

namespace {
void AddItem(std::vector<CMenu::Item>& list, size_t at, const CMenuTemplateItem& t, CMenu* parent) {
    CMenu::Item item;
    item.Text = t.Text;
    item.Id = t.Id;
    item.Flags = t.Flags;
    if (t.Text.empty() && t.Id == 0 && t.Items.empty()) item.Flags |= MF_SEPARATOR;
    if (!t.Items.empty()) {
        item.Popup = std::make_unique<CMenu>();
        item.Popup->CreatePopupMenu();
        // The parent link lets Changed climb from here to the top. The submenu sits behind a
        // pointer, so its address holds when the list grows and moves its items.
        MenuLayer::SetParent(*item.Popup, parent);
        FromTemplate(*item.Popup, t.Items);
        item.Flags |= MF_POPUP;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
}

void FromTemplate(CMenu& menu, const std::vector<CMenuTemplateItem>& items) {
    for (const auto& t : items) AddItem(MenuLayer::ListOf(menu), MenuLayer::ListOf(menu).size(), t, &menu);
}
}  // namespace

void BuildMenuBar(WindowRecord& rec) {
    QWidget* frame = rec.Frame;
    if (!frame) return;
    // Leaving every list before joining one keeps a window under a single menu, without duplicates
    // when its bar is rebuilt.
    for (auto& [menu, windows] : Shown()) std::erase(windows, rec.Handle);
    if (!rec.Menu) {
        if (rec.MenuBar) rec.MenuBar->hide();
        return;
    }
    Shown()[rec.Menu].push_back(rec.Handle);
    if (!rec.MenuBar) rec.MenuBar = new QMenuBar(frame);
    rec.MenuBar->clear();
    HWND target = rec.Handle;
    for (const auto& item : rec.Menu->Items()) {
        if (item.Popup) {
            QMenu* sub = rec.MenuBar->addMenu(MnemonicText(item.Text));
            sub->setEnabled(!(item.Flags & (MF_GRAYED | MF_DISABLED)));
            Fill(sub, *item.Popup, target);
        } else if (!(item.Flags & MF_SEPARATOR)) {
            rec.MenuBar->addAction(MakeAction(rec.MenuBar, item, target));
        }
    }
    rec.MenuBar->show();
}

UINT RunPopupMenu(CMenu& menu, QPoint at) {
    QMenu q;
    // Stays 0 when the menu is dismissed. The handlers write to it by reference, which works
    // because exec returns only once the menu has closed.
    UINT chosen = 0;
    for (const auto& item : menu.Items()) {
        if (item.Flags & MF_SEPARATOR) {
            q.addSeparator();
            continue;
        }
        if (item.Popup) {
            QMenu* sub = q.addMenu(MnemonicText(item.Text));
            for (const auto& inner : item.Popup->Items()) {
                if (inner.Flags & MF_SEPARATOR) {
                    sub->addSeparator();
                    continue;
                }
                QAction* a = sub->addAction(MnemonicText(inner.Text));
                a->setEnabled(!(inner.Flags & (MF_GRAYED | MF_DISABLED)));
                UINT id = inner.Id;
                QObject::connect(a, &QAction::triggered, &q, [&chosen, id] { chosen = id; });
            }
            continue;
        }
        QAction* a = q.addAction(MnemonicText(item.Text));
        a->setEnabled(!(item.Flags & (MF_GRAYED | MF_DISABLED)));
        if (item.Flags & MF_CHECKED) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        UINT id = item.Id;
        QObject::connect(a, &QAction::triggered, &q, [&chosen, id] { chosen = id; });
    }
    q.exec(at);
    return chosen;
}

CMenu::CMenu() = default;
// Drops the table entry, which would otherwise keep the address of a dead menu as its key.
CMenu::~CMenu() { Shown().erase(this); }

BOOL CMenu::LoadMenu(UINT resourceId) {
    const std::vector<CMenuTemplateItem>* t = FindMenuTemplate(resourceId);
    // Checked before the list is cleared, so an unknown resource leaves the present items alone.
    if (!t) return FALSE;
    List.clear();
    Made = true;
    FromTemplate(*this, *t);
    Changed();
    return TRUE;
}

BOOL CMenu::CreateMenu() {
    List.clear();
    Made = true;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

BOOL CMenu::DestroyMenu() {
    List.clear();
    Made = false;
    Changed();
    return TRUE;
}

// Tells whether the menu was created, not whether it has items: right after CreateMenu the answer
// is false though the list is empty.
bool CMenu::IsEmpty() const { return !Made; }

CMenu* CMenu::GetSubMenu(int position) {
    if (position < 0 || position >= static_cast<int>(List.size())) return nullptr;
    return List[static_cast<size_t>(position)].Popup.get();
}

int CMenu::GetMenuItemCount() const { return Made ? static_cast<int>(List.size()) : -1; }

UINT CMenu::GetMenuItemID(int position) const {
    if (position < 0 || position >= static_cast<int>(List.size())) return kMenuNotFound;
    const Item& item = List[static_cast<size_t>(position)];
    if (item.Popup) return kMenuNotFound;
    return item.Flags & MF_SEPARATOR ? 0 : item.Id;
}

// By position it looks in this menu's own list only; by command it goes depth first through the
// pop-ups and the first match wins. Pop-ups and separators never match an id. Owner and index tell
// which list holds the item, since it may lie in a submenu. The pointer holds only until that list
// changes.
CMenu::Item* CMenu::Find(UINT item, UINT flags, CMenu** owner, int* index) {
    if (flags & MF_BYPOSITION) {
        if (item >= List.size()) return nullptr;
        if (owner) *owner = this;
        if (index) *index = static_cast<int>(item);
        return &List[item];
    }
    for (size_t i = 0; i < List.size(); ++i) {
        Item& it = List[i];
        if (!it.Popup && !(it.Flags & MF_SEPARATOR) && it.Id == item) {
            if (owner) *owner = this;
            if (index) *index = static_cast<int>(i);
            return &it;
        }
        if (it.Popup)
            if (Item* found = it.Popup->Find(item, flags, owner, index)) return found;
    }
    return nullptr;
}

const CMenu::Item* CMenu::Find(UINT item, UINT flags) const { return const_cast<CMenu*>(this)->Find(item, flags); }

int CMenu::GetMenuString(UINT item, std::string& text, UINT flags) const {
    const Item* it = Find(item, flags);
    text = it ? it->Text : std::string();
    return it ? static_cast<int>(text.size()) : 0;
}

// kMenuNotFound has all bits set, so compare against it before testing a flag. A greyed and
// checked item gives 0x0001 | 0x0008 = 0x0009.
UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    const Item* it = Find(item, flags);
    if (!it) return kMenuNotFound;
    return it->Flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const std::string& text) {
    return InsertMenu(static_cast<UINT>(List.size()), flags | MF_BYPOSITION, id, text);
}

BOOL CMenu::InsertMenu(UINT item, UINT flags, UINT_PTR id, const std::string& text) {
    // The end of this menu is the fallback for an unknown command id and the limit for a position:
    // with three items, position 9 becomes 3. A command found in a submenu puts the new item
    // before it there.
    size_t at = List.size();
    CMenu* owner = this;
    if (flags & MF_BYPOSITION) {
        at = std::min<size_t>(item, List.size());
    } else {
        int index = 0;
        if (Find(item, flags, &owner, &index)) at = static_cast<size_t>(index);
        else owner = this;
    }
    Item added;
    added.Text = text;
    added.Id = static_cast<UINT>(id);
    added.Flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
    owner->List.insert(owner->List.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
    Changed();
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT item, UINT flags, UINT_PTR id, const std::string& text) {
    Item* it = Find(item, flags);
    if (!it) return FALSE;
    it->Text = text;
    if (!it->Popup) it->Id = static_cast<UINT>(id);
    // The state is replaced, not merged: a checked item modified with MF_STRING alone loses its
    // check. MF_POPUP stays because the submenu does.
    it->Flags = (it->Flags & MF_POPUP) | (flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR));
    Changed();
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT item, UINT flags) {
    CMenu* owner = nullptr;
    int index = -1;
    if (!Find(item, flags, &owner, &index) || !owner) return FALSE;
    // Erasing a pop-up item destroys its submenu too, so pointers got from GetSubMenu for it die
    // here.
    owner->List.erase(owner->List.begin() + index);
    Changed();
    return TRUE;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check) {
    // The one argument carries both the way to search and the new state: 0x0408 finds by position
    // (0x0400) and checks (0x0008).
    Item* it = Find(item, check);
    if (!it) return kMenuNotFound;
    UINT old = it->Flags & MF_CHECKED;
    it->Flags = (it->Flags & ~MF_CHECKED) | (check & MF_CHECKED);
    Changed();
    return old;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
    Item* it = Find(item, enable);
    if (!it) return kMenuNotFound;
    UINT old = it->Flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are cleared first, so MF_ENABLED, which is 0, enables the item whichever of them
    // was set.
    it->Flags = (it->Flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    Changed();
    return old;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd) {
    UINT chosen = 0;
    if (CTestDriver* d = CTestDriver::Active()) chosen = d->ChoosePopup(*this);
    else chosen = RunPopupMenu(*this, QPoint(x, y));
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen && wnd) wnd->SendMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

void CMenu::Changed() {
    CMenu* top = this;
    while (top->Parent) top = top->Parent;
    auto it = Shown().find(top);
    if (it == Shown().end()) return;
    // Works on a copy because BuildMenuBar takes the handle out of this very list and appends it
    // again. Windows that are gone or now have another menu are passed over.
    for (HWND h : std::vector<HWND>(it->second))
        if (WindowRecord* rec = WindowLayer::Record(h); rec && rec->Menu == top) BuildMenuBar(*rec);
}
