#include "store/head.h"

#include <cstring>

CHead Head;
std::recursive_mutex HeadMutex;

CLabelField::CLabelField() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

CHead::CHead() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

int CHead::Load() { return 0; }
int CHead::Save() { return 0; }
int CHead::Update() { return 0; }
int CHead::CheckVersion() { return 0; }
void CHead::SetCaptionIds() {}
void CHead::ResetStartupRanges() {}

char* CHead::StoreInfoLine(int n) {
    static constexpr int kSlot[6] = {4, 0, 1, 2, 3, 5};
    return StoreInfoLines[kSlot[(n - 1) % 6]];
}
const char* CHead::StoreInfoLine(int n) const { return const_cast<CHead*>(this)->StoreInfoLine(n); }

int ChangeHead(const std::function<void(CHead&)>& change) {
    std::lock_guard lock(HeadMutex);
    change(Head);
    return 0;
}
