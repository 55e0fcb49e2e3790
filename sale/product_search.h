#pragma once
// The quick product search of Find Product: the visible products whose description, item
// number and UPC, joined by single blanks, hold a text, case aside. It reads only the
// in-memory product index and summaries, and stops at the list's limit.
#include <string>
#include <vector>

constexpr int kFindListLimit = 500;
constexpr const char* kFindListFull = "!!! List is full";

struct CFoundProducts {
    std::vector<int> Positions;  // product index positions, in index order
    bool Full = false;           // more matched than the limit
};
// An empty text finds every visible product (hidden and discontinued ones never show).
CFoundProducts FindProducts(const std::string& text, int limit = kFindListLimit);
