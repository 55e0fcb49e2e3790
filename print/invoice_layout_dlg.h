#pragma once
// "Invoice Layout": the page layout of the invoices, quotes and packing lists, edited on a
// picture of the page at a third of its size and in a number field for every value. OK checks
// the company box and stores the layout; Cancel leaves it; Default puts back the defaults.
#include "platform/dc.h"
#include "platform/picture.h"
#include "platform/wnd.h"
#include "print/invoice_layout.h"

// Asks the window to paint its page again.
constexpr UINT kRepaintLayoutMessage = WM_APP + 10;

class CInvLayoutDlg : public CDialog {
public:
    explicit CInvLayoutDlg(CWnd* parent = nullptr);
    CInvLayout Work;

    void LoadLayout();
    void ShowValues();
    void ReadValues();
    void PlaceHandles() { Work.PlaceHandles(); }
    void PaintPage(CDC& dc);
    bool CheckAddress();

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnDefault();
    void OnFieldLeft(UINT id);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint at);
    void OnMouseMove(UINT flags, CPoint at);
    void OnLButtonUp(UINT flags, CPoint at);
    DECLARE_MESSAGE_MAP()

private:
    void Repaint() { PostMessage(kRepaintLayoutMessage); }
    void DrawBox(CDC& dc, const CPageRect& box, const std::string& text, UINT format);

    CBrush White;
    CBrush Black;
    CFont Font1;
    CFont Font2;
    CPicture Paid;
    CPicture Logo;
    RECT SavedClip{};
    bool Painting = false;
    bool Busy = false;
};
