// Dialogs on the layer: templates in dialog units, modal runs, keys, posted messages, timers,
// commands up the owner chain and message boxes, all through the test driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>

#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/testdriver.h"
#include "platform/wnd.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "test_form.h"

namespace {

// The log less the opening's entries.
std::vector<std::string> Without(std::vector<std::string> log, const std::string& prefix) {
    std::erase_if(log, [&](const std::string& s) { return s.rfind(prefix, 0) == 0 || s == "name change"; });
    return log;
}

TEST(Dialog, ControlsSitWhereTheirDialogUnitsSay) {
    CUiDriver driver;
    CTestForm form;
    ASSERT_TRUE(form.Create());
    CRect unit(0, 0, 4, 8);
    form.MapDialogRect(&unit);
    // A quarter of the font's average width across and an eighth of its height down: about
    // 6 and 13 pixels for 8-point MS Sans Serif (Liberation Sans) at 96 pixels per inch.
    EXPECT_GE(unit.Width(), 5);
    EXPECT_LE(unit.Width(), 7);
    EXPECT_GE(unit.Height(), 12);
    EXPECT_LE(unit.Height(), 15);
    struct Case { int Id; int X, Y, Cx, Cy; };
    const Case kCases[] = {
        {IDC_NAME, 50, 7, 100, 14},
        {IDOK, 117, 129, 45, 14},
        {IDC_LIST, 92, 72, 121, 36},
    };
    CWindowProbe probe(&form);
    for (const auto& c : kCases) {
        // Place and size convert apart, as the platform makes the controls.
        CRect place(c.X, c.Y, c.Cx, c.Cy);
        form.MapDialogRect(&place);
        CRect expected(place.left, place.top, place.left + place.right, place.top + place.bottom);
        EXPECT_EQ(probe.ControlRect(c.Id), expected) << c.Id;
    }
    CRect client;
    form.GetClientRect(&client);
    CRect size(0, 0, 220, 150);
    form.MapDialogRect(&size);
    EXPECT_EQ(client.Width(), size.Width());
    EXPECT_EQ(client.Height(), size.Height());
}

TEST(Dialog, DriverActsAfterTheMessagesTheDialogPostedItself) {
    CUiDriver driver;
    CTestForm form;
    form.Name = "Sam";
    std::vector<std::string> seen;
    driver.OnDialog(IDD_TEST_FORM, [&](CWindowProbe& d) {
        seen = d.As<CTestForm>()->Log;
        EXPECT_EQ(d.Text(IDC_NAME), "Sam");
        EXPECT_EQ(d.Caption(), "Test Form");
        d.SetText(IDC_NAME, "Alex");
        d.Check(IDC_TAXABLE);
        d.Click(IDOK);
    });
    EXPECT_EQ(form.DoModal(), IDOK);
    // Filling the edit in OnInitDialog tells EN_CHANGE, as the platform's edits do.
    EXPECT_EQ(seen, (std::vector<std::string>{"name change", "init", "post 0:0", "post 1:7"}));
    EXPECT_EQ(form.Name, "Alex");
    EXPECT_EQ(form.Taxable, 1);
    EXPECT_FALSE(form.IsWindow());
}

// Opens a dialog of its own from a message it posted while it opened, before its own turn.
class CCoveredForm : public CTestForm {
public:
    std::function<void()> Cover;

protected:
    BOOL OnInitDialog() override {
        PostOnOpen = false;
        CTestForm::OnInitDialog();
        PostMessage(WM_APP + 21);
        return TRUE;
    }
    LRESULT OnCover(WPARAM, LPARAM) {
        Cover();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCoveredForm, CTestForm)
    ON_MESSAGE(WM_APP + 21, OnCover)
END_MESSAGE_MAP()

TEST(Dialog, ACoveredDialogWaitsForItsTurnWithoutTakingItAgainAndAgain) {
    CUiDriver driver;
    CCoveredForm outer;
    outer.Cover = [&] {
        CTestForm inner(&outer);
        EXPECT_EQ(inner.DoModal(), IDCANCEL);
    };
    size_t stepsWhileCovered = 0;
    // The dialog on top takes its turn first; the covered one only once it is on top again.
    driver.OnDialog(IDD_TEST_FORM, [&](CWindowProbe& d) {
        EXPECT_NE(d.Window(), &outer);
        const size_t before = LayerStepsRun();
        for (int i = 0; i < 20; ++i) driver.Pump();
        stepsWhileCovered = LayerStepsRun() - before;
        d.Click(IDCANCEL);
    });
    driver.OnDialog(IDD_TEST_FORM, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Window(), &outer);
        d.Click(IDOK);
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(stepsWhileCovered, 0u);
    EXPECT_EQ(driver.DialogsShown().size(), 2u);
}

// A sizable window that counts the window manager's sizing steps.
class CSizable : public CDialog {
public:
    CSizable() : CDialog(IDD_TEST_SIZABLE) {}
    int Sizings = 0;

protected:
    void OnSizing(UINT, LPRECT) { ++Sizings; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSizable, CDialog)
    ON_WM_SIZING()
END_MESSAGE_MAP()

TEST(Dialog, TheSizeAWindowManagerGivesAMaximisedWindowLaterReachesIt) {
    CUiDriver driver;
    CSizable window;
    ASSERT_TRUE(window.Create());
    CWindowProbe probe(&window);
    const CSize before = probe.ClientSize();
    // The window system gives the maximised size after ShowWindow has returned (a window
    // manager on X11 once it has placed the window): the window hears of it then, once.
    window.ShowWindow(SW_MAXIMIZE);
    for (int i = 0; i < 50 && probe.ClientSize().cx == before.cx; ++i) driver.Pump();
    driver.Pump();
    EXPECT_GT(probe.ClientSize().cx, before.cx);
    EXPECT_EQ(window.Sizings, 1);
    window.DestroyWindow();
}

TEST(Dialog, AWindowsFontIsItsTemplatesUntilOneIsSet) {
    CUiDriver driver;
    CTestForm form;
    form.PostOnOpen = false;
    ASSERT_TRUE(form.Create());
    CFont* font = form.GetFont();
    ASSERT_NE(font, nullptr);
    LOGFONT log{};
    ASSERT_TRUE(font->GetLogFont(&log));
    EXPECT_EQ(std::string(log.lfFaceName), "MS Sans Serif");
    CWnd* name = form.GetDlgItem(IDC_NAME);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetFont(), font);  // a control shows its window's font
    CFont big;
    big.CreatePointFont(160, "Arial");
    name->SetFont(&big);
    EXPECT_EQ(name->GetFont(), &big);
    EXPECT_EQ(form.GetFont(), font);
    form.SetFont(&big);
    EXPECT_EQ(form.GetFont(), &big);
    form.DestroyWindow();
}

// The templates' 8-point MS Sans Serif draws as narrow as on the window system the templates were
// made for, where A to Z and a to z take 291 pixels, while the dialog units keep the free face's
// own measure: a caption that fits its control there fits here (the headings the low-stock list
// and the purchase order give 51 and 45 pixels), and no window changes its size.
TEST(Dialog, TheTemplatesFaceDrawsAsNarrowAsItsOwnWithTheDialogUnitsKept) {
    CUiDriver driver;
    CTestForm form;
    form.PostOnOpen = false;
    ASSERT_TRUE(form.Create());
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    CFont arial;
    arial.CreatePointFont(80, "Arial");
    {
        CClientDC dc(&form);
        dc.SelectObject(form.GetFont());
        EXPECT_GE(dc.GetTextExtent(letters).cx, 280);
        EXPECT_LE(dc.GetTextExtent(letters).cx, 300);
        const struct {
            const char* Caption;
            int Column;
        } kHeadings[] = {{"Order Point", 51}, {"Indk.Pris", 45}};
        for (const auto& h : kHeadings) EXPECT_LE(dc.GetTextExtent(h.Caption).cx + 4, h.Column) << h.Caption;
        dc.SelectObject(&arial);
        EXPECT_GT(dc.GetTextExtent(letters).cx, 320);  // Arial keeps its own width
    }
    CRect unit(0, 0, 4, 8);
    form.MapDialogRect(&unit);
    EXPECT_EQ(unit.Width(), 6);
    EXPECT_EQ(unit.Height(), 12);
    form.DestroyWindow();
}

TEST(Dialog, EnterEscapeAndTabAsDialogsDoThem) {
    struct Case {
        const char* Name;
        int Focus;
        UINT Key;
        intptr_t Result;
        const char* Logged;
    };
    const Case kCases[] = {
        {"Enter in an edit presses the default button", IDC_NAME, VK_RETURN, IDOK, nullptr},
        {"Escape cancels", IDC_NAME, VK_ESCAPE, IDCANCEL, nullptr},
        {"Enter on a push button presses it", IDC_CLEAR, VK_RETURN, IDCANCEL, "clear"},
    };
    for (const auto& c : kCases) {
        CUiDriver driver;
        CTestForm form;
        driver.OnDialog(IDD_TEST_FORM, [&](CWindowProbe& d) {
            d.Focus(c.Focus);
            d.Key(c.Key);
            if (d.Window()->IsWindow() && !form.Log.empty() && form.Log.back() == "clear") d.Click(IDCANCEL);
        });
        EXPECT_EQ(form.DoModal(), c.Result) << c.Name;
        if (c.Logged) {
            EXPECT_EQ(form.Log.back(), c.Logged) << c.Name;
        }
    }
}

TEST(Dialog, TabMovesAlongTheTabStopsInTemplateOrder) {
    CUiDriver driver;
    CTestForm form;
    driver.OnDialog(IDD_TEST_FORM, [&](CWindowProbe& d) {
        EXPECT_EQ(d.FocusedId(), IDC_NAME);  // the first tab stop takes the focus
        d.Key(VK_TAB);
        EXPECT_EQ(d.FocusedId(), IDC_TAXABLE);
        d.Key(VK_TAB, true);
        EXPECT_EQ(d.FocusedId(), IDC_NAME);
        // The register's synthesised Tab goes the same way.
        SendKeyPress(VK_TAB);
        driver.Pump();
        EXPECT_EQ(d.FocusedId(), IDC_TAXABLE);
        d.Click(IDCANCEL);
    });
    form.DoModal();
}

TEST(Dialog, FocusMovesInsideModelessWindowsAsAfterAClickIntoThem) {
    CUiDriver driver;
    CTestForm first, second;
    first.PostOnOpen = second.PostOnOpen = false;
    ASSERT_TRUE(first.Create());
    ASSERT_TRUE(second.Create());
    first.ShowWindow(SW_SHOW);
    second.ShowWindow(SW_SHOW);
    driver.Pump();
    first.Log.clear();
    second.Log.clear();
    CWindowProbe a(&first), b(&second);
    auto focusLog = [](const CTestForm& form) {
        std::vector<std::string> log;
        for (const std::string& s : form.Log)
            if (s == "name entered" || s == "name left") log.push_back(s);
        return log;
    };
    ASSERT_TRUE(a.Focus(IDC_NAME));
    EXPECT_EQ(a.FocusedId(), IDC_NAME);
    ASSERT_TRUE(a.Focus(IDC_TAXABLE));
    EXPECT_EQ(focusLog(first), (std::vector<std::string>{"name entered", "name left"}));
    // Into the other window and out of its box by Tab, as the user would.
    second.Log.clear();
    ASSERT_TRUE(b.Focus(IDC_NAME));
    b.Key(VK_TAB);
    EXPECT_EQ(b.FocusedId(), IDC_TAXABLE);
    EXPECT_EQ(focusLog(second), (std::vector<std::string>{"name entered", "name left"}));
    // Back in the first window, its box is left when the focus goes to the other window.
    ASSERT_TRUE(a.Focus(IDC_NAME));
    ASSERT_TRUE(b.Focus(IDC_NAME));
    EXPECT_EQ(focusLog(first), (std::vector<std::string>{"name entered", "name left", "name entered", "name left"}));
    first.DestroyWindow();
    second.DestroyWindow();
}

TEST(Dialog, HandledKeysAreEatenAndKeypadKeysKeptApart) {
    CUiDriver driver;
    CTestForm form;
    driver.OnDialog(IDD_TEST_FORM, [&](CWindowProbe& d) {
        d.Focus(IDC_NAME);
        d.Key('A');
        d.Key(VK_F12);              // eaten by PreTranslateMessage
        d.Key(VK_ADD);              // keypad +
        d.Key(VK_OEM_PLUS, true);   // main-row + (shift and =)
        d.Key('E', false, true);    // Ctrl+E
        d.Key('F', false, false, true);  // Alt+F
        EXPECT_EQ(d.Text(IDC_NAME), "a++");
        d.Click(IDCANCEL);
    });
    form.DoModal();
    std::vector<std::string> keys;
    for (const auto& s : form.Log)
        if (s.rfind("key", 0) == 0 || s.rfind("syskey", 0) == 0) keys.push_back(s);
    EXPECT_EQ(keys, (std::vector<std::string>{"key 65", "key 123", "key 107", "key shift+187", "key ctrl+69",
                                              "syskey 70"}));
}

TEST(Dialog, PostedMessagesArriveInOrderFromAnyThread) {
    CUiDriver driver;
    CTestForm form;
    form.PostOnOpen = false;
    ASSERT_TRUE(form.Create());
    HWND h = form.GetSafeHwnd();
    form.PostMessage(0x8002, 1);
    std::thread worker([h] {
        for (int i = 2; i <= 4; ++i) ::PostMessage(h, 0x8002, i);
    });
    worker.join();
    form.PostMessage(0x8003, 9);
    EXPECT_EQ(form.SendMessage(WM_APP + 20, 5), 42);  // sent: handled at once by the map
    driver.Pump();
    EXPECT_EQ(Without(form.Log, "init"),
              (std::vector<std::string>{"sent 5", "post 2:1", "post 2:2", "post 2:3", "post 2:4", "post 3:9"}));
    form.DestroyWindow();
    EXPECT_FALSE(::PostMessage(h, 0x8000));
}

TEST(Dialog, TimersAreSetFiredAndKilledByTheTest) {
    CUiDriver driver;
    CTestForm form;
    form.PostOnOpen = false;
    ASSERT_TRUE(form.Create());
    EXPECT_EQ(form.SetTimer(1235, 60000), 1235u);
    ASSERT_TRUE(driver.HasTimer(&form, 1235));
    ASSERT_EQ(driver.Timers().size(), 1u);
    EXPECT_EQ(driver.Timers()[0].Elapse, 60000u);
    driver.FireTimer(&form, 1235);
    driver.FireTimer(&form, 1235);
    EXPECT_TRUE(form.KillTimer(1235));
    EXPECT_FALSE(driver.HasTimer(&form, 1235));
    EXPECT_FALSE(form.KillTimer(1235));
    driver.FailTimers(true);
    EXPECT_EQ(form.SetTimer(1236, 100), 0u);  // the caller reports "No timer is available"
    EXPECT_EQ(Without(form.Log, "init"), (std::vector<std::string>{"timer 1235", "timer 1235"}));
}

// Commands a window does not handle go to its owner, up to the main window.
class CChild : public CDialog {
public:
    explicit CChild(CWnd* parent) : CDialog(IDD_TEST_CHILD, parent) {}
    std::vector<std::string> Log;
    void OnZoom() { Log.push_back("child zoom"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CChild, CDialog)
    ON_COMMAND(ID_VIEW_ZOOM, OnZoom)
END_MESSAGE_MAP()

TEST(Dialog, CommandsNotHandledGoUpTheOwnerChain) {
    CUiDriver driver;
    CTestForm main;
    main.PostOnOpen = false;
    ASSERT_TRUE(main.Create());
    SetMainWindow(&main);
    CChild child(nullptr);  // no parent: the main window owns it
    driver.OnDialog(IDD_TEST_CHILD, [](CWindowProbe& d) {
        d.Command(ID_VIEW_ZOOM);  // the child's own
        d.Command(ID_VIEW_GRID);  // the main window's
        d.Click(IDOK);
    });
    EXPECT_EQ(child.DoModal(), IDOK);
    SetMainWindow(nullptr);
    EXPECT_EQ(child.Log, (std::vector<std::string>{"child zoom"}));
    EXPECT_EQ(Without(main.Log, "init"), (std::vector<std::string>{"grid"}));
}

// A modal dialog disables its owner and nothing else: a modeless window opened beside it takes
// clicks and keys, Escape included, through the window system's own input while the modal
// dialog runs on; the owner takes nothing until the dialog has ended.
TEST(Dialog, AModelessWindowBesideAModalDialogTakesClicksAndKeys) {
    CUiDriver driver;
    CTestForm main;
    main.PostOnOpen = false;
    ASSERT_TRUE(main.Create());
    main.ShowWindow(SW_SHOW);
    SetMainWindow(&main);
    CTestForm beside(&main);
    beside.PostOnOpen = false;
    ASSERT_TRUE(beside.Create());
    beside.ShowWindow(SW_SHOW);
    CTestForm modal(&main);
    modal.PostOnOpen = false;
    bool besideClosed = false;
    driver.OnDialog(IDD_TEST_FORM, [&](CWindowProbe& d) {
        CWindowProbe side(&beside), owner(&main);
        side.ScreenClick(IDC_CLEAR);
        side.ScreenClick(IDC_NAME);
        CWindowProbe::ScreenKey('A');
        EXPECT_EQ(side.Text(IDC_NAME), "a");
        owner.ScreenClick(IDC_CLEAR);
        CWindowProbe::ScreenKey(VK_ESCAPE);  // still the window beside's: the owner took no focus
        besideClosed = !beside.IsWindowVisible();
        d.Click(IDOK);
    });
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_TRUE(besideClosed);
    // What the clicks and keys did, without the focus moves.
    auto input = [](std::vector<std::string> log) {
        std::erase_if(log, [](const std::string& s) { return s != "clear" && s.rfind("key ", 0) != 0; });
        return log;
    };
    EXPECT_EQ(input(beside.Log), (std::vector<std::string>{"clear", "key 65", "key 27"}));
    EXPECT_EQ(input(main.Log), (std::vector<std::string>{}));
    CWindowProbe(&main).ScreenClick(IDC_CLEAR);
    EXPECT_EQ(input(main.Log), (std::vector<std::string>{"clear"}));
    SetMainWindow(nullptr);
}

TEST(Dialog, MessageBoxesAreAnsweredInOrder) {
    CUiDriver driver;
    driver.ExpectMessageBox("Save changes?", IDYES);
    driver.ExpectMessageBox("Really?", IDNO);
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(MessageBox("Really?", "Tillora", MB_YESNO), IDNO);
    EXPECT_EQ(driver.MessageBoxTexts(), (std::vector<std::string>{"Save changes?", "Really?"}));
}

TEST(Dialog, UnexpectedBoxesAndDialogsFailTheTest) {
    std::vector<std::string> failures;
    {
        CTestDriver driver([&](const std::string& m) { failures.push_back(m); });
        EXPECT_EQ(AfxMessageBox("Delete all?", MB_YESNO), IDNO);  // the cautious answer
        EXPECT_EQ(AfxMessageBox("Printed.", MB_OK), IDOK);
        CTestForm form;
        EXPECT_EQ(form.DoModal(), IDCANCEL);
        driver.OnDialog(IDD_TEST_FORM, [](CWindowProbe& d) { d.SetText(IDC_NAME, "left open"); });
        CTestForm other;
        EXPECT_EQ(other.DoModal(), IDCANCEL);
    }
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_NE(failures[0].find("Delete all?"), std::string::npos);
    EXPECT_NE(failures[1].find("Printed."), std::string::npos);
    EXPECT_NE(failures[2].find("unexpected dialog 9001"), std::string::npos);
    EXPECT_NE(failures[3].find("left open"), std::string::npos);
}

// A walk through windows nobody scripted: everything gets a careful answer and nothing fails.
TEST(Dialog, AnsweringEverythingCancelsWhatNoActionFitsAndFailsNothing) {
    std::vector<std::string> failures;
    std::vector<UINT> fallen;
    {
        CTestDriver driver([&](const std::string& m) { failures.push_back(m); });
        driver.AnswerEverything([&](CWindowProbe& d) {
            fallen.push_back(d.TemplateId());
            if (fallen.size() == 2) d.Click(IDOK);  // the fallback may end the dialog itself
        });
        EXPECT_EQ(AfxMessageBox("Delete all?", MB_YESNO), IDNO);
        EXPECT_EQ(AfxMessageBox("Go on?", MB_OKCANCEL), IDCANCEL);
        CTestForm cancelled, accepted;
        EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
        EXPECT_EQ(accepted.DoModal(), IDOK);
        driver.OnDialog(IDD_TEST_FORM, [](CWindowProbe& d) { d.Click(IDOK); });
        CTestForm expected;
        EXPECT_EQ(expected.DoModal(), IDOK) << "an action that fits still comes first";
        CFileDialog file(TRUE);
        EXPECT_EQ(file.DoModal(), IDCANCEL);
        EXPECT_EQ(driver.Answered().size(), 5u);
        EXPECT_NE(driver.Answered()[0].find("Delete all?"), std::string::npos);
        EXPECT_NE(driver.Answered()[2].find("dialog 9001"), std::string::npos);
        EXPECT_EQ(driver.Answered()[4], "file dialog");

        // Modeless windows are among the open windows while they are up.
        CTestForm modeless;
        modeless.PostOnOpen = false;
        ASSERT_TRUE(modeless.Create());
        const std::vector<CWnd*> open = CTestDriver::OpenWindows();
        EXPECT_NE(std::find(open.begin(), open.end(), &modeless), open.end());
        modeless.DestroyWindow();
        const std::vector<CWnd*> after = CTestDriver::OpenWindows();
        EXPECT_EQ(std::find(after.begin(), after.end(), &modeless), after.end());
    }
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(fallen, (std::vector<UINT>{IDD_TEST_FORM, IDD_TEST_FORM}));
}

TEST(Dialog, MessageBoxRecorderStillAnswersBeforeTheDriver) {
    CUiDriver driver;
    MessageBoxRecorder recorder(IDYES);
    EXPECT_EQ(AfxMessageBox("Go on?", MB_YESNO), IDYES);
    EXPECT_EQ(recorder.Texts, (std::vector<std::string>{"Go on?"}));
}

TEST(Dialog, CloseBoxCancelsAndEndDialogInInitSkipsTheWindow) {
    CUiDriver driver;
    CTestForm form;
    driver.OnDialog(IDD_TEST_FORM, [](CWindowProbe& d) { d.Close(); });
    EXPECT_EQ(form.DoModal(), IDCANCEL);

    struct CQuick : CDialog {
        CQuick() : CDialog(IDD_TEST_CHILD) {}
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            EndDialog(77);
            return TRUE;
        }
    } quick;
    EXPECT_EQ(quick.DoModal(), 77);
    EXPECT_EQ(driver.DialogsShown(), (std::vector<UINT>{IDD_TEST_FORM}));
}

TEST(Dialog, MissingTemplateGivesMinusOne) {
    CUiDriver driver;
    CDialog missing(12345);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST(Dialog, ShowHideMoveAndPlacement) {
    CUiDriver driver;
    CTestForm form;
    form.PostOnOpen = false;
    ASSERT_TRUE(form.Create());
    form.ShowWindow(SW_SHOW);
    CWnd* ok = form.GetDlgItem(IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->IsWindowVisible());
    ok->ShowWindow(SW_HIDE);
    EXPECT_FALSE(ok->IsWindowVisible());
    ok->EnableWindow(FALSE);
    EXPECT_FALSE(ok->IsWindowEnabled());
    WINDOWPLACEMENT p;
    ASSERT_TRUE(ok->GetWindowPlacement(&p));
    p.rcNormalPosition.top += 10;
    p.rcNormalPosition.bottom += 10;
    ok->SetWindowPlacement(&p);
    WINDOWPLACEMENT q;
    ok->GetWindowPlacement(&q);
    EXPECT_EQ(CRect(q.rcNormalPosition), CRect(p.rcNormalPosition));
    form.SetWindowText("Renamed");
    EXPECT_EQ(form.GetWindowText(), "Renamed");
    // Untitled: the window manager is shown a blank, not the program's name, and the title
    // reads back empty.
    form.SetWindowText("");
    EXPECT_EQ(form.GetWindowText(), "");
    form.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(form.GetExStyle() & WS_EX_TOPMOST);
    form.CenterWindow();
    CRect r, area = GetWorkArea();
    form.GetWindowRect(&r);
    EXPECT_NEAR(r.CenterPoint().x, area.CenterPoint().x, 1) << r.left << "," << r.top << " " << r.Width() << " area " << area.left << "," << area.top << " " << area.Width();
}

TEST(Dialog, MoveControlSlidesAControlSideways) {
    CUiDriver driver;
    CTestForm form;
    form.PostOnOpen = false;
    ASSERT_TRUE(form.Create());
    WINDOWPLACEMENT before;
    form.GetDlgItem(IDOK)->GetWindowPlacement(&before);
    for (int dx : {0, -40, 25}) {
        WINDOWPLACEMENT start;
        form.GetDlgItem(IDOK)->GetWindowPlacement(&start);
        form.MoveControl(IDOK, dx);
        WINDOWPLACEMENT after;
        form.GetDlgItem(IDOK)->GetWindowPlacement(&after);
        const CRect was(start.rcNormalPosition), now(after.rcNormalPosition);
        EXPECT_EQ(now.left, was.left + dx) << dx;
        EXPECT_EQ(now.Width(), was.Width()) << dx;
        EXPECT_EQ(now.top, was.top) << dx;
        EXPECT_EQ(now.bottom, was.bottom) << dx;
    }
    form.MoveControl(9999, 10);  // no such control: nothing happens
}

}  // namespace
