#pragma once
// "Print Products Stock List": a one-column stock count sheet of the listed rows, printed on
// the printer chosen in the print dialog, as the list shows the cells.
#include <string>
#include <utility>
#include <vector>

class CDC;

// A row's Description and Stock cells.
using CStockListRow = std::pair<std::string, std::string>;

// Draws the document's pages on a printer's device context that has begun its document.
void DrawStockList(CDC& dc, const std::vector<CStockListRow>& rows);
// Asks for the printer and prints; nothing when the dialog is not left with OK or the printer
// refuses the document.
void PrintStockList(const std::vector<CStockListRow>& rows);
