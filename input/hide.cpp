/*
 * Runs one modal step in front of the backdrop picture and hands its result back through the
 * public fields. OnInitDialog posts a private message picked by Mode, PreTranslateMessage catches
 * it in the modal loop, and RunStep does the work and ends the dialog. Mode, Text and the
 * callbacks must therefore be set before DoModal.
 */
#include "input/hide.h"

#include "input/pad.h"
#include "platform/crypto.h"
#include "resources/hide.h"
#include "store/localset.h"

namespace {

UINT MessageOf(int32_t mode) {
    switch (mode) {
    case kHidePassword: return 0x8009;
    case kHidePhoneOrders: return 0x8006;
    case kHideSelectSale: return 0x8007;
    case kHideStaff: return 0x8002;
    default: return 0x8008;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CHide, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CHide::CHide(CWnd* parent) : CDialog(IDD_HIDE, parent) {}

CHide::~CHide() { WipeText(Text); }

BOOL CHide::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    // Posted, not called directly, so that the step and its EndDialog run from the modal loop
    // after this method has returned.
    PostMessage(MessageOf(Mode));
    const std::string folder = LocalSet.GetFileName("Picture");
    PictureLoaded = Picture.Load(folder + "BG.jpg") || Picture.Load(folder + "BG.gif");
    return FALSE;
}

BOOL CHide::PreTranslateMessage(MSG* msg) {
    if (msg->hwnd == m_hWnd && msg->message == MessageOf(Mode)) {
        RunStep();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CHide::RunStep() {
    if (Mode == kHidePhoneOrders) {
        if (PhoneOrders) PhoneOrders();
        EndDialog(IDOK);
        return;
    }
    if (Mode == kHideSelectSale) {
        if (SelectSale) ChosenInvoice = SelectSale();
        EndDialog(IDOK);
        return;
    }
    if (Mode != kHidePassword) {
        // The staff step has no window in this program yet.
        EndDialog(IDOK);
        return;
    }
    CPad pad;
    pad.Prompt = Text;
    if (pad.DoModal() != IDOK) {
        EndDialog(IDCANCEL);
        return;
    }
    // The prompt is wiped before the digits replace it; the pad's own copy goes with its
    // destructor.
    WipeText(Text);
    Text = pad.Text;
    EndDialog(IDOK);
}

void CHide::OnPaint() {
    // Built before the early return because it validates the window; without it WM_PAINT would
    // keep coming.
    CPaintDC dc(this);
    if (!PictureLoaded) return;
    CRect client;
    GetClientRect(&client);
    Picture.Render(&dc, 0, 0, client.Width(), client.Height());
}

bool RunBackdrop(uint8_t& first, uint8_t& second, int32_t value) {
    CHide hide;
    hide.Mode = kHideBackdrop;
    hide.InOut1 = first;
    hide.InOut2 = second;
    hide.Value = value;
    // Anything but OK leaves the caller's two bytes untouched.
    if (hide.DoModal() != IDOK) return false;
    first = hide.InOut1;
    second = hide.InOut2;
    return hide.ResultFlag != 0;
}
