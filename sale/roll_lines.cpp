/*
 * Prints a line's modifiers and the store's logo through the shared PrintContext, and forms the
 * short order number. The two printing functions need the roll set up first, because they use its
 * device context and current position.
 */
#include "sale/roll_lines.h"

#include "platform/picture.h"
#include "print/pictures.h"
#include "print/printcontext.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "terms/termtable.h"

void PrintModifierLines(const CSaleItem& item) {
    CPrintContext& p = PrintContext;
    const int width = LocalSet.LineWidth;
    std::string joined;
    for (int m = 0; m < 16; ++m) {
        if (item.Modifiers[m] == 0) continue;
        const std::string name = ModLists[m].GetName(item.Modifiers[m]);
        if (!Head.CompactModifiers) {
            p.PrintLine("  " + TermTable.Term(71 + m) + ": " + name);
        } else if (joined.empty()) {
            // A name that starts a line is taken whole, even when it alone is wider than the roll.
            joined = "  " + name;
        } else if (static_cast<int>(joined.size() + 2 + name.size()) > width) {
            p.PrintLine(joined);
            joined = "  " + name;
        } else {
            joined += ", " + name;
        }
    }
    if (!joined.empty()) p.PrintLine(joined);
}

std::string OrderNumberText(int32_t invoice) {
    const std::string number = std::to_string(static_cast<uint32_t>(invoice));
    // Invoice 100305 gives "05", while 7 stays "7" without a leading zero.
    return number.size() > 2 ? number.substr(number.size() - 2) : number;
}

void PrintRollLogo() {
    CPrintContext& p = PrintContext;
    CPicture logo;
    if (!LoadStoreLogo(logo)) return;
    const CSize size = logo.GetSize(&p.Dc);
    const int x = Head.CenterCompanyOnRoll ? (p.ClipBox.right - size.cx) / 2 : p.XOffset;
    logo.Render(&p.Dc, x, p.Y, size.cx, size.cy);
    // Without this step the text that follows would print over the logo.
    p.Y += size.cy;
}
