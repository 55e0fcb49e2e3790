#pragma once
// The test driver: window tests run on the offscreen platform with nobody at the screen. The
// driver answers message boxes (an unexpected one fails the test and shows its text), acts
// inside modal dialogs once they are up, chosen by template id or window class, steps timers
// and posted messages, and saves windows as PNG files.
//
//     CTestDriver driver(Fail);                      // Fail reports to the test framework
//     driver.ExpectMessageBox("Save changes?", IDYES);
//     driver.OnDialog(IDD_ASKNAME, [](CWindowProbe& d) {
//         d.SetText(IDC_ASKNAME_TEXT, "Sam");
//         d.Click(IDOK);
//     });
//     RunTheCommand();
//
// While a driver lives, timers do not run by themselves: the test fires them.
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/datetime.h"
#include "platform/wnd.h"

class CMenu;
class CFileDialog;
class CPrintDialog;

// Acts on a window as the user would, and reads its controls. Failures (a missing, hidden or
// disabled control) go to the driver's failure handler and return false.
class CWindowProbe {
public:
    explicit CWindowProbe(CWnd* wnd);
    CWnd* Window() const { return Wnd; }
    template <class T>
    T* As() const { return dynamic_cast<T*>(Wnd); }
    UINT TemplateId() const;

    bool SetText(int id, const std::string& text);  // typed: EN_CHANGE, CBN_EDITCHANGE
    bool Click(int id);
    bool ShiftClick(int id);  // a click with Shift held
    bool Check(int id, bool checked = true);
    bool PickRow(int id, int row);                  // list box, list view, combo, as a click
    bool PickText(int id, const std::string& text); // the row whose text is exactly this
    bool ClickCell(int id, int row, int column);    // a list view's cell, as a click
    bool DoubleClickRow(int id, int row);
    // A list view's column divider dragged until the column is width pixels wide.
    bool DragColumnDivider(int id, int column, int width);
    bool RightClickRow(int id, int row);
    bool RightClickCell(int id, int row, int column);  // a list view's cell, as a right-click
    bool SelectTab(int id, int index);
    bool SetDate(int id, const CDateTime& date);
    bool Scroll(int id, UINT code, int pos = 0);
    // The control takes the focus as after a click into it: its window becomes the active one
    // first, so that the control the focus leaves is told (EN_KILLFOCUS ...).
    bool Focus(int id);
    // The mouse pointer moved onto the centre of a control: the controls it leaves and enters
    // hear of it as of a real move, and GetCursorPos reads the new place.
    bool MoveMouse(int id);
    // The left mouse button pressed, the pointer moved (with the button held after a press)
    // and the button released, at client pixels of the window itself, as real mouse events.
    bool PressAt(CPoint at, bool shift = false);
    bool MoveTo(CPoint at);
    bool ReleaseAt(CPoint at);
    // A key pressed in the focused control (through PreTranslateMessage and the dialog's keys).
    bool Key(UINT vk, bool shift = false, bool control = false, bool alt = false);
    // Input as the window system delivers it, so that what a user meets applies: a window that
    // a modal dialog blocks gets none of it, and an open drop-down list takes the clicks. A
    // click presses and lets go over the control's centre; a click-to-focus window manager
    // makes its window the active one once the press has reached it (a blocked window stays
    // as it is). A combo box's row is picked as a mouse does it: a click opens the list and a
    // click on the row picks it. A key goes to the window that has the focus.
    bool ScreenClick(int id);
    bool ScreenPickRow(int id, int row);
    static void ScreenKey(UINT vk);
    // Keys as a keyboard-wedge scanner types them, all queued at once ("\r" is Enter), then run.
    bool TypeBurst(const std::string& keys);
    // A menu command of the window's menu bar (it must be there and enabled).
    bool Command(UINT id);
    void Close();  // the close box
    // The window manager resizing or maximising the window, not the program.
    void UserResize(int cx, int cy);
    void UserMaximize();

    std::string Caption() const;
    std::string Text(int id) const;
    bool Exists(int id) const;
    bool IsVisible(int id) const;
    bool IsEnabled(int id) const;
    int Checked(int id) const;
    int RowCount(int id) const;
    std::string RowText(int id, int row, int column = 0) const;
    int SelectedRow(int id) const;
    std::vector<int> SelectedRows(int id) const;
    int FocusedId() const;
    CRect ControlRect(int id) const;  // client pixels
    CSize ClientSize() const;
    // True when the window's outline holds the point of its frame (every point without one).
    bool OutlineHolds(int x, int y) const;
    int ProgressPos(int id) const;
    std::pair<int, int> ProgressRange(int id) const;
    bool SavePng(const std::string& path) const;

private:
    CWnd* Wnd;
};

class CTestDriver {
public:
    using FailureHandler = std::function<void(const std::string& message)>;
    explicit CTestDriver(FailureHandler onFailure);
    ~CTestDriver();
    CTestDriver(const CTestDriver&) = delete;
    CTestDriver& operator=(const CTestDriver&) = delete;
    static CTestDriver* Active();
    void Fail(const std::string& message) const;

    // Message boxes: expected ones are answered in order; with AnswerAllMessageBoxes every box is.
    void ExpectMessageBox(const std::string& textContains, int answer);
    void AnswerAllMessageBoxes(int answer);
    const std::vector<std::string>& MessageBoxTexts() const { return BoxTexts; }

    // Modal dialogs: the first waiting action that fits runs once the dialog is up. The action
    // ends the dialog; one left open is cancelled and fails the test. A dialog no action fits
    // fails the test and is cancelled.
    using DialogAction = std::function<void(CWindowProbe&)>;
    void OnDialog(UINT templateId, DialogAction action);
    template <class T>
    void OnDialog(DialogAction action) { OnDialogClass(typeid(T), std::move(action)); }
    void OnDialogClass(std::type_index windowClass, DialogAction action);
    const std::vector<UINT>& DialogsShown() const { return Shown; }

    // Everything no expectation or action fits is answered as a careful user would, failing
    // nothing: a dialog goes to fallback (without one, or when it leaves the dialog open, the
    // dialog is cancelled), a message box gets its cautious answer (No, Cancel, OK), a pop-up
    // menu chooses nothing, and the file and print dialogs and the folder browser are cancelled.
    // Each is noted in Answered(): what came and what it said.
    void AnswerEverything(DialogAction fallback = {});
    const std::vector<std::string>& Answered() const { return AnsweredList; }
    // An open window made from a template (modeless ones too); null when none is open.
    static CWnd* FindWindow(UINT templateId);
    // Every open top-level window, modal and modeless.
    static std::vector<CWnd*> OpenWindows();

    // Pop-up menus (the command chosen, 0 for none), file dialogs and the folder browser (the
    // path chosen, empty for Cancel). Without an answer they fail the test and cancel.
    void OnPopupMenu(std::function<UINT(const CMenu&)> choose);
    void OnFileDialog(std::function<std::string(const CFileDialog&)> answer);
    void OnFolderBrowser(std::function<std::string(const std::string& title)> answer);
    // The print dialog: the answer gives the printer's device text (empty for Cancel) and may
    // set the dialog's copies.
    void OnPrintDialog(std::function<std::string(CPrintDialog&)> answer);
    // Printer queues that stand in for CUPS queues while the driver lives: raw queues, so a
    // document on one leaves as one job of text-device bytes, as raw jobs do. Every job sent to
    // one is kept here in the order sent.
    struct PrinterJob {
        std::string Queue;
        std::string Title;
        std::string Bytes;
    };
    void AddPrinterQueue(const std::string& name);
    // A queue with a driver (a page printer's): raw jobs sent to it are kept as CUPS would pass
    // them to the printer; documents on it do not print here.
    void AddDriverQueue(const std::string& name);
    // The queue rejects every job from now on: none is kept.
    void RejectPrinterJobs(const std::string& name);
    const std::vector<PrinterJob>& PrinterJobs() const { return Jobs; }
    void ClearPrinterJobs() { Jobs.clear(); }

    // Delivers every posted message and pending event.
    void Pump();
    // How many times windows were painted while action ran: a window left alone paints none.
    int CountPaints(const std::function<void()>& action);
    struct TimerInfo {
        HWND Window;
        UINT_PTR Id;
        UINT Elapse;
    };
    std::vector<TimerInfo> Timers() const;
    bool HasTimer(const CWnd* wnd, UINT_PTR id) const;
    // Runs the timer's WM_TIMER now; false when the window has no such timer.
    bool FireTimer(CWnd* wnd, UINT_PTR id);
    // SetTimer fails while this is on.
    void FailTimers(bool fail) { TimersFail = fail; }
    bool TimersFailing() const { return TimersFail; }

    // The layer's hooks.
    int AnswerMessageBox(const std::string& text, const std::string& caption, unsigned type);
    bool RunDialogAction(CDialog* dialog);
    UINT ChoosePopup(const CMenu& menu);
    bool AnswerFileDialog(const CFileDialog& dialog, std::string& path);
    bool AnswerFolderBrowser(const std::string& title, std::string& path);
    bool AnswerPrintDialog(CPrintDialog& dialog, std::string& device);
    bool HasPrinterQueue(const std::string& name) const;
    bool HasDriverQueue(const std::string& name) const;
    bool AcceptsPrinterJobs(const std::string& name) const;
    const std::vector<std::string>& PrinterQueues() const { return Queues; }
    // False, keeping nothing, when the queue rejects jobs.
    bool SendPrinterJob(const std::string& queue, const std::string& title, const std::string& bytes);

private:
    struct Expected {
        std::string Text;
        int Answer;
    };
    struct Waiting {
        UINT TemplateId;
        std::type_index Class;
        DialogAction Action;
    };
    FailureHandler OnFailure;
    std::vector<Expected> Boxes;
    bool AnswerAll = false;
    int AllAnswer = 0;
    std::vector<std::string> BoxTexts;
    std::vector<Waiting> Dialogs;
    std::vector<UINT> Shown;
    std::vector<std::function<UINT(const CMenu&)>> Popups;
    std::vector<std::function<std::string(const CFileDialog&)>> Files;
    std::vector<std::function<std::string(const std::string&)>> Folders;
    std::vector<std::function<std::string(CPrintDialog&)>> Prints;
    std::vector<std::string> Queues;
    std::vector<std::string> DriverQueues;
    std::vector<std::string> RejectingQueues;
    std::vector<PrinterJob> Jobs;
    bool TimersFail = false;
    bool AnswerAny = false;
    DialogAction Fallback;
    std::vector<std::string> AnsweredList;
    CTestDriver* Previous;
};

// How many of the layer's own steps (the modal dialogs' turns) have run: a dialog that another
// covers waits for its turn without running it again and again.
size_t LayerStepsRun();

// Ends the worker threads Qt keeps idle in its global pool, so that a test about to fork a
// child does so from a process with one thread. False when one is still busy after a while.
bool EndIdleWorkerThreads();
