/*
 * Writes the shop's words into menu captions from fixed tables, one for each menu. The small
 * constexpr and consteval helpers build the rows; ApplyWords goes through a table, Caption makes
 * the text of a row from TermTable, and Relabel puts it on the item while keeping its command or
 * pop-up and its state. Unwanted commands are deleted at the end. The tables rely on the command
 * ids and positions of the menu resources, so a change to a menu must be matched here.
 */
#include "terms/menuwords.h"

#include <span>
#include <string>

#include "platform/format.h"
#include "platform/menu.h"
#include "terms/termtable.h"

namespace {

// Negative, so it cannot be mistaken for the first pop-up, which is 0.
constexpr int kMenuBar = -1;

// One relabelled item: by command id wherever it stands, or by position in the menu bar or in
// one of its pop-ups (the item keeps its pop-up). The caption is the word of the first term,
// or the format filled with the words of the terms in order.
struct CMenuWord {
    UINT Command;      // 0 for a position row
    int Popup;         // position rows: kMenuBar, or the menu bar position of the pop-up
    int Position;
    // Only the first TermCount entries are read; the zeros after them are filler.
    int Terms[3];
    int TermCount;
    // Null when the caption is the first word alone.
    const char* Format;
};

constexpr CMenuWord Cmd(UINT command, int term) { return {command, 0, 0, {term, 0, 0}, 1, nullptr}; }
// The formats are the program's own, checked against their words when the program is built.
template <size_t N>
consteval CMenuWord Cmd(UINT command, const char (&format)[N], int term1, int term2) {
    FormatDetail::Check<N, FormatDetail::Arg::Str, FormatDetail::Arg::Str>(format);
    return {command, 0, 0, {term1, term2, 0}, 2, format};
}
// The terms fill the format from left to right: "%s %s by %s" with 59, 10 and 163 puts the word of
// 163 after "by".
template <size_t N>
consteval CMenuWord Cmd(UINT command, const char (&format)[N], int term1, int term2, int term3) {
    FormatDetail::Check<N, FormatDetail::Arg::Str, FormatDetail::Arg::Str, FormatDetail::Arg::Str>(format);
    return {command, 0, 0, {term1, term2, term3}, 3, format};
}
// One word within fixed text, as in "%s\tCtrl-R", where the tab sets the shortcut apart from the
// word in the menu.
template <size_t N>
consteval CMenuWord Cmd1(UINT command, const char (&format)[N], int term) {
    FormatDetail::Check<N, FormatDetail::Arg::Str>(format);
    return {command, 0, 0, {term, 0, 0}, 1, format};
}
// Command 0 is what sends Relabel down the position path. Positions count from 0 at the left of
// the bar.
constexpr CMenuWord Bar(int position, int term) { return {0, kMenuBar, position, {term, 0, 0}, 1, nullptr}; }
// Sub(2, 9, 109) names the tenth item of the third menu in the bar; separators count as items too.
constexpr CMenuWord Sub(int popup, int position, int term) { return {0, popup, position, {term, 0, 0}, 1, nullptr}; }

// Cmd rows are found by id, so the Bar they are listed under only helps the reader. Bar and Sub
// rows depend on position: a menu inserted into the bar shifts the numbers of those after it.
const CMenuWord kManagerWords[] = {
    Bar(0, 304),
    Cmd(33132, 401), Cmd(32946, 167), Cmd(33063, 64), Cmd(33134, 65), Cmd(33150, 171), Cmd(33151, 402),
    Cmd(33339, 499), Cmd(33340, 500), Cmd(32947, 128),
    Bar(1, 307),
    Cmd(33217, 403), Cmd(33030, 308), Cmd(33035, 310), Cmd(33033, 318), Cmd(33081, 309), Cmd(33254, 404),
    Cmd(33032, 314), Cmd(33186, 405), Cmd(33272, 406), Cmd(33354, 539), Cmd(33039, 169), Cmd(32990, 311),
    Cmd(32981, 315), Cmd(33041, 316), Cmd(33171, 407), Cmd(33079, 312), Cmd(33097, 313),
    Bar(2, 10),
    Cmd(33165, 320), Cmd(33036, 30), Cmd(33044, 58), Cmd(33043, 45), Cmd(33313, 461), Cmd(33042, 87),
    Cmd(33259, 396),
    Sub(2, 9, 109),
    Cmd(33052, 71), Cmd(33053, 72), Cmd(33054, 73), Cmd(33055, 74), Cmd(33129, 75), Cmd(33128, 76),
    Cmd(33127, 77), Cmd(33126, 78), Cmd(33346, 79), Cmd(33347, 80), Cmd(33348, 81), Cmd(33349, 82),
    Cmd(33350, 83), Cmd(33351, 84), Cmd(33352, 85), Cmd(33353, 86),
    Cmd(33071, 321), Cmd(32993, 322),
    Bar(3, 25),
    Cmd(33192, 327), Cmd(32976, 336), Cmd(33038, 337),
    Bar(4, 168),
    Cmd(33037, 319), Cmd(33219, 408), Cmd(33006, 339), Cmd(33062, 341), Cmd(33061, 342),
    Bar(5, 178),
    Cmd(33210, 409), Cmd(33212, 410), Cmd(33160, 411), Cmd(33211, 412), Cmd(33213, 413), Cmd(33214, 414),
    Cmd(33073, 325), Cmd(33072, 324), Cmd(33074, 326),
    Bar(6, 340),
    Cmd(33141, 136), Cmd(33131, 156), Cmd(33218, 420), Cmd(33143, 417), Cmd(33145, 418), Cmd(33216, 419),
    Cmd(33080, 343), Cmd(33098, 344), Cmd(33100, 345), Cmd(33101, 346),
};
// Connect..., Table Layout, Reservations, Table Status and Server have no place in the dashboard.
const UINT kManagerDeleted[] = {33231, 33045, 33162, 33345, 33244};

// Positions are this menu's own and cannot be shared with the dashboard: term 10 heads position 1
// here but position 2 there.
const CMenuWord kRegisterWords[] = {
    Bar(0, 304),
    Cmd(33132, 401), Cmd(32946, 167), Cmd(32783, 166), Cmd(32974, 63), Cmd(33135, 135), Cmd(33152, 170), Cmd(33153, 397),
    Cmd(32947, 128), Cmd(32773, 49),
    Bar(1, 10),
    Cmd(33165, 320), Cmd(33071, 321), Cmd(32993, 322),
    Bar(2, 25),
    Cmd(33192, 327), Cmd(33241, 390), Cmd(32872, 331), Cmd(33221, 329), Cmd(33226, 330),
    Cmd(33161, "%s %s", 5, 155),
    Cmd(32969, 332), Cmd(32968, 333), Cmd(32985, 334), Cmd(32971, 335),
    Bar(3, 168),
    Cmd(33037, 319), Cmd(33069, 338), Cmd(33219, 408), Cmd(33068, 328), Cmd(33062, 341), Cmd(33061, 342),
    Bar(4, 340),
    Cmd1(33000, "%s\tCtrl-R", 348),
    Cmd(33141, 136), Cmd(33255, 391), Cmd(32976, 336), Cmd(33242, 415), Cmd(33262, 416), Cmd(33131, 156),
    Cmd(33218, 420), Cmd(33080, 343), Cmd(33098, 344), Cmd(33100, 345),
};
// Reservations and To-Go Service are not offered on the register screen.
const UINT kRegisterDeleted[] = {33162, 33243};

// Several commands share one term here, 357 and 358 above all, so a new word for such a term shows
// in many items at once. The two Sub rows rename the first two entries of the first menu.
const CMenuWord kReportWords[] = {
    Bar(0, 25),
    Sub(0, 0, 370),
    Cmd(33019, 371), Cmd(33020, 372), Cmd(33021, 373), Cmd(33022, 374), Cmd(33023, 375),
    Sub(0, 1, 376),
    Cmd(33024, 377), Cmd(33025, 378), Cmd(33026, 379), Cmd(33027, 380), Cmd(33028, 381),
    Cmd(33029, 351),
    Cmd(33240, "%s %s", 25, 357), Cmd(33298, "%s %s", 25, 358),
    Cmd(33067, 349), Cmd(32885, 350),
    Bar(1, 8),
    Cmd(32950, 358), Cmd(33233, 357), Cmd(32952, 359), Cmd(32953, 360), Cmd(32954, 361),
    Bar(2, 12),
    Cmd(33047, 357), Cmd(32951, 358), Cmd(32956, 44), Cmd(32957, 45), Cmd(32958, 87),
    Cmd(33222, "%s %s", 69, 357),
    Bar(3, 9),
    Cmd(32955, 358), Cmd(33229, 53), Cmd(32892, 357), Cmd(32893, 44), Cmd(32894, 45), Cmd(32895, 87),
    Bar(4, 87),
    Cmd(32879, 358), Cmd(32881, 359), Cmd(33076, 355),
    Bar(5, 45),
    Cmd(32878, 358), Cmd(32882, 359),
    Bar(6, 10),
    Cmd(32884, "%s %s %s", 59, 10, 358), Cmd(33048, "%s %s %s", 59, 10, 357),
    Cmd(33177, "%s %s by %s", 59, 10, 163),
    Cmd(33116, 363),
    Bar(7, 139),
    Cmd(33001, 353), Cmd(33094, 354), Cmd(33130, 356),
    Cmd(33159, "%s %s", 26, 133), Cmd(33356, "%s by %s", 133, 396),
};

// There are no Bar rows, so the titles in the bar keep their resource text. The commands from
// 33052 to 33126 carry the same terms as in kManagerWords; a change to one table usually belongs
// in the other.
const CMenuWord kProductWords[] = {
    Cmd(33049, 87), Cmd(33050, 45), Cmd(33051, 58), Cmd(33052, 71), Cmd(33053, 72), Cmd(33054, 73),
    Cmd(33055, 74), Cmd(33129, 75), Cmd(33128, 76), Cmd(33127, 77), Cmd(33126, 78),
};

std::string Caption(const CMenuWord& word) {
    std::string words[3];
    for (int i = 0; i < word.TermCount; ++i) words[i] = TermTable.Term(word.Terms[i]);
    if (!word.Format) return words[0];
    // The values point at the strings in words instead of holding text, so words must stay alive
    // and unchanged until Apply has returned.
    FormatDetail::Value values[3];
    for (int i = 0; i < word.TermCount; ++i) values[i] = {FormatDetail::Arg::Str, 0, 0, &words[i]};
    return FormatDetail::Apply(word.Format, values, static_cast<size_t>(word.TermCount));
}

// The state an entry has (greyed, checked) stays: a new word changes nothing of what it does.
UINT StateOf(const CMenu& menu, UINT item, UINT by) {
    // The not-found answer is tested first because its bits are no state. The mask then drops
    // everything but the three state flags, such as the item count that Win32 packs into the
    // answer for a pop-up.
    const UINT state = menu.GetMenuState(item, by);
    return state == kMenuNotFound ? 0 : state & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
}

void Relabel(CMenu& menu, const CMenuWord& word) {
    const std::string caption = Caption(word);
    if (word.Command) {
        // ModifyMenu replaces the item's flags as a whole, so the state is read first and passed
        // back; otherwise a greyed command would become available. The command is passed again as
        // the new id so that the item still does the same thing.
        const UINT state = StateOf(menu, word.Command, MF_BYCOMMAND);
        menu.ModifyMenu(word.Command, MF_BYCOMMAND | MF_STRING | state, word.Command, caption);
        return;
    }
    // A row that does not fit the menu is skipped: with seven menus in the bar, positions 0 to 6,
    // a row for position 7 changes nothing.
    CMenu* owner = word.Popup == kMenuBar ? &menu : menu.GetSubMenu(word.Popup);
    if (!owner || word.Position < 0 || word.Position >= owner->GetMenuItemCount()) return;
    const UINT position = static_cast<UINT>(word.Position);
    const UINT state = StateOf(*owner, position, MF_BYPOSITION);
    // An item that opens a pop-up must be given that same pop-up again with MF_POPUP, or it would
    // turn into a plain entry and lose its submenu. A plain item gets its own id back instead.
    if (CMenu* popup = owner->GetSubMenu(word.Position))
        owner->ModifyMenu(position, MF_BYPOSITION | MF_POPUP | state, reinterpret_cast<UINT_PTR>(popup), caption);
    else
        owner->ModifyMenu(position, MF_BYPOSITION | MF_STRING | state, owner->GetMenuItemID(word.Position), caption);
}

// Relabelling comes before deleting because a deleted entry moves those below it up, and the Sub
// rows count positions in the menu as loaded. A null menu is passed over.
void ApplyWords(CMenu* menu, std::span<const CMenuWord> words, std::span<const UINT> deleted) {
    if (!menu) return;
    for (const CMenuWord& word : words) Relabel(*menu, word);
    for (UINT command : deleted) menu->DeleteMenu(command, MF_BYCOMMAND);
}

}  // namespace

void ApplyTermsToManagerMenu(CMenu* menu) { ApplyWords(menu, kManagerWords, kManagerDeleted); }
void ApplyTermsToRegisterMenu(CMenu* menu) { ApplyWords(menu, kRegisterWords, kRegisterDeleted); }
// The empty list means that no command is removed from this menu.
void ApplyTermsToReportMenu(CMenu* menu) { ApplyWords(menu, kReportWords, {}); }
void ApplyTermsToProductMenu(CMenu* menu) { ApplyWords(menu, kProductWords, {}); }
