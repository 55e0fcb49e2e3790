/*
 * Starts outside programs and reports a failed start in a message box. Launch takes the first
 * installed program of a candidate list, while LaunchSetting decides from the text of a setting
 * whether to open the browser, raise a window or start something. Both reduce the outcome to a
 * failure text, and an empty one shows no message.
 */
#include "input/launchers.h"

#include <cstring>
#include <vector>

#include "platform/launch.h"
#include "platform/msgbox.h"
#include "platform/open_url.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "store/localset.h"

namespace {

// The desktop programs that stand in for the on-screen keyboard and the calculator; the first
// one installed is started.
const std::vector<std::string> kKeyboardPrograms = {"onboard"};
const std::vector<std::string> kCalculatorPrograms = {"gnome-calculator", "galculator", "xcalc"};

void Launch(const std::vector<std::string>& candidates, const std::string& program) {
    const std::string path = FindProgram(candidates);
    // With no candidate installed nothing is started; the not-found code then goes through the
    // same message path as a failed start.
    const int result = path.empty() ? kStartNotFound : StartProgram({path});
    const std::string failure = LaunchFailureText(result, program);
    if (!failure.empty()) AfxMessageBox(failure);
}

// The read is bounded by width because a setting that fills its array may have no terminating
// zero, so callers pass the sizeof of the array itself.
void LaunchSetting(const char* setting, size_t width) {
    const std::string path(setting, strnlen(setting, width));
    if (path.find("http://") != std::string::npos) {
        OpenUrl(path, kShowNormal);
        return;
    }
    // Raising is tried before starting, so a program whose window is found does not get a second
    // copy.
    if (RaiseWindowTitled(Utf8FromAnsi(ProgramWindowTitle(path)))) return;
    const std::string failure = ApplicationFailureText(ShellOpen(path));
    if (!failure.empty()) AfxMessageBox(failure);
}

}  // namespace

void LaunchSaleApplication() { LaunchSetting(LocalSet.SaleApplication, sizeof LocalSet.SaleApplication); }
void LaunchApplication1() { LaunchSetting(LocalSet.Application1, sizeof LocalSet.Application1); }
void LaunchApplication2() { LaunchSetting(LocalSet.Application2, sizeof LocalSet.Application2); }

std::string LaunchFailureText(int result, const std::string& program) {
    // As with ShellExecute, codes above 32 mean success: 33 gives the empty text, 32 is still a
    // failure.
    if (result > 32) return "";
    switch (result) {
    case 2:
    case 3:
    case 32: return program + " File not found";
    case 5: return "Access denied to " + program;
    case 8: return "Can't open " + program + ", Out of memory";
    case 11: return "Invalid EXE file or error in EXE image with " + program;
    case 26: return "A sharing violation occurred with " + program;
    case 27: return "Incomplete or invalid file association with " + program;
    case 28: return "DDE Time out with " + program;
    case 29: return "DDE transaction failed with " + program;
    case 30: return "DDE busy with " + program;
    case 31: return "No association for file extension with " + program;
    default: return "Unknown error with " + program;
    }
}

void LaunchOnScreenKeyboard() { Launch(kKeyboardPrograms, "On Screen Keyboard"); }

void LaunchCalculator() { Launch(kCalculatorPrograms, "Calculator"); }
