#pragma once
// "Inventory Find": the alternative-products finder. Its mode byte and a search text are set
// before it runs; after OK the chosen product's number and item number are read.
#include <cstdint>
#include <string>

class CWnd;

class CInvFind {
public:
    explicit CInvFind(CWnd* parent = nullptr);
    uint8_t AddFlag = 0;
    std::string SearchText;
    uint16_t ChosenProduct = 0;
    std::string ChosenItemNumber;
    int DoModal();
};
