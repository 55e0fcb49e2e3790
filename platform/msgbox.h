#pragma once
// Message boxes as the Parts use them: a text, a button set and an icon, answered modally.
#include <functional>
#include <string>

constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_OKCANCEL = 0x01;
constexpr unsigned MB_YESNOCANCEL = 0x03;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONSTOP = 0x10;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows text (code page 1252) and returns the button pressed.
int AfxMessageBox(const std::string& text, unsigned type = MB_OK);
int MessageBox(const std::string& text, const std::string& caption, unsigned type = MB_OK);

// Tests answer message boxes through this hook; it gets the text, caption and type.
using MessageBoxHandler = std::function<int(const std::string& text, const std::string& caption, unsigned type)>;
void SetMessageBoxHandler(MessageBoxHandler handler);
