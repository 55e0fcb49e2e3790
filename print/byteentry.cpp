/*
 * Turns what was typed into an edit into a byte; GetByteEntry adds the message and the focus, so
 * that a dialog can stay open until the entry fits.
 */
#include "print/byteentry.h"

#include <charconv>

#include "platform/msgbox.h"
#include "platform/wnd.h"

bool ParseByteEntry(const std::string& text, uint8_t& value) {
    value = 0;
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos) return true;
    bool negative = false;
    if (text[at] == '-' || text[at] == '+') negative = text[at++] == '-';
    // Read as 64 bits, so that "300" arrives as 300 and is refused, not wrapped to 44.
    uint64_t number = 0;
    const char* first = text.data() + at;
    auto [end, error] = std::from_chars(first, text.data() + text.size(), number);
    if (end == first) return true;  // no digits: no number
    if (error != std::errc() || number > 255) return false;
    // "-0" is still 0; "-5" is refused.
    if (negative && number != 0) return false;
    value = static_cast<uint8_t>(number);
    return true;
}

bool GetByteEntry(CWnd& dialog, int id, uint8_t& value) {
    if (ParseByteEntry(dialog.GetDlgItemText(id), value)) return true;
    AfxMessageBox(kByteOutOfRange, MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* control = dialog.GetDlgItem(id)) control->SetFocus();
    return false;
}
