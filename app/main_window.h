#pragma once
// The back-office main window. Its launchers use nothing of a window, so the touch windows call
// them without one.
#include <string>

class CMain {
public:
    // The desktop's on-screen keyboard and a calculator; a failure to start is shown in a
    // message that names its cause.
    static void OpenOnScreenKeyboard();
    static void OpenCalculator();
};

// The message for a start result, naming the program ("On Screen Keyboard", "Calculator");
// empty for a program that started (a result above 32).
std::string LaunchFailureText(int result, const std::string& program);
