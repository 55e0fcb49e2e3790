#pragma once
// The line writers of the exchange files: a line is the key, one blank and the value, ended by
// CR LF. A writer gives an empty text when its value is empty or 0, so the line is left out.
// The format holds the key and one conversion per value ("%s", "%i", "%u", "%f" in the order
// of the arguments); "%f" always writes six decimals in the C locale.
#include <cstdint>
#include <string>
#include <string_view>

// A CR LF pair inside the text, and a lone CR or LF, becomes one blank, so that the text stays
// on its line.
std::string KeyLineStr(const char* format, const std::string& text);
std::string KeyLineIdxStr(const char* format, int index, const std::string& text);
std::string KeyLineInt(const char* format, long long value);
std::string KeyLineFloat(const char* format, float value);
std::string KeyLineIdxFloat(const char* format, int index, float value);
std::string KeyLineByte(const char* format, int index, uint8_t value);

// The same lines added to the end of out, as a file of many lines is built.
void AddKeyLineStr(std::string& out, const char* format, std::string_view text);
void AddKeyLineIdxStr(std::string& out, const char* format, int index, std::string_view text);
void AddKeyLineInt(std::string& out, const char* format, long long value);
void AddKeyLineFloat(std::string& out, const char* format, float value);
void AddKeyLineIdxFloat(std::string& out, const char* format, int index, float value);
void AddKeyLineByte(std::string& out, const char* format, int index, uint8_t value);

// The text as one line's value: each CR LF pair, and each lone CR or LF, a blank.
std::string OneLineText(const std::string& text);

// Writes the whole text to path through a temporary name in the same folder, which takes the
// place of the older file only once written, so that a file cut short is never found under
// the name. Other registers share the folder: each builds under a name of its own.
enum class CPutOutcome { Done, NotMade, NotWritten };
CPutOutcome PutFileInPlace(const std::string& path, const std::string& text);
