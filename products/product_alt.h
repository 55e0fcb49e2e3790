#pragma once
// "Alternate Products": up to eight products offered instead of this one when it is out of
// stock. The caller fills Numbers, runs it and, after OK, copies them back slot by slot.
#include <cstdint>

#include "platform/wnd.h"
#include "products/built_parts.h"

class CProductAlt : public CDialog {
public:
    explicit CProductAlt(CWnd* parent = nullptr);

    uint16_t Numbers[kPartRows] = {};

    void RefreshRows();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnItemKillFocus(UINT id);
    void OnAdd();
    DECLARE_MESSAGE_MAP()

private:
    bool Closing = false;
};
