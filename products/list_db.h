#pragma once
// "Find Product Advanced": the product search by every field. The caller may give a search
// text; after OK the chosen product's number and item number are read.
#include <cstdint>
#include <string>

class CWnd;

class CListDB {
public:
    explicit CListDB(CWnd* parent = nullptr);
    std::string SearchText;
    uint16_t ChosenProduct = 0;
    std::string ChosenItemNumber;
    int DoModal();
};
