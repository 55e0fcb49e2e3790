#pragma once
// The two readers of the key-value text files (a line is a key, one blank and a value; a line
// without a blank is a key alone; lines end in CR LF or LF). Both read an open file one byte at
// a time and never show a message: a missing key or a cut last line gives false and an empty
// value.
#include <cstdint>
#include <string>

class CFile;

// The next line from the file's position. The caller moves the file to its start and counts
// position from 0 up to length; each consumed byte adds one. False at the end before a line
// end: value is then empty and key keeps what was read.
bool ReadKeyValueLine(CFile& file, std::string& key, std::string& value, int64_t& position, int64_t length);
// The value of the first line with exactly this key, scanning from the start of the file; the
// file is left behind that line. A key is cleared by a tab, so a line may begin with tabs.
bool FindKeyValue(CFile& file, const std::string& key, std::string& value);
