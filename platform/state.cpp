/*
 * Gives each platform module its starting value back through that module's own setter or reset
 * function; nothing is stored here, so a module's new setting needs its own line to be reset.
 */
#include "platform/state.h"

#include "platform/cursor_clip.h"
#include "platform/datetime.h"
#include "platform/ftp.h"
#include "platform/keyboard.h"
#include "platform/launch.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/program.h"
#include "platform/serial.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/wnd.h"

void ResetPlatformState() {
    SetMessageBoxHandler(nullptr);
    // An empty function makes ShellOpen use the desktop again.
    SetShellOpenHandler({});
    SetSoundService(nullptr);
    SetMainWindow(nullptr);
    SetSerialFaults({});
    SetUserLocale("");
    SetStartupDefaultPrinter("");
    SetProgramFolder("");
    SetProgramSearchPath("");
    ResetClock();
    ResetFtpSettings();
    ClipCursor(nullptr);
    SetOnScreenKeyboard(nullptr);
}
