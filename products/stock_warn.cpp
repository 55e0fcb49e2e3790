/*
 * Shows a red stock warning and sounds it. The caller sets ProductText and Stock before opening
 * the window, and OnInitDialog puts them into the message. The beeps start from a message the
 * window posts to itself, which PreTranslateMessage picks up. The check box goes through
 * TurnOffStockWarning to the store settings.
 */
#include "products/stock_warn.h"

#include "platform/text.h"
#include "resources/stock_warn.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermStock = 20;
constexpr COLORREF kWarningRed = RGB(220, 0, 0);
constexpr int kTextPoints = 14;

}  // namespace

std::string StockWarningText(const std::string& description, float stock) {
    return description + "\n" + TermTable.Term(kTermStock) + ": " + FormatQty(stock);
}

void TurnOffStockWarning() {
    // The warning is off in memory for this session either way.
    (void)ChangeHead([](CHead& head) { head.OutOfStockWarning = 0; });
}

BEGIN_MESSAGE_MAP(CStockWarn, CDialog)
    ON_BN_CLICKED(IDC_SW_DONT_SHOW, OnDoNotShow)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CStockWarn::CStockWarn(CWnd* parent) : CDialog(IDD_STOCK_WARN, parent) {}

BOOL CStockWarn::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_SW_MESSAGE, StockWarningText(ProductText, Stock));
    const std::string face = FieldText(LocalSet.ScreenFont);
    // Fourteen points at 96 dots per inch give a height of -19. Without a configured screen font,
    // Arial is used.
    TextFont.CreateFont(-MulDiv(kTextPoints, GetScreenDpiY(), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                        PROOF_QUALITY, VARIABLE_PITCH, face.empty() ? "Arial" : face);
    // A control does not copy the font it is given, so TextFont is a member and lives as long as
    // the window.
    GetDlgItem(IDC_SW_BANNER)->SetFont(&TextFont);
    GetDlgItem(IDC_SW_MESSAGE)->SetFont(&TextFont);
    // Shown before the beeps, which hold the register for most of a second.
    ShowWindow(SW_SHOW);
    // Paints at once; otherwise the painting would wait for the message loop and could come after
    // the beeps.
    UpdateWindow();
    // Posted rather than played here, so that this method returns first.
    PostMessage(kBeepMessage);
    return TRUE;
}

BOOL CStockWarn::PreTranslateMessage(MSG* msg) {
    // Only the window's own message is consumed; those for its controls go on to the base class.
    if (msg->hwnd == m_hWnd && msg->message == kBeepMessage) {
        for (int32_t hertz : {100, 400, 100, 400}) SoundBeep(hertz, 200);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// Any click, ticking or unticking: nothing here turns the warning back on.
void CStockWarn::OnDoNotShow() { TurnOffStockWarning(); }

HBRUSH CStockWarn::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
    // Without a control the id is 0 and the colour stays as it was.
    const int id = control ? control->GetDlgCtrlID() : 0;
    // Set after the base call, whose default handling may choose a text colour of its own.
    if (kind == CTLCOLOR_STATIC && (id == IDC_SW_BANNER || id == IDC_SW_MESSAGE)) dc->SetTextColor(kWarningRed);
    return brush;
}
