/*
 * Builds dialog windows from templates on top of Qt widgets and runs them modally or modelessly.
 * CDialog::MakeWindow turns a template into a frame, a client area and child controls, tied
 * together by a WindowRecord; DoModal and Create then let OnInitDialog fill the controls before
 * the window shows. A modal dialog stays on modalStack and runs its own event loop until EndDialog
 * stores a result and leaves the loop. A posted quit cancels the whole stack and blocks new modal
 * dialogs until the outermost one has ended. Values pass between controls and variables through
 * UpdateData, and a failed exchange keeps OnOK from closing the dialog.
 */
#include "platform/wnd_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEventLoop>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/application.h"
#include "platform/testdriver.h"

// Converts dialog units to pixels: a horizontal unit is a quarter of BaseX, a vertical one an
// eighth of BaseY. With a base of 6 by 13, the point (20, 16) becomes (30, 26). MakeWindow must
// have set the base before this is called.
QPoint DialogPixels(const WindowRecord& rec, int x, int y) {
    return QPoint(MulDiv(x, rec.BaseX, 4), MulDiv(y, rec.BaseY, 8));
}

void SetFrameSize(WindowRecord& rec, int w, int h) {
    QWidget* f = rec.Frame;
    if (!f) return;
    // The wanted size is noted before the resize, so it is already in place if Qt delivers a
    // resize event during the call.
    if (auto* frame = dynamic_cast<DialogFrame*>(f)) frame->LayerSize = QSize(w, h);
    // Without WS_THICKFRAME the minimum and maximum size are pinned too, so the user cannot drag
    // the border.
    if (!(rec.Style & WS_THICKFRAME)) f->setFixedSize(w, h);
    else f->resize(w, h);
}

void ShowFrameState(QWidget* frame, Qt::WindowState state) {
    // Asking for the state the window manager just gave leaves its size to the window manager.
    auto* f = dynamic_cast<DialogFrame*>(frame);
    if (f && (frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) != state) {
        f->LayerState = state;
        f->StateFromWindowManager = false;
    }
    // The flag is up only during the show call, which lets events delivered inside it be told from
    // later ones.
    if (f) f->LayerChanging = true;
    switch (state) {
    case Qt::WindowMaximized: frame->showMaximized(); break;
    case Qt::WindowMinimized: frame->showMinimized(); break;
    default: frame->showNormal(); break;
    }
    if (f) f->LayerChanging = false;
}

// Gathers the handles that Tab can reach, in the order of Children. The list is made anew on each
// call, so a control that was hidden or disabled meanwhile drops out.
std::vector<HWND> TabStops(WindowRecord& dialog) {
    std::vector<HWND> stops;
    for (HWND h : dialog.Children) {
        WindowRecord* c = WindowLayer::Record(h);
        if (!c || !c->Frame) continue;
        // isVisibleTo asks whether the control would show if the client area did, so the answer
        // holds even while the dialog itself is still hidden.
        if ((c->Style & WS_TABSTOP) && c->Frame->isVisibleTo(dialog.Client) && c->Frame->isEnabled()) stops.push_back(h);
    }
    return stops;
}

// Returns the dialog's own child that holds the focus, or null. Qt's focusWidget remembers the
// focus of a window that is not active, so this also works for a dialog in the background.
WindowRecord* FocusedControl(WindowRecord& dialog) {
    QWidget* top = dialog.Frame;
    if (!top) return nullptr;
    QWidget* focus = top->focusWidget();
    if (!focus) return nullptr;
    HWND h = WindowLayer::HandleOf(focus);
    WindowRecord* rec = WindowLayer::Record(h);
    return rec && rec->Parent == dialog.Handle ? rec : nullptr;
}

namespace {
// The first tab stop takes the focus inside its window; the opening alone decides whether the
// window comes forward (a modeless window shown without activating stays behind).
void FocusFirstStop(WindowRecord& dialog) {
    const std::vector<HWND> stops = TabStops(dialog);
    WindowRecord* first = stops.empty() ? nullptr : WindowLayer::Record(stops.front());
    QWidget* control = first ? first->Frame.data() : nullptr;
    if (!control) return;
    if (QWidget* proxy = control->focusProxy()) control = proxy;
    control->setFocus(Qt::OtherFocusReason);
}
}  // namespace

// ---- Dialog templates ----
namespace {
// The map is created on first use, so a CDialogResource constructed during static initialisation
// finds it ready whatever the order of the source files.
std::unordered_map<UINT, CDialogTemplate>& Templates() {
    static std::unordered_map<UINT, CDialogTemplate> templates;
    return templates;
}
}  // namespace

CDialogResource::CDialogResource(CDialogTemplate dialog) {
    UINT id = dialog.Id;
    // Two templates under one number would make one window show another's controls.
    if (Templates().count(id)) {
        std::fprintf(stderr, "Dialog template %u is defined twice\n", id);
        std::abort();
    }
    Templates()[id] = std::move(dialog);
}

std::vector<UINT> DialogTemplateIds() {
    std::vector<UINT> ids;
    ids.reserve(Templates().size());
    for (const auto& [id, dialog] : Templates()) ids.push_back(id);
    // An unordered map has no dependable order; sorting gives callers the same sequence on each
    // run.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Null for an unknown number. The pointer stays good when more templates are added, because an
// unordered_map does not move its elements when it grows.
const CDialogTemplate* FindDialogTemplate(UINT id) {
    auto it = Templates().find(id);
    return it == Templates().end() ? nullptr : &it->second;
}

// ---- CDialog ----
namespace {
// The turns of modal dialogs that a dialog of their own covered, until they are on top again.
std::unordered_map<CDialog*, std::function<void()>>& WaitingTurns() {
    // The keys are plain pointers, so DoModal must erase its own entry before it returns;
    // otherwise a turn could be posted for a dialog that no longer exists.
    static std::unordered_map<CDialog*, std::function<void()>> waiting;
    return waiting;
}

// A posted quit, until the outermost modal dialog has ended; the code the program returns.
bool quitPosted = false;
int exitCode = 0;

// Moves the waiting turn back into the queue. The entry goes away with it, since a turn that finds
// its dialog covered again stores itself anew.
void PostWaitingTurn(CDialog* dialog) {
    auto it = WaitingTurns().find(dialog);
    if (it == WaitingTurns().end()) return;
    PostCall(std::move(it->second));
    WaitingTurns().erase(it);
}
}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnIdOk)
    ON_COMMAND(IDCANCEL, OnIdCancel)
END_MESSAGE_MAP()

void PostQuitMessage(int code) {
    quitPosted = true;
    exitCode = code;
    // The walk uses a copy, so changes to the stack during EndDialog cannot upset it. Each loop is
    // told to leave, and the nested DoModal calls then return from the innermost outwards.
    // Modeless dialogs are not touched.
    for (CDialog* dialog : std::vector<CDialog*>(modalStack)) dialog->EndDialog(IDCANCEL);
}

bool QuitPosted() { return quitPosted; }
// Reading the code also resets it, so a second call gives 0.
int TakeExitCode() { return std::exchange(exitCode, 0); }

CDialog::CDialog(UINT templateId, CWnd* parent) : TemplateId(templateId), ParentWnd(parent) {}

// Takes down a window that still exists, such as that of a modeless dialog, which EndDialog merely
// hides. The derived part of the object is gone by now, so virtual calls made while WM_DESTROY is
// handled stop at CDialog's own versions.
CDialog::~CDialog() {
    if (WindowLayer::Record(m_hWnd)) {
        HWND h = m_hWnd;
        SendMessage(WM_DESTROY);
        WindowLayer::Destroy(h);
    }
}

// Creates the window and its controls but leaves it hidden; the callers run OnInitDialog and show
// it. It returns FALSE, before changing anything, when the template is unknown or no QApplication
// exists.
BOOL CDialog::MakeWindow(CWnd* owner, bool modal) {
    const CDialogTemplate* t = FindDialogTemplate(TemplateId);
    if (!t || !qobject_cast<QApplication*>(QCoreApplication::instance())) return FALSE;
    Modal = modal;
    // Ended and Result are cleared so that an object whose earlier dialog has ended can open
    // again.
    Ended = false;
    Result = 0;

    auto* frame = new DialogFrame();
    auto* client = new DialogClient(frame);
    frame->Client = client;
    HWND h = WindowLayer::Register(frame, client);
    frame->Handle = h;
    client->Handle = h;
    WindowRecord& rec = *WindowLayer::Record(h);
    rec.TopLevel = true;
    rec.Style = t->Style;
    rec.ExStyle = t->ExStyle;
    rec.Id = static_cast<int>(t->Id);
    rec.Owner = owner ? owner->m_hWnd : nullptr;
    WindowLayer::Bind(rec, this);

    Qt::WindowFlags flags = Qt::Window;
    if (rec.Owner) flags = Qt::Dialog;
    if (t->Style & WS_CAPTION) {
        // CustomizeWindowHint switches off Qt's default title bar buttons, so that those the
        // template's styles ask for are added one by one.
        flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (t->Style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (t->Style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
        if (t->Style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if (t->ExStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
    if (t->ExStyle & WS_EX_TOOLWINDOW) flags |= Qt::Tool;
    if (t->ExStyle & WS_EX_NOACTIVATE) frame->setAttribute(Qt::WA_ShowWithoutActivating);
    frame->setWindowFlags(flags);
    frame->setWindowTitle(ShownTitle(t->Caption));
    if (modal) frame->setWindowModality(Qt::WindowModal);

    QFont font = PointFont(t->Face, t->PointSize);
    rec.TemplateFont = std::make_unique<CFont>();
    // CreatePointFont counts in tenths of a point, so a size of 8 is passed as 80.
    rec.TemplateFont->CreatePointFont(t->PointSize * 10, t->Face);
    client->setFont(font);
    frame->setFont(font);
    // The dialog units go by the face's own width: condensed to the template face's letters,
    // the texts draw narrower, and the windows keep the size they always had.
    QFont unit = font;
    unit.setStretch(QFont::Unstretched);
    QFontMetrics fm(unit);
    // The average letter width, rounded to the nearest pixel: the 52 letters divided by 26 give
    // twice the average, and adding 1 before halving rounds it. A total of 338 gives 13, then 14 /
    // 2 = 7.
    rec.BaseX = (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    rec.BaseY = fm.height();

    // Controls in template order, which is also the tab order; radio groups start at WS_GROUP.
    QButtonGroup* group = nullptr;
    for (const CControlTemplate& c : t->Controls) {
        QPoint p = DialogPixels(rec, c.X, c.Y);
        QPoint s = DialogPixels(rec, c.Cx, c.Cy);
        QWidget* w = CreateControlWidget(c, client, rec);
        if (!w) continue;
        HWND ch = WindowLayer::HandleOf(w);
        WindowRecord* child = WindowLayer::Record(ch);
        if (!child) continue;
        w->setGeometry(p.x(), p.y(), s.x(), ShownControlHeight(*child, s.y()));
        w->setVisible(c.Style & WS_VISIBLE);
        w->setEnabled(!(c.Style & WS_DISABLED));
        rec.Children.push_back(ch);
        // WS_GROUP on a control of whatever kind closes the running group, so the next radio
        // button starts a new one.
        if (c.Style & WS_GROUP) group = nullptr;
        DWORD type = c.Style & BS_TYPEMASK;
        if (c.Kind == CtlKind::Button && (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON)) {
            if (!group) group = new QButtonGroup(client);
            if (auto* b = dynamic_cast<QAbstractButton*>(w)) {
                // Qt would otherwise make all radio buttons under the client area exclude each
                // other, across the template's groups. The QButtonGroup does this per group
                // instead, and only for BS_AUTORADIOBUTTON; a plain BS_RADIOBUTTON is left for the
                // program to check and clear.
                b->setAutoExclusive(false);
                if (type == BS_AUTORADIOBUTTON) group->addButton(b);
            }
            child->RadioGroup = group;
        }
    }
    // The first default push button in template order supplies the default id; an id that is
    // already set is kept.
    for (HWND ch : rec.Children)
        if (WindowRecord* c = WindowLayer::Record(ch); c && c->Kind == CtlKind::Button &&
                                                       (c->Style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && !DefId)
            DefId = static_cast<UINT>(c->Id);

    QPoint size = DialogPixels(rec, t->Cx, t->Cy);
    if (t->MenuId) {
        auto menu = std::make_unique<CMenu>();
        if (menu->LoadMenu(t->MenuId)) {
            rec.Menu = menu.get();
            // The record keeps both a plain pointer to the menu in use and the ownership of the
            // template's menu, so the menu lives on after this block.
            rec.TemplateMenu = std::move(menu);
            BuildMenuBar(rec);
            frame->Bar = rec.MenuBar;
        }
    }
    int barHeight = frame->Bar ? frame->Bar->sizeHint().height() : 0;
    // The template's height does not include the menu bar, so the bar's height is added; otherwise
    // it would cover the bottom of the controls' area.
    SetFrameSize(rec, size.x(), size.y() + barHeight);
    frame->Layout();
    CRect area = GetWorkArea();
    if (t->Style & DS_CENTER) {
        frame->move(area.left + (area.Width() - frame->width()) / 2, area.top + (area.Height() - frame->height()) / 2);
    } else {
        QPoint origin(area.left, area.top);
        // Without DS_CENTER the template position counts from the top left of the owner's client
        // area, or of the work area when there is no owner. It is scaled with this dialog's own
        // font, not the owner's.
        if (WindowRecord* o = WindowLayer::Record(rec.Owner); o && o->Client) origin = o->Client->mapToGlobal(QPoint(0, 0));
        QPoint at = DialogPixels(rec, t->X, t->Y);
        frame->move(origin + at);
    }
    return TRUE;
}

// Copies the variables into the controls. TRUE asks the caller to focus the first tab stop; an
// override that sets the focus itself returns FALSE to keep it.
BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // When the exchange fails the dialog stays open, so the user can correct the entry.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Runs the dialog and returns what EndDialog was given. It returns -1 when the window could not be
// made, and IDCANCEL without opening anything while a quit is pending.
intptr_t CDialog::DoModal() {
    if (quitPosted) {
        // With no modal dialog open, no other DoModal is left to clear the flag, so this call uses
        // up the quit.
        if (modalStack.empty()) quitPosted = false;
        return IDCANCEL;
    }
    CWnd* owner = ParentWnd ? ParentWnd : AfxGetMainWnd();
    if (owner == this || (owner && !owner->IsWindow())) owner = nullptr;
    // The window the dialog disables while it runs: the one it was given, else the one the user
    // was in, as the window system the windows know picks it.
    QWidget* blocked = ParentWnd && ParentWnd != this && ParentWnd->IsWindow() ? WindowLayer::TopFrame(ParentWnd)
                                                                              : WindowLayer::DialogOwner();
    if (!MakeWindow(owner, true)) return -1;
    HWND h = m_hWnd;
    if (auto* frame = dynamic_cast<DialogFrame*>(WindowLayer::Record(h)->Frame.data()); frame && blocked != frame)
        frame->ModalOwner = blocked;
    // Pushed before OnInitDialog, so a dialog opened from there lies above this one and a quit
    // posted there reaches this one too.
    modalStack.push_back(this);
    CTestDriver* driver = CTestDriver::Active();
    BOOL focusFirst = OnInitDialog();
    // OnInitDialog may already have ended the dialog or destroyed its window; then it is neither
    // shown nor run. The record is looked up again by handle because an earlier pointer could be
    // stale.
    if (WindowLayer::Record(h) && !Ended) {
        WindowRecord* rec = WindowLayer::Record(h);
        rec->Frame->show();
        if (focusFirst) FocusFirstStop(*rec);
        // The test driver (or, with no one at the screen, the layer) takes its turn after the
        // messages that the dialog posted itself while it opened. A dialog that one of those
        // messages covered with a dialog of its own waits until it is on top again.
        UINT id = TemplateId;
        auto turn = std::make_shared<std::function<void()>>();
        // The function refers to itself only weakly: a shared pointer inside it would keep it
        // alive for good.
        std::weak_ptr<std::function<void()>> again = turn;
        *turn = [this, h, driver, id, again] {
            // The window is checked first because a posted turn can run after the dialog is gone,
            // and Ended may be read only while the object still exists.
            if (!WindowLayer::Record(h) || Ended) return;
            // Covered: the turn waits, posted no more, until the dialogs on top have ended.
            if (!modalStack.empty() && modalStack.back() != this) {
                if (auto next = again.lock()) WaitingTurns()[this] = *next;
                return;
            }
            // The turn goes to the driver only if it is still the one that was active when the
            // dialog opened.
            if (driver && CTestDriver::Active() == driver) {
                driver->RunDialogAction(this);
            } else if (Offscreen() && !DialogsWaitForTheirUser()) {
                std::fprintf(stderr, "Dialog %u opened with nobody to answer it: cancelled\n", id);
                EndDialog(IDCANCEL);
            }
        };
        PostCall(*turn);
        // A dialog ended while it was being shown or focused had no loop to leave, as Loop was
        // still null. Starting the loop now would wait for an exit that has already been asked
        // for.
        if (!Ended) {
            QEventLoop loop;
            Loop = &loop;
            loop.exec();
            Loop = nullptr;
        }
    }
    std::erase(modalStack, this);
    WaitingTurns().erase(this);
    // The outermost dialog took the quit; otherwise the one now on top takes its waiting turn.
    if (modalStack.empty()) quitPosted = false;
    else PostWaitingTurn(modalStack.back());
    // A handler may have destroyed the window during the loop, so the handle is tested again.
    // Result is read after PostNcDestroy, so an override used with a modal dialog must not delete
    // the object.
    if (WindowLayer::Record(h)) {
        SendMessage(WM_DESTROY);
        WindowLayer::Destroy(h);
        PostNcDestroy();
    }
    return Result;
}

// Opens the dialog modelessly and returns at once. A zero template id or a null parent keeps the
// one given to the constructor. Without WS_VISIBLE in the template the window exists but stays
// hidden until the caller shows it.
BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (templateId) TemplateId = templateId;
    if (parent) ParentWnd = parent;
    if (!MakeWindow(ParentWnd, false)) return FALSE;
    HWND h = m_hWnd;
    BOOL focusFirst = OnInitDialog();
    WindowRecord* rec = WindowLayer::Record(h);
    // OnInitDialog may have destroyed the window, which counts as a failed creation.
    if (!rec) return FALSE;
    if (rec->Style & WS_VISIBLE) {
        rec->Frame->show();
        if (focusFirst) FocusFirstStop(*rec);
    }
    return TRUE;
}

// Records the result but destroys nothing, so the handler that called it can still use the
// controls. A modal window is taken down by DoModal once its loop returns; a modeless one is
// hidden and lives until it is destroyed separately. During OnInitDialog only the Ended flag has
// an effect, since there is no loop yet.
void CDialog::EndDialog(int result) {
    Result = result;
    Ended = true;
    if (Modal) {
        if (Loop) static_cast<QEventLoop*>(Loop)->exit(0);
    } else if (WindowRecord* rec = WindowLayer::Record(m_hWnd); rec && rec->Frame) {
        rec->Frame->hide();
    }
}

// TRUE copies from the controls to the variables, FALSE the other way. A failure does not undo
// variables that were stored before it.
BOOL CDialog::UpdateData(BOOL save) {
    CDataExchange dx(this, save);
    DoDataExchange(&dx);
    return !dx.Failed;
}

void CDialog::NextDlgCtrl() {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return;
    std::vector<HWND> stops = TabStops(*rec);
    if (stops.empty()) return;
    WindowRecord* focus = FocusedControl(*rec);
    size_t at = 0;
    if (focus) {
        auto it = std::find(stops.begin(), stops.end(), focus->Handle);
        // The step wraps round: from the last of three stops, (2 + 1) % 3 gives the first. A focus
        // outside the stops also leads to the first.
        at = it == stops.end() ? 0 : (static_cast<size_t>(it - stops.begin()) + 1) % stops.size();
    }
    if (WindowRecord* next = WindowLayer::Record(stops[at]); next && next->Frame) next->Frame->setFocus(Qt::TabFocusReason);
}

void CDialog::PrevDlgCtrl() {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return;
    std::vector<HWND> stops = TabStops(*rec);
    if (stops.empty()) return;
    WindowRecord* focus = FocusedControl(*rec);
    size_t at = stops.size() - 1;
    if (focus) {
        auto it = std::find(stops.begin(), stops.end(), focus->Handle);
        // The first stop is handled apart because at is unsigned and 0 - 1 would wrap to a huge
        // index. With no focused control the last stop is taken.
        if (it != stops.end()) at = it == stops.begin() ? stops.size() - 1 : static_cast<size_t>(it - stops.begin()) - 1;
    }
    if (WindowRecord* prev = WindowLayer::Record(stops[at]); prev && prev->Frame) prev->Frame->setFocus(Qt::BacktabFocusReason);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (!control) return;
    if (WindowRecord* rec = WindowLayer::Record(control); rec && rec->Frame) rec->Frame->setFocus(Qt::TabFocusReason);
}

void CDialog::SetDefID(UINT id) { DefId = id; }
// An unset default id falls back to IDOK, so Return confirms even in a dialog without a default
// button.
UINT CDialog::GetDefID() const { return DefId ? DefId : IDOK; }

void CDialog::MapDialogRect(LPRECT rect) const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    // Before the window exists a base of 6 by 13 stands in, which turns 40 by 8 units into 60 by
    // 13 pixels.
    int bx = rec ? rec->BaseX : 6, by = rec ? rec->BaseY : 13;
    rect->left = MulDiv(rect->left, bx, 4);
    rect->right = MulDiv(rect->right, bx, 4);
    rect->top = MulDiv(rect->top, by, 8);
    rect->bottom = MulDiv(rect->bottom, by, 8);
}

void CDialog::MoveControl(int id, int dx) {
    CWnd* control = GetDlgItem(id);
    if (!control) return;
    WINDOWPLACEMENT place;
    control->GetWindowPlacement(&place);
    // Both edges move by the same amount, so the width stays as it was. The distance is applied as
    // given, not converted from dialog units.
    place.rcNormalPosition.left += dx;
    place.rcNormalPosition.right += dx;
    control->SetWindowPlacement(&place);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) { return IsDialogMessage(msg); }

// Handles the keyboard rules of a dialog: Tab, Return and Escape. TRUE means the key is used up;
// FALSE leaves it to the normal handling.
BOOL CDialog::IsDialogMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return FALSE;
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return FALSE;
    WindowRecord* target = WindowLayer::Record(msg->hwnd);
    // Only keys meant for the dialog or one of its direct children count.
    if (!target || (target->Handle != rec->Handle && target->Parent != rec->Handle)) return FALSE;
    bool ctrl = currentModifiers & Qt::ControlModifier;
    bool shift = currentModifiers & Qt::ShiftModifier;
    WindowRecord* focus = FocusedControl(*rec);
    switch (msg->wParam) {
    case VK_TAB:
        if (ctrl) return FALSE;
        // A multi-line edit with ES_WANTRETURN keeps Tab as well as Return for its own text.
        if (focus && focus->Kind == CtlKind::Edit && (focus->Style & ES_MULTILINE) && (focus->Style & ES_WANTRETURN))
            return FALSE;
        shift ? PrevDlgCtrl() : NextDlgCtrl();
        return TRUE;
    case VK_RETURN: {
        if (focus && focus->Kind == CtlKind::Edit && (focus->Style & ES_MULTILINE) && (focus->Style & ES_WANTRETURN))
            return FALSE;
        if (focus && focus->Kind == CtlKind::Button) {
            DWORD type = focus->Style & BS_TYPEMASK;
            // A focused push button takes Return ahead of the default button. Check boxes and
            // radio buttons are not in this list, so Return on them goes to the default.
            if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW) {
                WindowLayer::Notify(*focus, BN_CLICKED);
                return TRUE;
            }
        }
        UINT id = GetDefID();
        WindowRecord* def = WindowLayer::Control(this, static_cast<int>(id));
        // A disabled default button swallows the key, so Return cannot get round it.
        if (def && def->Frame && !def->Frame->isEnabled()) return TRUE;
        // The command is sent even when no control has this id, with a zero lParam, so OnOK can
        // still be reached through the message map.
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), def ? reinterpret_cast<LPARAM>(def->Handle) : 0);
        return TRUE;
    }
    case VK_ESCAPE: {
        // Escape acts as a click on IDCANCEL and works without such a button, but a disabled one
        // blocks it.
        WindowRecord* cancel = WindowLayer::Control(this, IDCANCEL);
        if (cancel && cancel->Frame && !cancel->Frame->isEnabled()) return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), cancel ? reinterpret_cast<LPARAM>(cancel->Handle) : 0);
        return TRUE;
    }
    default: return FALSE;
    }
}

// ---- Data exchange ----
void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // The first exchange attaches the object to the control; later ones find it has a window and
    // leave it alone.
    if (!control.IsWindow() && !control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd)) dx->Fail();
}

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
    // Remembered so that a DDV_MaxChars call after this one knows which control to focus.
    dx->LastControl = id;
    if (dx->m_bSaveAndValidate) value = dx->m_pDlgWnd->GetDlgItemText(id);
    else dx->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    if (!dx->m_bSaveAndValidate) {
        dx->m_pDlgWnd->SetDlgItemInt(id, value);
        return;
    }
    BOOL ok = FALSE;
    UINT v = dx->m_pDlgWnd->GetDlgItemInt(id, &ok, TRUE);
    // On a failed reading value keeps its old content, the user is told and the focus goes to the
    // field. The exchange itself runs on.
    if (!ok) {
        AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* c = dx->m_pDlgWnd->GetDlgItem(id)) c->SetFocus();
        dx->Fail();
        return;
    }
    value = static_cast<int>(v);
}

// Call it right after the DDX_Text of the same string, since it focuses the last control noted
// there. A text of exactly chars passes; a longer one is refused but is already stored in the
// variable.
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int chars) {
    // Only the first refusal is told: the exchange has failed already.
    if (!dx->m_bSaveAndValidate || dx->Failed || static_cast<int>(value.size()) <= chars) return;
    AfxMessageBox("Please enter no more than " + std::to_string(chars) + " characters.", MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* c = dx->m_pDlgWnd->GetDlgItem(dx->LastControl)) c->SetFocus();
    dx->Fail();
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    if (dx->m_bSaveAndValidate) value = static_cast<int>(dx->m_pDlgWnd->IsDlgButtonChecked(id));
    else dx->m_pDlgWnd->CheckDlgButton(id, static_cast<UINT>(value));
}

// Exchanges the position of the checked button within its group, counted from firstId: with the
// second of three checked, value becomes 1. Saving gives -1 when none is checked, and loading -1
// clears them all. It relies on Children being in template order.
void DDX_Radio(CDataExchange* dx, int firstId, int& value) {
    WindowRecord* first = WindowLayer::Control(dx->m_pDlgWnd, firstId);
    WindowRecord* parent = WindowLayer::Record(dx->m_pDlgWnd);
    if (!first || !parent) return;
    auto it = std::find(parent->Children.begin(), parent->Children.end(), first->Handle);
    int index = 0;
    if (dx->m_bSaveAndValidate) value = -1;
    for (; it != parent->Children.end(); ++it, ++index) {
        WindowRecord* c = WindowLayer::Record(*it);
        if (!c || c->Kind != CtlKind::Button) break;
        // The first button normally carries WS_GROUP itself, so the style ends the walk only from
        // the second one on.
        if (index > 0 && (c->Style & WS_GROUP)) break;
        auto* b = dynamic_cast<CButton*>(WindowLayer::ObjectOf(*c));
        if (dx->m_bSaveAndValidate) {
            if (b->GetCheck()) value = index;
        } else {
            b->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
        }
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    auto* combo = dynamic_cast<CComboBox*>(dx->m_pDlgWnd->GetDlgItem(id));
    // A missing combo box leaves index as it was and does not fail the exchange.
    if (!combo) return;
    if (dx->m_bSaveAndValidate) index = combo->GetCurSel();
    else combo->SetCurSel(index);
}

