/*
 * Keeps one process-wide maker; while it is empty, NewProgress hands out a do-nothing object, so
 * long work can report before a window maker is installed.
 */
#include "store/progress.h"

#include <utility>

namespace {

class CNoProgress : public CProgress {
public:
    void Start(int32_t, int32_t, const std::string&) override {}
    void SetPos(int32_t, int32_t) override {}
};

ProgressMaker& Maker() {
    static ProgressMaker maker;
    return maker;
}

}  // namespace

void SetProgressMaker(ProgressMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<CProgress> NewProgress(CWnd* parent) {
    if (Maker()) return Maker()(parent);
    return std::make_unique<CNoProgress>();
}
