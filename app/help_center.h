#pragma once
// "Help Center": modeless and always on top; a support e-mail, the chat and forum links, the
// help document, the data folder in use and the About window. Only one exists.
#include "platform/wnd.h"

class CHelpCenter : public CDialog {
public:
    // Creates and shows the window.
    explicit CHelpCenter(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    void PostNcDestroy() override;
    void OnEmail();
    void OnAim();
    void OnForum();
    void OnHelpDoc();
    void OnAbout();
    DECLARE_MESSAGE_MAP()
};

// The one Help Center; null while none is open.
extern CHelpCenter* HelpCenterWindow;
