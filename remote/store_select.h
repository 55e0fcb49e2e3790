#pragma once
// The store choice of a main store ("Store Select") and its store name prompt. The choice
// shows the named stores and their four groups and returns a store list text: "ALL", the
// members of one group (",3,7,12,") or nothing.
#include <cstdint>
#include <string>

#include "platform/edit.h"
#include "platform/listview.h"
#include "platform/wnd.h"

struct CHead;

// The named members of a group (0-3) in ascending order, ",n,...,"; empty for none.
std::string StoreGroupList(const CHead& head, int group);
// Each change is saved at once, over what other registers saved meanwhile.
int ToggleStoreGroup(int group, uint8_t store);
int SetStoreName(uint8_t store, const std::string& name);

class CStoreSelect : public CDialog {
public:
    explicit CStoreSelect(CWnd* parent = nullptr);

    // Shows the window; the result when it closed, empty when nothing was chosen.
    std::string Choose();

    std::string Result;

protected:
    BOOL OnInitDialog() override;
    void FillStores();
    void OnAll();
    void OnGroup(UINT id);
    void OnListClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    CListCtrl List;
};

class CGetStoreName : public CDialog {
public:
    explicit CGetStoreName(CWnd* parent = nullptr);

    uint8_t StoreNumber = 0;
    std::string Name;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    CEdit NameEdit;
};

constexpr const char* kStoreNumberRefused = "Enter an integer between 0 and 255.";
// A typed store number: a whole number 0-255 in decimal, blanks around it allowed.
bool ParseTypedStoreNumber(const std::string& text, int& number);
