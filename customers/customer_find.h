#pragma once
// "Select Customer": every window picks one customer here, by typing a part of the name,
// company, phone or customer id, from the name list of a small file, or by a driver's licence.
// Outside pick-only mode the chosen customer is edited
// first and taken only when the editor saves it.
#include <cstdint>
#include <string>

#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/wnd.h"

class CCustomerFind : public CDialog {
public:
    explicit CCustomerFind(CWnd* parent = nullptr);
    // In: a customer to show at once (0 none). Out after OK: the chosen customer, or the preset
    // (0 when none) when Enter closed the window without a choice.
    uint16_t ChosenId = 0;
    // A caller's search text; it takes the box's place of the preset's name.
    std::string SearchText;
    // Only picks: a choice opens no editor. The caller sets it (the store option by default).
    bool PickOnly = false;
    static constexpr UINT kTypeAheadMessage = 0x800A;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;
    void OnSearchChange();
    LRESULT OnTypeAhead(WPARAM, LPARAM);
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnNameListChoice();
    void OnNewCustomer();
    void OnKeyboard();
    // A licence read in the box; false when the text is not one and is searched as typed.
    bool ReadLicence(const std::string& text);
    void ChooseRow(int row);
    // Takes the customer and closes; outside pick-only mode only once the editor has saved it.
    void Choose(uint16_t id);
    void EnterInSearchBox();
    void FillNameList();

    CListCtrl List;
    CComboBox NameList;
    CButtonST NewButton, CancelButton;
    CFont ListFont;
    DECLARE_MESSAGE_MAP()
};
