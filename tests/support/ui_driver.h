#pragma once
// The window layer's test driver, reporting to GoogleTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/wnd.h"

struct CUiDriver : CTestDriver {
    CUiDriver() : CTestDriver([](const std::string& message) { ADD_FAILURE() << message; }) {}
};

// Every control of the template that shows lies whole inside the window and none lies over
// another; holders (group boxes, tab controls) hold others, so only the first is asked of them.
inline void ExpectTidyWindow(CWindowProbe& d, UINT templateId, const std::string& where,
                             std::initializer_list<int> holders = {}) {
    const CDialogTemplate& dialog = *FindDialogTemplate(templateId);
    const CSize client = d.ClientSize();
    std::vector<std::pair<int, CRect>> shown;
    for (const CControlTemplate& c : dialog.Controls) {
        if (c.Id == IDC_STATIC || !d.IsVisible(c.Id)) continue;
        CRect r = d.ControlRect(c.Id);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.cx && r.bottom <= client.cy)
            << where << ": control " << c.Id << " reaches outside the window";
        if (std::find(holders.begin(), holders.end(), c.Id) != holders.end()) continue;
        if (c.Kind == CtlKind::ComboBox) r.bottom = r.top + 20;  // a drop-down's template height is its list's
        shown.emplace_back(c.Id, r);
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const CRect& a = shown[i].second;
            const CRect& b = shown[j].second;
            EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                << where << ": controls " << shown[i].first << " and " << shown[j].first << " overlap";
        }
}
