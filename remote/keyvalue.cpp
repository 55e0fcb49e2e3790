/*
 * Reads key-value lines from an open file byte by byte. ReadKeyValueLine walks the file line by
 * line with a position the caller keeps between calls, while FindKeyValue rewinds and searches for
 * one key with a position of its own.
 */
#include "remote/keyvalue.h"

#include "platform/file.h"

namespace {

bool NextByte(CFile& file, char& byte) { return file.Read(&byte, 1) == 1; }

}  // namespace

bool ReadKeyValueLine(CFile& file, std::string& key, std::string& value, int64_t& position, int64_t length) {
    key.clear();
    char byte = 0;
    while (position < length && NextByte(file, byte)) {
        ++position;
        if (byte == '\r' || byte == '\n') {
            value.clear();
            // A CR is taken to have an LF behind it: the next byte is consumed whatever it is.
            if (byte == '\r' && NextByte(file, byte)) ++position;  // the LF of the pair
            return true;
        }
        if (byte != ' ') {
            key += byte;
            continue;
        }
        // Only the first blank divides the line, so "names Main Street" gives the value "Main
        // Street".
        value.clear();
        while (position < length && NextByte(file, byte)) {
            ++position;
            if (byte == '\n') return true;
            if (byte == '\r') {
                if (NextByte(file, byte)) ++position;
                return true;
            }
            value += byte;
        }
        break;
    }
    value.clear();
    return false;
}

bool FindKeyValue(CFile& file, const std::string& key, std::string& value) {
    const int64_t length = file.GetLength();
    file.SeekToBegin();
    int64_t position = 0;
    std::string collected;
    char byte = 0;
    while (position < length && NextByte(file, byte)) {
        ++position;
        // Clearing at a line end also drops a key without a blank, so such a line never matches.
        // Tabs inside a value are kept.
        if (byte == '\r' || byte == '\n' || byte == '\t') {
            collected.clear();
            continue;
        }
        if (byte != ' ') {
            collected += byte;
            continue;
        }
        std::string found;
        bool ended = false;
        while (position < length && NextByte(file, byte)) {
            ++position;
            if (byte == '\n' || byte == '\r') {
                if (byte == '\r' && NextByte(file, byte)) ++position;
                ended = true;
                break;
            }
            found += byte;
        }
        if (!ended) break;  // a last line without its end is not a line
        // The key must match whole and in the same case; the value is read first so that the file
        // already stands behind the line.
        if (collected == key) {
            value = found;
            return true;
        }
        collected.clear();
    }
    value.clear();
    return false;
}
