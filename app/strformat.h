#pragma once
// Texts made by the printf rules from a format of the program's own and one to three texts.
// The texts are arguments, never formats, so words a shop typed are shown as they are.
#include <string>

std::string StrFormatStr(std::string format, std::string text);
std::string StrFormatStrStr(std::string format, std::string text1, std::string text2);
std::string StrFormatStrStrStr(std::string format, std::string text1, std::string text2, std::string text3);
