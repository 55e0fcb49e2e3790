#pragma once
// Texts as the product and customer files keep them: the exports write them between tabs and
// quotes, so none of them may hold a field break.
#include <string>
#include <string_view>

// A copy without tab, carriage return, line feed, double quote and escape characters.
std::string RemoveFieldBreaks(std::string_view text);
