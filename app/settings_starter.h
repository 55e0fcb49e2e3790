#pragma once
// "Settings Starter": a new store's hub. Its buttons open the main settings windows in a
// sensible order; its preset buttons apply ready-made option sets at the click.
#include "platform/wnd.h"

class CSettingsStarter : public CDialog {
public:
    explicit CSettingsStarter(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnTax();
    void OnPrinter();
    void OnProductControl();
    void OnAddProducts();
    void OnGeneral();
    void OnPayTypes();
    void OnJobs();
    void OnEmployees();
    void OnSecurity();
    void OnTools();
    void OnShowAtStartup();
    void OnServicePreset(UINT id);
    void OnKitchenPreset(UINT id);

    DECLARE_MESSAGE_MAP()
};
