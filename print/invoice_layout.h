#pragma once
// The working copy of the invoice page layout that the "Invoice Layout" window edits: the page
// shown at a third of its size, the ten boxes with their handles, the pictures and the
// document word, and what the mouse, the arrow keys and the number fields do to them.
//
// Page units everywhere, except where said: a point (x, y) of the layout shows at client
// pixel ((x + Margin x) / 3, (y + Margin y) / 3); the page itself shows without the margin.
#include <string>

#include "platform/wintypes.h"
#include "store/globalsettings.h"

class CHead;

constexpr int kLayoutBoxCount = 10;
// The boxes in the designer's order (the record keeps Products before Terms and Payments).
enum CLayoutBox : int {
    kBoxCompany, kBoxTitle, kBoxDate, kBoxShipping, kBoxBilling, kBoxMessage, kBoxInfoBar, kBoxTerms, kBoxPayments,
    kBoxProducts
};
constexpr int kLayoutHandleCount = 8;
constexpr int kLayoutHandleSize = 18;
constexpr int kLayoutScreenScale = 3;
// The number fields: 4 points (x, y), 10 boxes (top, left, bottom, right) in the record's
// order, the totals width and the six column widths.
constexpr int kLayoutPointFields = 8;
constexpr int kLayoutBoxFields = 4 * kLayoutBoxCount;
constexpr int kLayoutFieldCount = kLayoutPointFields + kLayoutBoxFields + 1 + 6;
constexpr int kTotalsBoxHeight = 130;

enum class CLayoutDrag { None, MoveBox, ResizeBox, Paid, Word, Logo };

class CInvLayout {
public:
    CPagePoint Margin{};
    CPagePoint PaidPos{};
    CPagePoint InvoicePos{};
    CPagePoint LogoPos{};
    CPageRect Boxes[kLayoutBoxCount]{};
    std::string BoxText[kLayoutBoxCount];
    UINT BoxFormat[kLayoutBoxCount]{};
    int32_t ColumnWidth[6]{};
    int32_t TotalsWidth = 0;
    CPageRect PageUnits{};  // the page; shown, never edited
    RECT Handles[kLayoutHandleCount]{};

    // Client pixels where the paid stamp, the document word and the logo were last drawn.
    RECT PaidRect{};
    RECT WordRect{};
    RECT LogoRect{};
    bool PaidLoaded = false;
    bool LogoLoaded = false;

    int Selected = -1;
    int Handle = 0;
    bool SelectionShown = false;
    CLayoutDrag Drag = CLayoutDrag::None;
    CPoint Last;

    // The layout and the preview texts of the boxes (the store's header, the terms message and
    // the words of the term table); clears the selection and the drag.
    void LoadLayout(const CPageLayout& layout, const CHead& head);
    // Every value but the page rectangle.
    void StoreInto(CPageLayout& layout) const;

    // Number field n (see above) and its value.
    int32_t& Field(int n);
    // A field's text as the fields read it: the leading decimal number, 0 for none or for one
    // beyond 32 bits.
    static int32_t ReadField(const std::string& text);

    void PlaceHandles();

    RECT PageRect() const;  // client pixels
    RECT ToClient(const CPageRect& r) const;
    RECT ToClient(const RECT& r) const;
    CPoint ToClient(const CPagePoint& p) const;
    // Where the pointer is held while dragging, in client pixels.
    RECT ConfineRect() const;
    // The item columns and the totals box under them, in page units.
    CPageRect ColumnBox(int k) const;
    CPageRect TotalsBox() const;
    // The pictures and the word, each of its drawn size at its mapped corner (the word's
    // corner is its top right).
    void PlacePictures(CSize paid, CSize word, CSize logo);

    // The left button pressed at a client point: true when a drag began (the pointer is then
    // held inside ConfineRect).
    bool Press(CPoint at);
    void Move(CPoint at);
    // The button released: the drag ends.
    void Release();
    // An arrow key: true when it moved the selected box by one unit.
    bool Nudge(UINT vk);
    // The pointer's shape over a client point without a drag (IDC_CROSS, IDC_SIZEALL,
    // IDC_ARROW); 0 when the selection is hidden and the shape stays.
    int CursorAt(CPoint at) const;

    // The check of the company box that OK makes: null when it passes, otherwise the message,
    // with its one correction made.
    const char* CheckAddress();
};
