#pragma once
// Small files beside the program that only their owner may read or change (the installation's
// secrets). A file that others could read or replace is not trusted.
#include <string>

enum class OwnerFileResult { Ok, Missing, Unsafe, Failed };

// Reads the whole file; Unsafe when it belongs to another user or others may read or write it.
OwnerFileResult ReadOwnerOnlyFile(const std::string& path, std::string& content);
// Replaces the file as a whole with an owner-only one; false when it cannot.
bool WriteOwnerOnlyFile(const std::string& path, const std::string& content);

// Reads one line from the terminal without showing it; false at the end of the input.
bool ReadHiddenLine(const std::string& prompt, std::string& line);
