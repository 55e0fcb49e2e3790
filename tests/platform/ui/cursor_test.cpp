// The pointer: mouse moves without a button, the clip that holds the positions a window gets
// from real mouse events while it drags, the shapes, and the framework's refusal of a too long
// text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cursor.h"
#include "platform/cursor_clip.h"
#include "platform/testdriver.h"
#include "platform/wnd.h"
#include "support/ui_driver.h"
#include "test_templates.h"

namespace {

// Drives a small dialog through a probe, as a user's mouse and keyboard would, and checks what
// reaches it. The mouse handlers write each event with its client position to a log, which the
// clip test compares as a whole, so the order of the events counts too. The text test runs the
// same dialog modally and relies on its data exchange to refuse a long name.
class CMouseForm : public CDialog {
public:
    CMouseForm() : CDialog(IDD_TEST_FORM) {}
    std::vector<std::string> Log;
    std::string Name;

protected:
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_NAME, Name);
        // The length check comes after the transfer of the same field, since it tests the value
        // just read from the box.
        DDV_MaxChars(dx, Name, 5);
    }
    void Note(const char* what, CPoint at) { Log.push_back(std::string(what) + " " + std::to_string(at.x) + "," + std::to_string(at.y)); }
    void OnLButtonDown(UINT, CPoint at) { Note("down", at); }
    void OnMouseMove(UINT, CPoint at) { Note("move", at); }
    void OnLButtonUp(UINT, CPoint at) { Note("up", at); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMouseForm, CDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

TEST(Cursor, TheClipHoldsThePositionsOfRealMouseEvents) {
    CUiDriver driver;
    CMouseForm form;
    ASSERT_TRUE(form.Create());
    form.ShowWindow(SW_SHOW);
    CWindowProbe probe(&form);
    probe.MoveTo({5, 6});
    probe.PressAt({20, 20});
    RECT clip{10, 10, 50, 40};
    // ClipCursor takes screen coordinates while the log holds client ones, so the rectangle is
    // converted first.
    form.ClientToScreen(&clip);
    ClipCursor(&clip);
    RECT got;
    GetClipCursor(&got);
    EXPECT_EQ(CRect(got), CRect(clip));
    // The right and bottom edges lie outside the clip: 100,2 is held at 49,10, and the release at
    // -30,90 arrives as 10,39.
    probe.MoveTo({100, 2});
    probe.ReleaseAt({-30, 90});
    EXPECT_TRUE(ClipCursor(nullptr));
    probe.MoveTo({100, 2});
    EXPECT_EQ(form.Log, (std::vector<std::string>{"move 5,6", "down 20,20", "move 49,10", "up 10,39", "move 100,2"}));

    EXPECT_EQ(LoadCursor(nullptr, 12345), nullptr);
    SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
    // SetCursor returns the cursor it replaces, which shows that the line before took effect.
    EXPECT_EQ(SetCursor(LoadCursor(nullptr, IDC_ARROW)), LoadCursor(nullptr, IDC_SIZEALL));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    form.DestroyWindow();
}

TEST(Cursor, ATooLongTextIsRefusedAndTheWindowStaysOpen) {
    CUiDriver driver;
    driver.ExpectMessageBox("Please enter no more than 5 characters.", IDOK);
    CMouseForm form;
    driver.OnDialog(IDD_TEST_FORM, [&](CWindowProbe& d) {
        // Eight characters break the limit of five, so the first OK brings the message box and
        // leaves the dialog running; "Berg" then passes.
        d.SetText(IDC_NAME, "Berglund");
        d.Click(IDOK);
        EXPECT_EQ(d.FocusedId(), IDC_NAME);
        d.SetText(IDC_NAME, "Berg");
        d.Click(IDOK);
    });
    EXPECT_EQ(form.DoModal(), IDOK);
    EXPECT_EQ(form.Name, "Berg");
}

}  // namespace
