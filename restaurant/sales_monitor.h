#pragma once
// "Monitor Today's Sales": run modally, with no parent, from the manager's dashboard.
#include "platform/wnd.h"

class COrderView : public CDialog {
public:
    COrderView();
};
