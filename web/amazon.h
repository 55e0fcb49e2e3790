#pragma once
// The online store search window: the caller sets the query text and runs it; nothing is read
// back.
#include <string>

class CWnd;

class CAmazon {
public:
    explicit CAmazon(CWnd* parent = nullptr);
    std::string Query;
    int DoModal();
};
