#pragma once
// The customer sheet that the customer editor prints on printer 1: the address as typed.
#include <string>
#include <vector>

struct CCustomerSheet {
    std::string Name, Company, Address, City, State, PostalCode, Phone;
};

// The sheet's lines: each text that is not empty, city, state and postal code on one line.
std::vector<std::string> CustomerSheetLines(const CCustomerSheet& sheet);
// Prints the sheet as the document "Customer" on the printer of slot 0, without a dialog.
void PrintCustomerSheet(const CCustomerSheet& sheet);
