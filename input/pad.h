#pragma once
// The digit pad for passwords and other secret entries: the entry box shows a mask for every
// character. The caller sets Prompt, runs the pad and, after OK, reads Text, checks it and
// wipes it (WipeText); after Cancel Text is empty. The pad checks nothing itself.
#include <string>

#include "platform/controls.h"
#include "platform/wnd.h"

class CPad : public CDialog {
public:
    explicit CPad(CWnd* parent = nullptr);
    ~CPad() override;

    std::string Text;
    std::string Prompt = "Password";

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDigit(UINT id);
    void OnClear();
    void OnKeyboard();

    CEdit Entry;
    CButtonST Keys[10];
    CButtonST Ok;
    CButtonST Cancel;
    CButtonST Clear;
    DECLARE_MESSAGE_MAP()
};
