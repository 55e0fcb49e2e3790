#pragma once
// "Configuration": the mail server settings of the store that the e-mailed reports and the
// "Email" window send with. The password box opens empty; left empty it keeps the password.
#include <cstdint>
#include <string>

#include "platform/edit.h"
#include "platform/wnd.h"

struct CMailSettings {
    std::string Server, User, Password, BindAddress, Port;
    uint32_t LoginMethod = 0;  // 0 none, 1 CRAM-MD5, 2 AUTH LOGIN, 3 PLAIN
    bool Multipart = false, HtmlBody = false, Autodial = false;
};
CMailSettings LoadMailSettings();
constexpr const char* kMailPortRange = "Port must be in the range of 1 - 65535";
// False when the port is outside 1-65535 (nothing stored then) or the password could not be kept.
bool SaveMailSettings(const CMailSettings& settings, std::string& failure);

class CMailConfig : public CDialog {
public:
    explicit CMailConfig(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    CEdit Edits[4];
};
