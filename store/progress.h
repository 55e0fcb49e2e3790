#pragma once
// Long store work (loading products, applying an update file, scanning the sales) reports its
// progress here. The store shows no window itself: the program installs the maker of its
// progress window at start; until then progress goes nowhere.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CWnd;

class CProgress {
public:
    virtual ~CProgress() = default;
    // A range above 0 shows its bar from 0 to the range; an empty caption keeps the caption.
    virtual void Start(int32_t range1, int32_t range2, const std::string& caption) = 0;
    // A position above 0 moves its bar; 0 or less leaves it.
    virtual void SetPos(int32_t pos1, int32_t pos2) = 0;
};

// The maker is given the window the progress belongs to (null: none).
using ProgressMaker = std::function<std::unique_ptr<CProgress>(CWnd* parent)>;
void SetProgressMaker(ProgressMaker maker);
// A progress of its own for one piece of work; it is gone when the work ends.
std::unique_ptr<CProgress> NewProgress(CWnd* parent = nullptr);
