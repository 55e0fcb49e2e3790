/*
 * Turns text and pictures placed at dot positions into a stream of ESC/POS bytes for a line
 * printer. Drawing calls only collect into the current page, keyed by text row, so they may come
 * in any order from top to bottom. Ending the page writes the rows downwards, and ending the
 * document hands over the bytes. A document has to be started first, since that puts the printer's
 * reset at the front.
 */
#include "platform/textdevice.h"

#include <algorithm>

namespace {
const std::string kReset = "\x1b@\x1bt\x10";  // initialise, code page 1252
// The literal is split because E is a hex digit and would otherwise be read as part of the escape.
const std::string kBoldOn = "\x1b" "E\x01";
// The length is given because the command ends in a zero byte, at which a plain literal would
// stop.
const std::string kBoldOff("\x1b" "E\0", 3);
const std::string kKickDrawer1 = "\x1bp0<x";
const std::string kKickDrawer2 = "\x1bp1<x";

bool IsDrawerControlFace(const std::string& face) {
    return face == "Control" || face == "control" || face == "FontControl";
}
}  // namespace

void CTextDevice::StartDoc() {
    Bytes = kReset;
    // Matches the printer's state after the reset. It carries over from page to page, as the
    // printer's own setting does.
    Bold = false;
    Current = {};
    PageOpen = false;
}

void CTextDevice::StartPage() {
    Current = {};
    PageOpen = true;
}

void CTextDevice::TextOut(int x, int y, const std::string& text, int weight, const std::string& face) {
    if (IsDrawerControlFace(face)) {
        for (char c : text) {
            if (c == 'A') Current.Kicks += kKickDrawer1;
            if (c == 'B') Current.Kicks += kKickDrawer2;
        }
        return;
    }
    if (x < 0 || y < 0 || y >= kHeight) return;
    const int columns = kWidth / kCharWidth;
    Row& row = Current.Rows[y / kCharHeight];
    // Bold belongs to the whole row, so the last text placed on it decides.
    row.Bold = weight >= 700;
    // Nothing to place: the row shows, but no blanks lead up to an empty text.
    if (text.empty()) return;
    const size_t column = static_cast<size_t>(x / kCharWidth);
    if (column >= static_cast<size_t>(columns)) return;
    const std::string shown = text.substr(0, columns - column);
    if (row.Text.size() < column + shown.size()) row.Text.resize(column + shown.size(), ' ');
    if (row.Text.size() < column) row.Text.resize(column, ' ');
    row.Text.replace(column, shown.size(), shown);
}

void CTextDevice::Picture(int x, int y, int cx, int cy, const std::vector<uint8_t>& dots) {
    if (y < 0 || y >= kHeight || cx <= 0 || cy <= 0) return;
    // Dots left of the paper or beyond it are dropped; the image starts at x.
    const int left = std::max(0, x);
    const int width = std::min(kWidth, x + cx) - left;
    if (width <= 0) return;
    const int bytesWide = (width + 7) / 8;
    std::string raster = "\x1dv0";
    raster += '\0';
    raster += static_cast<char>(bytesWide & 0xFF);
    raster += static_cast<char>(bytesWide >> 8);
    raster += static_cast<char>(cy & 0xFF);
    raster += static_cast<char>((cy >> 8) & 0xFF);
    for (int row = 0; row < cy; ++row) {
        for (int b = 0; b < bytesWide; ++b) {
            uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                // Maps a printed bit back to its source column: with x = -3, left is 0 and the
                // first bit reads column 3. The dots are row by row, cx to a row, one byte each.
                const int col = left + b * 8 + bit - x;
                if (b * 8 + bit < width && dots[static_cast<size_t>(row) * cx + col]) byte |= 0x80 >> bit;
            }
            raster += static_cast<char>(byte);
        }
    }
    const int first = y / kCharHeight;
    Current.Rasters[first] += raster;
    // Counts the text rows the picture touches, rounded up. If rows were 24 dots high, a picture
    // 30 high starting 4 dots into one would cover (4 + 30 + 23) / 24 = 2.
    Current.RasterRows[first] = std::max(Current.RasterRows[first], (y % kCharHeight + cy + kCharHeight - 1) / kCharHeight);
}

void CTextDevice::EndPage() {
    if (!PageOpen) return;
    PageOpen = false;
    Bytes += Current.Kicks;
    int last = -1;
    if (!Current.Rows.empty()) last = Current.Rows.rbegin()->first;
    for (const auto& [row, covered] : Current.RasterRows) last = std::max(last, row + covered - 1);
    int coveredUntil = -1;
    for (int r = 0; r <= last; ++r) {
        auto raster = Current.Rasters.find(r);
        if (raster != Current.Rasters.end()) {
            Bytes += raster->second;
            coveredUntil = std::max(coveredUntil, r + Current.RasterRows[r] - 1);
        }
        auto row = Current.Rows.find(r);
        if (row == Current.Rows.end()) {
            // The raster feeds the paper itself, so empty rows under it add no line feed. One at
            // row 2 covering 3 rows silences rows 3 and 4, and row 5 feeds again.
            if (r > coveredUntil) Bytes += '\n';
            continue;
        }
        if (row->second.Bold != Bold) {
            Bold = row->second.Bold;
            Bytes += Bold ? kBoldOn : kBoldOff;
        }
        Bytes += row->second.Text;
        Bytes += '\n';
    }
    Current = {};
}

std::string CTextDevice::EndDoc() {
    EndPage();
    std::string done = std::move(Bytes);
    Bytes.clear();
    return done;
}
