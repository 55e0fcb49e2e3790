#pragma once
// The products a product window lists, printed on a page printer as a listing with or without
// prices, with the stock valued at cost and at price on the last page.
class CListCtrl;

// The list's rows in list order: item number (column 0), description (2), price (3), stock (9),
// cost (11) and supplier (14), the supplier printed when the "Products" window shows its
// Supplier column.
void PrintProductList(const CListCtrl& list, bool withPrices);
