/*
 * Turns the installed font faces into list names and adds the new ones.
 */
#include "print/fontlist.h"

#include "platform/combobox.h"
#include "platform/dc.h"

std::string FontFaceListName(const std::string& family, const std::string& style) {
    if (!style.empty() && style.compare("Regular") < 0) return family + " " + style;
    return family;
}

void AddFontFaceToList(CComboBox& list) {
    for (const CFontFaceStyle& face : EnumScalableFonts()) {
        const std::string name = FontFaceListName(face.Family, face.Style);
        // A family's "Regular" and "Semibold" both give the bare family name, so the second is
        // skipped here.
        if (list.FindStringExact(-1, name) == CB_ERR) list.AddString(name);
    }
}
