#pragma once
// The label designers: "Label Layout" for the product label formats, "Sales Label Format" for
// the sales label, "Customer Label Design" for the customer address block, and the field font
// window "Field Text Edit" that the first two share. Each shows the label at its true size on
// the screen, from the printer of its slot.
#include <cstdint>
#include <string>

#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/dc.h"
#include "platform/wnd.h"
#include "print/label_design.h"

// "Field Text Edit": the caller fills the members, and reads them back after "OK".
class CLabelFont : public CDialog {
public:
    explicit CLabelFont(CWnd* parent = nullptr);
    uint8_t Barcode = 0;
    int32_t Size = 9;
    int32_t Align = 0;  // 0 left, 1 centre, 2 right
    std::string Face;
    std::string Text;   // shown for editing only when not empty

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    CComboBox Faces;
    CComboBox Alignment;
};

// What the two format designers share; each names its format, slot and options.
class CLabelFormatDesigner : public CDialog {
public:
    CLabelFormatDesigner(UINT templateId, CWnd* parent);
    ~CLabelFormatDesigner() override;
    // Moves or resizes every selected field by window pixels, and repaints.
    void MoveSelected(int16_t dx, int16_t dy);
    void OnKindChanged(UINT id);
    void OnFont(UINT id);
    void PaintLabel(CDC& dc);
    double Zoom() const { return Design ? Design->Zoom : 1; }
    const CRect& LabelArea() const { return Area; }
    bool IsSelected(int n) const { return Design && Design->Selected[n]; }

protected:
    struct CKind {
        int Slot;
        int Kinds;
        const char* NoPrinter;
        bool RefuseLarge;
    };
    virtual CKind Kind() const = 0;
    virtual CLabelFormat& Layout() = 0;
    virtual bool Landscape() const = 0;
    virtual void SetLandscape(bool on) = 0;
    virtual int Store() = 0;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnSelectRow(UINT id);
    void OnNudge(UINT id);
    void OnAll();
    void OnLandscape();
    void OnZeroOrigin();
    void MakeFont(int n);
    void DeleteFonts();
    void ShowSelection();
    DECLARE_MESSAGE_MAP()

    CLabelDesign* Design = nullptr;
    CLabelFormat Found;  // as the window found it: Escape puts it back
    bool FoundLandscape = false;
    bool Dragging = false;
    bool Moving = false;
    CPoint Last;
    CRect Area, Inner, Redraw;
    RECT SavedClip{};
    std::vector<std::string> Names;
    bool Printer = false;
    CFont Fonts[8];
    bool FontMade[8] = {};
    CBrush White, Black, Red;
    CComboBox Kinds[8];
};

// "Label Layout": the product label format chosen before it opens.
class CLabelLayout : public CLabelFormatDesigner {
public:
    explicit CLabelLayout(CWnd* parent = nullptr);
    int16_t Format = 0;  // the product label format 0-2, set before it runs

protected:
    CKind Kind() const override;
    CLabelFormat& Layout() override;
    bool Landscape() const override;
    void SetLandscape(bool on) override;
    int Store() override;
};

// "Sales Label Format": the one sales label format, on the sales label printer.
class CSalesLabelDef : public CLabelFormatDesigner {
public:
    explicit CSalesLabelDef(CWnd* parent = nullptr);

protected:
    CKind Kind() const override;
    CLabelFormat& Layout() override;
    bool Landscape() const override;
    void SetLandscape(bool on) override;
    int Store() override;
};

// "Customer Label Design": the address block of the customer labels, on the product label printer.
class CCustLabelLayout : public CDialog {
public:
    explicit CCustLabelLayout(CWnd* parent = nullptr);
    void MoveField(int16_t dx, int16_t dy);
    double Zoom() const { return ZoomFactor; }
    const CRect& LabelArea() const { return Area; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint();
    void OnNudge(UINT id);
    void OnMove();
    void OnResize();
    void OnAll() {}
    void OnSizeChanged();
    void OnLandscape();
    void MakeFont();
    DECLARE_MESSAGE_MAP()

    double ZoomFactor = 1;
    int Mode = kLabelModeMove;
    CRect Area, Inner, Redraw;
    RECT SavedClip{};
    CLabelField Found;
    bool FoundLandscape = false;
    bool Printer = false;
    CFont Font;
    bool FontMade = false;
    CBrush White, Black, Red;
    CComboBox Faces;
};
