#pragma once
// The desktop programs the register and the shell start: the on-screen keyboard, a calculator,
// and the programs of the settings "Sale Application", "Application 1" and "Application 2" (a
// web address opens in the browser, a program already showing its window is brought forward,
// any other is started). A failure to start is shown in a message that names its cause.
#include <string>

void LaunchOnScreenKeyboard();
void LaunchCalculator();
void LaunchSaleApplication();
void LaunchApplication1();
void LaunchApplication2();

// The message for a start of program that gave result; empty when it started.
std::string LaunchFailureText(int result, const std::string& program);
