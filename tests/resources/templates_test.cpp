// Every registered window, opened offscreen from its template alone, as a person would first see
// it. A window added to resources/ is checked here without a line of its own.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "platform/resource.h"
#include "platform/wnd.h"
#include "resources/display.h"
#include "resources/function_popups.h"
#include "resources/hide.h"
#include "resources/progress.h"
#include "resources/prompts.h"
#include "resources/returns.h"
#include "resources/staff_windows.h"
#include "resources/touch.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

namespace {

// Windows without a button to close them, and why.
const char* const kChooserCloses = "each of its buttons chooses and closes it; Escape and the close box close it too";
// Looked up by template id in CheckTemplate, where only the presence of the key counts; the text
// is for whoever reads this list. An entry lifts the closing-button check alone, so a listed
// window is still checked for duplicate ids and for controls outside the client area.
const std::map<UINT, const char*> kClosedByTheProgram = {
    {IDD_PROGRESS, "its user destroys it when the work it shows is done; nothing waits for a person"},
    {IDD_HIDE, "the backdrop closes itself once the step it runs in front of is answered"},
    {IDD_ASKMONTH, kChooserCloses},
    {IDD_ASKYEAR, kChooserCloses},
    {IDD_ASKTBLNUM, kChooserCloses},
    {IDD_ASKLABELFORMAT, kChooserCloses},
    {IDD_RETURN_REASON, kChooserCloses},
    {IDD_MOD_SELECT, kChooserCloses},
    {IDD_SELECT_JOB, kChooserCloses},
    {IDD_TIME_CLOCK, "its close button is a picture that sends clicks, and Escape closes it"},
    {IDD_SIMPLE, "no command opens it: the sales form stays a window-less object"},
    {IDD_DISPLAY, "the customer display faces the customer: the program replaces it, Enter or Escape closes it"},
    {IDD_TOUCH, "the register closes by Escape and File > Close, each asking its right"},
};

// Captions of buttons that close a window without an OK or Cancel.
const char* const kClosingCaptions[] = {"close", "done", "exit"};

// Makes captions comparable: "&Close" becomes "close". The cast to unsigned char is needed because
// std::tower takes no negative values, which a plain char above 127 may be.
std::string Plain(const std::string& caption) {
    std::string plain;
    for (char c : caption)
        if (c != '&') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return plain;
}

// The id decides first, whatever the caption says. Otherwise the whole plain caption must match,
// so "E&xit" counts and "Close file" does not.
bool ClosesTheWindow(const CControlTemplate& c) {
    if (c.Kind != CtlKind::Button) return false;
    if (c.Id == IDOK || c.Id == IDCANCEL) return true;
    const std::string plain = Plain(c.Caption);
    return std::any_of(std::begin(kClosingCaptions), std::end(kClosingCaptions),
                       [&](const char* closing) { return plain == closing; });
}

std::string Name(const CDialogTemplate& dialog) {
    return "template " + std::to_string(dialog.Id) + " \"" + dialog.Caption + "\"";
}

// The caption is quoted only when there is one, giving for example: control 12 "Save", or just:
// control 12.
std::string Name(const CControlTemplate& c) {
    return "control " + std::to_string(c.Id) + (c.Caption.empty() ? "" : " \"" + c.Caption + "\"");
}

// The template's own faults, seen without opening it.
void CheckTemplate(const CDialogTemplate& dialog) {
    // Holds pointers into dialog.Controls, which stays unchanged while this runs.
    std::map<int, const CControlTemplate*> byId;
    for (const CControlTemplate& c : dialog.Controls) {
        if (c.Id == IDC_STATIC) continue;
        // emplace keeps the first control under an id and hands it back in at, so a third control
        // with the same id is also reported against the first.
        auto [at, added] = byId.emplace(c.Id, &c);
        if (!added)
            ADD_FAILURE() << Name(dialog) << ": " << Name(c) << " has the id of " << Name(*at->second)
                          << "; the window could reach only one of them";
    }
    // Comes after the id loop on purpose: being excused from a closing button does not excuse a
    // window from the duplicate check.
    if (kClosedByTheProgram.count(dialog.Id)) return;
    if (std::none_of(dialog.Controls.begin(), dialog.Controls.end(), ClosesTheWindow))
        ADD_FAILURE() << Name(dialog) << ": no OK, Cancel or closing button";
}

// What the open window shows: every control whole inside the client area.
void CheckOpenWindow(const CDialogTemplate& dialog, const CWindowProbe& window) {
    const CSize client = window.ClientSize();
    for (const CControlTemplate& c : dialog.Controls) {
        if (c.Id == IDC_STATIC) continue;  // statics are told apart by place below
        // Asked by id, which is why statics are skipped above: IDC_STATIC would not tell one from
        // another.
        const CRect r = window.ControlRect(c.Id);
        // right and bottom lie one past the last pixel, so a control that ends exactly at
        // client.cx or client.cy still fits.
        if (r.left < 0 || r.top < 0 || r.right > client.cx || r.bottom > client.cy)
            ADD_FAILURE() << Name(dialog) << ": " << Name(c) << " at (" << r.left << "," << r.top << ")-(" << r.right
                          << "," << r.bottom << ") reaches outside the client area of " << client.cx << "x"
                          << client.cy;
    }
}

// Statics share one id, so they are checked from their template places in pixels.
void CheckStaticsInside(const CDialogTemplate& dialog, CDialog& window) {
    CRect client;
    window.GetClientRect(&client);
    for (const CControlTemplate& c : dialog.Controls) {
        if (c.Id != IDC_STATIC) continue;
        // Template places are in dialog units. MapDialogRect turns them into pixels in place,
        // using the open window's font, so this check has to run while the window exists.
        CRect r(c.X, c.Y, c.X + c.Cx, c.Y + c.Cy);
        window.MapDialogRect(&r);
        if (r.left < 0 || r.top < 0 || r.right > client.Width() || r.bottom > client.Height())
            ADD_FAILURE() << Name(dialog) << ": static \"" << c.Caption << "\" at (" << r.left << "," << r.top << ")-("
                          << r.right << "," << r.bottom << ") reaches outside the client area of " << client.Width()
                          << "x" << client.Height();
    }
}

class WindowTemplatesTest : public DataFolderTest {};

// Each template is checked as data first, then opened with DoModal while the driver's handler
// looks at it, saves its picture and closes it.
TEST_F(WindowTemplatesTest, EveryWindowShowsItsControlsInsideWithOneIdEachAndCanBeClosed) {
    // Resolved against the working directory and kept after the run; each window writes one PNG
    // named by its template id.
    const std::filesystem::path images = std::filesystem::absolute("window_images");
    std::filesystem::create_directories(images);
    std::cout << "Window images: " << images.string() << "\n";

    const std::vector<UINT> ids = DialogTemplateIds();
    // Without this, an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(ids.empty()) << "no window templates are registered";
    for (UINT id : ids) {
        const CDialogTemplate& dialog = *FindDialogTemplate(id);
        // Adds the template's name to failures raised anywhere in this pass, including those from
        // inside the driver.
        SCOPED_TRACE(Name(dialog));
        CheckTemplate(dialog);

        const std::string png = (images / ("window_" + std::to_string(id) + ".png")).string();
        // A bare CDialog, with no window class of the program behind it, so what is checked comes
        // from the template.
        CDialog window(id);
        CUiDriver driver;
        // Has to be registered before DoModal, which does not return until the window is closed.
        // The captured references stay valid because the handler runs inside that call.
        driver.OnDialog(id, [&](CWindowProbe& probe) {
            CheckOpenWindow(dialog, probe);
            CheckStaticsInside(dialog, window);
            EXPECT_TRUE(probe.SavePng(png)) << Name(dialog) << ": " << png;
            // Ends the window directly instead of clicking a button, so it also works for windows
            // listed in kClosedByTheProgram.
            window.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(window.DoModal(), IDCANCEL) << Name(dialog) << " did not open";
    }
}

}  // namespace
