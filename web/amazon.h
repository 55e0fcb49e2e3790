#pragma once
// The online store search window: the caller sets the query text and runs it. With Lookup 1 it
// was opened for a code that found no product; IDOK then leaves the new product in
// CurrentProduct.
#include <cstdint>
#include <string>

class CWnd;

class CAmazon {
public:
    explicit CAmazon(CWnd* parent = nullptr);
    std::string Query;
    uint8_t Lookup = 0;
    int DoModal();
};
