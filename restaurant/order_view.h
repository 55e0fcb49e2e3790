#pragma once
// The kitchen and bar ticket monitor: run modally for one station, which the caller sets first.
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/wnd.h"

constexpr uint8_t kStationKitchen = 1;
constexpr uint8_t kStationBar = 2;

// The station's word, in the store's own terms ("Kitchen", "Bar").
std::string StationName(uint8_t station);

class COrderViewRest : public CDialog {
public:
    explicit COrderViewRest(CWnd* parent = nullptr);
    uint8_t Station = kStationKitchen;

protected:
    BOOL OnInitDialog() override;
    CListCtrl Tickets;
};
