#pragma once
// The font lists of the settings windows: the installed scalable fonts, each named once.
#include <string>

class CComboBox;

// A face as a font list shows it: the family, followed by a blank and the style when the style
// sorts before "Regular" in a plain compare ("Arial Black"), else the family alone.
std::string FontFaceListName(const std::string& family, const std::string& style);
// Adds every installed scalable font to the list, skipping names it holds already.
void AddFontFaceToList(CComboBox& list);
