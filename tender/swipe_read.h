#pragma once
// A card read typed into the tender window's swipe box, ended by Enter or Tab: in one part or
// as two parts of one "?" each, which are joined with CR LF before the layout is checked.
#include <string>

enum class CSwipeResult {
    Waiting,   // a first part is kept for the next Enter
    Accepted,  // Read holds the whole read
    Refused,   // a good layout, but the number is not taken (the number test may beep)
    Failed,    // a bad read; Problem says why
};

class CSwipeReader {
public:
    ~CSwipeReader();
    // One Enter or Tab's text. processing: the store takes card reads at all.
    CSwipeResult ReadSwipe(const std::string& text, bool processing);
    // Starts over after a failure: the kept part is wiped.
    void Reset();

    // The card-reader window names the counts with blanks ("% = 0"), the tender window without.
    bool SpacedCounts = false;
    int SwipePart = 0;     // Enter or Tab reads of the current card read
    std::string Problem;   // of the last failure; names a separator, never holds card data
    std::string Read;      // the accepted read; the caller takes it and wipes it

private:
    CSwipeResult Fail(std::string problem);
    CSwipeResult Check(std::string& read, bool processing);
    std::string Collected;  // a first part, with CR LF
};
