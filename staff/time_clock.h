#pragma once
// The time clock: employees clock in and out; run modally, nothing is read back.
#include <cstdint>

class CWnd;

class CTimeClock {
public:
    explicit CTimeClock(CWnd* parent = nullptr);
    intptr_t DoModal();
};
