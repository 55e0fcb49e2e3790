/*
 * Holds the templates of the four card windows and draws the pictures that go with them. The
 * pictures aren't bitmaps: each CImageResource gets an id, a size and a lambda that paints into
 * the device context it is given. The card icons share CardShape() and differ in colour and text,
 * while the eight animation frames share Frame() and differ only in the frame number. Positions
 * are worked out from cx and cy with small fixed margins, so the drawings follow the size passed
 * in.
 */
#include "resources/card_charge.h"

#include <cmath>

#include "platform/dc.h"
#include "platform/resource.h"
#include "resources/icon_paint.h"
#include "resources/icons.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// The small box in "Swipe Card" spells out its styles instead, to add ES_PASSWORD; as the first
// tab stop there, it takes the initial focus unless code moves it.
constexpr DWORD kBox = ES_AUTOHSCROLL | WS_TABSTOP;
// BS_OWNERDRAW leaves all painting to the program, captions such as "CC 1" included: the parent
// window gets WM_DRAWITEM and must draw the button. It takes the place of the button type, so it
// can't be combined with a default push button.
constexpr DWORD kPictureButton = BS_OWNERDRAW | WS_TABSTOP;

// ---- "Processing", 220 x 118 ----
const CDialogResource Charge({IDD_CHARGE, 0, 0, 220, 118, "Processing", kModal, "MS Sans Serif", 8, 0,
                              {
                                  CText("", IDC_CHG_STATUS, 8, 8, 204, 20),
                                  Control("", IDC_CHG_ANIMATION, CtlKind::Static, SS_ICON | SS_CENTERIMAGE, 86, 30, 48, 30),
                                  CText("", IDC_CHG_ADDRESS, 8, 64, 204, 10),
                                  CText("", IDC_CHG_CARDCODE, 8, 76, 204, 18),
                                  PushButton("Close", IDC_CHG_CLOSE, 83, 98, 54, 15, WS_TABSTOP),
                              }});

// ---- "Enter Card", 236 x 176 ----
const CDialogResource Manual(
    {IDD_CCMANUAL, 0, 0, 236, 176, "Enter Card", kModal, "MS Sans Serif", 8, 0,
     {
         LText("Card#", IDC_STATIC, 8, 10, 56, 9),
         EditText(IDC_CCM_NUMBER, 66, 8, 128, 13, kBox),
         PushButton("CC", IDC_CCM_PAD, 198, 7, 30, 15, WS_TABSTOP),
         LText("Expiry Month", IDC_STATIC, 8, 29, 56, 9),
         PushButton("?", IDC_CCM_MONTH, 66, 26, 36, 15, WS_TABSTOP),
         LText("Year", IDC_STATIC, 112, 29, 24, 9),
         PushButton("?", IDC_CCM_YEAR, 138, 26, 40, 15, WS_TABSTOP),
         LText("Verification#", IDC_STATIC, 8, 48, 56, 9),
         PushButton("?", IDC_CCM_VERIFY, 66, 45, 36, 15, WS_TABSTOP),
         GroupBox("Address Verification (Cardholder's)", IDC_STATIC, 6, 66, 224, 66),
         LText("Name on Card", IDC_STATIC, 12, 80, 80, 9),
         EditText(IDC_CCM_NAME, 94, 78, 128, 13, kBox),
         LText("Postal Code", IDC_STATIC, 12, 96, 80, 9),
         EditText(IDC_CCM_POSTAL, 94, 94, 60, 13, kBox),
         LText("Billing Street Address", IDC_STATIC, 12, 112, 80, 9),
         EditText(IDC_CCM_STREET, 94, 110, 128, 13, kBox),
         AutoCheckBox("Card is Present", IDC_CCM_PRESENT, 8, 138, 120, 10, WS_TABSTOP),
         DefPushButton("OK", IDOK, 118, 154, 54, 15, WS_TABSTOP),
         PushButton("Cancel", IDCANCEL, 176, 154, 54, 15, WS_TABSTOP),
     }});

// ---- "Swipe Card", 220 x 130 ----
const CDialogResource Swipe({IDD_SWIPE, 0, 0, 220, 130, "Swipe Card", kModal, "MS Sans Serif", 8, 0,
                             {
                                 CText("Swipe Card Now", IDC_SWP_STATUS, 8, 8, 204, 48),
                                 EditText(IDC_SWP_BOX, 1, 124, 6, 6, ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP),
                                 Control("", IDC_SWP_ONFILE, CtlKind::Button, kPictureButton, 14, 62, 48, 40),
                                 CText("Card On File", IDC_SWP_ONFILE_LABEL, 6, 104, 64, 9),
                                 Control("", IDC_SWP_TYPEIN, CtlKind::Button, kPictureButton, 86, 62, 48, 40),
                                 CText("Type In Card#", IDC_SWP_TYPEIN_LABEL, 78, 104, 64, 9),
                                 Control("Cancel", IDCANCEL, CtlKind::Button, kPictureButton, 158, 62, 48, 40),
                             }});

// ---- "Credit Cards on File", 200 x 160 ----
const CDialogResource OnFile({IDD_ONFILE, 0, 0, 200, 160, "Credit Cards on File", kModal, "MS Sans Serif", 8, 0,
                              {
                                  Control("CC 1", IDC_ONF_CARD, CtlKind::Button, kPictureButton, 8, 8, 48, 36),
                                  LText("", IDC_ONF_LABEL, 62, 10, 130, 32),
                                  Control("CC 2", IDC_ONF_CARD + 1, CtlKind::Button, kPictureButton, 8, 48, 48, 36),
                                  LText("", IDC_ONF_LABEL + 1, 62, 50, 130, 32),
                                  Control("CC 3", IDC_ONF_CARD + 2, CtlKind::Button, kPictureButton, 8, 88, 48, 36),
                                  LText("", IDC_ONF_LABEL + 2, 62, 90, 130, 32),
                                  Control("OK", IDOK, CtlKind::Button, kPictureButton, 138, 134, 54, 20),
                              }});

void CardShape(CDC& dc, int cx, int cy, COLORREF fill) {
    CBrush brush(fill);
    CPen pen(PS_SOLID, 1, RGB(60, 60, 60));
    dc.SelectObject(&brush);
    dc.SelectObject(&pen);
    // A quarter of the height stays free above and below: at a height of 48 the card runs from 12
    // to 36.
    dc.RoundRect(4, cy / 4, cx - 4, cy - cy / 4, 8, 8);
    CBrush stripe(RGB(40, 40, 40));
    dc.SelectObject(&stripe);
    // Drawn after the body so that it lies on top: at a height of 48 it runs from 12 + 4 = 16 to
    // 12 + 9 = 21, the divisions rounding down.
    dc.Rectangle(4, cy / 4 + cy / 10, cx - 4, cy / 4 + cy / 5);
}

const CImageResource OnFileIcon(IDI_CARD_ON_FILE, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    CardShape(dc, cx, cy, RGB(230, 200, 90));
    // The text gets the lower half of the card: 24 to 36 at a height of 48, below the stripe that
    // ends at 21.
    DrawIconText(dc, "FILE", RECT{4, cy / 2, cx - 4, cy - cy / 4}, cy / 5, RGB(30, 30, 30));
});
const CImageResource TypeInIcon(IDI_TYPE_IN_CARD, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    CardShape(dc, cx, cy, RGB(200, 220, 240));
    DrawIconText(dc, "123", RECT{4, cy / 2, cx - 4, cy - cy / 4}, cy / 5, RGB(20, 40, 120));
});
const CImageResource StoredIcon(IDI_STORED_CARD, kIconSize, kIconSize,
                                [](CDC& dc, int cx, int cy) { CardShape(dc, cx, cy, RGB(120, 170, 230)); });
const CImageResource DoneIcon(IDI_CARDS_DONE, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    CardShape(dc, cx, cy, RGB(120, 200, 130));
    DrawIconText(dc, "OK", RECT{4, cy / 2, cx - 4, cy - cy / 4}, cy / 5, RGB(255, 255, 255));
});

// A card moving towards the processor and a dot running along the line between them.
void Frame(CDC& dc, int cx, int cy, int frame) {
    // The pen is white too, because Rectangle outlines with the current pen and would otherwise
    // leave a border round the cleared picture.
    CBrush white(RGB(255, 255, 255));
    CPen none(PS_SOLID, 1, RGB(255, 255, 255));
    dc.SelectObject(&white);
    dc.SelectObject(&none);
    dc.Rectangle(0, 0, cx, cy);
    // The card on the left and the box on the right stay put in every frame; only the dot's
    // position depends on the frame number.
    CBrush card(RGB(20, 50, 150));
    CPen edge(PS_SOLID, 1, RGB(60, 60, 60));
    dc.SelectObject(&card);
    dc.SelectObject(&edge);
    dc.RoundRect(2, cy / 3, cx / 3, cy - cy / 3, 4, 4);
    CBrush box(RGB(180, 180, 190));
    dc.SelectObject(&box);
    dc.Rectangle(cx - cx / 3, cy / 4, cx - 2, cy - cy / 4);
    CBrush dot(RGB(230, 110, 20));
    dc.SelectObject(&dot);
    // The gap between card and box, less 3 at each end for the dot's radius: 48 - 16 - 16 - 6 = 10
    // when cx is 48.
    const int span = cx - cx / 3 - cx / 3 - 6;
    // Multiplying before dividing keeps the small steps from rounding to zero: with cx at 48,
    // frame 0 gives 19, frame 3 gives 19 + 30 / 7 = 23 and frame 7 gives 29, where the dot's right
    // edge meets the box at 32. Dividing by the count less one lets the last frame reach the end.
    const int x = cx / 3 + 3 + span * frame / (kProcessingFrames - 1);
    dc.Ellipse(x - 3, cy / 2 - 3, x + 3, cy / 2 + 3);
}

// The paint lambda receives only the context and the size, so the frame number is built in as a
// literal, and ## gives each object its own name.
#define PROCESSING_FRAME(n)                                                                        \
    const CImageResource Frame##n(IDI_PROCESSING_FRAME + n, kIconSize, 30,                         \
                                  [](CDC& dc, int cx, int cy) { Frame(dc, cx, cy, n); });
// The numbers must run from 0 to kProcessingFrames - 1, here ids 3490 to 3497. If that count
// changes, this list must change with it, since Frame() spaces the dot by it.
PROCESSING_FRAME(0)
PROCESSING_FRAME(1)
PROCESSING_FRAME(2)
PROCESSING_FRAME(3)
PROCESSING_FRAME(4)
PROCESSING_FRAME(5)
PROCESSING_FRAME(6)
PROCESSING_FRAME(7)
#undef PROCESSING_FRAME

}  // namespace
