#pragma once
// "Arrange Product Buttons": the register's button panel, on which the user clicks a product and
// then the product whose place it should take. The order of the product buttons is the order of
// the product files, so a move rewrites them; the moved product takes the target's department
// and category.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/wnd.h"

class CPicture;

class CTouchSort : public CDialog {
public:
    explicit CTouchSort(CWnd* parent = nullptr);
    ~CTouchSort() override;

    static constexpr UINT kFillMessage = 0x800A;
    uint8_t SortDepartment = 0;

protected:
    BOOL OnInitDialog() override;
    LRESULT OnFill(WPARAM, LPARAM);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnDepartmentTab(UINT id);
    void FillCategoryButtons();
    void FillProductButtons();
    void OnPanelButton(UINT id);
    void OnCancelMove();
    void MoveProduct(const std::string& targetItemNumber);
    void OnPrev();
    void OnNext();
    const CPicture* Picture(const std::string& name);
    DECLARE_MESSAGE_MAP()

private:
    std::map<std::string, std::unique_ptr<CPicture>> Pictures;
};
