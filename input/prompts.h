#pragma once
// The prompt windows: small modal windows that ask one question each, made for touch screens.
// The caller builds one on its stack, sets its fields, runs it and reads the answer field
// after OK; a few free functions wrap the commonest questions into one call.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/datetime.h"
#include "platform/wnd.h"

// A number from a grid of picture buttons 0 to 20, or typed. Enter and OK take the typed
// number; a number button takes its number; Escape leaves Number and cancels; the close box
// leaves Number and ends with OK.
class CAskNumber : public CDialog {
public:
    explicit CAskNumber(CWnd* parent = nullptr);
    int32_t MaxNumber = 20;
    int32_t Number = 0;
    std::string Caption;
    uint8_t ShowZero = 1;
    uint8_t ShowEntry = 1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnNumber(UINT id);
    void OnClose();
    void OnKeyboard();
    CButtonST Buttons[21];
    CButtonST Ok;
    DECLARE_MESSAGE_MAP()
};

// A line of text under a prompt. OK takes the box; Escape cancels and leaves Text.
class CAskDesc2 : public CDialog {
public:
    explicit CAskDesc2(CWnd* parent = nullptr);
    std::string Prompt;
    std::string Text;
    std::string Caption;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnKeyboard();
    DECLARE_MESSAGE_MAP()
};

// "Enter Description": a line of text with OK and Cancel.
class CGetNameDlg : public CDialog {
public:
    explicit CGetNameDlg(CWnd* parent = nullptr);
    std::string Text;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnKeyboard();
    DECLARE_MESSAGE_MAP()
};

// "Message": one line to acknowledge.
class CPrompt : public CDialog {
public:
    explicit CPrompt(CWnd* parent = nullptr);
    std::string Message;

protected:
    BOOL OnInitDialog() override;
};

// A day from a month calendar.
class CGetDate : public CDialog {
public:
    explicit CGetDate(CWnd* parent = nullptr);
    std::string Caption = "Select Date";
    CDateTime Date = CDateTime::Now();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The age calculator: a birth date typed, keyed on the pads or picked in the calendar gives
// "Age = n". Only a real date of the years 1900 to this year is taken.
class CAskDate : public CDialog {
public:
    explicit CAskDate(CWnd* parent = nullptr);
    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;
    std::string Caption = "Select Date";
    CDateTime Date = CDateTime::Now();

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnDay();
    void OnMonth();
    void OnYear();
    void OnTypedDateLeft();
    void OnCalendar(NMHDR* header, LRESULT* result);
    // Takes the date when it is a birth date; false (and nothing changes) otherwise.
    bool Take(int year, int month, int day);
    void Recompute();
    bool Recomputing = false;
    DECLARE_MESSAGE_MAP()
};

// Months 1 to 12 on buttons; no Cancel button (Escape cancels).
class CAskMonth : public CDialog {
public:
    explicit CAskMonth(CWnd* parent = nullptr);
    int32_t Month = 0;

protected:
    void OnChoice(UINT id);
    DECLARE_MESSAGE_MAP()
};

// This year and the eleven after it on buttons; no Cancel button (Escape cancels).
class CAskYear : public CDialog {
public:
    explicit CAskYear(CWnd* parent = nullptr);
    std::string YearText;

protected:
    BOOL OnInitDialog() override;
    void OnChoice(UINT id);
    DECLARE_MESSAGE_MAP()
};

// A supplier from the supplier list; VendorId 0 when none is chosen.
class CAskVendor : public CDialog {
public:
    explicit CAskVendor(CWnd* parent = nullptr);
    uint8_t VendorId = 0;

protected:
    BOOL OnInitDialog() override;
    void OnSelect();
    CComboBox Names;
    DECLARE_MESSAGE_MAP()
};

// One of the three product label formats; every way of closing it ends with OK.
class CAskLabelFormat : public CDialog {
public:
    explicit CAskLabelFormat(CWnd* parent = nullptr);
    int16_t Format = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnChoice(UINT id);
    DECLARE_MESSAGE_MAP()
};

// The previous (smaller) or next (bigger) size.
class CChangeSize : public CDialog {
public:
    explicit CChangeSize(CWnd* parent = nullptr);
    uint8_t Bigger = 0;

protected:
    BOOL OnInitDialog() override;
    void OnSmaller();
    void OnBigger();
    DECLARE_MESSAGE_MAP()
};

// "Delete" ends with Cancel and Delete 1: a caller tests Delete before taking Cancel as
// doing nothing.
class CEditDelete : public CDialog {
public:
    explicit CEditDelete(CWnd* parent = nullptr);
    int32_t Delete = 0;

protected:
    void OnEdit();
    void OnDelete();
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()
};

// The captionless quick sale list. Its one object is never shown; other windows find it closed.
class CSimpleDlg : public CDialog {
public:
    explicit CSimpleDlg(CWnd* parent = nullptr);

protected:
    void OnOK() override {}
    void OnCancel() override {}
};
extern CSimpleDlg SimpleDlg;

// One-call questions. Each gives the window's Number whatever its result.
int32_t AskNumber(int32_t maximum, int32_t start, const std::string& caption, uint8_t showZero, uint8_t showEntry);
int32_t AskSeatNumber(int32_t start);
int32_t AskCustomersAtTable(int32_t start);
int32_t AskQuantity();
int32_t AskPortNumber();
// True, with the format stored, when the window closes with OK (every way of closing it does).
bool AskLabelFormat(int16_t& format);
// A new zeroed block of count bytes.
std::unique_ptr<uint8_t[]> AllocMemory(size_t count);
