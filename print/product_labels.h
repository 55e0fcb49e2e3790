#pragma once
// Product labels for the products a list shows, on the product label printer (slot 7).
class CListCtrl;

// The list's rows carry the product number in the column given.
void PrintListedProductLabels(const CListCtrl& list, int productColumn);
